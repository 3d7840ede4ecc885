#pragma once

#include "engine/core/Application.h"
#include "engine/core/LocalClock.h"
#include "engine/ui/Text.h"
#include "game/GameplayFixture.h"
#include "game/menu/MainMenu.h"
#include "game/profile/HandleDatabase.h"

#include <string>
#include <vector>

// The menu scene on the game's headless engine, with the time of day and the link opener
// in the test's hands.
class MenuFixture : public GameplayFixture {
protected:
    explicit MenuFixture(std::unique_ptr<engine::PreferenceStore> given = engine::PreferenceStore::InMemory())
        : GameplayFixture(std::move(given)) {
        engine::LocalClock::SetSource([this] { return clock; });
        engine::Application::SetUrlLauncher([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    ~MenuFixture() override {
        engine::LocalClock::SetSource({});
        engine::Application::SetUrlLauncher({});
    }

    // Enters the menu and runs its first frame.
    void LoadMenu() {
        engine.LoadSceneNow("MainMenu");
        Frame();
    }
    // Enters it again, as a match's end does.
    void ReturnToMenu() {
        engine.scenes().LoadScene("MainMenu");
        Frame(2);
    }
    game::MainMenu& menu() { return *game::MainMenu::Instance; }
    game::HandleDatabase& database() { return *game::HandleDatabase::Instance; }

    bool Shown(const std::string& path) { return Find(path).activeInHierarchy(); }
    std::string TextOf(const std::string& path) { return Find(path).GetComponent<engine::Text>()->text(); }
    void Seconds(double seconds) { Frame(static_cast<int>(seconds * 120.0 + 0.5)); }

    engine::LocalTime clock{12, 0, 0};
    std::vector<std::string> opened;
};
