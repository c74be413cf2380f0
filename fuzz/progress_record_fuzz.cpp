// A stored progress record that decodes must survive a write, read, write cycle unchanged.
#include "FuzzInput.h"
#include "tour/PlayerPointJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = FuzzText(data, size);
    PlayerPointJson::Decoded decoded = PlayerPointJson::Decode(text);
    if (!decoded.ok()) {
        if (decoded.record) FuzzFail("an unreadable record came with a record", text);
        return 0;
    }
    if (!decoded.record) FuzzFail("a readable record came without a record", text);

    const std::string written = PlayerPointJson::Encode(*decoded.record);
    PlayerPointJson::Decoded reread = PlayerPointJson::Decode(written);
    if (!reread.ok()) FuzzFail("the written record does not read back: " + reread.error, text);
    if (PlayerPointJson::Encode(*reread.record) != written) FuzzFail("written, read and written again differs", text);
    return 0;
}
