#include <gtest/gtest.h>

#include "support/test_support.h"

namespace brim::test {
namespace {

TEST(CliUsage, UnknownCommandIsAUsageErrorNamingIt) {
  std::string out;
  EXPECT_EQ(RunProgram({BRIM_CLI_PATH, "frobnicate"}, &out), 2);
  EXPECT_NE(out.find("'frobnicate'"), std::string::npos) << out;
}

TEST(CliUsage, NoCommandIsAUsageError) {
  EXPECT_EQ(RunProgram({BRIM_CLI_PATH}), 2);
}

TEST(CliUsage, HelpListsCommandsAndSucceeds) {
  std::string out;
  EXPECT_EQ(RunProgram({BRIM_CLI_PATH, "--help"}, &out), 0);
  EXPECT_NE(out.find("usage: brimtavel-cli"), std::string::npos) << out;
}

}  // namespace
}  // namespace brim::test
