#pragma once
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

/// One run of the cabin-tour executable on the source tree's assets.
struct TourProcess {
    int exitCode = -1;
    std::string output;  // stdout and stderr together

    /// Runs `cabin-tour --root <source tree> --data-dir <dataDir> <arguments>`.
    static TourProcess Run(const std::filesystem::path& dataDir, const std::string& arguments) {
        const std::string command = std::string(CABIN_TOUR_EXE) + " --root " + CABIN_SOURCE_DIR + " --data-dir " +
                                    dataDir.string() + " " + arguments + " 2>&1";
        TourProcess run;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return run;
        std::array<char, 512> buffer{};
        while (fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
        const int status = pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    bool Says(const std::string& text) const { return output.find(text) != std::string::npos; }
};
