// A window that shows the built-in levels in a play-field view, played with the arrow keys.
//
// Keys: arrows move, Page Up / Page Down change the level, R restarts, A toggles animation,
// K toggles square fields, B toggles backgrounds, T switches tile sets, H toggles hints.
// Options: --level N, --tiles NAME, --size WxH, --moves LETTERS (u r d l), --animate,
// --anim-times MOVE,EFFECT (milliseconds), --keep-aspect, --hints, --shot FILE (save the window
// after the moves and quit).
#include "display/animation.h"
#include "display/backgrounds.h"
#include "display/demo/demo_levels.h"
#include "display/play_field_view.h"
#include "display/tile_set_loader.h"
#include "engine/player.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>

namespace boxnaut::demo {

namespace {

struct TBackgroundChoice {
    const char* Name;
    uint8_t Mode;
};
// The same defaults the shipped catalogue names for the four level types.
constexpr TBackgroundChoice Backgrounds[5] = {
    {"", 0}, {"WAVES", 0}, {"SLATE", 0}, {"NEBULA", 2}, {"PARQUET", 0}};

const char* const TileSets[] = {"TilesBoxnaut", "TilesBoxnautLarge"};

class TDemoWindow : public QWidget {
public:
    explicit TDemoWindow(int tileSet) : TileSetIndex(tileSet) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        View = new TBrixPaintbox(this);
        View->setMinimumSize(100, 100);
        layout->addWidget(View);
        View->SetTileMode(TileModePlay);
        View->SetGraphicSet(&Tiles);
        Player.SetOutputDevice(View, false);
        Player.HintsShowAlways = true;
    }

    bool LoadTiles() {
        QString name = TileSets[TileSetIndex];
        const TTileLoadOutcome outcome = LoadTileSet(Tiles, name, TileSets[0]);
        if (outcome.Result != TTileLoadResult::Loaded) {
            std::fprintf(stderr, "cannot load the tile set %s\n", qPrintable(name));
            return false;
        }
        BuildAnimationTable(&Tiles);
        return true;
    }

    void ShowLevel(int index) {
        const auto& levels = DemoLevels();
        LevelIndex = (index % static_cast<int>(levels.size()) + static_cast<int>(levels.size())) %
                     static_cast<int>(levels.size());
        const TDemoLevel& demo = levels[static_cast<std::size_t>(LevelIndex)];
        Original = std::make_unique<TLevel>(LevelFromRows(demo.Type, demo.Rows));
        Level = std::make_unique<TLevel>(*Original);
        AnimationAbort = true;
        Player.Start(Original.get(), Level.get(), true);
        UpdateTitle();
    }

    void Move(char letter) {
        AnimationAbort = false;
        switch (letter) {
        case 'u':
            Player.NavigatePlayerUp();
            break;
        case 'r':
            Player.NavigatePlayerRight();
            break;
        case 'd':
            Player.NavigatePlayerDown();
            break;
        case 'l':
            Player.NavigatePlayerLeft();
            break;
        default:
            break;
        }
        UpdateTitle();
    }

    void SetAnimate(bool on) { Player.Animate = on; }

    void SetKeepAspect(bool on) {
        View->SetKeepAspect(on);
        Relayout();
    }

    void ToggleHints() {
        Player.HintsEnabled = !Player.HintsEnabled;
        if (Player.HintsEnabled)
            Player.CalcHints(-1, -1, false);
        else
            Player.FreeHints();
        View->DrawChanges();
    }

    TBrixPaintbox* View = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        switch (event->key()) {
        case Qt::Key_Up:
            return Move('u');
        case Qt::Key_Right:
            return Move('r');
        case Qt::Key_Down:
            return Move('d');
        case Qt::Key_Left:
            return Move('l');
        case Qt::Key_PageDown:
            return ShowLevel(LevelIndex + 1);
        case Qt::Key_PageUp:
            return ShowLevel(LevelIndex - 1);
        case Qt::Key_R:
            AnimationAbort = true;
            Player.ReStart();
            return UpdateTitle();
        case Qt::Key_A:
            SetAnimate(!Player.Animate);
            return UpdateTitle();
        case Qt::Key_K:
            return SetKeepAspect(!View->KeepAspect());
        case Qt::Key_B:
            BackgroundOn = !BackgroundOn;
            return Relayout();
        case Qt::Key_H:
            return ToggleHints();
        case Qt::Key_T:
            TileSetIndex = 1 - TileSetIndex;
            if (LoadTiles()) Relayout();
            return UpdateTitle();
        default:
            QWidget::keyPressEvent(event);
        }
    }

private:
    void Relayout() {
        ForceRebuild = true;
        View->UpdateLayout();
        View->RedrawAll();
        ForceRebuild = false;
    }

    void UpdateTitle() {
        const TDemoLevel& demo = DemoLevels()[static_cast<std::size_t>(LevelIndex)];
        QString state = Player.IsDead() ? " - destroyed" : Player.IsFinished() ? " - solved" : "";
        setWindowTitle(QString("Boxnaut view demo: %1 (%2 moves)%3%4")
                           .arg(QString::fromStdString(demo.Title))
                           .arg(Player.MoveCount)
                           .arg(state, Player.Animate ? " [animated]" : ""));
    }

    TGraphicSet Tiles;
    TPlayer Player;
    std::unique_ptr<TLevel> Original, Level;
    int LevelIndex = 0;
    int TileSetIndex = 0;
};

void LoadBackgrounds() {
    for (int type = 1; type <= 4; ++type) {
        const QString path = FindPictureFile(Backgrounds[type].Name, PictureFolders());
        if (!path.isEmpty())
            LevelBackgrounds[static_cast<std::size_t>(type)] =
                QImage(path).convertToFormat(QImage::Format_RGB32);
        BackgroundModes[static_cast<std::size_t>(type)] = Backgrounds[type].Mode;
    }
}

} // namespace

} // namespace boxnaut::demo

int main(int argc, char** argv) {
    using namespace boxnaut::demo;
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    int level = 0, width = 900, height = 640, tileSet = 0;
    QString moves, shot;
    bool animate = false, keepAspect = false, hints = false;
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        const QString next = i + 1 < args.size() ? args[i + 1] : QString();
        if (a == "--level") {
            level = next.toInt(), ++i;
        } else if (a == "--tiles") {
            tileSet = next.compare(TileSets[1], Qt::CaseInsensitive) == 0 ? 1 : 0, ++i;
        } else if (a == "--size") {
            width = next.section('x', 0, 0).toInt(), height = next.section('x', 1, 1).toInt(), ++i;
        } else if (a == "--moves") {
            moves = next, ++i;
        } else if (a == "--shot") {
            shot = next, ++i;
        } else if (a == "--animate") {
            animate = true;
        } else if (a == "--anim-times") {
            ++i;
        } else if (a == "--keep-aspect") {
            keepAspect = true;
        } else if (a == "--hints") {
            hints = true;
        }
    }

    boxnaut::MoveAnimTime = 120;
    boxnaut::EffectAnimTime = 400;
    for (int i = 1; i + 1 < args.size(); ++i)
        if (args[i] == "--anim-times") {
            boxnaut::MoveAnimTime = args[i + 1].section(',', 0, 0).toInt();
            boxnaut::EffectAnimTime = args[i + 1].section(',', 1, 1).toInt();
        }
    LoadBackgrounds();
    TDemoWindow window(tileSet);
    if (!window.LoadTiles()) return 1;
    window.resize(width, height);
    window.show();
    window.SetKeepAspect(keepAspect);
    window.ShowLevel(level);
    window.SetAnimate(animate);
    if (hints) window.ToggleHints();
    QTimer::singleShot(50, &window, [&] {
        for (QChar c : moves)
            window.Move(c.toLower().toLatin1());
        if (!shot.isEmpty()) {
            window.grab().save(shot);
            QApplication::quit();
        }
    });
    return QApplication::exec();
}
