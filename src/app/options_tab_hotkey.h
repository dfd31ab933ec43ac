// The hint key field of the options tab: a one-key capture field holding a shortcut code.
#pragma once

#include <QLineEdit>

#include <cstdint>
#include <functional>

namespace boxnaut {

// Shows and stores one key with its modifiers as a 16-bit shortcut code (0 = none). A key
// press replaces the code; Backspace and Delete without modifiers clear it, as in the old
// hot-key field; Tab keeps moving the focus.
class THotKeyEdit : public QLineEdit {
public:
    explicit THotKeyEdit(QWidget* parent = nullptr);

    uint16_t HotKey() const { return Code; }
    // Shows code; changes nothing else.
    void SetHotKey(uint16_t code);
    // The text shown for code 0.
    void SetNoneText(const QString& text);

    // Called after a key press changed the code. There is no call on leaving the field: the
    // code has been handed over by then, and a field losing the focus while its window is
    // destroyed must not call back into it.
    std::function<void()> OnChange;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowCode();
    uint16_t Code = 0;
    QString NoneText;
};

// The readable name of a shortcut code ("Ctrl+H"), empty for 0.
QString ShortcutText(uint16_t code);

} // namespace boxnaut
