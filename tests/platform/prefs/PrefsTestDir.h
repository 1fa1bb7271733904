// A fresh directory per test for settings files, removed afterwards, plus file helpers.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace cb::testing {

// Gives each settings test an empty directory of its own and offers helpers to write, read and
// list files and to capture log lines. SetUp derives the directory from the process id and the
// test's name, and TearDown removes it. Fixtures that override either must call the base SetUp
// before opening a store and close the store before the base TearDown.
inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}
inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads raw bytes, so whitespace is kept; a file that cannot be opened gives an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// Files in `dir` whose names start with `prefix`.
inline std::vector<std::string> FilesStartingWith(const std::string& dir, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can only match at the start of the name.
        if (name.rfind(prefix, 0) == 0) out.push_back(entry.path().string());
    }
    return out;
}

// Collects the engine log's lines for one scope.
class LogCapture {
  public:
    LogCapture() {
        // SetSink hands back the old sink, which is kept for the destructor to restore.
        mPrevious = Log::SetSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { Log::SetSink(std::move(mPrevious)); }
    // The sink holds this object's address, so a copy would restore the old sink a second time.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Lines that contain `part`.
    std::size_t Count(std::string_view part) const {
        std::size_t n = 0;
        // Counts lines, not matches: a line that contains the part twice adds one.
        for (const std::string& line : lines) n += line.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

    std::vector<std::string> lines;

  private:
    Log::Sink mPrevious;
};

class PrefsTestDir : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        // Parameterised names contain slashes, as in
        // Backends/PrefsStoreTest.NanSurvivesAsNan/Memory, and would otherwise become nested
        // directories.
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        // The process id keeps test programs that run at the same time apart.
        mRoot =
            std::filesystem::temp_directory_path() / ("cellbreak-prefs-" + std::to_string(::getpid())) / name;
        // Clears what an earlier process with the same id may have left behind.
        std::filesystem::remove_all(mRoot);
        std::filesystem::create_directories(mRoot);
    }
    void TearDown() override {
        std::error_code ec;
        // With an error code the call does not throw, so a failed cleanup does not fail the test.
        std::filesystem::remove_all(mRoot, ec);
        std::filesystem::remove(mRoot.parent_path(), ec);  // only once the last test emptied it
    }

    // Only builds the path; the directory itself is not created here.
    std::string Dir(const std::string& sub = "data") const { return (mRoot / sub).string(); }
    std::string DbPath(const std::string& sub = "data") const {
        return (mRoot / sub / "settings.db").string();
    }

    std::filesystem::path mRoot;
};

}  // namespace cb::testing
