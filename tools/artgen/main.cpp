// The art generator: draws the shipped tile bitmaps and background pictures into a folder.
#include "art_backgrounds.h"
#include "art_tiles.h"

#include "display/tile_layout.h"
#include "display/tile_set_loader.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

namespace {

// A large tile bitmap of scale factor f: every slot of the layout with its mask below it.
QImage TileSheet(int factor) {
    using namespace boxnaut;
    QImage sheet(3 * TileBitmapUnit * factor, TileBitmapUnit * factor, QImage::Format_RGB32);
    sheet.fill(qRgb(0, 0, 0));
    for (const TTilePlace& place : TilePlacements(true, true)) {
        const QImage tile = artgen::DrawSlot(place.Slot, factor);
        artgen::PutTile(sheet, tile, TileImageX(place, factor), TileImageY(place, factor),
                        TileMaskY(place, factor));
    }
    return sheet;
}

bool Save(const QImage& picture, const QDir& folder, const QString& name) {
    const QString path = folder.filePath(name + ".BMP");
    if (picture.save(path, "BMP")) return true;
    std::fprintf(stderr, "boxnaut-artgen: cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: boxnaut-artgen OUTPUT-FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists() && !QDir().mkpath(folder.path())) return 1;

    const struct {
        const char* Name;
        int Factor;
    } sets[] = {{"TilesBoxnaut", 1}, {"TilesBoxnautLarge", 2}};
    for (const auto& set : sets) {
        const QImage sheet = TileSheet(set.Factor);
        // The game must accept what we ship: a large set with every animation frame.
        boxnaut::TGraphicSet check;
        if (!boxnaut::LoadTileSetFromImage(check, sheet) || check.Count() != 100) {
            std::fprintf(stderr, "boxnaut-artgen: %s is no complete large set\n", set.Name);
            return 1;
        }
        if (!Save(sheet, folder, set.Name)) return 1;
    }
    for (const artgen::TBackgroundArt& background : artgen::DrawBackgrounds())
        if (!Save(background.Picture, folder, background.Name)) return 1;
    return 0;
}
