// Fuzz target: any bytes as an advert-site manifest are read or refused; every creative kept has
// http(s) addresses only, so nothing else can be fetched or opened.
#include <cstdint>
#include <string>

#include "platform/ads/HouseAds.h"
#include "platform/web/WebRequests.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto manifest = cb::ParseHouseManifest(text, "http://127.0.0.1:8765/", &error);
    if (!manifest) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    for (const auto& unit : manifest->units)
        for (const auto& c : unit.creatives) {
            if (!cb::IsWebAddress(c.imageAddress)) __builtin_trap();
            if (!c.clickAddress.empty() && !cb::IsWebAddress(c.clickAddress)) __builtin_trap();
        }
    return 0;
}
