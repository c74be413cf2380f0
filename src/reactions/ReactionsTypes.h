#pragma once

/// Registers the cabin reactions, callers and toggles (and the tour types they use).
void RegisterReactionsTypes();
