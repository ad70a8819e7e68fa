#pragma once

#include <string>
#include <vector>

// One step of a job, with native paths resolved beforehand.
struct JobStep {
    enum class Kind { Wait, Start, Delete };
    Kind kind = Kind::Wait;
    int seconds = 0;
    std::string path;
};

// Runs the steps in a child process of a new session, in workingFolder, so the job outlives this
// process. A started program gets argv = {path} and no shell. detached: returns once the job is
// on its way; otherwise waits until it has run. False when no child could be made (or, waiting,
// when the job failed).
bool RunJob(const std::vector<JobStep>& steps, const std::string& workingFolder, bool detached);
