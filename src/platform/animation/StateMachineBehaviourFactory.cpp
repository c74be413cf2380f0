/*
 * Turns names into behaviour types and types into objects, pairing the global type registry with a
 * map of makers. Clone goes through Create before copying fields, so a type without a maker can be
 * neither created nor cloned.
 */
#include "platform/animation/StateMachineBehaviourFactory.h"

namespace {
std::string WithScopeSeparators(std::string name) {
    // "A.B.Type" becomes "A::B::Type"; searching resumes at dot + 2, just past the inserted "::".
    for (size_t dot = name.find('.'); dot != std::string::npos; dot = name.find('.', dot + 2))
        name.replace(dot, 1, "::");
    return name;
}

// False for a null type, and also when the registry has no entry for the base.
bool IsBehaviourType(const TypeInfo* type) {
    const TypeInfo* base = TypeRegistry::Global().Of<StateMachineBehaviour>();
    return type && base && type->IsA(*base);
}
}  // namespace

StateMachineBehaviourFactory& StateMachineBehaviourFactory::Global() {
    static StateMachineBehaviourFactory factory;
    return factory;
}

const TypeInfo* StateMachineBehaviourFactory::FindType(std::string_view name) const {
    TypeRegistry& registry = TypeRegistry::Global();
    const TypeInfo* type = registry.Find(name);
    // The spelling as given wins; the converted one is tried only if nothing has that name.
    if (!type) type = registry.Find(WithScopeSeparators(std::string(name)));
    return IsBehaviourType(type) ? type : nullptr;
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviourFactory::Create(const TypeInfo& type) const {
    auto maker = makers_.find(type.type());
    if (maker == makers_.end()) return nullptr;
    std::unique_ptr<StateMachineBehaviour> behaviour = maker->second();
    behaviour->SetName(type.name());
    return behaviour;
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviourFactory::Clone(
    const StateMachineBehaviour& prototype) const {
    const TypeInfo* type = TypeRegistry::Global().TypeOf(prototype);
    if (!type) return nullptr;
    std::unique_ptr<StateMachineBehaviour> copy = Create(*type);
    if (!copy) return nullptr;
    auto& source = const_cast<StateMachineBehaviour&>(prototype);  // read only: GetFrom takes a mutable object
    // Static fields are skipped because they belong to the type, not to one copy.
    for (const FieldInfo* field : type->Fields())
        if (!field->isStatic) field->SetOn(*copy, field->GetFrom(source));
    return copy;
}
