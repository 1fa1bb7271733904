// WindowScript: runs a line script inside the windowed loop, so a screenshot can show a screen a
// person reaches by clicks (the terms, a round, a menu opening).
#pragma once

#include <string>

#include "ScriptRunner.h"
#include "platform/engine/EngineSystem.h"

namespace cb::client {

// After the window's own input (-100) and before the adverts (90) and the widget toolkit (100), so
// an injected touch is routed in the frame it goes down. A failed step logs and ends the run.
class WindowScript final : public EngineSystem {
  public:
    WindowScript(ScriptRunner runner, std::string file)
        : runner_(std::move(runner)), file_(std::move(file)) {}
    int order() const override { return 50; }
    void OnFrameStart() override;

  private:
    ScriptRunner runner_;
    std::string file_;
    long long pending_ = 0;
    bool done_ = false;
};

}  // namespace cb::client
