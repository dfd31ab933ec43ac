// Background pictures of the play field, drawn from code.
#pragma once

#include <QImage>
#include <QString>

#include <vector>

namespace artgen {

struct TBackgroundArt {
    QString Name; // file base name
    QImage Picture;
};

std::vector<TBackgroundArt> DrawBackgrounds();

} // namespace artgen
