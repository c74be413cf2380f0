// Controller files as the application reads them: every behaviour type it links is known.
#include "AllTypes.h"
#include "FuzzInput.h"
#include "platform/animation/AnimatorControllerReader.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetEcho(false);
    RegisterAllTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = FuzzText(data, size);
    SceneErrors errors;
    auto controller = AnimatorControllerReader::Read(text, "fuzz.controller.json", errors);
    if (controller && !errors.empty()) FuzzFail("a controller was returned together with errors", text);
    if (!controller && errors.empty()) FuzzFail("no controller and no error", text);
    Log::Clear();
    return 0;
}
