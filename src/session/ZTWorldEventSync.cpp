// The session manager's side of the world events: applied at once on the host, turned into a
// request to the host on a client; the request receivers; and the world-state line both ways.
#include <string>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "round/ZTLadder.h"
#include "round/ZTProp.h"
#include "round/ZTPropBox.h"
#include "round/ZTSpwanProp.h"
#include "round/ZTSynEvent.h"
#include "round/ZTValve.h"
#include "round/ZTWireText.h"
#include "session/RoomLink.h"
#include "session/ZTGameInfo.h"
#include "session/ZTMultiplayerManager.h"

namespace {

constexpr std::string_view kPickUpMethod = "PickUpOneProp";
constexpr const char* kLocalPlayerObjectName = "ExampleCharacter";

// The id before the first "@" of a request; false when there is none or it is not a number.
bool LeadingId(std::string_view param, std::int32_t& out) {
    const std::size_t at = param.find('@');
    return at != std::string_view::npos && ZTWireText::ParseInt(param.substr(0, at), out);
}

template <class T, class Id, class Member>
T* FirstWithId(const std::vector<cb::Ref<T>>& list, Id id, Member member) {
    for (const cb::Ref<T>& item : list)
        if (item && (item.get()->*member) == id) return item.get();
    return nullptr;
}

}  // namespace

bool ZTMultiplayerManager::IsHost() const {
    return myPlayerInfo->mServerOrClient == ZTServerOrClient::Server;
}

void ZTMultiplayerManager::SubscribeWorldEvents() {
    UnsubscribeWorldEvents();
    ZTSynEvent::OnValveEnable.Subscribe(this, &ZTMultiplayerManager::OnValveEnableProcess);
    ZTSynEvent::OnValveKnock.Subscribe(this, &ZTMultiplayerManager::OnValveKnockProcess);
    ZTSynEvent::OnLadderEnable.Subscribe(this, &ZTMultiplayerManager::OnLadderEnableProcess);
    ZTSynEvent::OnPropBoxOpen.Subscribe(this, &ZTMultiplayerManager::OnPropBoxOpenProcess);
    ZTSynEvent::OnPropCreate.Subscribe(this, &ZTMultiplayerManager::OnPropCreateProcess);
    ZTSynEvent::OnPropDestroy.Subscribe(this, &ZTMultiplayerManager::OnPropDestroyRequest);
}

void ZTMultiplayerManager::UnsubscribeWorldEvents() {
    ZTSynEvent::OnValveEnable.UnsubscribeAll(this);
    ZTSynEvent::OnValveKnock.UnsubscribeAll(this);
    ZTSynEvent::OnLadderEnable.UnsubscribeAll(this);
    ZTSynEvent::OnPropBoxOpen.UnsubscribeAll(this);
    ZTSynEvent::OnPropCreate.UnsubscribeAll(this);
    ZTSynEvent::OnPropDestroy.UnsubscribeAll(this);
}

void ZTMultiplayerManager::SendRequestToHost(const std::string& method, const std::string& param) {
    if (serverPeerId == "null") return;  // no host yet: the action is lost
    sendMessageToPeersAdapt({serverPeerId}, gameObject->name, method, param, false);
}

std::string ZTMultiplayerManager::RequestText(int id) const {
    return std::to_string(id) + "@" + LocalId();
}

void ZTMultiplayerManager::OnValveEnableProcess(ZTValveID vId) {
    if (!IsHost()) return SendRequestToHost("OnValveEnableProcessStr", RequestText(static_cast<int>(vId)));
    ZTGameInfo* info = ZTGameInfo::mInstance;
    if (!info) return;
    if (ZTValve* valve = FirstWithId(info->dynamicValves, vId, &ZTValve::m_ValveID)) valve->isVisible = true;
}

void ZTMultiplayerManager::OnValveKnockProcess(ZTValveID vId) {
    if (!IsHost()) return SendRequestToHost("OnValveKnockProcessStr", RequestText(static_cast<int>(vId)));
    ZTGameInfo* info = ZTGameInfo::mInstance;
    if (!info) return;
    ZTValve* valve = FirstWithId(info->staticValves, vId, &ZTValve::m_ValveID);
    if (!valve) valve = FirstWithId(info->dynamicValves, vId, &ZTValve::m_ValveID);
    if (valve) valve->SetDoorValveState();
}

void ZTMultiplayerManager::OnLadderEnableProcess(ZTLadderID lId) {
    if (!IsHost()) return SendRequestToHost("OnLadderEnableProcessStr", RequestText(static_cast<int>(lId)));
    ZTGameInfo* info = ZTGameInfo::mInstance;
    if (!info) return;
    if (ZTLadder* ladder = FirstWithId(info->dynamicLadders, lId, &ZTLadder::m_LadderID))
        ladder->isVisible = true;
}

void ZTMultiplayerManager::OnPropBoxOpenProcess(ZTPropBoxID pbId) {
    if (!IsHost()) return SendRequestToHost("OnPropBoxOpenProcessStr", RequestText(static_cast<int>(pbId)));
    ZTGameInfo* info = ZTGameInfo::mInstance;
    if (!info) return;
    // Not checked for an earlier opening: the host serves requests in the order they arrive.
    if (ZTPropBox* box = FirstWithId(info->probBoxs, pbId, &ZTPropBox::PropBoxID)) box->GenProp();
}

void ZTMultiplayerManager::OnPropCreateProcess(ZTProp* prop) {
    if (!prop) return;
    if (!IsHost()) {
        // The prop comes back from the host's world state with its identity; a local copy kept as
        // a world prop would be a second one, or one that exists only here when no host is known.
        std::string param;
        ZTWireText::AppendInt(param, static_cast<int>(prop->m_Proptype));
        param += '@';
        const cb::Vector3 p = prop->transform->position();
        ZTWireText::AppendVector(param, p.x, p.y, p.z);
        param += '@';
        param += LocalId();
        SendRequestToHost("OnPropCreateProcessStr", param);
        // A prop made here stays in view until the host's copy replaces it: destroyed now, it
        // would blink out for a world-state interval and a relay round trip.
        ZTGameInfo* info = ZTGameInfo::mInstance;
        if (info && serverPeerId != "null" && requestSenderId_.empty())
            info->KeepUntilHostCopy(prop);
        else
            cb::Object::Destroy(prop->gameObject);
        return;
    }
    ZTGameInfo* info = ZTGameInfo::mInstance;
    if (!info) return;
    if (info->FindProp(prop->m_DynamicIndex) == prop) return;  // already listed
    prop->m_DynamicIndex = info->PropDynamicIndexCount++;
    info->props.emplace_back(prop);
}

void ZTMultiplayerManager::OnPropDestroyRequest(ZTProp* prop) {
    if (!prop) return;
    if (!IsHost()) return SendRequestToHost("OnPropDestroyRequestStr", RequestText(prop->m_DynamicIndex));
    if (ZTGameInfo* info = ZTGameInfo::mInstance) info->RemoveProp(prop);
}

void ZTMultiplayerManager::OnValveEnableProcessStr(const std::string& param) {
    if (!RequesterIsSender(param)) return;
    std::int32_t id = 0;
    if (LeadingId(param, id)) OnValveEnableProcess(static_cast<ZTValveID>(id));
}

void ZTMultiplayerManager::OnValveKnockProcessStr(const std::string& param) {
    if (!RequesterIsSender(param)) return;
    std::int32_t id = 0;
    if (LeadingId(param, id)) OnValveKnockProcess(static_cast<ZTValveID>(id));
}

void ZTMultiplayerManager::OnLadderEnableProcessStr(const std::string& param) {
    if (!RequesterIsSender(param)) return;
    std::int32_t id = 0;
    if (LeadingId(param, id)) OnLadderEnableProcess(static_cast<ZTLadderID>(id));
}

void ZTMultiplayerManager::OnPropBoxOpenProcessStr(const std::string& param) {
    if (!RequesterIsSender(param)) return;
    std::int32_t id = 0;
    if (LeadingId(param, id)) OnPropBoxOpenProcess(static_cast<ZTPropBoxID>(id));
}

void ZTMultiplayerManager::OnPropCreateProcessStr(const std::string& param) {
    if (!RequesterIsSender(param)) return;
    const std::size_t first = param.find('@');
    const std::size_t second = first == std::string::npos ? first : param.find('@', first + 1);
    std::int32_t type = 0;
    float pos[3] = {0, 0, 0};
    if (second == std::string::npos ||
        !ZTWireText::ParseInt(std::string_view(param).substr(0, first), type) ||
        !ZTWireText::ParseVector(std::string_view(param).substr(first + 1, second - first - 1), pos))
        return;
    ZTGameInfo* info = ZTGameInfo::mInstance;
    if (!info) return;
    if (ZTProp* prop = info->CreateAPropObj(static_cast<ZTPropType>(type), {pos[0], pos[1], pos[2]}))
        OnPropCreateProcess(prop);
}

void ZTMultiplayerManager::OnPropDestroyRequestStr(const std::string& param) {
    if (!RequesterIsSender(param)) return;
    std::int32_t identity = 0;
    if (!LeadingId(param, identity)) return;
    // Only the host arbitrates a pick-up: a device that is no longer the host would hand out an
    // item that the real host may give to someone else as well.
    if (!IsHost()) {
        cb::Log::Info("Pick-up request dropped: this device is not the host");
        return;
    }
    ZTGameInfo* info = ZTGameInfo::mInstance;
    ZTProp* prop = info ? info->FindProp(identity) : nullptr;
    if (!prop) return;  // someone else got it first, or it never existed
    const std::string type = std::to_string(static_cast<int>(prop->m_Proptype));
    const std::string requester = param.substr(param.find('@') + 1);
    OnPropDestroyRequest(prop);
    sendMessageToPeersAdapt({requester}, kLocalPlayerObjectName, std::string(kPickUpMethod), type, false);
}

bool ZTMultiplayerManager::IsWorldEventFromItsSender(const std::string& method,
                                                     const std::string& senderId) const {
    // Items are handed out by the host alone. Before any host is known the local player is still
    // in the start room, and entering the arena gives a fresh inventory.
    if (method != kPickUpMethod || serverPeerId == "null" || IsHostMember(senderId)) return true;
    cb::Log::Info("Pick-up answer refused: sender " + senderId + " is not the host");
    return false;
}

bool ZTMultiplayerManager::RequesterIsSender(const std::string& param) const {
    if (requestSenderId_.empty()) return true;  // raised on this device, not received
    // A request names its requester last; only the requester itself may send it, or one member
    // could have the host's answer (the picked item) sent to another.
    const std::size_t at = param.rfind('@');
    if (at != std::string::npos && std::string_view(param).substr(at + 1) == requestSenderId_) return true;
    cb::Log::Info("World event refused: the request names a requester other than sender " + requestSenderId_);
    return false;
}

bool ZTMultiplayerManager::IsHostMember(const std::string& senderId) const {
    if (senderId == serverPeerId) return true;
    for (const ZTPlayerRecord& other : otherPlayersInfoList)
        if (other.mId == senderId) return other.mServerOrClient == ZTServerOrClient::Server;
    return false;
}

void ZTMultiplayerManager::ReceiveGameInfo(const std::string& state, const std::string& senderId) {
    // The host is the authority over the world; a line from any other member would let it rewrite
    // every door, box and prop in the room.
    if (IsHost() || !IsHostMember(senderId)) {
        cb::Log::Info("World state refused from member " + senderId);
        return;
    }
    ServerGameInfoToLocation(state);
}

void ZTMultiplayerManager::ServerGameInfoToLocation(const std::string& state) {
    ZTGameInfo* info = ZTGameInfo::mInstance;
    if (!info || !info->ParseStringToGameInfo(state)) return;
    if (IsHost()) return;
    lastWorldState_ = state;
    // The round's world was set up by a host already: a device that takes over later must not
    // spawn the start food a second time.
    if (ZTSpwanProp::mInstance) ZTSpwanProp::mInstance->bGenProp = true;
}

void ZTMultiplayerManager::SendGameInfoIfHost() {
    if (!IsHost()) return;
    if (ZTGameInfo* info = ZTGameInfo::mInstance)
        link_->Call("ServerGameInfoToLocation", {info->ParseGameInfoToString()}, false);
}

void ZTMultiplayerManager::TakeOverWorld() {
    // The world a new host serves is the one the lost host last sent, not what drifted here since
    // (spinning props, local copies given up for requests that went unanswered).
    ZTGameInfo* info = ZTGameInfo::mInstance;
    if (info && !lastWorldState_.empty()) info->ParseStringToGameInfo(lastWorldState_);
    lastWorldState_.clear();
}
