// Fixtures for the progression tests: a fresh in-memory store per test, or a fresh settings folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/prefs/Prefs.h"

namespace progress_testing {

class MemoryStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { cb::Prefs::UseMemory(); }
    void TearDown() override { cb::Prefs::Close(); }
};

// A settings folder of its own per test, removed afterwards.
class SettingsDirTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        mRoot = std::filesystem::temp_directory_path() / ("cellbreak-progress-" + std::to_string(::getpid()) +
                                                          "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(mRoot);
        std::filesystem::create_directories(mRoot);
    }
    void TearDown() override {
        cb::Prefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(mRoot, ec);
    }
    std::string Dir(const std::string& sub) const { return (mRoot / sub).string(); }

    std::filesystem::path mRoot;
};

}  // namespace progress_testing
