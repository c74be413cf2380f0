#pragma once
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/SceneError.h"
#include "platform/math/Color.h"
#include "platform/render/Color32.h"
#include "platform/render/Texture.h"

enum class CubemapFace { PositiveX = 0, NegativeX = 1, PositiveY = 2, NegativeY = 3, PositiveZ = 4, NegativeZ = 5 };

/// Six square faces of one size: a sky seen from inside. Loaded from a descriptor file
/// (JSON) that lists six images, or made at run time (one colour, or filled per pixel).
///
/// Descriptor ("….cubemap" or "….cubemap.json"):
///   {"faces": ["px.png", "nx.png", "py.png", "ny.png", "pz.png", "nz.png"]}
///   {"faces": {"right": …, "left": …, "up": …, "down": …, "front": …, "back": …}}
///   {"size": 16, "color": [r, g, b]}     (generated, one colour)
/// Face paths are relative to the descriptor's folder, or asset paths ("assets/…").
class Cubemap : public Texture {
public:
    static constexpr int kFaces = 6;

    Cubemap() = default;
    explicit Cubemap(int size, const Color& color = Color::black());

    int size() const { return width_; }
    Color GetPixel(CubemapFace face, int x, int y) const;
    void SetPixel(CubemapFace face, int x, int y, const Color& color);
    const std::vector<Color32>& face(CubemapFace which) const { return faces_[static_cast<int>(which)]; }
    void Apply() { ++updateCount_; }
    uint64_t updateCount() const { return updateCount_; }

    static std::unique_ptr<Asset> LoadAsset(const std::filesystem::path& fullPath, const std::string& assetPath,
                                            SceneErrors& errors);

private:
    void Resize(int size, const Color& color);

    std::array<std::vector<Color32>, kFaces> faces_;
    uint64_t updateCount_ = 0;
};
