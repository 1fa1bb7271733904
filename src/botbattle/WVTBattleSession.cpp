// The live team battle session as the soldier reaches it.
#include "botbattle/WVTBattleSession.h"

WVTBattleSession* WVTBattleSession::mInstance = nullptr;

WVTBattleSession::~WVTBattleSession() {
    if (mInstance == this) mInstance = nullptr;
}
