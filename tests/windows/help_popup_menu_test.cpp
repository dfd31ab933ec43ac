// The help-context search of the popup menu over real widget trees.
#include "windows/help_popup_menu.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTabWidget>
#include <QTest>

#include <memory>

using namespace boxnaut;

namespace {

QWidget* Child(QWidget* parent, QRect bounds, int context) {
    auto* child = new QWidget(parent);
    child->setGeometry(bounds);
    SetHelpContext(child, context);
    return child;
}

// A window of 400 x 300 holding a page control with two pages, like the main window:
// page 1 holds a panel (0, 0, 200, 260) with a button (10, 10, 100, 100) of context 2000, a
// panel (200, 0, 200, 260) of context 3000 and, over all of page 1, a hidden panel of context
// 4000; page 2 carries context 5000 itself.
struct TWindow {
    std::unique_ptr<QWidget> Root = std::make_unique<QWidget>();
    QTabWidget* Pages = new QTabWidget(Root.get());
    QWidget* Page1 = new QWidget;
    QWidget* Page2 = new QWidget;
    QWidget* Button = nullptr;

    TWindow() {
        Root->resize(400, 300);
        Pages->setGeometry(0, 0, 400, 300);
        Pages->addTab(Page1, "one");
        Pages->addTab(Page2, "two");
        QWidget* left = Child(Page1, QRect(0, 0, 200, 260), 0);
        Button = Child(left, QRect(10, 10, 100, 100), 2000);
        Child(Page1, QRect(200, 0, 200, 260), 3000);
        Child(Page1, QRect(0, 0, 400, 260), 4000)->hide();
        SetHelpContext(Page2, 5000);
        Root->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Root.get()));
    }
    QPoint OnPage(int x, int y) const { return Page1->mapToGlobal(QPoint(x, y)); }
};

TEST(HelpPopupMenu, TheDeepestControlWithAContextUnderThePointerDecides) {
    TWindow window;
    THelpPopupMenu menu;
    menu.SetOwnHelpContext(1000);
    const struct {
        QPoint Point;
        int Expected;
    } cases[] = {
        {{50, 50}, 2000},   // inside the button
        {{10, 10}, 2000},   // its top-left corner belongs to it
        {{110, 50}, 1000},  // its right edge does not: the panel has no context of its own
        {{50, 110}, 1000},  // nor does its bottom edge
        {{150, 200}, 1000}, // the left panel outside the button
        {{250, 50}, 3000},  // the right panel; the hidden panel over it is not under the pointer
        {{50, 280}, 1000},  // below both panels
    };
    for (const auto& c : cases)
        EXPECT_EQ(menu.FindHelpContext(window.Root.get(), window.OnPage(c.Point.x(), c.Point.y())),
                  c.Expected)
            << c.Point.x() << "," << c.Point.y();
}

TEST(HelpPopupMenu, ThePageControlLeadsToItsActivePageWhereverThePointerIs) {
    TWindow window;
    window.Pages->setCurrentWidget(window.Page2);
    THelpPopupMenu menu;
    menu.SetOwnHelpContext(1000);
    EXPECT_EQ(menu.FindHelpContext(window.Root.get(), window.Root->mapToGlobal(QPoint(5, 5))),
              5000);
}

TEST(HelpPopupMenu, AContextOnTheStartingControlCountsAndDeeperOnesOverrideIt) {
    TWindow window;
    SetHelpContext(window.Root.get(), 1000);
    THelpPopupMenu menu; // no context of its own
    EXPECT_EQ(menu.FindHelpContext(window.Root.get(), window.OnPage(150, 200)), 1000);
    EXPECT_EQ(menu.FindHelpContext(window.Root.get(), window.OnPage(50, 50)), 2000);
    EXPECT_EQ(menu.FindHelpContext(nullptr, QPoint()), 0);
}

TEST(HelpPopupMenu, PopupRemembersTheContextAndShowsTheMenuAtThePoint) {
    TWindow window;
    THelpPopupMenu menu;
    menu.addAction("Help");
    menu.SetOwnHelpContext(1000);
    EXPECT_EQ(menu.HelpContext(), 1000);
    const QPoint point = window.OnPage(250, 50);
    menu.Popup(window.Root.get(), point);
    EXPECT_EQ(menu.HelpContext(), 3000);
    EXPECT_TRUE(menu.isVisible());
    menu.close();
    menu.Popup(window.Root.get(), window.OnPage(150, 200));
    EXPECT_EQ(menu.HelpContext(), 1000);
    menu.close();
}

} // namespace
