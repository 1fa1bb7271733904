// The text of a menu name field: the field's own text, or its label's when the object is a
// plain label; shared by the nickname and room-name fields.
#pragma once

#include <algorithm>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"

namespace menu_name_field {

// The text field of the object, or its label when the object is a plain label.
struct Field {
    cb::UIInput* input = nullptr;
    cb::UILabel* label = nullptr;

    explicit Field(cb::GameObject* object)
        : input(object->GetComponent<cb::UIInput>()),
          label(input ? nullptr : object->GetComponentInChildren<cb::UILabel>(true)) {}
    std::string Text() const { return input ? input->value() : label ? label->text() : std::string(); }
    void Show(const std::string& text) const {
        if (input && input->value() != text) input->SetValue(text);
        if (label && label->text() != text) label->SetText(text);
    }
};

inline std::string WithoutUnderscores(std::string text) {
    std::erase(text, '_');
    return text;
}

}  // namespace menu_name_field
