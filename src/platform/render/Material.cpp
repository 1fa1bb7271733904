// Material: the named materials the scenes share.
#include "platform/render/Material.h"

#include <map>

namespace cb {

namespace {
// Keeps shared materials in a map by name that is built on first use, so registering during static
// initialisation works. Find hands out the registered object itself, not a copy, so a change to it
// shows for every holder.
std::map<std::string, std::shared_ptr<Material>, std::less<>>& Library() {
    static std::map<std::string, std::shared_ptr<Material>, std::less<>> library;
    return library;
}
}  // namespace

Material::Material(std::string name_, Color color_) : name(std::move(name_)), color(color_) {}

std::shared_ptr<Material> Material::Find(std::string_view name) {
    auto& lib = Library();
    auto it = lib.find(name);
    return it == lib.end() ? nullptr : it->second;
}

void Material::Register(std::shared_ptr<Material> material) {
    if (!material) return;
    std::string key = material->name;
    // A later material of the same name replaces the earlier one; existing holders keep the old
    // object.
    Library()[key] = std::move(material);
}

const std::shared_ptr<Material>& Material::Default() {
    static const std::shared_ptr<Material> material =
        std::make_shared<Material>("Default", Color(0.72f, 0.72f, 0.72f, 1.0f));
    return material;
}

}  // namespace cb
