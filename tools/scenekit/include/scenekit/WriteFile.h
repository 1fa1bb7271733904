// Writing a generated document to its place under the asset folder, for the scene generators.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace scenekit {

// Writes `text` to `file`, creating its folders; on failure prints "<tool>: cannot write <file>".
inline bool WriteFile(const char* tool, const std::filesystem::path& file, const std::string& text) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot write %s\n", tool, file.string().c_str());
        return false;
    }
    return true;
}

}  // namespace scenekit
