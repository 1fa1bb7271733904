// The HUD's data readers: each frame one value from its live owner into a label or a sprite.
#include "frontend/UIDataReader.h"

#include <cmath>

#include "botbattle/Game.h"
#include "botbattle/PlayerLogic.h"
#include "frontend/HudRegistration.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "progress/UserDataKit.h"
#include "round/ZTPlayer.h"
#include "round/ZTRoundSession.h"
#include "teambattle/TeamBattleVocabulary.h"
#include "teambattle/WVTMultiplayerManager.h"

namespace {

using N = UIDataReader::IntDataName;

// Tells which values write text. Of the rest, 34 and 35 need no widget and the others up to 38
// drive a sprite, so Start uses this to choose the component to fetch.
bool TakesLabel(int v) {
    return (v >= 1 && v <= 6) || (v >= 14 && v <= 22) || (v >= 29 && v <= 32);
}

// Points straight into the live player's list without copying, so the result is for use within the
// same call; nullptr when there is no player.
const std::vector<ZTSTProp>* Props() {
    return ZTPlayer::mInstance ? &ZTPlayer::mInstance->m_Propslist : nullptr;
}

// Without a team battle the answer is Nil, which matches neither the Cop nor the Robber branch, so
// the sprites stay as they are.
TeamType LocalTeam() {
    return WVTMultiplayerManager::mInstance ? WVTMultiplayerManager::mInstance->myPlayerInfo.mTeam
                                            : TeamType::Nil;
}

// Negative time counts as 0 and fractions are cut off. The seconds are not padded: 125.7 gives "2
// : 5".
std::string Clock(float secondsLeft) {
    const int whole = static_cast<int>(std::floor(secondsLeft < 0.0f ? 0.0f : secondsLeft));
    return std::to_string(whole / 60) + " : " + std::to_string(whole % 60);
}

}  // namespace

// Fetches the one component this value needs; the refresh methods check it for null, so a reader
// on an object without it draws nothing.
void UIDataReader::Start() {
    const int v = static_cast<int>(intDataRefresh);
    if (v < 1 || v > 38) return;
    if (TakesLabel(v))
        label = gameObject->GetComponent<cb::UILabel>();
    else if (v != 34 && v != 35)
        sprite = gameObject->GetComponent<cb::UISprite>();
    // Prop amounts start blank because their slot's first refresh may come some frames later.
    if (v >= 14 && v <= 19 && label) label->SetText("");
    if (v == 6 || v == 31) {
        msgLineCacheList.fill("");
        msgCountList.fill(0);
    }
    if (v == 32) {
        fpsMsgLineCacheList.fill("");
        fpsMsgCountList.fill(0);
    }
}

// Sends the value to its refresh method by number. The ranges follow the enum's numbers, not its
// names (IntData_5 is 20), so renumbering an enumerator means changing the ranges here, in Start,
// in TakesLabel and in RefreshPropSlot.
void UIDataReader::Update() {
    const int v = static_cast<int>(intDataRefresh);
    if (v < 1 || v > 38) return;
    if ((v >= 8 && v <= 19) || (v >= 23 && v <= 28)) {
        RefreshPropSlot(v);
    } else if (v >= 36) {
        RefreshRoundBar(v);
    } else if (v == 31) {
        // RefreshFeed removes messages from the session's own queue, so two readers with this
        // value would each get only some of them.
        if (ZTRoundSession::mInstance)
            RefreshFeed(ZTRoundSession::mInstance->mMessageList, msgLineCacheList, msgCountList);
    } else if (v == 32) {
        if (WVTMultiplayerManager::mInstance)
            RefreshFeed(WVTMultiplayerManager::mInstance->mMessageList, fpsMsgLineCacheList, fpsMsgCountList);
    } else if (v == 33) {
        RefreshTeamBlood();
    } else {
        RefreshPlain(v);
    }
}

void UIDataReader::RefreshPlain(int v) {
    // Handled ahead of the label check below, because this value draws a sprite and has no label.
    if (v == 7) {
        const TeamType team = LocalTeam();
        if (sprite && team == TeamType::Cop) sprite->SetSpriteName("player2");
        if (sprite && team == TeamType::Robber) sprite->SetSpriteName("player");
        return;
    }
    if (!label) return;
    PlayerLogic* player = PlayerLogic::mInstance;
    Game* game = Game::mInstance;
    switch (static_cast<N>(v)) {
        case N::IntData_1:
            if (player) label->SetText(" " + std::to_string(player->blood) + "/100");
            break;
        case N::IntData_2:
            // In LocalOnline mode the kills come from the player's own killedNum, in the other
            // modes from the controller's IKillEnemyNum.
            if (game && game->gameMode == Game::Mode::LocalOnline) {
                if (player) label->SetText(" x " + std::to_string(player->killedNum));
            } else if (game) {
                label->SetText(" x " + std::to_string(game->IKillEnemyNum));
            }
            break;
        case N::IntData_3:
            if (player) label->SetText(" x " + std::to_string(player->PeopleNum));
            break;
        case N::IntData_4:
            if (game) label->SetText(" x " + std::to_string(game->IKillEnemyNum));
            break;
        case N::IntData_Team:
            if (WVTMultiplayerManager::mInstance) label->SetText("-" + TeamTypeName(LocalTeam()) + "-");
            break;
        case N::IntData_5:
        case N::IntData_7:
            // Coins come from the stored user data, so this needs no live owner in the scene.
            label->SetText(" x " + std::to_string(UserDataKit::GetCoins()));
            break;
        case N::IntData_6:
            if (game) label->SetText("Killed : " + std::to_string(game->IKillEnemyNum));
            break;
        case N::IntData_8:
            if (ZTRoundSession::mInstance)
                label->SetText(ZTRoundSession::mInstance->mEDoorOpenOrClose != 0
                                   ? "Wait at least 3 players until the portal appear."
                                   : "Enter the portal to start the game.");
            break;
        case N::IntData_9:
            if (ZTRoundSession::mInstance)
                label->SetText(Clock(ZTRoundSession::mInstance->mGameRoundTimeRest));
            break;
        default:
            break;  // the message line store and the two unused timers show nothing
    }
}

// Slot s of a row refreshes only on frames whose number modulo 6 is s, so a row of six slots spreads
// its work over six frames.
void UIDataReader::RefreshPropSlot(int v) {
    // The rows start at 8 (icons), 14 (amounts) and 23 (selection frames). Value 16 is row 14,
    // slot 2, and refreshes on frames 2, 8, 14 and so on.
    const int row = v <= 13 ? 8 : v <= 19 ? 14 : 23;
    const int slot = v - row;
    if (cb::Time::frameCount() % 6 != slot) return;
    const std::vector<ZTSTProp>* props = Props();
    if (!props) return;
    // A slot beyond the end of the list is still drawn, as "Null", blank text or the unselected
    // frame, so a prop that was used up disappears from the HUD.
    const bool has = slot < static_cast<int>(props->size());
    const ZTSTProp* prop = has ? &(*props)[static_cast<std::size_t>(slot)] : nullptr;
    if (row == 8 && sprite) sprite->SetSpriteName(prop ? prop->PropIconName : "Null");
    if (row == 14 && label) label->SetText(prop ? std::to_string(prop->PropNum) : "");
    if (row == 23 && sprite) sprite->SetSpriteName(prop && prop->PropSelected ? "PropKuangS" : "PropKuang");
}

// Runs on frames 1, 6, 11 and so on. Value 36 shows m_Blood, 37 m_Hunger and 38 m_ArmorValue.
void UIDataReader::RefreshRoundBar(int v) {
    if (cb::Time::frameCount() % 5 != 1 || !sprite || !ZTPlayer::mInstance) return;
    const ZTPlayer& p = *ZTPlayer::mInstance;
    const int value = v == 36 ? p.m_Blood : v == 37 ? p.m_Hunger : p.m_ArmorValue;
    // The cast comes before the division, since whole-number division would give 0 for each value
    // below 100; 45 fills 0.45 of the bar.
    sprite->SetFillAmount(static_cast<float>(value) / 100.0f);
}

// The colour follows the team and the width the bot-battle player's health. Without that player
// the colour is still set and the scale stays.
void UIDataReader::RefreshTeamBlood() {
    if (!sprite) return;
    const TeamType team = LocalTeam();
    if (team == TeamType::Robber) sprite->SetSpriteName("blood_red");
    if (team == TeamType::Cop) sprite->SetSpriteName("blood_green");
    if (!PlayerLogic::mInstance) return;
    const float health = static_cast<float>(PlayerLogic::mInstance->blood);
    // The factors 0.0125 and 0.8 make 0.01, so health 100 gives a width scale of 0.1088436 and
    // health 50 half of that. Height and depth are fixed.
    transform->SetLocalScale({health * 0.1088436f * 0.0125f * 0.8f, 0.02857143f, 1.0f});
}

// Only these two fields are open to scene data; label and sprite are found by Start.
void UIDataReader::Register() {
    using R = UIDataReader;
    cb::RegisterComponent<R>("UIDataReader")
        .Field("intDataRefresh", &R::intDataRefresh)
        .Field("TextBackSprite", &R::TextBackSprite);
}

// The enum's names are registered before the component whose intDataRefresh field has that type. A
// new enumerator needs its line here as well.
void RegisterHudComponents() {
    cb::RegisterEnum<N>({
        {"Nil", N::Nil},
        {"IntData_1", N::IntData_1},
        {"IntData_2", N::IntData_2},
        {"IntData_3", N::IntData_3},
        {"IntData_4", N::IntData_4},
        {"IntData_Team", N::IntData_Team},
        {"IntData_Msg", N::IntData_Msg},
        {"IntData_TeamLogo", N::IntData_TeamLogo},
        {"IntData_11", N::IntData_11},
        {"IntData_12", N::IntData_12},
        {"IntData_13", N::IntData_13},
        {"IntData_14", N::IntData_14},
        {"IntData_15", N::IntData_15},
        {"IntData_16", N::IntData_16},
        {"IntData_21", N::IntData_21},
        {"IntData_22", N::IntData_22},
        {"IntData_23", N::IntData_23},
        {"IntData_24", N::IntData_24},
        {"IntData_25", N::IntData_25},
        {"IntData_26", N::IntData_26},
        {"IntData_5", N::IntData_5},
        {"IntData_6", N::IntData_6},
        {"IntData_7", N::IntData_7},
        {"IntData_31", N::IntData_31},
        {"IntData_32", N::IntData_32},
        {"IntData_33", N::IntData_33},
        {"IntData_34", N::IntData_34},
        {"IntData_35", N::IntData_35},
        {"IntData_36", N::IntData_36},
        {"IntData_8", N::IntData_8},
        {"IntData_9", N::IntData_9},
        {"IntData_ZTMsg", N::IntData_ZTMsg},
        {"IntData_WVTMsg", N::IntData_WVTMsg},
        {"IntData_Blood", N::IntData_Blood},
        {"IntData_CopTime", N::IntData_CopTime},
        {"IntData_RobTime", N::IntData_RobTime},
        {"IntData_ZTBlood", N::IntData_ZTBlood},
        {"IntData_ZTHealth", N::IntData_ZTHealth},
        {"IntData_ZTArmor", N::IntData_ZTArmor},
    });
    UIDataReader::Register();
}
