/*
 * Builds a rooftop at night with a city behind it, in world coordinates with the camera on the +x
 * side. The helpers append solid parts to lit meshes and signs, windows and puddles to glowing
 * ones, often both in one call, so that each kind ends up in an object with the right material.
 * BuildNeonRooftop hands a mesh over only after its last helper has run. The roof draws from the
 * seeded generator before the city does, so changing the slabs or puddles also changes the
 * skyline.
 */
#include "engine/core/Random.h"
#include "game/content/stages/StageBuilders.h"
#include "game/content/stages/StageObjects.h"
#include "game/content/stages/StageShapes.h"


namespace game {
namespace {

using engine::Mesh;

const glm::vec4 kConcrete = Hex(0x4A4D57);
const glm::vec4 kMetal = Hex(0x6E7380);
const glm::vec4 kTowerDark = Hex(0x1C1E2A);
const glm::vec4 kNeonPink = Hex(0xFF3FA8);
const glm::vec4 kNeonCyan = Hex(0x38E8FF);
const glm::vec4 kNeonAmber = Hex(0xFFB43A);

// Roof slabs, painted lines and the low wall at the roof's far edge.
Mesh Rooftop(engine::Random& random, Mesh& puddles) {
    Mesh roof;
    // Slabs of 1.96 on a grid of 2.0 leave joints 0.04 wide. The dark bed below tops out at -0.02,
    // so it shows through them as lines.
    for (float x = -8.0f; x < 16.0f; x += 2.0f)
        for (float z = -44.0f; z < 44.0f; z += 2.0f)
            roof.Append(Mesh::Box({1.96f, 0.2f, 1.96f}), Place({x + 1.0f, -0.1f, z + 1.0f}),
                        Shade(kConcrete, random.Range(0.85f, 1.05f)));
    roof.Append(Mesh::Box({24.0f, 0.2f, 88.0f}), Place({4.0f, -0.12f, 0.0f}), Hex(0x24262E));
    // Dashes of 1.2 every 2.4 leave equal gaps. Their tops at 0.015 clear the slabs at 0, so the
    // two surfaces don't flicker against each other.
    for (float z = -40.0f; z < 40.0f; z += 2.4f)  // a dashed service line along the fight line
        roof.Append(Mesh::Box({0.16f, 0.02f, 1.2f}), Place({-2.5f, 0.005f, z}), Hex(0xC9A43A));
    // Puddles catch the neon: dim glowing patches lying on the slabs.
    for (int i = 0; i < 14; ++i) {
        // A puddle's surface ends at 0.0065, above the slabs but below the painted dashes, so a
        // dash it crosses stays visible.
        const glm::vec3 at{random.Range(-6.0f, 6.0f), 0.004f, random.Range(-30.0f, 30.0f)};
        const glm::vec4 tint = i % 2 == 0 ? Hex(0x3A2C6E) : Hex(0x1F4A78);
        puddles.Append(Mesh::Cylinder(random.Range(0.5f, 1.1f), 0.005f, 16), Place(at, {}, {1.6f, 1.0f, 1.0f}), tint);
    }
    return roof;
}

void AddParapet(Mesh& props) {
    // The parts stack upwards: wall to 0.9, coping to 1.0, posts to 1.8, with the rail centred on
    // the post tops.
    props.Append(Mesh::Box({0.5f, 0.9f, 90.0f}), Place({-8.2f, 0.45f, 0.0f}), Shade(kConcrete, 0.9f));
    props.Append(Mesh::Box({0.6f, 0.1f, 90.0f}), Place({-8.2f, 0.95f, 0.0f}), Shade(kConcrete, 1.2f));
    for (float z = -44.0f; z <= 44.0f; z += 1.5f)
        props.Append(Mesh::Box({0.05f, 0.8f, 0.05f}), Place({-8.0f, 1.4f, z}), kMetal);
    props.Append(Mesh::Box({0.06f, 0.06f, 90.0f}), Place({-8.0f, 1.8f, 0.0f}), kMetal);
}

void AddAirConditioner(Mesh& props, const glm::vec3& foot) {
    props.Append(Mesh::Box({1.3f, 1.0f, 1.8f}), Place(foot + glm::vec3(0.0f, 0.55f, 0.0f)), Hex(0x8A8F98));
    props.Append(Mesh::Box({1.4f, 0.1f, 1.9f}), Place(foot + glm::vec3(0.0f, 0.05f, 0.0f)), Hex(0x3A3C44));
    // The quarter turn about z points the disc's axis along x. It starts at 0.65, exactly on the
    // casing's camera side.
    props.Append(Mesh::Cylinder(0.36f, 0.04f, 16), Place(foot + glm::vec3(0.67f, 0.6f, 0.0f), {0.0f, 0.0f, 90.0f}),
                 Hex(0x2A2C33));
    // Turned to lie along z, the pipe runs from 0.3 to 2.5, so it starts inside the casing and
    // sticks out 1.6 beyond it.
    props.Append(Mesh::Cylinder(0.08f, 2.2f, 8), Place(foot + glm::vec3(-0.3f, 0.8f, 1.4f), {90.0f, 0.0f, 0.0f}),
                 kMetal);
}

void AddWaterTower(Mesh& props, const glm::vec3& foot) {
    for (float dx : {-0.8f, 0.8f})
        for (float dz : {-0.8f, 0.8f})
            props.Append(Mesh::Box({0.12f, 2.4f, 0.12f}), Place(foot + glm::vec3(dx, 1.2f, dz)), Hex(0x3B3530));
    props.Append(Mesh::Cylinder(1.25f, 2.2f, 16), Place(foot + glm::vec3(0.0f, 3.5f, 0.0f)), Hex(0x6A4A36));
    // Four hoops, at 2.7 to 4.2. Their radius is 0.03 more than the tank's, or they would be
    // hidden inside it.
    for (float y = 2.7f; y < 4.6f; y += 0.5f)
        props.Append(Mesh::Cylinder(1.28f, 0.06f, 16), Place(foot + glm::vec3(0.0f, y, 0.0f)), Hex(0x2E2A28));
    props.Append(Mesh::Cone(1.35f, 0.8f, 16), Place(foot + glm::vec3(0.0f, 4.6f, 0.0f)), Hex(0x3E3632));
}

// The stair hut with its lit door and sign.
void AddStairHut(Mesh& props, Mesh& neon, const glm::vec3& foot) {
    props.Append(Mesh::Box({3.0f, 2.8f, 3.4f}), Place(foot + glm::vec3(0.0f, 1.4f, 0.0f)), Hex(0x5A5E69));
    props.Append(Mesh::Box({3.3f, 0.2f, 3.7f}), Place(foot + glm::vec3(0.0f, 2.9f, 0.0f)), Hex(0x34363E));
    // Door and sign share one glow mesh and thus one intensity, so the door is dimmed here: its
    // red becomes 0.55 * 1.8 = 0.99, just under the bloom, while the sign's blue reaches 1.8.
    neon.Append(Mesh::Box({0.05f, 1.9f, 1.0f}), Place(foot + glm::vec3(1.52f, 0.95f, 0.6f)), Shade(kNeonAmber, 0.55f));
    neon.Append(Mesh::Box({0.08f, 0.5f, 2.2f}), Place(foot + glm::vec3(1.55f, 2.35f, 0.0f)), kNeonCyan);
}

// A tall neon billboard on a steel frame above the far edge.
void AddBillboard(Mesh& props, Mesh& neon, const glm::vec3& foot) {
    for (float dz : {-3.0f, 3.0f})
        props.Append(Mesh::Box({0.2f, 3.4f, 0.2f}), Place(foot + glm::vec3(0.0f, 1.7f, dz)), kMetal);
    // The board's face is at x = 0.05 from the foot. The neon pieces are centred at 0.08 so that
    // they sit just in front of it.
    props.Append(Mesh::Box({0.3f, 2.3f, 7.6f}), Place(foot + glm::vec3(-0.1f, 4.4f, 0.0f)), Hex(0x15161D));
    neon.Append(Mesh::Box({0.05f, 0.12f, 7.4f}), Place(foot + glm::vec3(0.08f, 5.45f, 0.0f)), kNeonPink);
    neon.Append(Mesh::Box({0.05f, 0.12f, 7.4f}), Place(foot + glm::vec3(0.08f, 3.35f, 0.0f)), kNeonPink);
    // A lightning bolt between two banks of stripes.
    for (int i = 0; i < 5; ++i)
        neon.Append(Mesh::Box({0.05f, 0.14f, 1.2f}), Place(foot + glm::vec3(0.08f, 3.95f + 0.25f * i, -2.3f)), kNeonCyan);
    // Four corners joined by three bars: a slanted stroke down, a level one back across, and a
    // second slanted stroke down.
    const glm::vec3 bolt[] = {{0.0f, 5.1f, 0.2f}, {0.0f, 4.45f, -0.35f}, {0.0f, 4.45f, 0.45f}, {0.0f, 3.7f, -0.2f}};
    for (int i = 0; i < 3; ++i)
        neon.Append(Bar(foot + bolt[i] + glm::vec3(0.08f, 0.0f, 0.0f), foot + bolt[i + 1] + glm::vec3(0.08f, 0.0f, 0.0f), 0.16f),
                    glm::mat4(1.0f), kNeonAmber);
    for (float z = 1.6f; z < 3.4f; z += 0.4f)
        neon.Append(Mesh::Box({0.05f, 1.2f, 0.12f}), Place(foot + glm::vec3(0.08f, 4.4f, z)), kNeonPink);
}

// Towers of the city below, sunk so their tops stand at the given screen heights; small
// windows and signs so they read as far away.
void AddCity(engine::Random& random, Mesh& towers, Mesh& windows) {
    const glm::vec4 windowColours[] = {Hex(0xFFD27A), Hex(0x9FE8FF), Hex(0xFF8FD0), Hex(0xFFF1C8)};
    // The random index calls below pass the lengths of these arrays, 4 and 3, as bare numbers;
    // change them together with the lists.
    const glm::vec4 signColours[] = {kNeonPink, kNeonCyan, kNeonAmber};
    // Windows are only ever seen from the front: a flat pane each keeps thousands of them cheap.
    const Mesh pane = GradientSheet(0.09f, {{-0.1f, glm::vec4(1.0f)}, {0.1f, glm::vec4(1.0f)}});
    for (int layer = 0; layer < 3; ++layer) {
        // The layers lie at depths 16, 30 and 44. Each further one is lighter and has a higher
        // range of tops, so it shows above the nearer ones.
        const float depth = 16.0f + 14.0f * static_cast<float>(layer);
        const glm::vec4 body = Shade(kTowerDark, 1.0f + 0.3f * static_cast<float>(layer));
        // The loop has no step of its own: z advances at the end by the tower's width plus a gap,
        // so towers in a layer don't overlap.
        for (float z = -70.0f; z < 70.0f;) {
            const float width = random.Range(2.5f, 5.5f);
            const float lowest = 2.5f + 1.2f * static_cast<float>(layer);
            // Heights are chosen as seen on screen and turned into world y for this depth, which
            // keeps the skyline's look if a layer's depth changes.
            const float top = WorldYSeenAt(random.Range(lowest, lowest + 3.0f), depth);
            const float bottom = WorldYSeenAt(-2.0f, depth);
            const float centreZ = z + width * 0.5f;
            // The x of the tower's camera side: the box is 4 deep around -depth. Windows and signs
            // are set slightly in front of it.
            const float front = -depth + 2.0f;
            towers.Append(Mesh::Box({4.0f, top - bottom, width}), Place({-depth, (top + bottom) * 0.5f, centreZ}), body);
            towers.Append(Mesh::Box({4.2f, 0.2f, width + 0.15f}), Place({-depth, top, centreZ}), Shade(body, 0.7f));
            const glm::vec4 lit = windowColours[random.Range(0, 4)];
            const float litShare = random.Range(0.25f, 0.6f);
            // Every window position takes a random draw, lit or dark, and a lit one takes another
            // for its shade. Changing the grid therefore alters all towers that follow.
            for (float y = top - 0.5f; y > bottom + 1.0f; y -= 0.42f)
                for (float wz = centreZ - width * 0.5f + 0.35f; wz < centreZ + width * 0.5f - 0.25f; wz += 0.38f)
                    if (random.Value() < litShare)
                        windows.Append(pane, Place({front + 0.03f, y, wz}), Shade(lit, random.Range(0.5f, 1.0f)));
            if (layer < 2 && random.Value() < 0.35f) {  // a vertical sign down the tower's face
                const glm::vec4 sign = signColours[random.Range(0, 3)];
                // The sign's centre stays within 30% of the width from the middle. On the
                // narrowest tower that is 0.75, plus 0.21 for half the sign, inside the half width
                // of 1.25.
                const float signZ = centreZ + random.Range(-0.3f, 0.3f) * width;
                // Six squares, from 0.8 to 3.55 below the top, with gaps of 0.13.
                for (float y = top - 0.8f; y > top - 3.8f; y -= 0.55f)
                    windows.Append(Mesh::Box({0.08f, 0.42f, 0.42f}), Place({front + 0.1f, y, signZ}), sign);
            }
            if (random.Value() < 0.3f)  // a rooftop beacon
                windows.Append(Mesh::Sphere(0.1f, 8, 5), Place({-depth, top + 0.35f, centreZ}), Hex(0xFF3030));
            z += width + random.Range(0.3f, 1.5f);
        }
    }
}

}  // namespace

void BuildNeonRooftop() {
    engine::Random random(202);
    Mesh puddles;
    AddGround(Rooftop(random, puddles));

    Mesh props;
    Mesh neon;
    AddParapet(props);
    AddAirConditioner(props, {-5.6f, 0.0f, -5.5f});
    AddAirConditioner(props, {-5.8f, 0.0f, 7.5f});
    AddAirConditioner(props, {-6.0f, 0.0f, 22.0f});
    AddWaterTower(props, {-6.2f, 0.0f, 14.5f});
    AddStairHut(props, neon, {-5.5f, 0.0f, -15.0f});
    // The frame stands behind the parapet, and the board's lower edge at 3.25 clears the railing
    // at 1.83.
    AddBillboard(props, neon, {-9.5f, 0.0f, 1.0f});
    AddScenery("RoofProps", std::move(props));

    Mesh towers;
    Mesh windows;
    AddCity(random, towers, windows);
    AddScenery("City", std::move(towers), false);

    // A pipe run and vent caps between the camera and the fight line, below the fighters' feet.
    Mesh foreground;
    // The pipe's underside is at 0.02 and the blocks reach 0.12, so it rests sunk into them.
    foreground.Append(Mesh::Cylinder(0.14f, 90.0f, 10), Place({6.5f, 0.16f, 0.0f}, {90.0f, 0.0f, 0.0f}), Hex(0x59606B));
    for (float z = -42.0f; z < 42.0f; z += 3.0f)
        foreground.Append(Mesh::Box({0.3f, 0.12f, 0.3f}), Place({6.5f, 0.06f, z}), Hex(0x2A2C33));
    AddScenery("Foreground", std::move(foreground));

    AddGlow("Neon", std::move(neon), 1.8f);
    AddGlow("Windows", std::move(windows), 1.1f);
    // At intensity 1 the tints are drawn as they are; their brightest channel is about 0.47, so
    // puddles stay dim.
    AddGlow("Puddles", std::move(puddles), 1.0f);
}

}  // namespace game
