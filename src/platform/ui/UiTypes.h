#pragma once

/// Registers the user-interface components, records and enumerations.
void RegisterUiTypes();
