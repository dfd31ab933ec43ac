// Finding picture files in the program folders and filling the master tile set from a bitmap.
#pragma once

#include "display/graphic_set.h"

#include <QString>
#include <QStringList>

namespace boxnaut {

// The folders searched for tile and background bitmaps: the current directory, then the
// program directory.
QStringList PictureFolders();

// Full path of baseName + ".BMP" in the first folder that holds it, letter case ignored;
// empty when none does. A name with a folder part is never looked up, so a name read from a
// settings file cannot reach outside the folders.
QString FindPictureFile(const QString& baseName, const QStringList& folders);

enum class TTileLoadResult {
    Loaded,
    CannotLoadTiles,  // no file under either name, or dimensions not accepted
    UnreadableBitmap, // the file exists but is no readable bitmap
};

struct TTileLoadOutcome {
    TTileLoadResult Result = TTileLoadResult::CannotLoadTiles;
    QString Path; // the file that was tried last (empty when none was found)
};

// Fills set from the bitmap of currentName; when that file is missing, currentName becomes
// startupName and the search is repeated once. On failure the set keeps its tiles.
TTileLoadOutcome LoadTileSet(TGraphicSet& set, QString& currentName, const QString& startupName,
                             const QStringList& folders = PictureFolders());

// Fills set from a decoded bitmap; false (set unchanged) when its dimensions are refused.
bool LoadTileSetFromImage(TGraphicSet& set, const QImage& bitmap);

} // namespace boxnaut
