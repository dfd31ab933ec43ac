// Where the level tab opens the level set information window and the installation wizard;
// both windows arrive with their own files and take these two places.
#include "app/boxnaut_form.h"

namespace boxnaut {

void TBoxnautForm::ShowLevelSetInfo(const QString&) {}

void TBoxnautForm::RunInstallWizard() {}

} // namespace boxnaut
