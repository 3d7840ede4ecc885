/*
 * Assembles a dojo courtyard from boxes, cylinders, cones and spheres set directly in world
 * coordinates: the camera is on the +x side, the fight line runs along z at x = 0, and the hall
 * stands behind it near x = -10. The helpers append to meshes they are handed, and
 * BuildDojoCourtyard sorts the pieces by how they are drawn, lit parts apart from glowing ones.
 * One seeded generator feeds the paving, then the trees, then the mountains, so an extra draw in
 * an earlier step reshapes what follows.
 */
#include "engine/core/Random.h"
#include "game/content/stages/StageBuilders.h"
#include "game/content/stages/StageObjects.h"
#include "game/content/stages/StageShapes.h"

#include <cmath>

namespace game {
namespace {

using engine::Mesh;

const glm::vec4 kTimber = Hex(0x5A3426);
const glm::vec4 kDarkTimber = Hex(0x3A2019);
const glm::vec4 kRoofTile = Hex(0x39414F);
const glm::vec4 kPlaster = Hex(0xE9DCC6);
const glm::vec4 kStone = Hex(0xB8B0A4);

// Pale gravel and a path of stones along the hall.
Mesh Courtyard(engine::Random& random) {
    Mesh floor;
    // The slab's top lies at -0.1 + 0.1 = 0, level with the top of the solid ground box.
    floor.Append(Mesh::Box({26.0f, 0.2f, 90.0f}), Place({3.0f, -0.1f, 0.0f}), Hex(0xBFB3A0));
    // Stones are at most 1.05 long at a spacing of 1.3, so a gap of at least 0.25 stays between
    // neighbours.
    for (float z = -40.0f; z < 40.0f; z += 1.3f) {
        const glm::vec3 size{random.Range(0.9f, 1.15f), 0.06f, random.Range(0.8f, 1.05f)};
        floor.Append(Mesh::Box(size), Place({-8.9f + random.Range(-0.1f, 0.1f), 0.02f, z}), Shade(kStone, random.Range(0.8f, 1.0f)));
    }
    return floor;
}

// The hall behind the fight line: veranda, pillars, paper screens and the great roof.
void AddDojo(Mesh& wood, Mesh& screens) {
    // The x of the veranda's edge on the camera side. The hall's parts are placed from it, but the
    // courtyard walls repeat -10 on their own and must be moved with it.
    const float front = -10.0f;
    const float eaves = 2.6f;
    wood.Append(Mesh::Box({2.2f, 0.45f, 24.0f}), Place({front - 1.1f, 0.22f, 0.0f}), Shade(kTimber, 1.2f));
    // Eight pairs of pillars from -10.5 to 10.5. The seven screens below start 1.5 further along,
    // which centres each one in a gap.
    for (float z = -10.5f; z <= 10.6f; z += 3.0f) {
        wood.Append(Mesh::Cylinder(0.17f, eaves, 10), Place({front - 0.4f, eaves * 0.5f, z}), kDarkTimber);
        wood.Append(Mesh::Cylinder(0.17f, eaves, 10), Place({front - 2.1f, eaves * 0.5f, z}), kDarkTimber);
    }
    wood.Append(Mesh::Box({0.4f, 0.4f, 22.6f}), Place({front - 0.4f, eaves - 0.05f, 0.0f}), kDarkTimber);  // lintel
    // Paper screens between the pillars over a wooden skirt, the lattice in front of the glow.
    for (float z = -9.0f; z <= 9.1f; z += 3.0f) {
        // The skirt spans y 0.445 to 0.995, from the veranda's top to just under the screen's
        // lower edge at 1.0.
        wood.Append(Mesh::Box({0.12f, 0.55f, 2.7f}), Place({front - 2.0f, 0.72f, z}), Hex(0x6B4030));
        screens.Append(Mesh::Box({0.1f, 1.6f, 2.6f}), Place({front - 2.05f, 1.8f, z}), Hex(0xF4C890));
        // The bars reach x = front - 1.93 while the paper ends at front - 2.0, so they stand out
        // dark before the glow. The loop limits lie a little above the last bar to absorb
        // rounding, giving four bars each way.
        for (float dz = -0.9f; dz <= 0.95f; dz += 0.6f)
            wood.Append(Mesh::Box({0.08f, 1.6f, 0.05f}), Place({front - 1.97f, 1.8f, z + dz}), kDarkTimber);
        for (float y = 1.2f; y <= 2.5f; y += 0.4f)
            wood.Append(Mesh::Box({0.08f, 0.05f, 2.6f}), Place({front - 1.97f, y, z}), kDarkTimber);
    }
    wood.Append(Mesh::Box({0.3f, eaves + 0.4f, 22.0f}), Place({front - 4.6f, eaves * 0.5f, 0.0f}), kPlaster);
    // Roof: a gable of dark tiles in rows, a pale fascia and ridge, eaves over the veranda.
    const float roofX = front - 2.2f;
    const float roofDepth = 6.0f;
    const float roofRise = 1.6f;
    const float roofBase = eaves + 0.25f;
    // The board's top sits exactly at roofBase, where the wedge begins, and its underside at 2.69
    // covers the top of the back wall at 2.8.
    wood.Append(Mesh::Box({roofDepth + 0.2f, 0.16f, 24.4f}), Place({roofX, roofBase - 0.08f, 0.0f}), Hex(0xC9B48E));
    wood.Append(Wedge({roofDepth, roofRise, 24.0f}), Place({roofX, roofBase + roofRise * 0.5f, 0.0f}), kRoofTile);
    const float slope = std::atan2(roofRise, roofDepth * 0.5f);
    // t is the fraction of the way from eaves to ridge: t = 0.08 gives x = -9.44 and y = 2.98.
    // Only the slope towards the camera gets rows.
    for (float t = 0.08f; t < 0.95f; t += 0.12f) {
        const glm::vec3 onSlope{roofX + roofDepth * 0.5f * (1.0f - t), roofBase + roofRise * t, 0.0f};
        wood.Append(Mesh::Box({0.08f, 0.09f, 24.0f}), Place(onSlope, {0.0f, 0.0f, glm::degrees(slope)}),
                    Shade(kRoofTile, 0.7f));
    }
    wood.Append(Mesh::Box({0.4f, 0.28f, 24.2f}), Place({roofX, roofBase + roofRise + 0.05f, 0.0f}), Hex(0xD8D2C4));
    for (float side : {-1.0f, 1.0f})  // upturned ridge ends
        wood.Append(Mesh::Box({0.4f, 0.7f, 0.4f}),
                    Place({roofX, roofBase + roofRise + 0.3f, side * 11.9f}, {side * 20.0f, 0.0f, 0.0f}), Hex(0xD8D2C4));
}

// White walls with tiled caps that close the courtyard beside the hall.
void AddCourtyardWalls(Mesh& walls) {
    for (float side : {-1.0f, 1.0f}) {
        // Each wall is 30 long around z = 27, so it runs from 12, where the veranda ends, to 42.
        // The layers stack without gaps: stone to 0.4, plaster to 1.2, cap to 1.6.
        const float centreZ = side * 27.0f;
        walls.Append(Mesh::Box({0.7f, 0.4f, 30.0f}), Place({-10.0f, 0.2f, centreZ}), kStone);
        walls.Append(Mesh::Box({0.6f, 0.8f, 30.0f}), Place({-10.0f, 0.8f, centreZ}), kPlaster);
        walls.Append(Wedge({1.1f, 0.4f, 30.4f}), Place({-10.0f, 1.4f, centreZ}), kRoofTile);
        for (float z = 13.0f; z < 42.0f; z += 3.0f)
            walls.Append(Mesh::Box({0.7f, 1.2f, 0.3f}), Place({-9.95f, 0.6f, side * z}), kTimber);
    }
}

// `foot` is the point on the ground. Offsets and sizes are all multiplied by `scale`, so a larger
// tree keeps its proportions.
void AddCherryTree(Mesh& trees, engine::Random& random, const glm::vec3& foot, float scale) {
    const glm::vec4 bark = Hex(0x3B2A26);
    trees.Append(Mesh::Cylinder(0.26f * scale, 2.4f * scale, 8), Place(foot + glm::vec3(0.0f, 1.2f, 0.0f) * scale,
                                                                       {0.0f, 0.0f, 8.0f}), bark);
    for (float side : {-1.0f, 1.0f})
        trees.Append(Mesh::Cylinder(0.13f * scale, 1.6f * scale, 6),
                     Place(foot + glm::vec3(0.0f, 2.7f, side * 0.55f) * scale, {side * -40.0f, 0.0f, 0.0f}), bark);
    // The crown spreads further along z than along x, so it looks broad from the camera. Each blob
    // makes five random calls, so changing their number also changes the later trees and the
    // mountains.
    for (int i = 0; i < 10; ++i) {
        const glm::vec3 offset{random.Range(-1.0f, 1.0f), random.Range(2.8f, 4.0f), random.Range(-2.4f, 2.4f)};
        const float radius = random.Range(0.9f, 1.4f) * scale;
        const glm::vec4 blossom = glm::mix(Hex(0xF4B6C8), Hex(0xE98AAE), random.Value());
        trees.Append(Mesh::Sphere(radius, 10, 6), Place(foot + offset * scale, {}, {1.0f, 0.8f, 1.0f}), blossom);
    }
}

void AddStoneLantern(Mesh& stone, Mesh& lights, const glm::vec3& foot) {
    stone.Append(Mesh::Box({0.8f, 0.2f, 0.8f}), Place(foot + glm::vec3(0.0f, 0.1f, 0.0f)), kStone);
    stone.Append(Mesh::Cylinder(0.14f, 1.0f, 8), Place(foot + glm::vec3(0.0f, 0.7f, 0.0f)), kStone);
    stone.Append(Mesh::Box({0.6f, 0.12f, 0.6f}), Place(foot + glm::vec3(0.0f, 1.25f, 0.0f)), kStone);
    // Panels close just the two z sides; the x sides stay open so the flame, which fits exactly
    // between the panels, shows towards the camera.
    for (float dz : {-0.22f, 0.22f})
        stone.Append(Mesh::Box({0.45f, 0.42f, 0.1f}), Place(foot + glm::vec3(0.0f, 1.52f, dz)), kStone);
    lights.Append(Mesh::Box({0.32f, 0.34f, 0.34f}), Place(foot + glm::vec3(0.0f, 1.5f, 0.0f)), Hex(0xFFB347));
    stone.Append(Mesh::Cone(0.62f, 0.42f, 4), Place(foot + glm::vec3(0.0f, 1.73f, 0.0f), {0.0f, 45.0f, 0.0f}), kStone);
    stone.Append(Mesh::Sphere(0.11f, 8, 5), Place(foot + glm::vec3(0.0f, 2.2f, 0.0f)), kStone);
}

// Two ranges in the haze, the nearer darker, so they stand apart.
Mesh Mountains(engine::Random& random) {
    Mesh ranges;
    // DistantRidge already returns its mesh in world position, hence the identity matrix.
    ranges.Append(DistantRidge(random, 80.0f, 2.5f, 3.0f, 6.2f), glm::mat4(1.0f), Hex(0x5E4676));
    ranges.Append(DistantRidge(random, 45.0f, 1.8f, 2.2f, 4.6f), glm::mat4(1.0f), Hex(0x2E2242));
    return ranges;
}

}  // namespace

void BuildDojoCourtyard() {
    engine::Random random(101);
    AddGround(Courtyard(random));

    Mesh hall;
    Mesh screens;
    Mesh lights;
    AddDojo(hall, screens);
    AddCourtyardWalls(hall);
    for (float z : {-5.5f, 5.5f, -14.0f, 14.0f}) AddStoneLantern(hall, lights, {-8.2f, 0.0f, z});
    // The mesh is moved away here, so anything that belongs to the hall must be appended before
    // this call.
    AddScenery("Hall", std::move(hall));

    Mesh trees;
    // The last two trees stand beyond the wall line at x = -10 and are scaled up to 1.2.
    for (const glm::vec3& foot : {glm::vec3(-7.8f, 0.0f, -17.0f), glm::vec3(-8.6f, 0.0f, 19.5f),
                                  glm::vec3(-12.5f, 0.0f, -27.0f), glm::vec3(-13.0f, 0.0f, 30.0f)})
        AddCherryTree(trees, random, foot, foot.x < -10.0f ? 1.2f : 1.0f);
    AddScenery("CherryTrees", std::move(trees));
    AddScenery("Mountains", Mountains(random), false);

    // Low stones and a bamboo edge between the camera and the fight line, below the fighters' feet.
    Mesh foreground;
    // Heights vary from 0.23 to 0.47 by a sine of z, which takes no random draws. Half the height
    // as the centre keeps every cane's foot at y = 0.
    for (float z = -36.0f; z < 36.0f; z += 0.35f) {
        const float height = 0.35f + 0.12f * std::sin(z * 3.7f);
        foreground.Append(Mesh::Cylinder(0.07f, height, 6), Place({7.5f, height * 0.5f, z}),
                          glm::mix(Hex(0x56602E), Hex(0x74793A), 0.5f + 0.5f * std::sin(z * 1.3f)));
    }
    foreground.Append(Mesh::Box({0.1f, 0.08f, 72.0f}), Place({7.45f, 0.24f, 0.0f}), Hex(0x4A4A26));
    AddScenery("Foreground", std::move(foreground));

    // At 0.95 the screens stay below the bloom, while 1.6 lifts the red of the flames from 1.0 to
    // 1.6 and makes them bloom.
    AddGlow("Lamplight", std::move(screens), 0.95f);
    AddGlow("LanternFlames", std::move(lights), 1.6f);
}

}  // namespace game
