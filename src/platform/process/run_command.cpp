#include "platform/process/run_command.h"

#include <filesystem>
#include <optional>
#include <string>

#include "platform/files/native_io.h"
#include "platform/files/program_path.h"
#include "platform/process/bat_script.h"
#include "platform/process/detached_job.h"
#include "platform/text/bytes.h"

namespace {

// The program path of a command line: between its first and last quote when it starts with one
// (a native path may hold quotes itself; arguments are not passed), else up to the first blank.
std::string_view CommandProgram(std::string_view commandLine) {
    while (!commandLine.empty() && commandLine.front() == ' ') {
        commandLine.remove_prefix(1);
    }
    if (!commandLine.empty() && commandLine.front() == '"') {
        commandLine.remove_prefix(1);
        return commandLine.substr(0, commandLine.rfind('"'));
    }
    return commandLine.substr(0, commandLine.find(' '));
}

bool IsBatchFile(std::string_view path) {
    if (path.size() < 4) {
        return false;
    }
    std::string extension(path.substr(path.size() - 4));
    for (char& c : extension) {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return extension == ".bat";
}

// The script and its paths may lie in the program's folder, whose name GBK may not hold: they are
// resolved to the real folder, not to the text written for it.
std::string Resolve(const std::filesystem::path& folder, std::string_view programPath) {
    const std::filesystem::path native = ProgramFolderNativePath(programPath);
    return native.is_absolute() ? native.string() : (folder / native).string();
}

}  // namespace

bool RunCommand(std::string_view commandLine, bool wait, int /*windowMode*/) {
    const std::string_view script = CommandProgram(commandLine);
    if (!IsBatchFile(script) || !ProgramFolderFileExists(script)) {
        return false;
    }
    const std::filesystem::path nativeScript =
        std::filesystem::absolute(ProgramFolderNativePath(script));
    const std::filesystem::path folder = nativeScript.parent_path();
    const std::optional<std::vector<BatStep>> scriptSteps = RestartScriptSteps(
        TextUpToZero(ReadRegularNativeFile(nativeScript.string(), kScriptLimit).value_or(Bytes{})),
        nativeScript.filename().string());
    if (!scriptSteps) {
        return false;
    }
    std::vector<JobStep> steps;
    for (const BatStep& step : *scriptSteps) {
        switch (step.kind) {
            case BatStep::Kind::Wait:
                steps.push_back({.kind = JobStep::Kind::Wait, .seconds = step.seconds, .path = {}});
                break;
            case BatStep::Kind::Start:
                steps.push_back({.kind = JobStep::Kind::Start,
                                 .seconds = 0,
                                 .path = Resolve(folder, step.path)});
                break;
            case BatStep::Kind::Delete:
                steps.push_back({.kind = JobStep::Kind::Delete,
                                 .seconds = 0,
                                 .path = Resolve(folder, step.path)});
                break;
        }
    }
    return RunJob(steps, folder.string(), !wait);
}

bool RunRestartSteps(int pingCount, std::string_view programPath) {
    const std::filesystem::path program =
        std::filesystem::absolute(ProgramFolderNativePath(programPath));
    const std::vector<JobStep> steps = {
        {.kind = JobStep::Kind::Wait, .seconds = PingWaitSeconds(pingCount), .path = {}},
        {.kind = JobStep::Kind::Start, .seconds = 0, .path = program.string()},
    };
    return RunJob(steps, program.parent_path().string(), true);
}
