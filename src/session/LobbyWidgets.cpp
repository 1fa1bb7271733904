// The pieces both lobbies share: the button names, the list labels and columns, the widget texts
// and faces, the clock, and the name field's text.
#include "session/LobbyWidgets.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/UIImageButton.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "session/RoomLink.h"

namespace lobby {

// These functions turn session values into widget text and sprites. FindStatusLabels fills an
// array in which an entry may be null; a Columns object then writes names into that same array by
// column and row, so the array must outlive it. The texts for one widget go through SetIfChanged,
// which compares before it writes, so repeating a call with the same text leaves the label alone.
// TimeText and SlotLine just build strings and touch no widget.
void RegisterButtonNames() {
    using B = ButtonName;
    cb::RegisterEnum<B>({{"Nil", B::Nil},
                         {"CopSelectButton", B::CopSelectButton},
                         {"RobberSelectButton", B::RobberSelectButton},
                         {"StartButton", B::StartButton},
                         {"RefreshButton", B::RefreshButton},
                         {"WWStartButton", B::WWStartButton},
                         {"WWCopSelectButton", B::WWCopSelectButton},
                         {"WWRobberSelectButton", B::WWRobberSelectButton}});
}

void FindStatusLabels(const cb::Component& widget, StatusLabels& labels) {
    for (int i = 0; i < kLabelCount; ++i) {
        // The children are numbered from 1 and the array from 0, so entry 0 is
        // "PlayerStatusLabel_1". A missing child, or one without a UILabel, leaves a null entry
        // that users of the array have to test for.
        cb::Transform* child = widget.transform->Find("PlayerStatusLabel_" + std::to_string(i + 1));
        labels[static_cast<std::size_t>(i)] =
            child ? child->gameObject->GetComponent<cb::UILabel>() : nullptr;
    }
}

Columns::Columns(StatusLabels& labels, Overflow overflow) : labels_(labels), overflow_(overflow) {
    // Every row is blanked first, so a row that no later Put fills shows nothing instead of a name
    // from the previous pass.
    for (auto& label : labels_)
        if (label) label->SetText("");
}

void Columns::Put(int column, const std::string& text) {
    if (column != 0 && column != 1) return;
    int& next = next_[column];
    if (next >= kColumnSize && overflow_ == Overflow::Drop) return;
    // Under Drop a full column has already returned above. Otherwise the row is held at the last
    // one, so each further entry overwrites it. The labels lie column after column: column 1, row
    // 2 is entry kColumnSize + 2.
    const int row = std::min(next++, kColumnSize - 1);
    if (cb::UILabel* label = labels_[static_cast<std::size_t>(column * kColumnSize + row)])
        label->SetText(text);
}

namespace {

void SetIfChanged(cb::UILabel* label, std::string_view text) {
    if (label && label->text() != text) label->SetText(std::string(text));
}

cb::UILabel* ChildLabel(const cb::Component& widget) {
    // Direct children are tried in order first; the deeper search runs only when none of them
    // carries a label.
    for (cb::Transform* child : widget.transform->children())
        if (auto* label = child->gameObject->GetComponent<cb::UILabel>()) return label;
    return widget.GetComponentInChildren<cb::UILabel>(true);
}

}  // namespace

void SetOwnText(const cb::Component& widget, std::string_view text) {
    SetIfChanged(widget.GetComponent<cb::UILabel>(), text);
}

void SetChildText(const cb::Component& widget, std::string_view text) {
    SetIfChanged(ChildLabel(widget), text);
}

void SetButtonFace(const cb::Component& widget, const char* sprite, bool markChanged) {
    if (auto* button = widget.GetComponent<cb::UIImageButton>()) button->normalSprite = sprite;
    for (cb::Transform* child : widget.transform->children()) {
        // Only the first direct child with a UISprite is the face; the return keeps later sprites
        // as they are.
        if (auto* face = child->gameObject->GetComponent<cb::UISprite>()) {
            if (face->spriteName() != sprite) face->SetSpriteName(sprite);
            if (markChanged) face->MarkAsChanged();
            return;
        }
    }
}

void ShowRoomHeadCount(const cb::Component& widget, const RoomLink* link) {
    if (!link || !link->InRoom()) return;
    SetOwnText(widget, link->RoomName() + " (" + std::to_string(link->RoomMemberCount()) + "/" +
                           std::to_string(link->RoomMaxMembers()) + ")");
}

std::string TimeText(float secondsLeft) {
    // The cast drops the fraction and max stops a negative rest at zero. 125.9 becomes 125 and
    // reads "Time - 2 : 5", as the seconds are not padded; -3 reads "Time - 0 : 0".
    const int rest = std::max(0, static_cast<int>(secondsLeft));
    return "Time - " + std::to_string(rest / 60) + " : " + std::to_string(rest % 60);
}

std::string SlotLine(int slot, std::string_view status) {
    return "Player_" + std::to_string(slot + 1) + std::string(status);
}

std::string NameFieldText(const cb::Component& field, cb::UILabel& label) {
    cb::UIInput* input = field.GetComponent<cb::UIInput>();
    std::string text = input ? input->value() : label.text();
    // std::erase returns how many characters it removed, so the field is written back only if it
    // held an underscore: "Bob_" becomes "Bob", while "Bob" causes no write.
    if (std::erase(text, '_') > 0) {
        if (input)
            input->SetValue(text);
        else
            label.SetText(text);
    }
    return text;
}

}  // namespace lobby
