#include <filesystem>
#include <fstream>

#include "platform/files/program_path.h"
#include "platform/process/kill_process.h"
#include "shell/main_view_fixture.h"

namespace {

// The button is bound to the sign-out. With no executable to restart the program keeps running,
// so the click can be made for real here.
TEST_F(MainViewTest, SwitchLoginButtonSignsOut) {
    BuildMainView();
    mainWindow->Show();
    std::ofstream(Documents() / "cookie.dat") << "token=1";
    SetProgramPathForTests(home().string(), "no-such-program");
    int ends = 0;
    SetProcessEnderForTests([&] { ++ends; });

    ClickWidget(switchLoginButton->GetHandle());

    SetProcessEnderForTests({});
    SetProgramPathForTests({}, {});
    EXPECT_FALSE(std::filesystem::exists(Documents() / "cookie.dat"));
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(std::filesystem::exists(home() / "Restart.bat"));
}

}  // namespace
