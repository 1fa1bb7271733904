// The menus' name fields: the field's text kept equal to the saved (cleaned) nickname or room name.
#include "frontend/NameInputSynInMenu.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "progress/GrowthManagerKit.h"

namespace {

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

std::string WithoutUnderscores(std::string text) {
    std::erase(text, '_');
    return text;
}

}  // namespace

void NickNameInputSynInMenu::Start() {
    Field(gameObject).Show(GrowthManagerKit::GetMyNickName());
}

void NickNameInputSynInMenu::Update() {
    const Field field(gameObject);
    const std::string text = WithoutUnderscores(field.Text());
    if (text != GrowthManagerKit::GetMyNickName()) {
        GrowthManagerKit::SetMyNickName(text);
        field.Show(GrowthManagerKit::GetMyNickName());
    } else {
        field.Show(text);
    }
}

void RoomNameInputSynInMenu::Start() {
    Field(gameObject).Show(GrowthManagerKit::GetMyRoomName());
}

void RoomNameInputSynInMenu::Update() {
    const Field field(gameObject);
    const std::string text = WithoutUnderscores(field.Text());
    if (!text.empty() && text != GrowthManagerKit::GetMyRoomName()) GrowthManagerKit::SetMyRoomName(text);
    field.Show(GrowthManagerKit::GetMyRoomName());
}
