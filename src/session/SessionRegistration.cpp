// Registers the session manager and the round lobby's components.
#include "session/SessionRegistration.h"

#include "platform/engine/TypeRegistry.h"
#include "session/ZTGameInfo.h"
#include "session/ZTLobbyButtonEvent.h"
#include "session/ZTLobbyDataReader.h"
#include "session/ZTMultiplayerManager.h"
#include "session/ZTNickNameInputSyn.h"

// Text names are bound here to C++ types, fields and methods, so that the engine can reach them by
// string. RegisterSessionComponents is the entry: it runs this method, registers ZTGameInfo
// itself, then calls the Register of each lobby component. A string and its member may differ, as
// with "myPlayerObj" and playerObjRef_, so renaming the member does not call for a new string.
void ZTMultiplayerManager::Register() {
    cb::RegisterEnum<ZTMultiMode>(
        {{"LocalWiFi", ZTMultiMode::LocalWiFi}, {"CloudOnline", ZTMultiMode::CloudOnline}});
    using M = ZTMultiplayerManager;
    // "SetServerPlayer" and "SetEntranceDoorOpenOrClose" are also the method names the election
    // code sends to other devices, so these strings have to stay equal to the ones used there.
    cb::RegisterComponent<M>("ZTMultiplayerManager")
        .Field("copAvatarTemplate", &M::copAvatarTemplate)
        .Field("robberAvatarTemplate", &M::robberAvatarTemplate)
        .Field("mLobbyPanel", &M::mLobbyPanel)
        .Field("myPlayerObj", &M::playerObjRef_)
        .Field("multiplayerMode", &M::multiplayerMode)
        .Message("OtherPlayersInfoToLocation", &M::OtherPlayersInfoToLocation)
        .Message("SetServerPlayer", &M::SetServerPlayer)
        .Message("SetEntranceDoorOpenOrClose", &M::SetEntranceDoorOpenOrClose)
        .Message("onPeerConnected", &M::onPeerConnected)
        .Message("onPeerDisconnect", &M::onPeerDisconnect)
        .Message("receivedConnectionRequestFromPeer", &M::receivedConnectionRequestFromPeer)
        .Message("peerBecameAvailable", &M::peerBecameAvailable)
        .Message("peerBecameUnavailable", &M::peerBecameUnavailable)
        .Message("onPeerPickerCanceled", &M::onPeerPickerCanceled)
        .Message("onPeerConnectedForVoiceChat", &M::onPeerConnectedForVoiceChat)
        .Message("onPeerDisconnectedFromVoiceChat", &M::onPeerDisconnectedFromVoiceChat);
}

void RegisterSessionComponents() {
    ZTMultiplayerManager::Register();
    using G = ZTGameInfo;
    // Each of these prefab fields serves one ZTPropType in TemplateOf. A field left empty makes
    // CreateAPropObj return null for that type, and Apply then skips such props.
    cb::RegisterComponent<G>("ZTGameInfo")
        .Field("goPropClub", &G::goPropClub)
        .Field("goPropSword", &G::goPropSword)
        .Field("goPropBow", &G::goPropBow)
        .Field("goPropLadder", &G::goPropLadder)
        .Field("goPropValve", &G::goPropValve)
        .Field("goPropFood1", &G::goPropFood1)
        .Field("goPropFood2", &G::goPropFood2)
        .Field("goPropArmorLv1", &G::goPropArmorLv1);
    ZTLobbyButtonEvent::Register();
    ZTLobbyDataReader::Register();
    ZTNickNameInputSyn::Register();
}
