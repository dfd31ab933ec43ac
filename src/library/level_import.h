// Reading a level file of any kind we import: a Glimmora set or standard Sokoban text.
#pragma once

#include "levels/level_set.h"

#include <string>

namespace boxnaut {

// Clears pack and fills it from the file, recognised by its content: a Glimmora set (a
// binary file of the size its header asks for) or Sokoban text. setName gets the name a
// Glimmora set stores (text files store none: empty). On false, pack is empty and error
// says what is wrong, also for a file that is neither kind.
bool ImportLevelFile(const std::string& fileName, TLevelSet& pack, std::string& setName,
                     std::string& error);

} // namespace boxnaut
