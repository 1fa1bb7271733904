// The code-built round scene shared by the round's tests.
#include "RoundFixture.h"

#include "controls/ControlsRegistration.h"
#include "platform/prefs/Prefs.h"
#include "round/RoundRegistration.h"
#include "round/ZTSpwan.h"

// Sets up a silent, repeatable round world and builds its objects by path. The constructor
// registers the components, routes sound into the sounds log, fixes the random seed and the round
// length, and creates the session and panels. BuildPrison and BuildLocalPlayer then fill the world
// through Make.
RoundFixture::RoundFixture() {
    RegisterControlsComponents();
    RegisterRoundComponents();
    cb::RegisterAudioTypes();
    cb::Audio::UseBackend(std::make_unique<RecordingAudio>(&sounds));
    cb::Prefs::UseMemory();
    cb::Random::InitState(1234);
    ZTRoundSession::ZT_MAX_GAME_ROUND_TIME = 900.0f;
    session = std::make_unique<TestSession>();
    panels = std::make_unique<TestPanels>();
}

// The order is explicit because automatic destruction would free panels and session before the
// world, whose objects may still use them.
RoundFixture::~RoundFixture() {
    world.Clear();
    session.reset();
    panels.reset();
    cb::Prefs::Close();
    // The recording backend points at sounds, so it is dropped before that member dies.
    cb::Audio::Reset();
}

cb::GameObject* RoundFixture::Make(const std::string& path, cb::Vector3 position) {
    cb::GameObject* parent = nullptr;
    std::size_t start = 0;
    cb::GameObject* current = nullptr;
    // For "StartRoof/Roof" the first pass cuts at 9 and takes "StartRoof"; the second starts at
    // 10, finds no slash and ends with "Roof".
    while (start <= path.size()) {
        const std::size_t cut = path.find('/', start);
        const std::string name =
            path.substr(start, cut == std::string::npos ? std::string::npos : cut - start);
        cb::Transform* found = parent ? parent->transform->Find(name) : nullptr;
        if (!parent)
            for (cb::GameObject* root : world.roots())
                if (root->name == name) found = root->transform;
        // Existing objects are reused, so paths with a common beginning share their parents.
        if (found) {
            current = found->gameObject;
        } else {
            current = cb::GameObject::Create(name);
            if (parent) current->transform->SetParent(parent->transform, false);
        }
        parent = current;
        if (cut == std::string::npos) break;
        start = cut + 1;
    }
    // Only the last object is placed, in world space, even if it already existed.
    current->transform->SetPosition(position);
    return current;
}

void RoundFixture::BuildPrison() {
    for (int b = 0; b < ZTSpwan::SPAWANNUM; ++b)
        Make(ZTSpwan::SpawnPositionPath(b), {static_cast<float>(b) * 10.0f, 0.0f, 50.0f});
    for (int k = 0; k < ZTSpwan::BATTLEPOSITIONNUM; ++k)
        Make(ZTSpwan::BattlePositionPath(k), {static_cast<float>(k) * 3.0f, 0.0f, -20.0f});
    Make("SpawnPosition/PositionDead", {0.0f, 40.0f, -99.0f});
    Make("SpawnPosition/EntrancePosition", {2.0f, 0.0f, 4.0f});
    // Same x and z as EntrancePosition but far below, out of reach.
    Make("startroom/Entrance", {2.0f, -500.0f, 4.0f});
    Make("StartRoof/Roof", {0.0f, 6.0f, 0.0f});
}

cb::GameObject* RoundFixture::BuildLocalPlayer(const std::string& id) {
    player = Make("ExampleCharacter", {0.0f, 1.0f, 0.0f});
    Make("ExampleCharacter/LookObject/Main Camera/Weapon Camera/WeaponManager");
    Make("ExampleCharacter/Capsule", {0.0f, 1.0f, 0.0f});
    record = player->AddComponent<ZTPlayerInfo>(id, "Robby");
    player->AddComponent<cb::AudioSource>();
    session->myPlayerObj = player;
    session->myPlayerInfo = record;
    return player;
}
