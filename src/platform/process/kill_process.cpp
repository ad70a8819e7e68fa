/*
 * KillProcess looks at the test seam first and really exits only when no ender is set.
 */
#include "platform/process/kill_process.h"

#include <unistd.h>

#include <cstdio>
#include <utility>

#include "platform/ui/test_seam.h"

namespace {

TestSeam<ProcessEnder> ender;

}  // namespace

void KillProcess() {
    if (const ProcessEnder end = ender.Current()) {
        end();
        return;
    }
    // _exit skips stdio's own flush, so buffered output would otherwise be lost.
    std::fflush(nullptr);
    _exit(0);
}

void SetProcessEnderForTests(ProcessEnder next) {
    ender.Set(std::move(next));
}
