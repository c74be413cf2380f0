#pragma once
#include <string>
#include <vector>

#include "Script.h"

/// Reads tour scripts: plain text, one action per line, run in order by ScriptRunner.
///
///     # Into the business cabin, to the meal tray.
///     language en
///     mode head-mounted
///     load scene Business
///     wait for scene Business
///     look at Down/Food                    # until the gaze dwell finishes
///     expect text Overlay/Progress "1 / 15"
///
/// The actions:
///
///     look at <path> [for <seconds>]   turn the camera rig toward the object; without
///                                      `for`, run until its hot spot's gaze dwell
///                                      finishes (a plain object: one frame)
///     tap <path>                       a UI element by its centre, else the screen point
///                                      where the tour camera sees the object
///     drag <x>,<y> <x>,<y> [<frames>]  a finger from one screen point (pixels, origin
///                                      bottom left) to another, over 30 frames by default
///     wait <seconds>                   tour time (frames of 1/60 s)
///     wait for scene <name>            until that scene has loaded (also when it loaded
///                                      since the previous `wait for scene`)
///     load scene <name>                ask for a scene of the scene list, as the tour's
///                                      loader does (in the background)
///     mode head-mounted | hand-held    the viewing mode, as the menu's buttons choose it
///     language en | zh                 the interface language
///     expect text <path> "<text>"      the object's Text shows exactly this
///     expect scene <name>              the active scene
///     expect seen <key>                the progress record holds the hot-spot key
///
/// A <path> names an object from a root of the active scene (or of the objects kept
/// across scenes), names joined by '/' ("Cabin/Meal Tray"); a <name> or <key> is the rest
/// of the line. Either may be written in double quotes, and must be when it contains a
/// '"' or a '#' after a blank (or, for `look at`, ends in "for <word>"). In quotes, \" stands for a quote and \\ for a backslash. Seconds are
/// decimal numbers from 0 to 3600, screen points decimal numbers, frames whole numbers
/// from 1 to 3600. Lines end in "\n" or "\r\n" and hold no other control character
/// than the tab. '#' outside quotes, at the start of a line or after a space or tab,
/// begins a comment; blank lines are skipped. Words are separated by spaces or tabs;
/// keywords are lower case.
///
/// Problems are reported as "FILE:LINE: message", every one of the script.
class ScriptParser {
public:
    struct Result {
        Script script;
        std::vector<std::string> errors;
        bool ok() const { return errors.empty(); }
    };

    static constexpr double kMaxSeconds = 3600.0;
    static constexpr int kMaxFrames = 3600;
    static constexpr int kDefaultDragFrames = 30;
    /// Screen points beyond this, in either direction, are a typing error.
    static constexpr float kMaxCoordinate = 100000.0f;

    /// Parses script text; `file` names it in the messages.
    static Result Parse(const std::string& text, const std::string& file);
    /// Reads and parses a script file.
    static Result ParseFile(const std::string& path);
};
