// The pictures of the movie tab's six replay buttons.
#pragma once

#include <QIcon>
#include <QSize>

namespace boxnaut {

enum class TReplayPicture { Stop, Play, Back10, Back1, Forward1, Forward10 };

// Every picture is drawn at this size, with a greyed form for the disabled button.
constexpr QSize ReplayPictureSize(28, 18);

QIcon ReplayButtonIcon(TReplayPicture picture);

} // namespace boxnaut
