// Fuzz entry for the team battle record line: any bytes must be read or refused without harm, a
// refusal of a piece must name it, and a record that was read must write a line that reads back to
// the same line.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "teambattle/PlayerInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<PlayerInfo> record = PlayerInfo::StringToPlayerInfo(line, &error);
    if (!record) {
        if (!error.empty() && error.rfind("piece ", 0) != 0) std::abort();
        return 0;
    }
    if (!error.empty()) std::abort();
    const std::string written = PlayerInfo::PlayerInfoToString(*record);
    const std::optional<PlayerInfo> again = PlayerInfo::StringToPlayerInfo(written);
    if (!again) std::abort();
    if (PlayerInfo::PlayerInfoToString(*again) != written) std::abort();
    if (again->mId != record->mId || again->mNickName != record->mNickName) std::abort();
    return 0;
}
