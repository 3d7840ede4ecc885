#pragma once

#include "game/content/ContentLibrary.h"
#include "game/content/characters/FighterLook.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game {

// What a landed melee hit does, read from assets/fighters/hits.json (docs/content.md says
// what every value is and why): the damage of each attack, where the fighter that was hit
// is put in front of the attacker, and how hard it is knocked back.
struct HitTables {
    // An attack's damage in units of the attacker's damageAttack or damageSkill.
    struct Damage {
        enum class Base { Attack, Skill };
        Base base = Base::Attack;
        int units = 1;
    };
    struct AttackDamage {
        std::string state;
        Damage damage;
    };

    // Where the fighter that was hit goes, relative to the attacker: a height over the
    // attacker's and a distance ahead of it along its facing. Empty keeps the victim's own.
    struct Placement {
        std::string attack;
        std::optional<float> height;
        std::optional<float> distance;
    };
    // An air hit's force on the victim: upward, and away from the attacker.
    struct AirKnockback {
        std::string attack;
        float up = 0.0f;
        float back = 0.0f;
    };
    // A ground hit's push along the line: the first attack listed that the attacker is in
    // decides, else `otherwise`.
    struct Push {
        std::vector<std::pair<std::string, float>> after;
        float otherwise = 0.0f;
    };
    struct Character {
        std::vector<Placement> placement;
        std::vector<AirKnockback> airKnockback;
        Push groundPush;          // on the victim
        Push groundPushCornered;  // on the attacker instead, when the victim is cornered
    };
    // A heavy hit throws the victim: upward (negative drives it down) and away; gravity says
    // whether the throw falls at once or flies flat until the reaction turns gravity back on.
    struct Throw {
        float up = 0.0f;
        float back = 0.0f;
        bool gravity = false;
    };

    std::vector<AttackDamage> damage;
    std::array<Character, kFighterCount> characters;
    std::array<Throw, 5> heavyThrow;  // by heavy index
    float corneredHeavyRecoil = 0.0f;  // pushes the attacker back when a heavy hit's victim is cornered
    Throw flyFastThrow;
    Throw knockOutThrow;  // added to the knockback of the blow that knocks out

    const Damage* DamageOf(std::string_view state) const;
};

// The tables of the game (read on first use, at start and on F5).
const HitTables& Hits();
// Reads a hits file; throws engine::DataError naming the file and the entry of a fault.
HitTables ReadHitTables(const std::filesystem::path& path);

}  // namespace game
