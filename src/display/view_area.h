// Joining and intersecting view rectangles; empty means Right <= Left or Bottom <= Top.
#pragma once

#include "engine/view.h"

#include <QRect>

#include <algorithm>

namespace boxnaut {

inline TViewArea JoinAreas(const TViewArea& a, const TViewArea& b) {
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

inline TViewArea IntersectAreas(const TViewArea& a, const TViewArea& b) {
    return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
            std::min(a.Bottom, b.Bottom)};
}

inline bool IsEmptyArea(const TViewArea& a) {
    return a.Right <= a.Left || a.Bottom <= a.Top;
}

inline QRect AreaRect(const TViewArea& a) {
    if (IsEmptyArea(a)) return {};
    return QRect(a.Left, a.Top, a.Right - a.Left, a.Bottom - a.Top);
}

} // namespace boxnaut
