// The pictures stored in the program: the splash picture and the information screen's logo.
#pragma once

#include <QImage>

namespace boxnaut {

inline constexpr int SplashWidth = 640, SplashHeight = 480;
inline constexpr int LogoWidth = 403, LogoHeight = 78;

// Both are drawn at build time by the art generator and compiled into the program.
QImage SplashPicture();
QImage LogoPicture();

} // namespace boxnaut
