// CurrentExceptionReason: the text of the exception being handled, for the engine's failure logs.
#include "ExceptionReason.h"

#include <exception>

namespace cb::detail {

std::string CurrentExceptionReason() {
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "unknown exception";
}

}  // namespace cb::detail
