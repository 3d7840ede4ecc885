#include "game/content/ContentLibrary.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A kind whose reader a test can make fail, standing for a data file being edited.
std::string fileText = R"({"speed": 4})";

struct Speed {
    float value = 0.0f;
};

Speed ReadSpeed() { return {engine::DataNode::Parse(fileText, "speed.json")["speed"].Float()}; }

game::ContentKind<Speed>& SpeedContent() {
    static game::ContentKind<Speed> kind("speed", &ReadSpeed);
    return kind;
}

TEST(ContentLibrary, AReloadReplacesContentOnlyWhenEveryFileReads) {
    fileText = R"({"speed": 4})";
    SpeedContent().Load();
    const Speed& before = SpeedContent().Get();
    ASSERT_FLOAT_EQ(before.value, 4.0f);

    fileText = R"({"speed": "fast"})";
    const std::optional<std::string> fault = game::ReloadAllContent();
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(*fault, "speed.json: speed: must be a number, found text");
    EXPECT_FLOAT_EQ(SpeedContent().Get().value, 4.0f);

    fileText = R"({"speed": 6})";
    EXPECT_FALSE(game::ReloadAllContent().has_value());
    EXPECT_FLOAT_EQ(SpeedContent().Get().value, 6.0f);
    EXPECT_FLOAT_EQ(before.value, 4.0f);  // what a scene still holds stays readable
}

}  // namespace
