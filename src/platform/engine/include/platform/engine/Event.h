// Event<Args...>: a typed multicast event; subscribers are called in the order they subscribed.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace cb {

// Safe to change while it is being raised: a subscriber removed during a raise is not called
// afterwards in that raise; one added during a raise is first called by the next raise.
// Main thread only. A subscriber that throws stops nothing: the exception is logged and the
// remaining subscribers still run.
template <class... Args>
class Event {
  public:
    using Id = std::uint64_t;

    // Subscription by a callable; keep the id to unsubscribe.
    Id Subscribe(std::function<void(Args...)> fn) { return Add(std::move(fn), Key{}); }

    // Subscription by object and member function, the usual form for components:
    //   UIMenuDirector::OnGameOver.Subscribe(this, &ZTGame::OnGameOver);
    // The same pair unsubscribes it (the C# `+=` / `-=` pattern). The method may belong to a base
    // class and take its parameters in any form the event's arguments convert to.
    template <class Obj, class C, class... P>
    requires std::is_base_of_v<C, Obj> &&(sizeof...(P) == sizeof...(Args)) Id
        Subscribe(Obj* object, void (C::*method)(P...)) {
        return Add(
            [object, method](Args... a) { (static_cast<C*>(object)->*method)(std::forward<Args>(a)...); },
            MakeKey(object, method));
    }
    template <class Obj, class C, class... P>
    requires std::is_base_of_v<C, Obj> &&
        (sizeof...(P) == sizeof...(Args)) void Unsubscribe(Obj* object, void (C::*method)(P...)) {
        Key key = MakeKey(object, method);
        for (auto& e : entries_)
            if (e.fn && e.key == key) {
                Mark(e);
                break;
            }
        CompactUnlessRaising();
    }
    void Unsubscribe(Id id) {
        for (auto& e : entries_)
            if (e.fn && e.id == id) {
                Mark(e);
                break;
            }
        CompactUnlessRaising();
    }
    // Every subscription of that object, whatever its method.
    void UnsubscribeAll(const void* object) {
        if (!object) return;
        for (auto& e : entries_)
            if (e.fn && e.key.object == object) Mark(e);
        CompactUnlessRaising();
    }
    void Clear() {
        for (auto& e : entries_) Mark(e);
        CompactUnlessRaising();
    }

    bool empty() const {
        for (auto& e : entries_)
            if (e.fn) return false;
        return true;
    }
    std::size_t size() const {
        std::size_t n = 0;
        for (auto& e : entries_) n += e.fn ? 1 : 0;
        return n;
    }

    void Raise(Args... args) {
        ++raising_;
        const std::size_t count = entries_.size();  // later additions wait for the next raise
        for (std::size_t i = 0; i < count; ++i) {
            if (!entries_[i].fn) continue;
            auto fn = entries_[i].fn;  // a copy: the subscriber may unsubscribe itself
            Call(fn, args...);
        }
        if (--raising_ == 0) Compact();
    }
    void operator()(Args... args) { Raise(std::forward<Args>(args)...); }
    // As Raise, but a subscriber that throws is reported by `onFailure()` (a caller's own log
    // line) instead of the generic one; the other subscribers are still called.
    template <class OnFailure>
    void RaiseReporting(OnFailure&& onFailure, Args... args) {
        ++raising_;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!entries_[i].fn) continue;
            auto fn = entries_[i].fn;
            try {
                fn(args...);
            } catch (...) {
                onFailure();
            }
        }
        if (--raising_ == 0) Compact();
    }

  private:
    struct Key {
        const void* object = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> method{};
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        std::function<void(Args...)> fn;
        Key key;
        Id id;
    };
    template <class T, class M>
    static Key MakeKey(T* object, M method) {
        static_assert(sizeof(M) <= 2 * sizeof(void*), "member function pointer larger than expected");
        Key k;
        k.object = object;
        std::memcpy(k.method.data(), &method, sizeof(M));
        return k;
    }
    Id Add(std::function<void(Args...)> fn, Key key) {
        Id id = ++lastId_;
        entries_.push_back(Entry{std::move(fn), key, id});
        return id;
    }
    // Removal only marks the entry: a raise in progress may be iterating over the vector.
    static void Mark(Entry& e) {
        e.fn = nullptr;
        e.key = Key{};
    }
    void CompactUnlessRaising() {
        if (raising_ == 0) Compact();
    }
    void Compact() {
        std::erase_if(entries_, [](const Entry& e) { return !e.fn; });
    }
    static void Call(const std::function<void(Args...)>& fn, Args&... args) {
        try {
            fn(args...);
        } catch (...) {
            ReportFailure();
        }
    }
    static void ReportFailure();

    std::vector<Entry> entries_;
    Id lastId_ = 0;
    int raising_ = 0;
};

namespace detail {
void ReportEventFailure();  // logs the exception being handled
}

template <class... Args>
void Event<Args...>::ReportFailure() {
    detail::ReportEventFailure();
}

}  // namespace cb
