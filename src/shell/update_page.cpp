/*
 * Sets the version page address from the build settings at static initialisation.
 */
#include "shell/update_page.h"

#include "build_settings.h"

std::string updatePageUrl = build_settings::kUpdateUrl;
