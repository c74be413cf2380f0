#pragma once
#include <string>

#include "platform/core/Component.h"

template <class T>
class TypeBuilder;

/// Shows one icon under its object when the scene starts: before the first frame the
/// child at iConName (a name or a relative path) becomes active. Other children are not
/// touched; a name that no child has shows nothing.
class iConManager : public Component {
public:
    // Scene data.
    std::string iConName;

    static void Reflect(TypeBuilder<iConManager>& type);

protected:
    void Start() override;
};
