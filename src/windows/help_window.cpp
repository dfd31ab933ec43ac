// The help window over QTextBrowser.
#include "windows/help_window.h"

#include "i18n/translator.h"
#include "windows/help_file.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace boxnaut {

namespace {

QString Text(const char* key) {
    return QString::fromStdString(Translate(key));
}

QToolButton* MakeButton(QWidget* parent, QStyle::StandardPixmap icon, const char* name) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

} // namespace

THelpWindow::THelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("HelpWindow");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    auto* bar = new QHBoxLayout;
    ContentsButton = MakeButton(this, QStyle::SP_DirHomeIcon, "ContentsButton");
    BackButton = MakeButton(this, QStyle::SP_ArrowBack, "BackButton");
    ForwardButton = MakeButton(this, QStyle::SP_ArrowForward, "ForwardButton");
    bar->addWidget(ContentsButton);
    bar->addWidget(BackButton);
    bar->addWidget(ForwardButton);
    bar->addStretch(1);
    layout->addLayout(bar);

    Browser = new QTextBrowser(this);
    Browser->setObjectName("HelpBrowser");
    Browser->setOpenExternalLinks(false);
    layout->addWidget(Browser, 1);

    BackButton->setEnabled(false);
    ForwardButton->setEnabled(false);
    connect(Browser, &QTextBrowser::backwardAvailable, BackButton, &QWidget::setEnabled);
    connect(Browser, &QTextBrowser::forwardAvailable, ForwardButton, &QWidget::setEnabled);
    connect(BackButton, &QToolButton::clicked, Browser, &QTextBrowser::backward);
    connect(ForwardButton, &QToolButton::clicked, Browser, &QTextBrowser::forward);
    connect(ContentsButton, &QToolButton::clicked, this, [this] { ShowTopic(File, 1000); });
    resize(760, 620);
}

THelpWindow* THelpWindow::Instance(QWidget* owner) {
    static QPointer<THelpWindow> window;
    if (!window) window = new THelpWindow(owner);
    return window;
}

void THelpWindow::ApplyTexts() {
    // The window system adds the program's name ("Help — Boxnaut").
    setWindowTitle(Text("Help"));
    ContentsButton->setText(Text("HelpContents"));
    BackButton->setText(Text("HelpBack"));
    ForwardButton->setText(Text("HelpForward"));
}

void THelpWindow::ShowTopic(const QString& helpFile, int topic) {
    ApplyTexts();
    const bool sameFile = !Missing && helpFile == File;
    File = helpFile;
    Topic = topic;
    const QFileInfo info(helpFile);
    Missing = !info.isAbsolute() || !info.isFile();
    if (Missing) {
        Browser->clearHistory();
        Browser->setHtml(QStringLiteral("<h2>%1</h2><p>%2<b>%3</b>%4</p>")
                             .arg(windowTitle().toHtmlEscaped(),
                                  Text("HelpMissing1").toHtmlEscaped(), helpFile.toHtmlEscaped(),
                                  Text("HelpMissing2").toHtmlEscaped()));
        ContentsButton->setEnabled(false);
    } else {
        QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
        url.setFragment(TopicAnchor(topic));
        if (!sameFile) Browser->clearHistory();
        Browser->setSource(url);
        ContentsButton->setEnabled(true);
    }
    show();
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
}

void ShowHelp(const QString& helpFile, int topic, QWidget* owner) {
    THelpWindow::Instance(owner)->ShowTopic(helpFile, topic);
}

} // namespace boxnaut
