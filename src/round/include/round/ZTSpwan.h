// Spawn choice of the local player: a free arena spawn point and its death-match battle position.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

// One per round scene. Spawn points are computed on each device from the player identifiers
// alone; devices never negotiate positions.
class ZTSpwan : public cb::Behaviour {
  public:
    static ZTSpwan* mInstance;
    static constexpr int SPAWANNUM = 16;
    static constexpr int BATTLEPOSITIONNUM = 12;

    // Entry (id modulo 16) is marked for every other known player; marks accumulate for the scene.
    std::array<bool, SPAWANNUM> m_SpawnPositionOccupation{};

    void Awake() override;
    void OnDestroy() override;

    // Arena spawn point of the local player; nothing when the scene lacks the chosen point.
    std::optional<cb::Vector3> GetSpawnRobberPosition();
    // Death-match battle position of the local player; nothing when the scene lacks it.
    std::optional<cb::Vector3> GetSpawnRobberBattlePosition() const;

    // The index b of "SpawnPosition/Position(b+1)" the rules choose, with the current marks.
    int ChooseSpawnIndex();
    // The object paths of spawn index b (0..15) and battle index k (0..11).
    static std::string SpawnPositionPath(int b);
    static std::string BattlePositionPath(int k);
    // The battle index for a local identifier: k = id modulo 16; 1..11 give k, all others 0.
    static int BattleIndexForId(long long id);
};
