// Play-field view: a move redrawn in a full-HD view, a full redraw of the largest level, and
// the layout rebuild (background and tile rescale) after a resize.
#include "display/animation.h"
#include "display/play_field_view.h"
#include "display/tile_set_loader.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

using namespace boxnaut;

namespace {

QApplication& App() {
    static int argc = 1;
    static char name[] = "display_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// The shipped fine tile set when it lies beside the program, else one of plain tiles of the
// same size and count, each with a mask.
const TGraphicSet& Tiles() {
    static const std::unique_ptr<TGraphicSet> tiles = [] {
        App();
        auto set = std::make_unique<TGraphicSet>();
        QString name = "TilesBoxnautLarge";
        if (LoadTileSet(*set, name, name).Result == TTileLoadResult::Loaded) return set;
        set->SetTileSize(100, 100);
        set->SetCount(100);
        QImage cell(100, 200, QImage::Format_RGB32);
        for (int slot = 1; slot < 100; ++slot) {
            cell.fill(qRgb(slot * 2, 255 - slot * 2, slot));
            for (int y = 100; y < 200; ++y)
                for (int x = 0; x < 100; ++x)
                    cell.setPixel(
                        x, y, (x - 50) * (x - 50) + (y - 150) * (y - 150) < 1800 ? 0 : 0xFFFFFF);
            set->LoadTile(slot, &cell, 0, 0, 0, 100);
        }
        return set;
    }();
    return *tiles;
}

// A level of every object: walls around, objects on a regular pattern inside.
TLevel Level(int w, int h, uint8_t type) {
    static const uint8_t objects[] = {Box,     Goal, BoxOnGoal, ColourBlock1, ColourBlock2, Stone,
                                      Crystal, Hole, LinkBlock, LinkAnchor,   EmitterUp};
    TLevel level;
    level.AllocData(w, h);
    level.LevelType = type;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t code = Floor;
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1)
                code = Wall;
            else if ((x * 7 + y * 3) % 5 == 0)
                code = objects[(x + y) % (sizeof objects)];
            level.At(x, y) = code;
        }
    level.At(1, 1) = Floor;
    level.At(2, 1) = Floor;
    level.KeeperX = level.KeeperY = 1;
    return level;
}

struct TViewSetup {
    explicit TViewSetup(TLevel& level, int w = 1920, int h = 1080) {
        (void)Ready;
        BuildAnimationTable(&Tiles());
        View.SetGraphicSet(&Tiles());
        View.SetTileMode(TileModePlay);
        View.SetLevel(&level, false);
        View.CalcLayout(w, h);
        View.RedrawAll();
    }
    // The application and the tiles exist before the view does.
    const bool Ready = (Tiles(), true);
    TBrixPaintbox View;
};

void BM_MoveDrawChanges(benchmark::State& state) {
    TLevel level = Level(20, 12, TypeMixed);
    TViewSetup setup(level);
    for (auto _ : state) {
        // The keeper steps between two floor squares: two squares change per move.
        level.KeeperX = level.KeeperX == 1 ? 2 : 1;
        setup.View.DrawChanges();
    }
}
BENCHMARK(BM_MoveDrawChanges)->Unit(benchmark::kMicrosecond);

void BM_MoveDrawChangesAndRepaint(benchmark::State& state) {
    TLevel level = Level(20, 12, TypeMixed);
    TViewSetup setup(level);
    setup.View.resize(1920, 1080);
    setup.View.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        level.KeeperX = level.KeeperX == 1 ? 2 : 1;
        setup.View.DrawChanges();
        // The copy of the changed rectangle to the screen.
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_MoveDrawChangesAndRepaint)->Unit(benchmark::kMicrosecond);

void BM_MoveDrawChangesLargestLevel(benchmark::State& state) {
    TLevel level = Level(255, 255, TypeVantrix);
    TViewSetup setup(level);
    for (auto _ : state) {
        level.KeeperX = level.KeeperX == 1 ? 2 : 1;
        setup.View.DrawChanges();
    }
}
BENCHMARK(BM_MoveDrawChangesLargestLevel)->Unit(benchmark::kMicrosecond);

void BM_RedrawAllLargestLevel(benchmark::State& state) {
    TLevel level = Level(255, 255, TypeVantrix);
    TViewSetup setup(level);
    for (auto _ : state)
        setup.View.RedrawAll();
}
BENCHMARK(BM_RedrawAllLargestLevel)->Unit(benchmark::kMillisecond);

void BM_RedrawAllTypicalLevel(benchmark::State& state) {
    TLevel level = Level(20, 12, TypeMixed);
    TViewSetup setup(level);
    for (auto _ : state)
        setup.View.RedrawAll();
}
BENCHMARK(BM_RedrawAllTypicalLevel)->Unit(benchmark::kMillisecond);

// A resize: the background is rebuilt and every needed tile scaled to the new square size.
void BM_LayoutAfterResize(benchmark::State& state) {
    TLevel level = Level(20, 12, TypeMixed);
    TViewSetup setup(level);
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        setup.View.CalcLayout(wide ? 1920 : 1880, wide ? 1080 : 1040);
    }
    state.counters["tiles"] = static_cast<double>(setup.View.NeededTiles().count());
}
BENCHMARK(BM_LayoutAfterResize)->Unit(benchmark::kMillisecond);

void BM_LayoutAndRedrawAfterResize(benchmark::State& state) {
    TLevel level = Level(20, 12, TypeMixed);
    TViewSetup setup(level);
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        setup.View.CalcLayout(wide ? 1920 : 1880, wide ? 1080 : 1040);
        setup.View.RedrawAll();
    }
}
BENCHMARK(BM_LayoutAndRedrawAfterResize)->Unit(benchmark::kMillisecond);

// Counts the paint events a widget receives: the frames an animation puts on the screen.
class TPaintCounter : public QObject {
public:
    int Paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++Paints;
        return false;
    }
};

double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// One 80 ms move phase of a push in a shown full-HD view: the frames drawn and the processor
// time the phase takes (the rest of the 80 ms the loop waits).
void BM_MovePhase80ms(benchmark::State& state) {
    TLevel level = Level(20, 12, TypeMixed);
    TViewSetup setup(level);
    setup.View.resize(1920, 1080);
    setup.View.show();
    QCoreApplication::processEvents();
    TPaintCounter counter;
    setup.View.installEventFilter(&counter);
    const std::vector<TSpriteSpec> sprites = {{Box, level.Index(2, 1), level.Index(3, 1)},
                                              {42, level.Index(1, 1), level.Index(2, 1)}};
    double cpu = 0;
    int frames = 0;
    for (auto _ : state) {
        AnimationAbort = false;
        TViewArea area;
        counter.Paints = 0;
        const double before = ProcessCpuMs();
        setup.View.PlayAnimation(false, sprites, 80, true, area, false);
        cpu += ProcessCpuMs() - before;
        frames += counter.Paints;
        setup.View.DrawChanges();
    }
    const double phases = static_cast<double>(state.iterations());
    state.counters["frames"] = frames / phases;
    state.counters["cpu_ms"] = cpu / phases;
}
BENCHMARK(BM_MovePhase80ms)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
