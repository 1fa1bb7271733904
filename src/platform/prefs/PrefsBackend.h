// The persistence side of a settings store: applies a batch of changes atomically.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "PrefValue.h"

namespace cb {

// One change to write: `value` null means the key was deleted.
struct PrefChange {
    std::string_view key;
    const PrefValue* value;
};

class PrefsBackend {
  public:
    virtual ~PrefsBackend() = default;

    // Applies every change, after first removing all rows when `clearAll`, in one transaction.
    // On failure nothing is applied, `error` says why and the caller keeps the changes pending.
    virtual bool Write(bool clearAll, std::span<const PrefChange> changes, std::string& error) = 0;

    virtual const std::string& FilePath() const = 0;
};

}  // namespace cb
