/*
 * Checks which track, ambience and ducking state the match asks of the music player. Each test
 * loads the gameplay scene, drives the match through its own panel calls and reads the player's
 * state, so no sound device is needed.
 */
#include "game/GameplayFixture.h"

#include "engine/audio/AudioSystem.h"
#include "game/menu/UIPanel.h"
#include "game/sound/MusicPlayer.h"

#include <string>

namespace {

// A training match with the music player, headless: it plays nothing, but it hears what
// the match asks of it.
class MatchMusic : public GameplayFixture {
protected:
    // Both systems join the engine before a test loads the scene, so the requests made while it
    // loads are heard.
    MatchMusic() {
        engine.AddSystem(audio);
        engine.AddSystem(music);
        Training();
    }
    ~MatchMusic() override {
        engine.Shutdown();  // while the systems below are still there
        engine.RemoveSystem(music);
        engine.RemoveSystem(audio);
    }

    // Must stay declared before the music player, which is constructed with a reference to it.
    engine::AudioSystem audio;
    game::MusicPlayer music{audio};
};

}  // namespace

TEST_F(MatchMusic, TheStageARoundIsFoughtOnCuesItsMusicAndAmbience) {
    prefs().SetInt("CurrentMap", 2);
    LoadGameplay();
    Frame(3);
    EXPECT_EQ(music.track(), "desert-noon");
    EXPECT_EQ(music.ambience(), "desert-wind");
}

TEST_F(MatchMusic, ThePausePanelDucksTheMusicUntilItCloses) {
    LoadGameplay();
    PlayOpening();
    EXPECT_FALSE(music.ducked());
    match().PanelSetting();
    EXPECT_TRUE(music.ducked());
    match().popupPauseGame->GetComponent<game::UIPanel>()->ClosePanel();
    EXPECT_FALSE(music.ducked());
}

TEST_F(MatchMusic, TheResultPanelPlaysTheStingOfTheOutcome) {
    LoadGameplay();
    PlayOpening();
    // Both outcomes run in one match, so the second call must replace the first sting.
    for (const bool won : {true, false}) {
        match().player->score = won ? 2 : 1;
        match().enemy->score = won ? 1 : 2;
        match().FillResultPanel();
        EXPECT_EQ(music.track(), won ? "victory" : "defeat");
    }
}
