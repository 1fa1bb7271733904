// The relay server run inside the client process on a loopback port, on a thread of its own.
//
// The client side is unchanged: it talks to this relay over loopback like to any other, and its notices
// still arrive on the game thread from RelayClient::Poll().
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/net/RelayClient.h"
#include "relay/RelayServer.h"

namespace cb::relay {

class EmbeddedRelay {
  public:
    EmbeddedRelay() = default;
    ~EmbeddedRelay();
    EmbeddedRelay(const EmbeddedRelay&) = delete;
    EmbeddedRelay& operator=(const EmbeddedRelay&) = delete;

    // Starts once on 127.0.0.1 with a free port (the config's address and port are replaced); later
    // calls answer the same port. 0 when the server cannot start. The config's log sink is called from
    // the relay's thread.
    std::uint16_t Start(RelayServerConfig config = {});
    std::uint16_t Port() const { return port_.load(); }
    void Stop();

  private:
    std::mutex mutex_;
    std::unique_ptr<RelayServer> server_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<std::uint16_t> port_{0};
};

// Lets `settings` start `relay` when the chosen region has no address. The settings keep it alive.
void UseEmbeddedRelay(RelayClientSettings& settings, std::shared_ptr<EmbeddedRelay> relay,
                      RelayServerConfig config = {});

}  // namespace cb::relay
