/*
 * Builds the restart script by putting the program path, then the wait in seconds, into the
 * template.
 */
#include "shell/restart_script.h"

#include "platform/text/text_search.h"

std::string FillRestartScript(std::string_view programPath, int waitSeconds) {
    const std::string withPath = ReplaceSubText(restartBatchTemplate, "<文件名>", programPath, 1);
    return ReplaceSubText(withPath, "秒数", std::to_string(waitSeconds), 1);
}
