// Value: a JSON-shaped tree (null, bool, integer, number, text, list, object with ordered members).
// The engine's scene, template and dump formats are read into and written from it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace cb {

class Value {
  public:
    enum class Kind { Null, Bool, Int, Number, String, Array, Object };
    using Array = std::vector<Value>;
    using Members = std::vector<std::pair<std::string, Value>>;  // in insertion order

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : data_(b) {}
    Value(int i) : data_(static_cast<std::int64_t>(i)) {}
    Value(std::int64_t i) : data_(i) {}
    Value(double d) : data_(d) {}
    // A float is widened through its shortest decimal text, so 0.1f dumps as 0.1.
    Value(float f);
    Value(const char* s) : data_(std::string(s)) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(std::string_view s) : data_(std::string(s)) {}
    Value(Array a) : data_(std::move(a)) {}
    Value(Members m) : data_(std::move(m)) {}
    static Value MakeObject() { return Value(Members{}); }
    static Value MakeArray() { return Value(Array{}); }

    Kind kind() const { return static_cast<Kind>(data_.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isInt() const { return kind() == Kind::Int; }
    bool isNumber() const { return kind() == Kind::Int || kind() == Kind::Number; }
    bool isString() const { return kind() == Kind::String; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isObject() const { return kind() == Kind::Object; }

    // Typed reads. Each answers the given fallback when the value has another kind.
    bool asBool(bool fallback = false) const;
    std::int64_t asInt(std::int64_t fallback = 0) const;  // a Number is truncated toward zero
    double asNumber(double fallback = 0.0) const;
    const std::string& asString() const;  // empty text for other kinds
    const Array& asArray() const;         // empty list for other kinds
    const Members& asObject() const;      // no members for other kinds

    // Object members. Find answers null when absent or when this is not an object.
    const Value* Find(std::string_view key) const;
    // Sets (or replaces) a member; turns a null value into an object first.
    Value& Set(std::string key, Value v);
    // Appends to a list; turns a null value into a list first.
    Value& Push(Value v);
    std::size_t size() const;  // members or list entries, 0 for scalars

    // JSON text. indent < 0 writes one line.
    std::string Dump(int indent = -1) const;
    // Parses JSON text. On failure answers nothing and sets *error (with line and column).
    static std::optional<Value> Parse(std::string_view text, std::string* error = nullptr);

    friend bool operator==(const Value& a, const Value& b) { return a.data_ == b.data_; }

  private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, Array, Members> data_;
};

// The kind of a value as a word for error messages ("number", "text", ...).
std::string_view KindName(Value::Kind kind);

}  // namespace cb
