// Sounds through the audio library's sound sources; cameras, listeners and renderers switched by
// their registered type names ("Camera", "AudioListener", "MeshRenderer"), so that the round rules
// need neither the renderer nor a window to run.
#include "round/ZTSceneEffects.h"

#include <initializer_list>
#include <string_view>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"

namespace {

// Sound requests look up one AudioSource on the holder, while view and renderer switches walk its
// components by registered name. A null holder or an absent component turns each request into a
// no-op, so callers need no checks of their own.
cb::AudioSource* SourceOf(cb::GameObject* holder) {
    return holder ? holder->GetComponent<cb::AudioSource>() : nullptr;
}

void SetEnabledByTypeName(cb::GameObject* holder, std::initializer_list<std::string_view> names,
                          bool enabled) {
    if (!holder) return;
    for (const auto& component : holder->components()) {
        const cb::TypeInfo* type = cb::TypeRegistry::Of(*component);
        // A component without registered type information cannot be matched by name, so it is
        // passed over.
        if (!type) continue;
        // The name must match exactly, and the walk goes on after a match, so one call switches
        // both the camera and the listener of a holder.
        for (std::string_view name : names)
            if (type->name == name)
                if (auto* behaviour = dynamic_cast<cb::Behaviour*>(component.get()))
                    behaviour->SetEnabled(enabled);
    }
}

}  // namespace

void ZTPlaySound(cb::GameObject* holder) {
    if (cb::AudioSource* source = SourceOf(holder)) source->Play();
}

void ZTPlayClipOnce(cb::GameObject* holder, const std::string& clip) {
    if (clip.empty()) return;
    if (cb::AudioSource* source = SourceOf(holder)) source->PlayOneShot(clip);
}

void ZTSetLoopingSound(cb::GameObject* holder, bool playing) {
    cb::AudioSource* source = SourceOf(holder);
    if (!source) return;
    if (playing) {
        // The loop flag is set before Play so that the sound starts out looping.
        source->SetLoop(true);
        source->Play();
    } else {
        source->Stop();
        // Clearing the flag keeps a later ZTPlaySound on the same source from looping.
        source->SetLoop(false);
    }
}

void ZTSetViewEnabled(cb::GameObject* holder, bool enabled) {
    SetEnabledByTypeName(holder, {"Camera", "AudioListener"}, enabled);
}

void ZTSetRendererEnabled(cb::GameObject* holder, bool enabled) {
    SetEnabledByTypeName(holder, {"MeshRenderer"}, enabled);
}
