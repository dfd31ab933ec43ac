// Fills a program folder for the end-to-end test: level packs converted from Sokoban text
// files, and a plain tile set with its catalogue when the build drew no tile art.
#include "library/sokoban_text.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: e2e_folder FOLDER [LEVELS.xsb ...]\n");
        return 1;
    }
    QGuiApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]) + "/";
    for (int i = 2; i < argc; ++i) {
        boxnaut::TLevelSet pack;
        std::string error;
        if (!boxnaut::ReadSokobanTextFile(argv[i], pack, error)) {
            std::fprintf(stderr, "%s: %s\n", argv[i], error.c_str());
            return 2;
        }
        const QString name = folder + QFileInfo(QString::fromLocal8Bit(argv[i])).completeBaseName();
        if (!pack.SaveToFile((name + ".lp0").toStdString())) return 2;
    }
    if (!QFile::exists(folder + "Tiles.INI")) {
        QImage bitmap(24 * 51, 408, QImage::Format_RGB32);
        bitmap.fill(Qt::black);
        QPainter painter(&bitmap);
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 24; ++col)
                painter.fillRect(col * 51, row * 102, 50, 50,
                                 QColor((col * 37 + 40) % 256, (row * 61 + col * 11) % 256, 160));
        painter.end();
        if (!bitmap.save(folder + "TilesPlain.BMP", "BMP")) return 2;
        QFile ini(folder + "Tiles.INI");
        if (!ini.open(QIODevice::WriteOnly)) return 2;
        ini.write("[Tiles]\r\nTilesPlain=Plain\r\n[Misc]\r\nDefault=TilesPlain\r\n");
    }
    return 0;
}
