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
    // A line end in the path would break the script's start line: treated like no executable.
    if (exe.find_first_of("\r\n") != std::string::npos || !ProgramFolderFileExists(exe)) {
        return;
    }
    const std::string script = FillRestartScript(GetShortPath(exe), wait);
    const std::string scriptPath = GetProgramDirectory() + "\\Restart.bat";
    WriteProgramFolderFile(scriptPath, BytesOf(script));
    RunCommand("\"" + scriptPath + "\"", false, kWindowHidden);
    KillProcess();
}

void SwitchLogin() {
    DeleteFileByName(GetSpecialFolder(kDocumentsFolder) + "cookie.dat");
    RestartProgram();
}

void OnSwitchLoginClicked() {
    SwitchLogin();
}
