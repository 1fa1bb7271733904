// Writing and reading the world-state line.
#include "session/ZTWorldStateText.h"

#include <utility>

#include "round/ZTWireText.h"

namespace {

// Splits `text` at `sep` into `out` (cleared first); an empty text gives no parts.
void Split(std::string_view text, char sep, std::vector<std::string_view>& out) {
    // The parts are views into `text`, so they are valid only as long as the caller's buffer
    // lives.
    out.clear();
    // This makes an empty group read back as zero entries. Without it the loop would give one
    // empty part, and a world with no props would be refused.
    if (text.empty()) return;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(sep, start);
        if (at == std::string_view::npos) {
            // The rest after the last separator is always a part, even when empty: "1_" gives "1"
            // and "".
            out.push_back(text.substr(start));
            return;
        }
        out.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

template <class T, class AppendEntry>
void AppendGroup(std::string& out, const std::vector<T>& entries, AppendEntry append) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The separator goes between entries only, since a trailing one would read back as an
        // extra empty entry.
        if (i) out += '_';
        append(entries[i]);
    }
}

// A valve in state 2 that is visible becomes "2&1".
void AppendValve(std::string& out, const ZTWorldState::Valve& v) {
    ZTWireText::AppendInt(out, v.state);
    out += '&';
    out += v.visible ? '1' : '0';
}

// The four fields are in the order ParseProps reads them: identity, position, type, rotation.
void AppendProp(std::string& out, const ZTWorldState::Prop& p) {
    ZTWireText::AppendInt(out, p.dynamicIndex);
    out += '&';
    ZTWireText::AppendVector(out, p.position[0], p.position[1], p.position[2]);
    out += '&';
    ZTWireText::AppendInt(out, p.type);
    out += '&';
    ZTWireText::AppendRotation(out, p.rotation[0], p.rotation[1], p.rotation[2], p.rotation[3]);
}

// "1" is true; any other integer is false; a text that is no integer refuses.
bool ParseFlag(std::string_view text, bool& out) {
    std::int32_t value = 0;
    if (!ZTWireText::ParseInt(text, value)) return false;
    out = value == 1;
    return true;
}

bool ParseValves(std::string_view group, std::size_t need, std::vector<ZTWorldState::Valve>& out) {
    std::vector<std::string_view> entries, parts;
    Split(group, '_', entries);
    // Missing entries refuse the group, while entries beyond `need` are ignored. With `need` 0 an
    // empty group passes.
    if (entries.size() < need) return false;
    out.assign(need, {});
    for (std::size_t k = 0; k < need; ++k) {
        Split(entries[k], '&', parts);
        if (parts.size() < 2 || !ZTWireText::ParseInt(parts[0], out[k].state) ||
            !ParseFlag(parts[1], out[k].visible))
            return false;
    }
    return true;
}

// Follows the count rule of ParseValves: too few entries refuse, extra ones are ignored.
bool ParseFlags(std::string_view group, std::size_t need, std::vector<bool>& out) {
    std::vector<std::string_view> entries;
    Split(group, '_', entries);
    if (entries.size() < need) return false;
    out.assign(need, false);
    for (std::size_t k = 0; k < need; ++k) {
        // A std::vector<bool> element cannot bind to the `bool&` that ParseFlag takes, so the
        // value goes through a local.
        bool flag = false;
        if (!ParseFlag(entries[k], flag)) return false;
        out[k] = flag;
    }
    return true;
}

bool ParseInts(std::string_view group, std::size_t need, std::vector<std::int32_t>& out) {
    std::vector<std::string_view> entries;
    Split(group, '_', entries);
    if (entries.size() < need) return false;
    out.assign(need, 0);
    for (std::size_t k = 0; k < need; ++k)
        if (!ZTWireText::ParseInt(entries[k], out[k])) return false;
    return true;
}

// Unlike the other groups, props have no expected count: the line itself decides how many there
// are, and one bad entry refuses them all.
bool ParseProps(std::string_view group, std::vector<ZTWorldState::Prop>& out) {
    std::vector<std::string_view> entries, parts;
    Split(group, '_', entries);
    out.assign(entries.size(), {});
    for (std::size_t k = 0; k < entries.size(); ++k) {
        // The vector and rotation texts hold no "&", so an entry has exactly four parts.
        Split(entries[k], '&', parts);
        ZTWorldState::Prop& p = out[k];
        if (parts.size() != 4 || !ZTWireText::ParseInt(parts[0], p.dynamicIndex) ||
            !ZTWireText::ParseVector(parts[1], p.position) || !ZTWireText::ParseInt(parts[2], p.type) ||
            !ZTWireText::ParseRotation(parts[3], p.rotation))
            return false;
    }
    return true;
}

}  // namespace

// Appends to `out` without clearing it. The group order is the format and must match the indices
// in ZTParseWorldState. Empty groups keep their "@", so a state with no objects and a counter of 5
// gives "@@@@@@5".
void ZTAppendWorldState(std::string& out, const ZTWorldState& state) {
    AppendGroup(out, state.staticValves, [&](const auto& v) { AppendValve(out, v); });
    out += '@';
    AppendGroup(out, state.dynamicValves, [&](const auto& v) { AppendValve(out, v); });
    out += '@';
    AppendGroup(out, state.ladders, [&](bool b) { out += b ? '1' : '0'; });
    out += '@';
    AppendGroup(out, state.boxes, [&](std::int32_t v) { ZTWireText::AppendInt(out, v); });
    out += '@';
    AppendGroup(out, state.doors, [&](std::int32_t v) { ZTWireText::AppendInt(out, v); });
    out += '@';
    AppendGroup(out, state.props, [&](const auto& p) { AppendProp(out, p); });
    out += '@';
    ZTWireText::AppendInt(out, state.propDynamicIndexCount);
}

std::string ZTWriteWorldState(const ZTWorldState& state) {
    std::string out;
    // The size is only an estimate that saves reallocations; a longer line still fits because the
    // string grows.
    out.reserve(64 + state.props.size() * 64);
    ZTAppendWorldState(out, state);
    return out;
}

bool ZTParseWorldState(std::string_view line, const ZTWorldStateShape& shape, ZTWorldState& out) {
    std::vector<std::string_view> groups;
    Split(line, '@', groups);
    // Six "@" make seven groups, so "@@@@@@5" splits into six empty texts and "5". An empty line
    // gives no groups and is refused here.
    if (groups.size() != 7) return false;
    // The helpers may fill their output partly before they fail, so parsing goes into a local and
    // `out` stays untouched unless every group is read.
    ZTWorldState read;
    if (!ParseValves(groups[0], shape.staticValves, read.staticValves) ||
        !ParseValves(groups[1], shape.dynamicValves, read.dynamicValves) ||
        !ParseFlags(groups[2], shape.ladders, read.ladders) ||
        !ParseInts(groups[3], shape.boxes, read.boxes) || !ParseInts(groups[4], shape.doors, read.doors) ||
        !ParseProps(groups[5], read.props) || !ZTWireText::ParseInt(groups[6], read.propDynamicIndexCount))
        return false;
    out = std::move(read);
    return true;
}
