// The one-key capture field for the hint key.
#include "app/options_tab_hotkey.h"

#include "app/shortcut_code.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace boxnaut {

QString ShortcutText(uint16_t code) {
    const int key = QtKeyOfShortcut(code);
    // Without a known key the result is empty, even if modifier bits are set.
    if (key == 0) return {};
    int combination = key;
    if (code & ShortcutShift) combination |= Qt::SHIFT;
    if (code & ShortcutCtrl) combination |= Qt::CTRL;
    if (code & ShortcutAlt) combination |= Qt::ALT;
    return QKeySequence(combination).toString(QKeySequence::NativeText);
}

THotKeyEdit::THotKeyEdit(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    setContextMenuPolicy(Qt::NoContextMenu);
    ShowCode();
}

// OnChange is not called here, so setting a code from outside cannot start the handler.
void THotKeyEdit::SetHotKey(uint16_t code) {
    Code = code;
    ShowCode();
}

void THotKeyEdit::SetNoneText(const QString& text) {
    NoneText = text;
    ShowCode();
}

void THotKeyEdit::ShowCode() {
    const QString text = ShortcutText(Code);
    // A nonzero code without a readable name also shows NoneText, though Code keeps its value.
    setText(Code == 0 || text.isEmpty() ? NoneText : text);
}

void THotKeyEdit::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // The mask drops other flags such as the keypad one, so Delete on the numeric keypad still
    // clears the field.
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    uint16_t code = Code;
    if ((key == Qt::Key_Backspace || key == Qt::Key_Delete) && modifiers == Qt::NoModifier) {
        code = 0;
    } else {
        // Modifier keys alone and keys without a virtual key code leave the field as it is.
        const uint16_t typed = ShortcutCodeOf(key, modifiers);
        if (typed == 0) {
            event->accept();
            return;
        }
        code = typed;
    }
    event->accept();
    // A repeated key, for instance while held down, causes no further call.
    if (code == Code) return;
    // The code is stored first so that OnChange reads the new one through HotKey().
    SetHotKey(code);
    if (OnChange) OnChange();
}

} // namespace boxnaut
