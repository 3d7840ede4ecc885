#pragma once

#include "engine/ads/Advert.h"
#include "engine/ads/HouseAdvert.h"
#include "engine/core/Component.h"

#include <functional>

namespace engine {

class Button;
class RectTransform;
class Text;
class UIImage;

// What the person can do on a full-screen advert: close it (the close control), and, when
// asked whether to leave a rewarded advert early, watch on or leave.
struct AdvertPanelActions {
    std::function<void()> close;
    std::function<void()> keepWatching;
    std::function<void()> leave;
};

// A house advert on screen, made by the local provider on a canvas of its own above the
// game: "AdvertBanner" along the top, or "Advert" over the whole screen. The provider
// keeps the time; the panel shows it.
class AdvertPanel : public Component {
public:
    // Over the whole screen: an interstitial, or a rewarded advert with its countdown.
    static AdvertPanel& BuildFullScreen(AdvertKind kind, const HouseAdvert& advert, AdvertPanelActions actions);
    // A strip `height` high, `left`, `right` and `top` inside the screen's edges.
    static AdvertPanel& BuildBanner(const HouseAdvert& advert, float left, float right, float top, float height);

    // An interstitial's close control: a clock running down until `secondsLeft` is 0, then
    // the button.
    void ShowCloseClock(float secondsLeft, float seconds);
    // A rewarded advert's countdown and progress, and the note once it has been earned.
    void ShowRewardClock(float secondsLeft, float seconds);
    void ShowRewardEarned();
    // The question whether to leave a rewarded advert before its end.
    void ShowLeaveQuestion(bool shown);

    void OnFrame() override;

    Button* closeButton = nullptr;

private:
    // A banner's parts, fitted to the strip's width whenever the screen's shape changes.
    struct BannerParts {
        RectTransform* strip = nullptr;
        GameObject* picture = nullptr;
        GameObject* action = nullptr;  // none without a link
        Text* headline = nullptr;
        float fittedWidth = -1.0f;
    };
    void FitBanner();

    BannerParts banner;
    GameObject* closeClock = nullptr;
    UIImage* closeClockFill = nullptr;
    Text* closeClockSeconds = nullptr;
    Text* rewardText = nullptr;
    UIImage* rewardPill = nullptr;
    UIImage* progressFill = nullptr;
    Text* hintText = nullptr;
    GameObject* leaveQuestion = nullptr;
    glm::vec4 accent{1.0f};
};

}  // namespace engine
