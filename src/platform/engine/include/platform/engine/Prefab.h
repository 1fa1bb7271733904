// Prefab: a template of a game object hierarchy loaded from assets/templates/NAME.json.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace cb {

namespace detail {
struct PrefabData;
}

// A shared, immutable handle; cheap to copy. Loaded templates are cached by name until
// Application::UnloadUnusedAssets or Prefab::ClearCache.
class Prefab {
  public:
    Prefab() = default;
    // Loads (or takes from the cache) the template NAME. An invalid Prefab when the file is missing
    // or malformed; the reason is logged and, if asked, put in *error.
    static Prefab Load(std::string_view name, std::string* error = nullptr);
    // A template from JSON text (tests and tools), cached under `name` as if loaded from a file.
    static Prefab FromText(std::string_view text, std::string_view name, std::string* error = nullptr);
    static void ClearCache();

    bool valid() const { return static_cast<bool>(data_); }
    explicit operator bool() const { return valid(); }
    const std::string& name() const;
    const std::shared_ptr<const detail::PrefabData>& data() const { return data_; }

  private:
    static Prefab FromTextIn(std::string_view text, std::string_view name, const std::string& file,
                             std::string* error);
    std::shared_ptr<const detail::PrefabData> data_;
};

}  // namespace cb
