// menu_preview: renders a menu or round scene after a few button clicks into a PNG, for looking at a
// screen that takes clicks to reach (a pop-up, the other page of the store, the round's HUD at play).
//   menu_preview SCENE OUT.png [--coins N] [--click OBJECT]... [--turn DEGREES OBJECT] [--hide OBJECT]...
//                [--say LINE]... [--pickup PROPTYPE]... [--hurt N] [--hunger N]
// Each --click goes to the object's click receivers in its own frame, in order; --coins stores a
// sealed balance first; --turn turns an object about its vertical axis; --hide switches an object
// off. In a round scene --say puts a line on the session's message list, --pickup gives the local
// robber a prop by its type number, --hurt and --hunger set what its bars show.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "controls/ControlsRegistration.h"
#include "frontend/FrontendRegistration.h"
#include "frontend/HudRegistration.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/ClientWindow.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIEventReceiver.h"
#include "progress/ProgressTypes.h"
#include "progress/UserDataController.h"
#include "round/RoundRegistration.h"
#include "round/ZTPlayer.h"
#include "round/ZTRoundSession.h"
#include "session/SessionRegistration.h"

namespace cb {
void RegisterPhysicsComponents();
}

namespace {

// Clicks one queued object per frame, from the third frame on (widgets have started by then).
class PreviewClicks : public cb::Behaviour {
  public:
    std::vector<std::string> paths;
    std::size_t next = 0;
    int frame = 0;
    void Update() override {
        if (++frame < 3 || next >= paths.size()) return;
        cb::GameObject* target = cb::GameObject::Find(paths[next]);
        if (!target) std::fprintf(stderr, "menu_preview: no active object \"%s\"\n", paths[next].c_str());
        ++next;
        if (!target) return;
        for (const auto& c : target->components())
            if (auto* receiver = dynamic_cast<cb::UIEventReceiver*>(c.get())) receiver->OnClick();
    }
};

int Usage() {
    std::fprintf(
        stderr,
        "usage: menu_preview SCENE OUT.png [--coins N] [--click OBJECT]... [--turn DEGREES OBJECT]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    std::vector<std::string> clicks;
    std::vector<std::pair<float, std::string>> turns;
    std::vector<std::string> hide, say, pickup;
    int coins = -1, hurt = 0, hunger = -1;
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "--click") == 0 && i + 1 < argc) {
            clicks.emplace_back(argv[++i]);
        } else if (std::strcmp(argv[i], "--coins") == 0 && i + 1 < argc) {
            coins = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--hide") == 0 && i + 1 < argc) {
            hide.emplace_back(argv[++i]);
        } else if (std::strcmp(argv[i], "--say") == 0 && i + 1 < argc) {
            say.emplace_back(argv[++i]);
        } else if (std::strcmp(argv[i], "--pickup") == 0 && i + 1 < argc) {
            pickup.emplace_back(argv[++i]);
        } else if (std::strcmp(argv[i], "--hurt") == 0 && i + 1 < argc) {
            hurt = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--hunger") == 0 && i + 1 < argc) {
            hunger = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--turn") == 0 && i + 2 < argc) {
            turns.emplace_back(std::strtof(argv[i + 1], nullptr), argv[i + 2]);
            i += 2;
        } else {
            return Usage();
        }
    }
    cb::Prefs::UseMemory();
    if (coins >= 0) UserDataController::SetCoins(coins);
    cb::RegisterPhysicsComponents();
    cb::RegisterRenderComponents();
    cb::RegisterAudioTypes();
    cb::RegisterAnimTypes();
    RegisterControlsComponents();
    RegisterRoundComponents();
    cb::RegisterUiTypes();
    RegisterProgressTypes();
    RegisterSessionComponents();
    RegisterFrontendComponents();
    RegisterHudComponents();
    cb::World world;
    std::string error;
    if (!world.LoadSceneNow(argv[1], &error)) {
        std::fprintf(stderr, "menu_preview: %s\n", error.c_str());
        return 1;
    }
    for (const auto& [degrees, name] : turns)
        if (cb::GameObject* o = cb::GameObject::Find(name))
            o->transform->SetLocalRotation(cb::Quaternion::Euler({0.0f, degrees, 0.0f}) *
                                           o->transform->localRotation());
    for (const std::string& name : hide)
        if (cb::GameObject* o = cb::GameObject::Find(name)) o->SetActive(false);
    world.Step(0.02f);  // every component started
    if (ZTRoundSession* session = ZTRoundSession::mInstance)
        for (const std::string& line : say) session->mMessageList.push_back(line);
    if (ZTPlayer* player = ZTPlayer::mInstance) {
        if (!pickup.empty()) player->InitProp();
        for (const std::string& type : pickup) player->PickUpOneProp(type);
        player->DamageToPlayer(hurt);
        if (hunger >= 0) player->m_Hunger = hunger;
    }
    cb::GameObject::Create("PreviewClicks")->AddComponent<PreviewClicks>()->paths = clicks;
    cb::WindowOptions options;
    options.title = "menu preview";
    options.hidden = true;
    options.vsync = false;
    options.frames = static_cast<int>(clicks.size() + say.size()) + 30;
    options.screenshotPath = argv[2];
    return cb::RunWindowed(world, options);
}
