#pragma once

/// Registers the reflected types of every engine service.
void RegisterPlatformTypes();
