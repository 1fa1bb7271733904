// The world-state line the host sends five times a second: the state of every valve, ladder slot,
// chest box, door and loose prop, and the counter of prop identities. Pure text in and out; the
// scene side is `ZTGameInfo`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The state in wire terms. Enumerations travel as their decimal values and are kept as received.
struct ZTWorldState {
    struct Valve {
        std::int32_t state = 1;  // ZTDoorValveState
        bool visible = false;
    };
    struct Prop {
        std::int32_t dynamicIndex = 0;
        float position[3] = {0.0f, 0.0f, 0.0f};
        std::int32_t type = 0;  // ZTPropType
        float rotation[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    };
    std::vector<Valve> staticValves;
    std::vector<Valve> dynamicValves;
    std::vector<bool> ladders;
    std::vector<std::int32_t> boxes;  // ZTLifeState
    std::vector<std::int32_t> doors;  // ZTDoorState
    std::vector<Prop> props;
    std::int32_t propDynamicIndexCount = 0;
};

// How many entries the receiver needs in each of the first five groups: its own list lengths.
struct ZTWorldStateShape {
    std::size_t staticValves = 0;
    std::size_t dynamicValves = 0;
    std::size_t ladders = 0;
    std::size_t boxes = 0;
    std::size_t doors = 0;
};

// Seven groups joined by "@": static valves, dynamic valves, ladders, boxes, doors, props, counter.
// Entries within a group are joined by "_", parts of an entry by "&".
std::string ZTWriteWorldState(const ZTWorldState& state);
void ZTAppendWorldState(std::string& out, const ZTWorldState& state);

// Reads a line for a receiver of the given shape. A group with fewer entries than the shape asks
// for, a number, vector or rotation that does not read, a prop entry without its four parts, or a
// line without exactly seven groups refuses the whole line: `out` is then left as it was, so a
// corrupted line never half-applies. Entries beyond the shape are ignored unread.
bool ZTParseWorldState(std::string_view line, const ZTWorldStateShape& shape, ZTWorldState& out);
