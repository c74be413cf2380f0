/*
 * Enters the tween enumerations, record and components in the global type registry under their
 * qualified names.
 */
#include "tween/TweenTypes.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/core/TypeRegistry.h"
#include "tween/EaseType.h"
#include "tween/ValueToAction.h"
#include "tween/ValueToDemo.h"
#include "tween/ValueType.h"
#include "tween/test.h"

namespace {
// The position in kEaseTypeNames is the enumerator's value, so the array's order decides the
// numbers registered.
std::vector<std::pair<std::string, int>> EaseTypeEnumerators() {
    std::vector<std::pair<std::string, int>> enumerators;
    for (std::size_t value = 0; value < Quenlar::kEaseTypeNames.size(); ++value)
        enumerators.emplace_back(std::string(Quenlar::kEaseTypeNames[value]), static_cast<int>(value));
    return enumerators;
}
}  // namespace

void RegisterTweenTypes() {
    TypeRegistry& registry = TypeRegistry::Global();
    registry.AddEnum<Quenlar::EaseType>("Quenlar::EaseType", EaseTypeEnumerators());
    // These pairs are written out by hand, so a change to ValueType must be repeated here.
    registry.AddEnum<Quenlar::ValueType>("Quenlar::ValueType", {{"_float", 0}, {"_float_array", 1}, {"other", 2}});
    registry.Add<Test::test>("Test::test");
    registry.Add<Quenlar::ValueToAction, Component>("Quenlar::ValueToAction");
    registry.Add<Test::ValueToDemo, Component>("Test::ValueToDemo");
}
