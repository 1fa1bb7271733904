// The world-event hub: every local change to the shared prison world is raised here, and the
// session manager, its only subscriber, applies it on the host or asks the host to.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "round/ZTVocabulary.h"

class ZTProp;

// The events are static so that components reach them without finding the hub; a subscriber must
// leave when it is disabled, or a subscriber of a previous scene would still be called.
class ZTSynEvent : public cb::Behaviour {
  public:
    using ValveEnableEventHandler = cb::Event<ZTValveID>;
    using ValveKnockEventHandler = cb::Event<ZTValveID>;
    using LadderEnableEventHandler = cb::Event<ZTLadderID>;
    using PropBoxOpenEventHandler = cb::Event<ZTPropBoxID>;
    using PropCreateEventHandler = cb::Event<ZTProp*>;
    using PropDestroyEventHandler = cb::Event<ZTProp*>;

    static ZTSynEvent* mInstance;

    static inline ValveEnableEventHandler OnValveEnable;
    static inline ValveKnockEventHandler OnValveKnock;
    static inline LadderEnableEventHandler OnLadderEnable;
    static inline PropBoxOpenEventHandler OnPropBoxOpen;
    static inline PropCreateEventHandler OnPropCreate;
    static inline PropDestroyEventHandler OnPropDestroy;

    void Awake() override { mInstance = this; }
    void OnDestroy() override { Disable(); }
    // Gives up the live-instance slot (only if it still holds this hub).
    void Disable() {
        if (mInstance == this) mInstance = nullptr;
    }

    static void GenValveEnableEvent(ZTValveID vId) { OnValveEnable.Raise(vId); }
    static void GenValveKnockEvent(ZTValveID vId) { OnValveKnock.Raise(vId); }
    static void GenLadderEnableEvent(ZTLadderID lId) { OnLadderEnable.Raise(lId); }
    static void GenProbBoxOpenEvent(ZTPropBoxID pbId) { OnPropBoxOpen.Raise(pbId); }
    // A failing creation is logged as the round's own line, and the round goes on.
    static void GenPropCreateEvent(ZTProp* prop);
    static void GenPropDestroyEvent(ZTProp* prop) { OnPropDestroy.Raise(prop); }
};
