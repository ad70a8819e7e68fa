/*
 * Hands the process to RunProgram, which ends it, so main never returns.
 */
#include "app/run_program.h"

int main() {
    RunProgram();
}
