// The chat's text field.
#include "frontend/UIInputByDulp.h"

#include <algorithm>

#include "frontend/UIMenuDirector.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/Font.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"

// Edits a text typed by the player and draws it in a label. mText holds the real content;
// UpdateLabel derives what is shown from it, adding stars, caret, placeholder or clipping. OnInput
// feeds typed characters into mText, and Submit hands the result to the callback and the receiver.
// Whether the field is being edited is not stored here but asked of UICamera through selected().
// Init must have run before the label is used, so several entry points call it themselves.
UIInputByDulp* UIInputByDulp::current = nullptr;

namespace {

// The first `count` characters of a UTF-8 text.
std::string Head(const std::string& s, int count) {
    std::size_t pos = 0;
    for (int n = 0; n < count && pos < s.size(); ++n) cb::NextCodepoint(s, pos);
    return s.substr(0, pos);
}

// Counts characters, not bytes: "añ" is three bytes in UTF-8 but counts as 2.
std::size_t Count(const std::string& s) {
    std::size_t n = 0, pos = 0;
    while (pos < s.size()) {
        cb::NextCodepoint(s, pos);
        ++n;
    }
    return n;
}

void PopLast(std::string& s) {
    if (s.empty()) return;
    // Starts at the last byte; the loop below steps back over continuation bytes to the start of
    // the character. For "añ" it moves from index 2 to 1, and the resize leaves "a" rather than
    // half a character.
    std::size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    s.resize(i);
}

void DropFirst(std::string& s) {
    std::size_t pos = 0;
    if (!s.empty()) cb::NextCodepoint(s, pos);
    s.erase(0, pos);
}

// A one-line text that overflows is shown by its end, anchored on the label's right side.
cb::UIPivot RightSide(cb::UIPivot p) {
    switch (p) {
        case cb::UIPivot::TopLeft:
            return cb::UIPivot::TopRight;
        case cb::UIPivot::Left:
            return cb::UIPivot::Right;
        case cb::UIPivot::BottomLeft:
            return cb::UIPivot::BottomRight;
        default:
            return p;
    }
}

}  // namespace

void UIInputByDulp::Init() {
    if (!mDoInit) return;
    // Cleared before the work, so set-up is tried only once, even when no label is found.
    mDoInit = false;
    if (!label) label = gameObject->GetComponentInChildren<cb::UILabel>(true);
    if (!label) {
        SetEnabled(false);  // nothing to show the text in
        return;
    }
    if (useLabelTextAtStart) mText = label->text();
    // The label's initial text becomes the placeholder for an empty field, with its colour kept to
    // match.
    mDefaultText = label->text();
    mDefaultColor = label->color;
    label->supportEncoding = false;
    label->password = false;  // the stars are drawn here, so the caret is not starred
    if (isPassword) label->maxLineCount = 1;
    // Resting pivot and x, needed later because UpdateLabel moves the label when a line overflows.
    mPivot = label->pivot;
    mPosition = label->transform->localPosition().x;
}

const std::string& UIInputByDulp::text() {
    Init();
    return mText;
}

void UIInputByDulp::SetText(const std::string& value) {
    Init();
    mText = value;
    UpdateLabel();
}

bool UIInputByDulp::selected() const {
    return cb::UICamera::selectedObject() == gameObject;
}

void UIInputByDulp::SetSelected(bool value) {
    if (value)
        cb::UICamera::SetSelectedObject(gameObject);
    else if (selected())
        cb::UICamera::SetSelectedObject(nullptr);
}

void UIInputByDulp::SetDefaultText(const std::string& value) {
    Init();
    // Has to be tested before mDefaultText changes, since it compares the label with the old
    // placeholder.
    const bool showingDefault = label && label->text() == mDefaultText;
    mDefaultText = value;
    if (showingDefault) UpdateLabel();
}

void UIInputByDulp::Start() {
    Init();
}

void UIInputByDulp::OnEnable() {
    if (selected()) OnSelectEvent();
}

// Puts back the resting look and ends text input. The camera's selection is left as it is, and
// OnEnable checks it to resume editing.
void UIInputByDulp::OnDisable() {
    if (selected()) OnDeselectEvent();
}

void UIInputByDulp::OnSelect(bool isSelected) {
    Init();
    if (!label || !enabled() || !gameObject->activeInHierarchy()) return;
    if (isSelected)
        OnSelectEvent();
    else
        OnDeselectEvent();
}

void UIInputByDulp::OnSelectEvent() {
    if (UIMenuDirector::mInstance) UIMenuDirector::mInstance->UpChatTextPosition();
    // Editing starts from what the label shows. A placeholder counts as empty, unless
    // useLabelTextAtStart makes the initial text real content.
    mText = (label->text() == mDefaultText && !useLabelTextAtStart) ? std::string() : label->text();
    label->color = activeColor;
    if (isPassword) label->maxLineCount = 1;
    const auto corners = label->worldCorners();
    cb::UICamera* camera = cb::UICamera::FindFor(*label->gameObject);
    cb::UICamera::SetTextInput(true, camera ? camera->WorldToScreen(corners[1]) : cb::Vector2{});
    UpdateLabel();
}

// Rewrites the label without the caret, using the placeholder if nothing was typed, and undoes any
// overflow shift of pivot and x.
void UIInputByDulp::OnDeselectEvent() {
    if (!label) return;
    if (mText.empty()) {
        label->SetText(mDefaultText);
        label->color = mDefaultColor;
    } else {
        label->SetText(mText);
    }
    label->showLastPasswordChar = false;
    cb::UICamera::SetTextInput(false);
    label->pivot = mPivot;
    cb::Vector3 p = label->transform->localPosition();
    label->transform->SetLocalPosition({mPosition, p.y, p.z});
}

// Handles a batch of typed text one character at a time and redraws once at the end.
void UIInputByDulp::OnInput(const std::string& typed) {
    if (!selected() || !enabled() || !gameObject->activeInHierarchy() || !label) return;
    const auto& keys = cb::UICamera::submitKeys();
    const bool returnSubmits = std::find(keys.begin(), keys.end(), cb::KeyCode::Return) != keys.end();
    const bool control =
        cb::Input::GetKey(cb::KeyCode::LeftControl) || cb::Input::GetKey(cb::KeyCode::RightControl);
    std::size_t pos = 0;
    while (pos < typed.size()) {
        char32_t c = cb::NextCodepoint(typed, pos);
        if (c == '\n' || c == '\r') {
            // Return submits when it is among the submit keys, except in a multi-line label with
            // Control held, where it adds a line break. Submitting leaves at once, so the rest of
            // the batch is discarded.
            if (returnSubmits && (!label->multiLine() || !control)) {
                Submit();
                return;
            }
            // The validator may replace the character, or refuse it by returning 0.
            if (validator) c = validator(mText, c);
            if (c == 0) continue;
            if (label->multiLine()) mText += "\n";
        } else if (c == '\b') {
            PopLast(mText);
            continue;
        } else if (c < 32) {
            // Other control characters, such as Tab (9), are ignored.
            continue;
        } else {
            if (validator) c = validator(mText, c);
            if (c == 0) continue;
            cb::AppendUtf8(mText, c);
        }
        // Sent per character, before UpdateLabel applies maxChars, so a receiver can see a text
        // that is still over the limit.
        gameObject->SendMessage("OnInputChanged", mText, cb::SendMessageOptions::DontRequireReceiver);
    }
    UpdateLabel();
}

void UIInputByDulp::UpdateLabel() {
    if (!label) return;
    // Cuts mText itself, not just the display, and counts in characters: a limit of 3 turns "añbc"
    // into "añb". A maxChars of 0 or less means no limit.
    if (maxChars > 0 && Count(mText) > static_cast<std::size_t>(maxChars)) mText = Head(mText, maxChars);
    const bool isSelected = selected();
    std::string shown;
    if (isPassword && isSelected) {
        // One star per character, so multi-byte letters do not reveal themselves by extra stars.
        shown.assign(Count(mText), '*');
    } else {
        shown = mText;
    }
    if (isSelected) {
        // Unfinished input-method text is shown before the caret but is not part of mText yet.
        shown += cb::UICamera::compositionString() + caratChar;
    } else if (shown.empty()) {
        shown = mDefaultText;
    }
    cb::Vector3 p = label->transform->localPosition();
    if (label->overflowMethod != cb::UILabelOverflow::ShrinkContent && !label->multiLine()) {
        // An overflowing line loses characters from the front until it fits, keeping the caret end
        // in view. A left pivot becomes its right counterpart, and x moves by the label's width so
        // the box stays put: a resting x of 10 and a width of 200 give 210.
        if (!label->Fits(shown)) {
            while (!shown.empty() && label->MeasureLine(shown) > label->width) DropFirst(shown);
            label->pivot = RightSide(mPivot);
            label->transform->SetLocalPosition({mPosition + label->width, p.y, p.z});
        } else {
            // Once the line fits again, for example after deleting, the resting pivot and x
            // return.
            label->pivot = mPivot;
            label->transform->SetLocalPosition({mPosition, p.y, p.z});
        }
    }
    label->SetText(shown);
    label->showLastPasswordChar = isSelected;
    label->color = (isSelected || shown != mDefaultText) ? activeColor : mDefaultColor;
}

void UIInputByDulp::Submit() {
    // Set only while the handlers run, so they can tell which field is submitting.
    current = this;
    // A copy, so both handlers get the same text even if the first one calls SetText.
    const std::string submitted = mText;
    if (onSubmit) onSubmit(submitted);
    cb::GameObject* receiver = eventReceiver ? eventReceiver.get() : gameObject;
    if (!functionName.empty() && receiver)
        receiver->SendMessage(functionName, submitted, cb::SendMessageOptions::DontRequireReceiver);
    current = nullptr;
    SetSelected(false);
}

void UIInputByDulp::Register() {
    using K = KeyboardType;
    cb::RegisterEnum<K>({{"Default", K::Default},
                         {"ASCIICapable", K::ASCIICapable},
                         {"NumbersAndPunctuation", K::NumbersAndPunctuation},
                         {"URL", K::URL},
                         {"NumberPad", K::NumberPad},
                         {"PhonePad", K::PhonePad},
                         {"NamePhonePad", K::NamePhonePad},
                         {"EmailAddress", K::EmailAddress}});
    using F = UIInputByDulp;
    cb::RegisterComponent<F>("UIInputByDulp")
        .Field("label", &F::label)
        .Field("maxChars", &F::maxChars)
        .Field("caratChar", &F::caratChar)
        .Field("type", &F::type)
        .Field("isPassword", &F::isPassword)
        .Field("autoCorrect", &F::autoCorrect)
        .Field("useLabelTextAtStart", &F::useLabelTextAtStart)
        .Field("activeColor", &F::activeColor)
        .Field("eventReceiver", &F::eventReceiver)
        .Field("functionName", &F::functionName);
}
