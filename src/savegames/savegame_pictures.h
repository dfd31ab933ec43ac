// Pictures of the savegame dialogs: the two built-in ones and the preview's BMP form.
#pragma once

#include <QImage>
#include <QPixmap>

#include <cstdint>
#include <vector>

namespace boxnaut {

// The folder picture of drive and folder entries, size x size pixels.
QPixmap FolderPicture(int size);
// The generic savegame picture: a grey card with the program's name and SAVE GAME.
QPixmap SavegamePicture(int size);

// picture stretched without keeping its proportions to 128 x 128 and encoded as a BMP file;
// empty when picture is null or cannot be encoded.
std::vector<uint8_t> EncodePreview(const QImage& picture);
// The picture of a preview block: a BMP file of exactly 128 x 128 pixels. Anything else,
// damaged bytes included, gives a null image; the size is checked in the file's header
// before anything is decoded.
QImage DecodePreview(const std::vector<uint8_t>& bytes);

} // namespace boxnaut
