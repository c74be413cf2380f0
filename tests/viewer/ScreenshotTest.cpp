/*
 * Writes a small scene and a material to the temporary directory, lets ViewerRun::Screenshot
 * render them, then decodes the PNG and checks its size and three facts about its pixels. The
 * green cube sits above the middle of the view with the sky around it, so a picture stored upside
 * down would show green in the wrong half. Where no offscreen GL context can be opened, the test
 * is skipped.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/PlatformTypes.h"
#include "platform/core/AssetStore.h"
#include "platform/core/Log.h"
#include "platform/render/Color32.h"
#include "platform/render/ImageCodec.h"
#include "viewer/ViewerRun.h"
#include "viewer/ViewerWindow.h"

namespace {

// The temporary stream closes at the end of the statement, so the text is written out before the
// viewer run opens the file.
void Write(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

/// The whole screenshot path: a scene file runs offscreen to a moment and its picture
/// comes back from the PNG the right way up, in the requested size.
TEST(Screenshot, WritesTheFrameOfTheMomentAsAPngTheRightWayUp) {
    std::string error;
    // This window only probes for GL; nothing keeps its handle, so it is released before the
    // screenshot run starts.
    if (!ViewerWindow::Open({"probe", 8, 8, true, false}, error))
        GTEST_SKIP() << "no offscreen GL context on this machine: " << error;
    Log::SetEcho(false);
    RegisterPlatformTypes();
    AssetStore::Global().SetRoot(CABIN_SOURCE_DIR);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "cabin-viewer-screenshot";
    std::filesystem::create_directories(dir);
    Write(dir / "green.mat.json", R"({"shader": "Unlit/Color", "properties": {"_Color": [0, 1, 0, 1]}})");
    // The shipped sky at blend 0 shows its "down" cubemap; a cube sits above the view's centre.
    Write(dir / "scene.json", R"({"name": "Shot", "objects": [
        {"name": "Sky", "components": [{"type": "SceneRenderSettings", "skybox": "assets/materials/business_sky.mat.json"}]},
        {"name": "Camera", "components": [{"type": "Camera"}]},
        {"name": "Cube", "transform": {"position": [0, 1.2, 4]},
         "components": [{"type": "MeshFilter", "primitive": 1}, {"type": "MeshRenderer", "materials": [")" +
                                     (dir / "green.mat.json").string() + R"("]}]}]})");
    const std::filesystem::path png = dir / "shot.png";
    // A picture left by an earlier run would otherwise let the decoding below succeed although
    // nothing was written.
    std::filesystem::remove(png);

    ViewerRun::Options options;
    options.buildList = {{"Shot", (dir / "scene.json").string()}};
    options.startScene = "Shot";
    options.width = 96;
    options.height = 64;
    options.screenshot = png.string();
    options.at = 0.5;
    ASSERT_EQ(ViewerRun::Screenshot(options), 0);

    ImageCodec::Image image;
    ASSERT_TRUE(ImageCodec::DecodeFile(png.string(), image, error)) << error;
    ASSERT_EQ(image.width, 96);
    ASSERT_EQ(image.height, 64);
    auto at = [&](int x, int y) { return image.pixels[static_cast<size_t>(y) * image.width + x]; };
    const Color32 green = Color32::FromColor(Color{0, 1, 0, 1});
    // The row is 3 * 64 / 4 + 4 = 52 of 64, counted from the bottom, in the middle column.
    EXPECT_EQ(at(48, 3 * 64 / 4 + 4), green) << "the cube is in the upper half (rows from the bottom)";
    const Color32 below = at(48, 8);
    EXPECT_NE(below, green) << "below the cube: the sky";
    EXPECT_GT(below.r + below.g + below.b, 30) << "the sky is drawn, not left black";
}

}  // namespace
