/*
 * Turns a parser's message about a missing option value into plain words by matching its shape,
 * passing other text through.
 */
#include "platform/cli/OptionText.h"

namespace cb::cli {

std::string PlainError(const std::string& what) {
    const std::size_t colon = what.find(": ");
    if (colon != std::string::npos && what.find(" required ", colon) != std::string::npos &&
        what.size() > 8 && what.compare(what.size() - 8, 8, " missing") == 0)
        return what.substr(0, colon) + " needs a value";
    return what;
}

}  // namespace cb::cli
