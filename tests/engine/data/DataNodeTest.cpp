/*
 * Checks that JSON text parsed into a DataNode tree gives back typed values, and that bad input
 * raises a DataError whose message names the file, the path to the entry and the problem. Parse
 * supplies the text under a fixed file name, so the expected messages can be compared whole, and
 * FaultOf turns a thrown error into a string. The fault cases form a table: a single parameterised
 * test body runs a row's read on that row's text.
 */
#include "engine/data/DataNode.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using engine::DataError;
using engine::DataNode;

DataNode Parse(const char* text) { return DataNode::Parse(text, "looks.json"); }

// Catches the error so a test can compare its message with EXPECT_EQ. A read that throws nothing
// gives "(no fault)", which matches no expected message and so fails the test; an exception of an
// unrelated type is not caught here.
std::string FaultOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const DataError& fault) {
        return fault.what();
    }
    return "(no fault)";
}

TEST(DataNode, ReadsTheValuesAReaderAsksFor) {
    const DataNode root = Parse(R"({"mass": 2, "speed": 4.5, "name": "Kai", "on": true,
        "skin": "#ff8000", "glow": [0.5, 0.25, 1.0, 0.5], "at": [1, 2, 3], "steps": [3, 5, 8]})");
    EXPECT_FLOAT_EQ(root["mass"].Float(), 2.0f);
    EXPECT_EQ(root["mass"].Int(), 2);
    EXPECT_FLOAT_EQ(root["speed"].FloatIn(0.0f, 10.0f), 4.5f);
    EXPECT_EQ(root["name"].String(), "Kai");
    EXPECT_TRUE(root["on"].Bool());
    // Six hex digits leave alpha at 1. Here ff is 255/255, 80 is 128/255 and 00 is 0, compared
    // exactly, without a tolerance.
    EXPECT_EQ(root["skin"].Colour(), glm::vec4(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
    EXPECT_EQ(root["glow"].Colour(), glm::vec4(0.5f, 0.25f, 1.0f, 0.5f));
    EXPECT_EQ(root["at"].Vec3(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(root["steps"].Ints(), (std::vector<int>{3, 5, 8}));
    // An absent field gives the fallback through this form, whereas reading a missing field
    // through [] raises the fault shown in the "Missing" case.
    EXPECT_FLOAT_EQ(root.Float("absent", 7.0f), 7.0f);
    EXPECT_EQ(root.Members().front().first, "mass");  // file order is kept
}

struct FaultCase {
    const char* name;
    const char* text;
    std::function<void(const DataNode&)> read;
    const char* message;
};

class DataNodeFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(DataNodeFault, NamesTheFileTheEntryAndTheProblem) {
    const FaultCase& fault = GetParam();
    // Parsing happens inside the lambda, so a fault thrown by Parse itself is caught too.
    // BadSyntax depends on this, because its read does nothing.
    EXPECT_EQ(FaultOf([&] { fault.read(Parse(fault.text)); }), fault.message);
}

// The expected path follows the lookups: n["list"][0]["mass"] becomes "list[0] mass", while a
// fault at the root, as in UnknownField, has no path. TooLarge uses 3000000000 because it is whole
// but above 2147483647, the largest 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Faults, DataNodeFault,
    ::testing::Values(
        FaultCase{"Missing", R"({"look": {}})", [](const DataNode& n) { n["look"]["skin"].Colour(); },
                  "looks.json: look: missing \"skin\""},
        FaultCase{"WrongType", R"({"list": [{"mass": "heavy"}]})", [](const DataNode& n) { n["list"][0]["mass"].Float(); },
                  "looks.json: list[0] mass: must be a number, found text"},
        FaultCase{"OutOfRange", R"({"alpha": 1.5})", [](const DataNode& n) { n["alpha"].FloatIn(0.0f, 1.0f); },
                  "looks.json: alpha: must be between 0 and 1, found 1.5"},
        FaultCase{"NotWhole", R"({"level": 2.5})", [](const DataNode& n) { n["level"].Int(); },
                  "looks.json: level: must be a whole number, found a number"},
        FaultCase{"TooLarge", R"({"level": 3000000000})", [](const DataNode& n) { n["level"].Int(); },
                  "looks.json: level: is too large"},
        FaultCase{"UnknownField", R"({"mass": 1, "masss": 2})", [](const DataNode& n) { n.AllowOnly({"mass"}); },
                  "looks.json: unknown field \"masss\""},
        FaultCase{"BadColour", R"({"skin": "#12345"})", [](const DataNode& n) { n["skin"].Colour(); },
                  "looks.json: skin: must be a colour \"#rrggbb\" or \"#rrggbbaa\", found \"#12345\""},
        FaultCase{"PastTheEnd", R"({"steps": [1]})", [](const DataNode& n) { n["steps"][1].Int(); },
                  "looks.json: steps: has no element 1 (it has 1)"},
        FaultCase{"NoChoice", R"({"shape": "cone"})",
                  [](const DataNode& n) { n["shape"].OneOf<int>({{"box", 0}, {"sphere", 1}}); },
                  "looks.json: shape: must be one of \"box\", \"sphere\", found \"cone\""},
        FaultCase{"BadSyntax", "{\n  \"mass\": 2,\n}", [](const DataNode&) {},
                  "looks.json: not valid JSON at line 3, column 1: syntax error while parsing object key - "
                  "unexpected '}'; expected string literal"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(DataNode, AMissingFileIsNamed) {
    EXPECT_EQ(FaultOf([] { DataNode::ReadFile("/nonexistent/looks.json"); }), "/nonexistent/looks.json: cannot be read");
}

}  // namespace
