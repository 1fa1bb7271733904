// Scene names, settable fields and messages of the bot battle's components.
#include "botbattle/BotBattleRegistration.h"

#include "botbattle/Game.h"
#include "botbattle/PlayerLogic.h"
#include "platform/engine/TypeRegistry.h"

void Game::Register() {
    cb::RegisterEnum<Mode>({{"Kill", Mode::Kill},
                            {"Team", Mode::Team},
                            {"LocalOnline", Mode::LocalOnline},
                            {"SinglePlayer", Mode::SinglePlayer},
                            {"WVT", Mode::WVT}});
    cb::RegisterComponent<Game>("Game").Field("gameMode", &Game::gameMode);
}

void PlayerLogic::Register() {
    using P = PlayerLogic;
    // The messages other devices address to the soldier through the team battle session.
    cb::RegisterComponent<P>("PlayerLogic")
        .Message("PlayerDamageStrOnline", &P::PlayerDamageStrOnline)
        .Message("AddOneKill", &P::AddOneKill);
}

void RegisterBotBattleComponents() {
    Game::Register();
    PlayerLogic::Register();
}
