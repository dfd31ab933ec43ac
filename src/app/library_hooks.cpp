// Where the level tab opens the level set information window and the installation wizard,
// handing them the folders, the path rule and the dialog seam of this window.
#include "app/boxnaut_form.h"

#include "app/data_files.h"
#include "app/message_seam.h"
#include "library/install_wizard.h"
#include "library/levelset_info_win.h"

namespace boxnaut {

namespace {

TLibraryPlaces PlacesOf(const QString& programFolder, const QString& levelFolder,
                        const QString& movieFolder) {
    TLibraryPlaces places;
    places.ProgramFolder = programFolder;
    places.LevelFolder = levelFolder;
    places.MovieFolder = movieFolder;
    places.DataFilePath = [programFolder](const QString& name, const QString& folder) {
        return ResolveDataFile(programFolder, name, folder);
    };
    places.ExecDialog = [](QDialog& dialog) { return ExecDialog(dialog); };
    return places;
}

} // namespace

void TBoxnautForm::ShowLevelSetInfo(const QString& fileName) {
    boxnaut::ShowLevelSetInfo(this, PlacesOf(ProgramFolder, LevelFolder, MovieFolder), fileName);
}

// InstallButtonClick rescans the level folder afterwards, whatever was installed.
void TBoxnautForm::RunInstallWizard() {
    boxnaut::RunInstallWizard(this, PlacesOf(ProgramFolder, LevelFolder, MovieFolder));
}

} // namespace boxnaut
