/*
 * Turns a data node into the settings of a particle system in two stages. Reading holds each field
 * to its limits and writes it over a base preset. Start colours may stay unresolved at that point,
 * as shares of named roles, because the colours behind the roles arrive only when the preset is
 * applied. Applying mixes them and copies the whole tuning onto an engine system. Role names at
 * reading and role colours at applying are matched by position alone, so both lists must be in the
 * same order.
 */
#include "game/content/ParticlePreset.h"

#include <algorithm>
#include <cassert>
#include <string>

namespace game {
namespace {

using engine::DataNode;

// A single number becomes a range with two equal ends, so 2 reads as {2, 2} and [1, 3] as {1, 3}.
// Both ends are held to the same limits. Equal ends in a list pass; only a reversed pair such as
// [3, 1] is refused.
engine::FloatRange Range(const DataNode& node, float lowest, float highest) {
    if (node.IsNumber()) {
        const float value = node.FloatIn(lowest, highest);
        return {value, value};
    }
    // The size has to be settled before the two elements are indexed below.
    if (node.size() != 2) node.Fail("must be a number or a range [min, max]");
    const engine::FloatRange range{node[0].FloatIn(lowest, highest), node[1].FloatIn(lowest, highest)};
    if (range.min > range.max) node.Fail("must give its smaller end first");
    return range;
}

// "a", "b" or "c", for a message.
std::string Listed(std::span<const std::string_view> names) {
    std::string listed;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) listed += i + 1 == names.size() ? " or " : ", ";
        listed += "\"" + std::string(names[i]) + "\"";
    }
    return listed;
}

}  // namespace

// A node that is not an object is a fixed colour and leaves `mixed` false. An object gives shares
// by role name; a role it leaves out keeps a share of 0, and white takes up the difference.
PresetColour ReadPresetColour(const DataNode& node, std::span<const std::string_view> roles) {
    if (!node.IsObject()) return {node.Colour()};
    if (roles.empty()) node.Fail("has no colours to mix here; give a colour");
    // A role's position in this list becomes its index in `shares`, which has kMaxRoles slots, so
    // callers must not pass a longer list.
    assert(roles.size() <= PresetColour::kMaxRoles);
    PresetColour mixed;
    mixed.mixed = true;
    float total = 0.0f;
    for (const auto& [field, value] : node.Members()) {
        // Alpha is handled before the roles are searched, so it never counts towards the total,
        // and a role called "alpha" could not be given a share.
        if (field == "alpha") {
            mixed.colour.a = value.FloatIn(0.0f, 1.0f);
            continue;
        }
        const auto role = std::find(roles.begin(), roles.end(), field);
        if (role == roles.end()) value.Fail("is no colour to mix here; mix " + Listed(roles));
        const float share = value.FloatIn(0.0f, 1.0f);
        mixed.shares[static_cast<std::size_t>(role - roles.begin())] = share;
        total += share;
    }
    // The small allowance is for float rounding, where shares meant to add up to 1 land just above
    // it. A total below 1 is valid.
    if (total > 1.0f + 1e-5f) node.Fail("mixes more than the whole colour: its shares add up to more than 1");
    return mixed;
}

glm::vec4 PresetColour::Resolve(std::span<const glm::vec3> roles) const {
    if (!mixed) return colour;
    float white = 1.0f;
    glm::vec3 tint(0.0f);
    // A share with no colour supplied for its role is not subtracted, so its part stays white:
    // with empty `roles` a mixed colour resolves to plain white with its own alpha.
    for (std::size_t i = 0; i < roles.size() && i < kMaxRoles; ++i) {
        white -= shares[i];
        tint += roles[i] * shares[i];
    }
    return glm::vec4(glm::vec3(white) + tint, colour.a);
}

ParticlePreset ReadParticlePreset(const DataNode& node, ParticlePreset base, std::span<const std::string_view> roles,
                                  std::initializer_list<std::string_view> otherFields) {
    ParticlePreset preset = std::move(base);
    for (const auto& [field, value] : node.Members()) {
        // The caller's fields are skipped before any setting is matched, so a name in
        // `otherFields` that equals a setting would hide that setting from the preset.
        if (std::find(otherFields.begin(), otherFields.end(), field) != otherFields.end()) continue;
        if (field == "duration") preset.duration = value.FloatIn(0.01f, 600.0f);
        else if (field == "looping") preset.looping = value.Bool();
        else if (field == "startDelay") preset.startDelay = value.FloatIn(0.0f, 60.0f);
        else if (field == "startLifetime") preset.startLifetime = Range(value, 0.01f, 600.0f);
        else if (field == "startSpeed") preset.startSpeed = Range(value, -100.0f, 100.0f);
        else if (field == "startSize") preset.startSize = Range(value, 0.0f, 50.0f);
        else if (field == "startRotation") preset.startRotation = Range(value, -3600.0f, 3600.0f);
        else if (field == "angularVelocity") preset.angularVelocity = Range(value, -3600.0f, 3600.0f);
        else if (field == "startColour") {
            // Two entries of which the first is not a number are the two ends of a colour range. A
            // list that starts with a number goes on whole as one colour, so [[1, 0, 0], [0, 0,
            // 1]] is a pair and [1, 0, 0] is not.
            if (value.IsList() && value.size() == 2 && !value[0].IsNumber()) {
                preset.startColourA = ReadPresetColour(value[0], roles);
                preset.startColourB = ReadPresetColour(value[1], roles);
            } else {
                // Both ends are overwritten, or the base's second colour would survive next to the
                // new first one.
                preset.startColourA = preset.startColourB = ReadPresetColour(value, roles);
            }
        } else if (field == "gravity") preset.gravity = value.FloatIn(-20.0f, 20.0f);
        else if (field == "drag") preset.drag = value.FloatIn(0.0f, 100.0f);
        else if (field == "space")
            preset.space = value.OneOf<engine::SimulationSpace>(
                {{"local", engine::SimulationSpace::Local}, {"world", engine::SimulationSpace::World}});
        else if (field == "rateOverTime") preset.rateOverTime = value.FloatIn(0.0f, 10000.0f);
        else if (field == "bursts") {
            // The list replaces the base's bursts instead of adding to them, so an empty list
            // removes them.
            preset.bursts.clear();
            for (const DataNode& burst : value.Items()) {
                if (burst.size() != 2) burst.Fail("must be [time, count]");
                preset.bursts.push_back({burst[0].FloatIn(0.0f, 600.0f), burst[1].IntIn(1, 10000)});
            }
        } else if (field == "maxParticles") preset.maxParticles = value.IntIn(1, 20000);
        else if (field == "shape")
            preset.shape = value.OneOf<engine::EmitterShape>({{"cone", engine::EmitterShape::Cone},
                                                              {"sphere", engine::EmitterShape::Sphere},
                                                              {"hemisphere", engine::EmitterShape::Hemisphere},
                                                              {"circle", engine::EmitterShape::Circle},
                                                              {"box", engine::EmitterShape::Box}});
        else if (field == "radius") preset.radius = value.FloatIn(0.0f, 100.0f);
        else if (field == "angle") preset.angle = value.FloatIn(0.0f, 180.0f);
        else if (field == "boxSize") preset.boxSize = value.Vec3();
        else if (field == "sizeOverLife") {
            // The keys replace the base's curve as the bursts do, and stay in the order the data
            // gives them.
            preset.sizeOverLife.keys.clear();
            for (const DataNode& key : value.Items()) {
                if (key.size() != 2) key.Fail("must be [time, size]");
                preset.sizeOverLife.keys.push_back({key[0].FloatIn(0.0f, 1.0f), key[1].FloatIn(0.0f, 100.0f)});
            }
        } else if (field == "colourOverLife") {
            preset.colourOverLife.keys.clear();
            for (const DataNode& key : value.Items()) {
                if (key.size() != 2) key.Fail("must be [time, colour]");
                preset.colourOverLife.keys.push_back({key[0].FloatIn(0.0f, 1.0f), key[1].Colour()});
            }
        } else if (field == "blend")
            preset.blend = value.OneOf<engine::ParticleBlend>(
                {{"additive", engine::ParticleBlend::Additive}, {"alpha", engine::ParticleBlend::Alpha}});
        else if (field == "renderMode")
            preset.renderMode = value.OneOf<engine::ParticleRenderMode>(
                {{"billboard", engine::ParticleRenderMode::Billboard}, {"stretched", engine::ParticleRenderMode::Stretched}});
        else if (field == "lengthScale") preset.lengthScale = value.FloatIn(0.0f, 10.0f);
        else if (field == "brightness") preset.brightness = value.FloatIn(0.0f, 100.0f);
        else value.Fail("is no setting of a particle system");
    }
    return preset;
}

// Writes every field, so a system that is reused keeps none of its earlier tuning. The preset is
// not changed and can be applied again with other role colours. A setting added to the struct
// needs a line here and a branch in ReadParticlePreset.
void ParticlePreset::ApplyTo(engine::ParticleSystem& system, std::span<const glm::vec3> roles) const {
    system.duration = duration;
    system.looping = looping;
    system.startDelay = startDelay;
    system.startLifetime = startLifetime;
    system.startSpeed = startSpeed;
    system.startSize = startSize;
    system.startRotation = startRotation;
    system.angularVelocity = angularVelocity;
    // A preset read with one start colour has equal ends here, so both resolve to the same value.
    system.startColour = {startColourA.Resolve(roles), startColourB.Resolve(roles)};
    system.gravity = gravity;
    system.drag = drag;
    system.space = space;
    system.rateOverTime = rateOverTime;
    system.bursts = bursts;
    system.maxParticles = maxParticles;
    system.shape = shape;
    system.radius = radius;
    system.angle = angle;
    system.boxSize = boxSize;
    system.sizeOverLife = sizeOverLife;
    system.colourOverLife = colourOverLife;
    system.blend = blend;
    system.renderMode = renderMode;
    system.lengthScale = lengthScale;
    system.brightness = brightness;
}

}  // namespace game
