#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/SceneManager.h"

class Runtime;

/// The tour with pictures: in a window until it closes, or offscreen up to a moment
/// whose picture is written to a PNG file.
class ViewerRun {
public:
    struct Options {
        std::vector<SceneManager::BuildEntry> buildList;  // scenes load by these names only
        std::string startScene;
        int width = 1280;
        int height = 720;
        std::string screenshot;  // the PNG to write
        double at = 0.0;         // seconds of real time (frames of 1/60 s) before the picture
        /// Drives the tour offscreen before the picture (e.g. a script), from the frame the
        /// start scene was asked for; the frames up to `at` follow it (when it ran past
        /// `at`, the picture is of the next frame). A non-zero result ends the run with
        /// that exit code and no picture.
        std::function<int(Runtime&)> prelude;
    };

    /// Opens a window and runs the tour on the real clock until the window closes.
    static int Windowed(const Options& options);
    /// Runs the tour offscreen on the manual clock for `at` seconds and writes the picture
    /// of the frame that reaches it. Exit code 0, or 1 with the reason on stderr.
    static int Screenshot(const Options& options);

    /// Parses "WxH" (both from 1 to 8192); false when it is not one.
    static bool ParseSize(const std::string& text, int& width, int& height);
    /// The frames the manual clock needs to reach `seconds` (at least one).
    static int FramesUntil(double seconds);
};
