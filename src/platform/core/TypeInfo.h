#pragma once
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/FieldInfo.h"
#include "platform/core/MethodInfo.h"

class Component;

/// Everything the registry knows of one type: its name (with namespace), base, factory,
/// fields and properties in declaration order, bindable methods and enumerators.
class TypeInfo {
public:
    TypeInfo(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}

    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    const TypeInfo* base() const { return base_; }
    bool IsComponent() const { return static_cast<bool>(factory_) || isComponent_; }
    bool IsEnum() const { return !enumerators_.empty(); }

    /// Public and non-public fields: the type's own in declaration order, then its bases'.
    std::vector<const FieldInfo*> Fields() const;
    /// Properties in the same order; one redeclared by a derived type is listed once.
    std::vector<const PropertyInfo*> Properties() const;
    const std::vector<FieldInfo>& OwnFields() const { return fields_; }
    const std::vector<PropertyInfo>& OwnProperties() const { return properties_; }

    const FieldInfo* FindField(std::string_view name) const;
    const PropertyInfo* FindProperty(std::string_view name) const;
    /// The method of this name (any argument kind) on this type or a base.
    const MethodInfo* FindMethod(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name, ArgumentKind argument) const;

    bool IsA(const TypeInfo& other) const;

    /// A new component of this type (nullptr for abstract and non-component types).
    std::unique_ptr<Component> Create() const;
    /// For compound value types: the value inside an std::any holding one, for writing.
    void* ValuePointer(std::any& value) const { return valuePointer_ ? valuePointer_(value) : nullptr; }

    /// The instance of this type inside an object (nullptr when it is not one).
    void* InstanceIn(Object& object) const { return objectPointer_ ? objectPointer_(object) : nullptr; }

    const std::vector<std::pair<std::string, int>>& Enumerators() const { return enumerators_; }
    bool EnumValue(std::string_view name, int& value) const;

private:
    template <class T>
    friend class TypeBuilder;
    friend class TypeRegistry;

    std::string name_;
    std::type_index type_;
    const TypeInfo* base_ = nullptr;
    bool isComponent_ = false;
    std::function<std::unique_ptr<Component>()> factory_;
    std::function<void*(std::any&)> valuePointer_;
    std::function<void*(Object&)> objectPointer_;
    std::vector<FieldInfo> fields_;
    std::vector<PropertyInfo> properties_;
    std::vector<MethodInfo> methods_;
    std::vector<std::pair<std::string, int>> enumerators_;
};
