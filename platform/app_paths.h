// The home folder and where the settings file lives.
#pragma once

#include <string>

namespace brim {

// The user's home folder: $HOME, or when that is unset or empty the home
// folder of the user's account; "" when there is neither.
std::string HomeFolder();

// The settings file, "<config folder>/Brimtavel/Brimtavel.ini". The config
// folder is $XDG_CONFIG_HOME when that is an absolute path, otherwise
// "<home>/.config", where home is $HOME or, when that is unset or empty, the
// home folder of the user's account; with no home at all the current folder
// stands in for the config folder. Creates nothing and always gives a path.
std::string GetIniPath();

// Creates the folder that holds filePath, with any missing parents. True when
// that folder exists afterwards; false, creating nothing, for a path that
// holds a NUL.
bool CreateParentFolders(const std::string& filePath);

}  // namespace brim
