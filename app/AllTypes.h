#pragma once

/// Registers the reflected types of every library linked into the executable.
void RegisterAllTypes();
