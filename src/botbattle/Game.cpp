// The battle controller's instance and mode.
#include "botbattle/Game.h"

#include <charconv>

#include "platform/engine/World.h"

Game* Game::mInstance = nullptr;

namespace {

// "FreeRun" followed by a number from 3 to 10, and optionally "_1" (the worldwide variant).
bool IsNetworkedFreeRun(std::string_view name) {
    constexpr std::string_view kPrefix = "FreeRun";
    if (!name.starts_with(kPrefix)) return false;
    name.remove_prefix(kPrefix.size());
    if (name.ends_with("_1")) name.remove_suffix(2);
    if (name.empty() || name.front() == '0') return false;
    int n = 0;
    const auto [ptr, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    return ec == std::errc{} && ptr == name.data() + name.size() && n >= 3 && n <= 10;
}

}  // namespace

Game::~Game() {
    if (mInstance == this) mInstance = nullptr;
}

void Game::Awake() {
    mInstance = this;
    gameMode = ModeForScene(gameObject->world().sceneName(), gameMode);
}

Game::Mode Game::ModeForScene(std::string_view sceneName, Mode current) {
    if (sceneName == "FreeRun") return Mode::Kill;
    if (sceneName == "FreeRun2") return Mode::Team;
    if (IsNetworkedFreeRun(sceneName)) return Mode::LocalOnline;
    return current;
}
