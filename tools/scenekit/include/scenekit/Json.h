// A tiny ordered JSON writer for the generated scenes: objects keep their key order so the
// checked-in files diff cleanly when the layout changes.
#pragma once

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace scenekit {

class Json {
  public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    Json() = default;
    Json(bool b) : kind_(Kind::Bool), bool_(b) {}
    Json(int n) : kind_(Kind::Number), number_(n) {}
    Json(float n) : kind_(Kind::Number), number_(n) {}
    Json(double n) : kind_(Kind::Number), number_(n) {}
    Json(const char* s) : kind_(Kind::String), string_(s) {}
    Json(std::string s) : kind_(Kind::String), string_(std::move(s)) {}

    static Json Array() { return Json(Kind::Array); }
    static Json Object() { return Json(Kind::Object); }
    static Json Numbers(std::initializer_list<double> values) {
        Json a = Array();
        for (double v : values) a.Push(v);
        return a;
    }
    static Json Strings(std::initializer_list<const char*> values) {
        Json a = Array();
        for (const char* v : values) a.Push(v);
        return a;
    }

    Json& Push(Json value) {
        items_.emplace_back(std::string(), std::move(value));
        return items_.back().second;
    }
    Json& Set(std::string key, Json value) {
        for (auto& [k, v] : items_)
            if (k == key) return v = std::move(value);
        items_.emplace_back(std::move(key), std::move(value));
        return items_.back().second;
    }
    // The value under `key`, or null when the object has none. Valid until the next insertion.
    Json* Find(const std::string& key) {
        for (auto& [k, v] : items_)
            if (k == key) return &v;
        return nullptr;
    }
    bool empty() const { return items_.empty(); }
    // The last item of an array or object, or null when empty. Valid until the next insertion.
    Json* Last() { return items_.empty() ? nullptr : &items_.back().second; }
    // Calls f on every element of an array (every value of an object), in order.
    template <class F>
    void ForEachValue(F&& f) {
        for (auto& item : items_) f(item.second);
    }

    std::string Dump() const {
        std::string out;
        Write(out, 0);
        out += '\n';
        return out;
    }

  private:
    explicit Json(Kind k) : kind_(k) {}

    static void Indent(std::string& out, int depth) { out.append(static_cast<std::size_t>(depth) * 2, ' '); }

    static void WriteNumber(std::string& out, double v) {
        // Coordinates are built from decimal literals and small sums; three decimals keep them exact
        // enough and the files readable.
        const double rounded = std::round(v * 1000.0) / 1000.0;
        char buf[64];
        auto res = std::to_chars(buf, buf + sizeof buf, rounded == 0.0 ? 0.0 : rounded);
        out.append(buf, res.ptr);
    }

    static void WriteString(std::string& out, const std::string& s) {
        out += '"';
        for (char c : s) {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        out += '"';
    }

    // Short arrays of numbers stay on one line.
    bool Inline() const {
        if (kind_ != Kind::Array || items_.size() > 4) return false;
        for (auto& [k, v] : items_)
            if (v.kind_ != Kind::Number) return false;
        return true;
    }

    void Write(std::string& out, int depth) const {
        switch (kind_) {
            case Kind::Null:
                out += "null";
                return;
            case Kind::Bool:
                out += bool_ ? "true" : "false";
                return;
            case Kind::Number:
                WriteNumber(out, number_);
                return;
            case Kind::String:
                WriteString(out, string_);
                return;
            case Kind::Array:
            case Kind::Object:
                break;
        }
        const bool object = kind_ == Kind::Object;
        if (items_.empty()) {
            out += object ? "{}" : "[]";
            return;
        }
        if (Inline()) {
            out += '[';
            for (std::size_t i = 0; i < items_.size(); ++i) {
                if (i) out += ", ";
                items_[i].second.Write(out, depth);
            }
            out += ']';
            return;
        }
        out += object ? "{\n" : "[\n";
        for (std::size_t i = 0; i < items_.size(); ++i) {
            Indent(out, depth + 1);
            if (object) {
                WriteString(out, items_[i].first);
                out += ": ";
            }
            items_[i].second.Write(out, depth + 1);
            if (i + 1 < items_.size()) out += ',';
            out += '\n';
        }
        Indent(out, depth);
        out += object ? '}' : ']';
    }

    Kind kind_ = Kind::Null;
    bool bool_ = false;
    double number_ = 0.0;
    std::string string_;
    std::vector<std::pair<std::string, Json>> items_;
};

// An object of the given keys and values, in that order.
inline Json Fields(std::initializer_list<std::pair<const char*, Json>> entries) {
    Json f = Json::Object();
    for (const auto& [key, value] : entries) f.Set(key, value);
    return f;
}

}  // namespace scenekit
