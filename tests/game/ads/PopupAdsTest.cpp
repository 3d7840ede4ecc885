#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/ads/PopupAds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The promotion popup with `count` entries named by their number, started as each menu
// start starts it.
class PopupAdsTest : public ::testing::Test {
protected:
    PopupAdsTest() { engine::PreferenceStore::SetCurrent(store.get()); }
    ~PopupAdsTest() override { engine::PreferenceStore::SetCurrent(nullptr); }

    std::string ShowOnce(int count) {
        engine::GameObject& popup = *engine::GameObject::Create("PopupAds");
        auto& ads = popup.AddComponent<game::PopupAds>();
        for (int i = 0; i < count; ++i) {
            ads.listCover.push_back({});
            ads.listNameGame.push_back(std::to_string(i));
        }
        ads.nameGameText = &engine::GameObject::Create("Name", &popup.transform())->AddComponent<engine::Text>();
        engine.RunFrame(1.0 / 120.0);
        const std::string shown = ads.nameGameText->text();
        engine::Destroy(&popup);
        engine.RunFrame(1.0 / 120.0);
        return shown;
    }
    std::vector<std::string> Starts(int count, int starts) {
        std::vector<std::string> shown;
        for (int i = 0; i < starts; ++i) shown.push_back(ShowOnce(count));
        return shown;
    }

    std::unique_ptr<engine::PreferenceStore> store = engine::PreferenceStore::InMemory();
    engine::Engine engine;
};

TEST_F(PopupAdsTest, AFreshProfileStartsAtTheLastEntryAndTheRotationSkips18) {
    std::vector<std::string> expected{"19"};
    for (int i = 0; i <= 17; ++i) expected.push_back(std::to_string(i));
    expected.insert(expected.end(), {"19", "0", "1"});
    EXPECT_EQ(Starts(20, 22), expected);
}

// A shorter list than the stored place (the list was edited) starts over at its first
// entry; a list that ends before 18 wraps at its own end.
TEST_F(PopupAdsTest, AStoredPlaceOffTheListStartsOver) {
    store->SetString("FirstIDGamePopupAds", "OK");
    store->SetInt("IDGamePopupAds", 25);
    EXPECT_EQ(Starts(5, 7), (std::vector<std::string>{"0", "1", "2", "3", "4", "0", "1"}));
}

}  // namespace
