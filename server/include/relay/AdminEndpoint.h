// The relay's admin endpoint over HTTP: a status page ("/") and Prometheus metrics ("/metrics"),
// served from a thread of its own from the figures the relay's loop hands it about once a second.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "relay/ShardedRelay.h"

namespace cb::relay {

class AdminEndpoint {
  public:
    AdminEndpoint();
    ~AdminEndpoint();
    AdminEndpoint(const AdminEndpoint&) = delete;
    AdminEndpoint& operator=(const AdminEndpoint&) = delete;

    // "address:port"; port 0 picks a free one (Port() tells). False with `error` set when it cannot bind.
    bool Start(const std::string& addressPort, std::string* error = nullptr);
    std::uint16_t Port() const;
    void Stop();

    // The latest figures: the workers (none for a single loop) and the front (or the single loop).
    void Update(const std::vector<WorkerInfo>& workers, const RelayServerStats& front);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace cb::relay
