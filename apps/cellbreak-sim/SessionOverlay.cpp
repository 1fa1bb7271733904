// Builds the round's session and panel objects in code for scenes that do not carry them yet.
#include "SessionOverlay.h"

#include "frontend/UIMenuDirector.h"
#include "frontend/UIMenuDirectorExt.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIImageButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "session/ZTLobbyButtonEvent.h"
#include "session/ZTLobbyDataReader.h"
#include "session/ZTMultiplayerManager.h"

namespace {

// Fills in the session and panel objects that a scene lacks, each made in code as a game object
// with components. EnsureRoundSessionObjects looks an object up by name and builds it only when
// the lookup fails, noting the name of what it added. The order of its steps matters: the root
// comes first because the panels and the director hang under it, and the lobby comes before the
// session manager, which is handed that panel by name. The helpers return what they made, so
// callers can add further components to it.
cb::GameObject* Under(cb::GameObject* parent, const std::string& name, cb::Vector3 local = {}) {
    cb::GameObject* object = cb::GameObject::Create(name);
    if (parent) object->transform->SetParent(parent->transform, false);
    object->transform->SetLocalPosition(local);
    return object;
}

// Hands back the component rather than the object, so a caller can go on through gameObject and
// attach a reader. The box stays 600 by 30 whatever the font size.
cb::UILabel* Label(cb::GameObject* parent, const std::string& name, const std::string& text,
                   cb::Vector3 local, int size = 22) {
    auto* label = Under(parent, name, local)->AddComponent<cb::UILabel>();
    label->fontSize = size;
    label->width = 600;
    label->height = 30;
    label->SetText(text);
    return label;
}

cb::GameObject* Panel(cb::GameObject* root, const std::string& name, const std::string& caption, int depth) {
    cb::GameObject* panel = Under(root, name);
    panel->AddComponent<cb::UIPanel>()->depth = depth;
    Label(panel, "Caption", caption, {0, 0, 0}, 48);
    return panel;
}

// Labels that start with empty text carry a ZTLobbyDataReader, and its mData tells which lobby
// value that label stands for. The start button carries both a reader and a button event on the
// same object.
void BuildLobby(cb::GameObject* root) {
    cb::GameObject* lobby = Panel(root, "Panel(Lobby)", "Prison lobby", 2);
    cb::GameObject* start = Under(lobby, "StartButton", {0, -200, 0});
    auto* face = Under(start, "Background")->AddComponent<cb::UISprite>();
    face->SetSpriteName("ButtonNull_2");
    face->width = 240;
    face->height = 64;
    auto* image = start->AddComponent<cb::UIImageButton>();
    image->normalSprite = "ButtonNull_2";
    Label(start, "Label", "Start", {0, 0, 0}, 28);
    start->AddComponent<ZTLobbyButtonEvent>()->mButtonName = ZTLobbyButtonEvent::ButtonName::StartButton;
    start->AddComponent<ZTLobbyDataReader>()->mData = ZTLobbyDataReader::DataName::StartButton;

    Label(lobby, "MyStatusLabel", "", {0, 120, 0})->gameObject->AddComponent<ZTLobbyDataReader>()->mData =
        ZTLobbyDataReader::DataName::MyStatusLabel;
    Label(lobby, "IsServer", "", {0, 90, 0})->gameObject->AddComponent<ZTLobbyDataReader>()->mData =
        ZTLobbyDataReader::DataName::IsServer;
    cb::GameObject* list = Under(lobby, "PlayerList", {-300, 60, 0});
    // Rows are named from 1, not 0, and each sits 24 units below the one before: row 1 at y -24,
    // row 3 at y -72. They all start inactive.
    for (int i = 1; i <= ZTLobbyDataReader::kLabelCount; ++i)
        Label(list, "PlayerStatusLabel_" + std::to_string(i), "", {0, -24.0f * static_cast<float>(i), 0}, 18)
            ->gameObject->SetActive(false);
    // Added after the loop, so the rows are already children of the list when its reader arrives.
    list->AddComponent<ZTLobbyDataReader>()->mData = ZTLobbyDataReader::DataName::PlayerList;
}

}  // namespace

std::vector<std::string> EnsureRoundSessionObjects() {
    std::vector<std::string> added;
    cb::GameObject* root = cb::GameObject::Find("UI Root");
    if (!root) {
        root = Under(nullptr, "UI Root");
        root->AddComponent<cb::UIRoot>();
        added.push_back("UI Root");
    }
    if (!cb::GameObject::Find("Panel(Lobby)")) {
        BuildLobby(root);
        added.push_back("Panel(Lobby)");
    }
    const std::pair<const char*, const char*> panels[] = {
        {"Panel(YouWin)", "You win!"},
        {"Panel(YouLose)", "You lose"},
        {"Panel(YouDie)", "You died"},
        {"Panel(Pause)", "Paused"},
        {"Panel(LostConnection)", "Connection lost"},
    };
    // The lobby took depth 2, so these start at 3. The depth moves on only when a panel is built:
    // if the scene already has the first one, "Panel(YouLose)" gets 3.
    int depth = 3;
    for (auto [name, caption] : panels) {
        if (cb::GameObject::Find(name)) continue;
        Panel(root, name, caption, depth++);
        added.push_back(name);
    }
    if (!cb::GameObject::Find("MultiplayerManager")) {
        cb::GameObject* object = Under(nullptr, "MultiplayerManager");
        object->SetActive(false);  // the fields are set before the manager awakes, as a scene would
        auto* manager = object->AddComponent<ZTMultiplayerManager>();
        manager->multiplayerMode = ZTMultiMode::CloudOnline;
        manager->robberAvatarTemplate = cb::Prefab::Load("ZTRobberAvatar");
        manager->copAvatarTemplate = cb::Prefab::Load("ZTCopAvatar");
        // Found by name, so it makes no difference whether the scene brought the lobby or
        // BuildLobby made it above.
        manager->mLobbyPanel = cb::GameObject::Find("Panel(Lobby)");
        // The character is not built here; the manager is given whatever the scene holds under
        // that name.
        manager->SetPlayerObject(cb::GameObject::Find("ExampleCharacter"));
        object->SetActive(true);
        added.push_back("MultiplayerManager");
    }
    if (!cb::GameObject::Find("UIMenuDirector")) {
        cb::GameObject* object = Under(root, "UIMenuDirector");
        object->AddComponent<UIMenuDirector>();
        object->AddComponent<UIMenuDirectorExt>();
        added.push_back("UIMenuDirector");
    }
    return added;
}
