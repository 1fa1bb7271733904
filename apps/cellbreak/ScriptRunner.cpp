// Runs a parsed script against the world between frames.
#include "ScriptRunner.h"

#include <fstream>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/DesktopKeys.h"

namespace cb::client {

// Works through a parsed script in slices: Advance runs steps until one needs frames, hands that
// count to the caller, and resumes from next_ and later_ on the following call. Run carries out
// one step, either with the built-in code or through a handler in extensions_. Work that a handler
// leaves goes into later_, which Advance empties before it reads another step, so a tap has
// pressed and lifted before the next line begins. Failures travel up as false with a reason, and
// Advance puts the line number in front.
ScriptRunner::ScriptRunner(Script script, World& world, std::map<std::string, Extension> extensions)
    : script_(std::move(script)), world_(world), extensions_(std::move(extensions)) {}

ScriptRunner::Next ScriptRunner::Advance(long long& frames, std::string& error) {
    // Released here and not in Run, so the frames between two Advance calls see the button held.
    // With two key lines followed by "step 1", both buttons are down for that one frame.
    for (const std::string& button : pressedButtons_) Input::SetButton(button, false);
    pressedButtons_.clear();
    while (!later_.empty() || next_ < script_.steps.size()) {
        if (!later_.empty()) {
            ScriptLater work = std::move(later_.front());
            later_.pop_front();
            if (work.action && !work.action(error)) {
                // next_ has already moved past the step that queued this work, so the line comes
                // from laterLine_. Clearing the queue drops what depended on the failed action,
                // such as the lift after a refused touch.
                error = "line " + std::to_string(laterLine_) + ": " + error;
                later_.clear();
                return Next::Failed;
            }
            if (work.frames > 0) {
                frames = work.frames;
                return Next::Frames;
            }
            continue;
        }
        const ScriptStep& s = script_.steps[next_++];
        if (s.kind == ScriptStep::Kind::Quit) return Next::Quit;
        if (s.kind == ScriptStep::Kind::Step) {
            // A zero count goes straight on to the next step, so the caller is not asked to wait
            // for zero frames.
            if (s.frames == 0) continue;
            frames = s.frames;
            return Next::Frames;
        }
        if (!Run(s, error)) {
            error = "line " + std::to_string(s.line) + ": " + error;
            return Next::Failed;
        }
    }
    return Next::Done;
}

// True means the step is finished or its remaining work is queued. A break from the switch leads
// to the extension lookup; Quit and Step are dealt with in Advance before this call.
bool ScriptRunner::Run(const ScriptStep& s, std::string& error) {
    switch (s.kind) {
        case ScriptStep::Kind::Tap:
        case ScriptStep::Kind::Click:
            // The widget toolkit may take taps and clicks over (press, release, click).
            if (extensions_.count(s.words[0])) break;
            return SendClickMessage(world_, s.words[0], s.words[1], error);
        case ScriptStep::Kind::Key: {
            // As the window would: the key itself and the button it stands for.
            const KeyCode key = *KeyCodeFromName(s.words[1]);
            Input::PressKey(key);
            if (const char* button = DesktopButtonOf(key)) {
                Input::SetButton(button, true);
                pressedButtons_.push_back(button);
            }
            return true;
        }
        case ScriptStep::Kind::Set:
            return Set(s, error);
        case ScriptStep::Kind::Dump:
            return Dump(s, error);
        case ScriptStep::Kind::Extension:
            break;
        default:
            return true;
    }
    auto it = extensions_.find(s.words[0]);
    if (it == extensions_.end()) {
        error = "no handler for \"" + s.words[0] + "\"";
        return false;
    }
    // Collected in a local list first, so a handler that fails halfway leaves nothing in later_.
    // One laterLine_ is enough because the queue is empty again before another step runs.
    std::vector<ScriptLater> later;
    if (!it->second(s, error, later)) return false;
    for (ScriptLater& work : later) later_.push_back(std::move(work));
    laterLine_ = s.line;
    return true;
}

bool SendClickMessage(World& world, const std::string& command, const std::string& path, std::string& error) {
    GameObject* target = world.Find(path);
    if (!target) {
        error = command + ": no active object \"" + path + "\"";
        return false;
    }
    // SendMessage's result is not used here, so the receiver is looked for beforehand in the type
    // information of each component. Components without type information are passed over.
    bool receiver = false;
    for (auto& c : target->components())
        if (const TypeInfo* info = TypeRegistry::Of(*c); info && info->FindMessage("OnClick"))
            receiver = true;
    if (!receiver) {
        error = command + ": \"" + path + "\" has nothing that takes a click (no OnClick receiver)";
        return false;
    }
    target->SendMessage("OnClick");
    return true;
}

bool ScriptRunner::Set(const ScriptStep& s, std::string& error) {
    const std::string &key = s.words[1], &type = s.words[2], &value = s.words[3];
    try {
        // A type other than "int" or "float" is stored as a string. Text with no leading number,
        // or a number out of range, makes the conversion throw before anything is stored.
        if (type == "int")
            Prefs::SetInt(key, std::stoi(value));
        else if (type == "float")
            Prefs::SetFloat(key, std::stof(value));
        else
            Prefs::SetString(key, value);
    } catch (const std::exception&) {
        error = "set: bad value \"" + value + "\"";
        return false;
    }
    return true;
}

bool ScriptRunner::Dump(const ScriptStep& s, std::string& error) {
    Value dump;
    // Two words are the command and the file, which dumps the whole scene; otherwise words[1]
    // names the object. The file is the last word in both forms.
    if (s.words.size() == 2) {
        dump = world_.DumpScene();
    } else {
        GameObject* target = world_.Find(s.words[1]);
        if (!target) {
            error = "dump: no active object \"" + s.words[1] + "\"";
            return false;
        }
        dump = World::DumpObject(*target);
    }
    const std::string& file = s.words.back();
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << dump.Dump(2) << "\n";
    // Closed before the check, so an error while flushing the buffered text is reported as well as
    // a failed open.
    out.close();
    if (!out) {
        error = "dump: cannot write \"" + file + "\"";
        return false;
    }
    return true;
}

}  // namespace cb::client
