// UIInputByDulp: the chat's text field: typed text with a caret while selected, a length limit, an
// optional character filter, a default text while empty, and a submit message on Return.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/ui/UIEventReceiver.h"
#include "platform/ui/UIPivot.h"

namespace cb {
class UILabel;
}

// Text comes from the toolkit's typed input and the input method's composition (the desktop path);
// a phone's on-screen keyboard is not part of this build, so `type` and `autoCorrect` are kept for
// the scene but have no keyboard to configure.
class UIInputByDulp : public cb::Behaviour, public cb::UIEventReceiver {
  public:
    enum class KeyboardType : int {
        Default = 0,
        ASCIICapable = 1,
        NumbersAndPunctuation = 2,
        URL = 3,
        NumberPad = 4,
        PhonePad = 5,
        NamePhonePad = 6,
        EmailAddress = 7,
    };
    // Given the text so far and the next character: the character to add, or 0 to refuse it.
    using Validator = std::function<char32_t(const std::string&, char32_t)>;
    using OnSubmit = std::function<void(const std::string&)>;

    // The field that is submitting, during its submit only.
    static UIInputByDulp* current;

    cb::Ref<cb::UILabel> label;
    int maxChars = 0;  // characters; 0: no limit
    std::string caratChar = "|";
    Validator validator;
    KeyboardType type = KeyboardType::Default;
    bool isPassword = false;
    bool autoCorrect = false;
    bool useLabelTextAtStart = false;
    cb::Color activeColor = cb::Color::white();
    cb::Ref<cb::GameObject> eventReceiver;
    std::string functionName = "OnSubmit";
    OnSubmit onSubmit;

    std::string mText;
    std::string mDefaultText;
    cb::Color mDefaultColor = cb::Color::white();
    cb::UIPivot mPivot = cb::UIPivot::Left;
    float mPosition = 0.0f;
    bool mDoInit = true;

    const std::string& text();
    void SetText(const std::string& value);
    bool selected() const;
    void SetSelected(bool value);
    void SetDefaultText(const std::string& value);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnSelect(bool isSelected) override;
    void OnInput(const std::string& typed) override;
    void Submit();

    static void Register();

  private:
    void Init();
    void OnSelectEvent();
    void OnDeselectEvent();
    void UpdateLabel();
};
