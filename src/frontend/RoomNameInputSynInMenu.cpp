// The room-name field of the menus kept equal to the saved room name, never left empty.
#include "frontend/RoomNameInputSynInMenu.h"

#include "MenuNameField.h"
#include "progress/GrowthManagerKit.h"

using menu_name_field::Field;
using menu_name_field::WithoutUnderscores;

void RoomNameInputSynInMenu::Start() {
    Field(gameObject).Show(GrowthManagerKit::GetMyRoomName());
}

void RoomNameInputSynInMenu::Update() {
    const Field field(gameObject);
    const std::string text = WithoutUnderscores(field.Text());
    if (!text.empty() && text != GrowthManagerKit::GetMyRoomName()) GrowthManagerKit::SetMyRoomName(text);
    field.Show(GrowthManagerKit::GetMyRoomName());
}
