// Runs a parsed script against the world between frames.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Script.h"

namespace cb {
class World;
}

namespace cb::client {

// Work a command leaves for the frames after it: run `action` (when set; false fails the script
// with its error), then `frames` frames, before the script goes on. A tap through the widget
// toolkit is a finger that goes down, one frame, the finger lifts, one frame.
struct ScriptLater {
    std::function<bool(std::string& error)> action;
    long long frames = 0;
};

// Sends "OnClick" to the active object at `path` (name or slash path) through the message
// registry; false with a reason when there is no such object or nothing on it takes the message.
// `command` names the script command in the reason.
bool SendClickMessage(World& world, const std::string& command, const std::string& path, std::string& error);

class ScriptRunner {
  public:
    // A command added by another part of the client; answers false with a reason on failure and
    // may leave work for the next frames in `later`. An extension named "tap" or "click" replaces
    // the built-in delivery of those commands.
    using Extension =
        std::function<bool(const ScriptStep& step, std::string& error, std::vector<ScriptLater>& later)>;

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
    bool Dump(const ScriptStep& s, std::string& error);
    bool Set(const ScriptStep& s, std::string& error);

    Script script_;
    World& world_;
    std::map<std::string, Extension> extensions_;
    std::size_t next_ = 0;
    std::deque<ScriptLater> later_;
    int laterLine_ = 0;  // the line that left the work in later_
    // Named buttons a "key" line pressed, let go when the script next advances (after its frame).
    std::vector<std::string> pressedButtons_;
};

}  // namespace cb::client
