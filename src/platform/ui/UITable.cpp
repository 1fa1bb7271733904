// UITable: stacking of children by their widget bounds.
#include "platform/ui/UITable.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/UIWidget.h"

namespace cb {
namespace {

// Lays out a table's children in rows by the size of their widgets. Reposition runs from Start,
// and from LateUpdate when repositionNow is set. It filters and sorts the children, measures them
// with ChildBounds, then places them row by row from the table's origin. Bounds carries one
// measurement, with `any` false when no widget corner was found.
struct Bounds {
    Vector3 lo, hi;
    bool any = false;
};

// The widgets below `child` in the table's local space, relative to the child's own position.
Bounds ChildBounds(const Transform& table, const Transform& child) {
    Bounds b;
    for (UIWidget* w : child.gameObject->GetComponentsInChildren<UIWidget>()) {
        for (const Vector3& corner : w->worldCorners()) {
            // Subtracting the child's position leaves the offset from that position to its edges,
            // so the result stays valid when Reposition moves the child.
            const Vector3 p = table.InverseTransformPoint(corner) - child.localPosition();
            b.lo = b.any ? Vector3::Min(b.lo, p) : p;
            b.hi = b.any ? Vector3::Max(b.hi, p) : p;
            b.any = true;
        }
    }
    return b;
}

}  // namespace

void UITable::Start() {
    Reposition();
}

void UITable::LateUpdate() {
    if (!repositionNow) return;
    // Cleared before the layout runs, so a request made during Reposition is kept for the next
    // LateUpdate.
    repositionNow = false;
    Reposition();
}

void UITable::Reposition() {
    std::vector<Transform*> kids;
    for (Transform* t : transform->children())
        if (!hideInactive || t->gameObject->activeSelf()) kids.push_back(t);
    if (sorting == UITableSorting::Alphabetic)
        std::stable_sort(kids.begin(), kids.end(), [](Transform* a, Transform* b) {
            return a->gameObject->name < b->gameObject->name;
        });
    // Zero or negative columns mean one child per row, which also keeps the row loop advancing.
    const int perRow = columns > 0 ? columns : 1;
    std::vector<Bounds> bounds;
    // bounds[i] belongs to kids[i], so filtering and sorting must be finished by here.
    for (Transform* t : kids) bounds.push_back(ChildBounds(*transform, *t));

    float y = 0.0f;
    for (std::size_t rowStart = 0; rowStart < kids.size(); rowStart += static_cast<std::size_t>(perRow)) {
        const std::size_t rowEnd = std::min(kids.size(), rowStart + static_cast<std::size_t>(perRow));
        float rowHeight = 0.0f, x = 0.0f;
        for (std::size_t i = rowStart; i < rowEnd; ++i) {
            const Bounds& b = bounds[i];
            // A child without widgets has no size but still takes up a cell of twice the padding.
            const float w = b.any ? b.hi.x - b.lo.x : 0.0f;
            const float h = b.any ? b.hi.y - b.lo.y : 0.0f;
            Vector3 p = kids[i]->localPosition();
            // Puts the child's left edge, not its position, at x + padding.x: with lo.x = -50,
            // hi.x = 50 and padding.x = 5 the first child goes to 55 and the next cell starts at
            // 110.
            p.x = x + padding.x - (b.any ? b.lo.x : 0.0f);
            // Down: the cell's top sits `y` below the origin; Up: its bottom sits `y` above.
            p.y = direction == UITableDirection::Down ? -y - padding.y - (b.any ? b.hi.y : 0.0f)
                                                      : y + padding.y - (b.any ? b.lo.y : 0.0f);
            kids[i]->SetLocalPosition(p);
            x += w + 2.0f * padding.x;
            rowHeight = std::max(rowHeight, h + 2.0f * padding.y);
        }
        y += rowHeight;
    }
}

void UITable::Register() {
    RegisterEnum<UITableDirection>({{"Down", UITableDirection::Down}, {"Up", UITableDirection::Up}});
    RegisterEnum<UITableSorting>(
        {{"None", UITableSorting::None}, {"Alphabetic", UITableSorting::Alphabetic}});
    RegisterComponent<UITable>("UITable")
        .Field("columns", &UITable::columns)
        .Field("direction", &UITable::direction)
        .Field("sorting", &UITable::sorting)
        .Field("padding", &UITable::padding)
        .Field("hideInactive", &UITable::hideInactive);
}

}  // namespace cb
