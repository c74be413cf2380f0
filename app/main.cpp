#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "AllTypes.h"
#include "GuidedRun.h"
#include "HeadlessRunner.h"
#include "SceneList.h"
#include "platform/core/AssetStore.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/settings/FileSettings.h"
#include "platform/settings/Settings.h"
#include "viewer/ViewerRun.h"
#include "viewer/ViewerWindow.h"

namespace {

constexpr const char* kSceneList = "assets/scenes/scenes.json";

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "cabin-tour";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "cabin-tour";
    return std::filesystem::current_path() / ".cabin-tour";
}

int Validate(const std::vector<std::string>& paths) {
    std::vector<std::string> targets = paths;
    if (targets.empty()) {
        SceneErrors errors;
        SceneList list = SceneList::Load(kSceneList, errors);
        for (const auto& error : errors) std::fprintf(stderr, "%s\n", error.ToString().c_str());
        if (!errors.empty()) return 1;
        for (const auto& entry : list.scenes) targets.push_back(entry.path);
    }
    size_t problems = 0;
    for (const std::string& path : targets) {
        SceneLoader::Result result = SceneLoader::LoadFile(path);
        for (const auto& error : result.errors) std::fprintf(stderr, "%s\n", error.ToString().c_str());
        problems += result.errors.size();
        if (result.errors.empty()) std::printf("%s: ok\n", path.c_str());
    }
    if (problems) std::fprintf(stderr, "%zu problem%s found\n", problems, problems == 1 ? "" : "s");
    return problems ? 1 : 0;
}

/// The scene list, with a scene given on the command line as a file added to it.
SceneList ScenesToRun(const std::string& requested, std::string& start) {
    SceneErrors errors;
    SceneList list = SceneList::Load(kSceneList, errors);
    for (const auto& error : errors) std::fprintf(stderr, "%s\n", error.ToString().c_str());
    if (requested.empty()) {
        start = list.scenes.empty() ? "" : list.scenes.front().name;
    } else if (const SceneList::Entry* entry = list.Find(requested)) {
        start = entry->name;
    } else {
        list.scenes.push_back({requested, requested});
        start = requested;
    }
    return list;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"The guided tour of an aircraft cabin."};
    app.require_subcommand(0, 1);
    app.fallthrough();  // the common options may also follow the subcommand
    std::string dataDir;
    std::string sceneOption;
    std::string root;
    app.add_option("--data-dir", dataDir, "Where the stored settings live (default $XDG_DATA_HOME/cabin-tour)");
    app.add_option("--scene", sceneOption, "The scene to start with (a name from the scene list or a file)");
    app.add_option("--root", root, "The folder that holds assets/ (default: the source tree)")
        ->check(CLI::ExistingDirectory);

    CLI::App* run = app.add_subcommand("run", "Run the tour from its first scene (the default)");
    CLI::App* headless = app.add_subcommand("headless", "Run a scene without a window and print what happens");
    int frames = 600;
    headless->add_option("--frames", frames, "How many frames to run")->check(CLI::PositiveNumber);
    bool guided = false;
    headless->add_flag("--guided", guided, "Run the guided tour through every hot spot instead of idle frames");
    std::string mode = "head-mounted";
    app.add_option("--mode", mode, "The viewing mode the guided tour chooses")
        ->check(CLI::IsMember({"head-mounted", "hand-held"}));
    CLI::App* validate = app.add_subcommand("validate", "Load scenes and report every error");
    std::vector<std::string> validatePaths;
    validate->add_option("paths", validatePaths, "Scene files (default: every scene of the scene list)");
    std::string screenshot;
    double screenshotAt = 0.0;
    std::string size = "1280x720";
    run->add_option("--screenshot", screenshot, "Render offscreen and write the picture to this PNG file");
    run->add_option("--at", screenshotAt, "Seconds into the tour of the screenshot")->check(CLI::NonNegativeNumber);
    run->add_option("--size", size, "The picture size, WxH")->check([](const std::string& text) {
        int w = 0, h = 0;
        return ViewerRun::ParseSize(text, w, h) ? std::string() : std::string("a size is WxH, 1 to 8192 each");
    });

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::CallForAllHelp& help) {
        return app.exit(help);
    } catch (const CLI::ParseError& error) {
        std::fprintf(stderr, "cabin-tour: %s (see --help)\n", error.what());
        return 2;
    }

    if (!root.empty()) AssetStore::Global().SetRoot(root);
    RegisterAllTypes();
    std::filesystem::path data = dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir);
    Settings::SetCurrent(std::make_shared<FileSettings>(data));

    int code = 0;
    if (validate->parsed()) {
        code = Validate(validatePaths);
    } else {
        std::string start;
        SceneList scenes = ScenesToRun(sceneOption, start);
        if (start.empty()) {
            std::fprintf(stderr, "cabin-tour: no scene to run (see %s)\n", kSceneList);
            code = 1;
        } else if (headless->parsed() && !guided) {
            code = HeadlessRunner::Run({scenes, start, frames});
        } else if (!headless->parsed() && (!screenshot.empty() || ViewerWindow::HasDisplay())) {
            ViewerRun::Options options;
            for (const auto& entry : scenes.scenes) options.buildList.push_back({entry.name, entry.path});
            options.startScene = start;
            ViewerRun::ParseSize(size, options.width, options.height);
            options.screenshot = screenshot;
            options.at = screenshotAt;
            code = screenshot.empty() ? ViewerRun::Windowed(options) : ViewerRun::Screenshot(options);
        } else {
            // `run`, and no command at all, take the guided tour: this build opens no window.
            GuidedRun::Options options;
            options.scenes = scenes;
            options.mode = mode == "hand-held" ? GuidedRun::ViewMode::HandHeld : GuidedRun::ViewMode::HeadMounted;
            code = GuidedRun::Run(options);
        }
    }
    Settings::Current().flush();
    Settings::SetCurrent(nullptr);
    return code;
}
