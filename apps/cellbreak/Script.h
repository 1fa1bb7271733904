// The client's line script: parsing into steps.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cb::client {

// One line of a script. Words are split at spaces; "double quotes" keep spaces in one word.
//   step N                       run N frames
//   tap OBJECT | click OBJECT    tap an active object (name or slash path): a widget with a
//                                UICollider gets a real finger at its place on the screen (two
//                                frames, ScriptTouch.h), any other object the "OnClick" message
//   type TEXT                    typed text for the selected text field, then one frame
//   key NAME                     press a key for the next frame ("space", "a", "escape", ...)
//   set KEY int|float|string V   write a stored setting
//   dump FILE                    the whole scene's registered state as JSON
//   dump OBJECT FILE             one object's
//   quit                         stop here
// Blank lines and lines starting with '#' are skipped.
struct ScriptStep {
    enum class Kind { Step, Tap, Click, Key, Set, Dump, Quit, Extension };
    Kind kind = Kind::Step;
    int line = 0;
    std::vector<std::string> words;  // the line's words, the command first
    long long frames = 0;            // Step
};

struct Script {
    std::vector<ScriptStep> steps;
};

// Commands that other parts of the client add (a screenshot, say); their words are checked by
// their own handler when run.
using ExtensionNames = std::vector<std::string>;

// Splits one line into words; nothing for an unterminated quote.
std::optional<std::vector<std::string>> SplitScriptWords(std::string_view line);

// Parses a whole script. On a bad line answers nothing and sets *error to "line N: ...".
std::optional<Script> ParseScript(std::string_view text, const ExtensionNames& extensions,
                                  std::string* error);

}  // namespace cb::client
