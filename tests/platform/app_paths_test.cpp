/*
 * Checks how the settings path is worked out from the environment and when the folders above it
 * come into being. A scoped helper changes XDG_CONFIG_HOME and HOME, which the whole process
 * shares, so GetIniPath must be called while the helpers are alive. The path it gives is then
 * handed to CreateParentFolders, which makes the folders but not the file.
 */
#include <gtest/gtest.h>

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/app_paths.h"
#include "support/test_support.h"

namespace brim {
namespace {

namespace fs = std::filesystem;

// Sets or unsets an environment variable for one scope and puts back what was
// there before.
class TScopedEnv {
 public:
  // An empty optional unsets the variable, while an empty string sets it to "". The old value is
  // copied before Apply, since setenv may invalidate what getenv returned.
  TScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = ::getenv(name)) old_ = old;
    Apply(value);
  }
  ~TScopedEnv() { Apply(old_); }
  TScopedEnv(const TScopedEnv&) = delete;
  TScopedEnv& operator=(const TScopedEnv&) = delete;

 private:
  void Apply(const std::optional<std::string>& value) {
    if (value)
      ::setenv(name_, value->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  // Only the pointer is held, so the name must outlive the object; string literals do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(AppPaths, IniPathFollowsXdgThenHomeThenTheAccount) {
  const passwd* account = ::getpwuid(::getuid());
  ASSERT_NE(account, nullptr);
  const std::string account_ini = std::string(account->pw_dir) + "/.config/Brimtavel/Brimtavel.ini";
  struct TCase {
    std::optional<std::string> xdg, home;
    std::string expected;
  };
  // An empty or relative XDG_CONFIG_HOME counts as unset, and so does an empty HOME. Extra slashes
  // at the end are dropped: "/x/cfg//" gives "/x/cfg/Brimtavel/Brimtavel.ini".
  const TCase cases[] = {
      {"/x/cfg", "/h", "/x/cfg/Brimtavel/Brimtavel.ini"},
      {"/x/cfg//", std::nullopt, "/x/cfg/Brimtavel/Brimtavel.ini"},
      {"", "/h", "/h/.config/Brimtavel/Brimtavel.ini"},
      {"relative/cfg", "/h/", "/h/.config/Brimtavel/Brimtavel.ini"},
      {std::nullopt, "/h", "/h/.config/Brimtavel/Brimtavel.ini"},
      {std::nullopt, std::nullopt, account_ini},
      {"", "", account_ini},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE("XDG_CONFIG_HOME=" + c.xdg.value_or("(unset)") + " HOME=" + c.home.value_or("(unset)"));
    TScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
    TScopedEnv home("HOME", c.home);
    EXPECT_EQ(GetIniPath(), c.expected);
  }
}

TEST(AppPaths, IniPathCreatesNothingAndCreateParentFoldersDoes) {
  test::TTempDir dir;
  TScopedEnv xdg("XDG_CONFIG_HOME", std::nullopt);
  TScopedEnv home("HOME", dir.path().string());
  const std::string ini = GetIniPath();
  EXPECT_EQ(ini, (dir / ".config/Brimtavel/Brimtavel.ini").string());
  EXPECT_FALSE(fs::exists(dir / ".config"));

  EXPECT_TRUE(CreateParentFolders(ini));
  EXPECT_TRUE(fs::is_directory(dir / ".config/Brimtavel"));
  EXPECT_FALSE(fs::exists(ini));
  EXPECT_TRUE(CreateParentFolders(ini)) << "an existing folder is fine";

  // A regular file stands where a folder is needed, so nothing can be made below it.
  test::WriteAll(dir / "plain", {'x'});
  EXPECT_FALSE(CreateParentFolders((dir / "plain/sub/Brimtavel.ini").string()));
}

// The system reads a name only up to a NUL: such a path would create the
// folder of its first part instead.
TEST(AppPaths, AFolderNameWithANulCreatesNoFolder) {
  test::TTempDir dir;
  const std::string base = dir.path().string();
  // The lengths are given because a plain literal would end at the NUL: 4 + 1 + 2 + 1 + 13 = 21.
  for (const std::string& path : {base + std::string("/new\0er/Brimtavel.ini", 21),
                                  base + std::string("/new/sub\0/Brimtavel.ini", 23)}) {
    EXPECT_FALSE(CreateParentFolders(path));
    EXPECT_TRUE(fs::is_empty(dir.path()));
  }
}

}  // namespace
}  // namespace brim
