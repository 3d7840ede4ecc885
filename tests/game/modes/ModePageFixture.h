#pragma once

#include "engine/input/Key.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigation.h"
#include "engine/ui/UILayout.h"
#include "game/menu/MenuFixture.h"

#include <set>
#include <string>
#include <vector>

// The menu of a named player, past its fade-in, with the mode pages opened as a person
// opens them: the mode's button, then START.
class ModePageFixture : public MenuFixture {
protected:
    void EnterMenu() {
        prefs().SetString("FirstPlayername", "OK");
        LoadMenu();
        Seconds(1.1);
    }
    // "CampaignButton", "LeagueButton" or "TrainingButton".
    void OpenMode(const std::string& modeButton) {
        Tap("Canvas/HomePage/Modes/" + modeButton);
        Tap("Canvas/HomePage/Modes/ConfirmButton");
    }
    bool Pressable(const std::string& path) { return Find(path).GetComponent<engine::Button>()->interactable(); }
    void Key(engine::Key key) {
        input.SimulateKeyDown(key);
        Frame();
        input.SimulateKeyUp(key);
        Frame();
    }
    const engine::Selectable* Selected() { return engine::UISystem::Current()->events().selected(); }

    // Every control keys and a pad can reach from the first one, walking all four ways, and
    // every control a pointer can reach: the two are the same when no control is stranded.
    struct Reach {
        std::set<const engine::Selectable*> byKeys;
        std::set<const engine::Selectable*> byPointer;
    };
    Reach Reachable() {
        const engine::UILayout layout = engine::UILayout::Build();
        Reach reach;
        for (const engine::UINode& node : layout.nodes())
            if (auto* control = node.object->GetComponent<engine::Selectable>();
                control && engine::FocusNavigation::IsReachable(layout, *control))
                reach.byPointer.insert(control);
        std::vector<const engine::Selectable*> open{engine::FocusNavigation::FindNext(layout, nullptr, {0.0f, 0.0f})};
        while (!open.empty()) {
            const engine::Selectable* at = open.back();
            open.pop_back();
            if (!at || !reach.byKeys.insert(at).second) continue;
            for (const glm::vec2 direction : {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1)})
                open.push_back(engine::FocusNavigation::FindNext(layout, at, direction));
        }
        return reach;
    }
};
