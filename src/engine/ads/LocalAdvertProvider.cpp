/*
 * Stands in for an advertising network by showing house adverts after a simulated load. Callers
 * own the adverts that Create returns while the provider keeps raw pointers by id, so either side
 * can go first: an advert's destructor calls Forget, the provider's calls Detach. Each frame
 * OnUIEvents moves loads and the open full-screen advert on, then hands out the queued events;
 * Load, Show and the panel's buttons only queue them. At most one full-screen advert is open,
 * described by open_.
 */
#include "engine/ads/LocalAdvertProvider.h"

#include "engine/ads/AdvertPanel.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Destroys the panel's whole object. Does nothing once the panel or the engine has gone, so
// destructors can call it late.
void Remove(const WeakRef<AdvertPanel>& panel) {
    if (AdvertPanel* shown = panel.get(); shown && Engine::Exists()) Destroy(&shown->gameObject());
}

}  // namespace

// One advert as the provider keeps it: loading, loaded (with the house advert it will
// show), or used up by showing.
class LocalAdvertProvider::LocalAdvert final : public Advert {
public:
    // Load starts from Idle or Shown, and a failed load returns to Idle. A full-screen advert
    // becomes Shown when it opens; a banner stays Loaded, so it can be hidden and shown again
    // without another load.
    enum class State { Idle, Loading, Loaded, Shown };

    LocalAdvert(LocalAdvertProvider& provider, int id, AdvertKind kind, std::string unitId)
        : provider_(&provider), id_(id), kind_(kind), unitId_(std::move(unitId)) {}
    ~LocalAdvert() override {
        Remove(banner);
        if (provider_) provider_->Forget(*this);
    }

    AdvertKind kind() const override { return kind_; }
    const std::string& unitId() const override { return unitId_; }
    bool IsLoaded() const override { return state == State::Loaded; }

    void Load(const AdvertRequest&) override {
        if (!provider_ || state == State::Loading || state == State::Loaded) return;
        state = State::Loading;
        loadLeft = provider_->settings_.loadSeconds;
    }

    void Show() override {
        if (!provider_ || state != State::Loaded) return;
        if (kind_ == AdvertKind::Banner) provider_->ShowBanner(*this);
        else provider_->ShowFullScreen(*this);
    }

    void Hide() override {
        if (AdvertPanel* shown = banner.get()) shown->gameObject().SetActive(false);
    }

    int id() const { return id_; }
    // The provider is going: the advert stays, inert.
    void Detach() {
        // Without a provider, Load and Show return at once and the destructor skips Forget.
        provider_ = nullptr;
        events = {};
    }

    State state = State::Idle;
    double loadLeft = 0.0;  // real seconds
    HouseAdvert houseAdvert;
    WeakRef<AdvertPanel> banner;

private:
    LocalAdvertProvider* provider_;
    int id_;
    AdvertKind kind_;
    std::string unitId_;
};

LocalAdvertProvider::LocalAdvertProvider(LocalAdvertSettings settings) : settings_(settings) {}

LocalAdvertProvider::~LocalAdvertProvider() {
    for (auto& [id, advert] : adverts_) advert->Detach();
    if (open_ && Engine::Exists()) Time::SetHeld(false);
}

std::unique_ptr<Advert> LocalAdvertProvider::CreateBanner(const std::string& unitId) {
    return Create(AdvertKind::Banner, unitId);
}
std::unique_ptr<Advert> LocalAdvertProvider::CreateInterstitial(const std::string& unitId) {
    return Create(AdvertKind::Interstitial, unitId);
}
std::unique_ptr<Advert> LocalAdvertProvider::CreateRewarded(const std::string& unitId) {
    return Create(AdvertKind::Rewarded, unitId);
}

std::unique_ptr<Advert> LocalAdvertProvider::Create(AdvertKind kind, const std::string& unitId) {
    // Ids count up and are not handed out again, so an event queued for a destroyed advert cannot
    // reach a newer one.
    auto advert = std::make_unique<LocalAdvert>(*this, nextId_++, kind, unitId);
    adverts_[advert->id()] = advert.get();
    return advert;
}

void LocalAdvertProvider::Forget(LocalAdvert& advert) {
    adverts_.erase(advert.id());
    // Its waiting events go nowhere; a full-screen advert it showed stays until it is closed.
    std::erase_if(pending_, [&advert](const PendingEvent& event) { return event.advert == advert.id(); });
}

// The count runs on across all adverts: with three entries, counts 0, 1, 2, 3 pick 0, 1, 2, 0. The
// list may have shrunk since the last load, and the remainder keeps the index inside it: count 5
// with two entries picks entry 1.
std::optional<HouseAdvert> LocalAdvertProvider::NextHouseAdvert() {
    const std::vector<HouseAdvert> choice = houseAdverts ? houseAdverts() : std::vector<HouseAdvert>{};
    if (choice.empty()) return std::nullopt;
    return choice[nextHouseAdvert_++ % choice.size()];
}

// Unscaled time keeps the countdown running while the advert holds game time. Advancing first lets
// an event raised here go out in the same frame.
void LocalAdvertProvider::OnUIEvents() {
    Advance(Time::UnscaledDelta());
    Deliver();
}

void LocalAdvertProvider::Advance(float seconds) {
    for (auto& [id, advert] : adverts_) {
        if (advert->state != LocalAdvert::State::Loading) continue;
        advert->loadLeft -= seconds;
        if (advert->loadLeft > kTimeTolerance) continue;
        std::optional<HouseAdvert> houseAdvert = settings_.loadsFail ? std::nullopt : NextHouseAdvert();
        if (!houseAdvert) {
            advert->state = LocalAdvert::State::Idle;
            Enqueue(id, EventKind::FailedToLoad);
            continue;
        }
        advert->houseAdvert = std::move(*houseAdvert);
        advert->state = LocalAdvert::State::Loaded;
        Enqueue(id, EventKind::Loaded);
    }
    AdvanceOpen(seconds);
}

void LocalAdvertProvider::AdvanceOpen(float seconds) {
    if (!open_) return;
    AdvertPanel* panel = open_->panel.get();
    if (!panel) {
        // Its canvas went with the run's last scenes.
        CloseFullScreen();
        return;
    }
    if (!open_->asking) open_->watched += seconds;
    const float watched = static_cast<float>(open_->watched);
    if (open_->kind == AdvertKind::Interstitial) {
        panel->ShowCloseClock(settings_.closeAfterSeconds - watched, settings_.closeAfterSeconds);
        return;
    }
    if (open_->rewardEarned) return;
    // Of 15 seconds, 6 watched leave 9 on the clock. The tolerance keeps a rounding shortfall from
    // costing another frame.
    if (watched + kTimeTolerance < settings_.rewardSeconds) {
        panel->ShowRewardClock(settings_.rewardSeconds - watched, settings_.rewardSeconds);
        return;
    }
    // Watched to the end: a question to leave no longer applies.
    open_->rewardEarned = true;
    AskToLeave(false);
    panel->ShowRewardEarned();
    // rewardEarned is set by now, so later frames return early and the reward is queued once per
    // showing.
    Enqueue(open_->advert, EventKind::RewardEarned);
}

void LocalAdvertProvider::Deliver() {
    // A handler may make, show or destroy adverts; what it causes waits for the next frame.
    const std::vector<PendingEvent> events = std::move(pending_);
    pending_.clear();
    for (const PendingEvent& event : events) {
        // Looked up afresh for each event, since an earlier handler may have destroyed the advert.
        const auto found = adverts_.find(event.advert);
        if (found == adverts_.end()) continue;
        const Advert::Events& on = found->second->events;
        switch (event.kind) {
            case EventKind::Loaded:
                if (on.loaded) on.loaded();
                break;
            case EventKind::FailedToLoad:
                if (on.failedToLoad) on.failedToLoad(settings_.loadsFail ? "no network" : "no advert to show");
                break;
            case EventKind::Opening:
                if (on.opening) on.opening();
                break;
            case EventKind::Closed:
                if (on.closed) on.closed();
                break;
            case EventKind::RewardEarned:
                if (on.rewardEarned) on.rewardEarned();
                break;
        }
    }
}

void LocalAdvertProvider::ShowBanner(LocalAdvert& advert) {
    // Built on the first Show, and again if the panel has since been destroyed.
    if (!advert.banner) {
        const LocalAdvertSettings::BannerArea& area = settings_.banner;
        advert.banner = &AdvertPanel::BuildBanner(advert.houseAdvert, area.left, area.right, area.top, area.height);
    }
    advert.banner->gameObject().SetActive(true);
}

void LocalAdvertProvider::ShowFullScreen(LocalAdvert& advert) {
    // The refused advert stays Loaded, so it can be shown after the other closes.
    if (open_) {
        Log::Warning("an advert is on screen already: advert unit \"" + advert.unitId() + "\" is not shown");
        return;
    }
    advert.state = LocalAdvert::State::Shown;
    // In the order close, keepWatching, leave. They capture the provider and not the advert, which
    // may be destroyed while its panel stays up. Closing a rewarded advert before the reward only
    // raises the question.
    AdvertPanelActions actions{
        [this] {
            if (open_ && open_->kind == AdvertKind::Rewarded && !open_->rewardEarned) AskToLeave(true);
            else CloseFullScreen();
        },
        [this] { AskToLeave(false); },
        [this] { CloseFullScreen(); },
    };
    OpenAdvert open;
    open.advert = advert.id();
    open.kind = advert.kind();
    open.panel = &AdvertPanel::BuildFullScreen(advert.kind(), advert.houseAdvert, std::move(actions));
    open_ = open;
    Time::SetHeld(true);
    Enqueue(advert.id(), EventKind::Opening);
    // A step of zero seconds fills in the clock at once. It follows the queued Opening, so even a
    // reward length of 0 reports Opening before RewardEarned.
    AdvanceOpen(0.0f);
}

void LocalAdvertProvider::AskToLeave(bool asking) {
    if (!open_) return;
    open_->asking = asking;
    if (AdvertPanel* panel = open_->panel.get()) panel->ShowLeaveQuestion(asking);
}

// The event needs the id in open_, so it is queued before the reset. A second call finds open_
// empty and does nothing.
void LocalAdvertProvider::CloseFullScreen() {
    if (!open_) return;
    Remove(open_->panel);
    Enqueue(open_->advert, EventKind::Closed);
    open_.reset();
    Time::SetHeld(false);
}

// Ends the showing without a Closed event and leaves the destructor no hold to release.
void LocalAdvertProvider::OnQuit() {
    if (open_) Time::SetHeld(false);
    open_.reset();
}

}  // namespace engine
