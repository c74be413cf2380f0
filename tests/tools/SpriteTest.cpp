/*
 * Checks the generated sprite images, the painter that draws their text and the parser of their
 * list. The first two tests decode finished files through LoadSprite and compare them with
 * tools/sprites.json or with each other, so the sprites must be generated beforehand. The painter
 * test draws into memory instead and wraps the bytes in the same image type, so that InkIn can
 * count letter pixels in both. The last test feeds ParseList short JSON texts, most of them
 * faulty.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "generators/SpritePainter.h"
#include "generators/SpriteEntry.h"
#include "generators/TextFile.h"
#include "platform/core/AssetStore.h"
#include "platform/render/ImageCodec.h"

namespace {

// The painter test loads this font by its absolute path, so it depends on the font being installed
// there.
const char* const kFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

ImageCodec::Image LoadSprite(const std::string& language, const std::string& name) {
    ImageCodec::Image image;
    std::string error;
    const std::string path = "assets/generated/sprites/" + language + "/" + name + ".png";
    // A fatal assertion cannot be used in a function that returns a value, so a failed decode is
    // recorded here and the caller goes on with whatever the image holds.
    EXPECT_TRUE(ImageCodec::DecodeFile(AssetStore::Global().Resolve(path).string(), image, error)) << path << ": " << error;
    return image;
}

/// Bright, opaque pixels: the letters (the backgrounds are dark or clear).
int InkIn(const ImageCodec::Image& image, int x0, int y0, int x1, int y1) {
    int ink = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // The bounds are half-open and are not checked against the image, so callers must stay
            // inside it. A column past the width would read from the next row.
            const Color32& p = image.pixels[static_cast<size_t>(y) * image.width + x];
            ink += p.a > 200 && p.r > 200 && p.g > 200 && p.b > 200;
        }
    return ink;
}

nlohmann::json SpriteList() { return nlohmann::json::parse(TextFile::Read(std::string(CABIN_SOURCE_DIR) + "/tools/sprites.json")); }

}  // namespace

TEST(Sprites, EveryListedSpriteExistsInBothLanguagesAtItsSize) {
    const nlohmann::json list = SpriteList();
    for (const auto& [name, entry] : list.items())
        for (const char* language : SpriteEntry::kLanguages) {
            const ImageCodec::Image image = LoadSprite(language, name);
            EXPECT_EQ(image.width, entry["w"].get<int>()) << language << "/" << name;
            EXPECT_EQ(image.height, entry["h"].get<int>()) << language << "/" << name;
        }
}

// The letters sit in the middle of a button, its rounded corners stay clear, and the
// Chinese and English buttons carry different letters.
TEST(Sprites, TextInkIsCentredAndDiffersByLanguage) {
    const ImageCodec::Image zh = LoadSprite("zh", "start");
    const ImageCodec::Image en = LoadSprite("en", "start");
    // The pixel comparison below walks both images with one index, which is only valid when their
    // sizes agree.
    ASSERT_EQ(zh.width, en.width);
    ASSERT_EQ(zh.height, en.height);
    const int w = zh.width, h = zh.height;
    for (const ImageCodec::Image* image : {&zh, &en}) {
        // More than a hundredth of the sprite's area must be ink within its middle. For 200 by 60
        // that is over 120 pixels in columns 50 to 149 and rows 20 to 39.
        EXPECT_GT(InkIn(*image, w / 4, h / 3, 3 * w / 4, 2 * h / 3), w * h / 100);
        EXPECT_EQ(InkIn(*image, 0, 0, w / 10, h / 5), 0);  // no letters near the edge
        EXPECT_EQ(image->pixels.front().a, 0);  // a rounded corner is transparent
        EXPECT_GT(image->pixels[static_cast<size_t>(h / 2) * w + 4].a, 200);  // the button itself is solid
    }
    int differing = 0;
    for (size_t i = 0; i < zh.pixels.size(); ++i)
        differing += zh.pixels[i].r != en.pixels[i].r || zh.pixels[i].a != en.pixels[i].a;
    // At least one in fifty pixels has to differ in red or alpha, so a few stray pixels are not
    // enough: 200 by 60 needs more than 240.
    EXPECT_GT(differing, w * h / 50);
}

// Text too long for its sprite shrinks (and panels wrap) until it fits inside the edges.
TEST(Sprites, LongTextShrinksToFitInsideTheSprite) {
    const SpritePainter painter(kFont);
    // The texts are left empty because Paint is handed its text directly.
    SpriteEntry label{"long", {}, 320, 60, SpriteEntry::Style::Label};
    SpriteEntry panel{"long", {}, 240, 160, SpriteEntry::Style::Panel};
    const std::string text = "Welcome aboard the business cabin 欢迎来到商务舱";
    for (const SpriteEntry& sprite : {label, panel}) {
        const std::vector<uint8_t> rgba = painter.Paint(sprite, text);
        ImageCodec::Image image{sprite.width, sprite.height, true, {}};
        // Paint returns four bytes a pixel, so the 320 by 60 label gives 76800 bytes and 19200
        // pixels.
        for (size_t i = 0; i < rgba.size(); i += 4) image.pixels.push_back({rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]});
        // Without this check a sprite painted with no letters at all would pass the two edge
        // checks below.
        EXPECT_GT(InkIn(image, 0, 0, sprite.width, sprite.height), 50);
        EXPECT_EQ(InkIn(image, 0, 0, 2, sprite.height), 0);  // left edge
        EXPECT_EQ(InkIn(image, sprite.width - 2, 0, sprite.width, sprite.height), 0);  // right edge
    }
}

TEST(Sprites, AFaultyListEntryIsNamed) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each message only has to occur somewhere in the exception's text. The first list puts a good
    // entry before the bad one, so the error must point at the right entry.
    const Case cases[] = {
        {R"({"ok": {"zh": "好", "en": "OK", "w": 100, "h": 40}, "bad/name": {"zh": "a", "en": "b", "w": 100, "h": 40}})",
         "bad/name"},
        {R"({"start": {"en": "Start", "w": 100, "h": 40}})", "\"zh\" is missing"},
        {R"({"start": {"zh": "开始", "en": "Start", "w": 100, "h": 40, "style": "round"}})", "unknown style"},
        {R"({"start": {"zh": "开始", "en": "Start", "w": 4, "h": 40}})", "\"w\" is outside"},
        {R"({"start": {"zh": "开始", "en": "Start", "w": 100}})", "\"h\" is a whole number"},
        {R"(["start"])", "a JSON object"},
        {R"({"start": )", "not JSON"},
    };
    for (const Case& c : cases) {
        try {
            SpriteEntry::ParseList(c.json);
            // Reached only when ParseList did not throw. An exception of another type is not
            // caught here and fails the test through the framework.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    const auto sprites = SpriteEntry::ParseList(R"({"tag": {"zh": "标签", "en": "Tag", "w": 90, "h": 30, "style": "label"}})");
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0].style, SpriteEntry::Style::Label);
    EXPECT_EQ(sprites[0].texts.at("zh"), "标签");
}
