// Runs a parsed script against the world between frames.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "Script.h"

namespace cb {
class World;
}

namespace cb::client {

class ScriptRunner {
  public:
    // A command added by another part of the client; answers false with a reason on failure.
    // An extension named "tap" or "click" replaces the built-in delivery of those commands.
    using Extension = std::function<bool(const ScriptStep& step, std::string& error)>;

    ScriptRunner(Script script, World& world, std::map<std::string, Extension> extensions = {});

    enum class Next {
        Frames,  // run `frames` frames, then call Advance again
        Quit,    // the script said quit
        Done,    // no steps left
        Failed,  // a step failed; see the error
    };
    // Runs the steps that need no frame, up to the next "step N".
    Next Advance(long long& frames, std::string& error);

  private:
    bool Run(const ScriptStep& s, std::string& error);
    bool Deliver(const ScriptStep& s, std::string& error);
    bool Dump(const ScriptStep& s, std::string& error);
    bool Set(const ScriptStep& s, std::string& error);

    Script script_;
    World& world_;
    std::map<std::string, Extension> extensions_;
    std::size_t next_ = 0;
};

}  // namespace cb::client
