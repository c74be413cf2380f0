#pragma once
#include <string>

#include "platform/math/Vector2.h"

/// One action of a tour script, with the line it was written on.
struct ScriptStep {
    enum class Kind {
        LookAt,        // path, seconds (< 0: until the gaze dwell finishes)
        Tap,           // path
        Drag,          // from, to, frames
        Wait,          // seconds
        WaitForScene,  // name
        LoadScene,     // name
        Mode,          // headMounted
        Language,      // english
        ExpectText,    // path, text
        ExpectScene,   // name
        ExpectSeen,    // name (the hot-spot key)
    };

    Kind kind = Kind::Wait;
    int line = 0;
    /// An object path from a root of the active scene ("Menu/Start").
    std::string path;
    /// A scene name or a hot-spot key.
    std::string name;
    std::string text;
    double seconds = -1.0;
    Vector2 from;
    Vector2 to;
    int frames = 0;
    bool headMounted = false;
    bool english = false;

    /// The step as a script line (paths and texts quoted where the syntax needs it).
    std::string ToString() const;
};
