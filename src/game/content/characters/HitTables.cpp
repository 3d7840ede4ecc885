/*
 * Parses the melee hit file into HitTables, checking each entry as it is read. ReadHitTables walks
 * the root object and hands its parts to small readers, which refuse unknown keys and malformed
 * values through DataNode::Fail, so a fault shows when the file is loaded and not when a hit
 * lands. Where the file gives a list of characters or heavy attacks, the position in the list
 * becomes the index. HitContent holds the loaded tables that Hits returns.
 */
#include "game/content/characters/HitTables.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace game {
namespace {

using engine::DataNode;

// The attack states that have their own attack flag on the fighter, which the placement and
// knockback tables are looked up by; "FlyFast" also deals damage of its own.
constexpr std::array<std::string_view, 13> kFlaggedAttacks = {
    "Attack1", "Attack2", "Attack3", "Attack4", "Attack7", "Attack8", "Attack9",
    "Attack10", "Attack11", "Attack12", "Attack13", "Attack14", "Attack15"};

// Returns the name unchanged once it is accepted, so callers can check and store it in one
// expression. Only the damage table allows "FlyFast"; in a placement, knockback or push table it
// is refused, as "Attack5" is everywhere.
std::string AttackName(const DataNode& owner, const std::string& name, bool isFlyFastAllowed) {
    const bool known = std::find(kFlaggedAttacks.begin(), kFlaggedAttacks.end(), name) != kFlaggedAttacks.end() ||
                       (isFlyFastAllowed && name == "FlyFast");
    if (!known) owner.Fail("\"" + name + "\" is not an attack state with a flag of its own (Attack1-4, Attack7-15)");
    return name;
}

// A number, or "own" for the victim's own value.
std::optional<float> NumberOrOwn(const DataNode& node) {
    if (node.IsString()) {
        if (node.String() != "own") node.Fail("must be a number or \"own\"");
        return std::nullopt;
    }
    return node.Float();
}

// The length is checked before either element is read, so [3, 5] gives {3, 5} and a list of one or
// three numbers is refused.
std::pair<float, float> Pair(const DataNode& node) {
    if (!node.IsList() || node.size() != 2) node.Fail("must be a list of two numbers");
    return {node[std::size_t{0}].Float(), node[std::size_t{1}].Float()};
}

HitTables::Damage ReadDamage(const DataNode& node) {
    node.AllowOnly({"attack", "skill"});
    const bool isAttack = node.Has("attack");
    // The two answers must differ: both keys present and both absent each compare equal and fail.
    // {"skill": 3} passes and becomes three units of Base::Skill.
    if (isAttack == node.Has("skill")) node.Fail("must give either \"attack\" or \"skill\" units");
    return {isAttack ? HitTables::Damage::Base::Attack : HitTables::Damage::Base::Skill,
            node[isAttack ? "attack" : "skill"].IntIn(0, 100)};
}

// Entries keep the order in which Members gives them, because the first matching attack decides.
// {"Attack3": 200, "otherwise": 100} yields one pair in `after` and 100 for any other state.
HitTables::Push ReadPush(const DataNode& node) {
    HitTables::Push push;
    bool hasOtherwise = false;
    for (const auto& [name, value] : node.Members()) {
        // Tested before the name is looked at, so a second "otherwise" would be refused as well.
        if (hasOtherwise) value.Fail("comes after \"otherwise\", so it would never decide");
        if (name == "otherwise") {
            push.otherwise = value.FloatIn(0.0f, 5000.0f);
            hasOtherwise = true;
        } else {
            push.after.emplace_back(AttackName(node, name, false), value.FloatIn(0.0f, 5000.0f));
        }
    }
    if (!hasOtherwise) node.Fail("needs an \"otherwise\" push");
    return push;
}

HitTables::Character ReadCharacter(const DataNode& node) {
    node.AllowOnly({"placement", "airKnockback", "groundPush", "groundPushCornered"});
    HitTables::Character character;
    // Height and distance are read independently: ["own", 1.2] keeps the victim's height and sets
    // only the distance.
    for (const auto& [name, value] : node["placement"].Members()) {
        if (!value.IsList() || value.size() != 2) value.Fail("must be [height, distance]");
        character.placement.push_back({AttackName(node["placement"], name, false), NumberOrOwn(value[std::size_t{0}]),
                                       NumberOrOwn(value[std::size_t{1}])});
    }
    for (const auto& [name, value] : node["airKnockback"].Members()) {
        const auto [up, back] = Pair(value);
        character.airKnockback.push_back({AttackName(node["airKnockback"], name, false), up, back});
    }
    character.groundPush = ReadPush(node["groundPush"]);
    character.groundPushCornered = ReadPush(node["groundPushCornered"]);
    return character;
}

HitTables::Throw ReadThrow(const DataNode& node) {
    node.AllowOnly({"up", "back", "gravity"});
    return {node["up"].Float(), node["back"].Float(), node["gravity"].Bool()};
}

HitTables ReadHitsFromAssets() { return ReadHitTables(AssetPath("fighters/hits.json")); }

ContentKind<HitTables>& HitContent() {
    // A function-local static is built on the first call, so the kind exists whichever start-up
    // code asks for it first.
    static ContentKind<HitTables> kind("hits", &ReadHitsFromAssets);
    return kind;
}

// Registers the kind with the game's content at start-up, so it is read before the first
// scene and again on F5, like every other kind.
[[maybe_unused]] const bool kRegistered = (HitContent(), true);

}  // namespace

// Null means the state has no damage entry, so callers must test the result. The pointer refers
// into the damage vector and is good only while that vector stays unchanged.
const HitTables::Damage* HitTables::DamageOf(std::string_view state) const {
    for (const AttackDamage& entry : damage)
        if (entry.state == state) return &entry.damage;
    return nullptr;
}

const HitTables& Hits() { return HitContent().Get(); }

HitTables ReadHitTables(const std::filesystem::path& path) {
    const DataNode root = DataNode::ReadFile(path);
    root.AllowOnly({"damage", "characters", "heavyThrow", "corneredHeavyRecoil", "flyFastThrow", "knockOutThrow"});
    HitTables tables;
    for (const auto& [name, value] : root["damage"].Members())
        tables.damage.push_back({AttackName(root["damage"], name, true), ReadDamage(value)});

    const DataNode characters = root["characters"];
    // The sizes must match before the loop below, which indexes the file's list by the array's
    // length.
    if (!characters.IsList() || characters.size() != tables.characters.size())
        characters.Fail("must list the " + std::to_string(tables.characters.size()) + " characters in order");
    for (std::size_t i = 0; i < tables.characters.size(); ++i) tables.characters[i] = ReadCharacter(characters[i]);

    const DataNode heavy = root["heavyThrow"];
    if (!heavy.IsList() || heavy.size() != tables.heavyThrow.size())
        heavy.Fail("must list the " + std::to_string(tables.heavyThrow.size()) + " heavy attacks by heavy index");
    for (std::size_t i = 0; i < tables.heavyThrow.size(); ++i) tables.heavyThrow[i] = ReadThrow(heavy[i]);

    tables.corneredHeavyRecoil = root["corneredHeavyRecoil"].FloatIn(0.0f, 5000.0f);
    tables.flyFastThrow = ReadThrow(root["flyFastThrow"]);
    tables.knockOutThrow = ReadThrow(root["knockOutThrow"]);
    return tables;
}

}  // namespace game
