// Scene files as the application loads them: every type of every linked library is known.
#include <cstdlib>
#include <memory>

#include "AllTypes.h"
#include "FuzzInput.h"
#include "platform/core/AssetStore.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneLoader.h"

namespace {
std::unique_ptr<Runtime> runtime;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetEcho(false);
    if (const char* root = std::getenv("CABIN_SOURCE_DIR")) AssetStore::Global().SetRoot(root);
    RegisterAllTypes();
    runtime = std::make_unique<Runtime>(std::make_unique<ManualClock>());
    runtime->CreateScene("Fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = FuzzText(data, size);
    SceneLoader::Result result = SceneLoader::LoadText(text, "fuzz.json");
    if (result.scene && !result.errors.empty()) FuzzFail("a scene was returned together with errors", text);
    for (const SceneError& error : result.errors)
        if (error.message.empty()) FuzzFail("an error without a message", text);
    Log::Clear();
    return 0;
}
