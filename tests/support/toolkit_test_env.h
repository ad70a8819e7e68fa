#pragma once

#include <gtest/gtest.h>

#include <filesystem>

// Starts the toolkit module once per process, headless, with a private runtime folder unless
// one is set already. Returns whether the module started.
bool StartHeadlessToolkit();

// Keeps the UI thread's queued calls going (the workers wait on them) until every thread that
// StartThread started has returned; false when the deadline passes first. Only bounds a hang.
bool WaitForWorkers(long deadlineMs = 120'000);

// For a whole test program: a temporary home with its runtime folder, then the toolkit started
// as the program starts it. The folder is removed at the end.
class ToolkitEnvironment : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;

private:
    std::filesystem::path home_;
};
