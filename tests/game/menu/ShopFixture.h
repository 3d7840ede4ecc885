#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/input/Key.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigation.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILayout.h"
#include "game/menu/MenuFixture.h"
#include "game/sound/SoundManager.h"

#include <set>
#include <string>
#include <vector>

// The menu, named and past its fade-in, with helpers for the pages that sell and pay.
class ShopFixture : public MenuFixture {
protected:
    using MenuFixture::MenuFixture;

    void SetUp() override {
        prefs().SetString("FirstPlayername", "OK");
        LoadMenu();
        Seconds(1.1);
    }

    void Balances(int gold, int gems) {
        prefs().SetInt("Money", gold);
        prefs().SetInt("Gem", gems);
    }

    // The path GameObject::Find takes to `object`.
    static std::string PathOf(const engine::GameObject& object) {
        const engine::Transform* parent = object.transform().parent();
        return parent ? PathOf(parent->gameObject()) + "/" + object.name() : object.name();
    }

    // The back key, as Escape or a pad's back button press it.
    void Back() {
        input.SimulateKeyDown(engine::Key::Escape);
        Frame();
        input.SimulateKeyUp(engine::Key::Escape);
        Frame();
    }

    engine::Button& ButtonAt(const std::string& path) { return *Find(path).GetComponent<engine::Button>(); }
    bool Enabled(const std::string& path) { return ButtonAt(path).interactable(); }
    glm::vec4 FaceColour(const std::string& path) { return Find(path + "/Face").GetComponent<engine::UIImage>()->color; }

    // The clip the menu's sound player played last: the confirming or the refusing click.
    const engine::AudioClipRef& LastClick() { return game::SoundManager::Instance->audioSource->clip(); }
    bool LastClickRefused() { return LastClick() == game::SoundManager::Instance->clickWrong; }

    // The controls keys and a pad can reach now, and those found by walking the four
    // directions from the first one: the two sets are equal when focus reaches them all.
    struct FocusWalk {
        std::set<const engine::Selectable*> reachable;
        std::set<const engine::Selectable*> found;
    };
    FocusWalk WalkFocus() {
        Frame();
        const engine::UILayout layout = engine::UILayout::Build();
        FocusWalk walk;
        for (const engine::UINode& node : layout.nodes())
            if (auto* control = node.object->GetComponent<engine::Selectable>();
                control && engine::FocusNavigation::IsReachable(layout, *control))
                walk.reachable.insert(control);
        std::vector<const engine::Selectable*> open{engine::FocusNavigation::FindNext(layout, nullptr, {0.0f, 0.0f})};
        while (!open.empty()) {
            const engine::Selectable* at = open.back();
            open.pop_back();
            if (!at || !walk.found.insert(at).second) continue;
            for (const glm::vec2 direction : {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1)})
                open.push_back(engine::FocusNavigation::FindNext(layout, at, direction));
        }
        return walk;
    }
    bool Reachable(const std::string& path) {
        const engine::UILayout layout = engine::UILayout::Build();
        return engine::FocusNavigation::IsReachable(layout, ButtonAt(path));
    }
};
