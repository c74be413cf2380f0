#pragma once

/// Registers the gaze components and their enumerations (and the engine types they use).
void RegisterGazeTypes();
