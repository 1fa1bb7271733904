// WebRequests: fetching a text (or any body) by address on worker threads; the results are handed
// to their callbacks on the main thread at the start of a frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/EngineSystem.h"

namespace cb {

struct WebRequestOptions {
    // Whole transfer, connection included. A server that trickles bytes cannot hold a request longer.
    double timeoutSeconds = 10.0;
    double connectTimeoutSeconds = 5.0;
    // A body larger than this is cut off and reported as an error, never delivered in part.
    std::size_t maxBytes = 256 * 1024;
};

struct WebResponse {
    std::string url;
    bool ok = false;    // transfer finished and the server answered 2xx
    long status = 0;    // HTTP status, 0 when no answer came
    std::string text;   // the body (only when ok)
    std::string error;  // why it failed (empty when ok)
};

using WebCallback = std::function<void(const WebResponse&)>;

// One per world (GetOrAddSystem). Only http and https addresses are fetched; redirects may not leave
// them. A callback runs at most once, in OnFrameStart of a later frame, never on a worker thread.
class WebRequests final : public EngineSystem {
  public:
    using RequestId = std::uint64_t;

    WebRequests();
    ~WebRequests() override;  // cancels what is still running and waits for the workers

    // Before the widget toolkit and every behaviour, so a result is seen in the frame it is handed over.
    int order() const override { return 10; }
    void OnFrameStart() override;
    void OnShutdown() override;

    // The system of the current world, added on first use.
    static WebRequests& Get();

    // Starts a request; the callback gets the outcome. An address that is not http(s) fails at the
    // next frame without touching the network.
    RequestId Fetch(std::string_view url, WebCallback callback, WebRequestOptions options = {});
    // The callback of a cancelled request never runs (callers cancel before they go away).
    void Cancel(RequestId id);
    std::size_t pending() const;

    // Tests and tools: waits (real time, at most `seconds`) until some result is ready to be
    // delivered. Answers whether one is. Delivery still happens only in OnFrameStart.
    bool WaitForResult(double seconds);

    // Counts every Fetch made through any instance (for "no request was made" checks).
    static std::uint64_t totalFetches();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// True for "http://host..." and "https://host..." with no space or control character.
bool IsWebAddress(std::string_view url);

}  // namespace cb
