// UIRegistry: the live widgets, colliders, cameras and roots, for lookups without walking scenes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace cb {

class UICamera;
class UICollider;
class UIRoot;
class UIWidget;

// Components add themselves while enabled. Lists hold every world's components; the helpers keep
// those of the current world, so a test's world never sees another's.
template <class T>
class UIList {
  public:
    static std::vector<T*>& all() {
        static std::vector<T*> items;
        return items;
    }
    static void Add(T* item) {
        auto& items = all();
        if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
    }
    static void Remove(T* item) { std::erase(all(), item); }
    static std::vector<T*> InCurrentWorld() {
        std::vector<T*> out;
        if (!World::HasCurrent()) return out;
        World* world = &World::Current();
        for (T* item : all())
            if (&item->gameObject->world() == world) out.push_back(item);
        return out;
    }
};

// Increasing numbers in enable order: ties between equal depths go to the later widget.
std::uint64_t NextWidgetOrder();

}  // namespace cb
