// FlatJson: the reader of a flat JSON object of texts, as small files on a web server hold them.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace cb {

using FlatJson = std::map<std::string, std::string, std::less<>>;

// The text members of a top-level JSON object. Members of other types (numbers, nested objects,
// arrays) are skipped. Nothing (and `error` set) when the text is not one JSON object, is nested
// deeper than 32 levels, or has trailing content. Never throws.
std::optional<FlatJson> ParseFlatJsonObject(std::string_view text, std::string* error = nullptr);

}  // namespace cb
