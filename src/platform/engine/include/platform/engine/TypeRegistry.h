// Registration of component types: a factory by name, the fields a scene may set (and a dump
// shows), and the methods reachable by message name (SendMessage, BroadcastMessage, Invoke).
//
//   cb::RegisterComponent<Spinner>("Spinner")
//       .Field("speed", &Spinner::speed)
//       .Field("target", &Spinner::target)   // Ref<GameObject>: a path in the scene
//       .Message("Stop", &Spinner::Stop);
//
// Call the registrations of a library or subsystem once at start (the app and the tests do);
// calling one again replaces it. Static self-registration is avoided on purpose: the linker drops
// unreferenced objects of static libraries, and the registration would silently vanish.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Message.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Value.h"

namespace cb {

// What a field codec gets while a scene or template is read.
class FieldReader {
  public:
    virtual ~FieldReader() = default;
    // Reports a bad value; the message is prefixed with the file, object and field.
    virtual void Error(std::string_view message) = 0;
    // An object of the scene (or template) being loaded by slash path from its roots, falling back
    // to the objects already in the world; null when there is none.
    virtual GameObject* ResolveObject(std::string_view path) = 0;
    virtual Prefab ResolvePrefab(std::string_view name) = 0;
};

// How a field type is read from and written to a Value. Read answers false after reporting the
// problem to the reader; the field keeps its previous value then. Other libraries specialise it
// for their own asset types (sprites, clips) by name.
template <class T, class Enable = void>
struct FieldCodec;

#define CB_DECLARE_FIELD_CODEC(Type)                                  \
    template <>                                                       \
    struct FieldCodec<Type> {                                         \
        static bool Read(const Value& v, Type& out, FieldReader& in); \
        static Value Write(const Type& value);                        \
    }
CB_DECLARE_FIELD_CODEC(bool);
CB_DECLARE_FIELD_CODEC(int);
CB_DECLARE_FIELD_CODEC(float);
CB_DECLARE_FIELD_CODEC(double);
CB_DECLARE_FIELD_CODEC(std::string);
CB_DECLARE_FIELD_CODEC(Vector2);
CB_DECLARE_FIELD_CODEC(Vector3);
CB_DECLARE_FIELD_CODEC(Quaternion);       // [x, y, z] Euler degrees, or [x, y, z, w]
CB_DECLARE_FIELD_CODEC(Color);            // [r, g, b] or [r, g, b, a]
CB_DECLARE_FIELD_CODEC(Rect);             // [x, y, width, height]
CB_DECLARE_FIELD_CODEC(Ref<GameObject>);  // slash path or null
CB_DECLARE_FIELD_CODEC(Prefab);           // template name or null
#undef CB_DECLARE_FIELD_CODEC

// Enumerations are read and written by member name once their names are registered.
template <class E>
struct EnumNames {
    static inline std::vector<std::pair<std::string, E>> members;
};
template <class E>
void RegisterEnum(std::initializer_list<std::pair<const char*, E>> members) {
    EnumNames<E>::members.clear();
    for (auto& [name, value] : members) EnumNames<E>::members.emplace_back(name, value);
}
// The member name, or the number as text when the value has no registered name.
template <class E>
std::string EnumName(E value) {
    for (auto& [name, v] : EnumNames<E>::members)
        if (v == value) return name;
    return std::to_string(static_cast<long long>(value));
}

namespace detail {
std::string EnumChoices(const std::vector<std::string>& names);
}

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool Read(const Value& v, E& out, FieldReader& in) {
        std::vector<std::string> names;
        for (auto& [name, value] : EnumNames<E>::members) {
            if (v.isString() && v.asString() == name) {
                out = value;
                return true;
            }
            names.push_back(name);
        }
        in.Error("expected one of " + detail::EnumChoices(names) + ", got " + v.Dump());
        return false;
    }
    static Value Write(const E& value) { return Value(EnumName(value)); }
};

// A reference to a component: the path of its object; the first component of type T there.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static bool Read(const Value& v, Ref<T>& out, FieldReader& in) {
        Ref<GameObject> object;
        if (!FieldCodec<Ref<GameObject>>::Read(v, object, in)) return false;
        if (!object) {
            out = nullptr;
            return true;
        }
        T* component = object->GetComponent<T>();
        if (!component) {
            in.Error("object \"" + v.asString() + "\" has no component of the field's type");
            return false;
        }
        out = component;
        return true;
    }
    static Value Write(const Ref<T>& value) { return value ? Value(value->gameObject->path()) : Value(); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool Read(const Value& v, std::vector<T>& out, FieldReader& in) {
        if (!v.isArray()) {
            in.Error("expected a list, got " + std::string(KindName(v.kind())));
            return false;
        }
        std::vector<T> items(v.asArray().size());
        for (std::size_t i = 0; i < items.size(); ++i)
            if (!FieldCodec<T>::Read(v.asArray()[i], items[i], in)) return false;
        out = std::move(items);
        return true;
    }
    static Value Write(const std::vector<T>& value) {
        Value::Array list;
        for (const T& item : value) list.push_back(FieldCodec<T>::Write(item));
        return Value(std::move(list));
    }
};

struct FieldInfo {
    std::string name;
    std::function<bool(Component&, const Value&, FieldReader&)> read;
    std::function<Value(const Component&)> write;
};

struct MessageInfo {
    std::string name;
    // Answers false when the argument does not fit the method (nothing is called then).
    std::function<bool(Component&, const MessageArg&)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type;
    std::function<Component*(GameObject&)> create;  // empty for abstract types
    std::vector<FieldInfo> fields;
    std::vector<MessageInfo> messages;

    const FieldInfo* FindField(std::string_view field) const;
    const MessageInfo* FindMessage(std::string_view message) const;
};

// The process-wide table of registered types. Main thread only.
class TypeRegistry {
  public:
    static TypeInfo& Add(std::string_view name, std::type_index type);
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    static const TypeInfo* Of(const Component& component) { return Find(std::type_index(typeid(component))); }
    static std::vector<const TypeInfo*> All();
    // Every registered type with its fields and messages, as JSON (for tools and docs).
    static Value Describe();
};

namespace detail {
void ReportUnregisteredBase(const std::string& type);

template <class A>
bool ArgAs(const MessageArg& arg, A& out) {
    if (auto* exact = std::get_if<A>(&arg)) {
        out = *exact;
        return true;
    }
    if constexpr (std::is_same_v<A, float>) {
        if (auto* i = std::get_if<int>(&arg)) {
            out = static_cast<float>(*i);
            return true;
        }
    }
    return false;
}
}  // namespace detail

template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // The member may belong to a base class of T.
    template <class F, class C>
    requires std::is_base_of_v<C, T> TypeBuilder& Field(std::string_view name, F C::*member) {
        info_.fields.push_back(FieldInfo{
            std::string(name),
            [member](Component& c, const Value& v, FieldReader& in) {
                return FieldCodec<F>::Read(v, static_cast<T&>(c).*member, in);
            },
            [member](const Component& c) { return FieldCodec<F>::Write(static_cast<const T&>(c).*member); }});
        return *this;
    }

    // Methods with no argument or one; they may belong to a base class of T.
    template <class R, class C>
    requires std::is_base_of_v<C, T> TypeBuilder& Message(std::string_view name, R (C::*method)()) {
        return AddMessage(name, [method](Component& c, const MessageArg&) {
            (static_cast<T&>(c).*method)();
            return true;
        });
    }
    template <class R, class C, class A>
    requires std::is_base_of_v<C, T> TypeBuilder& Message(std::string_view name, R (C::*method)(A)) {
        return AddMessage(name, [method](Component& c, const MessageArg& arg) {
            std::remove_cvref_t<A> value{};
            if (!detail::ArgAs(arg, value)) return false;
            (static_cast<T&>(c).*method)(value);
            return true;
        });
    }
    // Takes over the fields and messages registered for the base class B (register B first).
    // Messages and fields are found by an object's own type, so a derived type needs them too.
    template <class B>
    requires std::is_base_of_v<B, T> && std::is_base_of_v<Component, B> TypeBuilder& Inherit() {
        const TypeInfo* base = TypeRegistry::Find(std::type_index(typeid(B)));
        if (!base) {
            detail::ReportUnregisteredBase(info_.name);
            return *this;
        }
        info_.fields.insert(info_.fields.end(), base->fields.begin(), base->fields.end());
        info_.messages.insert(info_.messages.end(), base->messages.begin(), base->messages.end());
        return *this;
    }

    // A handler that reads the argument itself.
    TypeBuilder& Message(std::string_view name, std::function<void(T&, const MessageArg&)> handler) {
        return AddMessage(name, [handler](Component& c, const MessageArg& arg) {
            handler(static_cast<T&>(c), arg);
            return true;
        });
    }

  private:
    TypeBuilder& AddMessage(std::string_view name, std::function<bool(Component&, const MessageArg&)> call) {
        info_.messages.push_back(MessageInfo{std::string(name), std::move(call)});
        return *this;
    }
    TypeInfo& info_;
};

// Registers (or re-registers) T under `name`. T gets a factory when it is default-constructible.
template <class T>
TypeBuilder<T> RegisterComponent(std::string_view name) {
    static_assert(std::is_base_of_v<Component, T>, "only components are registered");
    TypeInfo& info = TypeRegistry::Add(name, std::type_index(typeid(T)));
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        info.create = [](GameObject& owner) -> Component* { return owner.AddComponent<T>(); };
    return TypeBuilder<T>(info);
}

// The registered fields of one component as a JSON object ({} for unregistered types).
Value DumpFields(const Component& component);

}  // namespace cb
