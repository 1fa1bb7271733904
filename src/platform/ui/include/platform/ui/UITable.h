// UITable: lays out its children in a column (or in rows of `columns`), each below the previous,
// by the bounds of the widgets each child holds.
#pragma once

#include "platform/engine/Behaviour.h"

namespace cb {

enum class UITableDirection { Down, Up };
enum class UITableSorting { None, Alphabetic };

class UITable : public Behaviour {
  public:
    int columns = 0;  // 0: one column
    UITableDirection direction = UITableDirection::Down;
    UITableSorting sorting = UITableSorting::None;
    Vector2 padding;  // virtual units around each cell
    bool hideInactive = true;
    // Set to re-stack at the end of this frame (after every child had its Update).
    bool repositionNow = false;

    // Stacks the children now: the first one's top-left at the table's origin, the next below it.
    void Reposition();

    void Start() override;
    void LateUpdate() override;

    static void Register();
};

}  // namespace cb
