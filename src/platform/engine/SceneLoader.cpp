// Scenes and templates from JSON: validation, staged building, field assignment and dumps.
#include "SceneLoader.h"

#include <fstream>
#include <set>
#include <sstream>

#include "WorldState.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"

namespace cb::detail {

namespace {
// Turns JSON scenes and templates into live objects, and live objects back into JSON. Definitions
// are validated before they are built, so the building code reads keys without checking their
// types. Builder creates the objects under inactive roots and queues their field values,
// ApplyFields sets those once every object exists, and Activate then lets the behaviours' hooks
// run. A scene load destroys the old scene only after the new one has been built without errors.
constexpr int kMaxHierarchyDepth = 24;
constexpr std::size_t kMaxReportedErrors = 20;

// A key outside this set is an error, so a new key must be added here as well as read in the
// Builder. The keys that dumps write are accepted so that a dump can be built again.
const std::set<std::string, std::less<>> kObjectKeys = {
    "name",       "tag",      "layer",    "active",    "position", "rotation",         "scale",
    "components", "children", "template", "overrides", "path",     "activeInHierarchy"};  // the last two:
                                                                                          // dumps
const std::set<std::string, std::less<>> kComponentKeys = {"type", "enabled", "fields", "registered"};

// Gives every message the same start, such as: level.json: object "Car/Wheel": and then the
// problem.
std::string ObjectContext(const std::string& file, const std::string& path) {
    return file + ": object \"" + path + "\": ";
}

// Both counts are inclusive.
bool IsNumberList(const Value& v, std::size_t minCount, std::size_t maxCount) {
    if (!v.isArray() || v.size() < minCount || v.size() > maxCount) return false;
    for (const Value& e : v.asArray())
        if (!e.isNumber()) return false;
    return true;
}

// Checks only that the fields exist. Whether a value suits its field shows later, when ApplyFields
// reads it.
void ValidateFields(const TypeInfo& info, const Value& fields, const std::string& context,
                    std::vector<std::string>& errors) {
    if (!fields.isObject()) {
        errors.push_back(context + "\"fields\" must be an object");
        return;
    }
    for (const auto& [field, value] : fields.asObject())
        if (!info.FindField(field))
            errors.push_back(context + "field \"" + field + "\": " + info.name +
                             " has no registered field of that name");
}

// Collects problems instead of stopping at the first, and returns early only where the remaining
// checks would have nothing to work on.
void ValidateComponent(const Value& c, const std::string& context, std::vector<std::string>& errors) {
    if (!c.isObject()) {
        errors.push_back(context + "a component entry must be an object");
        return;
    }
    for (const auto& [key, value] : c.asObject())
        if (!kComponentKeys.count(key)) errors.push_back(context + "unknown component key \"" + key + "\"");
    const Value* type = c.Find("type");
    if (!type || !type->isString()) {
        errors.push_back(context + "a component needs a \"type\" text");
        return;
    }
    std::string cctx = context + "component \"" + type->asString() + "\": ";
    const TypeInfo* info = TypeRegistry::Find(type->asString());
    // A type that is registered but has no create function counts as unknown too, since it cannot
    // be built.
    if (!info || !info->create) {
        errors.push_back(cctx + "unknown component type");
        return;
    }
    if (const Value* e = c.Find("enabled"); e && !e->isBool())
        errors.push_back(cctx + "\"enabled\" must be true or false");
    if (const Value* f = c.Find("fields")) ValidateFields(*info, *f, cctx, errors);
}

// Whether the object really has the component cannot be told from this definition alone;
// QueueOverrides checks it during the build.
void ValidateOverrides(const Value& o, const std::string& context, std::vector<std::string>& errors) {
    if (!o.isObject()) {
        errors.push_back(context + "\"overrides\" must be an object of component type to fields");
        return;
    }
    for (const auto& [type, fields] : o.asObject()) {
        const TypeInfo* info = TypeRegistry::Find(type);
        std::string cctx = context + "component \"" + type + "\": ";
        if (!info)
            errors.push_back(cctx + "unknown component type");
        else
            ValidateFields(*info, fields, cctx, errors);
    }
}

void ValidateTransformKeys(const Value& def, const std::string& context, std::vector<std::string>& errors) {
    if (const Value* v = def.Find("tag"); v && !v->isString())
        errors.push_back(context + "\"tag\" must be a text");
    if (const Value* v = def.Find("layer"); v && (!v->isInt() || v->asInt() < 0 || v->asInt() > 31))
        errors.push_back(context + "\"layer\" must be an integer 0..31");
    if (const Value* v = def.Find("active"); v && !v->isBool())
        errors.push_back(context + "\"active\" must be true or false");
    if (const Value* v = def.Find("position"); v && !IsNumberList(*v, 3, 3))
        errors.push_back(context + "\"position\" must be [x, y, z]");
    if (const Value* v = def.Find("scale"); v && !IsNumberList(*v, 3, 3))
        errors.push_back(context + "\"scale\" must be [x, y, z]");
    // The number of elements decides the meaning: three are Euler degrees, four are a quaternion.
    // ApplyObjectKeys makes the same choice.
    if (const Value* v = def.Find("rotation"); v && !IsNumberList(*v, 3, 4))
        errors.push_back(context + "\"rotation\" must be [x, y, z] Euler degrees or [x, y, z, w]");
}
}  // namespace

void ValidateObjectDef(const Value& def, const std::string& file, const std::string& path,
                       std::vector<std::string>& errors, int depth) {
    if (!def.isObject()) {
        errors.push_back(file + ": an object definition under \"" + path + "\" must be a JSON object");
        return;
    }
    const Value* name = def.Find("name");
    const Value* tmpl = def.Find("template");
    // Builds the path used in messages: "Wheel" under "Car" gives "Car/Wheel", and an object
    // without a usable name shows as "?".
    std::string here = name && name->isString()
                           ? (path.empty() ? name->asString() : path + "/" + name->asString())
                           : (path.empty() ? "?" : path + "/?");
    std::string context = ObjectContext(file, here);
    // The root has depth 0, so depth 24 still passes and 25 is refused. Stopping here also bounds
    // the recursion.
    if (depth > kMaxHierarchyDepth) {
        errors.push_back(context + "hierarchy deeper than " + std::to_string(kMaxHierarchyDepth) + " levels");
        return;
    }
    for (const auto& [key, value] : def.asObject())
        if (!kObjectKeys.count(key)) errors.push_back(context + "unknown key \"" + key + "\"");
    if (name && (!name->isString() || name->asString().empty()))
        errors.push_back(context + "\"name\" must be a non-empty text");
    // An instance of a template may leave out the name and take the one in the template's root.
    if (!name && !tmpl) errors.push_back(context + "an object needs a \"name\" (or a \"template\")");
    if (tmpl) {
        std::string why;
        if (!tmpl->isString())
            errors.push_back(context + "\"template\" must be a template name");
        else if (!Prefab::Load(tmpl->asString(), &why))
            errors.push_back(context + "template \"" + tmpl->asString() + "\": " + why);
    }
    if (const Value* o = def.Find("overrides")) ValidateOverrides(*o, context, errors);
    ValidateTransformKeys(def, context, errors);
    if (const Value* comps = def.Find("components")) {
        if (!comps->isArray())
            errors.push_back(context + "\"components\" must be a list");
        else
            for (const Value& c : comps->asArray()) ValidateComponent(c, context, errors);
    }
    if (const Value* children = def.Find("children")) {
        if (!children->isArray())
            errors.push_back(context + "\"children\" must be a list");
        else
            for (const Value& c : children->asArray()) ValidateObjectDef(c, file, here, errors, depth + 1);
    }
}

namespace {

// Same reading of a path as GameObject::Find, but among inactive objects too: a plain name or a
// path whose first part may sit anywhere, or at a root with a leading '/'.
GameObject* FindUnder(const std::vector<GameObject*>& roots, std::string_view path) {
    // Noted before the slashes are stripped. "/Car/Wheel" is anchored, with first "Car" and rest
    // "Wheel".
    bool anchored = !path.empty() && path.front() == '/';
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    auto tryFrom = [&](GameObject* o) -> GameObject* {
        if (o->name != first) return nullptr;
        if (rest.empty()) return o;
        Transform* t = o->transform->Find(rest);
        return t ? t->gameObject : nullptr;
    };
    // Pushed in reverse so that the first root is popped first; the children below are handled the
    // same way.
    std::vector<GameObject*> stack(roots.rbegin(), roots.rend());
    while (!stack.empty()) {  // depth first, in hierarchy order
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->alive()) continue;
        // An object with the right name but without the rest of the path does not end the search:
        // a second "Car" that does have a "Wheel" can still match.
        if (GameObject* hit = tryFrom(o)) return hit;
        if (anchored) continue;
        const auto& children = o->transform->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back((*it)->gameObject);
    }
    return nullptr;
}

// Builds object definitions as inactive roots, then sets the scene-set fields once every object
// exists, so references can point anywhere in the scene.
class Builder final : public FieldReader {
  public:
    // Says which roots outside the staged ones a reference may reach. A scene load allows just the
    // persistent ones, because the others are about to be destroyed; Instantiate allows all.
    enum class Fallback { PersistentObjects, AllObjects };

    Builder(WorldState& w, std::string file, Fallback fallback)
        : w_(w), file_(std::move(file)), fallback_(fallback) {}

    // Call this for each root, then ApplyFields, then either Activate or DiscardStaged. Build adds
    // to requested_ whenever it makes a root, which keeps requested_ and staged_ in step by index.
    GameObject* BuildRoot(const Value& def) {
        GameObject* root = Build(def, nullptr, file_, 0);
        if (root) staged_.push_back(root);
        return root;
    }

    void ApplyFields() {
        for (PendingField& p : pending_) {
            if (!p.component) continue;
            // read may call back into Error and the Resolve functions, which take the message
            // prefix and the template scope from these members.
            context_ = p.context;
            scope_ = p.scope;
            p.field->read(*p.component, *p.value, *this);
        }
        scope_ = {};
        pending_.clear();
    }

    // Puts the staged roots in the scene: activeSelf as defined, then Awake/OnEnable for each
    // active tree, only after all of them are in place so Awake can find its neighbours.
    void Activate() {
        for (std::size_t i = 0; i < staged_.size(); ++i)
            Lifecycle::SetActiveSilently(*staged_[i], requested_[i]);
        for (std::size_t i = 0; i < staged_.size(); ++i) {
            // Held as a handle because an Awake in an earlier tree may destroy this root. A root
            // asked to be inactive gets no hooks here.
            Ref<GameObject> r = staged_[i];
            if (r && r->activeInHierarchy()) Lifecycle::PropagateActive(w_, *r, true);
        }
    }

    void DiscardStaged() {
        // DestroyObjectNow skips OnDestroy for behaviours that have not had Awake.
        for (GameObject* r : staged_) Lifecycle::DestroyObjectNow(w_, *r);
        staged_.clear();
    }

    const std::vector<GameObject*>& staged() const { return staged_; }
    const std::vector<std::string>& errors() const { return errors_; }

    void Error(std::string_view message) override { errors_.push_back(context_ + std::string(message)); }

    // Looks in the field's own template instance first, then among the staged roots, then among
    // the other roots allowed by fallback_. With two instances of one template, each reference to
    // "Wheel" therefore finds the wheel of its own instance.
    GameObject* ResolveObject(std::string_view path) override {
        if (GameObject* o = FindInScope(path)) return o;
        if (GameObject* o = FindUnder(staged_, path)) return o;
        std::vector<GameObject*> others;
        for (GameObject* r : w_.roots) {
            bool isStaged = std::find(staged_.begin(), staged_.end(), r) != staged_.end();
            if (!isStaged && (fallback_ == Fallback::AllObjects || Lifecycle::DontDestroyOnLoadFlag(*r)))
                others.push_back(r);
        }
        return FindUnder(others, path);
    }

    Prefab ResolvePrefab(std::string_view name) override { return Prefab::Load(name); }

  private:
    // Paths written in a template name its root by the template's own root name, whatever the
    // instance is called (a scene renames it, Instantiate adds "(Clone)").
    struct Scope {
        Ref<GameObject> root;
        std::string rootName;
    };
    struct PendingField {
        // A handle, since the component may be gone by the time the field is read.
        Ref<Component> component;
        const FieldInfo* field;
        // Points into the definition, which must therefore live until ApplyFields has run; keep_
        // does this for templates.
        const Value* value;
        std::string context;
        // A copy, because the entry in scopes_ is popped long before the field is read.
        Scope scope;
    };

    GameObject* FindInScope(std::string_view path) const {
        if (!scope_.root) return nullptr;
        while (!path.empty() && path.front() == '/') path.remove_prefix(1);
        std::size_t slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        // If the template's root is "Car" and the instance is called "RedCar", "Car/Wheel" drops
        // its first part and looks for "Wheel" under RedCar.
        if (first == scope_.rootName) {
            if (slash == std::string_view::npos) return scope_.root.get();
            Transform* t = scope_.root->transform->Find(path.substr(slash + 1));
            return t ? t->gameObject : nullptr;
        }
        // A longer path that starts with another name is left to the wider searches in
        // ResolveObject.
        if (slash != std::string_view::npos) return nullptr;
        return FindUnder({scope_.root.get()}, path);
    }

    GameObject* Build(const Value& def, Transform* parent, const std::string& file, int depth) {
        // Depth runs on through nested templates here, whereas validation starts each template at
        // 0, so the limit is tested again.
        if (depth > kMaxHierarchyDepth) return nullptr;
        GameObject* obj = nullptr;
        if (const Value* t = def.Find("template")) {
            Prefab prefab = Prefab::Load(t->asString());
            if (!prefab) return nullptr;
            // Queued fields point into this data, which must survive even if the cache is cleared.
            keep_.push_back(prefab.data());
            const Value* rootName = prefab.data()->root.Find("name");
            scopes_.push_back({nullptr, rootName ? rootName->asString() : std::string()});
            obj = Build(prefab.data()->root, parent, prefab.data()->file, depth + 1);
            // Popped before the instance's own keys are handled, so references in its overrides
            // and added components resolve in the enclosing scope.
            scopes_.pop_back();
            if (!obj) return nullptr;
        } else {
            obj = GameObject::Create(*w_.world, def.Find("name")->asString());
            if (!scopes_.empty() && !scopes_.back().root) scopes_.back().root = obj;
            if (parent) {
                // Attached before any component is added, so the child already sits under an
                // inactive root.
                obj->transform->SetParent(parent, false);
            } else {
                // An inactive root keeps the whole tree inactive while it is built. The true below
                // is the default for a definition without "active".
                Lifecycle::SetActiveSilently(*obj, false);
                requested_.push_back(true);
            }
        }
        // For an instance this runs after the template's own keys were applied, so the values
        // given by the instance win.
        ApplyObjectKeys(def, *obj, parent == nullptr);
        // Read after a possible rename, so messages show the instance's name.
        std::string path = obj->path();
        if (const Value* comps = def.Find("components"))
            for (const Value& c : comps->asArray()) AddComponentFromDef(c, *obj, file, path);
        // Overrides come after the template's fields in pending_, so they are read last and win.
        // Components added just above can be overridden too.
        if (const Value* o = def.Find("overrides")) QueueOverrides(*o, *obj, file, path);
        if (const Value* children = def.Find("children"))
            for (const Value& c : children->asArray()) Build(c, obj->transform, file, depth + 1);
        return obj;
    }

    void ApplyObjectKeys(const Value& def, GameObject& obj, bool isRoot) {
        // A plain object got its name on creation; only an instance has to be renamed.
        if (const Value* v = def.Find("name"); v && def.Find("template")) obj.name = v->asString();
        if (const Value* v = def.Find("tag")) obj.tag = v->asString();
        if (const Value* v = def.Find("layer")) obj.layer = static_cast<int>(v->asInt());
        if (const Value* v = def.Find("active")) {
            // A root must stay inactive while it is staged, so the wish is only noted. The last
            // entry belongs to this root, because children add none.
            if (isRoot)
                requested_.back() = v->asBool();
            else
                Lifecycle::SetActiveSilently(obj, v->asBool());
        }
        auto vec = [](const Value& v) {
            const auto& a = v.asArray();
            return Vector3(static_cast<float>(a[0].asNumber()), static_cast<float>(a[1].asNumber()),
                           static_cast<float>(a[2].asNumber()));
        };
        if (const Value* v = def.Find("position")) obj.transform->SetLocalPosition(vec(*v));
        if (const Value* v = def.Find("scale")) obj.transform->SetLocalScale(vec(*v));
        if (const Value* v = def.Find("rotation")) {
            const auto& a = v->asArray();
            obj.transform->SetLocalRotation(
                a.size() == 3
                    ? Quaternion::Euler(vec(*v))
                    : Quaternion{static_cast<float>(a[0].asNumber()), static_cast<float>(a[1].asNumber()),
                                 static_cast<float>(a[2].asNumber()), static_cast<float>(a[3].asNumber())});
        }
    }

    void AddComponentFromDef(const Value& c, GameObject& obj, const std::string& file,
                             const std::string& path) {
        const TypeInfo* info = TypeRegistry::Find(c.Find("type")->asString());
        if (!info || !info->create) return;
        Component* made = info->create(obj);
        if (!made) return;
        // Set before activation, so a behaviour defined as disabled gets Awake but no OnEnable.
        if (const Value* e = c.Find("enabled"))
            if (auto* b = dynamic_cast<Behaviour*>(made)) b->SetEnabled(e->asBool());
        if (const Value* fields = c.Find("fields")) QueueFields(*info, *fields, *made, file, path);
    }

    // The first component of exactly the named type is taken; a second one of the same type cannot
    // be addressed.
    void QueueOverrides(const Value& overrides, GameObject& obj, const std::string& file,
                        const std::string& path) {
        for (const auto& [type, fields] : overrides.asObject()) {
            const TypeInfo* info = TypeRegistry::Find(type);
            Component* target = nullptr;
            for (auto& c : obj.components())
                if (info && TypeRegistry::Of(*c) == info) {
                    target = c.get();
                    break;
                }
            if (!target) {
                // An error recorded here makes a scene load fail, while InstantiateDef only logs
                // it.
                errors_.push_back(ObjectContext(file, path) + "component \"" + type +
                                  "\": overridden, but the template's object has no such component");
                continue;
            }
            QueueFields(*info, fields, *target, file, path);
        }
    }

    void QueueFields(const TypeInfo& info, const Value& fields, Component& c, const std::string& file,
                     const std::string& path) {
        // Nothing is assigned yet, because a value may refer to an object that has still to be
        // built.
        for (const auto& [name, value] : fields.asObject())
            if (const FieldInfo* f = info.FindField(name))
                pending_.push_back(
                    {&c, f, &value,
                     ObjectContext(file, path) + "component \"" + info.name + "\": field \"" + name + "\": ",
                     scopes_.empty() ? Scope{} : scopes_.back()});
    }

    WorldState& w_;
    std::string file_;
    Fallback fallback_;
    std::vector<GameObject*> staged_;
    std::vector<bool> requested_;  // activeSelf asked for each staged root
    std::vector<PendingField> pending_;
    std::vector<std::shared_ptr<const PrefabData>> keep_;  // field values point into these
    std::vector<std::string> errors_;
    std::string context_;
    std::vector<Scope> scopes_;  // templates being built, innermost last
    Scope scope_;                // of the field being read
};

// With 23 errors the text has 20 of them and then "(3 more problems)".
std::string JoinErrors(const std::vector<std::string>& errors) {
    std::string out;
    for (std::size_t i = 0; i < errors.size() && i < kMaxReportedErrors; ++i)
        out += (i ? "\n" : "") + errors[i];
    if (errors.size() > kMaxReportedErrors)
        out += "\n(" + std::to_string(errors.size() - kMaxReportedErrors) + " more problems)";
    return out;
}

// Returns false so that callers can log, report and leave in one statement.
bool Fail(const std::string& message, std::string* error) {
    Log::Error(message);
    if (error) *error = message;
    return false;
}

template <class Hook>
void EachSystem(WorldState& w, Hook hook) {
    // Each call has its own try, so a system that throws a standard exception does not keep the
    // next from being told. The size is read on every turn, so systems added by a hook are called
    // too.
    for (std::size_t i = 0; i < w.systems.size(); ++i) {
        try {
            hook(*w.systems[i]);
        } catch (const std::exception& e) {
            Log::Error(std::string("exception in a system around a scene change: ") + e.what());
        }
    }
}
}  // namespace

bool ReadTextFile(const std::string& path, std::string& out, std::string& reason) {
    // Binary mode makes the size found by seeking equal the number of bytes read.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        reason = "cannot open the file";
        return false;
    }
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    // tellg gives -1 on failure, which the first test catches; exactly 16 MiB is still accepted.
    if (size < 0 || size > (16 << 20)) {
        reason = "the file is unreadable or larger than 16 MiB";
        return false;
    }
    in.seekg(0);
    out.assign(static_cast<std::size_t>(size), '\0');
    in.read(out.data(), size);
    if (!in) {
        reason = "cannot read the file";
        return false;
    }
    return true;
}

// Resolves the name and reads the text; everything after that is shared with scenes loaded from
// text.
bool LoadSceneFile(WorldState& w, std::string_view name, std::string* error) {
    auto path = Assets::ScenePath(name);
    if (!path) return Fail("LoadScene: \"" + std::string(name) + "\" is not a plain scene name", error);
    std::string text, reason;
    if (!ReadTextFile(path->string(), text, reason)) return Fail(path->string() + ": " + reason, error);
    return LoadSceneFromText(w, text, name, path->string(), error);
}

bool LoadSceneFromText(WorldState& w, std::string_view text, std::string_view sceneName,
                       const std::string& file, std::string* error) {
    std::string parseError;
    std::optional<Value> doc = Value::Parse(text, &parseError);
    if (!doc) return Fail(file + ": malformed JSON: " + parseError, error);
    std::vector<std::string> errors;
    const Value* objects = doc->Find("objects");
    if (!doc->isObject() || !objects || !objects->isArray())
        return Fail(file + ": a scene is a JSON object with an \"objects\" list", error);
    for (const auto& [key, value] : doc->asObject())
        if (key != "objects" && key != "scene")
            errors.push_back(file + ": unknown scene key \"" + key + "\"");
    for (const Value& def : objects->asArray()) ValidateObjectDef(def, file, "", errors, 0);
    // Up to here nothing has been created, so an invalid file leaves the world as it was.
    if (!errors.empty()) return Fail(JoinErrors(errors), error);

    Builder builder(w, file, Builder::Fallback::PersistentObjects);
    for (const Value& def : objects->asArray()) builder.BuildRoot(def);
    builder.ApplyFields();
    if (!builder.errors().empty()) {
        // Bad field values or overrides show only after building. The staged objects are removed,
        // and the old scene goes on running.
        builder.DiscardStaged();
        return Fail(JoinErrors(builder.errors()), error);
    }

    // Systems are told while the old objects still exist.
    EachSystem(w, [&](EngineSystem& s) { s.OnSceneUnloading(w.sceneName); });
    // DestroyObjectNow takes entries out of w.roots, so the old roots are listed first. They are
    // handles because the hooks of one may destroy another.
    std::vector<Ref<GameObject>> old;
    for (GameObject* r : w.roots) {
        bool isStaged =
            std::find(builder.staged().begin(), builder.staged().end(), r) != builder.staged().end();
        if (!isStaged && !Lifecycle::DontDestroyOnLoadFlag(*r)) old.emplace_back(r);
    }
    for (GameObject* r : old)
        if (r) Lifecycle::DestroyObjectNow(w, *r);
    w.sceneName = std::string(sceneName);
    // Runs after the old scene is gone and the name is set, so an Awake does not find the objects
    // destroyed above.
    builder.Activate();
    // Copied so that all listeners get the same name even if one of them changes w.sceneName.
    std::string loaded = w.sceneName;
    EachSystem(w, [&](EngineSystem& s) { s.OnSceneLoaded(loaded); });
    w.sceneLoaded.Raise(loaded);
    return true;
}

GameObject* InstantiateDef(WorldState& w, const Value& def, const std::string& file, const Vector3* position,
                           const Quaternion* rotation) {
    Builder builder(w, file, Builder::Fallback::AllObjects);
    GameObject* root = builder.BuildRoot(def);
    if (!root) return nullptr;
    // Placed before the fields are read and the tree is activated, so Awake already sees the final
    // position.
    if (position) root->transform->SetPosition(*position);
    if (rotation) root->transform->SetRotation(*rotation);
    builder.ApplyFields();  // before the rename: paths in the template name its own root
    // Unlike a scene load, a bad field does not stop the object from being created.
    for (const std::string& e : builder.errors()) Log::Error(e);
    root->name += "(Clone)";
    builder.Activate();
    return root;
}

// Writes the keys that ValidateObjectDef accepts, with local position, rotation and scale, so the
// result can be built again as a definition.
Value DumpObjectValue(const GameObject& o) {
    Value v = Value::MakeObject();
    v.Set("name", o.name);
    v.Set("path", o.path());
    v.Set("tag", o.tag);
    v.Set("layer", o.layer);
    v.Set("active", o.activeSelf());
    v.Set("activeInHierarchy", o.activeInHierarchy());
    v.Set("position", FieldCodec<Vector3>::Write(o.transform->localPosition()));
    v.Set("rotation", FieldCodec<Quaternion>::Write(o.transform->localRotation()));
    v.Set("scale", FieldCodec<Vector3>::Write(o.transform->localScale()));
    Value comps = Value::MakeArray();
    for (auto& c : o.components()) {
        // The Transform is left out because its values are already in position, rotation and
        // scale.
        if (c.get() == o.transform) continue;
        Value entry = Value::MakeObject();
        entry.Set("type", TypeNameOf(*c));
        if (auto* b = dynamic_cast<const Behaviour*>(c.get())) entry.Set("enabled", b->enabled());
        // The fields of an unregistered type are unknown, so the entry is only marked;
        // KeepRegistered drops it when the object is copied.
        if (TypeRegistry::Of(*c))
            entry.Set("fields", DumpFields(*c));
        else
            entry.Set("registered", false);
        comps.Push(std::move(entry));
    }
    v.Set("components", std::move(comps));
    Value children = Value::MakeArray();
    for (Transform* t : o.transform->children()) children.Push(DumpObjectValue(*t->gameObject));
    v.Set("children", std::move(children));
    return v;
}

// Has the same shape as a scene file, but lists every root, including those kept across scene
// loads.
Value DumpSceneValue(const WorldState& w) {
    Value v = Value::MakeObject();
    v.Set("scene", w.sceneName);
    Value objects = Value::MakeArray();
    for (GameObject* r : w.roots) objects.Push(DumpObjectValue(*r));
    v.Set("objects", std::move(objects));
    return v;
}

}  // namespace cb::detail
