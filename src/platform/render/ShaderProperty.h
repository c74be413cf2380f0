/*
 * Describes one shader property as plain data. Each factory function fills the fields its kind
 * uses and sets the others to zero or None, and `type` tells a reader which of them count.
 */
#pragma once
#include <string>

#include "platform/math/Vector4.h"

enum class ShaderPropertyType { Color = 0, Vector = 1, Float = 2, Range = 3, Texture = 4, Int = 5 };
/// What a texture property samples.
enum class TextureDimension { None = 0, Tex2D = 2, Cube = 4 };

/// One property a shader declares: its name, kind and default value (a colour or vector
/// in `defaultVector`, a number in `defaultFloat`).
struct ShaderProperty {
    std::string name;
    ShaderPropertyType type = ShaderPropertyType::Float;
    float defaultFloat = 0.0f;
    Vector4 defaultVector{};
    TextureDimension dimension = TextureDimension::None;
    // Only Range sets the limits. For other kinds both are 0, which means no range and not a range
    // of zero width.
    float rangeMin = 0.0f;
    float rangeMax = 0.0f;

    // The factories fill the struct by position, so reordering or inserting a field means changing
    // all five.
    static ShaderProperty Number(std::string name, float value) {
        return {std::move(name), ShaderPropertyType::Float, value, {}, TextureDimension::None, 0, 0};
    }
    // The default is stored as given, without being clamped to the limits.
    static ShaderProperty Range(std::string name, float value, float min, float max) {
        return {std::move(name), ShaderPropertyType::Range, value, {}, TextureDimension::None, min, max};
    }
    static ShaderProperty Colour(std::string name, const Vector4& value) {
        return {std::move(name), ShaderPropertyType::Color, 0, value, TextureDimension::None, 0, 0};
    }
    static ShaderProperty Vector(std::string name, const Vector4& value) {
        return {std::move(name), ShaderPropertyType::Vector, 0, value, TextureDimension::None, 0, 0};
    }
    static ShaderProperty Texture(std::string name, TextureDimension dimension = TextureDimension::Tex2D) {
        return {std::move(name), ShaderPropertyType::Texture, 0, {}, dimension, 0, 0};
    }
};
