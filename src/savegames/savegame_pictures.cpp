// The built-in pictures of the load dialog and the preview's BMP encoding and decoding.
#include "savegames/savegame_pictures.h"

#include "savegames/savegame_file.h"

#include <QBuffer>
#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <cstdlib>

namespace boxnaut {

namespace {

QPixmap Transparent(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

int32_t Int32At(const std::vector<uint8_t>& b, std::size_t at) {
    return static_cast<int32_t>(
        static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
        (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24));
}

int16_t Int16At(const std::vector<uint8_t>& b, std::size_t at) {
    return static_cast<int16_t>(b[at] | (b[at + 1] << 8));
}

} // namespace

QPixmap FolderPicture(int size) {
    QPixmap pixmap = Transparent(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 16.0, size / 16.0);
    const QPen outline(QColor(128, 96, 0), 16.0 / size);
    p.setPen(outline);
    // The tab behind, then the front of the folder a little lighter.
    QPainterPath back;
    back.moveTo(1, 3.5);
    back.lineTo(6, 3.5);
    back.lineTo(7.5, 5);
    back.lineTo(15, 5);
    back.lineTo(15, 13.5);
    back.lineTo(1, 13.5);
    back.closeSubpath();
    p.setBrush(QColor(222, 170, 40));
    p.drawPath(back);
    QPainterPath front;
    front.moveTo(1, 13.5);
    front.lineTo(2.5, 7);
    front.lineTo(15.5, 7);
    front.lineTo(15, 13.5);
    front.closeSubpath();
    p.setBrush(QColor(250, 210, 90));
    p.drawPath(front);
    return pixmap;
}

QPixmap SavegamePicture(int size) {
    QPixmap pixmap = Transparent(size);
    QPainter p(&pixmap);
    const int margin = size >= 64 ? size / 16 : 1;
    const QRect card(margin, margin, size - 2 * margin, size - 2 * margin);
    p.fillRect(card, QColor(192, 192, 192));
    p.setPen(QPen(QColor(96, 96, 96), size >= 64 ? 2 : 1));
    p.drawRect(card.adjusted(0, 0, -1, -1));
    if (size < 64) {
        // Too small for words: a dark band where the title would be.
        p.fillRect(QRect(card.left() + 2, card.top() + 3, card.width() - 4, 3), QColor(64, 64, 96));
        p.fillRect(QRect(card.left() + 2, card.bottom() - 5, card.width() - 4, 2),
                   QColor(96, 96, 96));
        return pixmap;
    }
    p.setPen(QColor(32, 32, 80));
    QFont title = p.font();
    title.setBold(true);
    title.setPixelSize(size / 6);
    p.setFont(title);
    p.drawText(QRect(card.left(), card.top() + size / 10, card.width(), size / 4), Qt::AlignCenter,
               "Boxnaut");
    p.fillRect(QRect(card.left() + size / 8, card.center().y() - 1, card.width() - size / 4, 2),
               QColor(96, 96, 96));
    QFont words = title;
    words.setPixelSize(size / 9);
    p.setFont(words);
    p.setPen(QColor(48, 48, 48));
    p.drawText(QRect(card.left(), card.bottom() - size / 3, card.width(), size / 4),
               Qt::AlignCenter, "SAVE GAME");
    return pixmap;
}

std::vector<uint8_t> EncodePreview(const QImage& picture) {
    if (picture.isNull()) return {};
    const QImage scaled = picture.convertToFormat(QImage::Format_RGB32)
                              .scaled(SavegamePreviewSize, SavegamePreviewSize,
                                      Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!scaled.save(&buffer, "BMP")) return {};
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

QImage DecodePreview(const std::vector<uint8_t>& bytes) {
    // File header (14 bytes), then an information header that gives the size.
    if (bytes.size() < 26 || bytes[0] != 'B' || bytes[1] != 'M') return {};
    const int32_t infoSize = Int32At(bytes, 14);
    int32_t width = 0, height = 0, bitsPerPixel = 0, compression = 0;
    if (infoSize == 12) {
        width = Int16At(bytes, 18);
        height = Int16At(bytes, 20);
        bitsPerPixel = Int16At(bytes, 24);
    } else if (infoSize >= 40 && bytes.size() >= 34) {
        width = Int32At(bytes, 18);
        height = Int32At(bytes, 22);
        bitsPerPixel = Int16At(bytes, 28);
        compression = Int32At(bytes, 30);
    }
    if (width != SavegamePreviewSize ||
        (height != SavegamePreviewSize && height != -SavegamePreviewSize))
        return {};
    // The decoder fills missing rows of a cut-off file; such a preview counts as damaged.
    const bool plain = compression == 0 || compression == 3;
    if (plain) {
        const int64_t rowBytes = (static_cast<int64_t>(width) * bitsPerPixel + 31) / 32 * 4;
        const int64_t pixels = Int32At(bytes, 10);
        if (bitsPerPixel <= 0 || pixels < 0 ||
            pixels + rowBytes * SavegamePreviewSize > static_cast<int64_t>(bytes.size()))
            return {};
    }
    QImage image;
    if (!image.loadFromData(bytes.data(), static_cast<int>(bytes.size()), "BMP")) return {};
    if (image.width() != SavegamePreviewSize || image.height() != SavegamePreviewSize) return {};
    return image;
}

} // namespace boxnaut
