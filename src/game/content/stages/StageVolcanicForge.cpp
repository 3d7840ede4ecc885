/*
 * Builds the volcanic forge stage: a basalt floor split by a lava channel, a forge with anvils,
 * braziers and shards, and a volcano on the horizon. Dark solids and glowing parts are kept in
 * separate meshes. Floor cracks, hearth, coals, lava fall and volcano all append to the single
 * lava mesh, so it may be handed to AddGlow only after the last of them. The floor, shards, ridge
 * and foreground draw in turn from one generator with a fixed seed, so a draw added to one alters
 * the later ones.
 */
#include "engine/core/Random.h"
#include "game/content/stages/StageBuilders.h"
#include "game/content/stages/StageObjects.h"
#include "game/content/stages/StageShapes.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

namespace game {
namespace {

using engine::Mesh;

const glm::vec4 kBasalt = Hex(0x34302F);
const glm::vec4 kIron = Hex(0x4A4B50);
const glm::vec4 kLava = Hex(0xFF7A1C);
const glm::vec4 kMolten = Hex(0xFFC24A);

// Rough basalt crossed by glowing cracks, and the lava channel behind the fight line.
Mesh BasaltFloor(engine::Random& random, Mesh& lava) {
    // The rock is returned while everything that glows goes into the caller's `lava`. Two slabs, x
    // = -7 to 16 and x = -16.5 to -10.5, leave a gap between them for the channel.
    Mesh floor;
    floor.Append(Mesh::Box({23.0f, 0.2f, 90.0f}), Place({4.5f, -0.1f, 0.0f}), kBasalt);
    for (int i = 0; i < 70; ++i)  // darker and lighter patches of rock
        floor.Append(Mesh::Sphere(1.0f, 10, 4), Place({random.Range(-6.5f, 14.0f), -0.03f, random.Range(-44.0f, 44.0f)}, {},
                                                    {random.Range(0.8f, 2.0f), 0.05f, random.Range(1.5f, 4.0f)}),
                     Shade(kBasalt, random.Range(0.6f, 1.3f)));
    for (int crack = 0; crack < 26; ++crack) {  // cracks wander in short glowing steps
        // Centred at 0.01 and 0.02 thick, the cracks lie on the floor's top at y = 0 instead of
        // being buried in it.
        glm::vec3 at{random.Range(-6.0f, 9.0f), 0.01f, random.Range(-42.0f, 42.0f)};
        float heading = random.Range(0.0f, 360.0f);
        for (int step = 0; step < 7; ++step) {
            const float length = random.Range(0.4f, 0.9f);
            heading += random.Range(-50.0f, 50.0f);
            // The direction in which a box's z axis points after a turn of `heading` degrees about
            // y, so the travel matches the rotation given to Place: 0 heads along +z, 90 along +x.
            // Changing one without the other would break the crack into loose dashes.
            const glm::vec3 towards{std::sin(glm::radians(heading)), 0.0f, std::cos(glm::radians(heading))};
            // A box is centred on its origin, so it goes half a length ahead; `at` then moves the
            // full length and the next step starts where this one ends.
            lava.Append(Mesh::Box({0.06f, 0.02f, length}), Place(at + towards * (length * 0.5f), {0.0f, heading, 0.0f}),
                        Shade(kLava, random.Range(0.6f, 1.0f)));
            at += towards * length;
        }
    }
    // The channel: a rim of dark stone either side of a slow river of lava.
    lava.Append(Mesh::Box({3.0f, 0.05f, 90.0f}), Place({-8.5f, -0.12f, 0.0f}), kLava);
    for (int i = 0; i < 50; ++i)  // brighter currents on the surface
        lava.Append(Mesh::Box({random.Range(0.15f, 0.4f), 0.02f, random.Range(1.0f, 3.5f)}),
                    Place({random.Range(-9.8f, -7.2f), -0.09f, random.Range(-44.0f, 44.0f)}), kMolten);
    // The rim stones straddle the edges of the channel, covering the near slab's edge at -7 and
    // the strip between the lava's edge at -10 and the far slab at -10.5. They are 1.55 long at
    // steps of 1.6, which leaves narrow joints.
    for (float x : {-6.8f, -10.3f})
        for (float z = -44.0f; z < 44.0f; z += 1.6f)
            floor.Append(Mesh::Box({0.7f, random.Range(0.2f, 0.4f), 1.55f}), Place({x, 0.0f, z + 0.8f}),
                         Shade(kBasalt, random.Range(0.5f, 0.8f)));
    floor.Append(Mesh::Box({6.0f, 0.2f, 90.0f}), Place({-13.5f, -0.1f, 0.0f}), kBasalt);
    return floor;
}

// The forge hall beyond the channel: a stone hearth with a glowing mouth, a chimney and
// great chains.
void AddForge(Mesh& stone, Mesh& glow, const glm::vec3& at) {
    // `at` is the middle of the hearth's foot, and its mouth faces the camera at +x. The body is
    // 3.6 tall; the cap slab and the chimney each start slightly inside the part below, so no
    // seams open.
    stone.Append(TaperedBox({4.0f, 3.6f, 7.0f}, 0.85f), Place(at + glm::vec3(0.0f, 1.8f, 0.0f)), Hex(0x3E3836));
    stone.Append(Mesh::Box({4.3f, 0.4f, 7.4f}), Place(at + glm::vec3(0.0f, 3.7f, 0.0f)), Hex(0x2A2625));
    stone.Append(TaperedBox({1.8f, 4.5f, 2.2f}, 0.7f), Place(at + glm::vec3(-0.6f, 6.1f, 1.6f)), Hex(0x332E2D));
    // Spans x = 2.0 to 2.1, just proud of the body's front, with the grate bars from 2.09 outwards
    // silhouetted against it.
    glow.Append(Mesh::Box({0.1f, 1.3f, 2.4f}), Place(at + glm::vec3(2.05f, 0.75f, 0.0f)), kMolten);
    for (float dz = -1.0f; dz <= 1.01f; dz += 0.4f)  // the hearth's grate
        stone.Append(Mesh::Box({0.12f, 1.4f, 0.1f}), Place(at + glm::vec3(2.15f, 0.75f, dz)), Hex(0x1C1A1C));
    stone.Append(Mesh::Box({0.3f, 0.35f, 3.0f}), Place(at + glm::vec3(2.15f, 1.55f, 0.0f)), kIron);
    for (float dz : {-1.5f, 1.5f}) {
        stone.Append(Mesh::Box({0.5f, 2.2f, 0.4f}), Place(at + glm::vec3(1.9f, 1.1f, dz)), kIron);
        // Links are 0.3 long but only 0.28 apart, so they overlap, and every other one is turned
        // by 90 degrees like a real chain. They hang at x = 2.3, clear of the cap slab's edge at
        // 2.15, near both ends of the hall.
        for (int link = 0; link < 8; ++link)  // chains hanging from the eaves
            stone.Append(Mesh::Box({0.08f, 0.3f, 0.16f}), Place(at + glm::vec3(2.3f, 3.5f - 0.28f * link, dz * 2.0f),
                                                                {0.0f, link % 2 == 0 ? 0.0f : 90.0f, 0.0f}),
                         Hex(0x2C2C30));
    }
}

// An anvil on its block, and a hammer leant against it.
void AddAnvil(Mesh& stone, const glm::vec3& at) {
    // Stacked upwards from `at` on the ground: the block ends at 0.6, the waist at about 0.95 and
    // the face at about 1.2.
    stone.Append(Mesh::Box({0.9f, 0.6f, 0.9f}), Place(at + glm::vec3(0.0f, 0.3f, 0.0f)), Hex(0x4A3A30));
    stone.Append(Mesh::Box({0.45f, 0.35f, 0.5f}), Place(at + glm::vec3(0.0f, 0.78f, 0.0f)), kIron);
    stone.Append(Mesh::Box({0.6f, 0.25f, 1.4f}), Place(at + glm::vec3(0.0f, 1.07f, 0.1f)), Hex(0x5A5C62));
    // Turned 90 degrees about x, the cone's tip points along +z and carries on from the end of the
    // face at z = 0.8 as the horn.
    stone.Append(Mesh::Cone(0.13f, 0.6f, 8), Place(at + glm::vec3(0.0f, 1.07f, 0.8f), {90.0f, 0.0f, 0.0f}), Hex(0x5A5C62));
    stone.Append(Mesh::Cylinder(0.05f, 1.4f, 6), Place(at + glm::vec3(0.1f, 0.65f, -0.75f), {-25.0f, 0.0f, 0.0f}),
                 Hex(0x6A4A30));
    stone.Append(Mesh::Box({0.3f, 0.3f, 0.55f}), Place(at + glm::vec3(0.1f, 1.3f, -0.45f), {-25.0f, 0.0f, 0.0f}), kIron);
}

// A brazier on a stone post, coals heaped in its bowl.
void AddBrazier(Mesh& stone, Mesh& glow, const glm::vec3& foot) {
    stone.Append(TaperedBox({0.6f, 1.6f, 0.6f}, 0.7f), Place(foot + glm::vec3(0.0f, 0.8f, 0.0f)), Hex(0x3A3433));
    stone.Append(Mesh::Cylinder(0.45f, 0.35f, 10), Place(foot + glm::vec3(0.0f, 1.75f, 0.0f)), kIron);
    // Flattened to 0.45 of its height and centred about level with the bowl's rim, so the upper
    // half of the coals shows above the iron.
    glow.Append(Mesh::Sphere(0.38f, 10, 6), Place(foot + glm::vec3(0.0f, 1.92f, 0.0f), {}, {1.0f, 0.45f, 1.0f}), kMolten);
}

// A cliff at the field's end pouring a fall of lava into the channel.
void AddLavaFall(Mesh& stone, Mesh& glow, const glm::vec3& foot) {
    // The fall comes down on the +x side of `foot`, landing 1.7 to 1.8 in front of it. From x =
    // -11 that is about -9.2, inside the channel; moving the cliff along x would move the landing
    // off the lava.
    stone.Append(TaperedBox({4.0f, 5.6f, 5.0f}, 0.6f), Place(foot + glm::vec3(-1.0f, 2.8f, 0.0f)), Hex(0x261E1E));
    stone.Append(TaperedBox({2.4f, 2.4f, 3.0f}, 0.5f), Place(foot + glm::vec3(-1.4f, 6.8f, 0.5f), {0.0f, 20.0f, 0.0f}),
                 Hex(0x2C2222));
    for (int strand = 0; strand < 4; ++strand) {
        // Four strands at -0.6, -0.2, 0.2 and 0.6, which fan out by 1.3 on the way down. The odd
        // ones are thinner, land 0.1 further out and take the molten colour, so the fall does not
        // look like one flat sheet.
        const float dz = -0.6f + 0.4f * static_cast<float>(strand);
        glow.Append(Bar(foot + glm::vec3(1.2f, 4.9f, dz), foot + glm::vec3(1.7f + 0.1f * (strand % 2), 0.0f, dz * 1.3f),
                        0.16f - 0.03f * static_cast<float>(strand % 2)),
                    glm::mat4(1.0f), strand % 2 == 0 ? Shade(kLava, 0.9f) : Shade(kMolten, 0.75f));
    }
    glow.Append(Mesh::Sphere(0.8f, 12, 6), Place(foot + glm::vec3(1.8f, 0.0f, 0.0f), {}, {1.0f, 0.2f, 1.6f}), Shade(kLava, 0.9f));
}

// Black shards of obsidian jutting from the field.
void AddShards(Mesh& stone, engine::Random& random) {
    for (int i = 0; i < 16; ++i) {
        // Jitter of up to 1.5 either way on steps of 5.3 keeps neighbouring shards at least 2.3
        // apart in z.
        const float z = -40.0f + 5.3f * i + random.Range(-1.5f, 1.5f);
        // This range lies on the far slab, beyond the channel's rim.
        const float x = random.Range(-14.0f, -11.0f);
        const float height = random.Range(1.5f, 4.0f);
        stone.Append(Mesh::Cone(random.Range(0.5f, 1.0f), height, 5),
                     Place({x, -0.2f, z}, {random.Range(-14.0f, 14.0f), random.Range(0.0f, 70.0f), random.Range(-14.0f, 14.0f)}),
                     Shade(Hex(0x221E22), random.Range(0.8f, 1.3f)));
    }
}

// The volcano on the horizon: a flat-topped cone with a glowing crater and lava streams
// running down the face that looks at the fight.
void AddVolcano(Mesh& far, Mesh& glow) {
    const float depth = 75.0f;
    const float z = 9.0f;
    // Turns an offset along z and a height on the screen into the (z, y) point a Silhouette takes.
    // Heights in this function stay in screen units until they pass through here; converting one
    // twice would sink it twice.
    const auto at = [&](float dz, float screenHeight) { return glm::vec2(z + dz, WorldYSeenAt(screenHeight, depth)); };
    const std::vector<glm::vec2> outline = {at(-16.0f, 1.5f), at(-7.0f, 4.0f), at(-2.2f, 6.0f), at(-1.2f, 5.8f),
                                            at(1.2f, 5.8f), at(2.2f, 6.0f), at(7.0f, 4.0f), at(16.0f, 1.5f)};
    far.Append(Silhouette(WorldYSeenAt(-2.0f, depth), outline), Place({-depth, 0.0f, 0.0f}), Hex(0x120909));
    // The mountain's outline dips to 5.8 between its lips at 6.0, and this sheet rises to 5.95, so
    // its glow fills the dip. It stands 0.1 nearer the camera than the mountain, and the streams
    // 0.2, so the rock does not hide them.
    const std::vector<glm::vec2> crater = {at(-1.9f, 5.84f), at(-1.2f, 5.95f), at(1.2f, 5.95f), at(1.9f, 5.84f)};
    glow.Append(Silhouette(WorldYSeenAt(5.76f, depth), crater), Place({-depth + 0.1f, 0.0f, 0.0f}), kMolten);
    // Streams: zigzag strips from the crater's lip down the slope.
    for (float start : {-1.0f, 0.4f, 1.4f}) {
        glm::vec2 from{start, 5.8f};
        for (int part = 0; part < 4; ++part) {
            // Each part drops 0.9 and strides further sideways than the last: 0.5, 0.95, 1.4,
            // 1.85. The stream starting at -1 heads towards -z through -1.5, -2.45 and -3.85 to
            // -5.7, while the others head towards +z. All of them end at screen height 2.2.
            const glm::vec2 to{from.x + (start < 0.0f ? -1.0f : 1.0f) * (0.5f + 0.45f * static_cast<float>(part)),
                               from.y - 0.9f};
            const glm::vec2 a = at(from.x, from.y);
            const glm::vec2 b = at(to.x, to.y);
            // The points hold (z, y), so they are swapped into place here; the strips get thinner
            // and darker as they descend.
            glow.Append(Bar({-depth + 0.2f, a.y, a.x}, {-depth + 0.2f, b.y, b.x}, 0.13f - 0.02f * static_cast<float>(part)),
                        glm::mat4(1.0f), Shade(kLava, 1.0f - 0.15f * static_cast<float>(part)));
            from = to;
        }
    }
}

}  // namespace

void BuildVolcanicForge() {
    engine::Random random(505);
    // Must exist before the floor is built, since the cracks and the channel are its first
    // contents.
    Mesh lava;
    AddGround(BasaltFloor(random, lava));

    Mesh forge;
    AddForge(forge, lava, {-13.0f, 0.0f, -1.0f});
    AddAnvil(forge, {-5.0f, 0.0f, -8.5f});
    AddAnvil(forge, {-5.2f, 0.0f, 13.0f});
    for (float z : {-11.5f, -4.5f, 6.5f, 18.0f}) AddBrazier(forge, lava, {-6.2f, 0.0f, z});
    AddShards(forge, random);
    AddLavaFall(forge, lava, {-11.0f, 0.0f, -15.0f});
    AddScenery("Forge", std::move(forge));

    Mesh far;
    // Stands at depth 40 in front of the volcano at 75, and its crest between 1.8 and 3.6 covers
    // the mountain's foot, whose outline starts at 1.5.
    far.Append(DistantRidge(random, 40.0f, 1.8f, 1.8f, 3.6f), glm::mat4(1.0f), Hex(0x2A1816));
    AddVolcano(far, lava);
    AddScenery("Horizon", std::move(far), false);
    AddGlow("Lava", std::move(lava), 1.5f);

    // Cooled lava rocks between the camera and the fight line, below the fighters' feet.
    Mesh foreground;
    for (float z = -42.0f; z < 42.0f; z += random.Range(1.8f, 3.5f))
        foreground.Append(Mesh::Cone(random.Range(0.3f, 0.55f), random.Range(0.3f, 0.6f), 5),
                          Place({random.Range(6.5f, 8.5f), 0.0f, z}, {0.0f, random.Range(0.0f, 70.0f), 0.0f}),
                          Shade(Hex(0x2A2426), random.Range(0.8f, 1.2f)));
    AddScenery("Foreground", std::move(foreground));
}

}  // namespace game
