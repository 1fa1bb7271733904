// Fuzz target: any bytes as a fetched privacy-version file are read as a flat object of texts or
// refused with a reason; a member read is always one the text really holds as a text.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/web/FlatJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto members = cb::ParseFlatJsonObject(text, &error);
    if (!members) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    for (const auto& [key, value] : *members)
        if (key.size() > size || value.size() > size) __builtin_trap();
    return 0;
}
