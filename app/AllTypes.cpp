#include "AllTypes.h"

#include "platform/core/TypeRegistry.h"

void RegisterAllTypes() {
    // The core's types come with the registry itself.
    TypeRegistry::Global();
}
