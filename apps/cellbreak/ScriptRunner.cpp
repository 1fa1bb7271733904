// Runs a parsed script against the world between frames.
#include "ScriptRunner.h"

#include <fstream>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/prefs/Prefs.h"

namespace cb::client {

ScriptRunner::ScriptRunner(Script script, World& world, std::map<std::string, Extension> extensions)
    : script_(std::move(script)), world_(world), extensions_(std::move(extensions)) {}

ScriptRunner::Next ScriptRunner::Advance(long long& frames, std::string& error) {
    while (next_ < script_.steps.size()) {
        const ScriptStep& s = script_.steps[next_++];
        if (s.kind == ScriptStep::Kind::Quit) return Next::Quit;
        if (s.kind == ScriptStep::Kind::Step) {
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

bool ScriptRunner::Run(const ScriptStep& s, std::string& error) {
    switch (s.kind) {
        case ScriptStep::Kind::Tap:
        case ScriptStep::Kind::Click:
            // The widget toolkit may take taps and clicks over (press, release, click).
            if (auto it = extensions_.find(s.words[0]); it != extensions_.end()) return it->second(s, error);
            return Deliver(s, error);
        case ScriptStep::Kind::Key:
            Input::PressKey(*KeyCodeFromName(s.words[1]));
            return true;
        case ScriptStep::Kind::Set:
            return Set(s, error);
        case ScriptStep::Kind::Dump:
            return Dump(s, error);
        case ScriptStep::Kind::Extension: {
            auto it = extensions_.find(s.words[0]);
            if (it == extensions_.end()) {
                error = "no handler for \"" + s.words[0] + "\"";
                return false;
            }
            return it->second(s, error);
        }
        default:
            return true;
    }
}

// A tap or click reaches the object as the "OnClick" message, which buttons register.
bool ScriptRunner::Deliver(const ScriptStep& s, std::string& error) {
    GameObject* target = world_.Find(s.words[1]);
    if (!target) {
        error = s.words[0] + ": no active object \"" + s.words[1] + "\"";
        return false;
    }
    bool receiver = false;
    for (auto& c : target->components())
        if (const TypeInfo* info = TypeRegistry::Of(*c); info && info->FindMessage("OnClick"))
            receiver = true;
    if (!receiver) {
        error = s.words[0] + ": \"" + s.words[1] + "\" has nothing that takes a click (no OnClick receiver)";
        return false;
    }
    target->SendMessage("OnClick");
    return true;
}

bool ScriptRunner::Set(const ScriptStep& s, std::string& error) {
    const std::string &key = s.words[1], &type = s.words[2], &value = s.words[3];
    try {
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
    out.close();
    if (!out) {
        error = "dump: cannot write \"" + file + "\"";
        return false;
    }
    return true;
}

}  // namespace cb::client
