/*
 * Supplies the menu's shared widgets, from buttons and captions to pages, scroll areas and popups,
 * assembled from hud shapes. A button takes two steps: ButtonBody draws it and MakeButton gives it
 * its behaviour, with TextButton and IconButton adding their labels in between. Popup makes a
 * hidden layer with a panel, on which Notice and CloseButton build. Two components work each late
 * frame to keep the focus ring and the scroll position in step with the selection. Children are
 * found by name or by index elsewhere, so their names and order matter.
 */
#include "game/menu/MenuStyle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIImage.h"
#include "game/menu/UIPanel.h"

#include <algorithm>

namespace game::menu_ui {
namespace {

using engine::GameObject;

constexpr glm::vec4 kRim{1.0f, 1.0f, 1.0f, 0.9f};
constexpr glm::vec4 kRimShade{0.62f, 0.66f, 0.78f, 0.9f};
constexpr glm::vec4 kDim{0.0f, 0.0f, 0.03f, 0.72f};

}  // namespace

// SetActive is called only when the ring's state differs from the selection. The component sits on
// the button's node and not on the ring, so it keeps running while the ring is hidden.
void FocusRing::OnLateFrame() {
    const bool selected = button && button->isSelected();
    if (ring && ring->activeSelf() != selected) ring->SetActive(selected);
}

ButtonNode ButtonBody(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                      Face face, std::optional<glm::vec4> highlight) {
    // Half the height rounds a low button's ends fully, up to a limit of 30: a height of 50 gives
    // 25, one of 96 gives 30.
    const float radius = std::min(size.y * 0.5f, 30.0f);
    GameObject& node = hud::Node(parent, name, anchor, position, size);
    hud::Paint(node, kRim, kRimShade, radius);
    if (highlight) {
        // The highlight has to be the first child made, because ShowHighlight in the menu view
        // switches child 0.
        GameObject& glow = hud::Fill(node, "Highlight", -7.0f);
        hud::Paint(glow, *highlight, *highlight * glm::vec4(0.7f, 0.7f, 0.7f, 1.0f), radius + 7.0f).raycastTarget = false;
        glow.SetActive(false);
    }
    // The focus ring lies under the face, so it shows as a thick gold rim.
    GameObject& ring = hud::Fill(node, "FocusRing", -9.0f);
    // Each layer's radius changes by as much as its inset, so the corners stay parallel: a body of
    // 30 has a ring of 39 and a face of 26. The layers take no raycasts, which leaves presses to
    // the node that holds the button.
    hud::Paint(ring, kGold, kGold, radius + 9.0f).raycastTarget = false;
    ring.SetActive(false);
    engine::UIImage& faceImage = hud::Paint(hud::Fill(node, "Face", 4.0f), face.top, face.bottom, radius - 4.0f);
    faceImage.raycastTarget = false;
    return {node, faceImage};
}

// Scrolls just far enough to bring the selected row and a margin into view, and leaves the offset
// alone when the selection lies outside this list. While a row is selected, a scroll that would
// hide it is pulled back.
void ScrollFollowsFocus::OnLateFrame() {
    engine::UISystem* ui = engine::UISystem::Current();
    engine::RectTransform* content = list ? list->content.get() : nullptr;
    engine::Selectable* selected = ui ? ui->events().selected() : nullptr;
    if (!content || !selected || !selected->transform().IsChildOf(content->transform())) return;
    // The selection may be a control inside a row, so the loop climbs to the content's direct
    // child. It relies on the check above: without the content among the ancestors it would climb
    // past the root.
    const engine::Transform* row = &selected->transform();
    while (row->parent() != &content->transform()) row = row->parent();
    const auto* rowRect = row->gameObject().GetComponent<engine::RectTransform>();
    const float visible = list->gameObject().GetComponent<engine::RectTransform>()->size().y;
    // Rows lie below the content's top at negative y, so negating gives the distance down from the
    // top, the same measure as the scroll offset.
    const float top = -rowRect->anchoredPosition().y;
    const float height = rowRect->sizeDelta().y;
    // A row of 100 with spacing 10 in a view of 600 gets a margin of 110. In a view of 160 it
    // shrinks to 30, so the row and both margins still fit and the two tests below cannot pull
    // against each other.
    const float margin = std::min(height + list->spacing, std::max(0.0f, (visible - height) * 0.5f));
    float offset = list->scrollOffset();
    if (top - margin < offset) offset = top - margin;
    // With that margin of 110, a row at 700 in the view of 600 ends at 910, so an offset of 0
    // becomes 310. For a row taller than the view this test has the last word and shows its lower
    // end.
    if (top + height + margin > offset + visible) offset = top + height + margin - visible;
    list->SetScrollOffset(offset);
}

ScrollArea BuildScrollArea(GameObject& parent, const std::string& name, float inset, float padding, float spacing) {
    GameObject& viewport = hud::Fill(parent, name, inset);
    hud::Paint(viewport, glm::vec4(0.0f), glm::vec4(0.0f), 0.0f);  // takes the drags between rows
    auto& list = viewport.AddComponent<engine::ScrollList>();
    // The viewport holds the list and the rows object is its content, so callers add their rows to
    // the latter.
    GameObject& rows = *GameObject::Create("Rows", &viewport.transform());
    list.content = &rows.AddComponent<engine::RectTransform>();
    list.padding = padding;
    list.spacing = spacing;
    viewport.AddComponent<ScrollFollowsFocus>().list = &list;
    return {viewport, rows, list};
}

// The body must come from ButtonBody, as the child named "FocusRing" is looked up and used
// directly. An empty onClick adds no listener.
engine::Button& MakeButton(const ButtonNode& body, std::function<void()> onClick) {
    auto& button = body.node.AddComponent<engine::Button>();
    // Only the face is tinted, so the rim and the ring keep their colours; factors above 1
    // brighten it.
    button.targetVisual = &body.face;
    button.tints.highlighted = {1.12f, 1.12f, 1.12f, 1.0f};
    if (onClick) button.onClick.AddListener(std::move(onClick));
    auto& focus = body.node.AddComponent<FocusRing>();
    focus.button = &button;
    focus.ring = &body.node.transform().Find("FocusRing")->gameObject();
    return button;
}

engine::Button& TextButton(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size, const std::string& text, Face face, std::function<void()> onClick) {
    const ButtonNode body = ButtonBody(parent, name, anchor, position, size, face);
    // The text grows with the button up to 46: a height of 96 gives 44.16, and the limit is
    // reached at 100.
    const float fontSize = std::min(size.y * 0.46f, 46.0f);
    hud::Label(body.node, "Text", {0.5f, 0.5f}, {0.0f, 2.0f}, {size.x - 16.0f, size.y}, text,
               {.size = fontSize, .effectDistance = std::max(1.5f, fontSize * 0.06f)});
    return MakeButton(body, std::move(onClick));
}

engine::Button& IconButton(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size, const std::string& symbol, const std::string& caption, Face face,
                           std::function<void()> onClick) {
    const ButtonNode body = ButtonBody(parent, name, anchor, position, size, face);
    GameObject& node = body.node;
    const bool captioned = !caption.empty();
    // At a height of 100 a captioned symbol is 42 and sits above the middle to make room for text
    // of 17; alone it is 56 and centred.
    const float symbolSize = size.y * (captioned ? 0.42f : 0.56f);
    hud::Label(node, "Icon", {0.5f, captioned ? 0.62f : 0.5f}, {0.0f, 0.0f}, {size.x, symbolSize * 1.3f}, symbol,
               {.size = symbolSize, .effectDistance = 2.0f});
    if (captioned)
        hud::Label(node, "Text", {0.5f, 0.22f}, {0.0f, 0.0f}, {size.x - 8.0f, size.y * 0.3f}, caption,
                   {.size = size.y * 0.17f, .effectDistance = 1.5f});
    return MakeButton(body, std::move(onClick));
}

engine::Text& Caption(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                      const std::string& text, float fontSize, glm::vec4 colour, engine::HorizontalAlign align) {
    // The effect distance follows the font size, 3.36 at 56, but stays at 1.5 for sizes up to 25.
    return hud::Label(parent, name, anchor, position, size, text,
                      {.size = fontSize, .colour = colour, .align = align, .effectDistance = std::max(1.5f, fontSize * 0.06f)});
}

GameObject& Band(GameObject& canvas, const std::string& name, float edge, float height) {
    GameObject& band = *GameObject::Create(name, &canvas.transform());
    auto& rect = band.AddComponent<engine::RectTransform>();
    // `edge` is 0 for the bottom and 1 for the top. As both anchor and pivot it holds the band
    // flush with that side, and the colours fade out towards the middle of the screen.
    rect.SetAnchors({0.0f, edge}, {1.0f, edge});
    rect.SetPivot({0.5f, edge});
    rect.SetSizeDelta({0.0f, height});
    const glm::vec4 shade{0.03f, 0.04f, 0.09f, 0.9f};
    const glm::vec4 clear{0.03f, 0.04f, 0.09f, 0.0f};
    hud::Paint(band, edge > 0.5f ? shade : clear, edge > 0.5f ? clear : shade, 0.0f);
    return band;
}

GameObject& Page(GameObject& canvas, const std::string& name, const std::string& title, const std::string& subtitle,
                 float leftInset) {
    GameObject& page = *GameObject::Create(name, &canvas.transform());
    auto& rect = page.AddComponent<engine::RectTransform>();
    rect.Stretch();
    const float top = kTopBarHeight + 20.0f;
    const float bottom = kTabBarHeight + 20.0f;
    // On a stretched rectangle a negative size delta is what is taken off. A leftInset of 400
    // takes 480 off the width and moves the centre 200 right, leaving 440 free on the left and 40
    // on the right.
    rect.SetSizeDelta({-(80.0f + leftInset), -(top + bottom)});
    rect.SetAnchoredPosition({leftInset * 0.5f, (bottom - top) * 0.5f});
    // With the pivot moved to the left edge, x = 20 is where the box begins rather than its
    // centre.
    Caption(page, "Title", {0.0f, 1.0f}, {20.0f, -34.0f}, {900.0f, 68.0f}, title, 56.0f, kWhite,
            engine::HorizontalAlign::Left)
        .gameObject()
        .GetComponent<engine::RectTransform>()
        ->SetPivot({0.0f, 0.5f});
    engine::Text& sub = Caption(page, "Subtitle", {0.0f, 1.0f}, {20.0f, -84.0f}, {900.0f, 36.0f}, subtitle, 26.0f,
                                kMuted, engine::HorizontalAlign::Left);
    sub.bold = false;
    sub.gameObject().GetComponent<engine::RectTransform>()->SetPivot({0.0f, 0.5f});
    GameObject& content = hud::Panel(page, "Content", {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f},
                                     kAccent * glm::vec4(0.5f, 0.5f, 0.5f, 1.0f), 28.0f, 3.0f);
    auto& area = *content.GetComponent<engine::RectTransform>();
    area.Stretch();
    // Taking 120 off the height and moving the centre down by 60 frees the space for the titles at
    // the top and leaves the bottom edge where it was.
    area.SetSizeDelta({0.0f, -120.0f});
    area.SetAnchoredPosition({0.0f, -60.0f});
    return content;
}

// Returns the inner panel for the caller to fill; the layer to switch on and off is its parent.
GameObject& Popup(GameObject& canvas, const std::string& name, glm::vec2 size, glm::vec4 accent, const std::string& title) {
    GameObject& popup = hud::Fill(canvas, name);
    hud::Paint(popup, kDim, kDim, 0.0f);
    GameObject& panel = hud::Panel(popup, "Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, size, accent, 30.0f, 4.0f);
    GameObject& band = hud::Node(panel, "TitleBand", {0.5f, 1.0f}, {0.0f, -62.0f}, {size.x - 8.0f, 108.0f});
    hud::Paint(band, accent * glm::vec4(0.55f, 0.55f, 0.55f, 0.9f), glm::vec4(0.0f), 0.0f).raycastTarget = false;
    Caption(panel, "Title", {0.5f, 1.0f}, {0.0f, -62.0f}, {size.x - 40.0f, 80.0f}, title, 56.0f, kWhite);
    popup.SetActive(false);
    return panel;
}

engine::Button& CloseButton(GameObject& popup, GameObject& panel, const std::string& text, glm::vec2 position) {
    // A UIPanel already on the popup is reused, so a second close button does not add another.
    auto& closable = popup.GetComponent<UIPanel>() ? *popup.GetComponent<UIPanel>() : popup.AddComponent<UIPanel>();
    engine::Button& button = TextButton(panel, "CloseButton", {0.5f, 0.0f}, position, {300.0f, 92.0f}, text, kBlueFace,
                                        [&closable] { closable.ClosePanel(); });
    button.answersBack = true;
    return button;
}

// Unlike Popup, this returns the layer itself, ready to be stored in a menu field and shown.
GameObject& Notice(GameObject& canvas, const std::string& name, const std::string& title, const std::string& message,
                   glm::vec4 accent) {
    GameObject& panel = Popup(canvas, name, {820.0f, 440.0f}, accent, title);
    engine::Text& text = Caption(panel, "Message", {0.5f, 0.5f}, {0.0f, 10.0f}, {720.0f, 150.0f}, message, 34.0f, kMuted);
    text.wrap = true;
    text.bold = false;
    GameObject& popup = panel.transform().parent()->gameObject();
    CloseButton(popup, panel, "OK", {0.0f, 80.0f});
    return popup;
}

}  // namespace game::menu_ui
