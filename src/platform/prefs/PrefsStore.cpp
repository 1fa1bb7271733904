// A settings store: values in memory, a dirty set, and batched saves through a backend.
#include <utility>
#include <vector>

#include "PrefValue.h"
#include "PrefsBackend.h"
#include "PrefsLog.h"
#include "SqliteBackend.h"
#include "platform/prefs/Prefs.h"

namespace cb {

struct PrefsStore::Impl {
    PrefMap values;
    // Keys changed or deleted since the last successful save. A key here that is absent from
    // `values` is deleted from the file.
    PrefKeySet dirty;
    // DeleteAll() happened since the last save: the file is cleared before `dirty` is applied.
    bool clearAll = false;
    std::unique_ptr<PrefsBackend> backend;  // null: memory only
    bool wantsFile = false;                 // a file was asked for; without a backend, saves fail
    PrefsOpenStatus status = PrefsOpenStatus::Opened;
    std::string path;
    std::string error;
    bool saveFailing = false;  // logs a failing save once per run of failures, not every frame

    const PrefValue* Find(std::string_view key) const {
        auto it = values.find(key);
        return it == values.end() ? nullptr : &it->second;
    }

    void Put(std::string_view key, PrefValue value) {
        auto it = values.find(key);
        if (it != values.end()) {
            if (SameValue(it->second, value)) return;
            it->second = std::move(value);
            MarkDirty(it->first);
            return;
        }
        auto inserted = values.emplace(std::string(key), std::move(value)).first;
        MarkDirty(inserted->first);
    }

    void MarkDirty(std::string_view key) {
        if (dirty.find(key) == dirty.end()) dirty.emplace(key);
    }

    // `quiet`: no log line, for the save at destruction, which may run during static destruction
    // after the log itself is gone.
    bool Save(bool quiet = false);
};

bool PrefsStore::Impl::Save(bool quiet) {
    if (backend == nullptr) {
        if (!wantsFile) {
            dirty.clear();
            clearAll = false;
            return true;
        }
        return false;  // `error` already holds why the file could not be opened
    }
    if (dirty.empty() && !clearAll) return true;
    std::vector<PrefChange> changes;
    changes.reserve(dirty.size());
    for (const std::string& key : dirty) changes.push_back({key, Find(key)});
    std::string why;
    if (!backend->Write(clearAll, changes, why)) {
        error = why;
        if (!saveFailing && !quiet) {
            prefs_detail::LogLine("settings: save failed, changes kept for the next try: " + why);
        }
        saveFailing = true;
        return false;
    }
    if (saveFailing && !quiet) prefs_detail::LogLine("settings: saving works again");
    saveFailing = false;
    error.clear();
    dirty.clear();
    clearAll = false;
    return true;
}

PrefsStore::PrefsStore(std::unique_ptr<Impl> impl) : mImpl(std::move(impl)) {}

PrefsStore::~PrefsStore() {
    mImpl->Save();
}

std::unique_ptr<PrefsStore> PrefsStore::CreateMemory() {
    return std::unique_ptr<PrefsStore>(new PrefsStore(std::make_unique<Impl>()));
}

std::unique_ptr<PrefsStore> PrefsStore::OpenSqlite(const std::string& dir) {
    auto impl = std::make_unique<Impl>();
    SqliteBackend::OpenResult opened = SqliteBackend::Open(dir);
    impl->wantsFile = true;
    impl->status = opened.status;
    impl->error = std::move(opened.error);
    impl->values = std::move(opened.values);
    if (opened.backend != nullptr) {
        impl->path = opened.backend->FilePath();
        impl->backend = std::move(opened.backend);
    } else {
        prefs_detail::LogLine("settings: " + impl->error + "; settings are kept in memory only");
    }
    return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(impl)));
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    const PrefValue* v = mImpl->Find(key);
    const auto* i = v != nullptr ? std::get_if<std::int32_t>(v) : nullptr;
    return i != nullptr ? *i : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    const PrefValue* v = mImpl->Find(key);
    const auto* f = v != nullptr ? std::get_if<float>(v) : nullptr;
    return f != nullptr ? *f : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const PrefValue* v = mImpl->Find(key);
    const auto* s = v != nullptr ? std::get_if<std::string>(v) : nullptr;
    return s != nullptr ? *s : std::string(defaultValue);
}

void PrefsStore::SetInt(std::string_view key, int value) {
    mImpl->Put(key, static_cast<std::int32_t>(value));
}
void PrefsStore::SetFloat(std::string_view key, float value) {
    mImpl->Put(key, value);
}
void PrefsStore::SetString(std::string_view key, std::string_view value) {
    mImpl->Put(key, std::string(value));
}

bool PrefsStore::HasKey(std::string_view key) const {
    return mImpl->Find(key) != nullptr;
}

PrefType PrefsStore::TypeOf(std::string_view key) const {
    const PrefValue* v = mImpl->Find(key);
    return v != nullptr ? TypeOfValue(*v) : PrefType::None;
}

void PrefsStore::DeleteKey(std::string_view key) {
    auto it = mImpl->values.find(key);
    if (it == mImpl->values.end()) return;
    mImpl->MarkDirty(it->first);
    mImpl->values.erase(it);
}

void PrefsStore::DeleteAll() {
    mImpl->values.clear();
    mImpl->dirty.clear();
    mImpl->clearAll = true;
}

bool PrefsStore::Save() {
    return mImpl->Save();
}

std::size_t PrefsStore::KeyCount() const {
    return mImpl->values.size();
}
std::size_t PrefsStore::DirtyCount() const {
    return mImpl->dirty.size() + (mImpl->clearAll ? 1 : 0);
}
bool PrefsStore::IsPersistent() const {
    return mImpl->backend != nullptr;
}
PrefsOpenStatus PrefsStore::OpenStatus() const {
    return mImpl->status;
}
const std::string& PrefsStore::FilePath() const {
    return mImpl->path;
}
const std::string& PrefsStore::LastError() const {
    return mImpl->error;
}

}  // namespace cb
