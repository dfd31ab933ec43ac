// The one conversion between the 8-bit texts of files (Windows-1252) and UTF-8 display text.
#pragma once

#include <string>

namespace boxnaut {

std::string Win1252ToUtf8(const std::string& bytes);
// Characters that Windows-1252 cannot hold become '?'; invalid UTF-8 bytes too.
std::string Utf8ToWin1252(const std::string& utf8);

} // namespace boxnaut
