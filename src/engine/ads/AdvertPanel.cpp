/*
 * Builds the screens of house adverts out of UI nodes and updates them as an advert plays.
 * BuildFullScreen and BuildBanner lay out a tree under a canvas of its own, using the small
 * helpers at the top, and keep pointers in the AdvertPanel to the parts that change later. The
 * panel measures no time and makes no decisions about closing: its owner passes in the seconds
 * left through the Show methods and hears of presses through the actions given at build time. A
 * banner looks after itself, refitting its contents from OnFrame when its width changes.
 */
#include "engine/ads/AdvertPanel.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
namespace {

constexpr int kBannerOrder = 9000;       // above the game's canvases
constexpr int kFullScreenOrder = 10000;  // above the banner too
constexpr glm::vec4 kWhite{1.0f};
constexpr glm::vec4 kInk{0.03f, 0.03f, 0.06f, 1.0f};
constexpr glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.55f};
// A banner's call to action, and the widths of strip that keep it and the picture.
constexpr float kBannerActionWidth = 180.0f;
// Between 420 and 600 units a strip keeps its picture but not its call to action; below 420 it has
// neither.
constexpr float kBannerWithActionWidth = 600.0f;
constexpr float kBannerWithPictureWidth = 420.0f;

// A node laid out between two anchors of its parent, `margins` inside them (left,
// bottom, right, top). Every rect of the panels is set here.
GameObject& Area(GameObject& parent, const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                 glm::vec4 margins = glm::vec4(0.0f)) {
    // With margins of 60 left and 20 right the rect is 80 narrower than its anchors span and its
    // centre moves 20 to the right, which is right for a pivot in the centre. When two anchors
    // coincide the span is zero, so a negative margin gives the size: a bottom margin of -260 on
    // the parent's top edge makes a box 260 high hanging from that edge.
    GameObject& node = *GameObject::Create(name, &parent.transform());
    auto& rect = node.AddComponent<RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetSizeDelta({-(margins.x + margins.z), -(margins.y + margins.w)});
    rect.SetAnchoredPosition({(margins.x - margins.z) * 0.5f, (margins.y - margins.w) * 0.5f});
    return node;
}

// A node of `size` whose `pivot` sits `position` from the point `anchor` of its parent.
GameObject& Box(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position,
                glm::vec2 size) {
    GameObject& node = *GameObject::Create(name, &parent.transform());
    auto& rect = node.AddComponent<RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return node;
}

// Two equal colours are stored as the image's plain colour and differing ones as a gradient. A
// part that is to be recoloured later through its color, as the reward pill is, has to be painted
// with equal ones.
UIImage& Paint(GameObject& node, glm::vec4 top, glm::vec4 bottom, SpriteShape shape, float cornerRadius = 0.0f) {
    auto& image = node.AddComponent<UIImage>();
    image.sprite.shape = shape;
    image.sprite.cornerRadius = cornerRadius;
    if (top != bottom) image.sprite.gradient = ShapeGradient{top, bottom, true};
    else image.color = top;
    return image;
}

Text& Write(GameObject& node, const std::string& text, float size, glm::vec4 colour, bool bold,
            HorizontalAlign align = HorizontalAlign::Center) {
    auto& label = node.AddComponent<Text>();
    label.SetText(text);
    label.fontSize = size;
    label.color = colour;
    label.bold = bold;
    label.horizontalAlign = align;
    return label;
}

// The face is the image that the button tints. It must belong to a node that lives as long as the
// button does, since only its address is kept.
Button& MakeButton(GameObject& node, UIImage& face, std::function<void()> onClick) {
    auto& button = node.AddComponent<Button>();
    button.targetVisual = &face;
    button.tints.highlighted = {1.12f, 1.12f, 1.12f, 1.0f};
    button.onClick.AddListener(std::move(onClick));
    return button;
}

// A rounded button in `colour` with its words in `ink`, its pivot at its anchor.
Button& Pill(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
             const std::string& text, float textSize, glm::vec4 colour, glm::vec4 ink, std::function<void()> onClick) {
    // The anchor doubles as the pivot, so a pill anchored at a corner or edge lies inside its
    // parent and its position reads as a distance from there.
    GameObject& node = Box(parent, name, anchor, anchor, position, size);
    // A radius of half the height makes the ends full half circles. The lower colour is the same
    // one darkened to 72 percent with its alpha kept.
    UIImage& face = Paint(node, colour, colour * glm::vec4(0.72f, 0.72f, 0.72f, 1.0f), SpriteShape::RoundedRectangle,
                          size.y * 0.5f);
    Write(Area(node, "Text", {0.0f, 0.0f}, {1.0f, 1.0f}), text, textSize, ink, true);
    return MakeButton(node, face, std::move(onClick));
}

// The link is captured by copy, so the button still works after the HouseAdvert it came from is
// gone.
std::function<void()> Opener(const std::string& link) {
    return [link] { Application::OpenURL(link); };
}

// The root is kept across scenes, so an advert stays up when the game changes scene beneath it. An
// engine has to be current when this is called.
GameObject& Root(const std::string& name, int sortOrder) {
    GameObject& root = *GameObject::Create(name);
    auto& canvas = root.AddComponent<Canvas>();
    canvas.sortOrder = sortOrder;
    canvas.matchWidthOrHeight = 1.0f;
    Engine::Current().scenes().KeepAcrossScenes(root);
    return root;
}

// The small "Ad" mark every advert carries.
void Badge(GameObject& parent, glm::vec2 position, glm::vec2 size, glm::vec4 accent) {
    GameObject& badge = Box(parent, "Badge", {0.0f, 1.0f}, {0.0f, 1.0f}, position, size);
    // The mark takes no pointer, so on a banner a press on it still reaches the strip underneath.
    Paint(badge, accent, accent, SpriteShape::RoundedRectangle, size.y * 0.3f).raycastTarget = false;
    Write(Area(badge, "Text", {0.0f, 0.0f}, {1.0f, 1.0f}), "Ad", size.y * 0.62f, kInk, true);
}

// Rounds up, so 0.1 seconds left still reads "1" and "0" appears only once the time is over;
// negative times read "0" too.
std::string WholeSeconds(float seconds) { return std::to_string(static_cast<int>(std::ceil(std::max(0.0f, seconds)))); }

}  // namespace

// Both kinds share the card, copy and close button. An interstitial then gets a clock over the
// close button and returns early; any other kind gets the reward parts and the question about
// leaving. The owner has to follow up with the Show methods, as the clock and reward texts start
// out empty.
AdvertPanel& AdvertPanel::BuildFullScreen(AdvertKind kind, const HouseAdvert& advert, AdvertPanelActions actions) {
    GameObject& root = Root("Advert", kFullScreenOrder);
    AdvertPanel& panel = root.AddComponent<AdvertPanel>();
    panel.accent = advert.accent;
    // The shade takes every pointer, so nothing of the game below can be pressed.
    Paint(Area(root, "Shade", {0.0f, 0.0f}, {1.0f, 1.0f}), {0.0f, 0.0f, 0.0f, 0.92f}, {0.0f, 0.0f, 0.0f, 0.92f},
          SpriteShape::Rectangle);

    GameObject& card = Area(root, "Card", {0.0f, 0.0f}, {1.0f, 1.0f}, glm::vec4(40.0f));
    Paint(card, advert.top, advert.bottom, SpriteShape::RoundedRectangle, 44.0f);
    // For an opaque accent the glow runs from 18 percent alpha at one end to 3.6 percent at the
    // other, since the factor of 0.2 scales the alpha along with the colour.
    const glm::vec4 glow = advert.accent * glm::vec4(1.0f, 1.0f, 1.0f, 0.18f);
    Paint(Box(card, "Glow", {0.26f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {980.0f, 980.0f}), glow, glow * 0.2f,
          SpriteShape::Circle)
        .raycastTarget = false;

    GameObject& picture = Area(card, "Picture", {0.0f, 0.0f}, {0.5f, 1.0f}, {60.0f, 120.0f, 20.0f, 120.0f});
    if (advert.paintPicture) advert.paintPicture(picture);

    // The copy column is stacked by fixed heights: the headline takes the top 260 units, the
    // tagline starts 290 from the top and ends 170 above the bottom, and the action reaches up to
    // 142. Changing one of these means moving its neighbours. Without a link the action's place
    // stays empty.
    GameObject& copy = Area(card, "Copy", {0.5f, 0.0f}, {1.0f, 1.0f}, {30.0f, 150.0f, 70.0f, 170.0f});
    Text& headline = Write(Area(copy, "Headline", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -260.0f, 0.0f, 0.0f}),
                           advert.headline, 92.0f, kWhite, true, HorizontalAlign::Left);
    headline.verticalAlign = VerticalAlign::Bottom;
    headline.effect = TextEffect::Outline;
    headline.effectColor = kInk;
    headline.effectDistance = 4.0f;
    Text& tagline = Write(Area(copy, "Tagline", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 170.0f, 0.0f, 290.0f}),
                          advert.tagline, 42.0f, {0.92f, 0.94f, 1.0f, 0.92f}, false, HorizontalAlign::Left);
    tagline.verticalAlign = VerticalAlign::Top;
    if (!advert.link.empty())
        Pill(copy, "Action", {0.0f, 0.0f}, {0.0f, 10.0f}, {600.0f, 132.0f}, advert.action, 50.0f, advert.accent, kInk,
             Opener(advert.link));
    Badge(card, {36.0f, -34.0f}, {112.0f, 58.0f}, advert.accent);

    GameObject& close = Box(card, "Close", {1.0f, 1.0f}, {1.0f, 1.0f}, {-30.0f, -30.0f}, {110.0f, 110.0f});
    // The button sits on a child and not on the Close node itself, so that ShowCloseClock can hide
    // it while its sibling, the clock, stays visible in the same place.
    GameObject& closeFace = Area(close, "Button", {0.0f, 0.0f}, {1.0f, 1.0f});
    UIImage& face = Paint(closeFace, {0.16f, 0.17f, 0.22f, 0.95f}, {0.05f, 0.05f, 0.08f, 0.95f}, SpriteShape::Circle);
    Write(Area(closeFace, "Text", {0.0f, 0.0f}, {1.0f, 1.0f}), "\u2715", 56.0f, kWhite, true);
    panel.closeButton = &MakeButton(closeFace, face, actions.close);
    panel.closeButton->answersBack = true;

    if (kind == AdvertKind::Interstitial) {
        // Until the close control appears, a clock stands in its place.
        GameObject& clock = Area(close, "Clock", {0.0f, 0.0f}, {1.0f, 1.0f});
        Paint(clock, kShade, kShade, SpriteShape::Circle);
        Paint(Area(clock, "Track", {0.0f, 0.0f}, {1.0f, 1.0f}), glm::vec4(1.0f, 1.0f, 1.0f, 0.22f),
              glm::vec4(1.0f, 1.0f, 1.0f, 0.22f), SpriteShape::Ring)
            .sprite.thickness = 9.0f;
        UIImage& fill = Paint(Area(clock, "Fill", {0.0f, 0.0f}, {1.0f, 1.0f}), advert.accent, advert.accent,
                              SpriteShape::Ring);
        fill.sprite.thickness = 9.0f;
        fill.fillMethod = FillMethod::Radial;
        fill.raycastTarget = false;
        // The clock and the close button now both exist in one spot; ShowCloseClock picks which of
        // them is seen.
        panel.closeClock = &clock;
        panel.closeClockFill = &fill;
        panel.closeClockSeconds = &Write(Area(clock, "Seconds", {0.0f, 0.0f}, {1.0f, 1.0f}), "", 46.0f, kWhite, true);
        return panel;
    }

    // A rewarded advert counts down at the top and fills a bar along the bottom.
    GameObject& reward = Box(card, "Reward", {1.0f, 1.0f}, {1.0f, 1.0f}, {-164.0f, -41.0f}, {500.0f, 92.0f});
    panel.rewardPill = &Paint(reward, kShade, kShade, SpriteShape::RoundedRectangle, 46.0f);
    panel.rewardText = &Write(Area(reward, "Text", {0.0f, 0.0f}, {1.0f, 1.0f}), "", 46.0f, advert.accent, true);
    panel.rewardText->effect = TextEffect::Outline;
    panel.rewardText->effectColor = kInk;
    // Anchored to the bottom edge, these margins place the bar from 40 to 62 units above it. That
    // makes it 22 high, so the radius of 11 rounds its ends fully.
    GameObject& progress = Area(card, "Progress", {0.0f, 0.0f}, {1.0f, 0.0f}, {60.0f, 40.0f, 60.0f, -62.0f});
    Paint(progress, glm::vec4(1.0f, 1.0f, 1.0f, 0.2f), glm::vec4(1.0f, 1.0f, 1.0f, 0.2f),
          SpriteShape::RoundedRectangle, 11.0f);
    panel.progressFill = &Paint(Area(progress, "Fill", {0.0f, 0.0f}, {1.0f, 1.0f}), advert.accent, advert.accent,
                                SpriteShape::RoundedRectangle, 11.0f);
    panel.progressFill->fillMethod = FillMethod::Horizontal;
    panel.progressFill->raycastTarget = false;
    // Occupies 66 to 116 units above the card's bottom edge, just clear of the progress bar, which
    // ends at 62.
    panel.hintText = &Write(Area(card, "Hint", {0.0f, 0.0f}, {1.0f, 0.0f}, {60.0f, 66.0f, 60.0f, -116.0f}),
                            "Watch to the end to earn your reward", 32.0f, {1.0f, 1.0f, 1.0f, 0.8f}, false);

    // Leaving early is asked about, and the countdown waits for the answer.
    GameObject& question = Area(root, "LeaveQuestion", {0.0f, 0.0f}, {1.0f, 1.0f});
    Paint(question, kShade, kShade, SpriteShape::Rectangle);
    GameObject& dialog = Box(question, "Dialog", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {1040.0f, 480.0f});
    Paint(dialog, {0.16f, 0.18f, 0.26f, 1.0f}, {0.07f, 0.08f, 0.12f, 1.0f}, SpriteShape::RoundedRectangle, 36.0f);
    Write(Box(dialog, "Question", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -60.0f}, {960.0f, 80.0f}), "Close the video?", 62.0f,
          kWhite, true);
    Write(Box(dialog, "Detail", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -160.0f}, {960.0f, 60.0f}),
          "You will lose your reward.", 40.0f, {0.85f, 0.88f, 0.95f, 1.0f}, false);
    // Both pills are 440 wide with centres 235 to either side of the middle, so they stand 30
    // units apart.
    Pill(dialog, "KeepWatching", {0.5f, 0.0f}, {-235.0f, 56.0f}, {440.0f, 116.0f}, "KEEP WATCHING", 40.0f, advert.accent,
         kInk, actions.keepWatching)
        .answersBack = true;
    Pill(dialog, "CloseVideo", {0.5f, 0.0f}, {235.0f, 56.0f}, {440.0f, 116.0f}, "CLOSE VIDEO", 40.0f,
         {0.32f, 0.34f, 0.42f, 1.0f}, kWhite, actions.leave);
    // Built complete but hidden, so showing it later is only a matter of switching it on.
    question.SetActive(false);
    panel.leaveQuestion = &question;
    return panel;
}

// The strip hangs from the top of the screen, between the left and right margins, with its upper
// edge `top` units down. Its width follows the screen while its height is fixed here for good,
// which is why FitBanner need only watch the width.
AdvertPanel& AdvertPanel::BuildBanner(const HouseAdvert& advert, float left, float right, float top, float height) {
    GameObject& root = Root("AdvertBanner", kBannerOrder);
    AdvertPanel& panel = root.AddComponent<AdvertPanel>();
    panel.accent = advert.accent;
    // The top and bottom margins add up to -height, which Area turns into a size of exactly
    // `height`; the centre lands at top + height / 2 below the screen's edge.
    GameObject& strip = Area(root, "Strip", {0.0f, 1.0f}, {1.0f, 1.0f}, {left, -top - height, right, top});
    UIImage& face = Paint(strip, advert.top, advert.bottom, SpriteShape::RoundedRectangle, height * 0.22f);
    // The whole strip is the advert's link, as a banner is.
    if (!advert.link.empty()) MakeButton(strip, face, Opener(advert.link));

    // A square with 6 units free above and below; it starts 6 from the left too and so ends at
    // height - 6.
    const float side = height - 12.0f;
    GameObject& picture = Box(strip, "Picture", {0.0f, 0.5f}, {0.0f, 0.5f}, {6.0f, 0.0f}, {side, side});
    if (advert.paintPicture) advert.paintPicture(picture);
    Badge(strip, {4.0f, -4.0f}, {44.0f, 26.0f}, advert.accent);
    // The size of 0 and the full-width area are placeholders: FitBanner sets the real font size
    // and margins.
    Text& headline = Write(Area(strip, "Headline", {0.0f, 0.0f}, {1.0f, 1.0f}), advert.headline, 0.0f, kWhite, true,
                           HorizontalAlign::Left);
    headline.effect = TextEffect::Outline;
    headline.effectColor = kInk;
    panel.banner.strip = strip.GetComponent<RectTransform>();
    panel.banner.picture = &picture;
    panel.banner.headline = &headline;
    if (!advert.link.empty()) {
        // Exists only when there is a link, so banner.action may be null and FitBanner tests it.
        // It takes no pointer, leaving the press to the button on the strip.
        GameObject& action = Box(strip, "Action", {1.0f, 0.5f}, {1.0f, 0.5f}, {-10.0f, 0.0f},
                                 {kBannerActionWidth, height - 26.0f});
        Paint(action, advert.accent, advert.accent * glm::vec4(0.72f, 0.72f, 0.72f, 1.0f), SpriteShape::RoundedRectangle,
              (height - 26.0f) * 0.5f)
            .raycastTarget = false;
        Write(Area(action, "Text", {0.0f, 0.0f}, {1.0f, 1.0f}), advert.action, 22.0f, kInk, true);
        panel.banner.action = &action;
    }
    // Needs the strip, picture, headline and action in place, so it runs last.
    panel.FitBanner();
    return panel;
}

void AdvertPanel::OnFrame() {
    // Full-screen panels have no strip and nothing to refit.
    if (banner.strip) FitBanner();
}

// A strip as wide as the screen allows: a narrow one drops its call to action, then its
// picture, and sets its headline smaller, so the headline stays whole words on a 4:3 screen.
void AdvertPanel::FitBanner() {
    const glm::vec2 size = banner.strip->size();
    // OnFrame calls this every frame; remembering the width keeps the layout untouched until it
    // really changes.
    if (size.x == banner.fittedWidth) return;
    banner.fittedWidth = size.x;
    const bool withAction = banner.action && size.x >= kBannerWithActionWidth;
    const bool withPicture = size.x >= kBannerWithPictureWidth;
    if (banner.action) banner.action->SetActive(withAction);
    banner.picture->SetActive(withPicture);
    // Without the picture the headline starts clear of the "Ad" mark.
    const float before = withPicture ? size.y + 8.0f : 54.0f;
    // The 26 is the action's inset of 10 from the right edge plus a gap of 16.
    const float after = withAction ? kBannerActionWidth + 26.0f : 12.0f;
    auto& rect = *banner.headline->gameObject().GetComponent<RectTransform>();
    // For a strip 700 by 80, before is 88 and after is 206, so the headline is 406 wide and
    // shifted 59 to the left. At 500 wide the action goes, after falls to 12 and the headline
    // still gets 400.
    rect.SetSizeDelta({-(before + after), -8.0f});
    rect.SetAnchoredPosition({(before - after) * 0.5f, 0.0f});
    // At a height of 80 this gives 28.8 with the picture and 22 without; the caps keep tall strips
    // from getting oversized text.
    banner.headline->fontSize = withPicture ? std::min(34.0f, size.y * 0.36f) : std::min(22.0f, size.y * 0.28f);
}

void AdvertPanel::ShowCloseClock(float secondsLeft, float seconds) {
    const bool counting = secondsLeft > 0.0f;
    if (closeClock) closeClock->SetActive(counting);
    if (closeButton) closeButton->gameObject().SetActive(!counting);
    if (!counting) return;
    if (closeClockFill) closeClockFill->SetFillAmount(seconds > 0.0f ? secondsLeft / seconds : 0.0f);
    if (closeClockSeconds) closeClockSeconds->SetText(WholeSeconds(secondsLeft));
}

void AdvertPanel::ShowRewardClock(float secondsLeft, float seconds) {
    if (rewardText) rewardText->SetText("REWARD IN " + WholeSeconds(secondsLeft));
    // The bar grows as the time shrinks: 7.5 of 30 seconds left fills it to 0.75, with "REWARD IN
    // 8" above. A length of zero counts as finished, which also avoids a division by zero.
    if (progressFill) progressFill->SetFillAmount(seconds > 0.0f ? 1.0f - secondsLeft / seconds : 1.0f);
}

// Replaces the countdown for good as far as the panel is concerned: a later ShowRewardClock would
// overwrite the text and bar but leave the new colours, so the owner should stop calling it.
void AdvertPanel::ShowRewardEarned() {
    if (rewardText) {
        rewardText->SetText("\u2713 REWARD EARNED");
        // The text was in the accent colour, which would vanish against the pill once that turns
        // to the accent below.
        rewardText->color = kInk;
    }
    if (rewardPill) rewardPill->color = accent;
    if (progressFill) progressFill->SetFillAmount(1.0f);
    if (hintText) hintText->SetText("Close the advert to collect your reward");
}

// Only toggles the dialog; it does nothing on an interstitial, which has none.
void AdvertPanel::ShowLeaveQuestion(bool shown) {
    if (leaveQuestion) leaveQuestion->SetActive(shown);
}

}  // namespace engine
