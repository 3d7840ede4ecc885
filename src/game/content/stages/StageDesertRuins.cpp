/*
 * Builds the desert stage's floor, ruins, palms, horizon and foreground out of simple shapes. The
 * helpers append coloured parts to a few shared meshes, and BuildDesertRuins then hands each
 * finished mesh to the scene as one object. The scenery stands at negative x, behind the fight
 * line, and the foreground rocks at positive x, on the camera's side. One generator with a fixed
 * seed passes through the helpers in turn, so an added or removed draw changes everything placed
 * after it.
 */
#include "engine/core/Random.h"
#include "game/content/stages/StageBuilders.h"
#include "game/content/stages/StageObjects.h"
#include "game/content/stages/StageShapes.h"

#include <cmath>

namespace game {
namespace {

using engine::Mesh;

const glm::vec4 kSand = Hex(0xE3C48E);
const glm::vec4 kSandstone = Hex(0xD6B47E);
const glm::vec4 kWornStone = Hex(0xB8946A);

// Sand in soft drifts, with a few great slabs of the old plaza showing through.
Mesh SandFloor(engine::Random& random) {
    Mesh floor;
    // The box is 0.2 thick and centred at -0.1, which puts its top at height 0, where the other
    // parts stand.
    floor.Append(Mesh::Box({26.0f, 0.2f, 90.0f}), Place({3.0f, -0.1f, 0.0f}), kSand);
    // Unit spheres flattened to 0.06 and sunk by 0.02, so a drift rises only 0.04 above the floor.
    for (int i = 0; i < 40; ++i)
        floor.Append(Mesh::Sphere(1.0f, 12, 4), Place({random.Range(-8.0f, 12.0f), -0.02f, random.Range(-42.0f, 42.0f)}, {},
                                                    {random.Range(1.0f, 2.5f), 0.06f, random.Range(2.0f, 5.0f)}),
                     Shade(kSand, random.Range(0.9f, 1.04f)));
    // One slab for every 6 units from z = -24 to 24, each shifted by up to 1 so that the row looks
    // uneven.
    for (int i = 0; i < 9; ++i)
        floor.Append(Mesh::Box({random.Range(1.6f, 2.4f), 0.12f, random.Range(1.6f, 2.6f)}),
                     Place({random.Range(-7.0f, -4.5f), 0.02f, -24.0f + 6.0f * i + random.Range(-1.0f, 1.0f)},
                           {random.Range(-2.0f, 2.0f), random.Range(-10.0f, 10.0f), 0.0f}),
                     Shade(kWornStone, random.Range(0.9f, 1.05f)));
    return floor;
}

// `height` is that of the drum stack alone; the foot block adds 0.4 under it. Drums are 0.88 tall
// but set 0.9 apart, which leaves a thin joint between them. A height of 4.5 gives 5 drums, the
// first centred at 0.85 and the last at 4.45.
void AddColumn(Mesh& ruins, engine::Random& random, const glm::vec3& foot, float height) {
    ruins.Append(Mesh::Box({1.2f, 0.4f, 1.2f}), Place(foot + glm::vec3(0.0f, 0.2f, 0.0f)), kWornStone);
    const int drums = static_cast<int>(height / 0.9f);
    for (int i = 0; i < drums; ++i)
        ruins.Append(Mesh::Cylinder(0.42f, 0.88f, 12), Place(foot + glm::vec3(0.0f, 0.85f + 0.9f * i, 0.0f),
                                                              {0.0f, random.Range(0.0f, 30.0f), 0.0f}),
                     Shade(kSandstone, random.Range(0.9f, 1.05f)));
    // Only a whole column gets a top block. One of 3.6 has four drums and ends bare, as the
    // colonnade also treats anything under 4 as broken.
    if (height >= 4.0f)
        ruins.Append(Mesh::Box({1.1f, 0.35f, 1.1f}), Place(foot + glm::vec3(0.0f, 0.4f + 0.9f * drums + 0.18f, 0.0f)),
                     kWornStone);
}

// A colonnade, some columns whole under their beams, some broken with drums fallen.
void AddColonnade(Mesh& ruins, engine::Random& random) {
    // Whole multiples of the 0.9 drum step, one for each of the 14 places; the loop's count must
    // match this list.
    const float heights[] = {4.5f, 4.5f, 2.7f, 1.8f, 4.5f, 4.5f, 4.5f, 0.9f, 3.6f, 4.5f, 4.5f, 2.7f, 4.5f, 4.5f};
    const float x = -8.5f;
    for (int i = 0; i < 14; ++i) {
        // Places run from -29.25 to 29.25, evenly about the middle. The skip below drops those at
        // -2.25 and 2.25.
        const float z = -29.25f + 4.5f * static_cast<float>(i);
        if (std::abs(z) < 5.0f) continue;  // the temple gate stands here
        AddColumn(ruins, random, {x, 0.0f, z}, heights[i]);
        // A broken column gets one loose drum, turned 90 degrees to lie on its side. Its centre is
        // at 0.4 and its radius 0.42, so it sinks slightly into the sand.
        if (heights[i] < 4.0f)
            ruins.Append(Mesh::Cylinder(0.42f, 0.88f, 12), Place({x + 1.6f, 0.4f, z + 1.0f}, {90.0f, random.Range(0.0f, 50.0f), 0.0f}),
                         kSandstone);
        // The index test comes first, so the last column does not read past the end of the list.
        const bool nextWhole = i + 1 < 14 && heights[i + 1] >= 4.0f && heights[i] >= 4.0f;
        // The next column must also be one that was not skipped. At z = -6.75 the list calls the
        // next one whole, but it would stand at -2.25 in the gate, so no beam is laid. A beam is
        // centred half a spacing on and is 5.3 long, reaching 0.4 past both column centres.
        if (nextWhole && std::abs(z + 4.5f) >= 5.0f)
            ruins.Append(Mesh::Box({1.0f, 0.55f, 5.3f}), Place({x, 5.1f, z + 2.25f}), Shade(kWornStone, 1.05f));
    }
}

// The temple's tapering gate towers with a dark doorway, a winged disc over it and rows of
// carved signs.
void AddTempleGate(Mesh& ruins, Mesh& shade, engine::Random& random) {
    const float x = -13.0f;
    const float height = 4.2f;
    for (float side : {-1.0f, 1.0f}) {
        const float z = side * 3.9f;
        ruins.Append(TaperedBox({2.6f, height, 4.4f}, 0.8f), Place({x, height * 0.5f, z}), kSandstone);
        ruins.Append(Mesh::Box({2.3f, 0.35f, 3.9f}), Place({x, height + 0.17f, z}), kWornStone);
        // Five columns, from -1.2 to 1.2. The limit lies a little above 1.2 so that rounding in
        // the repeated additions cannot lose the last one.
        for (float dz = -1.2f; dz <= 1.25f; dz += 0.6f)  // columns of carved signs
            for (float y = 0.6f; y < height - 0.6f; y += 0.3f)
                if (random.Value() < 0.7f)
                    ruins.Append(Mesh::Box({0.05f, random.Range(0.12f, 0.22f), random.Range(0.16f, 0.3f)}),
                                 Place({x + 1.2f - 0.1f * (y / height), y, z + dz}), Shade(kWornStone, 0.78f));
    }
    // The wall between the towers. Its front face is at x + 0.4, and the parts below are layered
    // forward from there: the doorway to x + 0.5, the lintel to x + 0.9, then the disc and wings
    // just proud of the lintel.
    ruins.Append(Mesh::Box({2.0f, 3.4f, 3.6f}), Place({x - 0.6f, 1.7f, 0.0f}), Shade(kWornStone, 0.9f));
    ruins.Append(Mesh::Box({1.0f, 0.5f, 3.8f}), Place({x + 0.4f, 3.2f, 0.0f}), kSandstone);
    ruins.Append(Mesh::Sphere(0.22f, 12, 8), Place({x + 0.95f, 3.2f, 0.0f}), Hex(0xC9882E));
    for (float side : {-1.0f, 1.0f})  // the disc's wings
        ruins.Append(Mesh::Box({0.05f, 0.14f, 1.2f}), Place({x + 0.93f, 3.22f, side * 0.85f}, {side * 6.0f, 0.0f, 0.0f}),
                     Hex(0x3F6E8C));
    // Kept in its own mesh because the doorway is added with AddGlow, while the ruins go in as
    // plain scenery.
    shade.Append(Mesh::Box({0.1f, 2.8f, 1.7f}), Place({x + 0.45f, 1.4f, 0.0f}), Hex(0x24190F));
    ruins.Append(Mesh::Box({1.1f, 0.6f, 4.2f}), Place({x + 3.0f, 0.3f, -1.4f}, {0.0f, 14.0f, 6.0f}), kWornStone);
}

void AddObelisk(Mesh& ruins, const glm::vec3& foot) {
    ruins.Append(Mesh::Box({1.6f, 0.5f, 1.6f}), Place(foot + glm::vec3(0.0f, 0.25f, 0.0f)), kWornStone);
    ruins.Append(Mesh::Box({0.9f, 6.0f, 0.9f}), Place(foot + glm::vec3(0.0f, 3.5f, 0.0f)), kSandstone);
    ruins.Append(Mesh::Cone(0.64f, 0.8f, 4), Place(foot + glm::vec3(0.0f, 6.5f, 0.0f), {0.0f, 45.0f, 0.0f}), Hex(0xE9C46A));
}

// A palm leaning over the ruins: a segmented trunk and drooping fronds.
void AddPalm(Mesh& plants, engine::Random& random, const glm::vec3& foot, float lean) {
    glm::vec3 at = foot;
    for (int i = 0; i < 7; ++i) {
        // The tilt grows with height, so the trunk bends instead of standing askew. With a lean of
        // 14 the first segment is upright and the last tilts 12 degrees.
        const float tilt = lean * static_cast<float>(i) / 7.0f;
        plants.Append(Mesh::Cylinder(0.17f - 0.008f * i, 0.55f, 8), Place(at + glm::vec3(0.0f, 0.27f, 0.0f), {tilt, 0.0f, 0.0f}),
                      Shade(Hex(0x8A6A48), i % 2 == 0 ? 1.0f : 0.85f));
        // Moves 0.52 along the tilted trunk, less than a segment's 0.55, so the segments overlap
        // without gaps. A positive lean carries the trunk towards lower z. After the loop `at` is
        // the crown, where the fronds start.
        at += glm::vec3(0.0f, 0.52f * std::cos(glm::radians(tilt)), -0.52f * std::sin(glm::radians(tilt)));
    }
    for (int frond = 0; frond < 8; ++frond) {
        // Fronds are 45 degrees apart and each strays by up to 10, so neighbours keep at least 25
        // degrees between them.
        const float around = 45.0f * static_cast<float>(frond) + random.Range(-10.0f, 10.0f);
        const glm::vec3 out{std::sin(glm::radians(around)), 0.0f, std::cos(glm::radians(around))};
        for (int part = 0; part < 3; ++part) {
            const float reach = 0.45f + 0.5f * static_cast<float>(part);
            // The drop grows with the square of the part number: 0, 0.12, then 0.48. Together with
            // the steeper pitch of each part this bends the frond downwards.
            const float droop = -0.12f * static_cast<float>(part * part);
            plants.Append(Mesh::Box({0.5f - 0.1f * part, 0.05f, 0.62f}),
                          Place(at + out * reach + glm::vec3(0.0f, droop, 0.0f), {20.0f + 18.0f * part, around, 0.0f}),
                          part == 2 ? Hex(0x4E7A34) : Hex(0x3E6A2C));
        }
    }
}

// Each pyramid's vector packs its distance, its height as seen on screen, its z and its scale. A
// scale of 0.7 gives a radius of 3.85 and a height of 2.94.
Mesh Horizon(engine::Random& random) {
    Mesh far;
    far.Append(DistantRidge(random, 28.0f, 4.0f, 1.6f, 3.0f), glm::mat4(1.0f), Hex(0xE8C88E));
    far.Append(DistantRidge(random, 55.0f, 5.0f, 2.4f, 4.0f), glm::mat4(1.0f), Hex(0xDDB57E));
    // Two pyramids far off in the haze.
    for (const glm::vec4& at : {glm::vec4(85.0f, 2.4f, 9.0f, 1.0f), glm::vec4(95.0f, 2.4f, 17.0f, 0.7f),
                                 glm::vec4(90.0f, 2.4f, -26.0f, 0.85f)})
        far.Append(Mesh::Cone(5.5f * at.w, 4.2f * at.w, 4), Place({-at.x, WorldYSeenAt(at.y, at.x), at.z}, {0.0f, 45.0f, 0.0f}),
                   Hex(0xCFA474));
    return far;
}

}  // namespace

void BuildDesertRuins() {
    // The order of the calls below is part of the stage's look, because they share this generator:
    // the floor draws first, then the ruins, palms, blocks, horizon and foreground.
    engine::Random random(303);
    AddGround(SandFloor(random));

    Mesh ruins;
    Mesh shade;
    AddColonnade(ruins, random);
    AddTempleGate(ruins, shade, random);
    AddObelisk(ruins, {-10.5f, 0.0f, -16.0f});
    Mesh palms;
    AddPalm(palms, random, {-9.8f, 0.0f, 15.5f}, 14.0f);
    AddPalm(palms, random, {-11.0f, 0.0f, 18.5f}, -10.0f);
    AddPalm(palms, random, {-10.5f, 0.0f, -25.0f}, 12.0f);
    for (int i = 0; i < 10; ++i)  // scattered blocks
        ruins.Append(Mesh::Box({random.Range(0.5f, 1.1f), random.Range(0.3f, 0.6f), random.Range(0.6f, 1.2f)}),
                     Place({random.Range(-7.5f, -4.0f), 0.15f, random.Range(-28.0f, 28.0f)},
                           {random.Range(-6.0f, 6.0f), random.Range(0.0f, 90.0f), 0.0f}),
                     Shade(kWornStone, random.Range(0.85f, 1.05f)));
    AddScenery("Ruins", std::move(ruins));
    AddScenery("Palms", std::move(palms));
    AddScenery("Horizon", Horizon(random), false);
    AddGlow("Doorway", std::move(shade), 1.0f);

    // Sand-blown rocks and a dry shrub line between the camera and the fight line.
    Mesh foreground;
    // The random step sets both the spacing and the number of rocks, from 18 to 40 over the 80
    // units. They are centred on the floor and flattened to 0.6, so none rises more than 0.3 in
    // front of the fighters.
    for (float z = -40.0f; z < 40.0f; z += random.Range(2.0f, 4.5f))
        foreground.Append(Mesh::Sphere(random.Range(0.25f, 0.5f), 8, 5),
                          Place({random.Range(6.5f, 8.0f), 0.0f, z}, {0.0f, random.Range(0.0f, 90.0f), 0.0f}, {1.4f, 0.6f, 1.0f}),
                          Shade(Hex(0xA47A52), random.Range(0.85f, 1.1f)));
    AddScenery("Foreground", std::move(foreground));
}

}  // namespace game
