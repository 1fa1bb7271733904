// Event: reporting a subscriber that threw.
#include "platform/engine/Event.h"

#include <exception>
#include <string>

#include "platform/engine/Log.h"

namespace cb::detail {

void ReportEventFailure() {
    std::string reason = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        reason = e.what();
    } catch (...) {
    }
    Log::Error("exception in an event subscriber: " + reason);
}

}  // namespace cb::detail
