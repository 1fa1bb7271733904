// The client's line script: splitting lines into words and checking each command.
#include "Script.h"

#include <algorithm>
#include <charconv>

#include "platform/engine/Input.h"

namespace cb::client {

namespace {
// Accepts only a word that is a number to its last character: "12x" reads 12 but stops at the x,
// so it fails. Leading spaces and "+" fail too.
bool ParseInt(const std::string& s, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

// `w` still holds the command, so a complete line has four words: set, key, type, value. A string
// value is taken as it is, even when empty.
bool ValidSetting(const std::vector<std::string>& w, std::string& why) {
    if (w.size() != 4) {
        why = "set needs a key, a type (int, float or string) and a value";
        return false;
    }
    const std::string& type = w[2];
    if (type == "int") {
        long long v = 0;
        // Reading into 64 bits first lets 2147483648 parse and then fail the range check; a number
        // too big for 64 bits already fails in ParseInt.
        if (!ParseInt(w[3], v) || v < INT32_MIN || v > INT32_MAX) {
            why = "set: \"" + w[3] + "\" is not a 32-bit integer";
            return false;
        }
    } else if (type == "float") {
        float f = 0;
        auto [p, ec] = std::from_chars(w[3].data(), w[3].data() + w[3].size(), f);
        if (ec != std::errc() || p != w[3].data() + w[3].size() || w[3].empty()) {
            why = "set: \"" + w[3] + "\" is not a number";
            return false;
        }
    } else if (type != "string") {
        why = "set: the type must be int, float or string, not \"" + type + "\"";
        return false;
    }
    return true;
}

// `w` must hold at least the command word; ParseScript skips lines without words before calling
// this.
std::optional<ScriptStep> ParseStep(std::vector<std::string> w, const ExtensionNames& ext, std::string& why) {
    ScriptStep s;
    const std::string& cmd = w[0];
    std::size_t n = w.size();
    if (cmd == "step") {
        s.kind = ScriptStep::Kind::Step;
        // The count goes straight into the step, and 0 is allowed.
        if (n != 2 || !ParseInt(w[1], s.frames) || s.frames < 0) {
            why = "step needs a frame count >= 0";
            return std::nullopt;
        }
    } else if (cmd == "tap" || cmd == "click") {
        s.kind = cmd == "tap" ? ScriptStep::Kind::Tap : ScriptStep::Kind::Click;
        if (n != 2) {
            why = cmd + " needs one object name or path";
            return std::nullopt;
        }
    } else if (cmd == "key") {
        s.kind = ScriptStep::Kind::Key;
        if (n != 2 || !KeyCodeFromName(w[1])) {
            why = "key needs a known key name (space, return, escape, a..z, 0..9, f1..f12, arrows)";
            return std::nullopt;
        }
    } else if (cmd == "set") {
        s.kind = ScriptStep::Kind::Set;
        if (!ValidSetting(w, why)) return std::nullopt;
    } else if (cmd == "dump") {
        s.kind = ScriptStep::Kind::Dump;
        if (n != 2 && n != 3) {
            why = "dump needs a file, or an object and a file";
            return std::nullopt;
        }
    } else if (cmd == "quit") {
        s.kind = ScriptStep::Kind::Quit;
        if (n != 1) {
            why = "quit takes nothing";
            return std::nullopt;
        }
    } else if (std::find(ext.begin(), ext.end(), cmd) != ext.end()) {
        // Looked up after the built-in commands, so an extension cannot replace one of them. The
        // word "type" has no branch above and passes only when listed here.
        s.kind = ScriptStep::Kind::Extension;
    } else {
        why = "unknown command \"" + cmd + "\"";
        return std::nullopt;
    }
    // Moved last, because `cmd` refers to a string inside `w`.
    s.words = std::move(w);
    return s;
}
}  // namespace

std::optional<std::vector<std::string>> SplitScriptWords(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        std::string word;
        // A quote counts only at the start of a word: a"b c" gives the two words a"b and c". There
        // is no escape for a quote inside quotes, and "" gives an empty word.
        if (line[i] == '"') {
            std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) return std::nullopt;
            word = std::string(line.substr(i + 1, close - i - 1));
            // Scanning resumes right behind the closing quote, so "a"b becomes two words even
            // without a space.
            i = close + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

std::optional<Script> ParseScript(std::string_view text, const ExtensionNames& extensions,
                                  std::string* error) {
    Script script;
    int lineNo = 0;
    while (!text.empty()) {
        std::size_t nl = text.find('\n');
        // On a last line without a newline `nl` is npos, and substr then takes all the rest. A
        // carriage return stays in the line, where the splitter treats it as a blank.
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        // Counted before blank and comment lines are skipped, so the number matches the line in
        // the text.
        ++lineNo;
        auto words = SplitScriptWords(line);
        std::string why;
        if (!words) why = "unterminated quote";
        if (words && (words->empty() || (*words)[0].starts_with("#"))) continue;
        std::optional<ScriptStep> step;
        if (words) step = ParseStep(std::move(*words), extensions, why);
        if (!step) {
            // The first bad line ends the parse and drops the steps gathered so far; `error` may
            // be null.
            if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        }
        step->line = lineNo;
        script.steps.push_back(std::move(*step));
    }
    return script;
}

}  // namespace cb::client
