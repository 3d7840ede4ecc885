#include "RenderFixture.h"

#include "engine/render/Environment.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <functional>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <array>

using namespace engine;
using namespace render_test;
using render_test::Luminance;
using Drawing = render_test::RenderFixture;

namespace {

// A red cube in front of a blue wall, seen straight on.
struct CubeAndWall {
    GameObject* cube;
    GameObject* wall;
};

CubeAndWall BuildCubeAndWall() {
    AddCamera({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 0.0f});
    GameObject* wall = AddMesh("Wall", Mesh::Plane({20.0f, 20.0f}), Flat({0.1f, 0.2f, 0.9f}),
                                        {0.0f, 0.0f, 3.0f});
    wall->transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});  // faces the camera
    GameObject* cube = AddMesh("Cube", Mesh::Box(glm::vec3(1.5f)), Flat({0.9f, 0.1f, 0.1f}),
                                        {0.0f, 0.0f, 0.0f});
    return {cube, wall};
}

bool IsRed(glm::u8vec4 c) { return c.r > 150 && c.b < 80; }
bool IsBlue(glm::u8vec4 c) { return c.b > 150 && c.r < 80; }

}  // namespace

TEST_F(Drawing, CubeInFrontOfWallCoversTheCentre) {
    const CubeAndWall scene = BuildCubeAndWall();
    Image image = Render();
    ASSERT_EQ(image.width, kSize.x);
    ASSERT_EQ(image.height, kSize.y);
    EXPECT_TRUE(IsRed(image.At(kSize.x / 2, kSize.y / 2)));
    EXPECT_TRUE(IsBlue(image.At(10, 10)));

    // Hidden objects are not drawn; the wall shows through.
    scene.cube->SetActive(false);
    image = Render();
    EXPECT_TRUE(IsBlue(image.At(kSize.x / 2, kSize.y / 2)));
    scene.cube->SetActive(true);
    scene.cube->GetComponent<MeshRenderer>()->SetEnabled(false);
    image = Render();
    EXPECT_TRUE(IsBlue(image.At(kSize.x / 2, kSize.y / 2)));
}

// A camera draws the meshes on the layers of its mask and nothing else; the default is the
// default layer, which every mesh is on until put elsewhere.
TEST_F(Drawing, ACameraDrawsOnlyTheLayersOfItsMask) {
    const CubeAndWall scene = BuildCubeAndWall();
    Camera& camera = *FindFirstComponent<Camera>();
    constexpr unsigned kStudio = 1u << 3;
    const struct {
        unsigned cubeLayers;
        unsigned cameraMask;
        bool cube;
        bool wall;
    } cases[] = {{kDefaultLayer, kDefaultLayer, true, true},
                 {kStudio, kDefaultLayer, false, true},
                 {kStudio, kStudio, true, false},
                 {kStudio, kStudio | kDefaultLayer, true, true},
                 {kStudio | kDefaultLayer, kDefaultLayer, true, true},
                 {kStudio, 1u << 4, false, false}};
    for (const auto& c : cases) {
        scene.cube->GetComponent<MeshRenderer>()->layers = c.cubeLayers;
        camera.cullingMask = c.cameraMask;
        const Image image = Render();
        SCOPED_TRACE("cube on " + std::to_string(c.cubeLayers) + ", camera mask " + std::to_string(c.cameraMask));
        EXPECT_EQ(IsRed(image.At(kSize.x / 2, kSize.y / 2)), c.cube);
        EXPECT_EQ(IsBlue(image.At(10, 10)), c.wall);
    }
}

TEST_F(Drawing, MirroredObjectShowsItsOutsideFaces) {
    const CubeAndWall scene = BuildCubeAndWall();
    scene.cube->transform().SetLocalEulerAngles({20.0f, 30.0f, 0.0f});  // three faces lit differently
    const glm::u8vec4 plain = Render().At(kSize.x / 2 + 8, kSize.y / 2 + 8);
    scene.cube->transform().SetLocalScale({1.0f, 1.0f, -1.0f});  // the opponent stands mirrored like this
    const glm::u8vec4 mirrored = Render().At(kSize.x / 2 + 8, kSize.y / 2 + 8);
    // Drawn inside out, the far faces would show, shaded as if lit from behind.
    EXPECT_TRUE(IsRed(mirrored));
    EXPECT_NEAR(Luminance(mirrored), Luminance(plain), 0.08f);
}

TEST_F(Drawing, ScreenRightIsTheCameraRight) {
    AddCamera({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 0.0f});
    AddMesh("RightMarker", Mesh::Box(glm::vec3(0.8f)), Flat({0.9f, 0.1f, 0.1f}), {1.5f, 0.0f, 0.0f});
    const Image image = Render();
    // 1.5 units right at 5 away, 60 degrees high at 4:3, lands at 0.69 of the width.
    EXPECT_TRUE(IsRed(image.At(kSize.x * 69 / 100, kSize.y / 2))) << "+x must be drawn on the right";
    EXPECT_FALSE(IsRed(image.At(kSize.x * 31 / 100, kSize.y / 2)));
}

TEST_F(Drawing, SharedMaterialHighlightDimsEveryUser) {
    AddCamera({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f});
    auto stage = Flat({0.8f, 0.8f, 0.8f});
    AddMesh("Left", Mesh::Box(glm::vec3(1.0f)), stage, {-1.0f, 0.0f, 0.0f});
    AddMesh("Right", Mesh::Box(glm::vec3(1.0f)), stage, {1.0f, 0.0f, 0.0f});
    const glm::ivec2 left{kSize.x / 2 - 40, kSize.y / 2};
    const glm::ivec2 right{kSize.x / 2 + 40, kSize.y / 2};
    const struct {
        float power;
        int minimum, maximum;
    } cases[] = {{1.0f, 150, 255}, {0.5f, 60, 200}, {0.0f, 0, 8}};
    int previous = 256;
    for (const auto& c : cases) {
        stage->brightness = c.power;
        const Image image = Render();
        for (const glm::ivec2& p : {left, right}) {
            const int value = Luminance(image.At(p.x, p.y));
            EXPECT_GE(value, c.minimum) << "power " << c.power;
            EXPECT_LE(value, c.maximum) << "power " << c.power;
            EXPECT_LT(value, previous) << "power " << c.power;
        }
        previous = Luminance(image.At(left.x, left.y));
    }
}

namespace {

// Ground seen straight down through an orthographic camera, under a sun leaning towards +z
// so shadows fall beside their casters.
struct ShadowStage {
    Camera* camera;
    Light* sun;
    std::shared_ptr<Material> grey;
};

ShadowStage BuildShadowStage() {
    GameObject* eye = GameObject::Create("Camera");
    eye->transform().SetLocalPosition({0.0f, 10.0f, 0.0f});
    eye->transform().LookAt({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    auto& camera = eye->AddComponent<Camera>();
    camera.projection = Projection::Orthographic;
    camera.orthographicSize = 4.0f;
    Light& sun = AddSun({0.0f, 10.0f, -5.0f});
    sun.shadowStrength = 1.0f;
    auto grey = std::make_shared<Material>();
    grey->baseColour = {0.8f, 0.8f, 0.8f, 1.0f};
    AddMesh("Ground", Mesh::Plane({20.0f, 20.0f}), grey, {0.0f, 0.0f, 0.0f});
    return {&camera, &sun, grey};
}

}  // namespace

TEST_F(Drawing, ShadowsDarkenTheGroundOnlyWhenSwitchedOn) {
    const ShadowStage stage = BuildShadowStage();
    Camera& camera = *stage.camera;
    AddMesh("Caster", Mesh::Box({1.0f, 0.2f, 1.0f}), stage.grey, {2.0f, 1.5f, 0.0f});
    Render();
    const glm::ivec2 shadowSpot = PixelOf(camera, {2.0f, 0.0f, 1.0f});
    const glm::ivec2 litSpot = PixelOf(camera, {-2.0f, 0.0f, 1.0f});

    const struct {
        ShadowQuality quality;
        LightShadows light;
        bool darker;
    } cases[] = {{ShadowQuality::HardOnly, LightShadows::Hard, true},
                 {ShadowQuality::Disable, LightShadows::Hard, false},
                 {ShadowQuality::HardOnly, LightShadows::None, false},
                 // Switched back on, the map is made again and the still caster drawn into it.
                 {ShadowQuality::Disable, LightShadows::Hard, false},
                 {ShadowQuality::HardOnly, LightShadows::Hard, true}};
    for (const auto& c : cases) {
        QualitySettings::SetShadows(c.quality);
        FindFirstComponent<Light>()->shadows = c.light;
        const Image image = Render();
        const int shaded = Luminance(image.At(shadowSpot.x, shadowSpot.y));
        const int lit = Luminance(image.At(litSpot.x, litSpot.y));
        if (c.darker) EXPECT_LT(shaded, lit - 40);
        else EXPECT_NEAR(shaded, lit, 6);
    }
}

// Only what the screen's camera draws throws shadows on its picture: a studio's figure far
// off on a layer of its own neither darkens the ground nor moves the light's aim.
TEST_F(Drawing, OnlyMeshesTheCameraDrawsCastShadows) {
    const ShadowStage stage = BuildShadowStage();
    Camera& camera = *stage.camera;
    GameObject* caster = AddMesh("Caster", Mesh::Box({1.0f, 0.2f, 1.0f}), stage.grey, {2.0f, 1.5f, 0.0f});
    constexpr unsigned kStudio = 1u << 2;
    const glm::ivec2 shadowSpot = PixelOf(camera, {2.0f, 0.0f, 1.0f});
    const glm::ivec2 litSpot = PixelOf(camera, {-2.0f, 0.0f, 1.0f});
    const struct {
        unsigned casterLayers;
        unsigned cameraMask;
        bool darker;
    } cases[] = {{kDefaultLayer, kDefaultLayer, true}, {kStudio, kDefaultLayer, false}, {kStudio, kStudio | kDefaultLayer, true}};
    for (const auto& c : cases) {
        caster->GetComponent<MeshRenderer>()->layers = c.casterLayers;
        camera.cullingMask = c.cameraMask;
        const Image image = Render();
        const int shaded = Luminance(image.At(shadowSpot.x, shadowSpot.y));
        const int lit = Luminance(image.At(litSpot.x, litSpot.y));
        SCOPED_TRACE("caster on " + std::to_string(c.casterLayers) + ", camera mask " + std::to_string(c.cameraMask));
        if (c.darker) EXPECT_LT(shaded, lit - 40);
        else EXPECT_NEAR(shaded, lit, 6);
    }
}

// The shadow map keeps what stands still between frames and draws what moves over it:
// a caster that moves, stops, is hidden or comes back always throws its shadow where it is
// now, and one that never moves keeps throwing its own.
TEST_F(Drawing, ShadowsFollowCastersThatMoveStopAndHide) {
    const ShadowStage stage = BuildShadowStage();
    Camera& camera = *stage.camera;
    Light& sun = *stage.sun;
    AddMesh("Still", Mesh::Box({1.0f, 0.2f, 1.0f}), stage.grey, {-2.0f, 1.5f, -2.0f});
    GameObject* mover = AddMesh("Mover", Mesh::Box({1.0f, 0.2f, 1.0f}), stage.grey, {2.0f, 1.5f, 0.0f});
    Render();
    // The sun leans towards +z: a caster 1.5 up throws its shadow 0.75 further along z.
    float lean = 0.75f;
    const auto shadowed = [&](glm::vec3 caster) {
        const glm::ivec2 spot = PixelOf(camera, {caster.x, 0.0f, caster.z + lean});
        const glm::ivec2 clear = PixelOf(camera, {-0.5f, 0.0f, 2.5f});
        const Image image = Render();
        return Luminance(image.At(spot.x, spot.y)) < Luminance(image.At(clear.x, clear.y)) - 40;
    };
    const glm::vec3 still{-2.0f, 1.5f, -2.0f};
    const glm::vec3 first{2.0f, 1.5f, 0.0f};
    const glm::vec3 second{2.0f, 1.5f, -2.5f};
    EXPECT_TRUE(shadowed(first));
    EXPECT_TRUE(shadowed(still));
    mover->transform().SetLocalPosition(second);  // moving this frame
    EXPECT_TRUE(shadowed(second));
    EXPECT_FALSE(shadowed(first)) << "no shadow left behind";
    EXPECT_FALSE(shadowed(first)) << "nor once it stands still there";
    EXPECT_TRUE(shadowed(second));
    mover->SetActive(false);
    EXPECT_FALSE(shadowed(second)) << "a hidden caster throws nothing";
    mover->SetActive(true);
    EXPECT_TRUE(shadowed(second));
    EXPECT_TRUE(shadowed(still));
    // Turned the other way, the sun throws the still caster's shadow the other way too.
    sun.transform().SetLocalPosition({0.0f, 10.0f, 5.0f});
    sun.transform().LookAt({0.0f, 0.0f, 0.0f});
    lean = -0.75f;
    EXPECT_TRUE(shadowed(still));
}

// Seen close up, a shadow's edge is a smooth ramp from shadow to light a few texels of the
// map wide: no steps (one comparison, or several read without filtering) and no dips.
TEST_F(Drawing, AShadowsEdgeIsASmoothRamp) {
    const ShadowStage stage = BuildShadowStage();
    Camera& camera = *stage.camera;
    camera.orthographicSize = 0.05f;  // 10 cm tall: a texel of the map is several pixels
    // Out of view beside it, its edge at x = 0; the sun leans along z only, so the shadow's
    // edge is at x = 0 too.
    AddMesh("Caster", Mesh::Box({4.0f, 0.2f, 4.0f}), stage.grey, {-2.0f, 1.5f, -2.3f});
    Render();
    const Image image = Render();
    const int row = kSize.y / 2;
    std::vector<int> profile;
    for (int x = 0; x < kSize.x; ++x) profile.push_back(Luminance(image.At(x, row)));
    const int shadowed = profile.front();
    const int lit = profile.back();
    ASSERT_LT(shadowed, lit - 40);
    // Pixels strictly between shadow and light make the ramp.
    int first = -1;
    int last = -1;
    int widest = 0;
    for (int x = 1; x < kSize.x; ++x) {
        EXPECT_GE(profile[x], profile[x - 1] - 1) << "darker again at pixel " << x;
        widest = std::max(widest, profile[x] - profile[x - 1]);
        if (profile[x] > shadowed + 2 && profile[x] < lit - 2) {
            if (first < 0) first = x;
            last = x;
        }
    }
    EXPECT_LT(widest, (lit - shadowed) / 10) << "a step in the edge";
    const int edge = PixelOf(camera, {0.0f, 0.0f, 0.0f}).x;
    EXPECT_GT(last - first, 40) << "from " << first << " to " << last;
    // Centred on the caster's edge: as far into the shadow as into the light.
    EXPECT_NEAR((first + last) / 2, edge, (last - first) / 8) << "from " << first << " to " << last;
}

// A caster that keeps moving is drawn over a copy of the still layer that is taken again
// only where it was and is: each of its past places must come back clear, and a still
// caster hidden or shown meanwhile must show as it is now, wherever it stands.
TEST_F(Drawing, ShadowsOfACasterThatKeepsMovingLeaveNothingBehind) {
    const ShadowStage stage = BuildShadowStage();
    Camera& camera = *stage.camera;
    const glm::vec3 still{-2.0f, 1.5f, 2.0f};
    GameObject* stillCaster = AddMesh("Still", Mesh::Box({1.0f, 0.2f, 1.0f}), stage.grey, still);
    GameObject* mover = AddMesh("Mover", Mesh::Box({1.0f, 0.2f, 1.0f}), stage.grey, {-3.0f, 1.5f, -2.5f});
    Render();
    // The sun leans towards +z: a caster 1.5 up throws its shadow 0.75 further along z.
    const auto shadowedIn = [&](const Image& image, glm::vec3 caster) {
        const glm::ivec2 spot = PixelOf(camera, {caster.x, 0.0f, caster.z + 0.75f});
        const glm::ivec2 clear = PixelOf(camera, {2.0f, 0.0f, 3.5f});
        return Luminance(image.At(spot.x, spot.y)) < Luminance(image.At(clear.x, clear.y)) - 40;
    };
    const struct {
        float moverX;
        bool stillShown;
        const char* what;
    } steps[] = {{-1.0f, true, "the moving layer starts as the still one"},
                 {1.0f, true, "the place it left is taken again from the still layer"},
                 {3.0f, false, "a still caster hidden while the other moves leaves no shadow"},
                 {0.0f, true, "and shown again throws its own"}};
    float was = -3.0f;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        mover->transform().SetLocalPosition({step.moverX, 1.5f, -2.5f});
        stillCaster->SetActive(step.stillShown);
        const Image image = Render();
        EXPECT_TRUE(shadowedIn(image, {step.moverX, 1.5f, -2.5f}));
        EXPECT_FALSE(shadowedIn(image, {was, 1.5f, -2.5f})) << "a shadow left where it was";
        EXPECT_EQ(shadowedIn(image, still), step.stillShown);
        was = step.moverX;
    }
}

TEST_F(Drawing, SkinnedMeshFollowsItsBones) {
    AddCamera({0.0f, 1.0f, -6.0f}, {0.0f, 1.0f, 0.0f});
    GameObject* root = GameObject::Create("Rig");
    GameObject* hip = GameObject::Create("Hip", &root->transform());
    GameObject* hand = GameObject::Create("Hand", &hip->transform());
    hand->transform().SetLocalPosition({0.0f, 0.5f, 0.0f});  // the joint on top of the lower segment
    Mesh body;
    body.Append(Mesh::Box({0.4f, 1.0f, 0.4f}), glm::mat4(1.0f), glm::vec4(1.0f), 0);
    glm::mat4 lift(1.0f);
    lift[3] = glm::vec4(0.0f, 1.0f, 0.0f, 1.0f);
    body.Append(Mesh::Box({0.4f, 1.0f, 0.4f}), lift, glm::vec4(1.0f), 1);
    GameObject* skin = GameObject::Create("Body", &root->transform());
    auto& renderer = skin->AddComponent<SkinnedMeshRenderer>();
    renderer.mesh = std::make_shared<Mesh>(std::move(body));
    renderer.material = Flat({0.9f, 0.1f, 0.1f});
    renderer.SetBones({&hip->transform(), &hand->transform()});

    const Camera* camera = FindFirstComponent<Camera>();
    Render();
    const glm::ivec2 upperSpot = PixelOf(*camera, {0.0f, 1.2f, 0.0f});
    const glm::ivec2 sideSpot = PixelOf(*camera, {0.8f, 0.5f, 0.0f});
    Image image = Render();
    EXPECT_TRUE(IsRed(image.At(upperSpot.x, upperSpot.y)));
    EXPECT_FALSE(IsRed(image.At(sideSpot.x, sideSpot.y)));

    // Bending the upper bone sideways carries its segment with it; the lower one stays.
    hand->transform().SetLocalRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
    image = Render();
    EXPECT_FALSE(IsRed(image.At(upperSpot.x, upperSpot.y)));
    EXPECT_TRUE(IsRed(image.At(sideSpot.x, sideSpot.y)));
    const glm::ivec2 lowerSpot = PixelOf(*camera, {0.0f, 0.2f, 0.0f});
    EXPECT_TRUE(IsRed(image.At(lowerSpot.x, lowerSpot.y)));

    // Hiding the body leaves the skeleton alone.
    skin->SetActive(false);
    image = Render();
    EXPECT_FALSE(IsRed(image.At(lowerSpot.x, lowerSpot.y)));
    EXPECT_TRUE(hand->activeInHierarchy());
}

// A block whose vertices follow two bones by their weights: wholly the first, wholly the
// second, or halfway, with the second bone moved sideways.
TEST_F(Drawing, SkinnedVerticesBlendBetweenTwoBones) {
    const Camera& camera = AddCamera({0.0f, 0.0f, -6.0f}, {0.0f, 0.0f, 0.0f});
    GameObject* root = GameObject::Create("Rig");
    GameObject* still = GameObject::Create("Still", &root->transform());
    GameObject* moved = GameObject::Create("Moved", &root->transform());
    GameObject* skin = GameObject::Create("Body", &root->transform());
    auto& renderer = skin->AddComponent<SkinnedMeshRenderer>();
    renderer.material = Flat({0.9f, 0.1f, 0.1f});
    renderer.SetBones({&still->transform(), &moved->transform()});
    moved->transform().SetLocalPosition({2.0f, 0.0f, 0.0f});

    struct Case {
        float weight;
        float drawnAtX;
    };
    for (const Case c : {Case{0.0f, 0.0f}, Case{1.0f, 2.0f}, Case{0.5f, 1.0f}, Case{0.25f, 0.5f}}) {
        Mesh block = Mesh::Box(glm::vec3(0.4f));
        std::vector<MeshVertex> vertices = block.vertices();
        for (MeshVertex& vertex : vertices) {
            vertex.bone = 0;
            vertex.secondBone = 1;
            vertex.secondWeight = c.weight;
        }
        renderer.mesh = std::make_shared<Mesh>(std::move(vertices), block.indices());
        const Image image = Render();
        for (const float x : {0.0f, 0.5f, 1.0f, 2.0f}) {
            const glm::ivec2 spot = PixelOf(camera, {x, 0.0f, 0.0f});
            EXPECT_EQ(IsRed(image.At(spot.x, spot.y)), x == c.drawnAtX) << "weight " << c.weight << " at x " << x;
        }
        ASSERT_EQ(renderer.mesh->vertices().size(), block.vertices().size());
        EXPECT_NEAR(renderer.SkinnedPosition(renderer.mesh->vertices()[0]).x - block.vertices()[0].position.x,
                    c.drawnAtX, 1e-5f)
            << "the placement on the CPU matches the drawing";
    }
}

// An outlined ball shows a ring of the outline's colour just beyond its edge, and nothing
// of it over its face.
TEST_F(Drawing, AnOutlineRingsTheSilhouette) {
    const Camera& camera = AddCamera({0.0f, 0.0f, -6.0f}, {0.0f, 0.0f, 0.0f});
    auto material = Flat({0.9f, 0.1f, 0.1f});
    AddMesh("Ball", Mesh::Sphere(1.0f, 48, 24), material, {0.0f, 0.0f, 0.0f});
    const glm::ivec2 centre = PixelOf(camera, {0.0f, 0.0f, 0.0f});
    const glm::ivec2 justOutside = PixelOf(camera, {1.07f, 0.0f, 0.0f});
    const glm::ivec2 farOutside = PixelOf(camera, {1.3f, 0.0f, 0.0f});
    const auto isGreen = [](glm::u8vec4 c) { return c.g > 150 && c.r < 80; };

    Image image = Render();
    EXPECT_FALSE(isGreen(image.At(justOutside.x, justOutside.y))) << "no outline unless asked for";

    material->outlineWidth = 0.15f;
    material->outlineColour = {0.1f, 0.9f, 0.1f};
    image = Render();
    EXPECT_TRUE(IsRed(image.At(centre.x, centre.y)));
    EXPECT_TRUE(isGreen(image.At(justOutside.x, justOutside.y)));
    EXPECT_FALSE(isGreen(image.At(farOutside.x, farOutside.y)));
}

// A red wall patterned in blue, sampled at the centres of the 4x4 cells its pattern scale
// lays over it: each pattern draws its own layout, and none draws none. Drawn one after the
// other in one scene, so each pattern's shader is chosen by the material, not left over.
TEST_F(Drawing, EachPatternDrawsItsOwnLayout) {
    const Camera& camera = AddCamera({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 0.0f});
    auto material = Flat({0.9f, 0.1f, 0.1f});
    material->patternColour = {0.1f, 0.1f, 0.9f, 1.0f};
    material->patternScale = 4.0f;  // cells of one unit over the wall's four
    GameObject* wall = AddMesh("Wall", Mesh::Plane({4.0f, 4.0f}), material, {0.0f, 0.0f, 0.0f});
    wall->transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    using Cells = std::array<std::array<bool, 4>, 4>;  // blue, by row then column
    const auto cells = [&] {
        const Image image = Render();
        Cells blue{};
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column) {
                const glm::ivec2 pixel = PixelOf(camera, {-1.5f + float(column), 1.5f - float(row), 0.0f});
                const glm::u8vec4 c = image.At(pixel.x, pixel.y);
                blue[row][column] = c.b > c.r;
            }
        return blue;
    };
    const auto count = [](const Cells& blue) {
        int n = 0;
        for (const auto& row : blue) n += int(std::count(row.begin(), row.end(), true));
        return n;
    };
    // Every cell differs from its neighbours across and down.
    const auto alternates = [](const Cells& blue) {
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                if ((column < 3 && blue[row][column] == blue[row][column + 1]) ||
                    (row < 3 && blue[row][column] == blue[row + 1][column]))
                    return false;
        return true;
    };
    // The same along each row or along each column, changing only the other way.
    const auto banded = [](const Cells& blue) {
        bool rowsEven = true;
        bool columnsEven = true;
        for (int i = 0; i < 4; ++i)
            for (int j = 1; j < 4; ++j) {
                rowsEven = rowsEven && blue[i][j] == blue[i][0];
                columnsEven = columnsEven && blue[j][i] == blue[0][i];
            }
        return rowsEven != columnsEven;
    };

    const Cells none = cells();
    EXPECT_EQ(count(none), 0) << "no pattern, no blue";
    material->pattern = TexturePattern::Checker;
    const Cells checker = cells();
    EXPECT_TRUE(alternates(checker));
    material->pattern = TexturePattern::Gradient;
    const Cells gradient = cells();
    EXPECT_TRUE(banded(gradient));
    EXPECT_EQ(count(gradient), 8) << "half the wall nearer the pattern colour";
    material->pattern = TexturePattern::Noise;
    const Cells noise = cells();
    EXPECT_GT(count(noise), 0);
    EXPECT_LT(count(noise), 16);
    EXPECT_FALSE(alternates(noise));
    EXPECT_FALSE(banded(noise));
    material->pattern = TexturePattern::None;
    EXPECT_EQ(count(cells()), 0) << "and none again";
}

// Distance fog turns far surfaces to its colour, lit or not, and leaves near ones and those
// that opt out as they are: each kind of surface gets the camera's view and the fog.
TEST_F(Drawing, FogHidesFarSurfacesOfEveryKind) {
    const Camera& camera = AddCamera({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 0.0f});
    AddSun();
    auto& air = GameObject::Create("Air")->AddComponent<Environment>();
    air.fog = true;
    air.fogColour = {0.1f, 0.9f, 0.1f};
    air.fogStart = 8.0f;
    air.fogEnd = 12.0f;
    const auto ball = [&](const char* name, glm::vec3 at, std::shared_ptr<Material> material) {
        AddMesh(name, Mesh::Sphere(at.z > 0.0f ? 2.0f : 0.4f, 24, 12), std::move(material), at);
        return PixelOf(camera, at + glm::vec3(0.0f, 0.0f, at.z > 0.0f ? -2.0f : -0.4f));
    };
    auto lit = std::make_shared<Material>();
    lit->baseColour = {0.9f, 0.1f, 0.1f, 1.0f};
    auto clear = Flat({0.9f, 0.1f, 0.1f});
    clear->fog = false;
    const glm::ivec2 nearFlat = ball("NearFlat", {-1.0f, 0.8f, -1.0f}, Flat({0.9f, 0.1f, 0.1f}));
    const glm::ivec2 farFlat = ball("FarFlat", {-8.0f, 0.0f, 20.0f}, Flat({0.9f, 0.1f, 0.1f}));
    const glm::ivec2 farLit = ball("FarLit", {0.0f, 0.0f, 20.0f}, lit);
    const glm::ivec2 farClear = ball("FarClear", {8.0f, 0.0f, 20.0f}, clear);
    const Image image = Render();
    const auto isGreen = [](glm::u8vec4 c) { return c.g > 150 && c.r < 80; };
    EXPECT_TRUE(IsRed(image.At(nearFlat.x, nearFlat.y)));
    EXPECT_TRUE(isGreen(image.At(farFlat.x, farFlat.y)));
    EXPECT_TRUE(isGreen(image.At(farLit.x, farLit.y)));
    EXPECT_TRUE(IsRed(image.At(farClear.x, farClear.y)));
}

TEST_F(Drawing, ResizingKeepsShapesRound) {
    AddCamera({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 0.0f});
    AddMesh("Ball", Mesh::Sphere(1.0f, 48, 24), Flat({0.9f, 0.1f, 0.1f}), {0.0f, 0.0f, 0.0f});
    const glm::ivec2 sizes[] = {{320, 240}, {480, 160}, {200, 300}};
    for (const glm::ivec2& size : sizes) {
        theWindow().SetSize(size);
        const Image image = Render();
        ASSERT_EQ(image.width, size.x);
        ASSERT_EQ(image.height, size.y);
        glm::ivec2 low{image.width, image.height};
        glm::ivec2 high{-1, -1};
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (IsRed(image.At(x, y))) {
                    low = glm::min(low, glm::ivec2(x, y));
                    high = glm::max(high, glm::ivec2(x, y));
                }
        ASSERT_GE(high.x, low.x) << size.x << "x" << size.y;
        const float width = float(high.x - low.x + 1);
        const float height = float(high.y - low.y + 1);
        EXPECT_NEAR(width / height, 1.0f, 0.06f) << size.x << "x" << size.y;
        // A vertical field of view: the ball's share of the height does not change.
        EXPECT_NEAR(height / float(size.y), 0.354f, 0.03f) << size.x << "x" << size.y;
    }
}

TEST_F(Drawing, AntiAliasingSamplesChangeAtRunTime) {
    AddCamera({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 0.0f});
    GameObject* cube = AddMesh("Cube", Mesh::Box(glm::vec3(1.5f)), Flat({1.0f, 1.0f, 1.0f}), {0.0f, 0.0f, 0.0f});
    cube->transform().SetLocalEulerAngles({0.0f, 0.0f, 27.0f});  // slanted edges
    auto partlyCovered = [](const Image& image) {
        int count = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                // Solid white reads 231; a pixel the edge crosses lies between it and black.
                const int value = image.At(x, y).g;
                if (value > 20 && value < 226) ++count;
            }
        return count;
    };
    std::vector<int> counts;
    for (int samples : {0, 4, 0, 2}) {
        QualitySettings::SetAntiAliasing(samples);
        counts.push_back(partlyCovered(Render()));
    }
    EXPECT_GT(counts[1], counts[0] * 3 + 20) << "4 samples smooth the edges";
    EXPECT_EQ(counts[2], counts[0]) << "back to none";
    EXPECT_GT(counts[3], counts[0] + 20);
}

TEST_F(Drawing, ParticlesGlowWhileAlive) {
    AddCamera({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 0.0f});
    GameObject* object = GameObject::Create("Burst");
    auto& burst = object->AddComponent<ParticleSystem>();
    burst.rateOverTime = 0.0f;
    burst.bursts = {{0.0f, 30}};
    burst.shape = EmitterShape::Sphere;
    burst.radius = 0.3f;
    burst.startSpeed = {0.0f, 0.0f};
    burst.startLifetime = {10.0f, 10.0f};
    burst.startSize = {0.6f, 0.6f};
    burst.startColour = {{1.0f, 0.5f, 0.2f, 1.0f}, {1.0f, 0.5f, 0.2f, 1.0f}};
    burst.brightness = 4.0f;
    const Image glowing = Render();
    EXPECT_GT(Luminance(glowing.At(kSize.x / 2, kSize.y / 2)), 150);
    EXPECT_LT(Luminance(glowing.At(5, 5)), 5);

    burst.Stop();
    burst.Clear();
    EXPECT_LT(Luminance(Render().At(kSize.x / 2, kSize.y / 2)), 5);
}

// What lies wholly outside a camera's view is not drawn, and what reaches into it is, however
// it got there: a box at the frame's edge, one moved into view, a body whose bone carries it
// in from outside. Seen from (0, 0, -5), the view's right edge is 3.85 out at the origin and
// 3.70 at the boxes' near faces.
TEST_F(Drawing, OnlyWhatReachesIntoTheViewIsDrawn) {
    const Camera& camera = AddCamera({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 0.0f});
    auto red = Flat({0.9f, 0.1f, 0.1f});
    const auto box = [&](glm::vec3 at) { return AddMesh("Box", Mesh::Box(glm::vec3(0.4f)), red, at); };
    // A block made at `bindAt` in its bind pose, carried by its bone to `boneAt` from there.
    const auto carried = [&](glm::vec3 bindAt, glm::vec3 boneAt) {
        GameObject* rig = GameObject::Create("Rig");
        GameObject* bone = GameObject::Create("Bone", &rig->transform());
        auto& body = GameObject::Create("Body", &rig->transform())->AddComponent<SkinnedMeshRenderer>();
        Mesh block;
        block.Append(Mesh::Box(glm::vec3(0.4f)), glm::translate(glm::mat4(1.0f), bindAt), glm::vec4(1.0f), 0);
        body.mesh = std::make_shared<Mesh>(std::move(block));
        body.material = red;
        body.SetBones({&bone->transform()});
        bone->transform().SetLocalPosition(boneAt);
        return rig;
    };
    struct Case {
        const char* what;
        std::function<GameObject*()> build;
        glm::vec3 lookAt;  // a point that shows red when the object is drawn
        bool drawn;
    };
    const Case cases[] = {
        {"in the middle", [&] { return box({0.0f, 0.0f, 0.0f}); }, {0.0f, 0.0f, 0.0f}, true},
        {"half over the right edge", [&] { return box({3.8f, 0.0f, 0.0f}); }, {3.65f, 0.0f, -0.2f}, true},
        {"just beyond the right edge", [&] { return box({4.4f, 0.0f, 0.0f}); }, {3.6f, 0.0f, 0.0f}, false},
        {"just beyond the left edge", [&] { return box({-4.4f, 0.0f, 0.0f}); }, {-3.6f, 0.0f, 0.0f}, false},
        {"just above the top", [&] { return box({0.0f, 3.3f, 0.0f}); }, {0.0f, 2.8f, 0.0f}, false},
        {"behind the camera", [&] { return box({0.0f, 0.0f, -6.0f}); }, {0.0f, 0.0f, 0.0f}, false},
        {"moved into view", [&] {
             GameObject* moved = box({20.0f, 0.0f, 0.0f});
             Render();
             moved->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
             return moved;
         }, {0.0f, 0.0f, 0.0f}, true},
        {"carried into view by its bone", [&] { return carried({6.0f, 0.0f, 0.0f}, {-6.0f, 0.0f, 0.0f}); },
         {0.0f, 0.0f, 0.0f}, true},
        {"carried to the frame's edge", [&] { return carried({6.0f, 0.0f, 0.0f}, {-2.2f, 0.0f, 0.0f}); },
         {3.65f, 0.0f, -0.2f}, true},
        {"carried out of view", [&] { return carried({0.0f, 0.0f, 0.0f}, {6.0f, 0.0f, 0.0f}); }, {0.0f, 0.0f, 0.0f},
         false},
    };
    for (const Case& c : cases) {
        GameObject* object = c.build();
        const Image image = Render();
        const glm::ivec2 spot = PixelOf(camera, c.lookAt);
        EXPECT_EQ(IsRed(image.At(spot.x, spot.y)), c.drawn) << c.what;
        EXPECT_EQ(theRenderer().lastCounts().surfaces.draws, c.drawn ? 1 : 0) << c.what;
        object->SetActive(false);
    }
}

// A caster out of the camera's view still throws its shadow into it; one out of the light's
// reach is not drawn into the shadow map at all.
TEST_F(Drawing, CastersOutOfViewStillThrowTheirShadows) {
    const ShadowStage stage = BuildShadowStage();
    Render();
    const glm::ivec2 spot = PixelOf(*stage.camera, {0.0f, 0.0f, -2.0f});
    const glm::ivec2 clear = PixelOf(*stage.camera, {2.0f, 0.0f, 2.0f});
    // 6 up beside the view's edge (z from -4 to 4): the sun leaning towards +z throws its
    // shadow 3 further along, to z = -2.
    AddMesh("Overhead", Mesh::Box({1.0f, 0.2f, 1.0f}), stage.grey, {0.0f, 6.0f, -5.2f});
    AddMesh("FarAway", Mesh::Box({1.0f, 0.2f, 1.0f}), stage.grey, {60.0f, 1.0f, 0.0f});
    const Image image = Render();
    EXPECT_LT(Luminance(image.At(spot.x, spot.y)), Luminance(image.At(clear.x, clear.y)) - 40);
    const DrawCounts& counts = theRenderer().lastCounts();
    EXPECT_EQ(counts.surfaces.draws, 1) << "only the ground is in view";
    EXPECT_EQ(counts.shadows.draws, 2) << "the ground and the overhead caster, not the one far away";
}
