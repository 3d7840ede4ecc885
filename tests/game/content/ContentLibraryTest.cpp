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

// A kind read when first asked for, as the music is: the start leaves it alone.
int lateReads = 0;
Speed ReadLate() {
    ++lateReads;
    return {2.0f};
}

game::ContentKind<Speed>& LateContent() {
    static game::ContentKind<Speed> kind("late", &ReadLate, game::ContentRead::OnFirstUse);
    return kind;
}

TEST(ContentLibrary, AKindReadOnFirstUseIsLeftForItsFirstUse) {
    fileText = R"({"speed": 4})";
    LateContent();
    const int before = lateReads;
    game::LoadAllContent();
    EXPECT_EQ(lateReads, before) << "not read at start";
    EXPECT_FLOAT_EQ(LateContent().Get().value, 2.0f);
    LateContent().Get();
    EXPECT_EQ(lateReads, before + 1) << "read once, when first asked for";
    EXPECT_FALSE(game::ReloadAllContent().has_value());
    EXPECT_EQ(lateReads, before + 2) << "read again with the rest";
}

}  // namespace
