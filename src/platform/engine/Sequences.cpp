// Delayed sequences (Task coroutines) and named invocations: starting, resuming, stopping.
#include <algorithm>
#include <exception>

#include "ExceptionReason.h"
#include "WorldState.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"

namespace cb {

// ---- Task -----------------------------------------------------------------------------------

namespace detail {
// Runs coroutine sequences and delayed method calls from two lists in the world state.
// StartCoroutine runs a Task up to its first wait; ResumeSequences later checks each entry with
// Due, resumes its innermost coroutine and arms the next wait. Awaited child Tasks share the
// SequenceState of their root, whose leaf tells which frame to resume. Invocations are stored by
// method name and looked up when RunInvokes finds them due. Stopping mostly sets a cancelled flag,
// and the entries are erased at the end of a pass.
void ReportSequenceFailure() {
    Log::Error("exception in a sequence: " + CurrentExceptionReason());
}
}  // namespace detail

Task& Task::operator=(Task&& other) noexcept {
    // Self-assignment must be skipped, or the frame would be destroyed while still held.
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Task::~Task() {
    if (handle_) handle_.destroy();
}

// The child inherits the parent's state and becomes the leaf, so later passes resume it directly.
// Returning its handle starts it at once, without waiting for a pass.
std::coroutine_handle<> Task::await_suspend(Handle parent) noexcept {
    detail::SequenceState* state = parent.promise().state;
    handle_.promise().state = state;
    handle_.promise().continuation = parent;
    if (state) state->leaf = handle_;
    return handle_;
}

std::coroutine_handle<> Task::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    // After a failed child, finished is already set, so this test keeps the parent suspended. A
    // root has no continuation and falls through to mark the whole sequence finished.
    if (p.state && !p.state->finished && p.continuation) {
        p.state->leaf = p.continuation;
        return p.continuation;  // back into the awaiting parent
    }
    if (p.state) p.state->finished = true;
    return std::noop_coroutine();
}

void Task::promise_type::unhandled_exception() {
    detail::ReportSequenceFailure();
    if (state) state->finished = true;  // the parents do not resume after a failed child
}

// Only records the wait; control then returns to Resume, which calls Arm to turn the seconds into
// a due time.
void Task::promise_type::WaitAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    detail::SequenceState* state = h.promise().state;
    if (!state) return;
    state->leaf = h;
    state->wait = kind;
    state->seconds = seconds;
    state->condition = std::move(condition);
}

// ---- Scheduling -----------------------------------------------------------------------------

namespace detail {

namespace {
// The frame and step counts taken here stop a wait from ending in the frame or step that began it.
// With time 2.0 and a wait of 0.5 seconds, dueTime is 2.5.
void Arm(WorldState& w, SequenceEntry& e) {
    e.armedFrame = w.time.frameCount;
    e.armedFixedStep = w.time.fixedStepCount;
    if (e.state.wait == WaitKind::Seconds) e.state.dueTime = w.time.time + e.state.seconds;
    if (e.state.wait == WaitKind::SecondsRealtime) e.state.dueTime = w.time.realtime + e.state.seconds;
}

void Resume(WorldState& w, SequenceEntry& e) {
    e.state.wait = WaitKind::None;
    // While running is set, the stop functions only flag the entry, because a coroutine may be
    // destroyed only while it is suspended.
    e.running = true;
    e.state.leaf.resume();
    e.running = false;
    if (e.state.finished || e.root.done()) {
        e.state.finished = true;
        return;
    }
    Arm(w, e);
}

bool Due(WorldState& w, SequenceEntry& e, WaitKind pass) {
    const TimeState& t = w.time;
    switch (e.state.wait) {
        case WaitKind::None:
            return false;
        // No frame check here: a wait armed earlier in a frame can end at that same frame's
        // EndOfFrame pass.
        case WaitKind::EndOfFrame:
            return pass == WaitKind::EndOfFrame;
        case WaitKind::FixedStep:
            return pass == WaitKind::FixedStep && t.fixedStepCount > e.armedFixedStep;
        default:
            break;
    }
    // A wait armed in frame 10 is first considered in frame 11, so even a wait of zero seconds
    // skips to the next frame.
    if (pass != WaitKind::NextFrame || t.frameCount <= e.armedFrame) return false;
    switch (e.state.wait) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Seconds:
            return t.time + kTimeTolerance >= e.state.dueTime;
        case WaitKind::SecondsRealtime:
            return t.realtime + kTimeTolerance >= e.state.dueTime;
        case WaitKind::Until: {
            bool ready = false;
            // A condition that throws cancels the sequence instead of being tried again each
            // frame. The condition may also stop its own sequence, hence the second test of
            // cancelled below.
            if (!Guarded("a sequence's Until condition", *e.owner, [&] { ready = e.state.condition(); }))
                e.cancelled = true;
            return ready && !e.cancelled;
        }
        default:
            return false;
    }
}

// Destroying the root frame also destroys its locals, including any Tasks they own. Clearing the
// handle makes a second call harmless, as when Compact follows a stop.
void DestroyFrame(SequenceEntry& e) {
    if (e.root) e.root.destroy();
    e.root = {};
}

void Compact(WorldState& w) {
    std::erase_if(w.sequences, [](const std::unique_ptr<SequenceEntry>& e) {
        if (e->running || !(e->cancelled || e->state.finished)) return false;
        DestroyFrame(*e);
        return true;
    });
}
}  // namespace

// Resumes the sequences waiting for this point of the frame: NextFrame stands for the pass after
// Update (next frame, seconds, realtime, until), EndOfFrame and FixedStep for theirs.
void ResumeSequences(WorldState& w, WaitKind pass) {
    const std::size_t count = w.sequences.size();  // sequences started during the pass wait
    for (std::size_t i = 0; i < count; ++i) {
        // The reference stays valid if the resumed code starts sequences: the list may reallocate,
        // but each entry has its own heap allocation.
        SequenceEntry& e = *w.sequences[i];
        if (e.cancelled || e.state.finished || e.running) continue;
        if (!Due(w, e, pass)) continue;
        Resume(w, e);
    }
    Compact(w);
}

void StopAllSequences(WorldState& w) {
    for (auto& e : w.sequences) {
        e->cancelled = true;
        if (!e->running) DestroyFrame(*e);
    }
    Compact(w);
}

void RunInvokes(WorldState& w) {
    const std::size_t count = w.invokes.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Entries are reached by index, since a called method can append and move the list.
        if (w.invokes[i].cancelled || w.time.time + kTimeTolerance < w.invokes[i].due) continue;
        InvokeEntry call = w.invokes[i];  // the call may add invocations and move the list
        // Rescheduled before the call, so a CancelInvoke made inside the method is not
        // overwritten. Counting from the old due time keeps the rhythm: due 1.0 with rate 0.5, run
        // at 1.2, is next due at 1.5. An entry runs at most once per pass.
        if (call.rate > 0.0f)
            w.invokes[i].due += call.rate;
        else
            w.invokes[i].cancelled = true;
        const TypeInfo* info = TypeRegistry::Of(*call.owner);
        const MessageInfo* msg = info ? info->FindMessage(call.method) : nullptr;
        if (!msg) {
            Log::Error("Invoke: " + TypeNameOf(*call.owner) + " has no registered method \"" + call.method +
                       "\"");
            w.invokes[i].cancelled = true;
            continue;
        }
        bool fits = true;
        Guarded("an invoked method", *call.owner, [&] { fits = msg->call(*call.owner, MessageArg{}); });
        if (!fits) Log::Error("Invoke: " + info->name + "." + call.method + " needs an argument");
    }
    std::erase_if(w.invokes, [](const InvokeEntry& e) { return e.cancelled; });
}

void Lifecycle::CancelSequencesOf(WorldState& w, const Behaviour& owner) {
    for (auto& e : w.sequences)
        if (e->owner == &owner && !e->cancelled) {
            e->cancelled = true;
            // Its locals go now, while the owner still exists; a running one goes when it suspends.
            if (!e->running) DestroyFrame(*e);
        }
}

// Flags without erasing, because RunInvokes may be walking the list; it sweeps flagged entries
// when its loop ends.
void Lifecycle::CancelInvokesOf(WorldState& w, const Behaviour& owner) {
    for (auto& e : w.invokes)
        if (e.owner == &owner) e.cancelled = true;
}

}  // namespace detail

// ---- Behaviour's side -----------------------------------------------------------------------

Coroutine Behaviour::StartCoroutine(Task sequence) {
    // The handle is now owned here, so every path must destroy it or give it to an entry.
    Task::Handle handle = sequence.release();
    if (!handle) return {};
    if (!alive() || !gameObject->activeInHierarchy()) {
        Log::Error("StartCoroutine: " + gameObject->path() + " is inactive; the sequence was not started");
        handle.destroy();
        return {};
    }
    detail::WorldState& w = gameObject->world().state();
    auto entry = std::make_unique<detail::SequenceEntry>();
    entry->id = ++w.lastTaskId;
    entry->owner = this;
    entry->root = handle;
    entry->state.leaf = handle;
    // The promise keeps a raw pointer into the entry, so the entry must not change address; moving
    // the unique_ptr into the list leaves it in place.
    handle.promise().state = &entry->state;
    detail::SequenceEntry& e = *entry;
    w.sequences.push_back(std::move(entry));
    // The first part of the sequence runs before the caller gets its Coroutine. One that finishes
    // here stays listed until the next Compact.
    detail::Resume(w, e);
    return Coroutine{e.id};
}

void Behaviour::StopCoroutine(Coroutine which) {
    if (!which) return;
    // The owner must match too, so a Coroutine started by another behaviour is ignored.
    for (auto& e : gameObject->world().state().sequences)
        if (e->id == which.id && e->owner == this && !e->cancelled) {
            e->cancelled = true;
            if (!e->running) detail::DestroyFrame(*e);
        }
}

void Behaviour::StopAllCoroutines() {
    detail::Lifecycle::CancelSequencesOf(gameObject->world().state(), *this);
}

// The name is not checked here; an unknown one is logged when the call falls due. A negative delay
// counts as 0, and the rate of -1 marks a single call.
void Behaviour::Invoke(std::string_view method, float delaySeconds) {
    detail::WorldState& w = gameObject->world().state();
    w.invokes.push_back(
        {++w.lastTaskId, this, std::string(method), w.time.time + std::max(0.0f, delaySeconds), -1.0f});
}

void Behaviour::InvokeRepeating(std::string_view method, float delaySeconds, float rateSeconds) {
    // A rate of 0 or less would be treated as a single call by RunInvokes anyway, so it is
    // reported and passed on as one.
    if (rateSeconds <= 0.0f) {
        Log::Error("InvokeRepeating " + std::string(method) + ": the rate must be above 0; invoking once");
        Invoke(method, delaySeconds);
        return;
    }
    detail::WorldState& w = gameObject->world().state();
    w.invokes.push_back(
        {++w.lastTaskId, this, std::string(method), w.time.time + std::max(0.0f, delaySeconds), rateSeconds});
}

void Behaviour::CancelInvoke() {
    detail::Lifecycle::CancelInvokesOf(gameObject->world().state(), *this);
}

void Behaviour::CancelInvoke(std::string_view method) {
    for (auto& e : gameObject->world().state().invokes)
        if (e.owner == this && e.method == method) e.cancelled = true;
}

// Cancelled entries can linger until the next sweep and must not count. A single invocation is
// flagged before its call, so it no longer counts inside its own method.
bool Behaviour::IsInvoking() const {
    for (auto& e : gameObject->world().state().invokes)
        if (e.owner == this && !e.cancelled) return true;
    return false;
}

bool Behaviour::IsInvoking(std::string_view method) const {
    for (auto& e : gameObject->world().state().invokes)
        if (e.owner == this && !e.cancelled && e.method == method) return true;
    return false;
}

}  // namespace cb
