// The movie tab: its page with the level selector, status, controls and comment boxes, and
// showing the movie of the level last started.
#include "app/boxnaut_form.h"

#include "app/app_text.h"
#include "display/play_field_view.h"
#include "engine/player.h"
#include "levels/level_set.h"
#include "levels/win1252.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace boxnaut {

namespace {

QToolButton* FlatButton(QWidget* parent, const char* name, const QRect& bounds,
                        const QString& text = QString()) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setGeometry(bounds);
    button->setText(text);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QLabel* Label(QWidget* parent, const char* name, const QRect& bounds) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(bounds);
    return label;
}

constexpr int ColumnWidth = 145;

} // namespace

void TBoxnautForm::CreateMovieTab() {
    MovieField = new TBrixPaintbox(MovieTabSheet);
    MovieField->setObjectName("MovieField");

    FastLevelSelect_Movie = new QGroupBox(MovieTabSheet);
    FastLevelSelect_Movie->setObjectName("FastLevelSelect_Movie");
    FastLevelSelect_Movie->setGeometry(400, 0, ColumnWidth, 70);
    Level_MM_Movie = FlatButton(FastLevelSelect_Movie, "Level_MM_Movie", {6, 16, 24, 22}, "--");
    Level_M_Movie = FlatButton(FastLevelSelect_Movie, "Level_M_Movie", {30, 16, 24, 22}, "-");
    LevelNr_Movie = FlatButton(FastLevelSelect_Movie, "LevelNr_Movie", {54, 16, 37, 22}, "0");
    Level_P_Movie = FlatButton(FastLevelSelect_Movie, "Level_P_Movie", {91, 16, 24, 22}, "+");
    Level_PP_Movie = FlatButton(FastLevelSelect_Movie, "Level_PP_Movie", {115, 16, 24, 22}, "++");
    LoadLevel_Movie = FlatButton(FastLevelSelect_Movie, "LoadLevel_Movie", {6, 42, 133, 22});

    StatusBox_Movie = new QGroupBox(MovieTabSheet);
    StatusBox_Movie->setObjectName("StatusBox_Movie");
    StatusBox_Movie->setGeometry(400, 72, ColumnWidth, 54);
    MovieStep = Label(StatusBox_Movie, "MovieStep", {8, 16, 70, 16});
    Steps_Movie = Label(StatusBox_Movie, "Steps_Movie", {80, 16, 60, 16});
    MovieOfSteps = Label(StatusBox_Movie, "MovieOfSteps", {8, 34, 70, 16});
    StepCount_Movie = Label(StatusBox_Movie, "StepCount_Movie", {80, 34, 60, 16});

    // The replay buttons of this box come with the replay controls.
    ControlBox_Movie = new QGroupBox(MovieTabSheet);
    ControlBox_Movie->setObjectName("ControlBox_Movie");
    ControlBox_Movie->setGeometry(400, 128, ColumnWidth, 70);

    CommentBox_Movie = new QGroupBox(MovieTabSheet);
    CommentBox_Movie->setObjectName("CommentBox_Movie");
    CommentBox_Movie->setGeometry(400, 200, ColumnWidth, 150);
    AuthorName_Movie = Label(CommentBox_Movie, "AuthorName_Movie", {8, 16, ColumnWidth - 16, 16});
    CommentMemo_Movie = new QPlainTextEdit(CommentBox_Movie);
    CommentMemo_Movie->setObjectName("CommentMemo_Movie");
    CommentMemo_Movie->setReadOnly(true);
    CommentMemo_Movie->setFocusPolicy(Qt::NoFocus);
    CommentMemo_Movie->setGeometry(8, 32, ColumnWidth - 16, 100);
    CommentBox_Movie->hide();

    for (QToolButton* button : {LevelNr_Movie, LoadLevel_Movie})
        connect(button, &QToolButton::clicked, this, &TBoxnautForm::LoadLevelClick);
    const std::pair<QToolButton*, int> steps[] = {
        {Level_PP_Movie, 10}, {Level_P_Movie, 1}, {Level_M_Movie, -1}, {Level_MM_Movie, -10}};
    for (const auto& [button, delta] : steps)
        connect(button, &QToolButton::clicked, this, [this, d = delta] { LevelStepClick(d); });
}

void TBoxnautForm::MovieTabSheetFollowOptions(bool hasLevels) {
    const int index = MainWindowControl->indexOf(MovieTabSheet);
    const bool on = hasLevels && !Options.MoviesDeactivated;
    MainWindowControl->setTabEnabled(index, on);
    MainWindowControl->setTabVisible(index, on);
}

void TBoxnautForm::StartMovie() {
    if (!ReplayPlayer) return;
    AnimationAbort = true;
    StopReplay();
    const TLevel* start = ShowMovieOf(MovieLevelNo);
    StopReplay();
    if (start) {
        const QString comment = QString::fromStdString(Win1252ToUtf8(start->Comment));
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

void TBoxnautForm::StopReplay() {
    MovieTimer->stop();
}

} // namespace boxnaut
