/*
 * Edits one line of UTF-8 text and mirrors it to a Text, a placeholder and a blinking caret.
 * BeginEdit and EndEdit bracket a session and switch the platform's text input with it; HandleKeys
 * applies a frame's keys in between and returns false once the session is over. The state is text_
 * and caret_, a byte offset into it rather than a character count. Show pushes text_ out after a
 * change, while OnLateFrame places the caret.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"

#include <cmath>

namespace engine {
namespace {
constexpr double kCaretBlink = 0.5;  // seconds on, then off
}

void InputField::SetText(std::string_view text) {
    // A limit of 0 means none. Setting the text from code does not invoke onValueChanged;
    // HandleKeys does that for typed changes.
    text_ = characterLimit > 0 ? TruncateToUtf16(text, characterLimit) : std::string(text);
    caret_ = text_.size();
    Show();
}

void InputField::BeginEdit() {
    if (editing_ || !interactable() || !isActiveAndEnabled()) return;
    editing_ = true;
    caret_ = text_.size();
    if (Input::Exists()) Input::Current().StartTextInput();
    Show();
}

void InputField::EndEdit() {
    if (!editing_) return;
    // Cleared before the callback, so an EndEdit that follows, from OnDeselect for instance,
    // returns at once and onEndEdit fires once per edit.
    editing_ = false;
    if (Input::Exists()) Input::Current().StopTextInput();
    Show();
    onEndEdit.Invoke(text_);
}

void InputField::Insert(std::string_view typed) {
    std::size_t units = Utf16Length(text_);
    std::string accepted;
    for (std::size_t offset = 0; offset < typed.size();) {
        const char32_t codePoint = DecodeUtf8(typed, offset);
        if (codePoint < 0x20 || codePoint == 0x7F) continue;  // a single line holds no control characters
        const std::size_t size = Utf16Units(codePoint);
        // The limit counts UTF-16 units, not bytes. With a limit of 5 and 4 used, an emoji of 2
        // units is skipped, yet a letter typed after it still fits.
        if (characterLimit > 0 && units + size > characterLimit) continue;
        units += size;
        AppendUtf8(accepted, codePoint);
    }
    if (accepted.empty()) return;
    text_.insert(caret_, accepted);
    caret_ += accepted.size();
}

bool InputField::HandleKeys(const Input& input) {
    if (!editing_) return false;
    const std::string before = text_;
    Insert(input.textTyped());
    if (input.KeyTyped(Key::Backspace) && caret_ > 0) {
        // Removes a whole code point: with the caret at 3 in "aé", start is 1 and both bytes of é
        // go.
        const std::size_t start = PreviousCodePointOffset(text_, caret_);
        text_.erase(start, caret_ - start);
        caret_ = start;
    }
    if (input.KeyTyped(Key::Delete) && caret_ < text_.size())
        text_.erase(caret_, NextCodePointOffset(text_, caret_) - caret_);
    if (input.KeyTyped(Key::LeftArrow)) caret_ = PreviousCodePointOffset(text_, caret_);
    if (input.KeyTyped(Key::RightArrow)) caret_ = NextCodePointOffset(text_, caret_);
    if (input.KeyPressed(Key::Home)) caret_ = 0;
    if (input.KeyPressed(Key::End)) caret_ = text_.size();
    // Compared as a whole, so a caret move alone, or a letter typed and erased in the same call,
    // notifies no one.
    if (text_ != before) {
        Show();
        onValueChanged.Invoke(text_);
    }
    if (input.KeyPressed(Key::Enter)) {
        // onSubmit comes before onEndEdit, and the false returned afterwards makes FocusNavigation
        // drop the selection.
        onSubmit.Invoke(text_);
        EndEdit();
        return false;
    }
    if (input.KeyPressed(Key::Escape)) {
        EndEdit();
        return false;
    }
    return true;
}

bool InputField::Receives(PointerEventKind kind) const {
    return kind == PointerEventKind::Click || Selectable::Receives(kind);
}

void InputField::OnPointerEvent(const PointerEvent& event) {
    Selectable::OnPointerEvent(event);
    if (event.kind == PointerEventKind::Down) BeginEdit();
}

void InputField::OnDeselect() { EndEdit(); }

void InputField::OnEnable() {
    Selectable::OnEnable();
    Show();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Hidden or destroyed mid-edit: stop taking text, quietly, as the field is going away.
    if (!editing_) return;
    editing_ = false;
    if (Input::Exists()) Input::Current().StopTextInput();
}

void InputField::Show() {
    if (Text* shown = textComponent.get()) shown->SetText(text_);
    if (GameObject* hint = placeholder.get(); hint && hint->activeSelf() != text_.empty()) hint->SetActive(text_.empty());
}

void InputField::OnLateFrame() {
    RectTransform* caret = caretRect.get();
    if (!caret) return;
    // One cycle lasts 1 second: at 12.3 the remainder of 0.3 is lit, at 12.7 it is dark.
    const bool lit = editing_ && std::fmod(Time::RealTimeSinceStart(), 2.0 * kCaretBlink) < kCaretBlink;
    if (caret->gameObject().activeSelf() != lit) caret->gameObject().SetActive(lit);
    const Text* shown = textComponent.get();
    const RectTransform* textRect = shown ? shown->gameObject().GetComponent<RectTransform>() : nullptr;
    Font* font = shown ? Font::Get(shown->bold) : nullptr;
    if (!lit || !textRect || !font) return;
    // The caret is laid out in canvas units, where the text's size is its font size.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(shown->fontSize)));
    const TextLayout layout(*font, text_, pixelSize, 0.0f, shown->lineSpacing);
    const UIFrame frame = textRect->frame();
    // Needs the layout to hold one line even when text_ is empty.
    const glm::vec2 origin =
        shown->LineOrigin(frame.rect, layout.lines().front().width, layout.height(), layout.lineHeight(), 0);
    caret->SetScreenPosition(frame.ToScreen({origin.x + layout.CaretX(caret_), origin.y - layout.lineHeight() * 0.5f}));
}

}  // namespace engine
