// A tour script that parses must mean the same when each action is written back and read
// again; a script that does not parse names each problem as FILE:LINE.
#include <string>

#include "FuzzInput.h"
#include "ScriptParser.h"

namespace {

bool SameAction(const ScriptStep& a, const ScriptStep& b) {
    return a.kind == b.kind && a.path == b.path && a.name == b.name && a.text == b.text && a.seconds == b.seconds &&
           a.from == b.from && a.to == b.to && a.frames == b.frames && a.headMounted == b.headMounted &&
           a.english == b.english;
}

void CheckErrors(const ScriptParser::Result& result, const std::string& text) {
    if (result.ok() && result.script.steps.empty()) FuzzFail("a script without actions was accepted", text);
    for (const std::string& error : result.errors)
        if (error.rfind("fuzz.tour:", 0) != 0) FuzzFail("a problem does not name the file: " + error, text);
}

void CheckWrittenBack(const ScriptStep& step, const std::string& text) {
    const std::string written = step.ToString();
    if (written.find('\n') != std::string::npos) FuzzFail("an action was written over two lines: " + written, text);
    const ScriptParser::Result reread = ScriptParser::Parse(written, "fuzz.tour");
    if (!reread.ok()) FuzzFail("a written action does not read back: " + written + " → " + reread.errors.front(), text);
    if (reread.script.steps.size() != 1) FuzzFail("a written action reads back as several: " + written, text);
    if (!SameAction(step, reread.script.steps.front()))
        FuzzFail("a written action reads back as another: " + written + " → " + reread.script.steps.front().ToString(),
                 text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = FuzzText(data, size);
    const ScriptParser::Result result = ScriptParser::Parse(text, "fuzz.tour");
    CheckErrors(result, text);
    for (const ScriptStep& step : result.script.steps) {
        if (step.line < 1) FuzzFail("an action without its line", text);
        CheckWrittenBack(step, text);
    }
    return 0;
}
