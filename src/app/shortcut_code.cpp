// Translation between Qt keys and the stored virtual-key shortcut codes.
#include "app/shortcut_code.h"

namespace boxnaut {

namespace {

struct TKeyPair {
    int Qt;
    uint16_t Vk;
};

constexpr TKeyPair SpecialKeys[] = {
    {Qt::Key_Backspace, 0x08}, {Qt::Key_Tab, 0x09},    {Qt::Key_Return, 0x0D},
    {Qt::Key_Enter, 0x0D},     {Qt::Key_Pause, 0x13},  {Qt::Key_Escape, 0x1B},
    {Qt::Key_Space, 0x20},     {Qt::Key_PageUp, 0x21}, {Qt::Key_PageDown, 0x22},
    {Qt::Key_End, 0x23},       {Qt::Key_Home, 0x24},   {Qt::Key_Left, 0x25},
    {Qt::Key_Up, 0x26},        {Qt::Key_Right, 0x27},  {Qt::Key_Down, 0x28},
    {Qt::Key_Insert, 0x2D},    {Qt::Key_Delete, 0x2E},
};

uint16_t VirtualKeyOf(int key) {
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return static_cast<uint16_t>(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return static_cast<uint16_t>(0x70 + (key - Qt::Key_F1));
    for (const TKeyPair& pair : SpecialKeys)
        if (pair.Qt == key) return pair.Vk;
    return 0;
}

} // namespace

uint16_t ShortcutCodeOf(int qtKey, Qt::KeyboardModifiers modifiers) {
    const uint16_t vk = VirtualKeyOf(qtKey);
    if (vk == 0) return 0;
    uint16_t code = vk;
    if (modifiers & Qt::ShiftModifier) code |= ShortcutShift;
    if (modifiers & Qt::ControlModifier) code |= ShortcutCtrl;
    if (modifiers & Qt::AltModifier) code |= ShortcutAlt;
    return code;
}

int QtKeyOfShortcut(uint16_t code) {
    const uint16_t vk = code & 0xFF;
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return vk;
    if (vk >= 0x70 && vk <= 0x87) return Qt::Key_F1 + (vk - 0x70);
    for (const TKeyPair& pair : SpecialKeys)
        if (pair.Vk == vk) return pair.Qt;
    return 0;
}

} // namespace boxnaut
