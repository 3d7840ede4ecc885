#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class AdvertKind { Banner, Interstitial, Rewarded };

// What a load asks for: words the provider may pick a fitting advert by.
struct AdvertRequest {
    std::vector<std::string> keywords;
};

// One advert of a provider, made for an advert unit: loaded with a request, then shown
// (and, for a banner, hidden). Its events come on the main thread from the frame loop,
// never from inside a call to the advert, and only while it exists: destroying it
// unhooks them. A full-screen advert that is open when it is destroyed stays on screen
// until the person closes it.
class Advert {
public:
    struct Events {
        std::function<void()> loaded;
        std::function<void(const std::string& reason)> failedToLoad;
        std::function<void()> opening;  // a full-screen advert covers the game
        std::function<void()> closed;   // and is gone again
        std::function<void()> rewardEarned;  // a rewarded advert was watched to its end
    };
    Events events;

    virtual ~Advert() = default;
    virtual AdvertKind kind() const = 0;
    virtual const std::string& unitId() const = 0;
    // Starts a load; one already loading or loaded is left as it is.
    virtual void Load(const AdvertRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    // Puts a loaded advert on screen; an advert that is not loaded is not shown. A
    // full-screen advert is used up by showing it: the next one needs a new load.
    virtual void Show() = 0;
    // Takes a banner off the screen until it is shown again; full-screen adverts close only
    // by the person's hand.
    virtual void Hide() = 0;
};

// Where adverts come from. The game asks the current provider, if there is one, for
// adverts of the three kinds; without one no advert ever loads.
class AdvertProvider {
public:
    virtual ~AdvertProvider() = default;

    // A banner along the top of the screen.
    virtual std::unique_ptr<Advert> CreateBanner(const std::string& unitId) = 0;
    virtual std::unique_ptr<Advert> CreateInterstitial(const std::string& unitId) = 0;
    virtual std::unique_ptr<Advert> CreateRewarded(const std::string& unitId) = 0;

    static AdvertProvider* Current();
    static void SetCurrent(AdvertProvider* provider);  // null: no adverts
};

}  // namespace engine
