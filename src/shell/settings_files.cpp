/*
 * Joins the documents folder path and a file name without adding a separator.
 */
#include "shell/settings_files.h"

#include "platform/files/special_folder.h"

std::string DocumentsFilePath(std::string_view fileName) {
    return GetSpecialFolder(kDocumentsFolder) + std::string(fileName);
}
