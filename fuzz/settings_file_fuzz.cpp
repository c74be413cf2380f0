// A settings file that decodes must survive a write, read, write cycle unchanged.
#include "FuzzInput.h"
#include "platform/settings/SettingsJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = FuzzText(data, size);
    SettingsJson::Decoded decoded = SettingsJson::Decode(text);
    if (!decoded.ok()) return 0;

    const std::string written = SettingsJson::Encode(decoded.values);
    SettingsJson::Decoded reread = SettingsJson::Decode(written);
    if (!reread.ok()) FuzzFail("the written settings do not read back: " + reread.error, text);
    if (SettingsJson::Encode(reread.values) != written) FuzzFail("written, read and written again differs", text);
    return 0;
}
