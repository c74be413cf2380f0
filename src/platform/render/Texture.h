#pragma once
#include <string>

#include "platform/core/Asset.h"
#include "platform/render/HideFlags.h"

enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2 };

/// Base of every image asset: a size in pixels and how it is sampled.
class Texture : public Asset {
public:
    explicit Texture(std::string name = "") : Asset(std::move(name)) {}

    int width() const { return width_; }
    int height() const { return height_; }

    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    HideFlags hideFlags = HideFlags::None;

protected:
    int width_ = 0;
    int height_ = 0;
};
