// The nickname field of the menus kept equal to the saved (cleaned) nickname.
#include "frontend/NickNameInputSynInMenu.h"

#include "MenuNameField.h"
#include "progress/GrowthManagerKit.h"

using menu_name_field::Field;
using menu_name_field::WithoutUnderscores;

void NickNameInputSynInMenu::Start() {
    Field(gameObject).Show(GrowthManagerKit::GetMyNickName());
}

void NickNameInputSynInMenu::Update() {
    const Field field(gameObject);
    const std::string text = WithoutUnderscores(field.Text());
    // A player without a name would be a blank line in every list: an emptied field is left for
    // the new name while it is being typed and shows the saved one again once left.
    if (text.empty()) {
        if (!field.input || !field.input->isSelected()) field.Show(GrowthManagerKit::GetMyNickName());
        return;
    }
    if (text != GrowthManagerKit::GetMyNickName()) {
        GrowthManagerKit::SetMyNickName(text);
        field.Show(GrowthManagerKit::GetMyNickName());
    } else {
        field.Show(text);
    }
}
