/*
 * Checks that choosing a save folder puts the picked path into savePathEdit, and that an empty
 * answer shows a warning box and then sets the default folder. The fixture replaces the folder
 * picker and the message box with lambdas. The picker lambda records each instruction and hands
 * out folderAnswers_ front first. The box lambda records each request and returns boxAnswer_.
 * Tests fill those fields before calling ChooseSaveFolder or clicking savePathButton, then read
 * what was recorded.
 */
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/folder_picker.h"
#include "platform/ui/message_box.h"
#include "shell/main_view_fixture.h"
#include "shell/save_folder.h"

namespace {

// Answers the picker and the message box for the test and records what was asked.
class SaveFolderTest : public MainViewTest {
protected:
    void SetUp() override {
        MainViewTest::SetUp();
        SetFolderAnswerer([this](std::string_view instruction) {
            instructions_.emplace_back(instruction);
            // When the queue is empty the answer is "", the same answer the cancel cases queue on
            // purpose, so an unplanned extra pick counts as a cancel.
            const std::string answer = folderAnswers_.empty() ? "" : folderAnswers_.front();
            if (!folderAnswers_.empty()) {
                folderAnswers_.erase(folderAnswers_.begin());
            }
            return answer;
        });
        SetMsgBoxAnswerer([this](const MsgBoxRequest& request) {
            boxes_.push_back(request);
            return boxAnswer_;
        });
    }

    void TearDown() override {
        // Both lambdas capture this, so they are cleared before the base teardown to stop the
        // fixture's fields being reached after the test ends.
        SetFolderAnswerer({});
        SetMsgBoxAnswerer({});
        MainViewTest::TearDown();
    }

    std::vector<std::string> folderAnswers_;
    int boxAnswer_ = 0;
    std::vector<std::string> instructions_;
    std::vector<MsgBoxRequest> boxes_;
};

}  // namespace

TEST_F(SaveFolderTest, ChosenFolderGoesIntoTheBoxAsReturned) {
    BuildMainView();
    // The root "/" is included to show that even a one-character path is copied into the box
    // unchanged.
    for (const std::string folder : {"/home/user/Pictures/shop", "/"}) {
        SCOPED_TRACE(folder);
        folderAnswers_ = {folder};
        ChooseSaveFolder();
        EXPECT_EQ(savePathEdit->Text(), folder);
    }
    EXPECT_TRUE(boxes_.empty());
    ASSERT_EQ(instructions_.size(), 2u);
    // Only the first instruction is compared; the count above shows the picker ran once per loop
    // pass.
    EXPECT_EQ(instructions_[0], "选择下载保存路径...");
}

TEST_F(SaveFolderTest, CancelWarnsThenFallsBackToTheDefaultFolder) {
    BuildMainView();
    // OK and Cancel both lead to the same result: the box is shown once and the default folder
    // replaces the earlier choice.
    for (const int answer : {kMsgBoxIdOk, kMsgBoxIdCancel}) {
        SCOPED_TRACE(answer);
        boxes_.clear();
        savePathEdit->SetText("/earlier/choice");
        boxAnswer_ = answer;
        folderAnswers_ = {""};

        ChooseSaveFolder();

        ASSERT_EQ(boxes_.size(), 1u);
        const MsgBoxRequest& box = boxes_.front();
        EXPECT_EQ(box.owner, mainWindowHandle);
        EXPECT_EQ(box.text, "您未选择路径，将默认为[ D:\\Pv ]");
        EXPECT_EQ(box.title, "警告");
        EXPECT_EQ(box.buttonSet, kMsgBoxButtonsOkCancel);
        EXPECT_EQ(box.icon, 0);
        EXPECT_EQ(box.defaultButton, 48);
        EXPECT_TRUE(box.onUiThread);
        EXPECT_EQ(savePathEdit->Text(), "D:\\Pv");
    }
}

TEST_F(SaveFolderTest, TheDotsButtonRunsThePicker) {
    BuildMainView();
    folderAnswers_ = {"/srv/exports"};
    // A click on the button's handle runs the same picker, shown by one recorded instruction.
    ClickWidget(savePathButton->GetHandle());
    EXPECT_EQ(savePathEdit->Text(), "/srv/exports");
    ASSERT_EQ(instructions_.size(), 1u);

    // A cancel replaces what the user typed into the box.
    savePathEdit->SetText("/typed/by/hand");
    folderAnswers_ = {""};
    ClickWidget(savePathButton->GetHandle());
    EXPECT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(savePathEdit->Text(), "D:\\Pv");
}
