// The rocket and grenade models hidden after a shot and shown again after the reload time.
#include "botbattle/Gun.h"

#include "platform/engine/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace {

void ShowModel(const char* name, bool shown) {
    if (cb::GameObject* go = cb::GameObject::Find(name))
        if (auto* renderer = go->GetComponent<cb::MeshRenderer>()) renderer->SetEnabled(shown);
}

}  // namespace

void Gun::RPGLanucherEffect(int i) {
    ShowModel("qiang_5_1", false);
    if (i > 1) StartCoroutine(ShowLater("qiang_5_1", kRocketReload));
}

void Gun::GrenadeEffect(int i) {
    ShowModel("qiang_6", false);
    if (i > 1) StartCoroutine(ShowLater("qiang_6", kGrenadeReload));
}

cb::Task Gun::ShowLater(const char* model, float seconds) {
    co_await cb::Seconds(seconds);
    ShowModel(model, true);
}
