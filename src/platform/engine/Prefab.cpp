// Prefab: loading, validating and caching templates; creating objects from them and copying objects.
#include "platform/engine/Prefab.h"

#include <algorithm>
#include <map>

#include "SceneLoader.h"
#include "WorldState.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace cb {

namespace {
// Turns template text into checked, cached data and creates objects from templates or from live
// ones. Load tries the cache and then the file; FromTextIn parses, validates and stores.
// Validation loads nested templates through Load again, so the stack of names in progress is what
// ends a cycle. Copying a live object takes the same road: it is dumped to a definition, filtered,
// validated and built.
std::map<std::string, std::shared_ptr<const detail::PrefabData>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const detail::PrefabData>, std::less<>> cache;
    return cache;
}

// Templates being validated right now: a template that contains itself would never finish.
std::vector<std::string>& LoadingStack() {
    static std::vector<std::string> stack;
    return stack;
}

// The empty Prefab returned here tests as false, which is how callers see the failure.
Prefab Failed(const std::string& message, std::string* error) {
    Log::Error(message);
    if (error) *error = message;
    return Prefab();
}
}  // namespace

Prefab Prefab::FromText(std::string_view text, std::string_view name, std::string* error) {
    return FromTextIn(text, name, std::string(name) + " (text)", error);
}

Prefab Prefab::FromTextIn(std::string_view text, std::string_view name, const std::string& file,
                          std::string* error) {
    auto& stack = LoadingStack();
    // If A contains B and B contains A, the stack holds A and B when A is asked for again, and the
    // load ends here instead of recursing.
    if (std::find(stack.begin(), stack.end(), name) != stack.end())
        return Failed(file + ": template \"" + std::string(name) + "\" contains itself", error);
    std::string parseError;
    std::optional<Value> root = Value::Parse(text, &parseError);
    if (!root) return Failed(file + ": malformed JSON: " + parseError, error);
    std::vector<std::string> errors;
    stack.emplace_back(name);
    detail::ValidateObjectDef(*root, file, "", errors, 0);
    // Popped before the errors are looked at, so a failed template does not stay marked as in
    // progress.
    stack.pop_back();
    if (!errors.empty()) {
        std::string all;
        // Only the first 20 problems go into the message.
        for (std::size_t i = 0; i < errors.size() && i < 20; ++i) all += (i ? "\n" : "") + errors[i];
        return Failed(all, error);
    }
    auto data =
        std::make_shared<detail::PrefabData>(detail::PrefabData{std::string(name), file, std::move(*root)});
    Prefab p;
    p.data_ = data;
    // Stored only after validation, so a failed template is tried afresh next time. An earlier
    // entry of the same name is replaced, while handles to the old data keep it.
    Cache()[std::string(name)] = data;
    return p;
}

Prefab Prefab::Load(std::string_view name, std::string* error) {
    if (auto it = Cache().find(name); it != Cache().end()) {
        Prefab p;
        p.data_ = it->second;
        return p;
    }
    auto& stack = LoadingStack();
    // Checked before the file is touched, so a cycle does not read it again.
    if (std::find(stack.begin(), stack.end(), name) != stack.end())
        return Failed("template \"" + std::string(name) + "\" contains itself", error);
    auto path = Assets::TemplatePath(name);
    if (!path) return Failed("template name \"" + std::string(name) + "\" is not a plain name", error);
    std::string text, reason;
    if (!detail::ReadTextFile(path->string(), text, reason))
        return Failed(path->string() + ": " + reason, error);
    return FromTextIn(text, name, path->string(), error);
}

void Prefab::ClearCache() {
    // Handles still held keep their data alive; only the cache lets go.
    Cache().clear();
}

const std::string& Prefab::name() const {
    // A static string, because the function returns a reference even for an empty handle.
    static const std::string none;
    return data_ ? data_->name : none;
}

// ---- Object's creation functions ------------------------------------------------------------

GameObject* Object::Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation) {
    if (!prefab) {
        Log::Error("Instantiate: the template is missing");
        return nullptr;
    }
    // The object is built in the current world, and the placement given here replaces the one in
    // the template's root.
    return detail::InstantiateDef(detail::Current(), prefab.data()->root, prefab.data()->file, &position,
                                  &rotation);
}

GameObject* Object::Instantiate(const Prefab& prefab) {
    if (!prefab) {
        Log::Error("Instantiate: the template is missing");
        return nullptr;
    }
    // The null placement leaves the root where the template puts it.
    return detail::InstantiateDef(detail::Current(), prefab.data()->root, prefab.data()->file, nullptr,
                                  nullptr);
}

namespace {
// Drops components the registry cannot rebuild, and says so once per type.
void KeepRegistered(Value& def) {
    if (const Value* comps = def.Find("components")) {
        Value kept = Value::MakeArray();
        for (const Value& c : comps->asArray()) {
            // DumpObjectValue writes "registered": false for types the registry does not know; an
            // entry without the key is kept.
            if (const Value* r = c.Find("registered"); r && !r->asBool(true)) {
                Log::Warning("Instantiate: component " + c.Find("type")->asString() +
                             " is not registered; not copied");
                continue;
            }
            kept.Push(c);
        }
        def.Set("components", std::move(kept));
    }
    if (const Value* children = def.Find("children")) {
        Value list = *children;
        Value fixed = Value::MakeArray();
        for (const Value& c : list.asArray()) {
            // The list elements are const, so each child is copied, filtered and pushed to a new
            // list that replaces the old one.
            Value copy = c;
            KeepRegistered(copy);
            fixed.Push(std::move(copy));
        }
        def.Set("children", std::move(fixed));
    }
}
}  // namespace

GameObject* Object::Instantiate(const GameObject* original, const Vector3& position,
                                const Quaternion& rotation) {
    if (!original || !original->alive()) {
        Log::Error("Instantiate: the original object is missing");
        return nullptr;
    }
    // The dump records the values of this moment, so later changes to the original do not reach
    // the copy.
    Value def = World::DumpObject(*original);
    KeepRegistered(def);
    std::vector<std::string> errors;
    // A copy must pass the same checks as a file, including the depth limit; any error means no
    // object is made.
    detail::ValidateObjectDef(def, "copy of " + original->path(), "", errors, 0);
    for (const std::string& e : errors) Log::Error(e);
    if (!errors.empty()) return nullptr;
    // The copy goes into the original's world, not into the current one as with a template.
    detail::WorldState& w = original->world().state();
    return detail::InstantiateDef(w, def, "copy of " + original->path(), &position, &rotation);
}

}  // namespace cb
