// Renders the six faces of one cabin panorama into a folder: right.png … back.png.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "generators/CabinLayout.h"
#include "generators/CabinLighting.h"
#include "generators/CabinScene.h"
#include "generators/CabinShader.h"
#include "generators/PanoramaRenderer.h"
#include "generators/PngFile.h"
#include "generators/ToolArguments.h"

int main(int argc, char** argv) {
    // --cabin business|economy, --view down (seated)|up (standing), --light day|dusk|night,
    // --size face pixels, --out folder.
    try {
        // Options are read and the output folder demanded before any rendering, so a bad command
        // line fails quickly.
        const ToolArguments arguments(argc, argv, {"cabin", "view", "light", "size", "out"});
        const std::string cabin = arguments.Get("cabin", "business"), view = arguments.Get("view", "down");
        const std::string light = arguments.Get("light", "day");
        const int size = arguments.GetInt("size", 256, 1, 4096);
        const std::filesystem::path out = arguments.Required("out");
        // Checked here because the choice of eye below would take any word other than "down" as
        // standing.
        if (view != "down" && view != "up") throw std::invalid_argument("unknown view \"" + view + "\" (down, up)");
        // Scene, shader and renderer build on one another in this order, and as locals they are
        // destroyed in reverse, so each outlives the one made from it.
        const CabinScene scene(CabinLayout::Named(cabin));
        const CabinShader shader(scene, CabinLighting::Named(light));
        const glm::vec3 eye = view == "down" ? scene.layout().seatedEye : scene.layout().standingEye;
        const PanoramaRenderer renderer(shader, eye);
        // One face is rendered and written at a time; if a later one fails, the files already
        // written stay.
        for (CubeFace face : kCubeFaces)
            PngFile::Write(out / (CubeFaceName(face) + ".png"), renderer.RenderFace(face, size), size, size, 3);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_panorama: %s\n", error.what());
        return 1;
    }
    return 0;
}
