// prison_preview: renders a generated scene from a chosen viewpoint into a PNG, for looking at a
// layout without playing it.
//   prison_preview SCENE OUT.png [X Y Z PITCH YAW]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "controls/ControlsRegistration.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/ClientWindow.h"
#include "platform/render/RenderSystem.h"
#include "round/RoundRegistration.h"

namespace cb {
void RegisterPhysicsComponents();
}

int main(int argc, char** argv) {
    if (argc != 3 && argc != 8) {
        std::fprintf(stderr, "usage: prison_preview SCENE OUT.png [X Y Z PITCH YAW]\n");
        return 2;
    }
    cb::Prefs::UseMemory();
    cb::RegisterPhysicsComponents();
    cb::RegisterRenderComponents();
    cb::RegisterAudioTypes();
    RegisterControlsComponents();
    RegisterRoundComponents();
    cb::World world;
    std::string error;
    if (!world.LoadSceneNow(argv[1], &error)) {
        std::fprintf(stderr, "prison_preview: %s\n", error.c_str());
        return 1;
    }
    if (argc == 8) {
        cb::GameObject* eye = cb::GameObject::Create("PreviewCamera");
        eye->transform->SetPosition(
            {std::strtof(argv[3], nullptr), std::strtof(argv[4], nullptr), std::strtof(argv[5], nullptr)});
        eye->transform->SetEulerAngles({std::strtof(argv[6], nullptr), std::strtof(argv[7], nullptr), 0.0f});
        auto* camera = eye->AddComponent<cb::Camera>();
        camera->depth = 10.0f;
        camera->farClipPlane = 500.0f;
        camera->clearFlags = cb::CameraClearFlags::SolidColor;
        camera->backgroundColor = cb::Color(0.45f, 0.62f, 0.85f, 1.0f);
    }
    cb::WindowOptions options;
    options.title = "prison preview";
    options.hidden = true;
    options.vsync = false;
    options.frames = 5;
    options.screenshotPath = argv[2];
    return cb::RunWindowed(world, options);
}
