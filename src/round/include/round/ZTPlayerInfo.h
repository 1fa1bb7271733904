// The player record component: the record of the local player object or of one avatar.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "round/ZTPlayerRecord.h"

// One sits on the local player object ("ExampleCharacter"), written every frame by `ZTPlayer` and
// the session; one sits on every avatar, overwritten every frame from the session's table
// (`UpdateMySelf`). Everything the record is and does lives in `ZTPlayerRecord`.
class ZTPlayerInfo : public cb::Behaviour, public ZTPlayerRecord {
  public:
    ZTPlayerInfo() = default;
    explicit ZTPlayerInfo(std::string id) : ZTPlayerRecord(std::move(id)) {}
    ZTPlayerInfo(std::string id, std::string nickName) : ZTPlayerRecord(std::move(id), std::move(nickName)) {}

    ZTPlayerRecord& record() { return *this; }
    const ZTPlayerRecord& record() const { return *this; }
};
