#pragma once

#include <string>

// Native UTF-8 folders of the user, without a trailing "/".

// $HOME, else the home folder of the password database.
std::string HomeFolder();

// $XDG_CONFIG_HOME when it is absolute, else ~/.config.
std::string XdgConfigHome();

// $XDG_DATA_HOME when it is absolute, else ~/.local/share.
std::string XdgDataHome();

// The program's own data folder, $XDG_DATA_HOME/pelvane: the user's key lives there.
std::string ProgramDataFolder();
