/*
 * Gives each test a fresh folder made by mkdtemp under the system temp directory. HOME,
 * XDG_CONFIG_HOME and XDG_DATA_HOME are pointed into it through SetVariable, which records each
 * prior value. TearDown restores those values and then deletes the folder.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A fresh real folder per test, with HOME and the XDG folders pointed into it; the previous
// environment comes back afterwards.
class TempHomeTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "pelvane-test-XXXXXX");
        // mkdtemp fills in the X characters in place. A failed assert in SetUp keeps the test body
        // from running.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        home_ = pattern;
        SetVariable("HOME", home_.string());
        SetVariable("XDG_CONFIG_HOME", (home_ / ".config").string());
        SetVariable("XDG_DATA_HOME", (home_ / ".local/share").string());
    }

    void TearDown() override {
        // Restoring in reverse order means a variable set twice ends at the value it had before
        // the first set.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) {
                setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                unsetenv(it->first.c_str());
            }
        }
        std::error_code ignored;
        // Errors are ignored, so a failed cleanup does not fail the test.
        std::filesystem::remove_all(home_, ignored);
    }

    // Sets a variable for this test only.
    void SetVariable(const std::string& name, const std::string& value) {
        const char* old = getenv(name.c_str());
        // An absent variable is saved as nullopt, so TearDown unsets it instead of setting it
        // empty.
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        setenv(name.c_str(), value.c_str(), 1);
    }

    const std::filesystem::path& home() const { return home_; }

private:
    std::filesystem::path home_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};
