// Event: reporting a subscriber that threw.
#include "platform/engine/Event.h"

#include <string>

#include "ExceptionReason.h"
#include "platform/engine/Log.h"

namespace cb::detail {

void ReportEventFailure() {
    Log::Error("exception in an event subscriber: " + CurrentExceptionReason());
}

}  // namespace cb::detail
