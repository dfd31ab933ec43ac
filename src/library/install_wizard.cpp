// The order of the installation wizard's three steps, with back, next and cancel.
#include "library/install_wizard.h"

#include "library/install_copy.h"
#include "library/install_select.h"
#include "library/install_verify.h"

#include <QWidget>

namespace boxnaut {

TInstallWizard::TInstallWizard(QWidget* owner) : QObject(owner) {
    setObjectName("InstallWizard");
    SelectStep = new TSelectLevelsetToInstall(owner);
    VerifyStep = new TVerifyLevelsetToInstall(owner);
    CopyStep = new TCopyLevelsetToInstall(owner);
}

TInstallWizard* TInstallWizard::Instance(QWidget* owner) {
    auto* wizard = owner->findChild<TInstallWizard*>(QString(), Qt::FindDirectChildrenOnly);
    return wizard ? wizard : new TInstallWizard(owner);
}

bool TInstallWizard::Run(const TLibraryPlaces& places) {
    bool installed = false;
    for (;;) {
        if (PlacesExec(places, *SelectStep) != WizardNext) return installed;
        VerifyStep->SetCheckList(SelectStep->SelectedFiles());
        const int checked = PlacesExec(places, *VerifyStep);
        if (checked == WizardBack) continue;
        if (checked != WizardNext) return installed;
        CopyStep->SetPlaces(places);
        CopyStep->SetWorkList(VerifyStep->InstallList());
        const int copied = PlacesExec(places, *CopyStep);
        installed = installed || CopyStep->InstalledAny();
        if (copied != WizardBack) return installed;
    }
}

bool RunInstallWizard(QWidget* owner, const TLibraryPlaces& places) {
    if (owner) return TInstallWizard::Instance(owner)->Run(places);
    QWidget holder; // keeps the steps for this run only
    return TInstallWizard::Instance(&holder)->Run(places);
}

} // namespace boxnaut
