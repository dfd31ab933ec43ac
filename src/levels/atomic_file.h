// Writing a file so that a failure never loses the previous one.
#pragma once

#include "levels/stream.h"

#include <string>

namespace boxnaut {

// Writes go to a temporary file in the target's folder. Commit flushes it to disk and
// renames it over the target; without a successful Commit the temporary is removed and the
// old file stays as it was.
class TAtomicFile {
public:
    explicit TAtomicFile(std::string targetName);
    ~TAtomicFile();
    TAtomicFile(const TAtomicFile&) = delete;
    TAtomicFile& operator=(const TAtomicFile&) = delete;

    // Creates the temporary file; false when the folder cannot take one.
    bool Open();
    TFileStream& Stream() { return File; }
    // Publishes the written bytes under the target name; false (and nothing changed on disk)
    // when any write, the flush or the rename failed.
    bool Commit();
    // Drops the temporary file.
    void Abandon();

private:
    std::string Target;
    std::string TempName;
    TFileStream File;
};

// Writes a whole buffer atomically.
bool WriteWholeFile(const std::string& fileName, const void* data, std::size_t size);

} // namespace boxnaut
