#include "app/run_program.h"

#include <unistd.h>

#include <cstdio>

#include "app/startup.h"
#include "globals/globals.h"
#include "platform/ui/toolkit.h"

void RunProgram() {
    ConstructGlobals();
    InitToolkitModule();
    RunStartup();
    // Workers are never joined and may still use the globals, so the process ends here without
    // releasing them; nothing of the program's state needs more than a flush.
    std::fflush(nullptr);
    _exit(0);
}
