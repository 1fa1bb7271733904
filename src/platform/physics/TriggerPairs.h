// TriggerPairs: the set of collider pairs touching through a trigger, and what began and ended.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/physics/Collider.h"

namespace cb::detail {

struct TriggerPair {
    std::uint64_t low = 0, high = 0;  // instance ids, low < high
    Ref<Collider> first, second;      // the colliders with ids low and high
    // OnTriggerEnter reached the object of `first` (about `second`), and the other way round.
    // Exits go only to the sides that had their enter.
    bool firstEntered = false, secondEntered = false;
    bool entered() const { return firstEntered || secondEntered; }
};

class TriggerPairs {
  public:
    // Replaces the touching set by `touching` (any order, duplicates and self pairs allowed).
    // Pairs that were not there before are added with no side entered and listed in `began`;
    // pairs that are gone are removed and listed in `ended` (entered ones only); pairs in both
    // are listed in `stayed` (entered ones only).
    void Update(const std::vector<std::pair<Collider*, Collider*>>& touching, std::vector<TriggerPair>& began,
                std::vector<TriggerPair>& ended, std::vector<TriggerPair>& stayed);
    // Removes every pair with this collider and answers those whose enter was delivered.
    std::vector<TriggerPair> RemoveAllWith(const Collider& collider);
    // Marks one side of a pair entered; false when the pair is no longer in the set.
    bool MarkEntered(std::uint64_t low, std::uint64_t high, bool secondSide);
    bool Contains(std::uint64_t low, std::uint64_t high) const;
    std::size_t size() const { return pairs_.size(); }
    void Clear() { pairs_.clear(); }

  private:
    std::vector<TriggerPair> pairs_;  // sorted by (low, high)
};

}  // namespace cb::detail
