#pragma once

/// Application state of the current runtime.
class Application {
public:
    /// True while the scene is played; false while it is edited.
    static bool isPlaying();
    /// True when running inside the scene-editing tools (edit mode or play mode there).
    static bool isEditor();
    static int targetFrameRate();
    static void SetTargetFrameRate(int rate);
};
