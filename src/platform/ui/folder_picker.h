#pragma once

#include <functional>
#include <string>
#include <string_view>

// The modal folder picker, owned by the active window. Returns the chosen folder's native path
// (as GBK text), or the empty text on cancel and for a folder that no program path names exactly
// (a name GBK cannot hold, or one that holds a "\").
std::string BrowseForFolder(std::string_view instruction);

// Test seam: while set, BrowseForFolder shows nothing and returns what the answerer gives for the
// instruction (on the calling thread). An empty function restores the real picker.
using FolderAnswerer = std::function<std::string(std::string_view instruction)>;
void SetFolderAnswerer(FolderAnswerer answerer);
