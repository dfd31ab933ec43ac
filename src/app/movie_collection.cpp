// The open pack's movie collection: reading and writing it beside the pack, the step counts
// of the level list, storing solutions and showing a level's movie.
#include "app/boxnaut_form.h"

#include "app/app_text.h"
#include "engine/player.h"

#include <QLabel>

namespace boxnaut {

void TBoxnautForm::ClearMovieCollection() {}

void TBoxnautForm::LoadMovieCollection() {}

void TBoxnautForm::SaveMovieCollection() {}

int TBoxnautForm::MovieStepsOf(int) const {
    return -1;
}

bool TBoxnautForm::StoreSolution(int) {
    return false;
}

const TLevel* TBoxnautForm::ShowMovieOf(int) {
    MSteps_Spiel->setText(Tx("EditorNoMovie"));
    ReplayPlayer->Start(nullptr, nullptr, true);
    Steps_Movie->clear();
    StepCount_Movie->clear();
    return nullptr;
}

} // namespace boxnaut
