/*
 * Checks the script parser by the lines it accepts, the steps it makes of them and the messages it
 * gives for the rest. Lines that parse and lines that do not stand in two tables; the steps of the
 * good table are also written back as text and parsed again, so that parser and ToString must
 * agree. The later tests take whole scripts and files, where errors are gathered line by line
 * while the good steps are kept in order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ScriptParser.h"
#include "support/TempFolder.h"

namespace {

using Kind = ScriptStep::Kind;

// Parses a line that must give exactly one step. The checks are EXPECT because ASSERT needs a
// function that returns void, so a line without a step falls through to a default ScriptStep and
// front() is not called on an empty vector.
ScriptStep ParseOne(const std::string& line) {
    const ScriptParser::Result result = ScriptParser::Parse(line, "t.tour");
    EXPECT_TRUE(result.ok()) << line << "\n" << (result.errors.empty() ? "" : result.errors.front());
    EXPECT_EQ(result.script.steps.size(), 1u) << line;
    return result.script.steps.empty() ? ScriptStep{} : result.script.steps.front();
}

struct GoodLine {
    std::string line;
    Kind kind;
    std::string argument;  // the path, or the name
    double seconds;        // -1: none
    std::string written;   // the step written back
};

TEST(ScriptParser, ReadsEveryActionWithItsArguments) {
    // An unquoted path may hold spaces and runs up to a closing "for" with its number: "look at
    // Cabin/Meal Tray for 1.5" gives the path Cabin/Meal Tray and 1.5 seconds. In "look at for 2"
    // nothing stands before the "for", so both words are the path. A path with " for " inside
    // needs quotes, or the rest would be read as seconds. A # after a space starts a comment,
    // while the one in Seat#3 belongs to the path. A carriage return at the end of a line is
    // dropped.
    const std::vector<GoodLine> table = {
        {"look at Down/Food", Kind::LookAt, "Down/Food", -1, "look at Down/Food"},
        {"look at Cabin/Meal Tray for 1.5", Kind::LookAt, "Cabin/Meal Tray", 1.5, "look at Cabin/Meal Tray for 1.5"},
        {"  look\tat   Cabin/Meal Tray   for 2  ", Kind::LookAt, "Cabin/Meal Tray", 2, "look at Cabin/Meal Tray for 2"},
        {"look at \"Wait for it\"", Kind::LookAt, "Wait for it", -1, "look at \"Wait for it\""},
        {"look at \"Wait for it\" for 0", Kind::LookAt, "Wait for it", 0, "look at \"Wait for it\" for 0"},
        {"look at for 2", Kind::LookAt, "for 2", -1, "look at \"for 2\""},
        {"tap Menu/Start", Kind::Tap, "Menu/Start", -1, "tap Menu/Start"},
        {"tap Menu/Start # the big button", Kind::Tap, "Menu/Start", -1, "tap Menu/Start"},
        {"tap Seat#3", Kind::Tap, "Seat#3", -1, "tap \"Seat#3\""},
        {"tap \"Cabin/Seat #3\"", Kind::Tap, "Cabin/Seat #3", -1, "tap \"Cabin/Seat #3\""},
        {"tap \"Say \\\"hi\\\" \\\\o/\"", Kind::Tap, "Say \"hi\" \\o/", -1, "tap \"Say \\\"hi\\\" \\\\o/\""},
        {"wait 2", Kind::Wait, "", 2, "wait 2"},
        {"wait .25", Kind::Wait, "", 0.25, "wait 0.25"},
        {"wait 3600", Kind::Wait, "", 3600, "wait 3600"},
        {"wait for scene Business", Kind::WaitForScene, "Business", -1, "wait for scene Business"},
        {"load scene \"Economy\"", Kind::LoadScene, "Economy", -1, "load scene Economy"},
        {"expect scene Start\r", Kind::ExpectScene, "Start", -1, "expect scene Start"},
        {"expect seen Light", Kind::ExpectSeen, "Light", -1, "expect seen Light"},
    };
    for (const GoodLine& row : table) {
        const ScriptStep step = ParseOne(row.line);
        EXPECT_EQ(step.kind, row.kind) << row.line;
        // Scene and hot-spot steps keep their argument in name, the other steps in path. A plain
        // wait has no argument, so its row expects an empty path.
        EXPECT_EQ(step.kind == Kind::WaitForScene || step.kind == Kind::LoadScene || step.kind == Kind::ExpectScene || step.kind == Kind::ExpectSeen
                      ? step.name
                      : step.path,
                  row.argument)
            << row.line;
        // The value -1 stands for no time given, which keeps 0 as a real time: a look with "for 0"
        // is not the same step as a look without "for".
        EXPECT_DOUBLE_EQ(step.seconds, row.seconds) << row.line;
        EXPECT_EQ(step.ToString(), row.written) << row.line;
        // The written text must parse to a step that writes the same text, so the quotes and
        // backslashes that ToString adds have to be ones the parser takes off again.
        EXPECT_EQ(ParseOne(step.ToString()).ToString(), row.written) << "written back: " << row.line;
    }
}

TEST(ScriptParser, ReadsDragsModesLanguagesAndTextExpectations) {
    const ScriptStep drag = ParseOne("drag 960,540 -20.5,540");
    EXPECT_EQ(drag.kind, Kind::Drag);
    EXPECT_FLOAT_EQ(drag.from.x, 960);
    // A point may lie off the screen, here 20.5 pixels beyond the left edge, and may have
    // fractions.
    EXPECT_FLOAT_EQ(drag.to.x, -20.5f);
    EXPECT_FLOAT_EQ(drag.to.y, 540);
    // The frame count is optional: without it the parser's default applies, with it the given
    // number, as in the next check.
    EXPECT_EQ(drag.frames, ScriptParser::kDefaultDragFrames);
    EXPECT_EQ(ParseOne("drag 0,0 10,10 5").frames, 5);

    EXPECT_TRUE(ParseOne("mode head-mounted").headMounted);
    EXPECT_FALSE(ParseOne("mode hand-held").headMounted);
    EXPECT_TRUE(ParseOne("language en").english);
    EXPECT_FALSE(ParseOne("language zh").english);

    // The unquoted path has a space in it and ends where the quoted text begins. The # inside the
    // quotes is part of the text; the one after the closing quote starts a comment.
    const ScriptStep text = ParseOne("expect text Head-mounted Panel/Progress \"1 / 15 # not a comment\"  # one is");
    EXPECT_EQ(text.kind, Kind::ExpectText);
    EXPECT_EQ(text.path, "Head-mounted Panel/Progress");
    EXPECT_EQ(text.text, "1 / 15 # not a comment");
    // An empty expected text is valid as long as its quotes are there; without quotes the line is
    // an error.
    EXPECT_EQ(ParseOne("expect text \"A\" \"\"").text, "");
    EXPECT_EQ(ParseOne("expect text Menu/Label \"中文\"").text, "中文");
}

struct BadLine {
    std::string line;
    std::string message;
};

TEST(ScriptParser, NamesTheProblemOfABadLine) {
    // Action words are case-sensitive, so Tap is unknown. Seconds take plain decimals, which rules
    // out -1 and 1e3, and the limit is inclusive: the good table accepts 3600, while 3600.5 fails
    // here. Drag frames run from 1 to 3600, so 0 and 3601 both fail. A carriage return is an error
    // inside a line, though not at its end. The last row gives its length, 15, because a plain
    // literal would be cut at the zero byte after 11 characters.
    const std::vector<BadLine> table = {
        {"jump Menu/Start", "unknown action \"jump\""},
        {"Tap Menu/Start", "unknown action \"Tap\""},
        {"look Down/Food", "look is written: look at <path>"},
        {"look at", "the object path is missing"},
        {"look at Down/Food for ever", "look at … for takes seconds"},
        {"look at \"Down/Food\" for", "look at … for takes seconds"},
        {"look at \"Down/Food\" forever", "after the path, look at takes only: for <seconds>"},
        {"tap", "the object path is missing"},
        {"tap \"Menu/Start", "the object path has no closing quote"},
        {"tap \"Menu/Start\" now", "unexpected \"now\" after the object path"},
        {"tap Menu/\"Start\"", "the object path with a '\"' in it is written in quotes"},
        {"tap \"a\\nb\"", "in quotes, \\ comes before \" or \\ only"},
        {"wait", "wait takes seconds"},
        {"wait -1", "wait takes seconds"},
        {"wait 1e3", "wait takes seconds"},
        {"wait 3600.5", "wait takes at most 3600 seconds"},
        {"wait 2 s", "unexpected \"s\" after the seconds"},
        {"wait for Business", "wait for takes scene"},
        {"wait for scene", "the scene name is missing"},
        {"load Business", "load takes scene (not \"Business\")"},
        {"load scene \"Business\" now", "unexpected \"now\" after the scene name"},
        {"drag 1,2", "a screen point is x,y in pixels"},
        {"drag 1;2 3,4", "a screen point is x,y in pixels"},
        {"drag 1,2 3,", "a screen point is x,y in pixels"},
        {"drag 1,2 300000,4", "is far off any screen"},
        {"drag 1,2 3,4 0", "a drag takes its frames as a whole number from 1 to 3600"},
        {"drag 1,2 3,4 3601", "a drag takes its frames as a whole number from 1 to 3600"},
        {"drag 1,2 3,4 5 6", "unexpected \"6\" after the frames"},
        {"mode vr", "mode takes head-mounted or hand-held (not \"vr\")"},
        {"mode", "mode takes head-mounted or hand-held"},
        {"language english", "language takes en or zh"},
        {"expect", "expect takes text or scene or seen"},
        {"expect text Overlay/Progress", "the expected text is written in double quotes"},
        {"expect text \"1 / 15\"", "the expected text is written in double quotes"},
        {"expect text Overlay/Progress \"1 / 15\" extra", "unexpected \"extra\" after the expected text"},
        {"expect seen", "the hot-spot key is missing"},
        {"expect scene Start\rBusiness", "the line holds a control character (byte 0x0d)"},
        {std::string("tap Menu/St\0art", 15), "the line holds a control character (byte 0x00)"},
    };
    for (const BadLine& row : table) {
        // The comment in front puts the bad line second, so a parser that numbered only the lines
        // with actions would fail the check for ":2:".
        const ScriptParser::Result result = ScriptParser::Parse("# a script\n" + row.line + "\n", "bad.tour");
        // A bad line gives one error, not a chain of them. ASSERT also stops the test before
        // front() is called on an empty list.
        ASSERT_EQ(result.errors.size(), 1u) << row.line;
        // Searching backwards from position 0 can match at the start alone, so this tests the
        // prefix; the message itself may stand anywhere after it.
        EXPECT_EQ(result.errors.front().rfind("bad.tour:2: ", 0), 0u) << result.errors.front();
        EXPECT_NE(result.errors.front().find(row.message), std::string::npos)
            << row.line << "\n  gave: " << result.errors.front() << "\n  want: " << row.message;
    }
}

TEST(ScriptParser, ReportsEveryBadLineWithItsNumberAndKeepsTheGoodOnesInOrder) {
    const std::string text =
        "# comment\n"
        "\n"
        "tap Menu/English\r\n"
        "wait soon\n"
        "   # indented comment\n"
        "expect scene Business\n"
        "mode vr\n"
        "wait for scene Business";  // no final line break
    const ScriptParser::Result result = ScriptParser::Parse(text, "demo.tour");
    ASSERT_EQ(result.errors.size(), 2u);
    EXPECT_EQ(result.errors[0].rfind("demo.tour:4: ", 0), 0u) << result.errors[0];
    EXPECT_EQ(result.errors[1].rfind("demo.tour:7: ", 0), 0u) << result.errors[1];
    ASSERT_EQ(result.script.steps.size(), 3u);
    EXPECT_EQ(result.script.steps[0].line, 3);
    EXPECT_EQ(result.script.steps[1].line, 6);
    EXPECT_EQ(result.script.steps[2].line, 8);
    EXPECT_EQ(result.script.steps[2].kind, Kind::WaitForScene);
}

TEST(ScriptParser, AScriptWithoutActionsOrAFileThatCannotBeReadIsBad) {
    const ScriptParser::Result empty = ScriptParser::Parse("# nothing to do\n\n", "empty.tour");
    ASSERT_EQ(empty.errors.size(), 1u);
    // The problem belongs to the script as a whole, so the message gives the file without a line
    // number.
    EXPECT_EQ(empty.errors.front(), "empty.tour: the script has no actions");

    TempFolder folder;
    // Adding a suffix to the path of a file just written gives a path in an existing folder where
    // no such file is.
    const ScriptParser::Result missing = ScriptParser::ParseFile(folder.write("x", "") + ".missing");
    ASSERT_EQ(missing.errors.size(), 1u);
    EXPECT_NE(missing.errors.front().find(".missing: the script cannot be read"), std::string::npos);

    const std::string path = folder.write("two.tour", "tap Menu/Start\nwait 0.5\n");
    const ScriptParser::Result read = ScriptParser::ParseFile(path);
    EXPECT_TRUE(read.ok());
    EXPECT_EQ(read.script.file, path);
    EXPECT_EQ(read.script.steps.size(), 2u);
}

TEST(ScriptParser, TheShippedScriptsParse) {
    // The folder is listed at run time, so a new script there is tested without a change here.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(CABIN_SOURCE_DIR) + "/assets/scripts")) {
        const ScriptParser::Result result = ScriptParser::ParseFile(entry.path().string());
        // What follows << is evaluated only when the check fails, so front() is not called on the
        // empty error list of a good script.
        EXPECT_TRUE(result.ok()) << result.errors.front();
    }
}

}  // namespace
