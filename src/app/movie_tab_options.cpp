// The movie options of the options tab: hiding the movie tab, where a loaded movie is first
// shown, and what continuous replay does at a movie's end.
#include "app/boxnaut_form.h"

#include "levels/level_set.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>

namespace boxnaut {

namespace {

// A radio group of two items: a group box holding a button group whose ids are the items.
QButtonGroup* RadioGroup(QGroupBox* box, const char* name) {
    auto* group = new QButtonGroup(box);
    group->setObjectName(QString(name) + "Group");
    const int step = (box->height() - 20) / 2;
    for (int item = 0; item < 2; ++item) {
        auto* button = new QRadioButton(box);
        button->setObjectName(QString("%1Item%2").arg(name).arg(item));
        button->setGeometry(8, 16 + item * step, box->width() - 16, 17);
        group->addButton(button, item);
    }
    return group;
}

QGroupBox* GroupBox(QWidget* parent, const char* name, const QRect& bounds) {
    auto* box = new QGroupBox(parent);
    box->setObjectName(name);
    box->setGeometry(bounds);
    return box;
}

// The options that only make sense while movies are on, and those that need movie animation
// as well; found by name, so a control that is not built is left alone.
const char* const MovieOnControls[] = {"MovieAnimations", "Movie_AfterLoadPos", "MoviePlayOpt",
                                       "Label5"};
const char* const MovieAnimationControls[] = {"MovieAniTrackbar",      "MovieAnimationFrames",
                                              "MovieAnimationEFrames", "MovieLabel6",
                                              "MovieLabel7",           "MovieLabel8"};

} // namespace

void TBoxnautForm::CreateMovieOptions() {
    // Places of the full page; the short page hides the box.
    MovieBox = GroupBox(OptionsPanel, "MovieBox", {7, 48, 144, 162});
    Movie_Deactivate = new QCheckBox(MovieBox);
    Movie_Deactivate->setObjectName("Movie_Deactivate");
    Movie_Deactivate->setGeometry(8, 16, 129, 17);
    Movie_AfterLoadPos = GroupBox(MovieBox, "Movie_AfterLoadPos", {8, 34, 129, 58});
    Movie_AfterLoadPosGroup = RadioGroup(Movie_AfterLoadPos, "Movie_AfterLoadPos");
    MoviePlayOpt = GroupBox(MovieBox, "MoviePlayOpt", {8, 98, 129, 52});
    MoviePlayOptGroup = RadioGroup(MoviePlayOpt, "MoviePlayOpt");
    MovieOptionsToControls();

    connect(Movie_Deactivate, &QCheckBox::clicked, this, &TBoxnautForm::Movie_DeactivateClick);
    connect(Movie_AfterLoadPosGroup, &QButtonGroup::idClicked, this,
            [this](int) { Movie_AfterLoadPosClick(); });
    connect(MoviePlayOptGroup, &QButtonGroup::idClicked, this,
            [this](int) { MoviePlayOptClick(); });
}

void TBoxnautForm::MovieOptionsToControls() {
    if (!MovieBox) return;
    Movie_Deactivate->setChecked(Options.MoviesDeactivated);
    Movie_AfterLoadPosGroup->button(Options.RewindOnLoad ? 0 : 1)->setChecked(true);
    if (QAbstractButton* item = MoviePlayOptGroup->button(Options.Replay)) {
        item->setChecked(true);
    } else if (QAbstractButton* checked = MoviePlayOptGroup->checkedButton()) {
        // A stored value beyond the two items checks neither.
        MoviePlayOptGroup->setExclusive(false);
        checked->setChecked(false);
        MoviePlayOptGroup->setExclusive(true);
    }
    MovieOptionsFollowDeactivate();
}

void TBoxnautForm::MovieOptionsFollowDeactivate() {
    const bool on = !Options.MoviesDeactivated;
    for (const char* name : MovieOnControls)
        if (auto* control = findChild<QWidget*>(name)) control->setEnabled(on);
    for (const char* name : MovieAnimationControls)
        if (auto* control = findChild<QWidget*>(name))
            control->setEnabled(on && Options.MovieAnimate);
    const bool optionsShown = MainWindowControl->currentWidget() == OptionTabSheet;
    MovieTabSheetFollowOptions(LevelSet && LevelSet->Count() > 0);
    // Hiding a tab may move the selection away from the options page.
    if (optionsShown) MainWindowControl->setCurrentWidget(OptionTabSheet);
}

void TBoxnautForm::Movie_DeactivateClick() {
    Options.MoviesDeactivated = Movie_Deactivate->isChecked();
    // Solutions are still stored and listed; only the tab goes.
    if (Options.MoviesDeactivated) StopReplay();
    MovieOptionsFollowDeactivate();
}

void TBoxnautForm::Movie_AfterLoadPosClick() {
    Options.RewindOnLoad = Movie_AfterLoadPosGroup->checkedId() == 0;
}

void TBoxnautForm::MoviePlayOptClick() {
    Options.Replay = static_cast<uint8_t>(std::max(0, MoviePlayOptGroup->checkedId()));
}

} // namespace boxnaut
