#pragma once
#include <ostream>

#include "SceneList.h"

class Settings;

/// `cabin-tour progress`: the stored progress record as a person reads it, and
/// `progress --reset`: the record cleared.
class ProgressCommand {
public:
    /// Prints the seen keys of each cabin's registries and of the shared keys, each with
    /// the times it was seen, and "n / total". Exit code 0, or 1 when the stored record
    /// cannot be read.
    static int Show(Settings& settings, int total, std::ostream& out);
    /// Deletes the record, and an unreadable one kept aside, and waits until the store has
    /// written that; prints what was cleared. Exit code 0.
    static int Reset(Settings& settings, std::ostream& out);
    /// The number of keys the tour has, as the scenes' progress counters give it (their
    /// allCount; the largest where they differ); 0 without a counter. Problems loading
    /// the scenes go to `errors`.
    static int TotalOf(const SceneList& scenes, SceneErrors& errors);
};
