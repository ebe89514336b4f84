// A notification on the user's desktop (the freedesktop notification
// service on the session bus), for news that should reach a user who is in
// another window. Nothing happens when there is no session bus or no service
// answers: the call never waits.
#pragma once

#include <string>

namespace brim {

void NotifyDesktop(const std::string& title, const std::string& body);

}  // namespace brim
