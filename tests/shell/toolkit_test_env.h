/*
 * Prepares the process environment for Qt and then runs InitToolkitModule, holding the result in a
 * function-local static so only the first call does any of this work.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/ui/toolkit.h"

// Starts the toolkit once per process, headless, with a private runtime folder.
inline void StartHeadlessToolkit() {
    static const bool started = [] {
        // Overwrite flag 0 leaves a platform the environment already names.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        if (getenv("XDG_RUNTIME_DIR") == nullptr) {
            std::string runtime =
                (std::filesystem::temp_directory_path() / "pelvane-runtime-XXXXXX").string();
            // mkdtemp fills in the XXXXXX in place; on failure the variable stays unset.
            if (mkdtemp(runtime.data()) != nullptr) {
                setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
            }
        }
        return InitToolkitModule();
    }();
    (void)started;
}
