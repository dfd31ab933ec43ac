// The movie tab: its page with the level selector, status, replay buttons, comment box and
// popup menu, and showing the movie of the level last started.
#include "app/boxnaut_form.h"

#include "app/form_controls.h"
#include "app/movie_tab_pictures.h"
#include "display/play_field_view.h"
#include "levels/level_set.h"
#include "levels/win1252.h"
#include "movies/movie_player.h"
#include "windows/help_popup_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace boxnaut {

namespace {

QToolButton* PictureButton(QWidget* parent, const char* name, const QRect& bounds,
                           TReplayPicture picture) {
    QToolButton* button = FlatButton(parent, name, bounds);
    button->setIcon(ReplayButtonIcon(picture));
    button->setIconSize(ReplayPictureSize);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setEnabled(false);
    return button;
}

QMenu* SubMenu(QMenu* menu, const char* name) {
    auto* sub = new QMenu(menu);
    sub->setObjectName(name);
    // The texts go by object name to the item that opens the submenu.
    sub->menuAction()->setObjectName(name);
    menu->addMenu(sub);
    return sub;
}

// The speed items in menu order with the timer interval each selects.
const struct {
    const char* Name;
    int Interval;
} SpeedTable[] = {
    {"N3sec1", 3000},         {"N25sec1", 2500},        {"N2sec1", 2000},
    {"N15sec1", 1536},        {"N750Hunderstel1", 768}, {"N375hunderstel1", 384},
    {"N192hunderstel1", 192}, {"N96hunderstel1", 96},   {"N48hunderstel1", 48},
    {"N24hunderstel1", 24},   {"N12hunderstel1", 12},   {"N6hunderstel1", 6},
    {"N3hunderstel1", 3},
};

} // namespace

void TBoxnautForm::CreateMovieTab() {
    MovieField = new TBrixPaintbox(MovieTabSheet);
    MovieField->setObjectName("MovieField");

    const TLevelSelector selector = CreateLevelSelector(MovieTabSheet, "Movie");
    FastLevelSelect_Movie = selector.Box;
    Level_MM_Movie = selector.Minus10;
    Level_M_Movie = selector.Minus1;
    LevelNr_Movie = selector.Number;
    Level_P_Movie = selector.Plus1;
    Level_PP_Movie = selector.Plus10;
    LoadLevel_Movie = selector.Load;

    StatusBox_Movie = new QGroupBox(MovieTabSheet);
    StatusBox_Movie->setObjectName("StatusBox_Movie");
    StatusBox_Movie->setGeometry(400, 72, PageColumnWidth, 54);
    MovieStep = Label(StatusBox_Movie, "MovieStep", {8, 16, 70, 16});
    Steps_Movie = Label(StatusBox_Movie, "Steps_Movie", {80, 16, 60, 16});
    MovieOfSteps = Label(StatusBox_Movie, "MovieOfSteps", {8, 34, 70, 16});
    StepCount_Movie = Label(StatusBox_Movie, "StepCount_Movie", {80, 34, 60, 16});

    // Stop and play on the first row, the four steps on the second.
    ControlBox_Movie = new QGroupBox(MovieTabSheet);
    ControlBox_Movie->setObjectName("ControlBox_Movie");
    ControlBox_Movie->setGeometry(400, 128, PageColumnWidth, 70);
    StopButton =
        PictureButton(ControlBox_Movie, "StopButton", {6, 16, 66, 22}, TReplayPicture::Stop);
    PlayButton =
        PictureButton(ControlBox_Movie, "PlayButton", {73, 16, 66, 22}, TReplayPicture::Play);
    Bwd10Button =
        PictureButton(ControlBox_Movie, "Bwd10Button", {6, 42, 33, 22}, TReplayPicture::Back10);
    BwdButton =
        PictureButton(ControlBox_Movie, "BwdButton", {39, 42, 33, 22}, TReplayPicture::Back1);
    FwdButton =
        PictureButton(ControlBox_Movie, "FwdButton", {73, 42, 33, 22}, TReplayPicture::Forward1);
    Fwd10Button = PictureButton(ControlBox_Movie, "Fwd10Button", {106, 42, 33, 22},
                                TReplayPicture::Forward10);

    CommentBox_Movie = new QGroupBox(MovieTabSheet);
    CommentBox_Movie->setObjectName("CommentBox_Movie");
    CommentBox_Movie->setGeometry(400, 200, PageColumnWidth, 150);
    AuthorName_Movie =
        Label(CommentBox_Movie, "AuthorName_Movie", {8, 16, PageColumnWidth - 16, 16});
    CommentMemo_Movie = new QPlainTextEdit(CommentBox_Movie);
    CommentMemo_Movie->setObjectName("CommentMemo_Movie");
    CommentMemo_Movie->setReadOnly(true);
    CommentMemo_Movie->setFocusPolicy(Qt::NoFocus);
    CommentMemo_Movie->setGeometry(8, 32, PageColumnWidth - 16, 100);
    CommentBox_Movie->hide();

    // The help and information items are added with the help commands.
    MoviePopup = new THelpPopupMenu(this);
    MoviePopup->setObjectName("MoviePopup");
    Neuladen1 = MenuItem(MoviePopup, "Neuladen1", "Enter");
    MoviePopup->addSeparator();
    Abspielen1 = MenuItem(MoviePopup, "Abspielen1");
    Stop1 = MenuItem(MoviePopup, "Stop1");
    Geschwindigkeit1 = SubMenu(MoviePopup, "Geschwindigkeit1");
    SpeedItems = new QActionGroup(Geschwindigkeit1);
    // Optional exclusion: a stopped replay checks no speed at all.
    SpeedItems->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const auto& speed : SpeedTable) {
        QAction* item = MenuItem(Geschwindigkeit1, speed.Name);
        item->setCheckable(true);
        item->setData(speed.Interval);
        SpeedItems->addAction(item);
        if (speed.Interval == 1536) Geschwindigkeit1->setDefaultAction(item);
    }
    MoviePopup->addSeparator();
    Zehnvor1 = MenuItem(MoviePopup, "Zehnvor1");
    Einervor1 = MenuItem(MoviePopup, "Einervor1");
    Einerzurck1 = MenuItem(MoviePopup, "Einerzurck1");
    Zehnzurck1 = MenuItem(MoviePopup, "Zehnzurck1");
    MoviePopup->addSeparator();
    ZumAnfang1 = MenuItem(MoviePopup, "ZumAnfang1");
    ZumEnde1 = MenuItem(MoviePopup, "ZumEnde1");
    MoviePopup->addSeparator();
    Weiterspielen1 = SubMenu(MoviePopup, "Weiterspielen1");
    Weiterspielen_MitLsg = MenuItem(Weiterspielen1, "Weiterspielen_MitLsg");
    Weiterspielen_OhneLsg = MenuItem(Weiterspielen1, "Weiterspielen_OhneLsg");
    for (QAction* action :
         {Abspielen1, Stop1, Geschwindigkeit1->menuAction(), Zehnvor1, Einervor1, Einerzurck1,
          Zehnzurck1, ZumAnfang1, ZumEnde1, Weiterspielen1->menuAction()})
        action->setEnabled(false);
    MovieTabSheet->setContextMenuPolicy(Qt::CustomContextMenu);

    MovieTimer->stop();
    MovieTimer->setTimerType(Qt::PreciseTimer);

    for (QToolButton* button : {LevelNr_Movie, LoadLevel_Movie})
        connect(button, &QToolButton::clicked, this, &TBoxnautForm::LoadLevelClick);
    const std::pair<QToolButton*, int> steps[] = {
        {Level_PP_Movie, 10}, {Level_P_Movie, 1}, {Level_M_Movie, -1}, {Level_MM_Movie, -10}};
    for (const auto& [button, delta] : steps)
        connect(button, &QToolButton::clicked, this, [this, d = delta] { LevelStepClick(d); });

    // Menu item and button of the same action share the handler.
    const std::pair<QAction*, void (TBoxnautForm::*)()> items[] = {
        {Neuladen1, &TBoxnautForm::Neuladen1Click},
        {Abspielen1, &TBoxnautForm::Abspielen1Click},
        {Stop1, &TBoxnautForm::Stop1Click},
        {Zehnvor1, &TBoxnautForm::Zehnvor1Click},
        {Einervor1, &TBoxnautForm::Einervor1Click},
        {Einerzurck1, &TBoxnautForm::Einerzurck1Click},
        {Zehnzurck1, &TBoxnautForm::Zehnzurck1Click},
        {ZumAnfang1, &TBoxnautForm::ZumAnfang1Click},
        {ZumEnde1, &TBoxnautForm::ZumEnde1Click},
        {Weiterspielen_MitLsg, &TBoxnautForm::Weiterspielen_MitLsgClick},
        {Weiterspielen_OhneLsg, &TBoxnautForm::Weiterspielen_OhneLsgClick},
    };
    for (const auto& [action, handler] : items)
        connect(action, &QAction::triggered, this, handler);
    const std::pair<QToolButton*, void (TBoxnautForm::*)()> buttons[] = {
        {StopButton, &TBoxnautForm::Stop1Click},       {PlayButton, &TBoxnautForm::Abspielen1Click},
        {Bwd10Button, &TBoxnautForm::Zehnzurck1Click}, {BwdButton, &TBoxnautForm::Einerzurck1Click},
        {FwdButton, &TBoxnautForm::Einervor1Click},    {Fwd10Button, &TBoxnautForm::Zehnvor1Click},
    };
    for (const auto& [button, handler] : buttons)
        connect(button, &QToolButton::clicked, this, handler);
    connect(SpeedItems, &QActionGroup::triggered, this,
            [this](QAction* item) { StartReplay(item->data().toInt()); });
    connect(MovieTimer, &QTimer::timeout, this, &TBoxnautForm::MovieTimerTimer);
    connect(MovieTabSheet, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        MoviePopup->Popup(MovieTabSheet, MovieTabSheet->mapToGlobal(at));
    });
}

void TBoxnautForm::MovieTabSheetFollowOptions(bool hasLevels) {
    const int index = MainWindowControl->indexOf(MovieTabSheet);
    const bool on = hasLevels && !Options.MoviesDeactivated;
    MainWindowControl->setTabEnabled(index, on);
    MainWindowControl->setTabVisible(index, on);
}

void TBoxnautForm::StartMovie() {
    if (!ReplayPlayer) return;
    // 1
    AnimationAbort = true;
    StopReplay();
    // 2 to 4: the collection's movie of MovieLevelNo, replayed from a copy
    const TLevel* start = ShowMovieOf(MovieLevelNo);
    // 5
    StopReplay();
    UpdateMovieStepCount();
    UpdateMovieControls();
    // 6
    if (start) {
        const QString comment = QString::fromStdString(Win1252ToUtf8(start->Comment));
        // A label shows its text literally, so the author needs no doubled ampersands.
        const QString author = QString::fromStdString(Win1252ToUtf8(start->Author));
        CommentMemo_Movie->setPlainText(comment);
        AuthorName_Movie->setText(author);
        CommentBox_Movie->setVisible(!comment.isEmpty() || !author.isEmpty());
        CommentMemo_Movie->setVisible(!comment.isEmpty());
        AuthorName_Movie->setVisible(!author.isEmpty());
        LayoutCommentBoxes();
    } else {
        CommentBox_Movie->hide();
        AuthorName_Movie->hide();
        CommentMemo_Movie->hide();
    }
}

void TBoxnautForm::UpdateMovieControls() {
    const bool shown = ReplayPlayer && ReplayPlayer->Movie;
    Steps_Movie->setText(shown ? QString::number(ReplayPlayer->MoveCount) : QString());
    const bool forward = shown && ReplayPlayer->CanPlayFwd();
    const bool backward = shown && ReplayPlayer->CanPlayBckwd();
    for (QAction* action : {Zehnvor1, Einervor1})
        action->setEnabled(forward);
    for (QToolButton* button : {Fwd10Button, FwdButton})
        button->setEnabled(forward);
    for (QAction* action : {Einerzurck1, Zehnzurck1})
        action->setEnabled(backward);
    for (QToolButton* button : {BwdButton, Bwd10Button})
        button->setEnabled(backward);
    ZumAnfang1->setEnabled(shown && ReplayPlayer->CanGotoStart());
    ZumEnde1->setEnabled(shown && ReplayPlayer->CanGotoEnd());
    // Taking over needs a shown position.
    Weiterspielen1->menuAction()->setEnabled(shown);
}

void TBoxnautForm::UpdateMovieStepCount() {
    const bool shown = ReplayPlayer && ReplayPlayer->Movie;
    StepCount_Movie->setText(shown ? QString::number(ReplayPlayer->TotalSteps) : QString());
}

} // namespace boxnaut
