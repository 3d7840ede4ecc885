#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

#include <cstddef>
#include <string>

namespace engine {

class GameObject;
class Input;
class RectTransform;
class Text;

// One line of typed text. A press on the field starts editing (confirming it when
// selected does too); typing inserts at the caret, Backspace and Delete remove a
// character, the arrows, Home and End move the caret. Enter submits and ends the edit;
// Escape, or a press anywhere else, ends it. The character limit counts UTF-16 units, and
// a character that does not fit whole is refused.
class InputField : public Selectable {
public:
    WeakRef<Text> textComponent;       // shows the text
    WeakRef<GameObject> placeholder;   // shown while the text is empty
    WeakRef<RectTransform> caretRect;  // moved to the caret and blinked while editing
    std::size_t characterLimit = 0;    // UTF-16 units; 0 for no limit

    UIEvent<const std::string&> onValueChanged;  // every edit by the person
    UIEvent<const std::string&> onSubmit;        // Enter
    UIEvent<const std::string&> onEndEdit;       // every end of an edit, submitted or not

    const std::string& text() const { return text_; }
    // Sets the text from code, cut to the limit; no events.
    void SetText(std::string_view text);
    std::size_t caret() const { return caret_; }  // byte offset
    bool isEditing() const { return editing_; }

    // Typing and editing keys of this frame; false once the edit has ended (submitted or
    // left with Escape).
    bool HandleKeys(const Input& input);

    bool Receives(PointerEventKind kind) const override;
    void OnPointerEvent(const PointerEvent& event) override;
    void OnConfirm() override { BeginEdit(); }
    void OnDeselect() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;

private:
    void BeginEdit();
    void EndEdit();
    void Insert(std::string_view typed);
    void Show();

    std::string text_;
    std::size_t caret_ = 0;
    bool editing_ = false;
};

}  // namespace engine
