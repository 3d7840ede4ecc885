/*
 * Reads the skill effects file by layering particle presets: the file's defaults lie at the
 * bottom, the parts shared by shots or impacts are read over them, and each kind's own parts over
 * those. Each layer therefore has to be read before the one that builds on it. AddSkillParticles
 * later applies a finished preset to a new particle system, with or without a character's colours.
 */
#include "game/content/skills/SkillPresets.h"

#include "engine/core/GameObject.h"
#include "game/content/skills/SkillLook.h"

#include <string_view>

namespace game {
namespace {

using engine::DataNode;

// The parts every kind of shot has, as all kinds share them.
struct ShotParts {
    // ReadSkillPresets fills these by position, so a change of order here must be made there too.
    ParticlePreset glow, sparkle, trail, trailSparks;
};

// Takes the entry through group[name] with no fallback, where KindPart accepts its absence.
// `roles` lists the colour names the part may mix; impacts pass an empty list.
ParticlePreset Part(const DataNode& group, std::string_view name, const ParticlePreset& base,
                    std::span<const std::string_view> roles = kSkillColourRoles) {
    return ReadParticlePreset(group[name], base, roles);
}

// What one kind says of a part, read onto the part all kinds share; a kind that says
// nothing of it keeps the shared part.
ParticlePreset KindPart(const DataNode& kind, std::string_view name, const ParticlePreset& shared,
                        std::span<const std::string_view> roles = kSkillColourRoles) {
    // If a kind gives only "trail", that trail is read over the shared one, while its glow,
    // sparkle and trailSparks are plain copies of the shared parts.
    const std::optional<DataNode> own = kind.Find(name);
    return own ? ReadParticlePreset(*own, shared, roles) : shared;
}

ShotKind ReadShotKind(const DataNode& node, const ShotParts& shared, const ParticlePreset& defaults) {
    node.AllowOnly({"collider", "coreRadius", "mass", "hitOffset", "glow", "sparkle", "trail", "trailSparks", "halo"});
    ShotKind kind;
    kind.collider = node["collider"].FloatIn(0.001f, 10.0f);
    kind.coreRadius = node["coreRadius"].FloatIn(0.001f, 10.0f);
    kind.mass = node["mass"].FloatIn(0.01f, 100.0f);
    kind.hitOffset = node["hitOffset"].FloatIn(0.0f, 10.0f);
    kind.glow = KindPart(node, "glow", shared.glow);
    kind.sparkle = KindPart(node, "sparkle", shared.sparkle);
    kind.trail = KindPart(node, "trail", shared.trail);
    kind.trailSparks = KindPart(node, "trailSparks", shared.trailSparks);
    // There is no shared halo to build on, so it is read straight over the defaults, and only when
    // the kind has one.
    if (node.Has("halo")) kind.halo = Part(node, "halo", defaults);
    return kind;
}

// Impacts take the colours of the shot that bursts, so their parts mix no look's colours.
ImpactKind ReadImpactKind(const DataNode& node, const ImpactKind& shared, const ParticlePreset& defaults) {
    node.AllowOnly({"flash", "sparks", "ring", "embers", "blast"});
    ImpactKind kind;
    kind.flash = KindPart(node, "flash", shared.flash, {});
    kind.sparks = KindPart(node, "sparks", shared.sparks, {});
    kind.ring = KindPart(node, "ring", shared.ring, {});
    kind.embers = KindPart(node, "embers", shared.embers, {});
    // Left empty without the key; BuildImpact tests for that before it adds the "Blast" child.
    if (node.Has("blast")) kind.blast = Part(node, "blast", defaults, {});
    return kind;
}

ShotCore ReadShotCore(const DataNode& node) {
    node.AllowOnly({"colour", "base", "emission"});
    return {ReadPresetColour(node["colour"], kSkillColourRoles), node["base"].FloatIn(0.0f, 1.0f),
            node["emission"].FloatIn(0.0f, 20.0f)};
}

SkillPresets ReadSkillPresetFile() {
    return ReadSkillPresets(DataNode::ReadFile(AssetPath("effects/skill_effects.json")));
}

ContentKind<SkillPresets> gSkillPresets("skill effects", &ReadSkillPresetFile);

}  // namespace

SkillPresets ReadSkillPresets(const DataNode& file) {
    file.AllowOnly({"defaults", "magicFlash", "energyAura", "shots", "subSkill", "mainSkill", "impacts",
                    "subSkillImpact", "mainSkillImpact"});
    // Read before everything else, because each part below starts from it directly or through a
    // shared part.
    const ParticlePreset defaults = ReadParticlePreset(file["defaults"]);
    SkillPresets presets;

    const DataNode flash = file["magicFlash"];
    flash.AllowOnly({"flash", "gather", "motes"});
    presets.flash = Part(flash, "flash", defaults);
    presets.flashGather = Part(flash, "gather", defaults);
    presets.flashMotes = Part(flash, "motes", defaults);

    const DataNode aura = file["energyAura"];
    aura.AllowOnly({"ring", "flames", "streaks", "pulse", "column"});
    presets.auraRing = Part(aura, "ring", defaults);
    presets.auraFlames = Part(aura, "flames", defaults);
    presets.auraStreaks = Part(aura, "streaks", defaults);
    presets.auraPulse = Part(aura, "pulse", defaults);
    presets.auraColumn = Part(aura, "column", defaults);

    const DataNode shots = file["shots"];
    shots.AllowOnly({"core", "hitColour", "glow", "sparkle", "trail", "trailSparks"});
    presets.shotCore = ReadShotCore(shots["core"]);
    const DataNode hitColour = shots["hitColour"];
    // Exactly two are needed, as both are read by index below and become the two ends, hitColourA
    // and hitColourB.
    if (hitColour.size() != 2) hitColour.Fail("must be two colours to draw between");
    presets.hitColourA = ReadPresetColour(hitColour[0], kSkillColourRoles);
    presets.hitColourB = ReadPresetColour(hitColour[1], kSkillColourRoles);
    // Each shared part is itself read over the defaults, so a value in "subSkill" wins over the
    // one in "shots", which wins over the one in "defaults".
    const ShotParts shotParts{Part(shots, "glow", defaults), Part(shots, "sparkle", defaults),
                              Part(shots, "trail", defaults), Part(shots, "trailSparks", defaults)};
    presets.subSkill = ReadShotKind(file["subSkill"], shotParts, defaults);
    presets.mainSkill = ReadShotKind(file["mainSkill"], shotParts, defaults);

    const DataNode impacts = file["impacts"];
    impacts.AllowOnly({"flash", "sparks", "ring", "embers"});
    // The last, empty value is the blast. ReadImpactKind does not take a blast from the shared
    // parts, so "subSkillImpact" or "mainSkillImpact" has to give its own.
    const ImpactKind impactParts{Part(impacts, "flash", defaults, {}), Part(impacts, "sparks", defaults, {}),
                                 Part(impacts, "ring", defaults, {}), Part(impacts, "embers", defaults, {}), {}};
    presets.subSkillImpact = ReadImpactKind(file["subSkillImpact"], impactParts, defaults);
    presets.mainSkillImpact = ReadImpactKind(file["mainSkillImpact"], impactParts, defaults);
    return presets;
}

ContentKind<SkillPresets>& SkillPresetContent() { return gSkillPresets; }

// `look` may be null: impact parts are read without colour roles and are applied without any,
// taking their colours from the shot that bursts. A preset that mixes "core", "colour" or "accent"
// needs a look to supply them.
engine::ParticleSystem& AddSkillParticles(engine::GameObject& object, const ParticlePreset& preset, const SkillLook* look,
                                          bool playOnEnable) {
    auto& system = object.AddComponent<engine::ParticleSystem>();
    system.playOnEnable = playOnEnable;
    if (look) preset.ApplyTo(system, look->ColourRoles());
    else preset.ApplyTo(system);
    return system;
}

// Returns the new child and not its particle system, so a caller can go on to place it or add to
// it.
engine::GameObject& SkillParticlesChild(const char* name, engine::Transform& parent, const ParticlePreset& preset,
                                        const SkillLook* look, bool playOnEnable) {
    engine::GameObject& child = *engine::GameObject::Create(name, &parent);
    AddSkillParticles(child, preset, look, playOnEnable);
    return child;
}

}  // namespace game
