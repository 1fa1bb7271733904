// prison_preview: renders a generated scene from a chosen viewpoint into a PNG, for looking at a
// layout without playing it.
//   prison_preview SCENE OUT.png [X Y Z PITCH YAW] [--hide OBJECT]... [--show OBJECT]...
//                  [--place OBJECT TARGET]... [--player X Y Z YAW] [--hold WEAPON] [--frames N]
//                  [--avatar NICK HP WEAPON ACTION X Y Z YAW]... [--throw]
// --hide switches an object off (e.g. "Panel(Lobby)"); --show switches an object and everything
// below it on (e.g. "Panel(YouWin)"), as the panel director shows a panel; --place puts an object
// where another one stands (e.g. the portal at "SpawnPosition/EntrancePosition"); --player puts the
// local player there, looking through its own cameras (weapons included); --hold puts one
// club, sword, bow, ladder or valve into the local player's inventory, which draws it; --avatar
// makes a robber avatar whose record carries that nick name, health, weapon ("hand" .. "valve") and
// action ("idle", "walk", "idleattack", "walkattack", ...), facing YAW degrees; --frames renders
// that many 1/60 s frames (default 5) so that clips are caught mid-way; --throw presses the use
// button once the held weapon is drawn, as the host in the round proper, so that it is thrown.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "controls/ControlsRegistration.h"
#include "frontend/FrontendRegistration.h"
#include "frontend/HudRegistration.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/ClientWindow.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UI.h"
#include "progress/ProgressTypes.h"
#include "round/RoundRegistration.h"
#include "round/ZTInput.h"
#include "round/ZTPlayer.h"
#include "round/ZTPlayerInfo.h"
#include "round/ZTRoundSession.h"
#include "round/ZTUIEventInteract.h"
#include "session/SessionRegistration.h"

namespace cb {
void RegisterPhysicsComponents();
}

namespace {

int Usage() {
    std::fprintf(
        stderr,
        "usage: prison_preview SCENE OUT.png [X Y Z PITCH YAW] [--hide OBJECT]... [--show OBJECT]... "
        "[--place OBJECT TARGET]...\n");
    return 2;
}

void ShowAll(cb::Transform* node) {
    node->gameObject->SetActive(true);
    for (cb::Transform* child : node->children()) ShowAll(child);
}

void AddEye(char** at) {
    cb::GameObject* eye = cb::GameObject::Create("PreviewCamera");
    eye->transform->SetPosition(
        {std::strtof(at[0], nullptr), std::strtof(at[1], nullptr), std::strtof(at[2], nullptr)});
    eye->transform->SetEulerAngles({std::strtof(at[3], nullptr), std::strtof(at[4], nullptr), 0.0f});
    auto* camera = eye->AddComponent<cb::Camera>();
    camera->depth = 10.0f;
    camera->farClipPlane = 500.0f;
    camera->clearFlags = cb::CameraClearFlags::SolidColor;
    camera->backgroundColor = cb::Color(0.45f, 0.62f, 0.85f, 1.0f);
}

struct AvatarSpec {
    std::string nick;
    int hp = 100;
    std::string weapon, action;
    float x = 0, y = 0, z = 0, yaw = 0;
};

void AddAvatar(const AvatarSpec& a) {
    const cb::Quaternion facing = cb::Quaternion::Euler(0.0f, a.yaw, 0.0f);
    cb::GameObject* avatar =
        cb::Object::Instantiate(cb::Prefab::Load("ZTRobberAvatar"), {a.x, a.y, a.z}, facing);
    if (!avatar) return;
    ZTPlayerInfo& r = *avatar->GetComponent<ZTPlayerInfo>();
    r.mId = "9";
    r.mNickName = a.nick;
    r.mHp = a.hp;
    r.mTeam = ZTTeamType::Robber;
    r.mPosition = {a.x, a.y, a.z};
    r.mBodyRotation = facing;
    r.mWeaponType = ZTHandheldFromName(a.weapon);
    const char* actions[] = {"idle", "walk", "idleattack", "walkattack"};
    for (int k = 0; k < 4; ++k)
        if (a.action == actions[k]) r.mActionStatus = static_cast<ZTActionStatus>(k);
}

// The round proper has begun on the host: entering the arena gives the player a fresh inventory
// and a spawn point, so the staging is done again after it; then the use button is pressed once
// the weapon has been drawn.
class PreviewThrow : public cb::Behaviour {
  public:
    cb::Vector3 at;
    float yaw = 0.0f;
    int held = -1;
    void Update() override {
        ++frame_;
        ZTPlayer* me = ZTPlayer::mInstance;
        if (frame_ == 2 && me) {
            transform->SetPosition(at);
            transform->SetRotation(cb::Quaternion::Euler(0.0f, yaw, 0.0f));
            if (held > 0 && static_cast<std::size_t>(held) < me->m_STProps.size())
                me->m_STProps[static_cast<std::size_t>(held)].PropNum = 1;
        }
        if (frame_ == 5 && ZTInput::mInstance) ZTInput::mInstance->m_bUse = true;
    }

  private:
    int frame_ = 0;
};

void StageThrow(cb::Vector3 at, float yaw, int held) {
    ZTRoundSession* session = ZTRoundSession::mInstance;
    cb::GameObject* me = cb::GameObject::Find("ExampleCharacter");
    if (!session || !me) return;
    session->mEDoorOpenOrClose = 1;
    if (auto* record = me->GetComponent<ZTPlayerInfo>()) record->mServerOrClient = ZTServerOrClient::Server;
    auto* stage = me->AddComponent<PreviewThrow>();
    stage->at = at;
    stage->yaw = yaw;
    stage->held = held;
}

int HeldType(const std::string& weapon) {
    const char* names[] = {"hand", "club", "sword", "bow", "ladder", "valve"};
    for (int t = 1; t < 6; ++t)
        if (weapon == names[t]) return t;
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    std::vector<std::string> hide, show;
    std::vector<std::pair<std::string, std::string>> place;
    int positional = 0;
    char** eye = nullptr;
    std::string hold;
    int frames = 5;
    cb::Vector3 player;
    float playerYaw = 0.0f;
    bool movePlayer = false;
    bool throwHeld = false;
    std::vector<AvatarSpec> avatars;
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "--hide") == 0 && i + 1 < argc) {
            hide.emplace_back(argv[++i]);
        } else if (std::strcmp(argv[i], "--show") == 0 && i + 1 < argc) {
            show.emplace_back(argv[++i]);
        } else if (std::strcmp(argv[i], "--place") == 0 && i + 2 < argc) {
            place.emplace_back(argv[i + 1], argv[i + 2]);
            i += 2;
        } else if (std::strcmp(argv[i], "--player") == 0 && i + 4 < argc) {
            player = {std::strtof(argv[i + 1], nullptr), std::strtof(argv[i + 2], nullptr),
                      std::strtof(argv[i + 3], nullptr)};
            playerYaw = std::strtof(argv[i + 4], nullptr);
            movePlayer = true;
            i += 4;
        } else if (std::strcmp(argv[i], "--hold") == 0 && i + 1 < argc) {
            hold = argv[++i];
        } else if (std::strcmp(argv[i], "--throw") == 0) {
            throwHeld = true;
        } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--avatar") == 0 && i + 8 < argc) {
            AvatarSpec a;
            a.nick = argv[i + 1];
            a.hp = std::atoi(argv[i + 2]);
            a.weapon = argv[i + 3];
            a.action = argv[i + 4];
            a.x = std::strtof(argv[i + 5], nullptr);
            a.y = std::strtof(argv[i + 6], nullptr);
            a.z = std::strtof(argv[i + 7], nullptr);
            a.yaw = std::strtof(argv[i + 8], nullptr);
            avatars.push_back(a);
            i += 8;
        } else if (positional == 0 && i + 5 <= argc) {
            eye = argv + i;
            positional = 5;
            i += 4;
        } else {
            return Usage();
        }
    }
    cb::Prefs::UseMemory();
    cb::RegisterPhysicsComponents();
    cb::RegisterRenderComponents();
    cb::RegisterAudioTypes();
    RegisterControlsComponents();
    RegisterRoundComponents();
    RegisterRoundScreenComponents();
    cb::RegisterUiTypes();
    RegisterProgressTypes();
    RegisterSessionComponents();
    RegisterFrontendComponents();
    RegisterHudComponents();
    cb::World world;
    std::string error;
    if (!world.LoadSceneNow(argv[1], &error)) {
        std::fprintf(stderr, "prison_preview: %s\n", error.c_str());
        return 1;
    }
    for (const std::string& name : hide)
        if (cb::GameObject* o = cb::GameObject::Find(name)) o->SetActive(false);
    for (const std::string& name : show)
        if (cb::GameObject* o = cb::GameObject::Find(name)) ShowAll(o->transform);
    for (const auto& [name, target] : place) {
        cb::GameObject* o = cb::GameObject::Find(name);
        cb::GameObject* at = cb::GameObject::Find(target);
        if (o && at) o->transform->SetPosition(at->transform->position());
    }
    if (cb::GameObject* me = cb::GameObject::Find("ExampleCharacter"); me && movePlayer) {
        me->transform->SetPosition(player);
        me->transform->SetRotation(cb::Quaternion::Euler(0.0f, playerYaw, 0.0f));
    }
    for (const AvatarSpec& a : avatars) AddAvatar(a);
    if (const int t = HeldType(hold);
        t > 0 && ZTPlayer::mInstance && static_cast<std::size_t>(t) < ZTPlayer::mInstance->m_STProps.size())
        ZTPlayer::mInstance->m_STProps[static_cast<std::size_t>(t)].PropNum = 1;
    if (throwHeld) StageThrow(player, playerYaw, HeldType(hold));
    if (eye) AddEye(eye);
    cb::WindowOptions options;
    options.title = "prison preview";
    options.hidden = true;
    options.vsync = false;
    options.frames = frames > 0 ? frames : 5;
    options.screenshotPath = argv[2];
    return cb::RunWindowed(world, options);
}
