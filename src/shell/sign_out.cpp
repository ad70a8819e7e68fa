#include "shell/sign_out.h"

#include <string>

#include "platform/files/file_ops.h"
#include "platform/files/program_path.h"
#include "platform/files/special_folder.h"
#include "platform/process/kill_process.h"
#include "platform/process/run_command.h"
#include "platform/text/bytes.h"
#include "shell/restart_script.h"

void RestartProgram(int waitSeconds) {
    const int wait = waitSeconds >= 1 ? waitSeconds : kDefaultRestartWait;
    const std::string exe = GetProgramDirectory() + "\\" + GetProgramFileName();
    if (!ProgramFolderFileExists(exe)) {
        return;
    }
    const std::string program = GetShortPath(exe);
    // The script's way, unless a line end in the path would break its start line, the script
    // cannot be written (a read-only program folder), or what is there is not run as the script:
    // then its wait and start are carried out without it, so the sign-out still ends in a new run.
    const std::string scriptPath = GetProgramDirectory() + "\\Restart.bat";
    const bool scripted =
        program.find_first_of("\r\n") == std::string::npos &&
        WriteProgramFolderFile(scriptPath, BytesOf(FillRestartScript(program, wait))) &&
        RunCommand("\"" + scriptPath + "\"", false, kWindowHidden);
    if (!scripted && !RunRestartSteps(wait, program)) {
        // Nothing could start: ending now would lose the program for good.
        return;
    }
    KillProcess();
}

void SwitchLogin() {
    DeleteFileByName(GetSpecialFolder(kDocumentsFolder) + "cookie.dat");
    RestartProgram();
}

void OnSwitchLoginClicked() {
    SwitchLogin();
}
