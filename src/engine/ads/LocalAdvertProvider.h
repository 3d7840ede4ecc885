#pragma once

#include "engine/ads/Advert.h"
#include "engine/ads/HouseAdvert.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class AdvertPanel;
class GameObject;

// How the local provider behaves. Times are real seconds, so a paused game cannot hold an
// advert; sizes are canvas units of a 1080-high screen.
struct LocalAdvertSettings {
    bool loadsFail = false;          // every load fails, as with no network
    float loadSeconds = 1.0f;        // from a load to its answer
    float closeAfterSeconds = 5.0f;  // an interstitial's close control appears after this
    float rewardSeconds = 15.0f;     // a rewarded advert's length
    // Where a banner goes: insets from the screen's left, right and top edges, and its height.
    struct BannerArea {
        float left = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        float height = 90.0f;
    } banner;
};

// The advert provider of a desktop without an advertising network: loads answer after a
// delay (or fail), and the game's own house adverts go on screen as panels over the game.
// A banner is a strip at the top; an interstitial covers the screen and can be closed once
// its close control has appeared; a rewarded advert covers the screen with a countdown,
// and only one watched to its end earns the reward; closing it early asks first. While a
// full-screen advert is open, game time is held, as a phone's game stops behind one.
//
// It is a system of the frame: it advances loads and open adverts by real time and
// delivers the adverts' events in the UI step.
class LocalAdvertProvider : public AdvertProvider, public EngineSystem {
public:
    explicit LocalAdvertProvider(LocalAdvertSettings settings = {});
    ~LocalAdvertProvider() override;

    // The house adverts to pick from, asked for at every load (so content edits take effect
    // at the next one); loads take them in turn. An empty list fills no load.
    std::function<std::vector<HouseAdvert>()> houseAdverts;

    const LocalAdvertSettings& settings() const { return settings_; }

    std::unique_ptr<Advert> CreateBanner(const std::string& unitId) override;
    std::unique_ptr<Advert> CreateInterstitial(const std::string& unitId) override;
    std::unique_ptr<Advert> CreateRewarded(const std::string& unitId) override;

    void OnUIEvents() override;
    void OnQuit() override;

private:
    class LocalAdvert;
    friend class LocalAdvert;

    enum class EventKind { Loaded, FailedToLoad, Opening, Closed, RewardEarned };
    struct PendingEvent {
        int advert = 0;
        EventKind kind = EventKind::Loaded;
    };
    // The full-screen advert on screen. It outlives its advert object if need be.
    struct OpenAdvert {
        int advert = 0;
        AdvertKind kind = AdvertKind::Interstitial;
        double watched = 0.0;  // real seconds on screen, not counting a question to leave
        bool asking = false;   // whether to leave a rewarded advert early
        bool rewardEarned = false;
        WeakRef<AdvertPanel> panel;
    };

    std::unique_ptr<Advert> Create(AdvertKind kind, const std::string& unitId);
    void Forget(LocalAdvert& advert);
    void Enqueue(int advert, EventKind kind) { pending_.push_back({advert, kind}); }
    std::optional<HouseAdvert> NextHouseAdvert();
    void Advance(float seconds);
    void AdvanceOpen(float seconds);
    void Deliver();

    void ShowFullScreen(LocalAdvert& advert);
    void ShowBanner(LocalAdvert& advert);
    void CloseFullScreen();
    void AskToLeave(bool asking);

    LocalAdvertSettings settings_;
    std::map<int, LocalAdvert*> adverts_;
    std::vector<PendingEvent> pending_;
    std::optional<OpenAdvert> open_;
    int nextId_ = 1;
    std::size_t nextHouseAdvert_ = 0;
};

}  // namespace engine
