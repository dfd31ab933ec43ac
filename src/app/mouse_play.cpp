// Mouse play on the game tab: walking toward the pointer while the button is held, and pushing
// a selected object onto one of its marked destinations.
#include "app/boxnaut_form.h"

#include "display/play_field_view.h"
#include "engine/find_path.h"
#include "engine/player.h"

#include <QEvent>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

namespace boxnaut {

namespace {

// Hands PlayField's mouse events to the window's handlers. It also watches the window: while a
// modal window (the solved message, a question) holds the pointer, the release of a button
// pressed on the play field never arrives, and the keeper would walk on by itself afterwards.
class TPlayFieldMouse : public QObject {
public:
    explicit TPlayFieldMouse(TBoxnautForm& form) : QObject(&form), Form(form) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &Form) {
            if (event->type() == QEvent::WindowBlocked) Form.MouseButtons = Qt::NoButton;
            return false;
        }
        if (watched != Form.PlayField) return false;
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
            type != QEvent::MouseButtonRelease && type != QEvent::MouseMove)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        // A quick second click is a press of its own, as the first one was.
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
            Form.PlayFieldMouseDown(mouse->button(), mouse->modifiers(), at.x(), at.y());
        else if (type == QEvent::MouseButtonRelease)
            Form.PlayFieldMouseUp(mouse->button(), mouse->modifiers(), at.x(), at.y());
        else
            Form.PlayFieldMouseMove(mouse->modifiers(), at.x(), at.y());
        // Other buttons go on to the page, whose popup menu the right button opens.
        return type == QEvent::MouseMove || mouse->button() == Qt::LeftButton;
    }

private:
    TBoxnautForm& Form;
};

int Sign(int v) {
    return (v > 0) - (v < 0);
}

// The push direction of each side s where the keeper stands (0 above, 1 right, 2 below, 3 left).
constexpr int PushDx[4] = {0, -1, 0, 1};
constexpr int PushDy[4] = {1, 0, -1, 0};

const HintItem* HintAt(const TPlayer& player, int x, int y) {
    for (const HintItem& item : player.Hints)
        if (item.X == x && item.Y == y) return &item;
    return nullptr;
}

} // namespace

void TBoxnautForm::ConnectMousePlay() {
    auto* mouse = new TPlayFieldMouse(*this);
    PlayFieldMouseFilter = mouse;
    PlayField->installEventFilter(mouse);
    installEventFilter(mouse);
    connect(MouseMove, &QTimer::timeout, this, &TBoxnautForm::MouseMoveTimer);
    MouseMove->start();
}

void TBoxnautForm::PlayFieldMouseMove(Qt::KeyboardModifiers, int x, int y) {
    MouseX = x;
    MouseY = y;
}

void TBoxnautForm::PlayFieldMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
    MouseButtons &= ~Qt::MouseButtons(button);
    MouseX = x;
    MouseY = y;
}

void TBoxnautForm::MouseMoveTimer() {
    if (!CurrentLevel || !(MouseButtons & Qt::LeftButton)) return;
    if (MouseX < 0 || MouseX >= PlayField->width() || MouseY < 0 || MouseY >= PlayField->height())
        return;
    WalkTowards(MouseX, MouseY, ShiftHeld);
}

bool TBoxnautForm::WalkTowards(int px, int py, bool straight) {
    if (MouseBusy) return false;
    MouseBusy = true;
    bool result = false;
    int c = 0, r = 0;
    if (CurrentLevel && GamePlayer && PlayField->SquareAt(px, py, c, r) &&
        (c != CurrentLevel->KeeperX || r != CurrentLevel->KeeperY)) {
        const int dx = c - CurrentLevel->KeeperX, dy = r - CurrentLevel->KeeperY;
        const int vertical = dy < 0 ? 1 : 2, horizontal = dx < 0 ? 3 : 4;
        if (std::abs(dx) + std::abs(dy) == 1) {
            // Arriving ends a walk, whether or not the last step could be made.
            DoCommand(dy != 0 ? vertical : horizontal);
        } else if (straight) {
            result = DoCommand(std::abs(dy) >= std::abs(dx) ? vertical : horizontal);
        } else {
            const int d = FirstStepCommand(
                FindPath(*CurrentLevel, CurrentLevel->KeeperX, CurrentLevel->KeeperY, c, r));
            // A refused step (the engine busy with a move further up the call chain) ends the
            // walk: the keeper would otherwise be asked for the same step for ever.
            result = d != 0 && DoCommand(d);
        }
    }
    MouseBusy = false;
    return result;
}

void TBoxnautForm::PlayFieldMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
    MouseX = x;
    MouseY = y;
    int c = 0, r = 0;
    const bool pushing = CurrentLevel && GamePlayer && PlayField->SquareAt(x, y, c, r) &&
                         GamePlayer->CanNavigate() && !GamePlayer->IsDead() &&
                         !GamePlayer->IsFinished() && button == Qt::LeftButton &&
                         PlayField->IsMarked(c, r);
    if (pushing) {
        if (MouseBusy) return;
        MouseBusy = true;
        const HintItem* item = HintAt(*GamePlayer, c, r);
        if (PushSelectionActive && c == PushSelX && r == PushSelY) {
            PlayField->ClearMarks();
            GamePlayer->DrawCalcedHints();
            PushSelectionActive = false;
            PlayField->DrawChanges();
            MouseBusy = false;
            return;
        }
        if (PushSelectionActive && !item) {
            PushSelectionTo(c, r);
            return;
        }
        if (item) {
            SelectForPushing(*item);
            MouseBusy = false;
            return;
        }
        MouseBusy = false;
    }
    MouseButtons |= button;
}

void TBoxnautForm::SelectForPushing(const HintItem& item) {
    PlayField->ClearMarks();
    GamePlayer->DrawCalcedHints();
    for (int s = 0; s < 4; ++s)
        for (int k = 1; k <= item.Reach[s]; ++k) {
            const int x = item.X + PushDx[s] * k, y = item.Y + PushDy[s] * k;
            if (CurrentLevel->InGrid(x, y)) PlayField->SetMark(x, y);
        }
    PushSelectionActive = true;
    PushSelX = item.X;
    PushSelY = item.Y;
    PlayField->DrawChanges();
}

void TBoxnautForm::PushSelectionTo(int c, int r) {
    int sx = PushSelX, sy = PushSelY;
    const int dx = Sign(c - sx), dy = Sign(r - sy);
    const int n = std::max(std::abs(c - sx), std::abs(r - sy));
    auto walkTo = [this](int col, int row) {
        return WalkTowards(PlayField->SquareCenterX(col), PlayField->SquareCenterY(row), false);
    };
    MouseBusy = false;
    MousePushing = true;
    // Walking changes nothing but the keeper's square, so a walk that ends at all ends within
    // as many steps as the level has squares; one that goes round in circles is cut off there.
    for (int steps = CurrentLevel->Width * CurrentLevel->Height; steps > 0; --steps)
        if (!walkTo(sx - dx, sy - dy)) break;
    const int levelNo = CurrentLevelNo;
    for (int i = 0; i < n - 1; ++i) {
        walkTo(sx, sy);
        if (CurrentLevelNo != levelNo) {
            MousePushing = false;
            return;
        }
        sx += dx;
        sy += dy;
        PushSelX = sx;
        PushSelY = sy;
    }
    // The last push is not a mouse push, so the object gets its hint mark again.
    MousePushing = false;
    walkTo(sx, sy);
}

} // namespace boxnaut
