// The live session pointer and the round length shared by the round rules.
#include "round/ZTRoundSession.h"

ZTRoundSession* ZTRoundSession::mInstance = nullptr;
float ZTRoundSession::ZT_MAX_GAME_ROUND_TIME = 900.0f;

ZTRoundSession::~ZTRoundSession() {
    if (mInstance == this) mInstance = nullptr;
}
