// PrefsFrameSaver: the engine system that saves the settings at the end of every frame and at shutdown.
#pragma once

#include "platform/engine/EngineSystem.h"

namespace cb {

// Add once per world (world.GetOrAddSystem<PrefsFrameSaver>()). Saves whatever store the Prefs
// facade currently uses; a frame that changed nothing costs no file access.
class PrefsFrameSaver final : public EngineSystem {
  public:
    // After every other system's frame-end hook, so changes they make land in this frame's save.
    static constexpr int kOrder = 1 << 20;

    int order() const override { return kOrder; }
    void OnFrameEnd() override;
    void OnShutdown() override;
};

}  // namespace cb
