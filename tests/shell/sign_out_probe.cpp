// A program that signs out for real, for the restart tests. Started with "sign-out", it says
// "ready" on stdout, waits for one line on stdin and calls SwitchLogin; it ends with code 3 when
// that returns (the program kept running). Started without arguments, as the restart starts it,
// it writes the path it was started by into "restarted" beside itself.

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "shell/sign_out.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::ofstream(std::filesystem::path(argv[0]).parent_path() / "restarted") << argv[0];
        return 0;
    }
    std::puts("ready");
    std::fflush(stdout);
    char line[16];
    if (std::fgets(line, sizeof line, stdin) == nullptr) {
        return 4;
    }
    SwitchLogin();
    return 3;
}
