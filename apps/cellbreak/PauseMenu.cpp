// PauseMenu: the buttons of the pause menu and the pause of the round or battle behind it.
#include "PauseMenu.h"

#include <vector>

#include "SettingsPanel.h"
#include "botbattle/NPC.h"
#include "frontend/BloodScript.h"
#include "frontend/UIMenuDirector.h"
#include "frontend/UIMenuDirectorExt.h"
#include "platform/engine/Application.h"
#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIImageButton.h"
#include "round/ZTCrossHair.h"

namespace cb::client {

PauseMenu* PauseMenu::mInstance = nullptr;

namespace {
bool paused = false;

GameObject* Child(GameObject* root, const char* path) {
    Transform* t = root->transform->Find(path);
    return t ? t->gameObject : nullptr;
}

// The crosshair, the bots' name tags and the bot battle's health bar are drawn in the GUI pass,
// over every widget layer: they go while the menu is up (the bot battle keeps filling its quota
// behind it, so the menu hides newcomers each frame). Only those that were showing come back.
std::vector<Ref<Behaviour>> hiddenDrawings;

template <class T>
void HideAll() {
    for (T* drawing : World::Current().FindObjectsOfType<T>())
        if (drawing->enabled()) {
            drawing->SetEnabled(false);
            hiddenDrawings.emplace_back(drawing);
        }
}

void HideScreenDrawings() {
    HideAll<ZTCrossHair>();
    HideAll<NPC>();
    HideAll<BloodScript>();
}

void ShowScreenDrawings() {
    for (const Ref<Behaviour>& drawing : hiddenDrawings)
        if (Behaviour* b = drawing.get()) b->SetEnabled(true);
    hiddenDrawings.clear();
}
}  // namespace

void PausePlay() {
    if (paused) return;
    paused = true;
    HideScreenDrawings();
    UIMenuDirector::OnGamePaused.Raise();
}

void ResumePlay() {
    if (!paused) return;
    paused = false;
    ShowScreenDrawings();
    UIMenuDirector::OnGameResume.Raise();
}

bool PauseMenu::Open() {
    if (mInstance) return false;
    std::string error;
    Prefab prefab = Prefab::Load("PauseMenu", &error);
    if (!prefab) {
        Log::Error("pause menu: " + error);
        return false;
    }
    GameObject* menu = Object::Instantiate(prefab);
    if (!menu) return false;
    menu->name = "PauseMenu";  // not "(Clone)": scripts and tests reach its buttons by path
    PausePlay();
    return true;
}

void PauseMenu::Close() {
    SettingsPanel::Close();
    if (PauseMenu* menu = mInstance) {
        mInstance = nullptr;
        Object::Destroy(menu->gameObject);
    }
    ResumePlay();
}

const char* PauseMenu::LeaveScene() {
    const char* scene = "MainMenu";
    return Assets::ScenePath(scene) && std::filesystem::exists(*Assets::ScenePath(scene)) ? scene : nullptr;
}

void PauseMenu::Awake() {
    mInstance = this;
}

void PauseMenu::OnDestroy() {
    if (mInstance == this) mInstance = nullptr;
    // A scene change takes the menu with it; the new scene starts unpaused.
    paused = false;
}

void PauseMenu::Start() {
    auto wire = [&](const char* path, void (PauseMenu::*action)()) {
        if (GameObject* button = Child(gameObject, path))
            UIEventListener::Get(button)->onClick.Subscribe(this, action);
    };
    wire("Panel/Resume", &PauseMenu::Resume);
    wire("Panel/Settings", &PauseMenu::OpenSettings);
    wire("Panel/LeaveRound", &PauseMenu::LeaveRound);
    wire("Panel/Quit", &PauseMenu::QuitGame);
    // On the menu itself there is nothing to leave: the button would only load the menu again.
    const char* leaveTo = LeaveScene();
    if (!leaveTo || World::Current().sceneName() == leaveTo)
        if (GameObject* leave = Child(gameObject, "Panel/LeaveRound"))
            if (auto* button = leave->GetComponent<UIImageButton>()) button->SetIsEnabled(false);
}

void PauseMenu::LateUpdate() {
    if (paused) HideScreenDrawings();
}

void PauseMenu::Resume() {
    Close();
}

void PauseMenu::OpenSettings() {
    SettingsPanel::Open();
}

void PauseMenu::LeaveRound() {
    const char* scene = LeaveScene();
    if (!scene) return;
    Close();
    // The panel director leaves through its own scene change and game-menu event, as its menu
    // button does; a scene without one goes straight to the menu.
    if (UIMenuDirectorExt* ext = UIMenuDirectorExt::mInstance)
        ext->MenuBtnPressed();
    else
        World::Current().LoadScene(scene);
}

void PauseMenu::QuitGame() {
    Application::Quit();
}

void PauseMenu::Register() {
    RegisterComponent<PauseMenu>("PauseMenu");
}

}  // namespace cb::client
