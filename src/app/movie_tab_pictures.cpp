// Drawing the replay buttons' pictures: stop square, play triangle, single and double steps.
#include "app/movie_tab_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace boxnaut {

namespace {

struct TInk {
    QColor Fill;
    QColor Edge;
};

// A triangle whose flat side stands at x and whose tip points by width (negative: left).
QPainterPath Triangle(double x, double width, double top, double height) {
    QPainterPath path;
    path.moveTo(x, top);
    path.lineTo(x + width, top + height / 2);
    path.lineTo(x, top + height);
    path.closeSubpath();
    return path;
}

QPainterPath Bar(double x, double top, double width, double height) {
    QPainterPath path;
    path.addRect(x, top, width, height);
    return path;
}

QPainterPath Shape(TReplayPicture picture) {
    // Pictures are centred in 28 x 18 and stand 14 pixels high.
    constexpr double Top = 2, Height = 14;
    QPainterPath path;
    switch (picture) {
    case TReplayPicture::Stop:
        path.addRect(8, 3, 12, 12);
        break;
    case TReplayPicture::Play:
        path = Triangle(9, 12, Top, Height);
        break;
    case TReplayPicture::Back1:
        path = Bar(7.5, Top, 3, Height).united(Triangle(20.5, -9.5, Top, Height));
        break;
    case TReplayPicture::Forward1:
        path = Triangle(7.5, 9.5, Top, Height).united(Bar(17.5, Top, 3, Height));
        break;
    case TReplayPicture::Back10:
        path = Triangle(14, -9, Top, Height).united(Triangle(23, -9, Top, Height));
        break;
    case TReplayPicture::Forward10:
        path = Triangle(5, 9, Top, Height).united(Triangle(14, 9, Top, Height));
        break;
    }
    return path;
}

TInk InkOf(TReplayPicture picture) {
    switch (picture) {
    case TReplayPicture::Stop:
        return {QColor(196, 40, 36), QColor(112, 18, 16)};
    case TReplayPicture::Play:
        return {QColor(40, 158, 64), QColor(18, 86, 32)};
    default:
        return {QColor(52, 82, 140), QColor(24, 40, 78)};
    }
}

QPixmap Draw(const QPainterPath& shape, const TInk& ink, bool raised) {
    QPixmap pixmap(ReplayPictureSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The greyed form is the old embossed look: a white copy one pixel down and right.
    if (raised) painter.fillPath(shape.translated(1, 1), Qt::white);
    painter.setPen(QPen(ink.Edge, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(ink.Fill);
    painter.drawPath(shape);
    return pixmap;
}

} // namespace

QIcon ReplayButtonIcon(TReplayPicture picture) {
    const QPainterPath shape = Shape(picture);
    QIcon icon;
    icon.addPixmap(Draw(shape, InkOf(picture), false), QIcon::Normal);
    icon.addPixmap(Draw(shape, {QColor(160, 160, 160), QColor(128, 128, 128)}, true),
                   QIcon::Disabled);
    return icon;
}

} // namespace boxnaut
