// The art that ships: complete large tile sets that keep the mask convention, the background
// pictures and the catalogue that names the sets.
#include "display/tile_layout.h"
#include "display/tile_set_loader.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cmath>

using namespace boxnaut;

namespace {

const QString ArtFolder = QStringLiteral(BOXNAUT_ART_DIR);

QImage Bitmap(const QString& name) {
    return QImage(FindPictureFile(name, {ArtFolder})).convertToFormat(QImage::Format_RGB32);
}

// Mean colour of the covered pixels of a tile.
QColor MeanColour(const TGraphicSet& set, int slot) {
    const QImage* image = set.TilePicture(slot, 0);
    const QImage* mask = set.TilePicture(slot, 1);
    double r = 0, g = 0, b = 0;
    int n = 0;
    for (int y = 0; y < image->height(); ++y)
        for (int x = 0; x < image->width(); ++x)
            if (mask->pixel(x, y) == qRgb(0, 0, 0)) {
                const QRgb p = image->pixel(x, y);
                r += qRed(p), g += qGreen(p), b += qBlue(p), ++n;
            }
    return n == 0 ? QColor() : QColor(int(r / n), int(g / n), int(b / n));
}

int Covered(const TGraphicSet& set, int slot) {
    const QImage* mask = set.TilePicture(slot, 1);
    int n = 0;
    for (int y = 0; y < mask->height(); ++y)
        for (int x = 0; x < mask->width(); ++x)
            n += mask->pixel(x, y) == qRgb(0, 0, 0);
    return n;
}

} // namespace

TEST(ShippedArt, BothTileSetsAreCompleteAndKeepTheMaskConvention) {
    for (const auto& [name, size] :
         {std::pair{"TilesBoxnaut", 50}, std::pair{"TilesBoxnautLarge", 100}}) {
        const QImage bitmap = Bitmap(name);
        ASSERT_FALSE(bitmap.isNull()) << name;
        TGraphicSet set;
        ASSERT_TRUE(LoadTileSetFromImage(set, bitmap)) << name;
        EXPECT_EQ(set.Count(), LargeTileCount) << name;
        EXPECT_EQ(set.TileWidth(), size) << name;
        const int area = size * size;
        for (const TTilePlace& place : TilePlacements(true, true)) {
            const QImage* image = set.TilePicture(place.Slot, 0);
            const QImage* mask = set.TilePicture(place.Slot, 1);
            ASSERT_NE(image, nullptr) << name << " slot " << place.Slot;
            ASSERT_NE(mask, nullptr);
            int faults = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    const QRgb m = mask->pixel(x, y);
                    if (m != qRgb(0, 0, 0) && m != qRgb(255, 255, 255)) ++faults;
                    if (m == qRgb(255, 255, 255) && image->pixel(x, y) != qRgb(0, 0, 0)) ++faults;
                }
            EXPECT_EQ(faults, 0) << name << " slot " << place.Slot;
            EXPECT_GT(Covered(set, place.Slot), area / 50) << name << " slot " << place.Slot;
        }
        // Walls fill their square; beams reach the edges so that neighbouring beams join.
        for (int wall : {1, 4, 5})
            EXPECT_EQ(Covered(set, wall), area) << name << " wall " << wall;
        const QImage* across = set.TilePicture(34, 1);
        const QImage* down = set.TilePicture(35, 1);
        EXPECT_EQ(across->pixel(0, size / 2), qRgb(0, 0, 0));
        EXPECT_EQ(across->pixel(size - 1, size / 2), qRgb(0, 0, 0));
        EXPECT_EQ(across->pixel(size / 2, 0), qRgb(255, 255, 255));
        EXPECT_EQ(down->pixel(size / 2, 0), qRgb(0, 0, 0));
        EXPECT_EQ(down->pixel(size / 2, size - 1), qRgb(0, 0, 0));
        // The four colour blocks differ clearly in colour.
        for (int a = 13; a <= 16; ++a)
            for (int b = a + 1; b <= 16; ++b) {
                const QColor ca = MeanColour(set, a), cb = MeanColour(set, b);
                const double distance =
                    std::hypot(ca.red() - cb.red(), ca.green() - cb.green(), ca.blue() - cb.blue());
                EXPECT_GT(distance, 80) << name << " blocks " << a << " and " << b;
            }
        // Every facing of the keeper is a picture of its own.
        for (int a : {3, 40, 41, 42})
            for (int b : {3, 40, 41, 42})
                if (a < b) {
                    EXPECT_NE(*set.TilePicture(a, 0), *set.TilePicture(b, 0)) << a << " " << b;
                }
    }
}

TEST(ShippedArt, BackgroundsAndCatalogueArePresent) {
    for (const char* name : {"WAVES", "SLATE", "NEBULA", "PARQUET"}) {
        const QImage picture = Bitmap(name);
        EXPECT_FALSE(picture.isNull()) << name;
        EXPECT_GE(picture.width(), 64) << name;
    }
    QFile ini(QDir(ArtFolder).filePath("Tiles.INI"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(ini.readAll());
    for (const char* line : {"[Tiles]", "TilesBoxnaut=", "TilesBoxnautLarge=", "[Misc]",
                             "Default=TilesBoxnaut", "[Default Backgrounds]", "Glimmora=WAVES"})
        EXPECT_TRUE(text.contains(line)) << line;
}
