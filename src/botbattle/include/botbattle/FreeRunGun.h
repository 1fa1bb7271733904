// FreeRunGun: the soldier's pistol: hitscan shots while the soldier's status is fire, a magazine
// with a reserve, and the magazine and name texts it sends to the HUD.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Task.h"

class enemyLogic;

// Sits on the gun object under the soldier's camera and shoots along the camera's forward axis.
// Only the bots of the other side are hurt: in the kill battle every bot, in the team battle the
// enemies, never the soldier's friends.
class FreeRunGun : public cb::Behaviour {
  public:
    std::string gunName = "Deagle";
    int damage = 34;
    int magazineSize = 7;
    int rounds = 7;
    int reserve = 35;
    // The reserve a refill restores (an ammunition pick-up).
    int maxReserve = 35;
    float fireInterval = 0.3f;
    float reloadSeconds = 1.5f;
    float reach = 120.0f;

    void Start() override;
    void Update() override;

    // One shot now if a round is loaded; true when it hit a bot it may hurt.
    bool Shoot();
    // A full magazine and a full reserve; a reload under way is cut short.
    void Refill();
    // "rounds | reserve", the magazine text the HUD reads.
    std::string MagazineText() const;

    static void Register();

  private:
    enemyLogic* BotOnLine() const;
    void SendMagazine() const;
    cb::Task Reload();
    float cooldown_ = 0.0f;
    bool reloading_ = false;
};
