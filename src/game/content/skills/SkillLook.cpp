/*
 * Reads one skill look per character from a list whose position is the character index. The list
 * must hold exactly kFighterCount entries, so each valid index has a look. SkillLookOf then serves
 * references into the loaded content.
 */
#include "game/content/skills/SkillLook.h"

#include "game/content/characters/FighterLook.h"

#include <stdexcept>
#include <string>

namespace game {
namespace {

// The alpha must be exactly 1, because the conversion to vec3 drops it and a transparent colour
// would turn opaque without notice.
glm::vec3 Rgb(const engine::DataNode& node) {
    const glm::vec4 colour = node.Colour();
    if (colour.a != 1.0f) node.Fail("must be an opaque colour");
    return glm::vec3(colour);
}

SkillLook ReadLook(const engine::DataNode& node) {
    node.AllowOnly({"core", "colour", "accent", "trailGravity", "sparkGravity", "stretchedSparks", "subSkillSpeed",
                    "mainSkillSpeed"});
    // These values fill SkillLook by position, so they must follow the order of its fields; two
    // swapped colours would still compile.
    return {Rgb(node["core"]),
            Rgb(node["colour"]),
            Rgb(node["accent"]),
            node["trailGravity"].FloatIn(-5.0f, 5.0f),
            node["sparkGravity"].FloatIn(-5.0f, 5.0f),
            node["stretchedSparks"].Bool(),
            node["subSkillSpeed"].FloatIn(1.0f, 60.0f),
            node["mainSkillSpeed"].FloatIn(1.0f, 60.0f)};
}

SkillLooks ReadSkillLookFile() { return ReadSkillLooks(engine::DataNode::ReadFile(AssetPath("effects/skill_looks.json"))); }

ContentKind<SkillLooks> gSkillLooks("skill looks", &ReadSkillLookFile);

}  // namespace

SkillLooks ReadSkillLooks(const engine::DataNode& file) {
    file.AllowOnly({"characters"});
    const engine::DataNode list = file["characters"];
    if (list.size() != static_cast<std::size_t>(kFighterCount))
        list.Fail("must hold " + std::to_string(kFighterCount) + " characters, found " + std::to_string(list.size()));
    SkillLooks looks;
    for (const engine::DataNode& node : list.Items()) looks.characters.push_back(ReadLook(node));
    return looks;
}

ContentKind<SkillLooks>& SkillLookContent() { return gSkillLooks; }

const SkillLook& SkillLookOf(int character) {
    const std::vector<SkillLook>& looks = gSkillLooks.Get().characters;
    // Tested as an int before the cast below, which would turn -1 into a huge index.
    if (character < 0 || character >= static_cast<int>(looks.size()))
        throw std::out_of_range("there is no character " + std::to_string(character) + " to give skills to");
    return looks[static_cast<std::size_t>(character)];
}

}  // namespace game
