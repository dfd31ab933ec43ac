// The tile-set catalogue "Tiles.INI", the tile set loaded at start-up and the four background
// pictures.
#include "app/boxnaut_form.h"

#include "app/data_files.h"
#include "app/message_seam.h"
#include "app/my_ini_file.h"
#include "display/backgrounds.h"
#include "display/tile_set_loader.h"
#include "i18n/translator.h"
#include "levels/win1252.h"

#include <QDir>
#include <QImageReader>

namespace boxnaut {

namespace {

QStringList Folders(const QString& programFolder) {
    return {QDir::currentPath(), programFolder};
}

} // namespace

void TBoxnautForm::BuildTileCatalogue() {
    TilesIni =
        std::make_unique<TMyIniFile>(ResolveDataFile(ProgramFolder, "Tiles.INI", "").toStdString());
    std::vector<std::string> lines;
    TilesIni->ReadSectionValues("Tiles", lines);
    TileCatalogue.clear();
    for (const std::string& line : lines)
        if (line.find('=') != std::string::npos)
            TileCatalogue << QString::fromStdString(Win1252ToUtf8(line));
    Options.TileSet =
        QString::fromStdString(Win1252ToUtf8(TilesIni->ReadString("Misc", "Default", "")));
    TilesIni.reset();
    if (TileCatalogue.isEmpty()) StartupAborted = true;
    for (const QString& file : ListDataFiles(ProgramFolder, "", "Tiles*.BMP")) {
        const QString base = file.section('.', 0, -2);
        bool listed = false;
        for (const QString& entry : TileCatalogue)
            listed = listed || entry.section('=', 0, 0).compare(base, Qt::CaseInsensitive) == 0;
        if (!listed) TileCatalogue << base + "=" + base;
    }
}

bool TBoxnautForm::LoadTileSetAtStartup() {
    StartupTileSet = Options.TileSet;
    const TTileLoadOutcome outcome =
        LoadTileSet(*GraphicSet, Options.TileSet, StartupTileSet, Folders(ProgramFolder));
    if (outcome.Result == TTileLoadResult::Loaded) return true;
    TMessageRequest request;
    request.Caption = QString::fromStdString(Translate("Error"));
    request.Text = QString::fromStdString(Translate("CannotLoadTiles"));
    request.Icon = TMsgIcon::Error;
    ShowMessageBox(this, request);
    return false;
}

void TBoxnautForm::LoadBackgrounds() {
    BackgroundOn = Options.Background;
    const QString noBackground = QString::fromStdString(Translate("NoBackground"));
    for (size_t type = 1; type <= 4; ++type) {
        QString& name = Options.BackgroundNames[type];
        BackgroundModes[type] = Options.BackgroundDrawModes[type];
        LevelBackgrounds[type] = QImage();
        if (name.isEmpty() || name == noBackground) continue;
        const QString path = FindPictureFile(name, Folders(ProgramFolder));
        // A stored name without its picture falls back to no picture, silently.
        if (path.isEmpty()) {
            name.clear();
            continue;
        }
        QImageReader reader(path);
        reader.setDecideFormatFromContent(true);
        LevelBackgrounds[type] = reader.read().convertToFormat(QImage::Format_RGB32);
    }
}

} // namespace boxnaut
