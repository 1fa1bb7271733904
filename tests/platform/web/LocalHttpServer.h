// LocalHttpServer: an HTTP server on a free loopback port for tests, running on its own thread.
#pragma once

#include <httplib.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "platform/engine/World.h"
#include "platform/web/WebRequests.h"

class LocalHttpServer {
  public:
    httplib::Server server;

    // Routes are added to `server` before Start.
    bool Start() {
        port_ = server.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return false;
        thread_ = std::thread([this] { server.listen_after_bind(); });
        for (int i = 0; i < 500 && !server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return true;
    }
    ~LocalHttpServer() {
        server.stop();
        if (thread_.joinable()) thread_.join();
    }
    int port() const { return port_; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    int port_ = 0;
    std::thread thread_;
};

// Steps the world with a fixed delta until `done` answers true, waiting (real time) for web results
// between frames. Bounded by `frames` and by `seconds` of real time.
inline bool StepUntil(cb::World& world, const std::function<bool()>& done, int frames = 2000,
                      double seconds = 8.0) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (int i = 0; i < frames && !done(); ++i) {
        if (std::chrono::steady_clock::now() > until) return false;
        auto* web = world.GetSystem<cb::WebRequests>();
        if (web && web->pending() > 0) web->WaitForResult(0.05);
        world.Step(0.02f);
    }
    return done();
}
