/*
 * Builds the snow temple stage from simple shapes merged into a few coloured meshes, which
 * BuildSnowTemple hands over as ground, scenery or glow. The Add helpers append to meshes the
 * caller owns, so hall, pagoda and prayer flags gather in one mesh and must all be in it before it
 * is moved away. The lit windows get a separate mesh because they are handed over as glow. One
 * generator with a fixed seed runs through the terrace, the peaks and the foreground in that
 * order, so an extra draw in one changes what the later ones get.
 */
#include "engine/core/Random.h"
#include "game/content/stages/StageBuilders.h"
#include "game/content/stages/StageObjects.h"
#include "game/content/stages/StageShapes.h"

namespace game {
namespace {

using engine::Mesh;

const glm::vec4 kSnow = Hex(0xEEF3F8);
const glm::vec4 kFlagstone = Hex(0x67615C);
const glm::vec4 kLacquer = Hex(0xA8312B);
const glm::vec4 kRoof = Hex(0x3C4A48);
const glm::vec4 kPine = Hex(0x2C4A3C);

// A swept stone terrace along the fight line, deep snow before and behind it.
Mesh Terrace(engine::Random& random) {
    Mesh floor;
    floor.Append(Mesh::Box({26.0f, 0.2f, 90.0f}), Place({3.0f, -0.1f, 0.0f}), kSnow);
    // The layers rise in steps of a centimetre so that no two top faces share a plane: snow ends
    // at y = 0, this dark bed at 0.01 and the slabs at 0.02. The bed shows through the joints
    // between the slabs.
    floor.Append(Mesh::Box({6.0f, 0.03f, 90.0f}), Place({0.0f, -0.005f, 0.0f}), Shade(kFlagstone, 0.75f));
    // Four lanes of slabs, 1.5 wide, start at x = -3, -1.5, 0 and 1.5. Each lane draws its own
    // starting z, which keeps the cross joints from lining up from lane to lane.
    for (float x = -3.0f; x < 3.0f; x += 1.5f)
        for (float z = -44.0f + random.Range(0.0f, 2.0f); z < 44.0f;) {
            const float length = random.Range(2.2f, 4.0f);
            floor.Append(Mesh::Box({1.47f, 0.04f, length - 0.05f}), Place({x + 0.75f, 0.0f, z + length * 0.5f}),
                         Shade(kFlagstone, random.Range(0.88f, 1.08f)));
            // Advances by the full length although the slab was cut 0.05 shorter; the difference
            // is the open joint.
            z += length;
        }
    // Banks of snow heaped along the swept edges.
    for (float z = -44.0f; z < 44.0f; z += 2.2f)
        for (float x : {-3.4f, 3.4f})
            floor.Append(Mesh::Sphere(1.0f, 12, 6), Place({x, 0.0f, z + random.Range(-0.4f, 0.4f)}, {},
                                                        {0.9f, random.Range(0.12f, 0.22f), random.Range(1.6f, 2.2f)}),
                         kSnow);
    return floor;
}

// A hipped roof of dark tiles under a blanket of snow, its eaves a dark board.
void AddSnowyRoof(Mesh& wood, const glm::vec3& base, const glm::vec3& size) {
    wood.Append(Mesh::Box({size.x + 0.2f, 0.16f, size.z + 0.2f}), Place(base), Hex(0x2A2422));
    // Raised by half its height plus 0.08, half the board's thickness, so the roof rests on top of
    // the eaves board.
    wood.Append(TaperedBox(size, 0.3f), Place(base + glm::vec3(0.0f, size.y * 0.5f + 0.08f, 0.0f)), kRoof);
    // Both sides shrink by the same 0.28 * size.x, which leaves an even border of tiles on a long
    // roof. The hall's 6.8 x 1.9 x 14.6 roof gets a cover of about 4.9 x 1.18 x 12.7.
    const glm::vec3 cover{size.x * 0.72f, size.y * 0.62f, size.z - size.x * 0.28f};
    // Placed by its top, which ends at size.y + 0.12, 0.04 above the top of the tiles, so the snow
    // caps the roof.
    wood.Append(TaperedBox(cover, 0.38f), Place(base + glm::vec3(0.0f, size.y - cover.y * 0.5f + 0.12f, 0.0f)), kSnow);
}

// The hall: a stone plinth, red pillars and doors, one great snowy roof.
void AddHall(Mesh& wood, Mesh& glow) {
    const float x = -12.5f;
    const float floor = 0.6f;
    const float eaves = 2.9f;
    wood.Append(Mesh::Box({5.0f, floor, 13.0f}), Place({x, floor * 0.5f, 0.0f}), Hex(0x7E7A76));
    wood.Append(Mesh::Box({4.8f, 0.08f, 12.8f}), Place({x, floor + 0.04f, 0.0f}), kSnow);
    // Five pillars from z = -5.4 to 5.4. The bound lies a little past the last one because the
    // float steps may add up to slightly more than 5.4; the door and lattice loops leave the same
    // slack.
    for (float z = -5.4f; z <= 5.5f; z += 2.7f)
        wood.Append(Mesh::Cylinder(0.19f, eaves - floor, 12), Place({x + 1.8f, (eaves + floor) * 0.5f, z}), kLacquer);
    wood.Append(Mesh::Box({0.2f, eaves - floor, 11.0f}), Place({x - 0.4f, (eaves + floor) * 0.5f, 0.0f}), Hex(0x7A2A24));
    // Starts half a pillar step in (-5.4 + 1.35), which centres the four doorways between the five
    // pillars.
    for (float z = -4.05f; z <= 4.1f; z += 2.7f) {  // doors with a lit lattice window above each
        // Depths are layered towards the camera at +x: the wall's face is at x - 0.3, the pane
        // reaches x - 0.23 and the lattice bars start there. Pushed further back, the pane would
        // vanish into the wall.
        glow.Append(Mesh::Box({0.08f, 0.5f, 1.7f}), Place({x - 0.27f, eaves - 0.45f, z}), Hex(0xFFC46A));
        for (float dz = -0.6f; dz <= 0.61f; dz += 0.4f)
            wood.Append(Mesh::Box({0.06f, 0.5f, 0.05f}), Place({x - 0.2f, eaves - 0.45f, z + dz}), Hex(0x3A1A14));
        for (float dz : {-0.42f, 0.42f})
            wood.Append(Mesh::Box({0.06f, 1.3f, 0.75f}), Place({x - 0.24f, floor + 0.7f, z + dz}), Shade(kLacquer, 0.8f));
    }
    wood.Append(Mesh::Box({0.4f, 0.3f, 12.0f}), Place({x + 1.8f, eaves - 0.1f, 0.0f}), Hex(0x2F3A38));
    AddSnowyRoof(wood, {x + 0.1f, eaves + 0.1f, 0.0f}, {6.8f, 1.9f, 14.6f});
}

// A three-tiered pagoda beside the hall.
void AddPagoda(Mesh& wood, const glm::vec3& foot) {
    // Running height above the foot: a storey adds its own height, a roof only 0.5.
    float y = 0.0f;
    for (int tier = 0; tier < 3; ++tier) {
        const float width = 2.6f - 0.5f * static_cast<float>(tier);
        const float storey = 1.3f - 0.15f * static_cast<float>(tier);
        wood.Append(Mesh::Box({width, storey, width}), Place(foot + glm::vec3(0.0f, y + storey * 0.5f, 0.0f)), kLacquer);
        y += storey;
        AddSnowyRoof(wood, foot + glm::vec3(0.0f, y, 0.0f), {width + 1.8f, 0.8f, width + 1.8f});
        // Less than the roof's height, so the next storey, or the finial after the last tier,
        // starts inside the roof and leaves no gap. Storeys start at 0, 1.8 and 3.45, and the
        // finial at 4.95.
        y += 0.5f;
    }
    wood.Append(Mesh::Cylinder(0.06f, 1.4f, 6), Place(foot + glm::vec3(0.0f, y + 0.7f, 0.0f)), Hex(0xB08A3A));
}

// A pine standing on `foot`. `scale` multiplies all its sizes and offsets, so the proportions hold
// at any size. The tiers are 0.85 apart but 1.3 tall and so overlap, while their radii shrink from
// 1.5 to 0.6.
void AddPine(Mesh& trees, const glm::vec3& foot, float scale) {
    trees.Append(Mesh::Cylinder(0.16f * scale, 1.2f * scale, 6), Place(foot + glm::vec3(0.0f, 0.6f, 0.0f) * scale),
                 Hex(0x4A3428));
    for (int tier = 0; tier < 4; ++tier) {
        const float radius = (1.5f - 0.3f * static_cast<float>(tier)) * scale;
        const float y = (0.9f + 0.85f * static_cast<float>(tier)) * scale;
        trees.Append(Mesh::Cone(radius, 1.3f * scale, 9), Place(foot + glm::vec3(0.0f, y, 0.0f)), kPine);
        trees.Append(Mesh::Cone(radius * 0.55f, 0.55f * scale, 9), Place(foot + glm::vec3(0.0f, y + 0.75f * scale, 0.0f)),
                     kSnow);
    }
}

// Strings of prayer flags between poles, sagging a little.
void AddPrayerFlags(Mesh& cloth, const glm::vec3& from, const glm::vec3& to) {
    const glm::vec4 colours[] = {Hex(0x3C6FD0), Hex(0xF2F2F2), Hex(0xD23A32), Hex(0x3AA45A), Hex(0xF2C230)};
    // An endpoint's y doubles as the height of its pole, which is stood on y = 0 whatever the
    // ground does there.
    cloth.Append(Mesh::Cylinder(0.06f, from.y, 6), Place({from.x, from.y * 0.5f, from.z}), Hex(0x5A4030));
    cloth.Append(Mesh::Cylinder(0.06f, to.y, 6), Place({to.x, to.y * 0.5f, to.z}), Hex(0x5A4030));
    const int count = 18;
    // Leaves out both ends, where the poles stand, so 18 divisions carry 17 flags.
    for (int i = 1; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count);
        glm::vec3 at = from + (to - from) * t;
        // 4t(1 - t) is 0 at the poles and 1 midway, so the string sags by 0.8 at its middle.
        // Between poles 3.2 and 3.6 high, flag 9 (t = 0.5) hangs from 3.4 - 0.8 = 2.6.
        at.y -= 0.8f * 4.0f * t * (1.0f - t);
        // Lowered by half the flag's height so that its top edge, not its centre, lies on the
        // string.
        cloth.Append(Mesh::Box({0.03f, 0.34f, 0.26f}), Place(at - glm::vec3(0.0f, 0.17f, 0.0f)), colours[i % 5]);
    }
}

// Three ridges, each nearer one darker and with lower height limits, so the farther ones can show
// above it. DistantRidge already puts its mesh at the given depth, hence the identity transforms.
Mesh Peaks(engine::Random& random) {
    Mesh peaks;
    peaks.Append(DistantRidge(random, 85.0f, 1.6f, 4.0f, 8.0f), glm::mat4(1.0f), Hex(0xE4EAF2));
    peaks.Append(DistantRidge(random, 50.0f, 1.3f, 2.6f, 5.2f), glm::mat4(1.0f), Hex(0x8FA0B4));
    peaks.Append(DistantRidge(random, 30.0f, 2.0f, 1.2f, 2.6f), glm::mat4(1.0f), Hex(0x4F6458));  // the wooded slope below
    return peaks;
}

}  // namespace

void BuildSnowTemple() {
    engine::Random random(404);
    AddGround(Terrace(random));

    Mesh temple;
    Mesh windows;
    AddHall(temple, windows);
    AddPagoda(temple, {-12.5f, 0.0f, 15.0f});
    AddPrayerFlags(temple, {-7.0f, 3.2f, -21.0f}, {-7.5f, 3.6f, -9.0f});
    AddPrayerFlags(temple, {-7.2f, 3.4f, 9.5f}, {-7.5f, 3.0f, 22.0f});
    AddScenery("Temple", std::move(temple));
    AddGlow("TempleLight", std::move(windows), 0.9f);

    Mesh trees;
    // The fourth component is the tree's scale; converting to vec3 drops it and leaves the foot.
    for (const glm::vec4& at : {glm::vec4(-8.5f, 0.0f, -16.0f, 1.1f), glm::vec4(-10.0f, 0.0f, -26.0f, 1.4f),
                                glm::vec4(-9.0f, 0.0f, 9.5f, 0.9f), glm::vec4(-9.5f, 0.0f, 25.0f, 1.3f),
                                glm::vec4(-13.0f, 0.0f, -7.5f, 1.2f), glm::vec4(-14.0f, 0.0f, 20.0f, 1.5f)})
        AddPine(trees, glm::vec3(at), at.w);
    AddScenery("Pines", std::move(trees));
    AddScenery("Peaks", Peaks(random), false);

    // Snow mounds and a rope fence between the camera and the fight line, below the fighters' feet.
    Mesh foreground;
    // The step is drawn anew after each mound, so their number varies with the random sequence.
    for (float z = -42.0f; z < 42.0f; z += random.Range(1.5f, 3.0f))
        foreground.Append(Mesh::Sphere(0.6f, 10, 5), Place({random.Range(6.5f, 8.5f), 0.0f, z}, {},
                                                            {1.5f, random.Range(0.4f, 0.7f), random.Range(1.2f, 2.0f)}),
                          kSnow);
    for (float z = -42.0f; z < 42.0f; z += 3.0f)
        foreground.Append(Mesh::Box({0.12f, 0.5f, 0.12f}), Place({6.0f, 0.25f, z}), Hex(0x4A3428));
    // Runs the fence's whole length, z = -42 to 42, at 0.42, just under the post tops at 0.5.
    foreground.Append(Mesh::Box({0.04f, 0.04f, 84.0f}), Place({6.0f, 0.42f, 0.0f}), Hex(0x8A6A40));
    AddScenery("Foreground", std::move(foreground));
}

}  // namespace game
