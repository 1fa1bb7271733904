// GItemId: the catalogue's four-part item identifier, compared by value.
#pragma once

#include <compare>
#include <string>

struct GItemId {
    int mId_1 = 0;  // category, a GItemIdTag_1 value
    int mId_2 = 0;  // subcategory within the category
    int mId_3 = 0;  // the item within the subcategory
    int mId_x = 0;  // always 0

    constexpr GItemId() = default;
    constexpr GItemId(int id1, int id2, int id3, int idx = 0)
        : mId_1(id1), mId_2(id2), mId_3(id3), mId_x(idx) {}

    // "(" mId_1 "," mId_2 "," mId_3 ")", e.g. "(1,2,1)" for the Desert Eagle.
    std::string ParseToString() const;

    friend constexpr auto operator<=>(const GItemId&, const GItemId&) = default;
};
