#include <gtest/gtest.h>

#include <string>

#include "TempDir.h"
#include "platform/core/Log.h"
#include "platform/settings/FileSettings.h"
#include "platform/settings/SettingsJson.h"

namespace fs = std::filesystem;

namespace {

const fs::path kFixture = fs::path(CABIN_SOURCE_DIR) / "tests/platform_settings/fixtures/overflowing_number.json";

// A number beyond the range of a double used to escape the decoder as an exception and
// take the whole store down on construction.
TEST(SettingsMalformedNumberTest, ANumberTooLargeForADoubleIsAParseErrorAtItsByte) {
    SettingsJson::Decoded decoded = SettingsJson::Decode(ReadFile(kFixture));

    EXPECT_FALSE(decoded.ok());
    EXPECT_NE(decoded.error.find("parse error at byte 49"), std::string::npos) << decoded.error;
    EXPECT_NE(decoded.error.find("number overflow"), std::string::npos) << decoded.error;
}

TEST(SettingsMalformedNumberTest, AFileWithANumberTooLargeForADoubleIsMovedAsideAndTheStoreStartsEmpty) {
    Log::SetEcho(false);
    Log::Clear();
    TempDir dir;
    WriteFile(dir.path() / "settings.json", ReadFile(kFixture));

    FileSettings store(dir.path());

    EXPECT_FALSE(store.HasKey("volume"));
    EXPECT_FALSE(fs::exists(dir.path() / "settings.json"));
    ASSERT_EQ(Log::Texts(Log::Level::Error).size(), 1u);
    EXPECT_NE(Log::Texts(Log::Level::Error)[0].find("number overflow"), std::string::npos);
}

}  // namespace
