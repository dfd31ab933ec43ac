// The game tab's controls, its popup menu and the window's key handlers.
#include "app/boxnaut_form.h"

#include "app/form_controls.h"
#include "app/shortcut_code.h"
#include "display/play_field_view.h"
#include "engine/player.h"
#include "windows/help_popup_menu.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

namespace boxnaut {

void TBoxnautForm::CreateGameTab() {
    PlayField = new TBrixPaintbox(SpielTabSheet);
    PlayField->setObjectName("PlayField");
    PlayField->setCursor(Qt::CrossCursor);

    const TLevelSelector selector = CreateLevelSelector(SpielTabSheet, "Spiel");
    FastLevelSelect_Spiel = selector.Box;
    Level_MM_Spiel = selector.Minus10;
    Level_M_Spiel = selector.Minus1;
    LevelNr_Spiel = selector.Number;
    Level_P_Spiel = selector.Plus1;
    Level_PP_Spiel = selector.Plus10;
    LoadLevel_Spiel = selector.Load;

    StatusBox_Spiel = new QGroupBox(SpielTabSheet);
    StatusBox_Spiel->setObjectName("StatusBox_Spiel");
    StatusBox_Spiel->setGeometry(400, 72, PageColumnWidth, 72);
    SpielZeit = Label(StatusBox_Spiel, "SpielZeit", {8, 16, 70, 16});
    Time = Label(StatusBox_Spiel, "Time", {80, 16, 60, 16});
    SpielSchritte = Label(StatusBox_Spiel, "SpielSchritte", {8, 34, 70, 16});
    Steps_Spiel = Label(StatusBox_Spiel, "Steps_Spiel", {80, 34, 60, 16});
    SpielMovie = Label(StatusBox_Spiel, "SpielMovie", {8, 52, 70, 16});
    MSteps_Spiel = Label(StatusBox_Spiel, "MSteps_Spiel", {80, 52, 60, 16});
    Time->setText(ElapsedText(0));
    Steps_Spiel->setText("0");

    ControlBox_Play = new QGroupBox(SpielTabSheet);
    ControlBox_Play->setObjectName("ControlBox_Play");
    ControlBox_Play->setGeometry(400, 146, PageColumnWidth, 70);
    UndoButton = FlatButton(ControlBox_Play, "UndoButton", {6, 16, 66, 22});
    RedoButton = FlatButton(ControlBox_Play, "RedoButton", {73, 16, 66, 22});
    SaveButton = FlatButton(ControlBox_Play, "SaveButton", {6, 42, 66, 22});
    LoadButton = FlatButton(ControlBox_Play, "LoadButton", {73, 42, 66, 22});
    for (QToolButton* button : {UndoButton, RedoButton, SaveButton})
        button->setEnabled(false);

    CommentBox_Play = new QGroupBox(SpielTabSheet);
    CommentBox_Play->setObjectName("CommentBox_Play");
    CommentBox_Play->setGeometry(400, 218, PageColumnWidth, 150);
    AuthorName_Play = Label(CommentBox_Play, "AuthorName_Play", {8, 16, PageColumnWidth - 16, 16});
    CommentMemo_Play = new QPlainTextEdit(CommentBox_Play);
    CommentMemo_Play->setObjectName("CommentMemo_Play");
    CommentMemo_Play->setReadOnly(true);
    CommentMemo_Play->setFocusPolicy(Qt::NoFocus);
    CommentMemo_Play->setGeometry(8, 32, PageColumnWidth - 16, 100);
    CommentBox_Play->hide();

    PlayPopup = new THelpPopupMenu(this);
    PlayPopup->setObjectName("PlayPopup");
    RestartME = MenuItem(PlayPopup, "RestartME", "Enter");
    UndoME = MenuItem(PlayPopup, "UndoME", "Backspace");
    RedoME = MenuItem(PlayPopup, "RedoME", "Ctrl+Backspace");
    PlayPopup->addSeparator();
    SaveME = MenuItem(PlayPopup, "SaveME");
    LoadME = MenuItem(PlayPopup, "LoadME");
    PlayPopup->addSeparator();
    InsertLURDSolution = MenuItem(PlayPopup, "InsertLURDSolution");
    CopyLURDSolution = MenuItem(PlayPopup, "CopyLURDSolution");
    for (QAction* action : {UndoME, RedoME, SaveME})
        action->setEnabled(false);
    SpielTabSheet->setContextMenuPolicy(Qt::CustomContextMenu);
}

void TBoxnautForm::ConnectGameTab() {
    for (QToolButton* button : {LevelNr_Spiel, LoadLevel_Spiel})
        connect(button, &QToolButton::clicked, this, &TBoxnautForm::LoadLevelClick);
    const std::pair<QToolButton*, int> steps[] = {
        {Level_PP_Spiel, 10}, {Level_P_Spiel, 1}, {Level_M_Spiel, -1}, {Level_MM_Spiel, -10}};
    for (const auto& [button, delta] : steps)
        connect(button, &QToolButton::clicked, this, [this, d = delta] { LevelStepClick(d); });
    connect(UndoButton, &QToolButton::clicked, this, &TBoxnautForm::UndoButtonClick);
    connect(RedoButton, &QToolButton::clicked, this, &TBoxnautForm::RedoButtonClick);
    connect(RestartME, &QAction::triggered, this, &TBoxnautForm::RestartLevel);
    connect(UndoME, &QAction::triggered, this, [this] { DoCommand(5); });
    connect(RedoME, &QAction::triggered, this, [this] { DoCommand(6); });
    connect(InsertLURDSolution, &QAction::triggered, this, &TBoxnautForm::InsertLURDSolutionClick);
    connect(CopyLURDSolution, &QAction::triggered, this, &TBoxnautForm::CopyLURDSolutionClick);
    ConnectSavegameControls();
    ConnectMousePlay();
    connect(SpielTabSheet, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        PlayPopup->Popup(SpielTabSheet, SpielTabSheet->mapToGlobal(at));
    });
}

bool TBoxnautForm::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    if (key == Qt::Key_Shift) ShiftHeld = true;
    if (MainWindowControl->currentWidget() != SpielTabSheet || SolvedHandled || !GamePlayer)
        return false;
    const Qt::KeyboardModifiers mods = modifiers & ~Qt::KeypadModifier;
    bool consumed = false;
    if (Options.HintShortcut != 0 && ShortcutCodeOf(key, mods) == Options.HintShortcut) {
        PlayField->ClearMarks();
        GamePlayer->DrawCalcedHints();
        PushSelectionActive = false;
        PlayField->DrawChanges();
        consumed = true;
    }
    int command = 0;
    if (mods == Qt::NoModifier) {
        switch (key) {
        case Qt::Key_Up:
            command = 1;
            break;
        case Qt::Key_Down:
            command = 2;
            break;
        case Qt::Key_Left:
            command = 3;
            break;
        case Qt::Key_Right:
            command = 4;
            break;
        case Qt::Key_Backspace:
            command = 5;
            break;
        default:
            break;
        }
    } else if (mods == Qt::ControlModifier && key == Qt::Key_Backspace) {
        command = 6;
    }
    if (command == 0) return consumed;
    DoCommand(command);
    return true;
}

void TBoxnautForm::FormKeyUp(int key) {
    if (key == Qt::Key_Shift) ShiftHeld = false;
}

bool TBoxnautForm::FormKeyPress(const QString& text) {
    QWidget* page = MainWindowControl->currentWidget();
    if ((page != SpielTabSheet && page != MovieTabSheet) || text.size() != 1 || !LevelSet)
        return false;
    if (text == "\r" || text == "\n") {
        StartLevel();
    } else if (text == "+") {
        CurrentLevelNo += 1;
        ShowLevelNumber();
    } else if (text == "-") {
        CurrentLevelNo -= 1;
        ShowLevelNumber();
    } else {
        return false;
    }
    return true;
}

} // namespace boxnaut
