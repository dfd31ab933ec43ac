// The options tab: its scroll box, the short and full page placements, and the language box.
#include "app/boxnaut_form.h"

#include "i18n/translator.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace boxnaut {

namespace {

// Where a control of the options page sits on the short and on the full page, inside its
// parent. A coordinate of -1 keeps the current value; an empty short rectangle hides the
// control on the short page. Controls are found by name, so a control that is not built
// is simply not placed.
struct TPlacement {
    const char* Name;
    QRect Short;
    QRect Full;
};

constexpr int Keep = -1;
const QRect Hidden;

const TPlacement Placements[] = {
    {"SpielBox", {7, 48, 144, 116}, {162, 48, 265, 207}},
    {"HintBox", {8, 16, 128, 92}, {8, 85, 121, 111}},
    {"HintMode", {7, 13, 104, 14}, {7, 13, 104, 14}},
    {"HintOneField", Hidden, {7, 33, 104, 13}},
    {"HintHKLabel", {7, 33, Keep, Keep}, {7, 52, Keep, Keep}},
    {"HintHotkey", {7, 46, 108, 20}, {7, 65, 108, 20}},
    {"SpaceButton", {7, 70, 41, 14}, {7, 89, 41, 14}},
    {"EscButton", {48, 70, 37, 14}, {48, 89, 37, 14}},
    {"NoneButton", {85, 70, 30, 14}, {85, 89, 30, 14}},
    {"SaveMovie", Hidden, {136, 16, 121, 97}},
    {"FeaturesBox", Hidden, {8, 16, 121, 65}},
    {"IfSolvedThen", Hidden, {136, 116, 121, 54}},
    {"ClassicSaveLoad", Hidden, {137, 182, 117, 14}},
    {"UndoActive", Hidden, {8, 16, 105, 17}},
    {"RedoActive", Hidden, {8, 40, 105, 17}},
    {"MovieBox", Hidden, {7, 48, 144, 162}},
    {"Movie_Deactivate", Hidden, {8, 16, 129, 17}},
    {"Movie_AfterLoadPos", Hidden, {8, 34, 129, 58}},
    {"MoviePlayOpt", Hidden, {8, 98, 129, 52}},
    {"Language", {162, 48, 265, 48}, {163, 259, 265, 48}},
    {"LanguageBox", {8, 16, 249, 21}, {8, 16, 249, 21}},
    {"AnzeigeBox", {162, 96, 265, 41}, {7, 216, 144, 65}},
    {"SquareField", Hidden, {8, 16, 129, 17}},
    {"BackGrCheck", {8, 16, 250, 17}, {8, 40, 129, 17}},
    {"SetDefaultButton", {162, 145, 265, 20}, {7, 287, 145, 20}},
    {"TileSetGB", {7, 173, 422, 46}, {7, 313, 422, 46}},
    {"TileSetBox", {8, 16, 405, 21}, {8, 16, 405, 21}},
    {"BackgroundGB", {7, 227, 423, 112}, {7, 365, 423, 112}},
    {"AnimateBox", {7, 347, 423, 102}, {7, 482, 423, 162}},
    {"Bevel3", {212, 7, 6, 94}, {212, 7, 6, 154}},
    {"Label1", {7, 13, Keep, Keep}, {7, 13, Keep, Keep}},
    {"Label5", {221, 13, Keep, Keep}, {221, 13, Keep, Keep}},
    {"Animations", {8, 29, 194, 17}, {8, 29, 194, 17}},
    {"MovieAnimations", {221, 29, 194, 17}, {221, 29, 194, 17}},
    {"Label7", Hidden, {7, 52, Keep, Keep}},
    {"Label6", Hidden, {20, 65, Keep, Keep}},
    {"Label8", Hidden, {20, 85, Keep, Keep}},
    {"MovieLabel7", Hidden, {221, 52, Keep, Keep}},
    {"MovieLabel6", Hidden, {234, 65, Keep, Keep}},
    {"MovieLabel8", Hidden, {234, 85, Keep, Keep}},
    {"AnimationFrames", Hidden, {137, 59, 65, 22}},
    {"AnimationEFrames", Hidden, {137, 78, 65, 22}},
    {"MovieAnimationFrames", Hidden, {351, 59, 66, 22}},
    {"MovieAnimationEFrames", Hidden, {351, 78, 66, 22}},
    {"GameFaster", {16, 52, 97, 13}, {16, 112, 97, 13}},
    {"GameSlower", {112, 52, 89, 13}, {112, 112, 89, 13}},
    {"MovieFaster", {224, 52, 97, 13}, {224, 112, 97, 13}},
    {"MovieSlower", {320, 52, 89, 13}, {320, 112, 89, 13}},
    {"GameAniTrackbar", {8, 68, 201, 25}, {8, 128, 201, 25}},
    {"MovieAniTrackbar", {216, 68, 201, 25}, {216, 128, 201, 25}},
    {"DelayTimeLabel", {306, 111, Keep, Keep}, {306, 111, Keep, Keep}},
};

void Place(QWidget* control, const QRect& bounds) {
    const int left = bounds.x() == Keep ? control->x() : bounds.x();
    const int top = bounds.y() == Keep ? control->y() : bounds.y();
    const int width = bounds.width() == Keep ? control->width() : bounds.width();
    const int height = bounds.height() == Keep ? control->height() : bounds.height();
    control->setGeometry(left, top, width, height);
}

} // namespace

void TBoxnautForm::CreateOptionsTab() {
    OptionsScrollbox = new QScrollArea(OptionTabSheet);
    OptionsScrollbox->setObjectName("OptionsScrollbox");
    OptionsScrollbox->setWidgetResizable(false);
    auto* pageLayout = new QVBoxLayout(OptionTabSheet);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(OptionsScrollbox);
    OptionsPanel = new QWidget;
    OptionsPanel->setObjectName("OptionsPanel");
    OptionsPanel->resize(440, 660);
    OptionsScrollbox->setWidget(OptionsPanel);

    OptionsDepth = new QGroupBox(OptionsPanel);
    OptionsDepth->setObjectName("OptionsDepth");
    OptionsDepth->setGeometry(7, 4, 423, 40);
    OptionsDepthGroup = new QButtonGroup(OptionsDepth);
    for (int item = 0; item < 2; ++item) {
        auto* button = new QRadioButton(OptionsDepth);
        button->setObjectName(QString("OptionsDepthItem%1").arg(item));
        button->setGeometry(8 + item * 205, 16, 200, 18);
        OptionsDepthGroup->addButton(button, item);
    }
    OptionsDepthGroup->button(0)->setChecked(true);
    connect(OptionsDepthGroup, &QButtonGroup::idClicked, this,
            [this](int) { OptionsDepthClick(); });

    Language = new QGroupBox(OptionsPanel);
    Language->setObjectName("Language");
    Language->setGeometry(163, 259, 265, 48);
    LanguageBox = new QComboBox(Language);
    LanguageBox->setObjectName("LanguageBox");
    LanguageBox->setGeometry(8, 16, 249, 21);
    connect(LanguageBox, &QComboBox::activated, this, [this](int) { LanguageBoxChange(); });
}

void TBoxnautForm::OptionsDepthClick() {
    OptionsScrollbox->horizontalScrollBar()->setValue(0);
    OptionsScrollbox->verticalScrollBar()->setValue(0);
    const bool shortPage = OptionsDepthGroup->checkedId() == 0;
    Options.Depth = std::max(0, OptionsDepthGroup->checkedId());
    for (const TPlacement& placement : Placements) {
        auto* control = OptionsPanel->findChild<QWidget*>(placement.Name);
        if (!control) continue;
        if (shortPage && placement.Short.isNull()) {
            control->hide();
            continue;
        }
        Place(control, shortPage ? placement.Short : placement.Full);
        control->show();
    }
}

void TBoxnautForm::SettingsToControls() {
    QAbstractButton* item = OptionsDepthGroup->button(Options.Depth == 0 ? 0 : 1);
    item->setChecked(true);
    OptionsDepthClick();
    MovieOptionsToControls();
}

void TBoxnautForm::LanguageBoxChange() {
    const QString chosen = LanguageBox->currentText();
    for (int i = 0; i < Translator->GetLanguageCount(); ++i) {
        const TLanguageInfo record = Translator->GetLanguageByIndex(i);
        if (QString::fromStdString(record.name) != chosen) continue;
        Translator->SetLanguage(record.code);
        ApplyTexts();
        // The refilled list keeps the chosen level selected.
        if (LevelSet) {
            FillLevelList();
            ShowLevelNumber();
        }
        MainWindowControl->setCurrentWidget(OptionTabSheet);
    }
}

} // namespace boxnaut
