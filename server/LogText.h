// Quoting of outside texts (names typed by players) for log lines, so that no text can forge a line.
#pragma once

#include <cstdio>
#include <string>

namespace cb::relay {

// The text in double quotes; quotes, backslashes, control bytes and bytes above 0x7E are escaped.
inline std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c > 0x7E) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
    return out;
}

}  // namespace cb::relay
