// The save information dialog.
#include "savegames/save_info.h"

#include "i18n/translator.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace boxnaut {

namespace {
QString Tx(const char* key) {
    return QString::fromStdString(Translate(key));
}
} // namespace

TSaveInfo::TSaveInfo(QWidget* parent) : QDialog(parent) {
    setObjectName("SaveInfo");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(500, 299);

    CommentBox = new QGroupBox(this);
    CommentBox->setObjectName("CommentBox");
    CommentBox->setGeometry(0, 0, 500, 265);
    Comment = new QPlainTextEdit(CommentBox);
    Comment->setObjectName("Comment");
    Comment->setTabChangesFocus(true);
    auto* fill = new QVBoxLayout(CommentBox);
    fill->setContentsMargins(6, 4, 6, 6);
    fill->addWidget(Comment);

    Preview = new QCheckBox(this);
    Preview->setObjectName("Preview");
    Preview->setGeometry(8, 272, 250, 20);

    OKBtn = new QPushButton(this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setGeometry(336, 270, 75, 25);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(this);
    CancelBtn->setObjectName("CancelBtn");
    CancelBtn->setGeometry(418, 270, 75, 25);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TSaveInfo::ApplyTexts() {
    CommentBox->setTitle(Tx("Save_Comment"));
    Preview->setText(Tx("Save_Preview"));
    OKBtn->setText(Tx("Save_Save"));
    CancelBtn->setText(Tx("Save_Cancel"));
}

void TSaveInfo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    ApplyTexts();
    // Typing goes after the prefilled date and time.
    Comment->moveCursor(QTextCursor::End);
    Comment->setFocus();
}

} // namespace boxnaut
