/*
 * Links each page's enlarge check box to a flag kept in its own settings file in the documents
 * folder. At startup ApplyEnlargeSettings reads both files, ticks the boxes and binds hover
 * handlers. The home box's click handler writes its file back. The search flag also stays in the
 * global searchEnlargeFlag.
 */
#include "shell/enlarge_settings.h"

#include <string>

#include "globals/globals.h"
#include "media/hover_enlargement.h"
#include "platform/files/ini_file.h"
#include "shell/bool_text.h"
#include "shell/settings_files.h"

std::int32_t ReadEnlargeFlag(std::string_view fileName) {
    const std::string path = DocumentsFilePath(fileName);
    std::string value = ReadIniValue(path, kEnlargeSection, kEnlargeKey);
    if (value.empty()) {
        WriteIniValue(path, kEnlargeSection, kEnlargeKey, kTrueText);
        // The value is read back rather than assumed, so the flag is whatever the file now holds;
        // a file that still reads empty gives 0.
        value = ReadIniValue(path, kEnlargeSection, kEnlargeKey);
    }
    // Text mode: only the exact 真 bytes give 1, so 假 or any other text gives 0.
    return ParseBoolText(value);
}

void ApplyEnlargeSettings() {
    const std::int32_t homeFlag = ReadEnlargeFlag(kHomeEnlargeFile);
    searchEnlargeFlag = ReadEnlargeFlag(kSearchEnlargeFile);
    if (homeFlag == 1) {
        homeEnlargeCheckBox().SetChecked(true);
        BindHomeThumbHover();
    } else {
        homeEnlargeCheckBox().SetChecked(false);
    }
    if (searchEnlargeFlag == 1) {
        searchEnlargeCheckBox().SetChecked(true);
        BindSearchThumbHover();
    } else {
        searchEnlargeCheckBox().SetChecked(false);
    }
}

void OnHomeEnlargeToggled() {
    if (homeEnlargeCheckBox().Checked()) {
        BindHomeThumbHover();
        WriteIniValue(DocumentsFilePath(kHomeEnlargeFile), kEnlargeSection, kEnlargeKey, kTrueText);
    } else {
        WriteIniValue(DocumentsFilePath(kHomeEnlargeFile), kEnlargeSection, kEnlargeKey,
                      kFalseText);
    }
}
