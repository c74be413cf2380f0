#pragma once

/// Registers the video player with its settings and enumerations, and the loader of
/// video descriptors.
void RegisterVideoTypes();
