// Forcing write failures in tests: a file size limit, a full disk and a folder the writer may
// not change, each around a file that already holds earlier contents.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace testsupport {

// A fresh folder under the system's temporary folder, removed with everything in it.
struct TempFolder {
    std::filesystem::path Path;
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "boxnaut-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        Path = pattern;
    }
    ~TempFolder() {
        chmod(Path.c_str(), 0755);
        std::error_code ec;
        std::filesystem::remove_all(Path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string operator/(const std::string& name) const { return (Path / name).string(); }
    // The names in the folder, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(Path))
            names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
};

inline std::vector<uint8_t> FileBytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
}

// Written with the standard library, so a fixture never depends on the writer under test.
inline bool PutFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

// Runs write with files limited to a few bytes; SIGXFSZ is ignored so the write fails with EFBIG.
inline bool WithFileSizeLimit(const std::function<bool()>& write) {
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool ok = write();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    return ok;
}

// Runs write in a child process without root rights, so that folder permissions apply.
// Returns write's result as 0 or 1, or -1 when no such process could be made.
inline int AsUnprivileged(const std::function<bool()>& write) {
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(77);
        _exit(write() ? 1 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 77) return -1;
    return WEXITSTATUS(status);
}

// A file system of a few pages mounted for one test (root only) and filled to the last byte.
class FullDisk {
public:
    FullDisk() {
        mounted_ = mount("tmpfs", folder_.Path.c_str(), "tmpfs", 0, "size=64k,mode=0755") == 0;
    }
    ~FullDisk() {
        if (mounted_) umount2(folder_.Path.c_str(), MNT_DETACH);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    bool Mounted() const { return mounted_; }
    const TempFolder& Folder() const { return folder_; }
    // Takes every free block with a file of this name; true when the disk is then full.
    bool Fill(const std::string& fillerName) {
        std::FILE* filler = std::fopen((folder_ / fillerName).c_str(), "wb");
        if (!filler) return false;
        const std::vector<char> block(4096, 'x');
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size()) {
        }
        std::fclose(filler);
        const std::string probe = folder_ / "probe";
        const bool full = !PutFile(probe, {1});
        std::remove(probe.c_str());
        return full;
    }

private:
    TempFolder folder_;
    bool mounted_ = false;
};

enum class WriteFault { FileSizeLimit, FullDisk, ReadOnlyFolder };
inline const WriteFault AllWriteFaults[] = {WriteFault::FileSizeLimit, WriteFault::FullDisk,
                                            WriteFault::ReadOnlyFolder};
inline const char* FaultText(WriteFault fault) {
    switch (fault) {
    case WriteFault::FileSizeLimit:
        return "FileSizeLimit";
    case WriteFault::FullDisk:
        return "FullDisk";
    default:
        return "ReadOnlyFolder";
    }
}
inline std::string FaultName(const ::testing::TestParamInfo<WriteFault>& info) {
    return FaultText(info.param);
}
// Names the fault where GoogleTest shows the parameter, among them the names CTest lists.
inline void PrintTo(WriteFault fault, std::ostream* out) {
    *out << FaultText(fault);
}

// What became of one write under a fault; Skipped names why the fault could not be made.
struct WriteAttempt {
    std::string Skipped;
    bool Reported = true; // the writer's result
    std::vector<uint8_t> After;
    std::vector<std::string> Names, ExpectedNames;
};

// Puts previous into fileName inside a fresh folder, sets up fault and runs write(path).
inline WriteAttempt AttemptWrite(WriteFault fault, const std::string& fileName,
                                 const std::vector<uint8_t>& previous,
                                 const std::function<bool(const std::string&)>& write) {
    WriteAttempt attempt;
    attempt.ExpectedNames = {fileName};
    auto finish = [&](const TempFolder& folder, const std::string& path) {
        attempt.After = FileBytes(path);
        attempt.Names = folder.Names();
    };
    if (fault == WriteFault::FullDisk) {
        FullDisk disk;
        if (!disk.Mounted()) {
            attempt.Skipped = "no tmpfs can be mounted here (needs root outside a container)";
            return attempt;
        }
        const std::string path = disk.Folder() / fileName;
        if (!PutFile(path, previous) || !disk.Fill("filler")) {
            attempt.Skipped = "the small disk could not be filled";
            return attempt;
        }
        attempt.ExpectedNames.push_back("filler");
        std::sort(attempt.ExpectedNames.begin(), attempt.ExpectedNames.end());
        attempt.Reported = write(path);
        finish(disk.Folder(), path);
        return attempt;
    }
    TempFolder folder;
    const std::string path = folder / fileName;
    if (!PutFile(path, previous)) std::abort();
    if (fault == WriteFault::FileSizeLimit) {
        attempt.Reported = WithFileSizeLimit([&] { return write(path); });
    } else {
        chmod(folder.Path.c_str(), 0555);
        const int result = AsUnprivileged([&] { return write(path); });
        chmod(folder.Path.c_str(), 0755);
        if (result < 0) {
            attempt.Skipped = "no unprivileged process available";
            return attempt;
        }
        attempt.Reported = result == 1;
    }
    finish(folder, path);
    return attempt;
}

// A failed write reports failure, keeps the previous file byte for byte and leaves nothing.
inline void ExpectPreviousKept(const WriteAttempt& attempt, const std::vector<uint8_t>& previous) {
    EXPECT_FALSE(attempt.Reported);
    EXPECT_EQ(attempt.After, previous);
    EXPECT_EQ(attempt.Names, attempt.ExpectedNames);
}

} // namespace testsupport
