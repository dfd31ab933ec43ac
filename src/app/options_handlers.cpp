// The handlers of the game, hint and animation options: each changes the value in memory and
// hands it to the running game at once; the settings file follows at shutdown.
#include "app/boxnaut_form.h"

#include "app/options_tab_hotkey.h"
#include "app/shortcut_code.h"
#include "display/play_field_view.h"
#include "engine/player.h"
#include "movies/movie_player.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

#include <algorithm>

namespace boxnaut {

namespace {

// Sets a control without running its change handler.
template <class T, class V> void SetQuietly(T* control, V value) {
    const QSignalBlocker blocker(control);
    control->setValue(value);
}

} // namespace

void TBoxnautForm::SaveMovieClick() {
    Options.SaveMovie = static_cast<uint8_t>(std::max(0, SaveMovieGroup->checkedId()));
}

void TBoxnautForm::UndoActiveClick() {
    Options.EnableUndo = UndoActive->isChecked();
    UpdateUndoRedo();
}

void TBoxnautForm::RedoActiveClick() {
    Options.EnableRedo = RedoActive->isChecked();
    UpdateUndoRedo();
}

void TBoxnautForm::IfSolvedThenClick() {
    Options.WhenFinished = static_cast<uint8_t>(std::max(0, IfSolvedThenGroup->checkedId()));
}

void TBoxnautForm::ClassicSaveLoadClick() {
    Options.ClassicLoadSave = ClassicSaveLoad->isChecked();
}

void TBoxnautForm::HintModeClick() {
    Options.HintMode = HintMode->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{HintOneField, HintHotkey, SpaceButton,
                                                            EscButton, NoneButton})
        control->setEnabled(Options.HintMode);
    if (!GamePlayer) return;
    GamePlayer->HintsEnabled = Options.HintMode;
    if (Options.HintMode) {
        GamePlayer->CalcHints(-1, -1, false);
    } else {
        GamePlayer->FreeHints();
        PlayField->ClearMarks();
    }
    PlayField->DrawChanges();
}

void TBoxnautForm::HintOneFieldClick() {
    Options.HintOneStep = HintOneField->isChecked();
    if (!GamePlayer) return;
    GamePlayer->HintOneStep = Options.HintOneStep;
    GamePlayer->CalcHints(-1, -1, false);
    PlayField->DrawChanges();
}

void TBoxnautForm::HintHotkeyExit() {
    Options.HintShortcut = HintHotkey->HotKey();
    if (!GamePlayer) return;
    GamePlayer->HintsShowAlways = Options.HintShortcut == 0;
    if (Options.HintShortcut != 0)
        PlayField->ClearMarks();
    else
        GamePlayer->DrawCalcedHints();
    PlayField->DrawChanges();
}

void TBoxnautForm::SpaceButtonClick() {
    HintHotkey->SetHotKey(ShortcutCodeOf(Qt::Key_Space, Qt::NoModifier));
    HintHotkeyExit();
}

void TBoxnautForm::EscButtonClick() {
    HintHotkey->SetHotKey(ShortcutCodeOf(Qt::Key_Escape, Qt::NoModifier));
    HintHotkeyExit();
}

void TBoxnautForm::NoneButtonClick() {
    HintHotkey->SetHotKey(0);
    HintHotkeyExit();
}

void TBoxnautForm::AnimationsExit() {
    Options.GameAnimate = Animations->isChecked();
    if (GamePlayer) GamePlayer->Animate = Options.GameAnimate;
    for (const char* name :
         {"GameAniTrackbar", "AnimationFrames", "AnimationEFrames", "Label6", "Label7", "Label8"})
        if (auto* control = OptionsPanel->findChild<QWidget*>(name))
            control->setEnabled(Options.GameAnimate);
}

void TBoxnautForm::MovieAnimationsExit() {
    Options.MovieAnimate = MovieAnimations->isChecked();
    if (ReplayPlayer) ReplayPlayer->Animate = Options.MovieAnimate;
    SetQuietly(MovieAnimationFrames, Options.MovieFrames);
    SetQuietly(MovieAnimationEFrames, Options.MovieEFrames);
    const bool on = Options.MovieAnimate && !Options.MoviesDeactivated;
    for (const char* name : {"MovieAniTrackbar", "MovieAnimationFrames", "MovieAnimationEFrames",
                             "MovieLabel6", "MovieLabel7", "MovieLabel8"})
        if (auto* control = OptionsPanel->findChild<QWidget*>(name)) control->setEnabled(on);
}

void TBoxnautForm::AnimationFramesChange() {
    if (AnimationFrames->text().isEmpty()) return;
    // The track bar keeps its own range; the duration does not.
    SetQuietly(GameAniTrackbar, AnimationFrames->value());
    Options.GameFrames = AnimationFrames->value();
}

void TBoxnautForm::AnimationEFramesChange() {
    if (!AnimationEFrames->text().isEmpty()) Options.GameEFrames = AnimationEFrames->value();
}

void TBoxnautForm::MovieAnimationFramesChange() {
    if (MovieAnimationFrames->text().isEmpty()) return;
    SetQuietly(MovieAniTrackbar, MovieAnimationFrames->value());
    Options.MovieFrames = MovieAnimationFrames->value();
}

void TBoxnautForm::MovieAnimationEFramesChange() {
    if (!MovieAnimationEFrames->text().isEmpty())
        Options.MovieEFrames = MovieAnimationEFrames->value();
}

void TBoxnautForm::GameAniTrackbarChange() {
    const int position = GameAniTrackbar->value();
    SetQuietly(AnimationFrames, position);
    SetQuietly(AnimationEFrames, 2 * position);
    Options.GameFrames = position;
    Options.GameEFrames = 2 * position;
}

void TBoxnautForm::MovieAniTrackbarChange() {
    const int position = MovieAniTrackbar->value();
    SetQuietly(MovieAnimationFrames, position);
    SetQuietly(MovieAnimationEFrames, 2 * position);
    Options.MovieFrames = position;
    Options.MovieEFrames = 2 * position;
}

} // namespace boxnaut
