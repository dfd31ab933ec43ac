// Shortcut codes as the settings file stores them: a virtual key code plus modifier bits.
#pragma once

#include <Qt>

#include <cstdint>

namespace boxnaut {

constexpr uint16_t ShortcutShift = 0x2000;
constexpr uint16_t ShortcutCtrl = 0x4000;
constexpr uint16_t ShortcutAlt = 0x8000;

// The code of a Qt key with its modifiers; 0 for keys that have no virtual key code.
uint16_t ShortcutCodeOf(int qtKey, Qt::KeyboardModifiers modifiers);
// The Qt key of a code's virtual key part; 0 when there is none.
int QtKeyOfShortcut(uint16_t code);

} // namespace boxnaut
