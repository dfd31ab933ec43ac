// The help tab, the help and information items of the popup menus, and the help requests.
#include "app/boxnaut_form.h"

#include "app/message_seam.h"
#include "windows/help_popup_menu.h"
#include "windows/help_window.h"
#include "windows/info_screen.h"
#include "windows/title_pictures.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace boxnaut {

namespace {

// The topic of the help file's contents; the main window and its three popup menus carry it.
constexpr int ContentsTopic = 1000;

QAction* AddItem(QMenu* menu, const char* name) {
    auto* action = menu->addAction(name);
    action->setObjectName(name);
    return action;
}

} // namespace

void TBoxnautForm::CreateHelpTab() {
    SetHelpContext(this, ContentsTopic);

    auto* page = new QVBoxLayout(HelpTabSheet);
    page->addStretch(1);
    auto* logo = new QLabel(HelpTabSheet);
    logo->setObjectName("HelpLogo");
    logo->setPixmap(QPixmap::fromImage(LogoPicture()));
    logo->setAlignment(Qt::AlignCenter);
    page->addWidget(logo);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    HilfeBtn = new QPushButton(HelpTabSheet);
    HilfeBtn->setObjectName("HilfeBtn");
    AboutCMBtn = new QPushButton(HelpTabSheet);
    AboutCMBtn->setObjectName("AboutCMBtn");
    for (QPushButton* button : {HilfeBtn, AboutCMBtn}) {
        button->setMinimumSize(160, 32);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    page->addSpacing(16);
    page->addLayout(buttons);
    page->addStretch(2);
    connect(HilfeBtn, &QPushButton::clicked, this, &TBoxnautForm::HilfeBtnClick);
    connect(AboutCMBtn, &QPushButton::clicked, this, &TBoxnautForm::AboutCM1Click);

    // The rest of the window: every right click that no page of its own takes reaches the
    // window, whose search starts at the window itself.
    StandardPopup = new THelpPopupMenu(this);
    StandardPopup->setObjectName("StandardPopup");
    StandardPopup->SetOwnHelpContext(ContentsTopic);
    connect(AddItem(StandardPopup, "Hilfe1"), &QAction::triggered, this,
            &TBoxnautForm::Hilfe1Click);
    connect(AddItem(StandardPopup, "AboutCM1"), &QAction::triggered, this,
            &TBoxnautForm::AboutCM1Click);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { StandardPopup->Popup(this, mapToGlobal(at)); });

    // The game and movie tabs' menus end with the same two items.
    PlayPopup->SetOwnHelpContext(ContentsTopic);
    PlayPopup->addSeparator();
    connect(AddItem(PlayPopup, "Hilfe3"), &QAction::triggered, this, &TBoxnautForm::Hilfe3Click);
    connect(AddItem(PlayPopup, "AboutCM3"), &QAction::triggered, this,
            &TBoxnautForm::AboutCM1Click);
    MoviePopup->SetOwnHelpContext(ContentsTopic);
    MoviePopup->addSeparator();
    connect(AddItem(MoviePopup, "Hilfe2"), &QAction::triggered, this, &TBoxnautForm::Hilfe2Click);
    connect(AddItem(MoviePopup, "AboutCM2"), &QAction::triggered, this,
            &TBoxnautForm::AboutCM1Click);
}

void TBoxnautForm::ShowHelpTopic(int topic) {
    ShowHelp(HelpFileName, topic, this);
}

void TBoxnautForm::Hilfe1Click() {
    ShowHelpTopic(StandardPopup->HelpContext());
}

void TBoxnautForm::Hilfe2Click() {
    ShowHelpTopic(MoviePopup->HelpContext());
}

void TBoxnautForm::Hilfe3Click() {
    ShowHelpTopic(PlayPopup->HelpContext());
}

void TBoxnautForm::HilfeBtnClick() {
    ShowHelpTopic(HelpContextOf(this));
}

void TBoxnautForm::AboutCM1Click() {
    TInfoScreen* screen = TInfoScreen::Instance(this);
    screen->RunModal = [](QDialog& dialog) { return ExecDialog(dialog); };
    screen->ShowVersionBox = [](QWidget* parent, const QString& caption, const QString& text) {
        TMessageRequest request;
        request.Caption = caption;
        request.Text = text;
        request.Icon = TMsgIcon::Information;
        ShowMessageBox(parent, request);
    };
    screen->ShowInfo();
}

} // namespace boxnaut
