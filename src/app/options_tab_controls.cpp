// The options tab's controls: game, hint, display, tile-set, background and animation options,
// each connected to its handler.
#include "app/boxnaut_form.h"

#include "app/options_tab_hotkey.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>

namespace boxnaut {

namespace {

// Every control starts at its full-page place; OptionsDepthClick moves it afterwards.
template <class T> T* Make(QWidget* parent, const char* name, const QRect& bounds = {}) {
    // The parent owns the control and deletes it, so callers may drop the returned pointer.
    auto* control = new T(parent);
    control->setObjectName(name);
    // Left-out bounds are a null QRect and skip setGeometry. The labels made that way are only
    // moved to their place and get no size here.
    if (!bounds.isNull()) control->setGeometry(bounds);
    return control;
}

// A radio group: a group box holding a button group whose ids are the item indexes.
QButtonGroup* RadioItems(QGroupBox* box, int count) {
    // As a child of the box, the button group lives exactly as long as the radio buttons it
    // manages.
    auto* group = new QButtonGroup(box);
    group->setObjectName(box->objectName() + "Group");
    for (int item = 0; item < count; ++item) {
        auto* button = new QRadioButton(box);
        // The box must already have its object name, because the names are built from it: four
        // items in SaveMovie become SaveMovieItem0 to SaveMovieItem3.
        button->setObjectName(QString("%1Item%2").arg(box->objectName()).arg(item));
        // The explicit id makes the group's checked id equal the item index. Without it Qt would
        // hand out negative ids, starting at -2.
        group->addButton(button, item);
    }
    return group;
}

// The range is wider than that of DurationTrackbar, so a value such as 5000 fits here but would be
// clamped to 1000 on a slider.
QSpinBox* DurationBox(QWidget* parent, const char* name, const QRect& bounds) {
    auto* box = Make<QSpinBox>(parent, name, bounds);
    box->setRange(1, 10000);
    box->setSingleStep(10);
    return box;
}

QSlider* DurationTrackbar(QWidget* parent, const char* name, const QRect& bounds) {
    auto* bar = Make<QSlider>(parent, name, bounds);
    // QSlider is vertical unless told otherwise.
    bar->setOrientation(Qt::Horizontal);
    bar->setRange(10, 1000);
    bar->setSingleStep(10);
    bar->setPageStep(100);
    bar->setTickPosition(QSlider::TicksBelow);
    bar->setTickInterval(100);
    return bar;
}

} // namespace

// OptionsPanel must exist before this runs. Bounds are relative to the direct parent, so
// FeaturesBox at 8, 16 is measured from the corner of SpielBox, not of the panel.
void TBoxnautForm::CreateGameOptions() {
    SpielBox = Make<QGroupBox>(OptionsPanel, "SpielBox", {162, 48, 265, 207});

    FeaturesBox = Make<QGroupBox>(SpielBox, "FeaturesBox", {8, 16, 121, 65});
    UndoActive = Make<QCheckBox>(FeaturesBox, "UndoActive", {8, 16, 105, 17});
    RedoActive = Make<QCheckBox>(FeaturesBox, "RedoActive", {8, 40, 105, 17});

    HintBox = Make<QGroupBox>(SpielBox, "HintBox", {8, 85, 121, 111});
    HintMode = Make<QCheckBox>(HintBox, "HintMode", {7, 13, 104, 14});
    HintOneField = Make<QCheckBox>(HintBox, "HintOneField", {7, 33, 104, 13});
    HintHKLabel = Make<QLabel>(HintBox, "HintHKLabel");
    HintHKLabel->move(7, 52);
    HintHotkey = Make<THotKeyEdit>(HintBox, "HintHotkey", {7, 65, 108, 20});
    // The buddy takes the focus when the label's mnemonic is pressed. It can be set only once the
    // field exists, hence after both are made.
    HintHKLabel->setBuddy(HintHotkey);
    // The three buttons join without gaps and end flush with the key field: 7 + 41 = 48, 48 + 37 =
    // 85, and 85 + 30 = 115 = 7 + 108.
    SpaceButton = Make<QPushButton>(HintBox, "SpaceButton", {7, 89, 41, 14});
    EscButton = Make<QPushButton>(HintBox, "EscButton", {48, 89, 37, 14});
    NoneButton = Make<QPushButton>(HintBox, "NoneButton", {85, 89, 30, 14});

    SaveMovie = Make<QGroupBox>(SpielBox, "SaveMovie", {136, 16, 121, 97});
    SaveMovieGroup = RadioItems(SaveMovie, 4);
    IfSolvedThen = Make<QGroupBox>(SpielBox, "IfSolvedThen", {136, 116, 121, 54});
    IfSolvedThenGroup = RadioItems(IfSolvedThen, 2);
    ClassicSaveLoad = Make<QCheckBox>(SpielBox, "ClassicSaveLoad", {137, 182, 117, 14});

    // The clicked id is dropped because the handler takes no argument. Like clicked on the check
    // boxes, idClicked reports user clicks but not setChecked, so filling in the controls from
    // code runs no handler.
    connect(SaveMovieGroup, &QButtonGroup::idClicked, this, [this](int) { SaveMovieClick(); });
    connect(UndoActive, &QCheckBox::clicked, this, &TBoxnautForm::UndoActiveClick);
    connect(RedoActive, &QCheckBox::clicked, this, &TBoxnautForm::RedoActiveClick);
    connect(IfSolvedThenGroup, &QButtonGroup::idClicked, this,
            [this](int) { IfSolvedThenClick(); });
    connect(ClassicSaveLoad, &QCheckBox::clicked, this, &TBoxnautForm::ClassicSaveLoadClick);
    connect(HintMode, &QCheckBox::clicked, this, &TBoxnautForm::HintModeClick);
    connect(HintOneField, &QCheckBox::clicked, this, &TBoxnautForm::HintOneFieldClick);
    // A captured key counts at once, rather than when the field is left.
    HintHotkey->OnChange = [this] { HintHotkeyExit(); };
    connect(SpaceButton, &QPushButton::clicked, this, &TBoxnautForm::SpaceButtonClick);
    connect(EscButton, &QPushButton::clicked, this, &TBoxnautForm::EscButtonClick);
    connect(NoneButton, &QPushButton::clicked, this, &TBoxnautForm::NoneButtonClick);
}

void TBoxnautForm::CreateDisplayOptions() {
    // The boxes in this column are stacked by hand, so a change of height must be carried
    // downwards: 216 + 65 + 6 = 287 for the button, 287 + 20 + 6 = 313 for the tile sets, 313 + 46
    // + 6 = 365 for the backgrounds.
    AnzeigeBox = Make<QGroupBox>(OptionsPanel, "AnzeigeBox", {7, 216, 144, 65});
    SquareField = Make<QCheckBox>(AnzeigeBox, "SquareField", {8, 16, 129, 17});
    BackGrCheck = Make<QCheckBox>(AnzeigeBox, "BackGrCheck", {8, 40, 129, 17});
    SetDefaultButton = Make<QPushButton>(OptionsPanel, "SetDefaultButton", {7, 287, 145, 20});

    TileSetGB = Make<QGroupBox>(OptionsPanel, "TileSetGB", {7, 313, 422, 46});
    TileSetBox = Make<QComboBox>(TileSetGB, "TileSetBox", {8, 16, 405, 21});

    BackgroundGB = Make<QGroupBox>(OptionsPanel, "BackgroundGB", {7, 365, 423, 112});
    // Row 0 is an empty filler so that a background type from 1 to 4 indexes its row directly.
    const struct {
        const char* Label;
        const char* List;
        const char* Modes;
        int LabelTop;
        int ListTop;
    } rows[5] = {{},
                 {"Label2", "BackgrFerrolin", "FerrDTMCB", 20, 16},
                 {"Label3", "BackgrTessmar", "TesDTMCB", 39, 36},
                 {"Label4", "BackgrVantrix", "VanDTMCB", 59, 55},
                 {"Label9", "BackGrMixed", "MixedDTMCB", 79, 76}};
    for (int type = 1; type <= 4; ++type) {
        const auto& row = rows[type];
        auto* label = Make<QLabel>(BackgroundGB, row.Label);
        label->move(7, row.LabelTop);
        QComboBox* list = Make<QComboBox>(BackgroundGB, row.List, {124, row.ListTop, 228, 21});
        QComboBox* modes = Make<QComboBox>(BackgroundGB, row.Modes, {351, row.ListTop, 66, 21});
        label->setBuddy(list);
        // The lists are stored under the type number, which BackGrCheckClick and the change
        // handlers use as index. Slot 0 is not filled here.
        BackgroundLists[static_cast<size_t>(type)] = list;
        BackgroundModeLists[static_cast<size_t>(type)] = modes;
        // The type is captured by value since the loop variable is gone when the signal arrives.
        // activated reports a user's choice, even of the entry already shown, but not
        // setCurrentIndex.
        connect(list, &QComboBox::activated, this,
                [this, type](int) { BackgroundListChange(type); });
        connect(modes, &QComboBox::activated, this,
                [this, type](int) { DrawModeListChange(type); });
    }

    connect(SquareField, &QCheckBox::clicked, this, &TBoxnautForm::SquareFieldExit);
    // One click runs both steps: the first enables or disables the lists, the second stores the
    // switch and lays the views out, returning early if the state already matches BackgroundOn.
    connect(BackGrCheck, &QCheckBox::clicked, this, [this] {
        BackGrCheckClick();
        BackGrCheckExit();
    });
    connect(SetDefaultButton, &QPushButton::clicked, this, &TBoxnautForm::SetDefaultButtonClick);
    // The index is not needed, as the handler looks the shown text up in TileCatalogue.
    connect(TileSetBox, &QComboBox::activated, this, [this](int) { TileSetBoxChange(); });
}

void TBoxnautForm::CreateAnimationOptions() {
    AnimateBox = Make<QGroupBox>(OptionsPanel, "AnimateBox", {7, 482, 423, 162});
    // The line parts the game half from the movie half. Labels and spin boxes on the right repeat
    // the left ones 214 pixels further: 7 becomes 221, 20 becomes 234, 137 becomes 351.
    auto* bevel = Make<QFrame>(AnimateBox, "Bevel3", {212, 7, 6, 154});
    bevel->setFrameShape(QFrame::VLine);
    bevel->setFrameShadow(QFrame::Sunken);
    const struct {
        const char* Name;
        int Left, Top;
    } labels[] = {{"Label1", 7, 13},        {"Label5", 221, 13},      {"Label7", 7, 52},
                  {"Label6", 20, 65},       {"Label8", 20, 85},       {"MovieLabel7", 221, 52},
                  {"MovieLabel6", 234, 65}, {"MovieLabel8", 234, 85}, {"DelayTimeLabel", 306, 111}};
    // No member keeps these labels, so they can be reached later only as children of AnimateBox,
    // by object name.
    for (const auto& label : labels)
        Make<QLabel>(AnimateBox, label.Name)->move(label.Left, label.Top);
    Animations = Make<QCheckBox>(AnimateBox, "Animations", {8, 29, 194, 17});
    MovieAnimations = Make<QCheckBox>(AnimateBox, "MovieAnimations", {221, 29, 194, 17});
    AnimationFrames = DurationBox(AnimateBox, "AnimationFrames", {137, 59, 65, 22});
    AnimationEFrames = DurationBox(AnimateBox, "AnimationEFrames", {137, 78, 65, 22});
    MovieAnimationFrames = DurationBox(AnimateBox, "MovieAnimationFrames", {351, 59, 66, 22});
    MovieAnimationEFrames = DurationBox(AnimateBox, "MovieAnimationEFrames", {351, 78, 66, 22});
    // The captions sit 8 pixels inside the slider ends. The game slider spans 8 to 209, so its
    // captions run from 16 to 112 + 89 = 201.
    Make<QLabel>(AnimateBox, "GameFaster", {16, 112, 97, 13});
    Make<QLabel>(AnimateBox, "GameSlower", {112, 112, 89, 13})->setAlignment(Qt::AlignRight);
    Make<QLabel>(AnimateBox, "MovieFaster", {224, 112, 97, 13});
    Make<QLabel>(AnimateBox, "MovieSlower", {320, 112, 89, 13})->setAlignment(Qt::AlignRight);
    GameAniTrackbar = DurationTrackbar(AnimateBox, "GameAniTrackbar", {8, 128, 201, 25});
    MovieAniTrackbar = DurationTrackbar(AnimateBox, "MovieAniTrackbar", {216, 128, 201, 25});

    // The check boxes act on click; their exit handlers would only repeat it.
    connect(Animations, &QCheckBox::clicked, this, &TBoxnautForm::AnimationsExit);
    connect(MovieAnimations, &QCheckBox::clicked, this, &TBoxnautForm::MovieAnimationsExit);
    // valueChanged also fires when code sets a new value, so a handler that changes another of
    // these controls triggers that one's handler too. Connecting last matters as well: setRange
    // lifts the initial 0 to 1 in the spin boxes and to 10 in the sliders, which would otherwise
    // call the handlers during construction.
    connect(AnimationFrames, &QSpinBox::valueChanged, this, &TBoxnautForm::AnimationFramesChange);
    connect(AnimationEFrames, &QSpinBox::valueChanged, this, &TBoxnautForm::AnimationEFramesChange);
    connect(MovieAnimationFrames, &QSpinBox::valueChanged, this,
            &TBoxnautForm::MovieAnimationFramesChange);
    connect(MovieAnimationEFrames, &QSpinBox::valueChanged, this,
            &TBoxnautForm::MovieAnimationEFramesChange);
    connect(GameAniTrackbar, &QSlider::valueChanged, this, &TBoxnautForm::GameAniTrackbarChange);
    connect(MovieAniTrackbar, &QSlider::valueChanged, this, &TBoxnautForm::MovieAniTrackbarChange);
}

} // namespace boxnaut
