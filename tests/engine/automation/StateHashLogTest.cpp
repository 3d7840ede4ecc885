/*
 * Checks that a state hash reacts to the smallest change and that two logs can be compared to find
 * where their runs part. Log plays a number of frames with chosen fields and returns the text a
 * StateHashLog wrote, and Compare hands two such texts to FirstDifference. Each case changes one
 * thing in an otherwise equal run, so the frame and field to be reported are known beforehand.
 */
#include "engine/automation/StateHashLog.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <sstream>

using namespace engine;

namespace {

std::uint64_t HashOf(const std::vector<std::pair<std::string, float>>& fields) {
    StateHash hash;
    for (const auto& [name, value] : fields) hash.Add(name, value);
    return hash.value();
}

// Runs `frames` frames logging the fields `at(frame)` gives.
std::string Log(int frames, const std::function<std::map<std::string, int>(int)>& at) {
    std::ostringstream out;
    Engine engine;
    // The callback holds this variable by reference and the loop below counts with it, so the
    // fields follow the frame being run, starting at 1.
    int frame = 0;
    StateHashLog log(out, {[&](StateHash& hash) {
        for (const auto& [name, value] : at(frame)) hash.Add(name, value);
    }});
    engine.AddSystem(log);
    for (frame = 1; frame <= frames; ++frame) engine.RunFrame(1.0 / 120.0);
    return out.str();
}

std::optional<HashDifference> Compare(const std::string& first, const std::string& second) {
    std::istringstream a(first);
    std::istringstream b(second);
    return FirstDifference(a, b);
}

}  // namespace

TEST(StateHash, EveryBitOfEveryValueAndItsNameCounts) {
    const std::uint64_t base = HashOf({{"hp", 1.0f}, {"gauge", 0.0f}});
    EXPECT_EQ(HashOf({{"hp", 1.0f}, {"gauge", 0.0f}}), base);
    EXPECT_NE(HashOf({{"hp", 1.0f}, {"gauge", -0.0f}}), base) << "-0 is not 0";
    EXPECT_NE(HashOf({{"hp", std::nextafter(1.0f, 2.0f)}, {"gauge", 0.0f}}), base) << "the last bit counts";
    EXPECT_NE(HashOf({{"hq", 1.0f}, {"gauge", 0.0f}}), base) << "so does the name";
    EXPECT_NE(HashOf({{"gauge", 0.0f}, {"hp", 1.0f}}), base) << "and the order";
    StateHash text;
    // The next float above 0.1 differs from it in the last bit alone, so text with too few digits
    // would read back as a neighbouring value.
    text.Add("z", std::nextafter(0.1f, 1.0f));
    EXPECT_EQ(std::stof(text.fields()[0].value), std::nextafter(0.1f, 1.0f)) << "the text reads back to the same bits";
}

TEST(StateHashLog, NamesTheFirstFrameAndFieldWhereTwoRunsPart) {
    // The three fields change at different rates: a in every frame, b never, and c in every third
    // frame, when frame / 3 goes up.
    const auto steady = [](int frame) { return std::map<std::string, int>{{"a", frame}, {"b", 7}, {"c", frame / 3}}; };
    const std::string base = Log(10, steady);
    EXPECT_FALSE(Compare(base, Log(10, steady)));

    const auto check = [&base](const std::string& other, std::uint64_t frame, const std::string& field,
                               const std::string& first, const std::string& second) {
        const std::optional<HashDifference> difference = Compare(base, other);
        ASSERT_TRUE(difference);
        EXPECT_EQ(difference->frame, frame);
        EXPECT_EQ(difference->field, field);
        EXPECT_EQ(difference->first, first);
        EXPECT_EQ(difference->second, second);
    };
    // Unchanged fields are written once; the reader carries them on, so a late change shows.
    check(Log(10, [&](int frame) { auto fields = steady(frame); if (frame >= 6) fields["b"] = 8; return fields; }), 6, "b", "7", "8");
    // In frame 4 the base run has c at 1, unchanged since frame 3. The field's absence has to be
    // noticed although its value was not due to change.
    check(Log(10, [&](int frame) { auto fields = steady(frame); if (frame >= 4) fields.erase("c"); return fields; }), 4, "c", "1",
          "(no such field)");
    // A field with value 0 is not the same as no field, so d counts as a difference in the one
    // frame that has it.
    check(Log(10, [&](int frame) { auto fields = steady(frame); if (frame == 9) fields["d"] = 0; return fields; }), 9, "d",
          "(no such field)", "0");
    // The first 8 frames agree, so the difference is in frame 9, where one log goes on and the
    // other has ended. No field is to blame, so its name is empty.
    check(Log(8, steady), 9, "", "more", "");
    EXPECT_EQ(Compare(base, Log(8, steady))->Describe(), "frame 9: the second log ends here");
}
