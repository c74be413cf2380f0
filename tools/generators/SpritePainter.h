#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "SpriteEntry.h"

/// Draws UI sprites: a rounded button or panel (or nothing, for a label) with its text
/// centred on it, in a TrueType font that holds both Latin and Chinese letters. Text is
/// set as large as fits; panels break long lines at spaces (or between Chinese letters)
/// and at "\n".
class SpritePainter {
public:
    /// Reads the font (a .ttf, or the first font of a .ttc); throws std::runtime_error.
    explicit SpritePainter(const std::filesystem::path& fontFile);
    ~SpritePainter();
    SpritePainter(const SpritePainter&) = delete;
    SpritePainter& operator=(const SpritePainter&) = delete;

    /// RGBA bytes, top row first, width × height of the sprite.
    std::vector<uint8_t> Paint(const SpriteEntry& sprite, const std::string& text) const;

private:
    struct Font;
    struct Line {
        std::u32string text;
        float width = 0;
    };

    float LineWidth(const std::u32string& text, float scale) const;
    std::vector<Line> Wrap(const std::u32string& text, float scale, float maxWidth, bool wrap) const;
    void DrawLine(std::vector<float>& coverage, int width, int height, const Line& line, float scale, float left,
                  float baseline) const;

    std::unique_ptr<Font> font_;
};
