// UIInput: a text field: becomes the selected object on a press, shows a caret while selected,
// takes typed text up to a length, and submits on return.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/ui/UIEventReceiver.h"

namespace cb {

class UILabel;

enum class UIInputValidation { None, Integer, Float, Alphanumeric, Username, Name };

class UIInput : public Behaviour, public UIEventReceiver {
  public:
    // The label that shows the text; the first label below the field when not set.
    Ref<UILabel> label;
    int maxChars = 0;  // characters (not bytes); 0: no limit
    std::string caratChar = "|";
    Color activeColor = Color::white();
    UIInputValidation validation = UIInputValidation::None;
    // Optional filter after `validation`: given the text so far and the next character, the
    // character to add, or 0 to refuse it.
    std::function<char32_t(const std::string&, char32_t)> validator;
    // Receives `functionName` with the submitted text, no receiver required.
    Ref<GameObject> eventReceiver;
    std::string functionName = "OnSubmit";

    Event<const std::string&> onSubmit;
    Event<const std::string&> onChange;

    const std::string& value() const { return text_; }
    void SetValue(std::string text);
    // Shown in the label while the field is empty and not selected; the label's text at start.
    const std::string& defaultText() const { return defaultText_; }
    void SetDefaultText(std::string text);

    bool isSelected() const;
    void SetSelected(bool selected);
    void Submit();

    void Awake() override;
    void OnSelect(bool selected) override;
    void OnInput(const std::string& text) override;

    static void Register();

  private:
    bool Accept(char32_t& c) const;
    void Redraw();
    std::string text_;
    std::string defaultText_;
    Color defaultColor_ = Color::white();
};

}  // namespace cb
