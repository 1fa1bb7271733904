// WebRequests: one worker thread per request running a libcurl transfer; finished results wait in a
// locked queue until the main thread's next frame start hands them to their callbacks.
#include "platform/web/WebRequests.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace cb {

namespace {

// Fetch gives every request an id and an entry in a main-thread map. An accepted address also gets
// a thread that blocks in one curl transfer and then pushes its response into a mutex-guarded
// list; a refused address is pushed there directly, so both outcomes reach the callback the same
// way. OnFrameStart swaps the list out, joins the worker, erases the entry and only then calls
// back. Cancelling sets an atomic flag that the transfer polls.
std::atomic<std::uint64_t> gTotalFetches{0};

// The constructor runs this before a worker can exist, because curl's global setup should be
// finished before transfers start on other threads.
void GlobalCurlInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Lives on the worker's stack in RunTransfer. Both curl callbacks run inside curl_easy_perform on
// that same thread, so only the cancel flag has to be atomic.
struct Transfer {
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    const std::atomic<bool>* cancelled = nullptr;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Checked before appending, so the body never exceeds the limit. With maxBytes 262144 and
    // 262000 bytes held, a chunk of 144 still fits and one of 145 stops the transfer.
    if (t->body.size() + n > t->maxBytes) {
        t->tooLarge = true;
        return 0;  // makes curl stop with a write error
    }
    t->body.append(data, n);
    return n;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    // A non-zero answer makes curl abort, which is how a cancelled request ends before its
    // timeout.
    return t->cancelled->load() ? 1 : 0;
}

WebResponse RunTransfer(const std::string& url, const WebRequestOptions& options,
                        const std::atomic<bool>& cancelled) {
    WebResponse r;
    r.url = url;
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = "could not start a transfer";
        return r;
    }
    Transfer t;
    t.maxBytes = options.maxBytes;
    t.cancelled = &cancelled;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    // Keeps curl from using signals for its timeouts, which would be unsafe with transfers on
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Curl takes whole milliseconds, so 10.0 seconds becomes 10000. A result of 0 would mean no
    // limit at all.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeoutSeconds * 1000.0));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(options.connectTimeoutSeconds * 1000.0));
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Cellbreak/0.1");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    // Curl calls the progress function only when this is 0; without it a cancel would go
    // unnoticed.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    curl_easy_cleanup(curl);
    // Tested first because the refused write also makes curl return an error code, whose general
    // text would hide the real cause.
    if (t.tooLarge) {
        r.error = "response larger than " + std::to_string(options.maxBytes) + " bytes";
    } else if (code != CURLE_OK) {
        r.error = curl_easy_strerror(code);
    } else if (r.status < 200 || r.status > 299) {
        r.error = "HTTP status " + std::to_string(r.status);
    } else {
        r.ok = true;
        r.text = std::move(t.body);
    }
    return r;
}

}  // namespace

bool IsWebAddress(std::string_view url) {
    std::string_view rest;
    if (url.starts_with("http://"))
        rest = url.substr(7);
    else if (url.starts_with("https://"))
        rest = url.substr(8);
    else
        return false;
    if (rest.empty() || rest.front() == '/' || url.size() > 4096) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, bytes above 0x7f would be negative and pass for control
        // characters; the cast lets them through.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

struct WebRequests::Impl {
    struct Running {
        std::thread worker;
        // Shared with the worker's lambda, so the flag stays valid whichever of the two lets go
        // first.
        std::shared_ptr<std::atomic<bool>> cancelled;
        WebCallback callback;
    };
    mutable std::mutex mutex;
    std::condition_variable ready;
    std::vector<std::pair<RequestId, WebResponse>> done;  // guarded by mutex
    std::map<RequestId, Running> running;                 // main thread only
    RequestId next = 1;

    void Push(RequestId id, WebResponse r) {
        {
            std::lock_guard lock(mutex);
            done.emplace_back(id, std::move(r));
        }
        ready.notify_all();
    }
    void StopAll() {
        // All flags are set before the first join, so the workers wind down together instead of
        // one after another. Results are cleared last, since a worker may still push until it is
        // joined. A second call finds nothing left to do.
        for (auto& [id, run] : running) run.cancelled->store(true);
        for (auto& [id, run] : running)
            if (run.worker.joinable()) run.worker.join();
        running.clear();
        std::lock_guard lock(mutex);
        done.clear();
    }
};

WebRequests::WebRequests() : impl_(std::make_unique<Impl>()) {
    GlobalCurlInit();
}

WebRequests::~WebRequests() {
    impl_->StopAll();
}

void WebRequests::OnShutdown() {
    impl_->StopAll();
}

WebRequests& WebRequests::Get() {
    return World::Current().GetOrAddSystem<WebRequests>();
}

std::uint64_t WebRequests::totalFetches() {
    return gTotalFetches.load();
}

WebRequests::RequestId WebRequests::Fetch(std::string_view url, WebCallback callback,
                                          WebRequestOptions options) {
    // Counted before the address check, so refused addresses are included.
    gTotalFetches.fetch_add(1);
    const RequestId id = impl_->next++;
    Impl::Running run;
    run.cancelled = std::make_shared<std::atomic<bool>>(false);
    run.callback = std::move(callback);
    std::string address(url);
    if (!IsWebAddress(address)) {
        WebResponse r;
        r.url = address;
        r.error = "not an http or https address";
        impl_->Push(id, std::move(r));
    } else {
        // The worker holds a plain pointer to impl, which is valid because StopAll joins every
        // worker before impl is destroyed. The address is captured as an owned copy, as the
        // caller's view may end sooner.
        run.worker = std::thread([impl = impl_.get(), id, address, options, flag = run.cancelled] {
            impl->Push(id, RunTransfer(address, options, *flag));
        });
    }
    // The worker may already have pushed its result, but delivery looks up the entry on this same
    // thread, so it cannot miss it.
    impl_->running.emplace(id, std::move(run));
    return id;
}

void WebRequests::Cancel(RequestId id) {
    auto it = impl_->running.find(id);
    if (it == impl_->running.end()) return;
    // The entry stays in the map so that OnFrameStart or StopAll can still join the thread.
    it->second.cancelled->store(true);
    it->second.callback = nullptr;  // the worker finishes on its own; its result is dropped
}

std::size_t WebRequests::pending() const {
    std::size_t n = 0;
    for (const auto& [id, run] : impl_->running)
        if (run.callback) ++n;
    return n;
}

bool WebRequests::WaitForResult(double seconds) {
    std::unique_lock lock(impl_->mutex);
    // The predicate covers a result pushed before the wait began as well as spurious wake-ups.
    return impl_->ready.wait_for(lock, std::chrono::duration<double>(seconds),
                                 [&] { return !impl_->done.empty(); });
}

void WebRequests::OnFrameStart() {
    std::vector<std::pair<RequestId, WebResponse>> finished;
    {
        std::lock_guard lock(impl_->mutex);
        // Swapping frees the lock before callbacks run, so a callback may call Fetch, whose Push
        // takes the same mutex.
        finished.swap(impl_->done);
    }
    for (auto& [id, response] : finished) {
        auto it = impl_->running.find(id);
        if (it == impl_->running.end()) continue;
        if (it->second.worker.joinable()) it->second.worker.join();  // it has pushed its result: done
        // The callback is moved out and its entry erased before the call, because the callback may
        // itself change the map through Fetch.
        WebCallback callback = std::move(it->second.callback);
        impl_->running.erase(it);
        if (!callback) continue;
        try {
            callback(response);
        } catch (const std::exception& e) {
            Log::Error(std::string("web request callback failed: ") + e.what());
        }
    }
}

}  // namespace cb
