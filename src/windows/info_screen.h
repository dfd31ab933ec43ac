// The information screen: logo, version, rights and credits, and the version box.
#pragma once

#include <QDialog>
#include <QLabel>

#include <array>
#include <functional>

class QFrame;
class QPushButton;

namespace boxnaut {

// A label that reports double clicks (the version label opens the version box with one).
class TClickLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

class TInfoScreen : public QDialog {
    Q_OBJECT

public:
    explicit TInfoScreen(QWidget* parent = nullptr);

    // The program's one information screen, created on first use (owned by owner when given)
    // and reused afterwards.
    static TInfoScreen* Instance(QWidget* owner = nullptr);

    // Fetches every text anew and shows the window modally; returns the dialog's result.
    int ShowInfo();
    // The caption, the four upper labels, the five info lines and the button from the active
    // language.
    void ApplyTexts();
    // version's double click.
    void ShowVersion();

    // How the window is shown modally and how the version box appears; the main window
    // routes both through its message seam, tests answer them.
    std::function<int(QDialog&)> RunModal;
    std::function<void(QWidget* parent, const QString& caption, const QString& text)>
        ShowVersionBox;

    QFrame* BoxMarkBevel = nullptr;
    QLabel* Logo = nullptr;
    QLabel* forWin95 = nullptr;
    TClickLabel* version = nullptr;
    QLabel* Copyright = nullptr;
    QLabel* AllRightsReserved = nullptr;
    QFrame* HLineBevel = nullptr;
    std::array<QLabel*, 5> Info{}; // Info1 to Info5
    QPushButton* OKButton = nullptr;
};

} // namespace boxnaut
