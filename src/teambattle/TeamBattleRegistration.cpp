// Scene names, settable fields and messages of the team battles' components.
#include "teambattle/TeamBattleRegistration.h"

#include "botbattle/PlayerLogic.h"
#include "platform/engine/TypeRegistry.h"
#include "teambattle/BloodBar.h"
#include "teambattle/LobbyButtonEvent.h"
#include "teambattle/LobbyDataReader.h"
#include "teambattle/NetPlayerController.h"
#include "teambattle/TeamBattleEnd.h"
#include "teambattle/TeamGun.h"
#include "teambattle/TeamPeerLink.h"
#include "teambattle/WVTMultiplayerManager.h"

// Binds C++ members to the text names through which scenes set fields and messages find their
// handlers. The session manager's table is spelled out here, while the other components bring
// their own Register. TeamPeerLink passes link notices on by these same strings and requires no
// receiver, so a message name that stops matching would lose its notice quietly.
void WVTMultiplayerManager::Register() {
    // These texts are the ones by which the multiplayerMode field's type is known, and that field
    // decides between the local link and the relay throughout the session.
    cb::RegisterEnum<MultiMode>(
        {{"LocalWiFi", MultiMode::LocalWiFi}, {"CloudOnline", MultiMode::CloudOnline}});
    using M = WVTMultiplayerManager;
    // The messages are the local peer link's callbacks and its record delivery; nothing here is
    // reachable by an addressed message from the network.
    cb::RegisterComponent<M>("WVTMultiplayerManager")
        .Field("copAvatarTemplate", &M::copAvatarTemplate)
        .Field("robberAvatarTemplate", &M::robberAvatarTemplate)
        .Field("myPlayerCharacterBody", &M::myPlayerCharacterBody)
        .Field("myPlayerCharacterGun", &M::myPlayerCharacterGun)
        .Field("mLobbyPanel", &M::mLobbyPanel)
        .Field("multiplayerMode", &M::multiplayerMode)
        .Message("OtherPlayersInfoToLocation", &M::OtherPlayersInfoToLocation)
        .Message("onPeerConnected", &M::onPeerConnected)
        .Message("onPeerDisconnect", &M::onPeerDisconnect)
        .Message("receivedConnectionRequestFromPeer", &M::receivedConnectionRequestFromPeer)
        .Message("peerBecameAvailable", &M::peerBecameAvailable)
        .Message("peerBecameUnavailable", &M::peerBecameUnavailable)
        .Message("onPeerConnectedForVoiceChat", &M::onPeerConnectedForVoiceChat)
        .Message("onPeerDisconnectedFromVoiceChat", &M::onPeerDisconnectedFromVoiceChat)
        .Message("onPeerPickerCanceled", &M::onPeerPickerCanceled)
        .Message("receivedRawBytes", &M::receivedRawBytes);
}

// A component missing from this list would stay unknown to scenes. TeamGun's call also registers
// TeamGunSwitchButton and TeamWeaponDisplay, which therefore have no line of their own.
void RegisterTeamBattleComponents() {
    WVTMultiplayerManager::Register();
    NetPlayerController::Register();
    BloodBar::Register();
    LobbyButtonEvent::Register();
    LobbyDataReader::Register();
    NickNameInputSyn::Register();
    TeamGun::Register();
    TeamBattleEnd::Register();
    TeamPeerLink::Register();
}
