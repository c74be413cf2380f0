#pragma once
#include <string>
#include <vector>

#include "SceneList.h"

/// Runs the tour without a window on the manual clock (1/60 s frames) and prints what
/// happens: the engine's log lines as they are written, then a summary.
class HeadlessRunner {
public:
    struct Options {
        SceneList scenes;        // the build list; scenes load by these names only
        std::string startScene;  // a name of the list
        int frames = 600;
    };
    /// Returns the process exit code: 0, or 1 when the start scene did not load.
    static int Run(const Options& options);
};
