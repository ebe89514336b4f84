/*
 * Runs the built command-line program as a child process and checks its exit status and printed
 * text: 2 for a usage error, 0 for help and version.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <regex>
#include <sstream>

#include "support/test_support.h"

namespace brim::test {
namespace {

TEST(CliUsage, UnknownCommandIsAUsageErrorNamingIt) {
  std::string out;
  EXPECT_EQ(RunProgram({BRIM_CLI_PATH, "frobnicate"}, &out), 2);
  // The quotes are part of the match, so the message must show the word as it was typed.
  EXPECT_NE(out.find("'frobnicate'"), std::string::npos) << out;
}

TEST(CliUsage, NoCommandIsAUsageError) {
  EXPECT_EQ(RunProgram({BRIM_CLI_PATH}), 2);
}

TEST(CliUsage, HelpListsEveryCommandAndEachHasItsOwnHelp) {
  std::string out;
  EXPECT_EQ(RunProgram({BRIM_CLI_PATH, "--help"}, &out), 0);
  EXPECT_NE(out.find("usage: brimtavel-cli"), std::string::npos) << out;
  for (const std::string command : {"transcode", "info", "copy-tags", "plan", "convert"}) {
    SCOPED_TRACE(command);
    // The new line, two spaces and trailing space match a row of the command list, not a mention
    // of the name in running text.
    EXPECT_NE(out.find("\n  " + command + " "), std::string::npos) << out;
    std::string help;
    EXPECT_EQ(RunProgram({BRIM_CLI_PATH, command, "--help"}, &help), 0);
    EXPECT_NE(help.find("usage: brimtavel-cli " + command), std::string::npos) << help;
    // Lower case lets the heading be written in any case; unsigned char keeps bytes above 127 from
    // reaching tolower as negative values, which is undefined.
    std::transform(help.begin(), help.end(), help.begin(), [](unsigned char c) { return std::tolower(c); });
    EXPECT_NE(help.find("exit status"), std::string::npos) << help;
  }
}

TEST(CliUsage, VersionPrintsTheProjectsVersion) {
  std::string out;
  EXPECT_EQ(RunProgram({BRIM_CLI_PATH, "--version"}, &out), 0);
  // Compares the whole output, so one extra line fails.
  EXPECT_EQ(out, "brimtavel-cli " + ProjectVersion() + "\n");
  EXPECT_EQ(RunProgram({BRIM_CLI_PATH, "--help"}, &out), 0);
  EXPECT_NE(out.find("\n  --version "), std::string::npos) << out;
}

// The commands that build a list take it from a file as well as from PATHs.
TEST(CliUsage, ListCommandsDocumentTheirListFile) {
  for (const std::string command : {"plan", "convert"}) {
    SCOPED_TRACE(command);
    std::string help;
    EXPECT_EQ(RunProgram({BRIM_CLI_PATH, command, "--help"}, &help), 0);
    // Plain text search: brackets and dots stand for themselves.
    for (const std::string option : {"--files-from FILE", "-0, --null", "[-0] --files-from FILE [PATH...]"})
      EXPECT_NE(help.find(option), std::string::npos) << option << "\n" << help;
  }
}

}  // namespace
}  // namespace brim::test
