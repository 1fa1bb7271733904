// Value: typed reads, members, and JSON text through nlohmann-json (kept out of the public headers).
#include "platform/engine/Value.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace cb {

namespace {
using Json = nlohmann::ordered_json;  // keeps members in file order
constexpr int kMaxDepth = 64;         // deeper documents are refused: no scene needs them

// Lets asString return a reference even for a value that holds no text.
const std::string& EmptyText() {
    static const std::string s;
    return s;
}

// A type of its own, so Parse can tell too much nesting from a syntax error of the JSON library.
struct DepthError {};

Value FromJson(const Json& j, int depth) {
    // The root is depth 0, so 64 levels below it pass and the next one throws. This bounds the
    // recursion here and that of ToJson on parsed values.
    if (depth > kMaxDepth) throw DepthError{};
    switch (j.type()) {
        case Json::value_t::null:
            return Value();
        case Json::value_t::boolean:
            return Value(j.get<bool>());
        case Json::value_t::number_integer:
            return Value(j.get<std::int64_t>());
        // The parser hands over non-negative integers as unsigned, so a plain 5 arrives here and
        // becomes an Int. Anything above INT64_MAX, such as 9223372036854775808, becomes a double
        // and may lose its last digits.
        case Json::value_t::number_unsigned: {
            auto u = j.get<std::uint64_t>();
            return u <= static_cast<std::uint64_t>(INT64_MAX) ? Value(static_cast<std::int64_t>(u))
                                                              : Value(static_cast<double>(u));
        }
        case Json::value_t::number_float:
            return Value(j.get<double>());
        case Json::value_t::string:
            return Value(j.get<std::string>());
        case Json::value_t::array: {
            Value::Array a;
            a.reserve(j.size());
            for (const Json& e : j) a.push_back(FromJson(e, depth + 1));
            return Value(std::move(a));
        }
        case Json::value_t::object: {
            Value::Members m;
            m.reserve(j.size());
            for (auto it = j.begin(); it != j.end(); ++it)
                m.emplace_back(it.key(), FromJson(it.value(), depth + 1));
            return Value(std::move(m));
        }
        // Kinds that JSON text does not have, such as binary data, become null.
        default:
            return Value();
    }
}

Json ToJson(const Value& v) {
    switch (v.kind()) {
        case Value::Kind::Null:
            return nullptr;
        case Value::Kind::Bool:
            return v.asBool();
        case Value::Kind::Int:
            return v.asInt();
        case Value::Kind::Number:
            // JSON has no NaN or infinity; the library writes them as null when dumping.
            return v.asNumber();
        case Value::Kind::String:
            return v.asString();
        case Value::Kind::Array: {
            Json a = Json::array();
            for (const Value& e : v.asArray()) a.push_back(ToJson(e));
            return a;
        }
        case Value::Kind::Object: {
            Json o = Json::object();
            for (const auto& [k, e] : v.asObject()) o[k] = ToJson(e);
            return o;
        }
    }
    return nullptr;
}
}  // namespace

// Goes through the shortest decimal text that reads back as the same float, so 0.1f is stored as
// 0.1. A plain cast would store 0.10000000149011612, and that would show up in dumps.
Value::Value(float f) {
    char buf[32];
    auto end = std::to_chars(buf, buf + sizeof buf, f).ptr;
    // Starts as the plain cast, which remains if the text cannot be parsed.
    double d = static_cast<double>(f);
    std::from_chars(buf, end, d);
    data_ = d;
}

bool Value::asBool(bool fallback) const {
    return isBool() ? std::get<bool>(data_) : fallback;
}

std::int64_t Value::asInt(std::int64_t fallback) const {
    if (isInt()) return std::get<std::int64_t>(data_);
    if (kind() == Kind::Number) {
        double d = std::get<double>(data_);
        // Casting a double outside the 64-bit range is undefined, so the limits sit just inside
        // it. NaN fails both comparisons and gives the fallback. The cast cuts toward zero: 2.9
        // gives 2 and -2.9 gives -2.
        if (d > -9.2e18 && d < 9.2e18) return static_cast<std::int64_t>(d);
    }
    return fallback;
}

double Value::asNumber(double fallback) const {
    // Integers beyond 2^53 may be rounded, since a double cannot hold all of them.
    if (isInt()) return static_cast<double>(std::get<std::int64_t>(data_));
    if (kind() == Kind::Number) return std::get<double>(data_);
    return fallback;
}

const std::string& Value::asString() const {
    return isString() ? std::get<std::string>(data_) : EmptyText();
}

const Value::Array& Value::asArray() const {
    // One shared empty list stands in for values of other kinds, so callers can loop without
    // checking the kind first.
    static const Array empty;
    return isArray() ? std::get<Array>(data_) : empty;
}

const Value::Members& Value::asObject() const {
    static const Members empty;
    return isObject() ? std::get<Members>(data_) : empty;
}

const Value* Value::Find(std::string_view key) const {
    // On anything but an object asObject is empty, so the answer is null. The pointer leads into
    // this value and may dangle once members are added.
    for (const auto& [k, v] : asObject())
        if (k == key) return &v;
    return nullptr;
}

Value& Value::Set(std::string key, Value v) {
    // A value of another kind is discarded and becomes an object, which lets a null value be
    // filled in directly.
    if (!isObject()) data_ = Members{};
    auto& members = std::get<Members>(data_);
    // An existing key keeps its place and only its value changes, so keys stay unique and in order
    // of first use.
    for (auto& [k, existing] : members)
        if (k == key) return existing = std::move(v);
    members.emplace_back(std::move(key), std::move(v));
    // The reference is good only until the next new member, which may move the storage.
    return members.back().second;
}

Value& Value::Push(Value v) {
    // As in Set, a value of another kind is thrown away and replaced by a list.
    if (!isArray()) data_ = Array{};
    auto& list = std::get<Array>(data_);
    list.push_back(std::move(v));
    return list.back();
}

std::size_t Value::size() const {
    if (isArray()) return asArray().size();
    if (isObject()) return asObject().size();
    // Text, numbers and null have size 0; this is not the length of a string.
    return 0;
}

std::string Value::Dump(int indent) const {
    // Invalid UTF-8 is written as the replacement character; the library's default would throw
    // here.
    return ToJson(*this).dump(indent, ' ', false, Json::error_handler_t::replace);
}

// Failure comes back as nullopt, with the reason in `error` if the caller passed one. On success
// `error` is not touched, so test the result and not the text.
std::optional<Value> Value::Parse(std::string_view text, std::string* error) {
    try {
        Json j = Json::parse(text.begin(), text.end());
        return FromJson(j, 0);
    } catch (const Json::exception& e) {
        if (error) *error = e.what();
    } catch (const DepthError&) {
        if (error) *error = "nesting deeper than " + std::to_string(kMaxDepth) + " levels";
    }
    return std::nullopt;
}

std::string_view KindName(Value::Kind kind) {
    switch (kind) {
        case Value::Kind::Null:
            return "null";
        case Value::Kind::Bool:
            return "true/false";
        case Value::Kind::Int:
            return "integer";
        case Value::Kind::Number:
            return "number";
        case Value::Kind::String:
            return "text";
        case Value::Kind::Array:
            return "list";
        case Value::Kind::Object:
            return "object";
    }
    return "value";
}

}  // namespace cb
