#pragma once
#include <string>

/// Runs a scene without a window on the manual clock and prints what happens.
class HeadlessRunner {
public:
    struct Options {
        std::string scenePath;
        int frames = 600;
    };
    /// Returns the process exit code: 0, or 1 when the scene did not load.
    static int Run(const Options& options);
};
