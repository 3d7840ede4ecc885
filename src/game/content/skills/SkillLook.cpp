#include "game/content/skills/SkillLook.h"

#include "game/content/characters/FighterLook.h"

#include <array>
#include <stdexcept>
#include <string>

namespace game {
namespace {

// Each character's skills carry its glow colour, with a second colour of its own: fire for
// the striker, thunder for the brawler, arcane teal and violet for the caster, spirit blue
// and magenta for the mystic, crackling lime for the acrobat, falling ice for the knight.
// The quick builds fire the quickest shots.
constexpr std::array<SkillLook, kFighterCount> kSkillLooks = {{
    {{1.0f, 0.92f, 0.7f}, {1.0f, 0.45f, 0.08f}, {1.0f, 0.8f, 0.2f}, -0.35f, false, 17.0f, 11.0f},
    {{1.0f, 0.97f, 0.75f}, {1.0f, 0.72f, 0.1f}, {1.0f, 1.0f, 0.6f}, 0.6f, true, 15.0f, 10.0f},
    {{0.85f, 1.0f, 0.97f}, {0.15f, 0.95f, 0.8f}, {0.65f, 0.35f, 1.0f}, -0.1f, false, 16.0f, 11.0f},
    {{0.9f, 0.97f, 1.0f}, {0.35f, 0.7f, 1.0f}, {1.0f, 0.4f, 0.85f}, -0.25f, false, 15.0f, 10.5f},
    {{0.95f, 1.0f, 0.8f}, {0.55f, 1.0f, 0.15f}, {1.0f, 0.45f, 0.85f}, 0.0f, true, 19.0f, 12.0f},
    {{0.92f, 0.97f, 1.0f}, {0.5f, 0.78f, 1.0f}, {0.85f, 0.95f, 1.0f}, 0.9f, true, 15.0f, 10.0f},
}};

}  // namespace

const SkillLook& SkillLookOf(int character) {
    if (character < 0 || character >= kFighterCount)
        throw std::out_of_range("there is no character " + std::to_string(character) + " to give skills to");
    return kSkillLooks[static_cast<std::size_t>(character)];
}

}  // namespace game
