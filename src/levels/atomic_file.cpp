// Temporary file beside the target, renamed into place on success.
#include "levels/atomic_file.h"

#include "levels/binary_io.h"

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace boxnaut {

TAtomicFile::TAtomicFile(std::string targetName) : Target(std::move(targetName)) {}

TAtomicFile::~TAtomicFile() {
    Abandon();
}

bool TAtomicFile::Open() {
    Abandon();
    std::vector<char> pattern(Target.begin(), Target.end());
    const char suffix[] = ".tmp-XXXXXX";
    pattern.insert(pattern.end(), suffix, suffix + sizeof(suffix)); // includes the terminator
    const int fd = mkstemp(pattern.data());
    if (fd < 0) return false;
    TempName = pattern.data();
    // A file that already exists keeps its permission bits; a new one gets the usual ones.
    struct stat st {};
    mode_t mode = 0666;
    if (stat(Target.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
        mode |= S_IWUSR; // a read-only file of that name is replaced, and the new one writable
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode &= ~mask;
    }
    fchmod(fd, mode);
    close(fd);
    if (!File.Open(TempName, TFileStream::Create)) {
        std::remove(TempName.c_str());
        TempName.clear();
        return false;
    }
    return true;
}

bool TAtomicFile::Commit() {
    if (TempName.empty()) return false;
    bool ok = File.Sync();
    if (!File.Close()) ok = false;
    if (ok && std::rename(TempName.c_str(), Target.c_str()) != 0) ok = false;
    if (!ok) {
        std::remove(TempName.c_str());
    }
    TempName.clear();
    return ok;
}

void TAtomicFile::Abandon() {
    if (TempName.empty()) return;
    File.Close();
    std::remove(TempName.c_str());
    TempName.clear();
}

bool WriteWholeFile(const std::string& fileName, const void* data, std::size_t size) {
    TAtomicFile file(fileName);
    if (!file.Open()) return false;
    if (!WriteExact(file.Stream(), data, size)) return false;
    return file.Commit();
}

} // namespace boxnaut
