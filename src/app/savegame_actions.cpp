// Saving and restoring games from the game tab: the save and load flows, the window's half of
// writing a savegame (its preview picture) and of restoring one (the window's state).
#include "app/boxnaut_form.h"

#include "app/message_seam.h"
#include "display/play_field_view.h"
#include "engine/player.h"
#include "i18n/translator.h"
#include "levels/win1252.h"
#include "movies/movie_file.h"
#include "savegames/load_info.h"
#include "savegames/save_info.h"
#include "savegames/savegame_file.h"
#include "savegames/savegame_pictures.h"

#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTime>
#include <QToolButton>
#include <QTreeWidget>

namespace boxnaut {

namespace {

QString Tx(const std::string& key) {
    return QString::fromStdString(Translate(key));
}

// The language's filter text alternates descriptions and patterns; a pattern "*.*" means every
// file, which on this system is "*".
QStringList FileFilters(const QString& text) {
    const QStringList parts = text.split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        description.remove(QRegularExpression("\\s*\\([^()]*\\)$"));
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        patterns.replace("*.*", "*");
        filters << description + " (" + patterns.trimmed() + ")";
    }
    return filters;
}

// The plain file dialog of the classic mode, started in the current folder.
QString AskFileName(QWidget* parent, bool save) {
    QFileDialog dialog(parent);
    dialog.setObjectName(save ? "SavegameSaveDlg" : "SavegameLoadDlg");
    dialog.setWindowTitle(Tx(save ? "SaveGameTopic" : "LoadGameTopic"));
    dialog.setNameFilters(FileFilters(Tx(save ? "SaveGameFilter" : "LoadGameFilter")));
    dialog.setDirectory(QDir::currentPath());
    dialog.setDefaultSuffix("cms");
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (ExecDialog(dialog) != QDialog::Accepted) return QString();
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

// Today's date in the short form and the time in the long form, without a time zone.
QString CommentPrefill() {
    const QLocale locale;
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    timeFormat.remove(QRegularExpression("\\s*t+\\s*$"));
    return locale.toString(QDate::currentDate(), QLocale::ShortFormat) + " " +
           QTime::currentTime().toString(timeFormat);
}

// The process's current folder is changed only while a file dialog looks at it.
class TCurrentFolderGuard {
public:
    TCurrentFolderGuard() : Saved(QDir::currentPath()) {}
    ~TCurrentFolderGuard() { QDir::setCurrent(Saved); }
    TCurrentFolderGuard(const TCurrentFolderGuard&) = delete;
    TCurrentFolderGuard& operator=(const TCurrentFolderGuard&) = delete;

private:
    QString Saved;
};

std::string FileNameBytes(const QString& name) {
    return QFile::encodeName(name).toStdString();
}

std::string StoredText(const QString& text) {
    return Utf8ToWin1252(text.toStdString());
}

} // namespace

void TBoxnautForm::ConnectSavegameControls() {
    connect(SaveButton, &QToolButton::clicked, this, &TBoxnautForm::SaveGameClick);
    connect(SaveME, &QAction::triggered, this, &TBoxnautForm::SaveGameClick);
    connect(LoadButton, &QToolButton::clicked, this, &TBoxnautForm::LoadGameClick);
    connect(LoadME, &QAction::triggered, this, &TBoxnautForm::LoadGameClick);
}

void TBoxnautForm::SaveGameClick() {
    // A move in progress lets clicks through between its frames; saving waits for its end.
    if (Starting || !GamePlayer || GamePlayer->Busy) return;
    QString fileName, comment;
    bool withPreview = false, confirmed = false;
    {
        const TCurrentFolderGuard folder;
        QDir::setCurrent(SavegameFolder);
        if (!CurrentLevel || !GamePlayer->CanNavigate() || GamePlayer->IsFinished()) return;
        fileName = AskFileName(this, true);
        if (fileName.isEmpty()) return;
        if (Options.ClassicLoadSave) {
            confirmed = true;
        } else {
            if (!SaveInfo) SaveInfo = new TSaveInfo(this);
            SaveInfo->setWindowTitle(Tx("Save_Caption") + " [" + fileName + "]");
            SaveInfo->Comment->setPlainText(CommentPrefill());
            SaveInfo->Preview->setChecked(Options.SavePreview);
            confirmed = ExecDialog(*SaveInfo) == QDialog::Accepted;
            Options.SavePreview = SaveInfo->Preview->isChecked();
            comment = SaveInfo->Comment->toPlainText();
            withPreview = SaveInfo->Preview->isChecked();
        }
    }
    if (!confirmed) return;
    if (!WriteSavegame(fileName, comment, withPreview)) {
        TMessageRequest request;
        request.Caption = Tx("SaveGameTopic");
        request.Text = Tx("SaveGame1") + fileName + Tx("SaveGame2");
        request.Icon = TMsgIcon::Error;
        ShowMessageBox(this, request);
    }
}

bool TBoxnautForm::WriteSavegame(const QString& fileName, const QString& comment,
                                 bool withPreview) {
    if (!GameMovie || !SavegameContainer) return false;
    TSavegameContents contents;
    contents.LevelNo = CurrentLevelNo;
    contents.LevelSetFileName = StoredText(LevelSetFileName);
    QString lines = comment;
    lines.replace("\r\n", "\n");
    lines.replace("\n", "\r\n");
    contents.Comment = StoredText(lines);
    TSaverIdentity identity;
    identity.Title = StoredText(ProgramIdentity.Title);
    identity.Version = StoredText(ProgramIdentity.Version);
    identity.FullVersion = StoredText(ProgramIdentity.FullVersion);
    identity.Date = StoredText(ProgramIdentity.Date);
    identity.System = StoredText(ProgramIdentity.System);
    identity.Rights = StoredText(ProgramIdentity.Rights);
    contents.Identity = MakeProgramIdentity(identity);
    // A picture that cannot be encoded leaves the preview block out.
    if (withPreview && PlayField) contents.PreviewBmp = EncodePreview(PlayField->BackBuffer());
    GameMovie->ElapsedTime = ElapsedSeconds;
    return boxnaut::WriteSavegame(FileNameBytes(fileName), contents, *GameMovie,
                                  *SavegameContainer);
}

void TBoxnautForm::LoadGameClick() {
    if (Starting || (GamePlayer && GamePlayer->Busy)) {
        AnimationAbort = true;
        return;
    }
    QString fileName;
    bool confirmed = false;
    {
        const TCurrentFolderGuard folder;
        if (Options.ClassicLoadSave) {
            QDir::setCurrent(SavegameFolder);
            fileName = AskFileName(this, false);
            confirmed = !fileName.isEmpty();
        } else {
            if (!LoadInfo) {
                LoadInfo = new TLoadInfo(SavegameContainer.get(), this);
                LoadInfo->SetLoadFolder(SavegameFolder);
                LoadInfo->AskYesNo = [this](const QString& caption, const QString& text) {
                    TMessageRequest request;
                    request.Caption = caption;
                    request.Text = text;
                    request.Buttons = TMsgButtons::YesNo;
                    request.Icon = TMsgIcon::Question;
                    request.DefaultYes = false;
                    return ShowMessageBox(LoadInfo, request) == MsgYes;
                };
            }
            LoadInfo->SetStoredBounds(Options.LoadWindowBounds, Options.LoadWindowState);
            confirmed = ExecDialog(*LoadInfo) == QDialog::Accepted;
            fileName = LoadInfo->ChosenFile;
            Options.LoadWindowBounds = LoadInfo->StoredBounds();
            Options.LoadWindowState = LoadInfo->StoredState();
        }
    }
    if (confirmed && !RestoreGame(fileName)) {
        TMessageRequest request;
        request.Caption = Tx("LoadGameTopic");
        request.Text = Tx("LoadGame1") + fileName + Tx("LoadGame2");
        request.Icon = TMsgIcon::Error;
        ShowMessageBox(this, request);
    }
}

bool TBoxnautForm::RestoreGame(const QString& fileName) {
    if (!GameMovie || !GamePlayer || !SavegameContainer) return false;
    AnimationAbort = true;
    TRestoredGame game;
    const TRestoreResult result =
        LoadSavegame(FileNameBytes(fileName), *SavegameContainer, *GameMovie, game);
    if (result == TRestoreResult::Rejected) return false;
    if (result == TRestoreResult::MovieFailed) {
        StartLevel();
        return false;
    }

    // The game is the loaded one from here on.
    StopReplay();
    PushSelectionActive = false;
    ElapsedSeconds = GameMovie->ElapsedTime;
    CurrentLevel = GameMovie->actstep.get();
    ClockRunning = false;
    UpdateSaveControls();
    ShowElapsedTime();

    // The pack name is outside input. One that could reach beyond the program folder (or
    // carry a level number) goes on in a form the pack opener refuses, which leaves the library
    // without a pack, as a missing one does; the restored game does not depend on it.
    const QString stored = QString::fromStdString(Win1252ToUtf8(game.LevelSetFileName));
    OpenLevelSet(IsSafeLevelSetName(game.LevelSetFileName) ? stored : QString("/"), true);

    // The stored level number selects the entry of the level list, if the pack has it.
    CurrentLevelNo = game.LevelNo;
    MovieLevelNo = game.LevelNo;
    if (QTreeWidgetItem* item = LevelList->topLevelItem(game.LevelNo - 1)) {
        LevelList->setCurrentItem(item);
        item->setSelected(true);
        LevelList->scrollToItem(item);
    }
    UpdatePreview();
    StartMovie();

    // Without its pack the game tab would be hidden, yet it shows the restored game.
    const int gameTab = MainWindowControl->indexOf(SpielTabSheet);
    MainWindowControl->setTabEnabled(gameTab, true);
    MainWindowControl->setTabVisible(gameTab, true);
    if (MainWindowControl->currentWidget() == SpielTabSheet)
        MainWindowControlChange();
    else
        MainWindowControl->setCurrentWidget(SpielTabSheet);
    ShowLevelNumber();
    LayoutFields();
    UpdateUndoRedo();
    ShowMoveCount();
    UpdateMovieControls();
    SolvedHandled = GamePlayer->IsFinished();
    ShowLevelTexts();
    FocusPageControl();
    return true;
}

} // namespace boxnaut
