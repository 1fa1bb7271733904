// Marks a place that belongs to a door id (a valve base); it has no behaviour of its own.
#pragma once

#include "platform/engine/Behaviour.h"
#include "round/ZTVocabulary.h"

class ZTValvePositioner : public cb::Behaviour {
  public:
    ZTDoorID m_DoorID = ZTDoorID::DoorIDNULL;
};
