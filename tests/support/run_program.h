// Runs a program through the shell and collects its standard output and exit status.
#pragma once

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace boxnaut::testing {

struct TProgramRun {
    int Code = -1; // exit status, -1 when the program did not exit normally
    std::string Out;
};

// commandLine goes to the shell as it is; standard error is dropped.
inline TProgramRun RunProgram(const std::string& commandLine) {
    TProgramRun run;
    FILE* pipe = popen((commandLine + " 2>/dev/null").c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.Out.append(buffer, n);
    const int status = pclose(pipe);
    run.Code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace boxnaut::testing
