// Hands a folder path or an address to the desktop's opener (xdg-open), which
// shows a folder in the file browser and opens web and mail addresses in the
// user's programs. The opener is started directly, never through a shell, and
// gets the text as its one argument, so spaces and quotes in a folder name
// reach it unchanged and can never run anything else. The argument is passed
// as the bytes it is: a folder name that is not UTF-8 (Latin-1 from an old
// disk) names the same folder for the opener as for us.
#pragma once

#include <string>

namespace brim {

inline constexpr const char* kDefaultOpener = "xdg-open";

// Starts the opener with text as its argument and does not wait for it.
// False when it could not be started (nothing is reported to the user).
bool OpenWithDesktop(const std::string& text);

// The folder itself when it exists, else the nearest folder above it that
// does ("/a/new/deeper/" -> "/a/" when only /a exists); "" when none does
// (a relative or empty name).
std::string NearestExistingFolder(const std::string& folder);

// The program started by OpenWithDesktop (tests put a recorder in its place).
void SetDesktopOpener(const std::string& program);
const std::string& DesktopOpener();

}  // namespace brim
