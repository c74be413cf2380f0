/*
 * Checks how the scene loader reports a JSON number that no double can hold. The same fixture is
 * fed in twice: once directly as scene text, and once as a prefab named by a small scene. In both
 * cases the problem must come back as error entries instead of an exception.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/TestWorld.h"

namespace {

std::string Fixture(const std::string& name) { return std::string(CABIN_SOURCE_DIR) + "/tests/platform_core/fixtures/" + name; }

// Binary mode keeps every byte as stored, so the line and column in an error match the file on
// disk.
std::string Text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class MalformedNumberTest : public ::testing::Test {
protected:
    TestWorld world;
};

// A number beyond the range of a double used to escape the loader as an exception.
TEST_F(MalformedNumberTest, ANumberTooLargeForADoubleIsASyntaxErrorAtItsPlace) {
    const std::string file = Fixture("overflowing_number.json");
    SceneLoader::Result result = SceneLoader::LoadText(Text(file), "overflow.json");

    EXPECT_FALSE(result.scene);
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0].file, "overflow.json");
    EXPECT_EQ(result.errors[0].place, "4:56");
    EXPECT_NE(result.errors[0].message.find("number overflow parsing '1e400'"), std::string::npos)
        << result.errors[0].message;
}

TEST_F(MalformedNumberTest, APrefabWithANumberTooLargeForADoubleFailsTheSceneWithBothPlaces) {
    const std::string prefab = Fixture("overflowing_number.json");
    SceneErrors errors = TestWorld::errorsOf(R"({"objects": [{"prefab": ")" + prefab + R"("}]})", "scene.json");

    // The prefab's own error comes first and keeps its line and column; the scene that used it
    // adds the second.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].file, prefab);
    EXPECT_EQ(errors[0].place, "4:56");
    EXPECT_NE(errors[0].message.find("number overflow"), std::string::npos) << errors[0].message;
    EXPECT_EQ(errors[1].file, "scene.json");
    EXPECT_NE(errors[1].message.find("is not valid JSON"), std::string::npos) << errors[1].message;
}

}  // namespace
