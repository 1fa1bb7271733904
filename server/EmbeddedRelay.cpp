// The in-process relay: the same server code on a loopback port, serviced by its own thread.
#include "relay/EmbeddedRelay.h"

namespace cb::relay {

EmbeddedRelay::~EmbeddedRelay() {
    Stop();
}

std::uint16_t EmbeddedRelay::Start(RelayServerConfig config) {
    std::lock_guard lock(mutex_);
    if (server_) return port_.load();
    config.bindAddress = "127.0.0.1";
    config.port = 0;
    // Everyone on this machine shares one address: the per-address cap would only get in the way.
    config.peersPerAddress = config.maxConnections;
    auto server = std::make_unique<RelayServer>(std::move(config));
    if (!server->Start()) return 0;
    port_ = server->Port();
    server_ = std::move(server);
    stop_ = false;
    thread_ = std::thread([this] { server_->Run(stop_, 20); });
    return port_.load();
}

void EmbeddedRelay::Stop() {
    std::lock_guard lock(mutex_);
    if (!server_) return;
    stop_ = true;
    thread_.join();
    server_.reset();
    port_ = 0;
}

void UseEmbeddedRelay(RelayClientSettings& settings, std::shared_ptr<EmbeddedRelay> relay,
                      RelayServerConfig config) {
    settings.startEmbeddedRelay = [relay = std::move(relay), config = std::move(config)] {
        return relay->Start(config);
    };
}

}  // namespace cb::relay
