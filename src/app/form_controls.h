// Small builders for the controls of the main window's pages: flat buttons, labels, menu items
// and the level selector that the game and movie pages share.
#pragma once

#include <QRect>
#include <QString>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QToolButton;
class QWidget;

namespace boxnaut {

// The right-hand column of the game and movie pages.
constexpr int PageColumnWidth = 145;

QToolButton* FlatButton(QWidget* parent, const char* name, const QRect& bounds,
                        const QString& text = QString());
QLabel* Label(QWidget* parent, const char* name, const QRect& bounds);
// The keys act through the window's key handler; the item only names them.
QAction* MenuItem(QMenu* menu, const char* name, const char* shortcutText = nullptr);

// The buttons of a level selector: "--", "-", the number, "+", "++" and the start button.
struct TLevelSelector {
    QGroupBox* Box = nullptr;
    QToolButton *Minus10 = nullptr, *Minus1 = nullptr, *Number = nullptr, *Plus1 = nullptr,
                *Plus10 = nullptr, *Load = nullptr;
};
// The group "FastLevelSelect_<page>" at the top of the right-hand column, its buttons named
// "Level_MM_<page>", "Level_M_<page>", "LevelNr_<page>", "Level_P_<page>", "Level_PP_<page>"
// and "LoadLevel_<page>".
TLevelSelector CreateLevelSelector(QWidget* page, const char* pageName);

} // namespace boxnaut
