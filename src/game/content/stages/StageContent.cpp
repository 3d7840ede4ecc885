/*
 * Reads the stage file into a roster and hands out single stages by index. ReadStageRoster checks
 * the number of stages, then ReadStage builds each one from its atmosphere and its airborne
 * emitters. Values are checked while they are read, so the code that builds a stage can rely on
 * ordered sky stops, a sun that shines downwards and a fog range above zero. The order in the file
 * decides the index of a stage.
 */
#include "game/content/stages/StageContent.h"

#include "game/content/stages/StageParticles.h"

#include <stdexcept>

namespace game {
namespace {

using engine::DataNode;

glm::vec3 Rgb(const DataNode& node) { return glm::vec3(node.Colour()); }

// A vector shorter than 0.001 is refused because BuildAtmosphere normalises the sun's direction,
// and a zero vector has none.
glm::vec3 Direction(const DataNode& node) {
    const glm::vec3 direction = node.Vec3();
    if (glm::length(direction) < 1e-3f) node.Fail("must point somewhere, not be [0, 0, 0]");
    return direction;
}

StageAtmosphere ReadAtmosphere(const DataNode& stage) {
    StageAtmosphere air;
    // Starts far under the lowest allowed height of -50, so the first stop passes. After that each
    // must be strictly higher: heights 0, 4, 4 fail at the third.
    float below = -1e9f;
    for (const DataNode& stop : stage["sky"].Items()) {
        if (stop.size() != 2) stop.Fail("must be [screen height, colour]");
        const float y = stop[0].FloatIn(-50.0f, 100.0f);
        if (y <= below) stop[0].Fail("must be higher than the stop below it");
        below = y;
        air.sky.push_back({y, stop[1].Colour()});
    }
    if (air.sky.size() < 2) stage["sky"].Fail("needs at least two colours, bottom to top");

    const DataNode sun = stage["sun"];
    sun.AllowOnly({"travel", "colour", "intensity", "shadowStrength"});
    air.sunTravel = Direction(sun["travel"]);
    // A level direction, with y exactly 0, is refused too.
    if (air.sunTravel.y >= 0.0f) sun["travel"].Fail("must travel downwards (y below 0)");
    air.sunColour = Rgb(sun["colour"]);
    air.sunIntensity = sun["intensity"].FloatIn(0.0f, 10.0f);
    air.shadowStrength = sun["shadowStrength"].FloatIn(0.0f, 1.0f);

    const DataNode ambient = stage["ambient"];
    ambient.AllowOnly({"sky", "ground", "intensity"});
    air.ambientSky = Rgb(ambient["sky"]);
    air.ambientGround = Rgb(ambient["ground"]);
    air.ambientIntensity = ambient["intensity"].FloatIn(0.0f, 4.0f);

    const DataNode fog = stage["fog"];
    fog.AllowOnly({"colour", "start", "end"});
    air.fogColour = Rgb(fog["colour"]);
    air.fogStart = fog["start"].FloatIn(0.0f, 1000.0f);
    air.fogEnd = fog["end"].FloatIn(0.0f, 5000.0f);
    // Equal distances also fail, since the fog would then have no width to fade over.
    if (air.fogEnd <= air.fogStart) fog["end"].Fail("must be further than the start");
    air.exposure = stage.Find("exposure") ? stage["exposure"].FloatIn(0.1f, 4.0f) : 1.0f;

    // Without this entry the radius stays 0, which tells BuildAtmosphere to add no disc. When the
    // entry is there the radius is at least 0.01, so a disc is added.
    if (const std::optional<DataNode> disc = stage.Find("disc")) {
        disc->AllowOnly({"radius", "z", "screenHeight", "colour", "glow"});
        air.discRadius = (*disc)["radius"].FloatIn(0.01f, 20.0f);
        air.discZ = (*disc)["z"].FloatIn(-200.0f, 200.0f);
        air.discScreenHeight = (*disc)["screenHeight"].FloatIn(-10.0f, 50.0f);
        air.discColour = (*disc)["colour"].Colour();
        air.discGlow = (*disc)["glow"].FloatIn(0.0f, 10.0f);
    }
    return air;
}

// The box size is read and checked before the preset, because the emitter's base values are
// derived from it. The three keys read here are passed along with the node, as they belong to the
// box and not to the emitter.
AirborneParticles ReadAirborne(const DataNode& node) {
    AirborneParticles airborne;
    airborne.name = node["name"].String();
    if (airborne.name.empty()) node["name"].Fail("must not be empty");
    airborne.centre = node["centre"].Vec3();
    airborne.size = node["size"].Vec3();
    if (airborne.size.x <= 0.0f || airborne.size.y <= 0.0f || airborne.size.z <= 0.0f)
        node["size"].Fail("must be three sizes above 0");
    // The rest of the entry tunes the emitter.
    airborne.preset = ReadParticlePreset(node, AirborneBase(airborne.size), {}, {"name", "centre", "size"});
    return airborne;
}

StageContent ReadStage(const DataNode& node) {
    node.AllowOnly({"name", "title", "sky", "sun", "ambient", "fog", "exposure", "disc", "airborne", "music", "ambience"});
    StageContent stage;
    stage.name = node["name"].String();
    stage.title = node["title"].String();
    // A missing track becomes an empty name, which means silence.
    stage.music = node.String("music", "");
    stage.ambience = node.String("ambience", "");
    stage.atmosphere = ReadAtmosphere(node);
    for (const DataNode& airborne : node["airborne"].Items()) stage.airborne.push_back(ReadAirborne(airborne));
    return stage;
}

StageRoster ReadStageFile() { return ReadStageRoster(DataNode::ReadFile(AssetPath("stages/stages.json"))); }

ContentKind<StageRoster> gStages("stages", &ReadStageFile);

}  // namespace

StageRoster ReadStageRoster(const DataNode& file) {
    file.AllowOnly({"stages"});
    const DataNode list = file["stages"];
    // StageContentOf relies on this exact count: it checks its index against kStageCount and not
    // against the list's size.
    if (list.size() != static_cast<std::size_t>(kStageCount))
        list.Fail("must hold " + std::to_string(kStageCount) + " stages, found " + std::to_string(list.size()));
    StageRoster roster;
    for (const DataNode& stage : list.Items()) roster.stages.push_back(ReadStage(stage));
    return roster;
}

ContentKind<StageRoster>& StageContentKind() { return gStages; }

// Returns a reference into the held roster, not a copy.
const StageContent& StageContentOf(int index) {
    if (index < 0 || index >= kStageCount)
        throw std::out_of_range("no stage " + std::to_string(index) + " (0 to " + std::to_string(kStageCount - 1) + ")");
    return gStages.Get().stages[static_cast<std::size_t>(index)];
}

}  // namespace game
