// CurrentExceptionReason: the text of the exception being handled, for the engine's failure logs.
#pragma once

#include <string>

namespace cb::detail {

// Only valid inside a catch block; an exception not derived from std::exception reads
// "unknown exception".
std::string CurrentExceptionReason();

}  // namespace cb::detail
