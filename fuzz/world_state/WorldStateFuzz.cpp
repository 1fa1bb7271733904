// Fuzz entry for the world-state line: any bytes must be read or refused without harm, a refused
// line must leave the reader's state as it was, and a line that was read must write a line that
// reads back to the same text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "session/ZTWorldStateText.h"

namespace {

bool SameText(const ZTWorldState& a, const ZTWorldState& b) {
    return ZTWriteWorldState(a) == ZTWriteWorldState(b);
}

void Check(std::string_view line, const ZTWorldStateShape& shape) {
    ZTWorldState state;
    state.propDynamicIndexCount = 42;
    const ZTWorldState untouched = state;
    if (!ZTParseWorldState(line, shape, state)) {
        if (!SameText(state, untouched)) std::abort();
        return;
    }
    if (state.staticValves.size() != shape.staticValves || state.doors.size() != shape.doors) std::abort();
    const std::string written = ZTWriteWorldState(state);
    ZTWorldState again;
    if (!ZTParseWorldState(written, shape, again)) std::abort();
    if (ZTWriteWorldState(again) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    Check(line, {});               // a prison without objects
    Check(line, {3, 2, 2, 3, 2});  // the shape of the corpus lines
    Check(line, {26, 10, 6, 30, 26});
    return 0;
}
