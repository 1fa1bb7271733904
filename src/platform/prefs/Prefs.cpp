// The game-wide settings facade and the default location of the settings file.
#include "platform/prefs/Prefs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace cb {
namespace {

// The store in use. A memory store stands in until a backend is chosen, so the game's reads
// and writes never depend on start-up order. Destroyed at exit, which saves it.
std::unique_ptr<PrefsStore>& Current() {
    static std::unique_ptr<PrefsStore> store;
    return store;
}

void Replace(std::unique_ptr<PrefsStore> next) {
    std::unique_ptr<PrefsStore>& current = Current();
    if (current != nullptr) current->Save();
    current = std::move(next);
}

std::string HomeDir() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return home;
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/') {
        return found->pw_dir;
    }
    return {};
}

}  // namespace

PrefsStore& Prefs::Store() {
    std::unique_ptr<PrefsStore>& current = Current();
    if (current == nullptr) current = PrefsStore::CreateMemory();
    return *current;
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}
void Prefs::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}
float Prefs::GetFloat(std::string_view key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}
void Prefs::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
}
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}
bool Prefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
void Prefs::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}
void Prefs::DeleteAll() {
    Store().DeleteAll();
}
bool Prefs::Save() {
    return Store().Save();
}

void Prefs::UseMemory() {
    Replace(PrefsStore::CreateMemory());
}

PrefsOpenStatus Prefs::OpenSqlite(const std::string& dir) {
    Replace(nullptr);
    Replace(PrefsStore::OpenSqlite(dir));
    return Current()->OpenStatus();
}

PrefsOpenStatus Prefs::OpenDefault() {
    return OpenSqlite(DefaultDataDir());
}

void Prefs::Close() {
    Replace(nullptr);
}

std::string Prefs::DefaultDataDir() {
    // XDG: a relative $XDG_DATA_HOME is invalid and must be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/cellbreak";
    const std::string home = HomeDir();
    if (!home.empty()) return home + "/.local/share/cellbreak";
    return "cellbreak-data";
}

}  // namespace cb
