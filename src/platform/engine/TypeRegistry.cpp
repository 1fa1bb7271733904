// The table of registered component types and the field codecs of the engine's own types.
#include "platform/engine/TypeRegistry.h"

#include <cmath>
#include <limits>
#include <map>
#include <memory>

#include "WorldState.h"
#include "platform/engine/Log.h"

namespace cb {

namespace {
// Two indexes over the same TypeInfo objects. byName owns them and byType only points at them, so
// an entry dropped from byName must also be dropped or overwritten in byType. std::less<> allows
// lookups by string_view without building a string.
struct Registry {
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
    std::map<std::type_index, TypeInfo*> byType;
};

Registry& Types() {
    // Built on the first call, so a registration that runs from a static initializer in another
    // source file finds it ready.
    static Registry r;
    return r;
}

// Reports that `v` is not the `what` a field wants, unless `ok`; answers `ok`.
bool Expect(bool ok, const char* what, const Value& v, FieldReader& in) {
    // The value is dumped to text only on failure, so good fields do not pay for the message.
    if (!ok) in.Error(std::string("expected ") + what + ", got " + v.Dump());
    return ok;
}

// Reads a list of minCount to maxCount numbers. The whole list is checked before the first write,
// so a failure leaves `out` untouched, and a short but valid list leaves the remaining slots at
// the caller's defaults.
bool ReadNumbers(const Value& v, float* out, std::size_t minCount, std::size_t maxCount, const char* what,
                 FieldReader& in) {
    // asArray answers an empty list for other kinds, so it can be taken before isArray is tested.
    const auto& list = v.asArray();
    bool ok = v.isArray() && list.size() >= minCount && list.size() <= maxCount;
    for (std::size_t i = 0; ok && i < list.size(); ++i) ok = list[i].isNumber();
    if (!Expect(ok, what, v, in)) return false;
    for (std::size_t i = 0; i < list.size(); ++i) out[i] = static_cast<float>(list[i].asNumber());
    return true;
}

Value Numbers(std::initializer_list<float> values) {
    Value::Array a;
    // Uses the float constructor of Value, which keeps short decimals: 0.1f is stored as 0.1.
    for (float f : values) a.emplace_back(f);
    return Value(std::move(a));
}
}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const FieldInfo& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

const MessageInfo* TypeInfo::FindMessage(std::string_view message) const {
    for (const MessageInfo& m : messages)
        if (m.name == message) return &m;
    return nullptr;
}

// Keeps one name per type and one type per name, and returns a fresh TypeInfo for the caller to
// fill in. Registering a type again frees its earlier TypeInfo, so pointers from Find or All must
// not be held across it.
TypeInfo& TypeRegistry::Add(std::string_view name, std::type_index type) {
    Registry& r = Types();
    // The same type under an old name loses that name; a name taken by another type moves over.
    if (auto it = r.byType.find(type); it != r.byType.end() && it->second->name != name)
        r.byName.erase(it->second->name);
    if (auto it = r.byName.find(name); it != r.byName.end()) {
        if (it->second->type != type) {
            Log::Error("RegisterComponent: \"" + std::string(name) + "\" now names another type");
            // Must come before the erase below, which frees the TypeInfo this byType entry points
            // at. The type that had the name can then no longer be found either way.
            r.byType.erase(it->second->type);
        }
        // Also reached when the same type registers again under the same name; the old description
        // is dropped and built anew.
        r.byName.erase(it);
    }
    auto info = std::make_unique<TypeInfo>(TypeInfo{std::string(name), type, {}, {}, {}});
    TypeInfo* raw = info.get();
    r.byName.emplace(std::string(name), std::move(info));
    // Overwrites the pointer left from an earlier registration of this type, whose TypeInfo was
    // freed above.
    r.byType[type] = raw;
    return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto it = Types().byName.find(name);
    return it == Types().byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    auto it = Types().byType.find(type);
    return it == Types().byType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    // The map is ordered by name, so the list comes out sorted by name and not in order of
    // registration.
    for (auto& [name, info] : Types().byName) out.push_back(info.get());
    return out;
}

// Builds one object keyed by type name, each entry holding whether the type can be created and the
// names of its fields and messages. Field values and field types are not part of it.
Value TypeRegistry::Describe() {
    Value types = Value::MakeObject();
    for (const TypeInfo* t : All()) {
        Value entry = Value::MakeObject();
        Value fields = Value::MakeArray(), messages = Value::MakeArray();
        for (const FieldInfo& f : t->fields) fields.Push(f.name);
        for (const MessageInfo& m : t->messages) messages.Push(m.name);
        // True only when the type has a create function set.
        entry.Set("creatable", static_cast<bool>(t->create));
        entry.Set("fields", std::move(fields));
        entry.Set("messages", std::move(messages));
        types.Set(t->name, std::move(entry));
    }
    return types;
}

Value DumpFields(const Component& component) {
    Value out = Value::MakeObject();
    const TypeInfo* info = TypeRegistry::Of(component);
    // A component of an unregistered type gives an empty object, not null.
    if (!info) return out;
    // Set appends new keys, so the members follow the order in which the fields were registered.
    for (const FieldInfo& f : info->fields) out.Set(f.name, f.write(component));
    return out;
}

namespace detail {
void ReportUnregisteredBase(const std::string& type) {
    Log::Error("RegisterComponent: " + type + " inherits from a type that is not registered yet");
}

std::string EnumChoices(const std::vector<std::string>& names) {
    std::string out;
    // The opening quote comes with the separator and the closing one after the name, so names A
    // and B give "A", "B" with the quotes included.
    for (std::size_t i = 0; i < names.size(); ++i) out += (i ? ", \"" : "\"") + names[i] + "\"";
    return out.empty() ? "(no registered names)" : out;
}
}  // namespace detail

// ---- Codecs ---------------------------------------------------------------------------------

bool FieldCodec<bool>::Read(const Value& v, bool& out, FieldReader& in) {
    // The codecs share one contract: a failed Read reports through `in`, answers false and leaves
    // `out` as it was, so a bad value does not wipe the field's current one.
    if (!Expect(v.isBool(), "true or false", v, in)) return false;
    out = v.asBool();
    return true;
}
Value FieldCodec<bool>::Write(const bool& value) {
    return Value(value);
}

bool FieldCodec<int>::Read(const Value& v, int& out, FieldReader& in) {
    // JSON may write a whole number as 3.0, so the test is on the value, not on how it is stored:
    // 3 and 3.0 pass, while 3.5 and 3000000000 are refused. The range check must come before the
    // cast, which is undefined for a double that does not fit an int.
    double d = v.asNumber(std::numeric_limits<double>::quiet_NaN());
    const bool whole = v.isNumber() && d == std::floor(d) && d >= std::numeric_limits<int>::min() &&
                       d <= std::numeric_limits<int>::max();
    if (!Expect(whole, "a 32-bit integer", v, in)) return false;
    out = static_cast<int>(d);
    return true;
}
Value FieldCodec<int>::Write(const int& value) {
    return Value(value);
}

bool FieldCodec<float>::Read(const Value& v, float& out, FieldReader& in) {
    if (!Expect(v.isNumber(), "a number", v, in)) return false;
    out = static_cast<float>(v.asNumber());
    return true;
}
Value FieldCodec<float>::Write(const float& value) {
    return Value(value);
}

bool FieldCodec<double>::Read(const Value& v, double& out, FieldReader& in) {
    if (!Expect(v.isNumber(), "a number", v, in)) return false;
    out = v.asNumber();
    return true;
}
Value FieldCodec<double>::Write(const double& value) {
    return Value(value);
}

bool FieldCodec<std::string>::Read(const Value& v, std::string& out, FieldReader& in) {
    if (!Expect(v.isString(), "a text", v, in)) return false;
    out = v.asString();
    return true;
}
Value FieldCodec<std::string>::Write(const std::string& value) {
    return Value(value);
}

bool FieldCodec<Vector2>::Read(const Value& v, Vector2& out, FieldReader& in) {
    float f[2] = {};
    if (!ReadNumbers(v, f, 2, 2, "[x, y]", in)) return false;
    out = {f[0], f[1]};
    return true;
}
Value FieldCodec<Vector2>::Write(const Vector2& v) {
    return Numbers({v.x, v.y});
}

bool FieldCodec<Vector3>::Read(const Value& v, Vector3& out, FieldReader& in) {
    float f[3] = {};
    if (!ReadNumbers(v, f, 3, 3, "[x, y, z]", in)) return false;
    out = {f[0], f[1], f[2]};
    return true;
}
Value FieldCodec<Vector3>::Write(const Vector3& v) {
    return Numbers({v.x, v.y, v.z});
}

bool FieldCodec<Quaternion>::Read(const Value& v, Quaternion& out, FieldReader& in) {
    float f[4] = {};
    if (!ReadNumbers(v, f, 3, 4, "[x, y, z] Euler degrees or [x, y, z, w]", in)) return false;
    // The length of the list picks the meaning: three numbers are Euler degrees, four are raw
    // components. The four are normalized because typed values are rarely of unit length; [0, 0,
    // 0, 2] becomes [0, 0, 0, 1].
    out = v.asArray().size() == 3 ? Quaternion::Euler(f[0], f[1], f[2])
                                  : Quaternion{f[0], f[1], f[2], f[3]}.normalized();
    return true;
}
Value FieldCodec<Quaternion>::Write(const Quaternion& q) {
    // Writes Euler degrees even if the field was read from four components. Read takes the three
    // numbers back through its Euler branch.
    Vector3 e = q.eulerAngles();
    return Numbers({e.x, e.y, e.z});
}

bool FieldCodec<Color>::Read(const Value& v, Color& out, FieldReader& in) {
    // Alpha starts at 1, so [1, 0, 0] reads as opaque red; ReadNumbers leaves the fourth slot
    // alone when only three are given.
    float f[4] = {0, 0, 0, 1};
    if (!ReadNumbers(v, f, 3, 4, "[r, g, b] or [r, g, b, a]", in)) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
}
Value FieldCodec<Color>::Write(const Color& c) {
    return Numbers({c.r, c.g, c.b, c.a});
}

bool FieldCodec<Rect>::Read(const Value& v, Rect& out, FieldReader& in) {
    float f[4] = {};
    if (!ReadNumbers(v, f, 4, 4, "[x, y, width, height]", in)) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
}
Value FieldCodec<Rect>::Write(const Rect& r) {
    return Numbers({r.x, r.y, r.width, r.height});
}

bool FieldCodec<Ref<GameObject>>::Read(const Value& v, Ref<GameObject>& out, FieldReader& in) {
    // Null is a valid value that clears the reference, unlike a path that leads nowhere, which is
    // an error and keeps the old one.
    if (v.isNull()) {
        out = nullptr;
        return true;
    }
    if (!Expect(v.isString() && !v.asString().empty(), "an object path or null", v, in)) return false;
    // The reader does the lookup, so the target object must already be reachable through it when
    // the field is read.
    GameObject* found = in.ResolveObject(v.asString());
    if (!found) {
        in.Error("no object at path \"" + v.asString() + "\"");
        return false;
    }
    out = found;
    return true;
}
Value FieldCodec<Ref<GameObject>>::Write(const Ref<GameObject>& value) {
    // Stores the path, not the object, so the text resolves again only while an object can be
    // found at that path.
    return value ? Value(value->path()) : Value();
}

bool FieldCodec<Prefab>::Read(const Value& v, Prefab& out, FieldReader& in) {
    if (v.isNull()) {
        out = Prefab();
        return true;
    }
    if (!Expect(v.isString(), "a template name or null", v, in)) return false;
    // Resolved into a local first, so a name without a usable template leaves `out` as it was.
    Prefab p = in.ResolvePrefab(v.asString());
    if (!p) {
        in.Error("no usable template \"" + v.asString() + "\"");
        return false;
    }
    out = std::move(p);
    return true;
}
Value FieldCodec<Prefab>::Write(const Prefab& value) {
    // Only the template's name is written; reading it back resolves the template again.
    return value ? Value(value.name()) : Value();
}

}  // namespace cb
