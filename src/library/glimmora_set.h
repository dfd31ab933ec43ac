// Level set files of the companion program Glimmora (".dat"), read only and converted into
// levels of our own record.
#pragma once

#include "levels/level.h"
#include "levels/level_set.h"
#include "levels/stream.h"

#include <string>

namespace boxnaut {

// The author of converted levels whose record names none; the installation wizard gives
// converted packs the same author.
extern const char ConverterAuthor[];

constexpr int GlimmoraHeaderSize = 32;
constexpr int GlimmoraRecordSize = 308;
constexpr int GlimmoraSide = 15;

// A set file has no signature: it is one exactly when its size is 32 + 308 x N, N being
// the level count of its header. levelCount gets N when the answer is yes.
bool IsGlimmoraSet(const std::string& fileName, int& levelCount);
bool IsGlimmoraSet(TStream& file, int& levelCount);

// Appends every level of the set to pack and gives the set name without its padding. On
// false the levels read so far stay in pack; the caller discards it. A start square
// outside the 15 x 15 field fails the conversion.
bool ReadGlimmoraSet(TLevelSet& pack, const std::string& fileName, std::string& setName);
bool ReadGlimmoraSet(TLevelSet& pack, TStream& file, std::string& setName);

// Shrinks a level to the smallest rectangle holding its non-Floor squares and its start
// square. A level without grid, or whose start lies outside it, stays as it is.
void CropLevel(TLevel& level);

} // namespace boxnaut
