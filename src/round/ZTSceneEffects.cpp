// Sounds, views and renderers switched by the round: sound sources answer the engine messages
// "Play" and "PlayOneShot"; an object without one stays silent.
#include "round/ZTSceneEffects.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"

#include <initializer_list>
#include <string_view>

void ZTPlaySound(cb::GameObject* holder) {
    if (holder) holder->SendMessage("Play", {}, cb::SendMessageOptions::DontRequireReceiver);
}

void ZTPlayClipOnce(cb::GameObject* holder, const std::string& clip) {
    if (holder && !clip.empty())
        holder->SendMessage("PlayOneShot", clip, cb::SendMessageOptions::DontRequireReceiver);
}

// Cameras, listeners and renderers are the render and audio libraries' behaviours, registered as
// "Camera", "AudioListener" and "MeshRenderer"; the round only switches them, so it finds them by
// their registered type name and needs none of those libraries.
namespace {
void SetEnabledByTypeName(cb::GameObject* holder, std::initializer_list<std::string_view> names,
                          bool enabled) {
    if (!holder) return;
    for (const auto& component : holder->components()) {
        const cb::TypeInfo* type = cb::TypeRegistry::Of(*component);
        if (!type) continue;
        for (std::string_view name : names)
            if (type->name == name)
                if (auto* behaviour = dynamic_cast<cb::Behaviour*>(component.get()))
                    behaviour->SetEnabled(enabled);
    }
}
}  // namespace

void ZTSetViewEnabled(cb::GameObject* holder, bool enabled) {
    SetEnabledByTypeName(holder, {"Camera", "AudioListener"}, enabled);
}

void ZTSetRendererEnabled(cb::GameObject* holder, bool enabled) {
    SetEnabledByTypeName(holder, {"MeshRenderer", "Renderer"}, enabled);
}
