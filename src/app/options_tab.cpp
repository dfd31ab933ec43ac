// The options tab: its scroll box, the short and full page placements, the option values in
// the controls and in the running objects, the language box and the reset button.
#include "app/boxnaut_form.h"

#include "app/app_text.h"
#include "app/message_seam.h"
#include "app/options_tab_hotkey.h"
#include "display/play_field_view.h"
#include "engine/player.h"
#include "i18n/translator.h"
#include "movies/movie_player.h"
#include "savegames/load_info.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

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
    {"Label2", {7, 20, Keep, Keep}, {7, 20, Keep, Keep}},
    {"Label3", {7, 39, Keep, Keep}, {7, 39, Keep, Keep}},
    {"Label4", {7, 59, Keep, Keep}, {7, 59, Keep, Keep}},
    {"Label9", {7, 79, Keep, Keep}, {7, 79, Keep, Keep}},
    {"BackgrFerrolin", {124, 16, 228, 21}, {124, 16, 228, 21}},
    {"BackgrTessmar", {124, 36, 228, 21}, {124, 36, 228, 21}},
    {"BackgrVantrix", {124, 55, 228, 21}, {124, 55, 228, 21}},
    {"BackGrMixed", {124, 76, 228, 21}, {124, 76, 228, 21}},
    {"FerrDTMCB", {351, 16, 66, 21}, {351, 16, 66, 21}},
    {"TesDTMCB", {351, 36, 66, 21}, {351, 36, 66, 21}},
    {"VanDTMCB", {351, 55, 66, 21}, {351, 55, 66, 21}},
    {"MixedDTMCB", {351, 76, 66, 21}, {351, 76, 66, 21}},
    {"OptionsDepth", {7, 4, 423, 40}, {7, 4, 423, 40}},
};

// The page was drawn for a small font. With a larger one the places grow: heights by the
// ratio of the font heights, widths by as much more as the widest text needs (within
// limits), so that the arrangement stays and the texts fit.
// Beyond this a text is cut rather than the page made wider still.
constexpr double MaxTextStretch = 1.6;

struct TScale {
    double X = 1;
    double Y = 1;
};

int Scaled(int value, double scale) {
    return static_cast<int>(std::lround(value * scale));
}

// The width a control needs to show its text whole; 0 for controls whose width does not
// follow a text of the language.
int NeededWidth(const QWidget* control) {
    const QFontMetrics metrics = control->fontMetrics();
    if (qobject_cast<const QCheckBox*>(control) || qobject_cast<const QRadioButton*>(control))
        return control->sizeHint().width();
    if (auto* button = qobject_cast<const QPushButton*>(control))
        return metrics.horizontalAdvance(button->text()) + 8;
    if (auto* box = qobject_cast<const QGroupBox*>(control))
        return metrics.horizontalAdvance(box->title()) + 16;
    if (auto* list = qobject_cast<const QComboBox*>(control);
        list && list->objectName().endsWith("DTMCB")) {
        int widest = 0;
        for (int i = 0; i < list->count(); ++i)
            widest = std::max(widest, metrics.horizontalAdvance(list->itemText(i)));
        return widest + 32;
    }
    return 0;
}

void Place(QWidget* control, const QRect& bounds, TScale scale) {
    // Labels size themselves to their text where the place keeps the size.
    if (qobject_cast<QLabel*>(control) && bounds.width() == Keep) control->adjustSize();
    // Edges are scaled rather than sizes, so that neighbours that touched still touch.
    const int left = bounds.x() == Keep ? control->x() : Scaled(bounds.x(), scale.X);
    const int top = bounds.y() == Keep ? control->y() : Scaled(bounds.y(), scale.Y);
    const int width = bounds.width() == Keep ? control->width()
                                             : Scaled(bounds.x() + bounds.width(), scale.X) - left;
    const int height = bounds.height() == Keep
                           ? control->height()
                           : Scaled(bounds.y() + bounds.height(), scale.Y) - top;
    control->setGeometry(left, top, width, height);
}

// The items of a radio group share its room below the caption evenly, as the old radio
// groups did; columns > 1 puts them side by side.
void ArrangeRadioItems(QGroupBox* box, const QButtonGroup* group, TScale scale, int columns = 1) {
    const QList<QAbstractButton*> items = group->buttons();
    if (items.isEmpty()) return;
    const int top = box->fontMetrics().height() + Scaled(2, scale.Y);
    const int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
    const int room = std::max(0, box->height() - top - Scaled(3, scale.Y));
    const int step = room / rows;
    const int columnWidth = (box->width() - Scaled(8, scale.X)) / columns;
    for (QAbstractButton* item : items) {
        const int index = group->id(item);
        const int height = std::min(step, item->sizeHint().height());
        item->setGeometry(Scaled(8, scale.X) + index % columns * columnWidth,
                          top + index / columns * step + (step - height) / 2,
                          std::max(0, columnWidth - Scaled(4, scale.X)), height);
    }
}

const QRect* DesignPlace(const char* name, bool shortPage) {
    for (const TPlacement& placement : Placements)
        if (qstrcmp(placement.Name, name) == 0)
            return shortPage ? &placement.Short : &placement.Full;
    return nullptr;
}

// The widening the texts of the page need: the largest ratio of needed to designed width.
double TextStretch(const QWidget* panel, bool shortPage) {
    double stretch = 0;
    auto need = [&](const QWidget* control, int designWidth) {
        const int needed = NeededWidth(control);
        if (needed > 0 && designWidth > 0)
            stretch = std::max(stretch, double(needed) / designWidth);
    };
    for (const TPlacement& placement : Placements) {
        const QRect& place = shortPage ? placement.Short : placement.Full;
        if (place.isNull() || place.width() == Keep) continue;
        if (auto* control = panel->findChild<QWidget*>(placement.Name))
            need(control, place.width());
    }
    for (const QButtonGroup* group : panel->findChildren<QButtonGroup*>()) {
        auto* box = qobject_cast<QGroupBox*>(group->parent());
        if (!box) continue;
        const QRect* place = DesignPlace(box->objectName().toLatin1().constData(), shortPage);
        if (!place || place->isNull()) continue;
        const int columns = box->objectName() == "OptionsDepth" ? 2 : 1;
        for (const QAbstractButton* item : group->buttons())
            need(item, (place->width() - 8) / columns - 4);
    }
    return stretch;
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
    // Group captions sit on the frame line, as the page's places expect: the controls
    // below a caption start where the old frames had their room.
    OptionsPanel->setStyleSheet(
        "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 0.5em; }"
        "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
        " left: 6px; padding: 0px 2px; }");
    OptionsScrollbox->setWidget(OptionsPanel);

    OptionsDepth = new QGroupBox(OptionsPanel);
    OptionsDepth->setObjectName("OptionsDepth");
    OptionsDepth->setGeometry(7, 4, 423, 40);
    OptionsDepthGroup = new QButtonGroup(OptionsDepth);
    for (int item = 0; item < 2; ++item) {
        auto* button = new QRadioButton(OptionsDepth);
        button->setObjectName(QString("OptionsDepthItem%1").arg(item));
        OptionsDepthGroup->addButton(button, item);
    }
    OptionsDepthGroup->button(0)->setChecked(true);
    connect(OptionsDepthGroup, &QButtonGroup::idClicked, this,
            [this](int) { OptionsDepthClick(); });

    CreateGameOptions();
    Language = new QGroupBox(OptionsPanel);
    Language->setObjectName("Language");
    Language->setGeometry(163, 259, 265, 48);
    LanguageBox = new QComboBox(Language);
    LanguageBox->setObjectName("LanguageBox");
    LanguageBox->setGeometry(8, 16, 249, 21);
    connect(LanguageBox, &QComboBox::activated, this, [this](int) { LanguageBoxChange(); });
    CreateDisplayOptions();
    CreateAnimationOptions();
}

void TBoxnautForm::OptionsDepthClick() {
    OptionsScrollbox->horizontalScrollBar()->setValue(0);
    OptionsScrollbox->verticalScrollBar()->setValue(0);
    const bool shortPage = OptionsDepthGroup->checkedId() == 0;
    Options.Depth = std::max(0, OptionsDepthGroup->checkedId());
    TScale scale;
    scale.Y = std::clamp(OptionsPanel->fontMetrics().height() / 13.0, 1.0, 3.0);
    scale.X = std::clamp(TextStretch(OptionsPanel, shortPage), scale.Y, MaxTextStretch);
    for (const TPlacement& placement : Placements) {
        auto* control = OptionsPanel->findChild<QWidget*>(placement.Name);
        if (!control) continue;
        if (shortPage && placement.Short.isNull()) {
            control->hide();
            continue;
        }
        Place(control, shortPage ? placement.Short : placement.Full, scale);
        control->show();
    }
    for (QButtonGroup* group : OptionsPanel->findChildren<QButtonGroup*>())
        if (auto* box = qobject_cast<QGroupBox*>(group->parent()))
            ArrangeRadioItems(box, group, scale, box == OptionsDepth ? 2 : 1);
    OptionsPanel->resize(Scaled(440, scale.X), Scaled(shortPage ? 457 : 652, scale.Y));
}

namespace {

// Checks item index of group, or no item when the value lies beyond the items.
void CheckItem(QButtonGroup* group, int index) {
    if (QAbstractButton* item = group->button(index)) {
        item->setChecked(true);
    } else if (QAbstractButton* checked = group->checkedButton()) {
        group->setExclusive(false);
        checked->setChecked(false);
        group->setExclusive(true);
    }
}

template <class T> void SetQuietly(T* control, int value) {
    const QSignalBlocker blocker(control);
    control->setValue(value);
}

// Every option control from the values in memory; no handler runs.
void ValuesToControls(TBoxnautForm& f) {
    const TOptions& o = f.Options;
    f.BackGrCheck->setChecked(o.Background);
    f.SquareField->setChecked(o.Square);
    f.Animations->setChecked(o.GameAnimate);
    f.MovieAnimations->setChecked(o.MovieAnimate);
    f.MovieOptionsToControls();
    CheckItem(f.SaveMovieGroup, o.SaveMovie);
    f.UndoActive->setChecked(o.EnableUndo);
    f.RedoActive->setChecked(o.EnableRedo);
    CheckItem(f.IfSolvedThenGroup, o.WhenFinished);
    f.ClassicSaveLoad->setChecked(o.ClassicLoadSave);
    SetQuietly(f.AnimationFrames, o.GameFrames);
    SetQuietly(f.AnimationEFrames, o.GameEFrames);
    SetQuietly(f.GameAniTrackbar, o.GameFrames);
    SetQuietly(f.MovieAnimationFrames, o.MovieFrames);
    SetQuietly(f.MovieAnimationEFrames, o.MovieEFrames);
    SetQuietly(f.MovieAniTrackbar, o.MovieFrames);
    f.HintHotkey->SetHotKey(o.HintShortcut);
    f.HintMode->setChecked(o.HintMode);
    f.HintOneField->setChecked(o.HintOneStep);
    for (size_t type = 1; type <= 4; ++type)
        f.BackgroundModeLists[type]->setCurrentIndex(o.BackgroundDrawModes[type] <
                                                             f.BackgroundModeLists[type]->count()
                                                         ? o.BackgroundDrawModes[type]
                                                         : -1);
    f.ShowTileSetChoice();
}

} // namespace

void TBoxnautForm::SettingsToControls() {
    ValuesToControls(*this);
    OptionsDepthGroup->button(Options.Depth == 0 ? 0 : 1)->setChecked(true);
    OptionsDepthClick();
    OptionControlsFollowValues();
}

void TBoxnautForm::OptionControlsFollowValues() {
    BackGrCheckClick();
    for (const char* name :
         {"GameAniTrackbar", "AnimationFrames", "AnimationEFrames", "Label6", "Label7", "Label8"})
        if (auto* control = OptionsPanel->findChild<QWidget*>(name))
            control->setEnabled(Options.GameAnimate);
    for (QWidget* control : std::initializer_list<QWidget*>{HintOneField, HintHotkey, SpaceButton,
                                                            EscButton, NoneButton})
        control->setEnabled(Options.HintMode);
    // The movie options and the movie tab, the movie animation controls among them.
    MovieOptionsFollowDeactivate();
}

void TBoxnautForm::OptionsToPlayers() {
    if (GamePlayer) {
        GamePlayer->Animate = Options.GameAnimate;
        GamePlayer->HintsEnabled = Options.HintMode;
        GamePlayer->HintOneStep = Options.HintOneStep;
        GamePlayer->HintsShowAlways = Options.HintShortcut == 0;
        if (Options.HintMode) {
            GamePlayer->CalcHints(-1, -1, false);
        } else {
            GamePlayer->FreeHints();
            PlayField->ClearMarks();
        }
        if (Options.HintShortcut != 0) PlayField->ClearMarks();
        PlayField->DrawChanges();
    }
    if (ReplayPlayer) ReplayPlayer->Animate = Options.MovieAnimate;
    PreviewPaintbox->SetKeepAspect(Options.Square);
}

void TBoxnautForm::OptionTextsChanged() {
    RefillBackgroundLists();
    // The draw-mode lists were filled anew with the texts.
    for (size_t type = 1; type <= 4; ++type)
        BackgroundModeLists[type]->setCurrentIndex(Options.BackgroundDrawModes[type] <
                                                           BackgroundModeLists[type]->count()
                                                       ? Options.BackgroundDrawModes[type]
                                                       : -1);
    HintHotkey->SetNoneText(Tx("HintHKnone"));
    // Labels take the size of their new texts.
    OptionsDepthGroup->button(Options.Depth == 0 ? 0 : 1)->setChecked(true);
    OptionsDepthClick();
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

void TBoxnautForm::SetDefaultButtonClick() {
    if (ShowKeyedMessage(this, "ResetOpt", TMsgButtons::YesNo, TMsgIcon::Question) != MsgYes)
        return;
    const QString loadedTileSet = Options.TileSet;
    SetDefaults();
    if (Options.TileSet.isEmpty() && !TileCatalogue.isEmpty())
        Options.TileSet = TileCatalogue.first().section('=', 0, 0);
    RefillBackgroundLists();
    ValuesToControls(*this);
    Options.LoadWindowBounds = TOptions().LoadWindowBounds;
    if (LoadInfo) LoadInfo->SetStoredBounds(Options.LoadWindowBounds, Options.LoadWindowState);
    OptionControlsFollowValues();
    OptionsToPlayers();
    UpdateUndoRedo();
    if (GraphicSet) LoadCurrentTileSet(loadedTileSet);
    ShowTileSetChoice();
    LoadBackgrounds();
    ReLayoutViews();
}

} // namespace boxnaut
