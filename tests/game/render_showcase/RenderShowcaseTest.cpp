/*
 * Loads the render showcase scene and checks it in two ways. With a renderer, one picture is
 * judged by loose statistics on colour and brightness rather than compared with a stored image.
 * Without one, the scene is stepped by the frame loop and its particle effects must be running.
 */
#include "engine/render/RenderFixture.h"

#include "engine/render/ParticleSystem.h"
#include "game/scenes/RenderShowcase.h"

#include <set>

using namespace engine;
using render_test::Luminance;

namespace {

struct Showcase : render_test::RenderFixture {
    void LoadShowcase(Engine& engine) {
        game::RegisterRenderShowcase(engine.scenes());
        engine.LoadSceneNow("RenderShowcase");
    }
};

}  // namespace

TEST_F(Showcase, DrawsALitBusyPicture) {
    LoadShowcase(Engine::Current());
    theWindow().SetSize({640, 360});
    const Image image = Render(30);
    ASSERT_EQ(image.width, 640);
    std::set<std::uint32_t> colours;
    double sum = 0.0;
    double squares = 0.0;
    for (int y = 0; y < image.height; y += 2)
        for (int x = 0; x < image.width; x += 2) {
            const glm::u8vec4 c = image.At(x, y);
            // Keeps the top five bits of each channel, so shades that differ only slightly count
            // as one colour.
            colours.insert((c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3));
            const double l = Luminance(c);
            sum += l;
            squares += l * l;
        }
    // Every second pixel is sampled in both directions: 320 * 180 = 57600 samples at this size.
    const double count = double(image.width / 2) * double(image.height / 2);
    const double mean = sum / count;
    EXPECT_GT(colours.size(), 400u) << "shading, not flat fills";
    // This is the standard deviation of the brightness, the root of the mean square minus the
    // squared mean; a flat picture would give 0.
    EXPECT_GT(std::sqrt(squares / count - mean * mean), 20.0) << "light and dark parts";
    EXPECT_GT(mean, 30.0);
    EXPECT_LT(mean, 200.0);
}

// Without a renderer the scene is plain data: it builds and runs, and its effects play.
TEST(ShowcaseHeadless, RunsWithoutAWindow) {
    Engine engine;
    game::RegisterRenderShowcase(engine.scenes());
    engine.LoadSceneNow("RenderShowcase");
    // 240 frames of 1/120 s are two seconds of play.
    for (int i = 0; i < 240; ++i) engine.RunFrame(1.0 / 120.0);
    GameObject* sparks = GameObject::Find("Sparks");
    ASSERT_NE(sparks, nullptr);
    EXPECT_TRUE(sparks->GetComponent<ParticleSystem>()->IsPlaying());
    EXPECT_GT(GameObject::Find("Aura")->GetComponent<ParticleSystem>()->particleCount(), 0);
    engine.Shutdown();
}
