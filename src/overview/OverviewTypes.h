#pragma once

/// Registers the airplane overview's components, records and enumerations (with the
/// engine types they build on).
void RegisterOverviewTypes();
