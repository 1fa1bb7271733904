// Stored settings: a typed key-value store (32-bit int, float, text) kept in memory and saved to disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace cb {

// The type a key currently holds. A read asking for another type answers its default.
enum class PrefType : std::uint8_t { None = 0, Int = 1, Float = 2, String = 3 };

// How opening a persistent store went. Every outcome leaves a usable store: on Failed it keeps
// values in memory only and Save() reports the error instead of writing.
enum class PrefsOpenStatus : std::uint8_t {
    Opened,     // an existing settings file was read
    Created,    // no file was there; a fresh one was created
    Recovered,  // the file was corrupt or unreadable; it was moved aside and a fresh one created
    Failed,     // the directory or file could not be created or written; see LastError()
};

class PrefsBackend;

// One store of settings. Reads come from memory; writes mark the key dirty and reach the backend
// only on Save(), in one transaction, so a crash between frames loses at most the unsaved changes.
// Not thread-safe: used from the main thread only, like the rest of the game.
class PrefsStore {
  public:
    // A store that keeps everything in memory; Save() only clears the dirty set.
    static std::unique_ptr<PrefsStore> CreateMemory();
    // A store backed by the settings file in `dir` (created when missing). Never throws and
    // never fails to return a store; OpenStatus() and LastError() say what happened.
    static std::unique_ptr<PrefsStore> OpenSqlite(const std::string& dir);

    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    PrefType TypeOf(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every change since the last successful Save() in one transaction. Returns false
    // (and keeps the changes pending for the next try) when the backend cannot write.
    bool Save();

    std::size_t KeyCount() const;
    std::size_t DirtyCount() const;  // changes waiting for Save(); a pending DeleteAll counts one
    bool IsPersistent() const;       // true when backed by a file that can be written
    PrefsOpenStatus OpenStatus() const;
    const std::string& FilePath() const;  // empty for the memory store
    // What went wrong in the last open (a recovery included) or save; empty when nothing did.
    const std::string& LastError() const;

  private:
    struct Impl;
    explicit PrefsStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> mImpl;
};

// The game-wide settings, as the game reaches them. Until a backend is chosen the facade uses a
// memory store, so a read or write never fails for want of one.
class Prefs {
  public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes pending changes now. Called at the end of every frame and on exit.
    static bool Save();

    // Backend choice. Each saves and drops the current store first.
    static void UseMemory();
    static PrefsOpenStatus OpenSqlite(const std::string& dir);
    // Opens the store in DefaultDataDir().
    static PrefsOpenStatus OpenDefault();
    // Saves and drops the current store; the facade falls back to a fresh memory store.
    static void Close();

    // $XDG_DATA_HOME/cellbreak, else $HOME/.local/share/cellbreak, else ./cellbreak-data.
    static std::string DefaultDataDir();

    // The store in use (never null).
    static PrefsStore& Store();
};

}  // namespace cb
