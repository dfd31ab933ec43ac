// Builders for the main window's page controls.
#include "app/form_controls.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace boxnaut {

QToolButton* FlatButton(QWidget* parent, const char* name, const QRect& bounds,
                        const QString& text) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setGeometry(bounds);
    button->setText(text);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QLabel* Label(QWidget* parent, const char* name, const QRect& bounds) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(bounds);
    return label;
}

QAction* MenuItem(QMenu* menu, const char* name, const char* shortcutText) {
    auto* action = menu->addAction(QString());
    action->setObjectName(name);
    if (shortcutText) action->setProperty("shortcutText", QString(shortcutText));
    return action;
}

TLevelSelector CreateLevelSelector(QWidget* page, const char* pageName) {
    const QString suffix = QString("_") + pageName;
    auto name = [&](const char* stem) { return (stem + suffix).toLatin1(); };
    TLevelSelector s;
    s.Box = new QGroupBox(page);
    s.Box->setObjectName(name("FastLevelSelect"));
    s.Box->setGeometry(400, 0, PageColumnWidth, 70);
    s.Minus10 = FlatButton(s.Box, name("Level_MM"), {6, 16, 24, 22}, "--");
    s.Minus1 = FlatButton(s.Box, name("Level_M"), {30, 16, 24, 22}, "-");
    s.Number = FlatButton(s.Box, name("LevelNr"), {54, 16, 37, 22}, "0");
    s.Plus1 = FlatButton(s.Box, name("Level_P"), {91, 16, 24, 22}, "+");
    s.Plus10 = FlatButton(s.Box, name("Level_PP"), {115, 16, 24, 22}, "++");
    s.Load = FlatButton(s.Box, name("LoadLevel"), {6, 42, 133, 22});
    return s;
}

} // namespace boxnaut
