// The option values the main window keeps while the program runs, with their start values.
#pragma once

#include <QRect>
#include <QString>

#include <array>
#include <cstdint>

namespace boxnaut {

// Window state as stored: 0 normal, 1 minimized, 2 maximized.
enum TWindowStateCode : int { WindowNormal = 0, WindowMinimized = 1, WindowMaximized = 2 };

struct TOptions {
    // [Window]
    int WindowState = WindowMaximized;
    QRect WindowBounds; // empty until the window was first placed

    // [Display]
    bool Background = true;
    bool Square = true;
    QString TileSet;
    std::array<QString, 5> BackgroundNames; // by level type 1..4
    std::array<uint8_t, 5> BackgroundDrawModes{};

    // [Play]
    bool GameAnimate = false;
    uint8_t SaveMovie = 1; // 0 never, 1 ask, 2 always, 3 when shorter
    bool EnableUndo = true;
    bool EnableRedo = true;
    uint8_t WhenFinished = 1; // 0 stay, 1 next level
    int GameFrames = 80;      // "Animate_Frames", ms
    int GameEFrames = 160;    // "Animate_EFrames", ms
    bool HintMode = true;
    uint16_t HintShortcut = 0; // shortcut code, 0 = none
    bool HintOneStep = false;

    // [Movie]
    bool MovieAnimate = false;
    bool MoviesDeactivated = false;
    bool RewindOnLoad = true;
    uint8_t Replay = 0;
    int MovieFrames = 80;
    int MovieEFrames = 160;

    // [Savegames]
    QRect LoadWindowBounds{0, 0, 600, 400};
    int LoadWindowState = WindowNormal;
    bool SavePreview = true;
    bool ClassicLoadSave = false;

    // [Options]
    int Depth = 0;
    std::array<int, 6> LevelListWidths{200, 50, 50, 100, 150, 200};

    // [Language]
    int32_t LanguageCode = 0;

    // [Directories], each ending in a separator
    QString SavegamePath = "./";
    QString LevelsetPath = "./";
    QString MoviePath = "./";
};

} // namespace boxnaut
