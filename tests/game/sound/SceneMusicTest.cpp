#include "game/GameplayFixture.h"

#include "engine/audio/AudioSystem.h"
#include "game/menu/UIPanel.h"
#include "game/sound/MusicPlayer.h"

#include <string>

namespace {

// The game's scenes with the music player, headless: it plays nothing, but it hears what
// each scene asks of it.
class SceneMusic : public GameplayFixture {
protected:
    SceneMusic() {
        engine.AddSystem(audio);
        engine.AddSystem(music);
        Training();
    }
    ~SceneMusic() override {
        engine.Shutdown();  // while the systems below are still there
        engine.RemoveSystem(music);
        engine.RemoveSystem(audio);
    }

    engine::AudioSystem audio;
    game::MusicPlayer music{audio};
};

}  // namespace

// The road through the game: the splash's sting, the menu's theme, the music and ambience
// of the stage a round is fought on, the result's sting, and the menu again in silence
// but for its theme.
TEST_F(SceneMusic, TheSplashTheMenuEveryRoundAndTheResultAskForTheirOwnMusic) {
    engine.LoadSceneNow("Splash");
    Frame();
    EXPECT_EQ(music.track(), "splash");
    ASSERT_TRUE(RunUntil([this] { return engine.scenes().FindLoaded("MainMenu") != nullptr; }, 1200));
    Frame(2);
    EXPECT_EQ(music.track(), "menu");
    EXPECT_EQ(music.ambience(), "");

    Training();  // the menu's first start chose a mode of its own
    prefs().SetInt("CurrentMap", 2);
    engine.scenes().LoadScene("Gameplay");
    Frame(3);
    EXPECT_EQ(music.track(), "desert-noon");
    EXPECT_EQ(music.ambience(), "desert-wind");
    match().player->score = 2;
    match().enemy->score = 0;
    match().FillResultPanel();
    EXPECT_EQ(music.track(), "victory");
    EXPECT_EQ(music.ambience(), "desert-wind");

    engine.scenes().LoadScene("MainMenu");
    Frame(2);
    EXPECT_EQ(music.track(), "menu");
    EXPECT_EQ(music.ambience(), "");
}

TEST_F(SceneMusic, ThePausePanelDucksTheMusicUntilItCloses) {
    LoadGameplay();
    PlayOpening();
    EXPECT_FALSE(music.ducked());
    match().PanelSetting();
    EXPECT_TRUE(music.ducked());
    match().popupPauseGame->GetComponent<game::UIPanel>()->ClosePanel();
    EXPECT_FALSE(music.ducked());
}

TEST_F(SceneMusic, TheResultPanelPlaysTheStingOfTheOutcome) {
    LoadGameplay();
    PlayOpening();
    for (const bool won : {true, false}) {
        match().player->score = won ? 2 : 1;
        match().enemy->score = won ? 1 : 2;
        match().FillResultPanel();
        EXPECT_EQ(music.track(), won ? "victory" : "defeat");
    }
}
