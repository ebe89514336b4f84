// Folder permissions mean nothing to root, who reads every folder, and the
// tests run as root on CI. These helpers run a piece of a test, or a program,
// as the user "nobody" when the tests run as root, and as they are otherwise,
// so a folder closed with chmod is closed for the code under test either way.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace brim::test {

// What a child handed back: its exit status (0 when body returned) and the
// text body returned.
struct TChildReport {
  int status = -1;
  std::string text;
};

// Runs body in a forked child, as "nobody" under root, and returns its text.
// A forked child cannot report gtest failures, so body only describes what it
// saw and the test compares that description in the parent.
TChildReport ReportAsNobody(const std::function<std::string()>& body);

// argv to run the program as "nobody" under root (through setpriv); as it is
// for any other user.
std::vector<std::string> AsNobody(std::vector<std::string> argv);

// Opens folder to every user (0755): a test's temporary folder, so that
// "nobody" can reach what the test made in it.
void OpenToAll(const std::filesystem::path& folder);

// A copy of program in folder that every user may run. The test's build tree
// may lie below a folder that "nobody" cannot enter (a clone under /root).
std::filesystem::path RunnableCopy(const std::filesystem::path& program, const std::filesystem::path& folder);

}  // namespace brim::test
