#include "RenderFixture.h"

#include "engine/render/Mesh.h"
#include "engine/render/PostProcessVolume.h"

#include <functional>

using namespace engine;
using namespace render_test;
using render_test::Luminance;
using render_test::MeanDifference;

namespace {
// Pixels where some channel moved by more than a rounding step or two.
int ChangedPixels(const Image& a, const Image& b) {
    int count = 0;
    for (std::size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4)
        for (std::size_t c = 0; c < 3; ++c)
            if (std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) > 8) {
                ++count;
                break;
            }
    return count;
}
}  // namespace
using PostEffects = render_test::RenderFixture;

namespace {

// Something for every effect to act on: a lit cube on a floor (corners for occlusion), a
// glowing ball (bloom), a far wall (depth of field), edges off centre (colour fringes),
// and the cube moving between the two frames (motion blur).
struct EffectScene {
    PostProcessVolume* volume;
    GameObject* cube;
    glm::ivec2 besideGlow;
};

EffectScene BuildEffectScene() {
    Camera& camera = AddCamera({0.0f, 1.5f, -6.0f}, {0.0f, 0.5f, 0.0f}, {0.3f, 0.35f, 0.45f, 1.0f});
    AddSun();
    auto grey = std::make_shared<Material>();
    grey->baseColour = {0.7f, 0.7f, 0.7f, 1.0f};
    AddMesh("Floor", Mesh::Plane({30.0f, 30.0f}), grey, {0.0f, 0.0f, 0.0f});
    AddMesh("FarWall", Mesh::Box({30.0f, 10.0f, 0.5f}), grey, {0.0f, 0.0f, 25.0f});
    auto red = std::make_shared<Material>();
    red->baseColour = {0.9f, 0.15f, 0.1f, 1.0f};
    GameObject* cube = AddMesh("Cube", Mesh::Box(glm::vec3(1.0f)), red, {-1.0f, 0.5f, 0.0f});
    auto glow = std::make_shared<Material>();
    glow->baseColour = {1.0f, 0.8f, 0.4f, 1.0f};
    glow->emission = {1.0f, 0.8f, 0.4f};
    glow->emissionIntensity = 8.0f;
    AddMesh("Glow", Mesh::Sphere(0.3f), glow, {1.5f, 1.0f, 0.0f});
    auto& volume = camera.gameObject().AddComponent<PostProcessVolume>();
    volume.depthOfField.focusDistance = 6.0f;
    volume.depthOfField.focalLength = 135.0f;
    volume.depthOfField.aperture = 1.4f;
    return {&volume, cube, PixelOf(camera, {1.5f, 1.0f, 0.0f}) + glm::ivec2(0, -22)};
}

}  // namespace

TEST_F(PostEffects, EachSwitchChangesThePicture) {
    struct Case {
        const char* name;
        std::function<void(PostProcessVolume&, bool)> set;
        // Where the effect must act, and whether it brightens (+1) or darkens (-1) there.
        std::function<glm::ivec2(const EffectScene&)> spot;
        int direction;
    };
    const Case cases[] = {
        {"vignette", [](PostProcessVolume& v, bool on) { v.vignette.enabled = on; },
         [](const EffectScene&) { return glm::ivec2(2, 2); }, -1},
        {"bloom", [](PostProcessVolume& v, bool on) { v.bloom.enabled = on; },
         [](const EffectScene& s) { return s.besideGlow; }, +1},
        {"ambient occlusion", [](PostProcessVolume& v, bool on) { v.ambientOcclusion.enabled = on; }, nullptr, 0},
        {"depth of field", [](PostProcessVolume& v, bool on) { v.depthOfField.enabled = on; }, nullptr, 0},
        {"motion blur", [](PostProcessVolume& v, bool on) { v.motionBlur.enabled = on; }, nullptr, 0},
        {"chromatic aberration", [](PostProcessVolume& v, bool on) { v.chromaticAberration.enabled = on; }, nullptr, 0},
    };
    Render();  // the screen size is known from here on
    const EffectScene scene = BuildEffectScene();
    auto renderMoving = [&] {
        scene.cube->transform().SetLocalPosition({-2.0f, 0.5f, 0.0f});
        Render();
        scene.cube->transform().SetLocalPosition({-1.0f, 0.5f, 0.0f});
        return Render();
    };
    for (const Case& c : cases) {
        c.set(*scene.volume, false);
        const Image off = renderMoving();
        c.set(*scene.volume, true);
        const Image on = renderMoving();
        c.set(*scene.volume, false);
        EXPECT_GT(ChangedPixels(off, on), 300) << c.name;
        if (c.spot) {
            const glm::ivec2 p = c.spot(scene);
            const int change = Luminance(on.At(p.x, p.y)) - Luminance(off.At(p.x, p.y));
            EXPECT_GT(change * c.direction, 10) << c.name << " at " << p.x << "," << p.y;
        }
    }
}

TEST_F(PostEffects, DisabledVolumeAppliesNothing) {
    Render();
    const EffectScene scene = BuildEffectScene();
    const Image plain = Render();
    PostProcessVolume& volume = *scene.volume;
    volume.vignette.enabled = volume.bloom.enabled = volume.ambientOcclusion.enabled = true;
    volume.depthOfField.enabled = volume.motionBlur.enabled = volume.chromaticAberration.enabled = true;
    volume.SetEnabled(false);
    EXPECT_LT(MeanDifference(plain, Render()), 0.05);
    EXPECT_EQ(PostProcessVolume::First(), &volume) << "still found to be switched back on";
    volume.SetEnabled(true);
    EXPECT_GT(MeanDifference(plain, Render()), 0.5);
}

// Each effect's targets exist while it is on; the quality switching the whole volume off lets
// every one of them go, as switching each effect off does.
TEST_F(PostEffects, TargetsAreLetGoWithTheirEffects) {
    Render();
    const EffectScene scene = BuildEffectScene();
    PostProcessVolume& volume = *scene.volume;
    Render();
    const std::size_t plain = theRenderer().targetBytes();
    const auto allOn = [&volume](bool on) {
        volume.bloom.enabled = volume.ambientOcclusion.enabled = on;
        volume.depthOfField.enabled = volume.motionBlur.enabled = on;
    };
    allOn(true);
    Render();
    // At least the depth of field's and motion blur's full-size pictures and the screen motion.
    const std::size_t pixels = static_cast<std::size_t>(kSize.x) * kSize.y;
    EXPECT_GT(theRenderer().targetBytes(), plain + pixels * (8 + 8 + 4));
    volume.SetEnabled(false);
    Render();
    EXPECT_EQ(theRenderer().targetBytes(), plain) << "the volume switched off";
    volume.SetEnabled(true);
    Render();
    allOn(false);
    Render();
    EXPECT_EQ(theRenderer().targetBytes(), plain) << "each effect switched off";
}
