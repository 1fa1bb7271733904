// CoinGuard: the per-installation key, the digest of the balance and its check.
#include "CoinGuard.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/engine/Log.h"
#include "platform/prefs/Prefs.h"
#include "progress/UserDataKeys.h"

namespace {

using Key = std::array<unsigned char, crypto_auth_KEYBYTES>;
constexpr const char* kKeyFileName = "coin-guard.key";

// The key of memory stores; it dies with the process just as their contents do.
Key& MemoryStoreKey() {
    static Key key = [] {
        Key fresh{};
        crypto_auth_keygen(fresh.data());
        return fresh;
    }();
    return key;
}

void EnsureSodium() {
    // sodium_init is idempotent; a failure means no secure random source, which we cannot work
    // around, so the guard keeps working on whatever randombytes gives after a logged failure.
    static const bool ready = sodium_init() >= 0;
    (void)ready;
}

Key FreshKey() {
    Key key{};
    crypto_auth_keygen(key.data());
    return key;
}

bool WriteAll(int fd, const unsigned char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

std::optional<Key> ReadKeyFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    Key key{};
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == static_cast<off_t>(key.size()) &&
              ::read(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size());
    ::close(fd);
    if (!ok) return std::nullopt;
    return key;
}

// Written to a private temporary file and renamed into place, so a reader never sees half a key.
bool WriteKeyFile(const std::string& path, const Key& key) {
    std::string tmp = path + ".tmp";
    ::unlink(tmp.c_str());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, key.data(), key.size()) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

std::string KeyFilePath() {
    const std::string& settingsFile = cb::Prefs::Store().FilePath();
    if (settingsFile.empty()) return {};
    return (std::filesystem::path(settingsFile).parent_path() / kKeyFileName).string();
}

// The key of the store in use, created on first need. It is read from its file on every use (coin
// operations are rare), so the file is the one source of truth. A key file that cannot be read is
// replaced: balances sealed with the lost key then read as 0, the guard's answer to a lost key.
Key CurrentKey() {
    EnsureSodium();
    const std::string path = KeyFilePath();
    if (path.empty()) return MemoryStoreKey();
    if (std::optional<Key> stored = ReadKeyFile(path)) return *stored;
    Key key = FreshKey();
    if (!WriteKeyFile(path, key)) {
        cb::Log::Error("coin guard: cannot write the key file " + path);
        // Without a file the key lives in memory for this run only; the next run sees the balance
        // as unsealed and reads 0, which is the safe side.
        static std::map<std::string, Key> unsaved;
        return unsaved.try_emplace(path, key).first->second;
    }
    return key;
}

std::string Message(int balance) {
    return std::string(UserDataKeys::kGameCoins) + "=" + std::to_string(balance);
}

std::string Digest(int balance) {
    std::array<unsigned char, crypto_auth_BYTES> mac{};
    std::string msg = Message(balance);
    crypto_auth(mac.data(), reinterpret_cast<const unsigned char*>(msg.data()), msg.size(),
                CurrentKey().data());
    std::array<char, crypto_auth_BYTES * 2 + 1> hex{};
    sodium_bin2hex(hex.data(), hex.size(), mac.data(), mac.size());
    return std::string(hex.data());
}

bool Matches(int balance, const std::string& digestHex) {
    std::array<unsigned char, crypto_auth_BYTES> mac{};
    std::size_t len = 0;
    if (sodium_hex2bin(mac.data(), mac.size(), digestHex.data(), digestHex.size(), nullptr, &len, nullptr) !=
            0 ||
        len != mac.size()) {
        return false;
    }
    std::string msg = Message(balance);
    return crypto_auth_verify(mac.data(), reinterpret_cast<const unsigned char*>(msg.data()), msg.size(),
                              CurrentKey().data()) == 0;
}

}  // namespace

int CoinGuard::ReadVerified() {
    const bool hasBalance = cb::Prefs::HasKey(UserDataKeys::kGameCoins);
    const bool hasDigest = cb::Prefs::HasKey(UserDataKeys::kGameCoinsGuard);
    if (!hasBalance && !hasDigest) return UserDataKeys::kGameCoinsDefault;
    int balance = cb::Prefs::GetInt(UserDataKeys::kGameCoins, UserDataKeys::kGameCoinsDefault);
    if (hasDigest && Matches(balance, cb::Prefs::GetString(UserDataKeys::kGameCoinsGuard))) return balance;
    cb::Log::Info("coin balance failed its check and was reset to 0");
    Write(0);
    return 0;
}

void CoinGuard::Write(int balance) {
    cb::Prefs::SetInt(UserDataKeys::kGameCoins, balance);
    cb::Prefs::SetString(UserDataKeys::kGameCoinsGuard, Digest(balance));
}

void CoinGuard::Initialise() {
    (void)CurrentKey();
    Write(ReadVerified());
}
