// TeamPeerLink: the local peer link of a local team battle (LocalWiFi). It finds nearby devices,
// links with them, sends the local record five times a second, delivers the others' records and
// notices to the session manager by name, and carries the addressed hit and kill messages.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/net/PeerLink.h"

class WVTMultiplayerManager;

class TeamPeerLink : public cb::Behaviour {
  public:
    static constexpr float kSendInterval = 0.2f;
    // Raw bytes that carry an addressed message start with this line.
    static constexpr const char* kAddressedHeader = "TransMessageToObject";

    // The settings of the links made from now on. By default the link announces and listens on
    // this machine only; the local network is the client's choice to make.
    static void UseSettings(const cb::PeerLinkSettings& settings);
    static cb::PeerLinkSettings DefaultSettings();

    struct Addressed {
        std::vector<std::string> peerIds;
        std::string objectName, method, param;
    };
    static std::string EncodeAddressed(const std::vector<std::string>& peerIds, const std::string& objectName,
                                       const std::string& method, const std::string& param);
    // None unless the text is exactly a header line and four fields, with at least one id.
    static std::optional<Addressed> DecodeAddressed(const std::string& text);

    ~TeamPeerLink() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    cb::PeerLink* link() { return link_.get(); }

    static void Register();

  private:
    void Dispatch(const std::string& method, const std::string& arg);
    void Receive(const std::string& method, const std::string& arg, const std::string& sender);
    WVTMultiplayerManager* Session() const;
    std::unique_ptr<cb::PeerLink> link_;
    float nextSend_ = 0.0f;
    std::string line_;
};
