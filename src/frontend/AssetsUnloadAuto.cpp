// AssetsUnloadAuto: releases memory on request: every asset nothing uses, then every loaded sound clip.
#include "frontend/AssetsUnloadAuto.h"

#include "platform/audio/AudioClip.h"
#include "platform/engine/Application.h"

void AssetsUnloadAuto::UnloadAssetsMyself() {
    cb::Application::UnloadUnusedAssets();
    cb::AudioClips::UnloadAll();
}
