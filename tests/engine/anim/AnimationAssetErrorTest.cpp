/*
 * Feeds the animation controller loader documents with one fault each and checks the text of the
 * error it throws. Most cases start from one small valid document, change it in memory and parse
 * the result, while the file tests go through the loader that reads from disk. The messages run
 * from the outside in: the source, then the entry with its index or name, then the fault. They are
 * mostly compared whole, so a change to any wording in the loader has to be made here too.
 */
#include "engine/anim/AnimationAssetError.h"
#include "engine/anim/AnimatorController.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

using namespace engine;
using nlohmann::json;

namespace {

const json kValid = json::parse(R"({
  "parameters": {"Go": false},
  "defaultState": "Idle",
  "states": [{"name": "Idle", "clip": "Stand"}],
  "transitions": [],
  "poses": {"Rest": {}},
  "clips": {"Stand": {"length": 1, "keys": [{"time": 0, "pose": "Rest"}], "events": []}}
})");

// Success comes back as the text "(loaded)", so a document that wrongly loads shows up as an
// ordinary mismatch against the expected message. Only AnimationAssetError is caught: an exception
// of another type leaves this function and fails the running test.
std::string LoadError(const std::string& text, const std::string& source = "inline.json") {
    try {
        AnimatorController::Parse(text, source);
    } catch (const AnimationAssetError& error) {
        return error.what();
    }
    return "(loaded)";
}

std::string AssetPath(const std::string& file) { return std::string(STRIKELINE_TEST_DIR) + "/engine/anim/assets/" + file; }

}  // namespace

TEST(AnimationAssetErrors, NameTheFileTheEntryAndTheFault) {
    struct Case {
        // Changes a copy of the valid document in place. In these edits nlohmann::json turns a
        // braced list into an object when every item is a pair starting with a string, and into an
        // array otherwise. The outermost braces around a transition therefore make an array
        // holding one object, which is why the messages speak of transitions[0].
        std::function<void(json&)> edit;
        // The whole text of the error, starting with the default source name that LoadError passes
        // on.
        std::string message;
    } cases[] = {
        {[](json& j) { j["transitions"] = {{{"from", "Idle"}, {"to", "Nowhere"}, {"when", {{"Go", true}}}}}; },
         R"(inline.json: transitions[0] (Idle -> Nowhere): unknown state "Nowhere")"},
        {[](json& j) { j["transitions"] = {{{"from", "Gone"}, {"to", "Idle"}, {"when", {{"Go", true}}}}}; },
         R"(inline.json: transitions[0] (Gone -> Idle): unknown state "Gone")"},
        {[](json& j) { j["states"][0]["clip"] = "Missing"; },
         R"(inline.json: states[0] "Idle": clip "Missing" does not exist)"},
        {[](json& j) { j["clips"]["Stand"]["events"] = {{{"normalisedTime", 0.5}}}; },
         R"(inline.json: clips "Stand" events[0]: missing "operation")"},
        {[](json& j) { j["clips"]["Stand"]["events"] = {{{"normalisedTime", 1.5}, {"operation", "X"}}}; },
         R"(inline.json: clips "Stand" events[0]: "normalisedTime" must be between 0 and 1)"},
        {[](json& j) { j["poses"]["Rest"] = {{"Tail", {0, 0, 0}}}; }, R"(inline.json: poses "Rest": unknown bone "Tail")"},
        {[](json& j) { j["clips"]["Stand"]["keys"][0]["pose"] = {{"Tail", {0, 0, 0}}}; },
         R"(inline.json: clips "Stand" keys[0] pose: unknown bone "Tail")"},
        {[](json& j) { j["clips"]["Stand"]["keys"][0]["pose"] = "Nope"; },
         R"(inline.json: clips "Stand" keys[0]: pose "Nope" does not exist)"},
        {[](json& j) { j["poses"] = {{"Rest", {{"base", "Other"}}}, {"Other", {{"base", "Rest"}}}}; },
         R"(inline.json: poses "Other": its "base" chain comes back to itself)"},
        {[](json& j) { j["clips"]["Stand"]["keys"] = {{{"time", 0.5}, {"pose", "Rest"}}, {{"time", 0.2}, {"pose", "Rest"}}}; },
         R"(inline.json: clips "Stand" keys[1]: keys must be in time order)"},
        {[](json& j) { j["clips"]["Stand"]["keys"][0]["ease"] = "bounce"; },
         R"(inline.json: clips "Stand" keys[0]: unknown ease "bounce" (linear, ease-in, ease-out, ease-in-out or hold))"},
        {[](json& j) { j["transitions"] = {{{"from", "Idle"}, {"to", "Idle"}, {"exittime", 1}}}; },
         R"(inline.json: transitions[0]: unknown field "exittime")"},
        {[](json& j) { j["transitions"] = {{{"from", "Idle"}, {"to", "Idle"}, {"when", {{"Jump", true}}}}}; },
         R"(inline.json: transitions[0] (Idle -> Idle): unknown parameter "Jump")"},
        {[](json& j) { j["transitions"] = {{{"from", "*"}, {"to", "Idle"}}}; },
         R"(inline.json: transitions[0] (* -> Idle): it would fire at once and for ever: give it "when" conditions or an "exitTime")"},
        {[](json& j) { j["states"][0]["speed"] = "fast"; }, R"(inline.json: states[0] "Idle": "speed" must be a number)"},
        {[](json& j) { j["clips"]["Stand"].erase("length"); },
         R"(inline.json: clips "Stand": the clip lasts no time: give it keys after 0 or a "length")"},
        {[](json& j) { j["defaultState"] = "Run"; }, R"(inline.json: defaultState: unknown state "Run")"},
        {[](json& j) { j.erase("defaultState"); }, R"(inline.json: missing "defaultState")"},
        {[](json& j) { j["clipLibraries"] = {"nope.json"}; }, R"(inline.json: clipLibraries[0]: cannot read "nope.json")"},
    };
    // The unedited document has to load first; otherwise a fault of its own could be what the
    // cases below run into.
    EXPECT_EQ(LoadError(kValid.dump()), "(loaded)");
    for (const Case& c : cases) {
        // Each case edits a fresh copy, so faults do not pile up and the message can only come
        // from this case's edit.
        json text = kValid;
        c.edit(text);
        // dump() writes object keys in sorted order, so the parser meets the pose "Other" before
        // "Rest" even though the edit lists them the other way round.
        EXPECT_EQ(LoadError(text.dump()), c.message);
    }
}

TEST(AnimationAssetErrors, BadJsonAndUnreadableFilesSayWhere) {
    // The array opened on the second line is still open when the brace on the third line arrives,
    // so that is where parsing stops.
    const std::string broken = LoadError("{\n  \"states\": [\n}", "broken.json");
    // rfind with position 0 matches only at the start of the text. The rest of the message is left
    // open apart from the line number, so the exact wording of the JSON library's report does not
    // matter.
    EXPECT_EQ(broken.rfind("broken.json: not valid JSON: ", 0), 0u) << broken;
    EXPECT_NE(broken.find("line 3"), std::string::npos) << broken;

    const std::string missing = AssetPath("no_such_controller.json");
    try {
        AnimatorController::LoadFile(missing);
        // Reached only if nothing was thrown; without it a load that succeeds would pass the test
        // unnoticed.
        ADD_FAILURE() << "loaded a missing file";
    } catch (const AnimationAssetError& error) {
        EXPECT_EQ(std::string(error.what()), missing + ": cannot be read");
    }
}

TEST(AnimationAssetErrors, AFaultInAClipLibraryNamesTheLibraryFile) {
    try {
        AnimatorController::LoadFile(AssetPath("broken_library_controller.json"));
        ADD_FAILURE() << "loaded a broken library";
    } catch (const AnimationAssetError& error) {
        // The fault is met while loading the controller, yet the path in front is the library's
        // and the controller's does not appear, so the message leads straight to the file that
        // needs editing.
        EXPECT_EQ(std::string(error.what()), AssetPath("broken_moves.json") + R"(: poses "Claw": unknown bone "Talon")");
    }
}
