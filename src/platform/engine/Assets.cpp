// Assets: the asset root and the files of named scenes and templates.
#include "platform/engine/Assets.h"

#include <cstdlib>

#ifndef CELLBREAK_DEFAULT_ASSETS
// A relative path, so this fallback depends on the working directory of the process.
#define CELLBREAK_DEFAULT_ASSETS "assets"
#endif

namespace cb {

namespace {
std::optional<std::filesystem::path>& SetRootValue() {
    static std::optional<std::filesystem::path> root;
    return root;
}

// The name is checked before it becomes part of a path. With root "assets", folder "scenes" and
// name "intro" the result is assets/scenes/intro.json; whether the file exists is not tested.
std::optional<std::filesystem::path> FileOf(const char* folder, std::string_view name) {
    if (!Assets::IsPlainName(name)) return std::nullopt;
    return Assets::root() / folder / (std::string(name) + ".json");
}
}  // namespace

void Assets::SetRoot(std::filesystem::path root) {
    SetRootValue() = std::move(root);
}

// An explicit root wins over the environment variable, which wins over the built-in default. An
// empty variable counts as unset.
std::filesystem::path Assets::root() {
    if (SetRootValue()) return *SetRootValue();
    if (const char* env = std::getenv("CELLBREAK_ASSETS"); env && *env) return env;
    return CELLBREAK_DEFAULT_ASSETS;
}

bool Assets::IsPlainName(std::string_view name) {
    // Refusing a leading dot rules out "." and "..". Separators fail the character test below, so
    // "a..b" passes but remains a single file name.
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-' || c == ' ' || c == '(' || c == ')' || c == '.';
        if (!ok) return false;
    }
    return true;
}

std::optional<std::filesystem::path> Assets::ScenePath(std::string_view name) {
    return FileOf("scenes", name);
}
std::optional<std::filesystem::path> Assets::TemplatePath(std::string_view name) {
    return FileOf("templates", name);
}

}  // namespace cb
