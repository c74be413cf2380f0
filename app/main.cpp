/*
 * Parses the command line, prepares the process-wide asset root, type registry and settings, and
 * hands over to one command or run whose result becomes the exit code. Setup comes before dispatch
 * because the commands read the scene list, load scenes and use the current settings. A tour
 * script is parsed before dispatch as well, and its result decides whether a run starts at all.
 * The branches set a code instead of returning, so that they all pass through the flush of the
 * settings at the end.
 */
#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <set>
#include <utility>

#include "AllTypes.h"
#include "GuidedRun.h"
#include "HeadlessRunner.h"
#include "ProgressCommand.h"
#include "SceneList.h"
#include "ScriptParser.h"
#include "ScriptRunner.h"
#include "TourCheck.h"
#include "platform/core/AssetStore.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/settings/FileSettings.h"
#include "platform/settings/Settings.h"
#include "viewer/ViewerRun.h"
#include "viewer/ViewerWindow.h"

namespace {

constexpr const char* kSceneList = "assets/scenes/scenes.json";

// Tries the XDG data folder, then the home folder, then the working directory. A variable that is
// set but empty counts as unset, since it would otherwise give a relative path.
std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "cabin-tour";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "cabin-tour";
    return std::filesystem::current_path() / ".cabin-tour";
}

void Print(const SceneErrors& errors) {
    for (const auto& error : errors) std::fprintf(stderr, "%s\n", error.ToString().c_str());
}

/// Everything validation reports, and the files it has something to say about.
struct Findings {
    SceneErrors errors;
    std::set<std::string> files;

    void Add(const SceneError& error, const std::string& scene) {
        errors.push_back(error);
        // This is the path whose "ok" line gets withheld. For loader errors it is the scene being
        // loaded, whatever file the error itself names.
        files.insert(scene);
    }
    // Compares file and place but not the message, because the loader and the tour check may word
    // the same problem differently.
    bool Has(const SceneError& error) const {
        for (const SceneError& known : errors)
            if (known.file == error.file && known.place == error.place) return true;
        return false;
    }
};

/// Loads every scene (the scene list's by default) and checks the tour they make together;
/// reports every problem and says "ok" of each file without one.
int Validate(std::vector<std::string> paths) {
    SceneErrors listErrors;
    const SceneList list = SceneList::Load(kSceneList, listErrors);
    if (paths.empty()) {
        Print(listErrors);
        // A broken list is fatal only when it has to supply the paths. With paths given, the run
        // goes on without the name check below.
        if (!listErrors.empty()) return 1;
        for (const auto& entry : list.scenes) paths.push_back(entry.path);
    }
    // The scene names that event lists pass on are checked against the scene list.
    std::optional<SceneLoader::SceneNames> names;
    // Set up before the first scene is loaded and kept until the function returns. It stays empty
    // when the list has errors, so that good names are not measured against an incomplete list.
    if (listErrors.empty()) {
        std::vector<std::string> listed;
        for (const auto& entry : list.scenes) listed.push_back(entry.name);
        names.emplace(std::move(listed));
    }
    Findings findings;
    TourCheck tour;
    for (const std::string& path : paths) {
        SceneLoader::Result result = SceneLoader::LoadFile(path);
        for (const SceneError& error : result.errors) findings.Add(error, path);
        // A scene can come with errors and still be checked. The asset paths are read from the
        // file itself, so they are checked even when no scene came out of it.
        if (result.scene) tour.AddScene(*result.scene, path);
        tour.AddAssetPaths(path);
    }
    // Has to follow the loop, as a counter's total covers the keys of all the scenes given.
    // Validating one cabin by itself therefore compares its counter with that cabin's keys and the
    // shared ones found there.
    tour.CheckCounts();
    // A missing asset that the loader named already is not named twice.
    SceneErrors tourErrors;
    // Filters against the loader's findings before any tour error is added. Adding them in the
    // same loop would drop the second of two tour errors at one place, such as a hot spot that
    // lacks both a registry and a readPoint.
    for (const SceneError& error : tour.errors())
        if (!findings.Has(error)) tourErrors.push_back(error);
    // A tour error is filed under the file it names, which may be a JSON asset instead of one of
    // the scenes.
    for (const SceneError& error : tourErrors) findings.Add(error, error.file);
    Print(findings.errors);
    // The "ok" lines go to standard output and the problems to standard error, so the two can be
    // redirected separately.
    for (const std::string& path : paths)
        if (!findings.files.count(path)) std::printf("%s: ok\n", path.c_str());
    const size_t problems = findings.errors.size();
    if (problems) std::fprintf(stderr, "%zu problem%s found\n", problems, problems == 1 ? "" : "s");
    return problems ? 1 : 0;
}

int Progress(bool reset) {
    // Resetting returns before the scene list is read, so it works with a missing or broken list.
    if (reset) return ProgressCommand::Reset(Settings::Current(), std::cout);
    SceneErrors errors;
    // The list is loaded before the total is taken, and both add to the same errors. These are
    // printed, but the exit code comes from Show.
    const int total = ProgressCommand::TotalOf(SceneList::Load(kSceneList, errors), errors);
    Print(errors);
    return ProgressCommand::Show(Settings::Current(), total, std::cout);
}

/// The scene list, with a scene given on the command line as a file added to it.
SceneList ScenesToRun(const std::string& requested, std::string& start) {
    SceneErrors errors;
    SceneList list = SceneList::Load(kSceneList, errors);
    for (const auto& error : errors) std::fprintf(stderr, "%s\n", error.ToString().c_str());
    if (requested.empty()) {
        // An empty name tells the caller that there is nothing to run.
        start = list.scenes.empty() ? "" : list.scenes.front().name;
    } else if (const SceneList::Entry* entry = list.Find(requested)) {
        start = entry->name;
    } else {
        // A file outside the list gets its path as its name too, so the start name matches the
        // added entry.
        list.scenes.push_back({requested, requested});
        start = requested;
    }
    return list;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"The guided tour of an aircraft cabin."};
    // Allows no subcommand at all, in which case every parsed() test below is false and the call
    // is treated like "run".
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
    // Filled by the --script option of either subcommand. At most one subcommand is accepted, so
    // the two cannot compete for it.
    std::string script;
    headless->add_option("--script", script, "Run a tour script (see README) instead of idle frames; exit 1 when an "
                                             "expectation fails, 2 when the script does not parse");
    CLI::App* validate = app.add_subcommand("validate", "Load scenes, check the tour they make and report every error");
    std::vector<std::string> validatePaths;
    validate->add_option("paths", validatePaths, "Scene files (default: every scene of the scene list)");
    CLI::App* progress = app.add_subcommand("progress", "Print the stored progress record");
    bool reset = false;
    progress->add_flag("--reset", reset, "Clear the stored progress record");
    std::string screenshot;
    double screenshotAt = 0.0;
    std::string size = "1280x720";
    CLI::Option* screenshotOption =
        run->add_option("--screenshot", screenshot, "Render offscreen and write the picture to this PNG file");
    run->add_option("--script", script, "Run a tour script before the picture is taken")->needs(screenshotOption);
    run->add_option("--at", screenshotAt, "Seconds into the tour of the screenshot")->check(CLI::NonNegativeNumber);
    // A CLI11 check returns an empty string for a valid value and the error text otherwise. The
    // parsed numbers are thrown away here and read again when the options are filled.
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

    // Must precede everything that resolves an asset path, the scene list included.
    if (!root.empty()) AssetStore::Global().SetRoot(root);
    // Must come before the first scene is loaded, whichever command does that.
    RegisterAllTypes();
    std::filesystem::path data = dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir);
    Settings::SetCurrent(std::make_shared<FileSettings>(data));

    int code = 0;
    // Parsed before anything runs, so that a bad script opens no window.
    std::optional<ScriptParser::Result> parsedScript;
    if (!script.empty()) {
        parsedScript = ScriptParser::ParseFile(script);
        // Only prints. The exit code for a bad script is chosen in the dispatch below.
        for (const std::string& error : parsedScript->errors) std::fprintf(stderr, "%s\n", error.c_str());
    }
    if (validate->parsed()) {
        code = Validate(validatePaths);
    } else if (progress->parsed()) {
        code = Progress(reset);
    } else if (parsedScript && !parsedScript->ok()) {
        code = ScriptRunner::kBadScript;
    } else {
        std::string start;
        SceneList scenes = ScenesToRun(sceneOption, start);
        if (start.empty()) {
            std::fprintf(stderr, "cabin-tour: no scene to run (see %s)\n", kSceneList);
            code = 1;
        } else if (headless->parsed() && parsedScript) {
            // A script takes precedence over --guided and --frames, because this branch is tested
            // before both.
            code = ScriptRunner::RunHeadless({scenes, start, parsedScript->script});
        } else if (headless->parsed() && !guided) {
            code = HeadlessRunner::Run({scenes, start, frames});
        } else if (!headless->parsed() && (!screenshot.empty() || ViewerWindow::HasDisplay())) {
            // Entered for "run" and for no subcommand, when a picture is wanted or a display is
            // there. A picture is rendered offscreen and needs no display.
            ViewerRun::Options options;
            for (const auto& entry : scenes.scenes) options.buildList.push_back({entry.name, entry.path});
            options.startScene = start;
            // The result can be ignored: the option's check has already refused bad sizes, and the
            // default reads as 1280 by 720.
            ViewerRun::ParseSize(size, options.width, options.height);
            options.screenshot = screenshot;
            options.at = screenshotAt;
            if (parsedScript)
                options.prelude = [&parsedScript](Runtime& runtime) {
                    return ScriptRunner(runtime, parsedScript->script, std::cout, std::cerr).Run();
                };
            code = screenshot.empty() ? ViewerRun::Windowed(options) : ViewerRun::Screenshot(options);
        } else {
            // `run`, and no command at all, take the guided tour: this build opens no window.
            GuidedRun::Options options;
            options.scenes = scenes;
            // The option accepts two words, so anything but "hand-held" is "head-mounted", the
            // default.
            options.mode = mode == "hand-held" ? GuidedRun::ViewMode::HandHeld : GuidedRun::ViewMode::HeadMounted;
            code = GuidedRun::Run(options);
        }
    }
    // Flushed before the settings are released, so that what the run stored is written out while
    // the object is still current.
    Settings::Current().flush();
    Settings::SetCurrent(nullptr);
    return code;
}
