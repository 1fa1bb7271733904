// Delayed sequences as C++20 coroutines: a member function returning Task that co_awaits waits.
//
//   Task ZTGame::ResultSequence() {
//       co_await Seconds(4.5f);
//       if (m_Gamestate != ZTGameState::GameOver) co_return;  // still the state it was started for?
//       ...
//   }
//   StartCoroutine(ResultSequence());
//
// A sequence belongs to the behaviour that started it: it is resumed only while that behaviour lives
// (and its object is active), and destroyed, with its locals, when the owner is destroyed or stops
// its sequences. Hazard: write sequences as member functions or lambdas that capture nothing by
// reference; a lambda coroutine's captures die with the lambda object, before the sequence resumes.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace cb {

// Waits. Seconds are of game time (scaled by Time::timeScale); SecondsRealtime ignores the scale.
struct Seconds {
    float seconds;
    explicit Seconds(float s) : seconds(s) {}
};
struct SecondsRealtime {
    float seconds;
    explicit SecondsRealtime(float s) : seconds(s) {}
};
struct NextFrame {};   // resumes after Update of the next frame
struct EndOfFrame {};  // resumes at the end of this frame, after OnGUI
struct FixedStep {};   // resumes after the next FixedUpdate
struct Until {         // resumes after Update of the first frame in which condition() is true
    std::function<bool()> condition;
};

namespace detail {
enum class WaitKind { None, Seconds, SecondsRealtime, NextFrame, EndOfFrame, FixedStep, Until };

// What one started sequence is waiting for and which frame to resume. Owned by the world.
struct SequenceState {
    std::coroutine_handle<> leaf;  // innermost suspended coroutine (nested Tasks)
    WaitKind wait = WaitKind::None;
    float seconds = 0.0f;  // requested wait; the world turns it into `dueTime`
    double dueTime = 0.0;
    std::function<bool()> condition;
    bool finished = false;  // ran to the end, or failed
};

void ReportSequenceFailure();  // logs the exception being handled
}  // namespace detail

class Task {
  public:
    struct promise_type {
        detail::SequenceState* state = nullptr;
        std::coroutine_handle<> continuation;  // the awaiting parent Task, if nested

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct WaitAwaiter {
            detail::WaitKind kind;
            float seconds = 0.0f;
            std::function<bool()> condition;
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        WaitAwaiter await_transform(Seconds s) { return {detail::WaitKind::Seconds, s.seconds, {}}; }
        WaitAwaiter await_transform(SecondsRealtime s) {
            return {detail::WaitKind::SecondsRealtime, s.seconds, {}};
        }
        WaitAwaiter await_transform(NextFrame) { return {detail::WaitKind::NextFrame, 0.0f, {}}; }
        WaitAwaiter await_transform(EndOfFrame) { return {detail::WaitKind::EndOfFrame, 0.0f, {}}; }
        WaitAwaiter await_transform(FixedStep) { return {detail::WaitKind::FixedStep, 0.0f, {}}; }
        WaitAwaiter await_transform(Until u) {
            return {detail::WaitKind::Until, 0.0f, std::move(u.condition)};
        }
        Task&& await_transform(Task&& nested) { return std::move(nested); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    bool valid() const { return static_cast<bool>(handle_); }
    // Gives up ownership of the coroutine frame (the world takes it in StartCoroutine).
    Handle release() { return std::exchange(handle_, {}); }

    // `co_await Other()` inside a Task runs Other as part of this sequence.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

  private:
    explicit Task(Handle h) : handle_(h) {}
    Handle handle_;
};

// Identifies one started sequence, for StopCoroutine. Zero is no sequence.
struct Coroutine {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace cb
