// UIInput: typed text, caret, length limit, validation and submit.
#include "platform/ui/UIInput.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/Font.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UILabel.h"

namespace cb {
namespace {

// Edits a UTF-8 text from typed input while its object is selected, and shows it in a label with
// the composition text and caret. OnInput works through the typed characters, filters them with
// Accept and hands the result to SetValue, which limits the length, stores the text, redraws and
// raises onChange if it differs. A line break stores the text and calls Submit, which notifies the
// receivers and then gives up the selection. Lengths are counted in code points, not bytes.
std::size_t Count(const std::string& s) {
    std::size_t n = 0, pos = 0;
    while (pos < s.size()) {
        NextCodepoint(s, pos);
        ++n;
    }
    return n;
}

// Steps back over UTF-8 continuation bytes to the lead byte, so a whole character goes: in the
// bytes 61 C3 A9 it stops at C3 and leaves 61.
void PopLast(std::string& s) {
    if (s.empty()) return;
    std::size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    s.resize(i);
}

}  // namespace

void UIInput::Awake() {
    UICollider::Ensure(gameObject);
    if (!label) label = GetComponentInChildren<UILabel>(true);
    if (!label) {
        SetEnabled(false);  // a field with nothing to show its text in
        return;
    }
    // What the label shows now becomes the prompt for an empty field, so it must be read before
    // Redraw first overwrites it.
    defaultText_ = label->text();
    defaultColor_ = label->color;
}

bool UIInput::isSelected() const {
    return UICamera::selectedObject() == gameObject;
}

// Deselecting acts only if this field holds the selection, so it cannot take it away from another
// object.
void UIInput::SetSelected(bool selected) {
    if (selected)
        UICamera::SetSelectedObject(gameObject);
    else if (isSelected())
        UICamera::SetSelectedObject(nullptr);
}

void UIInput::SetValue(std::string text) {
    // A limit of 0 or less means no limit. With a limit of 3, "abcd" becomes "abc"; if the field
    // already holds "abc", it is redrawn but onChange is not raised.
    if (maxChars > 0) {
        std::string cut;
        std::size_t pos = 0, n = 0;
        while (pos < text.size() && n < static_cast<std::size_t>(maxChars)) {
            AppendUtf8(cut, NextCodepoint(text, pos));
            ++n;
        }
        text = std::move(cut);
    }
    if (text == text_) {
        Redraw();
        return;
    }
    text_ = std::move(text);
    Redraw();
    // Raised last, so a handler that reads the field finds the new text stored and shown.
    onChange.Raise(text_);
}

void UIInput::SetDefaultText(std::string text) {
    // Must be worked out before the default changes; a field showing typed text or being edited
    // needs no redraw.
    const bool showingDefault = label && text_.empty() && !isSelected();
    defaultText_ = std::move(text);
    if (showingDefault) Redraw();
}

// May change c as well as judge it: Username turns 'B' into 'b', and the validator, which runs
// after the built-in rule, can replace it or reject it with 0. The rules look at text_, so the
// caller must place the text so far there.
bool UIInput::Accept(char32_t& c) const {
    const bool digit = c >= '0' && c <= '9';
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    switch (validation) {
        case UIInputValidation::Integer:
            if (!digit && !(c == '-' && text_.empty())) return false;
            break;
        case UIInputValidation::Float:
            // Allows a minus sign only at the start and a single point: "-1.5" can be typed, but
            // the second point of "1.2.3" is refused.
            if (!digit && !(c == '-' && text_.empty()) && !(c == '.' && text_.find('.') == std::string::npos))
                return false;
            break;
        case UIInputValidation::Alphanumeric:
            if (!digit && !letter) return false;
            break;
        case UIInputValidation::Username:
            if (letter) c = static_cast<char32_t>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            if (!digit && !letter && c != '_' && c != '-') return false;
            break;
        case UIInputValidation::Name:
            if (!letter && c != ' ' && c != '\'') return false;
            break;
        case UIInputValidation::None:
            break;
    }
    if (validator) c = validator(text_, c);
    return c != 0;
}

void UIInput::OnInput(const std::string& typed) {
    if (!enabled() || !isSelected() || !label) return;
    // Edits a copy, so that several characters arriving together raise onChange at most once.
    std::string text = text_;
    std::size_t pos = 0;
    while (pos < typed.size()) {
        char32_t c = NextCodepoint(typed, pos);
        if (c == '\b') {
            PopLast(text);
        } else if (c == '\n' || c == '\r') {
            // Stored first because Submit sends text_. Anything typed after the line break is
            // dropped.
            SetValue(text);
            Submit();
            return;
        } else if (c >= 32 && c != 127 &&
                   (maxChars <= 0 || Count(text) < static_cast<std::size_t>(maxChars))) {
            text_.swap(text);  // the validator sees the text so far
            const bool ok = Accept(c);
            text_.swap(text);
            if (ok) AppendUtf8(text, c);
        }
    }
    SetValue(text);
    // Unlike onChange, this message goes out even when the text has not changed.
    gameObject->SendMessage("OnInputChanged", text_, SendMessageOptions::DontRequireReceiver);
}

void UIInput::OnSelect(bool selected) {
    if (!enabled()) return;
    if (selected && label) {
        const auto corners = label->worldCorners();
        // Text input is told the screen position of a label corner, or zero when no camera sees
        // the label.
        UICamera* cam = UICamera::FindFor(*label->gameObject);
        UICamera::SetTextInput(true, cam ? cam->WorldToScreen(corners[1]) : Vector2{});
    } else {
        UICamera::SetTextInput(false);
    }
    Redraw();
}

void UIInput::Submit() {
    // A copy, so that an onSubmit handler that clears or changes the field does not alter what the
    // message below carries.
    const std::string submitted = text_;
    onSubmit.Raise(submitted);
    GameObject* receiver = eventReceiver ? eventReceiver.get() : gameObject;
    if (!functionName.empty() && receiver && receiver->alive())
        receiver->SendMessage(functionName, submitted, SendMessageOptions::DontRequireReceiver);
    // Comes last, so the field is not deselected by this call until the handlers have run.
    SetSelected(false);
}

void UIInput::Redraw() {
    if (!label) return;
    const bool selected = isSelected();
    if (selected) {
        // The composition text is only displayed here; it does not become part of text_.
        label->SetText(text_ + UICamera::compositionString() + caratChar);
        label->color = activeColor;
    } else if (text_.empty()) {
        label->SetText(defaultText_);
        label->color = defaultColor_;
    } else {
        label->SetText(text_);
        label->color = activeColor;
    }
}

void UIInput::Register() {
    RegisterEnum<UIInputValidation>({{"None", UIInputValidation::None},
                                     {"Integer", UIInputValidation::Integer},
                                     {"Float", UIInputValidation::Float},
                                     {"Alphanumeric", UIInputValidation::Alphanumeric},
                                     {"Username", UIInputValidation::Username},
                                     {"Name", UIInputValidation::Name}});
    RegisterComponent<UIInput>("UIInput")
        .Field("label", &UIInput::label)
        .Field("maxChars", &UIInput::maxChars)
        .Field("caratChar", &UIInput::caratChar)
        .Field("activeColor", &UIInput::activeColor)
        .Field("validation", &UIInput::validation)
        .Field("eventReceiver", &UIInput::eventReceiver)
        .Field("functionName", &UIInput::functionName);
}

}  // namespace cb
