// prison_preview: renders a generated scene from a chosen viewpoint into a PNG, for looking at a
// layout without playing it.
//   prison_preview SCENE OUT.png [X Y Z PITCH YAW] [--hide OBJECT]... [--show OBJECT]...
//                  [--place OBJECT TARGET]...
// --hide switches an object off (e.g. "Panel(Lobby)"); --show switches an object and everything
// below it on (e.g. "Panel(YouWin)"), as the panel director shows a panel; --place puts an object
// where another one stands (e.g. the portal at "SpawnPosition/EntrancePosition").
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "controls/ControlsRegistration.h"
#include "frontend/FrontendRegistration.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/ClientWindow.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UI.h"
#include "progress/ProgressTypes.h"
#include "round/RoundRegistration.h"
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

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    std::vector<std::string> hide, show;
    std::vector<std::pair<std::string, std::string>> place;
    int positional = 0;
    char** eye = nullptr;
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "--hide") == 0 && i + 1 < argc) {
            hide.emplace_back(argv[++i]);
        } else if (std::strcmp(argv[i], "--show") == 0 && i + 1 < argc) {
            show.emplace_back(argv[++i]);
        } else if (std::strcmp(argv[i], "--place") == 0 && i + 2 < argc) {
            place.emplace_back(argv[i + 1], argv[i + 2]);
            i += 2;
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
    if (eye) AddEye(eye);
    cb::WindowOptions options;
    options.title = "prison preview";
    options.hidden = true;
    options.vsync = false;
    options.frames = 5;
    options.screenshotPath = argv[2];
    return cb::RunWindowed(world, options);
}
