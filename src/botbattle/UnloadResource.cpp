// Emptying the asset caches at the end of a scene.
#include "botbattle/UnloadResource.h"

#include "platform/anim/AnimationClip.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Application.h"

// Meshes: the renderer's shapes are built in code and kept for the process; the meshes a scene
// loads come with its templates, so dropping the unused templates frees them.
void UnloadResource::OnDestroy() {
    cb::AudioClips::UnloadAll();
    cb::Application::UnloadUnusedAssets();
    cb::AnimationClips::UnloadAll();
}
