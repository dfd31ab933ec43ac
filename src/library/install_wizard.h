// The installation wizard: choose files, check them, copy or convert them into the library.
#pragma once

#include "library/library_places.h"

#include <QObject>

class QWidget;

namespace boxnaut {

class TCopyLevelsetToInstall;
class TSelectLevelsetToInstall;
class TVerifyLevelsetToInstall;

// The three steps, created once per owner window and kept with it, so the folder chosen in
// the first step is still there at the next run.
class TInstallWizard : public QObject {
    Q_OBJECT

public:
    explicit TInstallWizard(QWidget* owner);

    // The owner's wizard, created on first use.
    static TInstallWizard* Instance(QWidget* owner);

    // Runs the steps until one ends the wizard; true when any file was written.
    bool Run(const TLibraryPlaces& places);

    TSelectLevelsetToInstall* SelectStep = nullptr;
    TVerifyLevelsetToInstall* VerifyStep = nullptr;
    TCopyLevelsetToInstall* CopyStep = nullptr;
};

// Runs the wizard of owner (nullptr: steps kept for this run only); true when any pack,
// movie collection or converted set was written. The caller rescans its level folder then.
bool RunInstallWizard(QWidget* owner, const TLibraryPlaces& places);

} // namespace boxnaut
