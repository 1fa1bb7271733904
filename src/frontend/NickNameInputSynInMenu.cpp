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
    if (text != GrowthManagerKit::GetMyNickName()) {
        GrowthManagerKit::SetMyNickName(text);
        field.Show(GrowthManagerKit::GetMyNickName());
    } else {
        field.Show(text);
    }
}
