// TriggerPairs: the set of collider pairs touching through a trigger, and what began and ended.
#include "TriggerPairs.h"

#include <algorithm>
#include <tuple>

namespace cb::detail {
namespace {

// Keeps the touching pairs sorted by their two ids, so that Update can compare old and new sets in
// one walk and lookups can use binary search. Update carries the entered flags from one set to the
// next, and MarkEntered sets them between updates.
bool Before(const TriggerPair& a, const TriggerPair& b) {
    return std::tie(a.low, a.high) < std::tie(b.low, b.high);
}

TriggerPair MakePair(Collider* a, Collider* b) {
    // Ordering by id makes (a, b) and (b, a) the same pair; both pointers must be non-null.
    if (a->GetInstanceID() > b->GetInstanceID()) std::swap(a, b);
    TriggerPair pair;
    pair.low = a->GetInstanceID();
    pair.high = b->GetInstanceID();
    pair.first = a;
    pair.second = b;
    return pair;
}

}  // namespace

void TriggerPairs::Update(const std::vector<std::pair<Collider*, Collider*>>& touching,
                          std::vector<TriggerPair>& began, std::vector<TriggerPair>& ended,
                          std::vector<TriggerPair>& stayed) {
    std::vector<TriggerPair> now;
    now.reserve(touching.size());
    for (auto [a, b] : touching)
        if (a && b && a != b) now.push_back(MakePair(a, b));
    std::sort(now.begin(), now.end(), Before);
    // unique drops only adjacent duplicates, so it relies on the sort above.
    now.erase(std::unique(now.begin(), now.end(),
                          [](const TriggerPair& x, const TriggerPair& y) {
                              return x.low == y.low && x.high == y.high;
                          }),
              now.end());

    // Merge walk over the two sorted lists.
    auto old = pairs_.begin();
    // With old (1,2), (3,4) and new (1,2), (2,5), the first pair matches, (2,5) begins, and (3,4)
    // is left for the loop after this one.
    for (auto& pair : now) {
        while (old != pairs_.end() && Before(*old, pair)) {
            if (old->entered()) ended.push_back(*old);
            ++old;
        }
        if (old != pairs_.end() && !Before(pair, *old)) {
            // A surviving pair that no side has entered yet is listed in began again, so its enter
            // can still be delivered.
            pair.firstEntered = old->firstEntered;
            pair.secondEntered = old->secondEntered;
            (pair.entered() ? stayed : began).push_back(pair);
            ++old;
        } else {
            began.push_back(pair);
        }
    }
    for (; old != pairs_.end(); ++old)
        if (old->entered()) ended.push_back(*old);
    // Replaced last, because old walks pairs_ until here.
    pairs_ = std::move(now);
}

std::vector<TriggerPair> TriggerPairs::RemoveAllWith(const Collider& collider) {
    const std::uint64_t id = collider.GetInstanceID();
    std::vector<TriggerPair> removed;
    auto keep = std::remove_if(pairs_.begin(), pairs_.end(), [&](const TriggerPair& p) {
        if (p.low != id && p.high != id) return false;
        if (p.entered()) removed.push_back(p);
        return true;
    });
    // remove_if keeps the order of the remaining pairs, so the list stays sorted.
    pairs_.erase(keep, pairs_.end());
    return removed;
}

bool TriggerPairs::MarkEntered(std::uint64_t low, std::uint64_t high, bool secondSide) {
    TriggerPair key;
    key.low = low;
    key.high = high;
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key, Before);
    // lower_bound may stop at the next larger pair, so both ids are checked.
    if (it == pairs_.end() || it->low != low || it->high != high) return false;
    (secondSide ? it->secondEntered : it->firstEntered) = true;
    return true;
}

bool TriggerPairs::Contains(std::uint64_t low, std::uint64_t high) const {
    TriggerPair key;
    key.low = low;
    key.high = high;
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key, Before);
    return it != pairs_.end() && it->low == low && it->high == high;
}

}  // namespace cb::detail
