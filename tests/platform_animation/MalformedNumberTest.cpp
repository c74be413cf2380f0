/*
 * Feeds the reader a fixture file with an overflowing number and checks that the failure comes
 * back as an entry in the error list.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/animation/AnimatorControllerReader.h"

namespace {

// A number beyond the range of a double used to escape the reader as an exception.
TEST(ControllerMalformedNumberTest, ANumberTooLargeForADoubleIsASyntaxErrorAtItsPlace) {
    const std::string file =
        std::string(CABIN_SOURCE_DIR) + "/tests/platform_animation/fixtures/overflowing_number.controller.json";
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();

    SceneErrors errors;
    auto controller = AnimatorControllerReader::Read(text.str(), "door.controller.json", errors);

    EXPECT_FALSE(controller);
    // Exactly one error is expected, since a syntax error leaves no content to check. Its place is
    // line and column.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "door.controller.json");
    EXPECT_EQ(errors[0].place, "4:55");
    EXPECT_NE(errors[0].message.find("number overflow parsing '-1e400'"), std::string::npos) << errors[0].message;
}

}  // namespace
