// The information screen and its version box.
#include "windows/info_screen.h"

#include "i18n/translator.h"
#include "windows/title_pictures.h"
#include "windows/version_box.h"

#include <QFrame>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace boxnaut {

namespace {

QString Text(const std::string& key) {
    return QString::fromStdString(Translate(key));
}

QLabel* MakeLabel(QWidget* parent, const char* name, QRect bounds, Qt::Alignment alignment) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(bounds);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

// The client area and the places of the controls, in pixels.
constexpr int ClientWidth = 417, ClientHeight = 229;

} // namespace

void TClickLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    QLabel::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

TInfoScreen::TInfoScreen(QWidget* parent) : QDialog(parent) {
    setObjectName("InfoScreen");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(ClientWidth, ClientHeight);

    BoxMarkBevel = new QFrame(this);
    BoxMarkBevel->setObjectName("BoxMarkBevel");
    BoxMarkBevel->setFrameShape(QFrame::Panel);
    BoxMarkBevel->setFrameShadow(QFrame::Sunken);
    BoxMarkBevel->setGeometry(4, 4, ClientWidth - 8, 118);

    Logo = new QLabel(this);
    Logo->setObjectName("Logo");
    Logo->setGeometry(7, 7, LogoWidth, LogoHeight);
    Logo->setPixmap(QPixmap::fromImage(LogoPicture()));

    // The rights lines take the left part of the row, version and platform the right.
    const int right = ClientWidth - 12, narrow = 110, wide = ClientWidth - 24 - narrow;
    forWin95 = MakeLabel(this, "forWin95", QRect(right - narrow, 86, narrow, 16), Qt::AlignRight);
    version = new TClickLabel(this);
    version->setObjectName("version");
    version->setGeometry(right - narrow, 102, narrow, 16);
    version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Copyright = MakeLabel(this, "Copyright", QRect(12, 86, wide, 16), Qt::AlignLeft);
    AllRightsReserved =
        MakeLabel(this, "AllRightsReserved", QRect(12, 102, wide, 16), Qt::AlignLeft);
    QFont small = Copyright->font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    for (QLabel* label : {forWin95, static_cast<QLabel*>(version), Copyright, AllRightsReserved})
        label->setFont(small);

    HLineBevel = new QFrame(this);
    HLineBevel->setObjectName("HLineBevel");
    HLineBevel->setFrameShape(QFrame::HLine);
    HLineBevel->setFrameShadow(QFrame::Sunken);
    HLineBevel->setGeometry(4, 124, ClientWidth - 8, 4);

    for (int i = 0; i < 5; ++i) {
        const QByteArray name = "Info" + QByteArray::number(i + 1);
        Info[static_cast<size_t>(i)] = MakeLabel(
            this, name.constData(), QRect(4, 129 + 14 * i, ClientWidth - 8, 14), Qt::AlignHCenter);
        Info[static_cast<size_t>(i)]->setFont(small);
    }

    OKButton = new QPushButton(this);
    OKButton->setObjectName("OKButton");
    OKButton->setGeometry((ClientWidth - 90) / 2, ClientHeight - 29, 90, 25);
    OKButton->setDefault(true);
    OKButton->setAutoDefault(true);
    // Esc closes a QDialog as Cancel would; OK is default and cancel button at once.
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(version, &TClickLabel::doubleClicked, this, &TInfoScreen::ShowVersion);

    RunModal = [](QDialog& dialog) { return dialog.exec(); };
    ShowVersionBox = [](QWidget* owner, const QString& caption, const QString& text) {
        QMessageBox::information(owner, caption, text);
    };
}

TInfoScreen* TInfoScreen::Instance(QWidget* owner) {
    static QPointer<TInfoScreen> screen;
    if (!screen) screen = new TInfoScreen(owner);
    return screen;
}

void TInfoScreen::ApplyTexts() {
    setWindowTitle(Text("InfoScreen"));
    forWin95->setText(Text("forWin95"));
    version->setText(Text("version"));
    Copyright->setText(Text("Copyright"));
    AllRightsReserved->setText(Text("AllRightsReserved"));
    for (int i = 0; i < 5; ++i)
        Info[static_cast<size_t>(i)]->setText(Text("Info" + std::to_string(i + 1)));
    OKButton->setText(Text("OKbtn"));
}

int TInfoScreen::ShowInfo() {
    ApplyTexts();
    // Centred on the screen, not on the window that opened it.
    const QWidget* owner = parentWidget() ? parentWidget() : this;
    if (const QScreen* where = owner->screen())
        move(where->availableGeometry().center() - rect().center());
    OKButton->setFocus();
    return RunModal(*this);
}

void TInfoScreen::ShowVersion() {
    ShowVersionBox(this, VersionBoxCaption(), VersionBoxText());
}

} // namespace boxnaut
