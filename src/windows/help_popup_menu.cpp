// The help-context search through the controls under the pointer.
#include "windows/help_popup_menu.h"

#include <QTabWidget>
#include <QVariant>

namespace boxnaut {

namespace {

const char* const HelpContextProperty = "boxnautHelpContext";

// The first child control, in creation order, whose rectangle holds the point (left and top
// edges inclusive, right and bottom exclusive). Hidden controls are not under the pointer,
// and windows of their own are not inside their parent.
QWidget* ChildAt(QWidget* control, const QPoint& globalPos) {
    const QPoint local = control->mapFromGlobal(globalPos);
    for (QObject* child : control->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget->isWindow() || widget->isHidden()) continue;
        if (widget->geometry().contains(local)) return widget;
    }
    return nullptr;
}

} // namespace

void SetHelpContext(QWidget* control, int context) {
    control->setProperty(HelpContextProperty, context);
}

int HelpContextOf(const QWidget* control) {
    return control->property(HelpContextProperty).toInt();
}

THelpPopupMenu::THelpPopupMenu(QWidget* parent) : QMenu(parent) {}

int THelpPopupMenu::FindHelpContext(QWidget* origin, const QPoint& globalPos) const {
    int context = OwnContext;
    QWidget* control = origin;
    while (control) {
        if (const int own = HelpContextOf(control); own != 0) context = own;
        if (auto* pages = qobject_cast<QTabWidget*>(control))
            control = pages->currentWidget();
        else
            control = ChildAt(control, globalPos);
    }
    return context;
}

void THelpPopupMenu::Popup(QWidget* origin, const QPoint& globalPos) {
    Found = FindHelpContext(origin, globalPos);
    popup(globalPos);
}

} // namespace boxnaut
