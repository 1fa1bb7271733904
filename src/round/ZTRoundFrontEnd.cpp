// Storage of the game-wide events the round listens to and of the live panel front.
#include "round/ZTRoundFrontEnd.h"

cb::Event<> ZTRoundEvents::OnGameOver;
cb::Event<> ZTRoundEvents::OnGamePaused;
cb::Event<> ZTRoundEvents::OnGamePlay;
cb::Event<> ZTRoundEvents::OnGameRestart;
cb::Event<> ZTRoundEvents::OnGameResume;
cb::Event<> ZTRoundEvents::OnZTRestart;
cb::Event<> ZTRoundEvents::OnRespawn;
cb::Event<std::string> ZTRoundEvents::OnSendMsg;
cb::Event<> ZTRoundEvents::OnZTStart;

ZTRoundPanels* ZTRoundPanels::mInstance = nullptr;

ZTRoundPanels::~ZTRoundPanels() {
    if (mInstance == this) mInstance = nullptr;
}
