#pragma once

/// Registers the tour components, the progress records and their enumerations (and the
/// gaze and camera types they use).
void RegisterTourTypes();
