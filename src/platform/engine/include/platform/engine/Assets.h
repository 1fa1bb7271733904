// Assets: where scenes and templates are found on disk, by name.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace cb {

// Layout under the root: scenes/NAME.json, templates/NAME.json. The root is, in order: the last
// SetRoot, the CELLBREAK_ASSETS environment variable, the assets folder of the source tree.
class Assets {
  public:
    static void SetRoot(std::filesystem::path root);
    static std::filesystem::path root();
    // The file of a named asset, or nothing when the name is not a plain name (empty, '/', '\',
    // "..", a leading '.'), so a name from outside cannot reach a file outside the root.
    static std::optional<std::filesystem::path> ScenePath(std::string_view name);
    static std::optional<std::filesystem::path> TemplatePath(std::string_view name);
    static bool IsPlainName(std::string_view name);
};

}  // namespace cb
