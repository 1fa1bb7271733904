// FlatJson: a SAX pass over the text that keeps the top level's text members and builds no tree,
// so a hostile file costs no more than its length.
#include "platform/web/FlatJson.h"

#include <nlohmann/json.hpp>

namespace cb {

namespace {

// The library's parser calls FlatReader once per token, and a callback that returns false stops
// the parse. Open and Close keep depth_, which the other callbacks use to tell top-level members
// from nested ones. The caller gets either the collected members or nothing, with the first
// recorded reason in its error string.
constexpr int kMaxDepth = 32;

class FlatReader final : public nlohmann::json_sax<nlohmann::json> {
  public:
    FlatJson members;
    std::string error;

    bool null() override { return Scalar(); }
    bool boolean(bool) override { return Scalar(); }
    bool number_integer(number_integer_t) override { return Scalar(); }
    bool number_unsigned(number_unsigned_t) override { return Scalar(); }
    bool number_float(number_float_t, const string_t&) override { return Scalar(); }
    bool binary(binary_t&) override { return Scalar(); }
    bool string(string_t& val) override {
        if (depth_ == 0) return Fail("the text is not a JSON object");
        // A repeated key takes the later text. {"a":"x","b":{"a":"y"}} keeps only a = x, because
        // "y" arrives at depth 2.
        if (depth_ == 1 && inObject_) members[key_] = val;
        return true;
    }
    bool start_object(std::size_t) override { return Open(true); }
    bool key(string_t& val) override {
        if (depth_ == 1) key_ = val;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        return Fail("not JSON at byte " + std::to_string(position) + ": " + ex.what());
    }

  private:
    bool Scalar() { return depth_ == 0 ? Fail("the text is not a JSON object") : true; }
    bool Open(bool object) {
        if (depth_ == 0 && !object) return Fail("the text is not a JSON object");
        if (depth_ == 0) inObject_ = true;
        // The outermost object counts as level 1, so 32 levels pass and the 33rd stops the parse.
        if (++depth_ > kMaxDepth) return Fail("JSON nested too deeply");
        return true;
    }
    bool Close() {
        --depth_;
        return true;
    }
    bool Fail(std::string why) {
        if (error.empty()) error = std::move(why);
        return false;
    }
    int depth_ = 0;
    bool inObject_ = false;
    std::string key_;
};

}  // namespace

std::optional<FlatJson> ParseFlatJsonObject(std::string_view text, std::string* error) {
    FlatReader reader;
    // The final true makes the parse strict: anything but whitespace after the closing brace fails
    // it.
    const bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &reader,
                                              nlohmann::json::input_format_t::json, true);
    if (!ok) {
        if (error) *error = reader.error.empty() ? "not JSON" : reader.error;
        return std::nullopt;
    }
    // A member of a local is not moved implicitly, so without std::move this would copy the
    // members.
    return std::move(reader.members);
}

}  // namespace cb
