// The stream-based baseline the record benchmarks measure the wire codec against: the vector,
// rotation and number pieces a quick implementation with standard streams would write and read.
#pragma once

#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace naive {

// Each sets its own precision, so the caller's setting for plain numbers is left as the component's.
inline void Vec(std::ostringstream& os, const cb::Vector3& v) {
    os << std::setprecision(2) << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}
inline void Rot(std::ostringstream& os, const cb::Quaternion& q) {
    os << std::setprecision(5) << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

// A locale-free stream with fixed notation, as the record texts are written.
inline void Prepare(std::ostringstream& os) {
    os.imbue(std::locale::classic());
    os << std::fixed;
}

template <class T>
bool Num(const std::string& s, T& out) {
    std::istringstream is(s);
    is.imbue(std::locale::classic());
    is >> out;
    return !is.fail();
}

inline bool Floats(const std::string& s, float* out, int n) {
    const std::size_t open = s.find('(');
    const std::size_t close = s.find(')');
    if (open == std::string::npos || close == std::string::npos || close < open) return false;
    std::istringstream parts(s.substr(open + 1, close - open - 1));
    std::string part;
    for (int i = 0; i < n; ++i)
        if (!std::getline(parts, part, ',') || !Num(part, out[i])) return false;
    return true;
}

// Every "_"-separated piece of the line, copied.
inline std::vector<std::string> Pieces(const std::string& line) {
    std::vector<std::string> p;
    std::istringstream is(line);
    std::string piece;
    while (std::getline(is, piece, '_')) p.push_back(piece);
    return p;
}

}  // namespace naive
