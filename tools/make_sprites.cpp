// Draws every sprite of the sprite list in each language: <out>/<lang>/<name>.png.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "generators/PngFile.h"
#include "generators/SpritePainter.h"
#include "generators/SpriteEntry.h"
#include "generators/TextFile.h"
#include "generators/ToolArguments.h"

int main(int argc, char** argv) {
    // --list the sprite list (JSON), --font a font with Latin and Chinese letters, --out folder.
    try {
        const ToolArguments arguments(argc, argv, {"list", "font", "out"});
        const std::filesystem::path list = arguments.Required("list"), font = arguments.Required("font");
        const std::filesystem::path out = arguments.Required("out");
        const auto sprites = SpriteEntry::ParseList(TextFile::Read(list));
        const SpritePainter painter(font);
        for (const char* language : SpriteEntry::kLanguages) {
            // Sprites dropped from the list go too.
            std::filesystem::remove_all(out / language);
            for (const SpriteEntry& sprite : sprites)
                PngFile::Write(out / language / (sprite.name + ".png"), painter.Paint(sprite, sprite.texts.at(language)),
                               sprite.width, sprite.height, 4);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_sprites: %s\n", error.what());
        return 1;
    }
    return 0;
}
