// --files-from: the names a "find" or a "plan --json" printed, read by "plan"
// and "convert" as if they were PATH arguments, and one library converted by
// several hosts through GNU parallel.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "support/test_support.h"

namespace brim::test {
namespace {

namespace fs = std::filesystem;

std::string ShellQuote(const std::string& text) {
  std::string out = "'";
  for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

void WriteText(const fs::path& file, const std::string& text) {
  WriteAll(file, std::vector<unsigned char>(text.begin(), text.end()));
}

// The "path" fields of plan --json's rows, as JSON text.
std::vector<std::string> JsonPaths(const std::string& output) {
  static const std::regex re(R"re("path": "((?:[^"\\]|\\.)*)")re");
  std::vector<std::string> paths;
  for (auto it = std::sregex_iterator(output.begin(), output.end(), re); it != std::sregex_iterator(); ++it)
    paths.push_back((*it)[1].str());
  return paths;
}

// A folder of sources: a.mp3, sub/c.mp3, a name with characters JSON escapes,
// a name that is not UTF-8, one with a new line and one beginning with "{".
struct TLibrary {
  TTempDir dir;
  fs::path root = dir / "music";
  TLibrary() {
    fs::create_directories(root / "sub");
    int pitch = 0;
    for (const std::string name : {"a.mp3", "sub/c.mp3", "quote\"back\\slash\ttab \xc3\xa9.mp3", "bad\xff.mp3",
                                   "two\nlines.mp3", "{x}.mp3"})
      fs::copy_file(CachedTone(1.0, pitch++ % 3), root / name);
    WriteText(root / "notes.txt", "not audio\n");
  }

  // Runs "brimtavel-cli ARGS < list" in the library's folder.
  int Run(const std::vector<std::string>& args, const std::string& list, std::string* out) {
    const fs::path list_file = dir / "list";
    WriteText(list_file, list);
    std::string command = "cd " + ShellQuote(root.string()) + " && exec " + ShellQuote(BRIM_CLI_PATH);
    for (const auto& arg : args) command += " " + ShellQuote(arg);
    command += " < " + ShellQuote(list_file.string());
    return RunProgram({"sh", "-c", command}, out);
  }
};

// What "plan --json" prints, read back with --files-from, lists the same
// rows: names with escapes, a name that is not UTF-8 (through path_hex), the
// summary object skipped.
TEST(FilesFrom, PlanJsonOutputReadBackListsTheSameRows) {
  TLibrary lib;
  fs::remove(lib.root / "notes.txt");
  std::string first, second;
  ASSERT_EQ(RunProgram({BRIM_CLI_PATH, "plan", "--json", lib.root.string()}, &first), 0) << first;
  ASSERT_EQ(JsonPaths(first).size(), 6u) << first;
  ASSERT_NE(first.find("\"path_hex\""), std::string::npos) << first;
  EXPECT_EQ(lib.Run({"plan", "--json", "--files-from", "-"}, first, &second), 0) << second;
  EXPECT_EQ(second, first);
}

TEST(FilesFrom, ListsReadAsPathArguments) {
  const std::string root = "ROOT/";  // replaced by the library's folder
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string list;
    int status;
    std::vector<std::string> paths;  // as plan --json shows them; ROOT/ is the library
    const char* message;             // in the output, when not empty
  } cases[] = {
      {"lines: empty ones skipped, relative names from the current folder",
       {"--files-from", "-"}, "\na.mp3\n\n./sub/c.mp3\n", 0, {"ROOT/a.mp3", "ROOT/sub/c.mp3"}, ""},
      {"a list file by its name, with PATH arguments before its names",
       {"--files-from", "../list", "a.mp3"}, "sub\n", 0, {"ROOT/a.mp3", "ROOT/sub/c.mp3"}, ""},
      {"NUL-separated names are taken as they are",
       {"-0", "--files-from", "-"}, std::string("two\nlines.mp3\0\0{x}.mp3\0", 23), 0,
       {"ROOT/two\\nlines.mp3", "ROOT/{x}.mp3"}, ""},
      {"plan rows and plain lines mixed; a row's other fields do not matter",
       {"--files-from", "-"},
       "{\"path\": \"sub/c.mp3\", \"extra\": [1, {\"path\": \"a.mp3\"}], \"n\": -1.5e3}\n"
       "a.mp3\n{\"summary\": true, \"path\": \"x.mp3\"}\n"
       "{\"row\": 9, \"path\": \"\\u0071uote\\\"back\\\\slash\\ttab \\u00e9.mp3\"}\n",
       0, {"ROOT/sub/c.mp3", "ROOT/a.mp3", "ROOT/quote\\\"back\\\\slash\\ttab \xc3\xa9.mp3"}, ""},
      {"an empty list is an empty run", {"--files-from", "-"}, "\n\n", 0, {}, "0 files total"},
      {"a missing .mp3 name is a row that is not valid, as a PATH is",
       {"--files-from", "-"}, "gone.mp3\n", 1, {"ROOT/gone.mp3"}, "\"class\": \"not-valid\""},
      {"a name neither .mp3 nor a folder is left out, as a PATH is",
       {"--files-from", "-"}, "notes.txt\na.mp3\n", 1, {"ROOT/a.mp3"}, "notes.txt' is neither"},
      {"a broken plan row is a usage error naming its line",
       {"--files-from", "-"}, "a.mp3\n{\"path\": \"b.mp3\"\n", 2, {}, "line 2 begins with \"{\""},
      {"a plan row without a path", {"--files-from", "-"}, "{\"row\": 0}\n", 2, {}, "line 1"},
      {"a list that cannot be read", {"--files-from", "no-such-list"}, "", 2, {}, "'no-such-list'"},
      {"two lists", {"--files-from", "-", "--files-from", "-"}, "a.mp3\n", 2, {}, "twice"},
      {"-0 without a list", {"-0", "a.mp3"}, "", 2, {}, "-0 needs --files-from"},
  };
  TLibrary lib;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {"plan", "--json"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::string out;
    EXPECT_EQ(lib.Run(args, c.list, &out), c.status) << out;
    if (c.status != 2) {
      std::vector<std::string> expected;
      for (const auto& p : c.paths) expected.push_back(lib.root.string() + "/" + p.substr(root.size()));
      EXPECT_EQ(JsonPaths(out), expected) << out;
    }
    if (*c.message) EXPECT_NE(out.find(c.message), std::string::npos) << out;
  }
}

// The new files in folder, by name.
std::set<std::string> NewFiles(const fs::path& folder) {
  std::set<std::string> names;
  if (!fs::exists(folder)) return names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

// A numbers of every summary line in output, added up.
int SumOf(const std::string& output, const std::string& what) {
  const std::regex re("(\\d+) " + what, std::regex::icase);
  int sum = 0;
  for (auto it = std::sregex_iterator(output.begin(), output.end(), re); it != std::sregex_iterator(); ++it)
    sum += std::stoi((*it)[1].str());
  return sum;
}

// A command of the README as written there: the indented line that begins
// with start, and the lines it goes on to (a line ending in "|" or "\\").
std::string ReadmeCommand(const std::string& start) {
  std::ifstream readme(std::string(BRIM_SOURCE_DIR) + "/README.md");
  std::string command, line;
  bool in = false;
  while (std::getline(readme, line)) {
    if (!in && !line.starts_with("    " + start)) continue;
    in = true;
    command += line.substr(4) + "\n";
    if (!line.ends_with("|") && !line.ends_with("\\")) break;
  }
  EXPECT_FALSE(command.empty()) << "no command beginning with " << start << " in the README";
  return command;
}

// Every from in text replaced by to; none at all fails the test (the README
// no longer says what the test expects it to say).
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from << " in " << text;
  for (; at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
  return text;
}

// The README's recipe for a library too large for one machine, both forms as
// written there: parallel cuts the list into parts and runs "convert
// --files-from -" for each on two hosts, here reached through a stand-in for
// ssh that runs the command on this machine, with parts of 2 names. The
// library holds what adding its folder takes (an ".MP3" name too) and an
// earlier result, which it leaves out. Every source is converted exactly once;
// the second form converts nothing again.
TEST(FilesFrom, ParallelOverTwoHostsConvertsEachSourceOnce) {
  TTempDir dir;
  const fs::path src = dir / "music", out = dir / "shared-out", hosts_log = dir / "hosts.log";
  fs::create_directories(src / "sub");
  std::set<std::string> expected;
  for (int i = 0; i < 7; ++i) {
    const std::string name = i == 5 ? "five\nwith a new line.mp3" : i == 6 ? "LOUD.MP3" : "tone" + std::to_string(i) + ".mp3";
    fs::copy_file(CachedTone(1.0, i % 3), (i % 2 ? src / "sub" : src) / name);
    expected.insert(name.substr(0, name.size() - 4) + ".lite.mp3");
  }
  // An earlier result among the sources, as "Save new files to their original
  // folders" leaves them: adding the folder does not take it, nor does find.
  fs::copy_file(CachedTone(1.0, 0), src / "sub" / "earlier.lite.mp3");
  // ssh's place: "HOST -- COMMAND" runs COMMAND here and notes HOST. Parallel
  // must not copy files to the hosts (that would go through rsync over it).
  // A login through ssh sets SHELL, and parallel's remote side runs the job
  // with it: without one (as under some CI runners) nothing runs at all.
  const fs::path ssh = dir / "ssh-stand-in";
  WriteText(ssh,
            "#!/bin/sh\n"
            "host=$1; shift\n"
            "[ \"$1\" = -- ] && shift\n"
            "case \"$*\" in *rsync*) echo \"ssh-stand-in: no transfers\" >&2; exit 97;; esac\n"
            "echo \"$host\" >> " + ShellQuote(hosts_log.string()) + "\n"
            "export SHELL=/bin/sh\n"
            "exec sh -c \"$*\"\n");
  fs::permissions(ssh, fs::perms::owner_all);
  TSpawnOptions env;
  env.env = {"HOME=" + dir.path().string()};  // parallel keeps its own files there

  // The README's command with this test's folders, parts and hosts.
  const auto here = [&](std::string command) {
    command = ReplaceAll(command, "brimtavel-cli ", ShellQuote(BRIM_CLI_PATH) + " ");
    command = ReplaceAll(command, "/shared/out", ShellQuote(out.string()));
    command = ReplaceAll(command, " /music", " " + ShellQuote(src.string()));
    command = ReplaceAll(command, "-N 500", "-N 2");
    return ReplaceAll(command, "--sshlogin 1/host1,1/host2",
                      "--ssh " + ShellQuote(ssh.string()) + " --sshlogin 1/h1,1/h2");
  };
  const std::string by_find = here(ReadmeCommand("find /music "));
  std::string first;
  ASSERT_EQ(RunProgram({"sh", "-c", by_find}, &first, env), 0) << by_find << "\n" << first;
  EXPECT_EQ(SumOf(first, "converted,"), 7) << by_find << "\n" << first;
  std::set<std::string> made = NewFiles(out);
  EXPECT_EQ(made, expected) << by_find << "\n" << first;
  std::ifstream log(hosts_log);
  std::multiset<std::string> hosts;
  for (std::string line; std::getline(log, line);) hosts.insert(line);
  EXPECT_EQ(hosts.size(), 4u) << "one job per part of two names";
  EXPECT_GE(hosts.count("h1"), 1u);
  EXPECT_GE(hosts.count("h2"), 1u);
  EXPECT_EQ(hosts.count("h1") + hosts.count("h2"), hosts.size());

  // Again, with the list of "plan --json" cut into lines: the new files are
  // there already and are not made again.
  const std::string by_plan = here(ReadmeCommand("brimtavel-cli plan --json "));
  std::string second;
  EXPECT_EQ(RunProgram({"sh", "-c", by_plan}, &second, env), 0) << by_plan << "\n" << second;
  EXPECT_EQ(SumOf(second, "converted,"), 0) << second;
  EXPECT_EQ(SumOf(second, "done before"), 7) << second;
  const std::set<std::string> after = NewFiles(out);
  EXPECT_EQ(after, expected) << second;
  for (const auto& name : after) {
    EXPECT_FALSE(std::regex_search(name, std::regex("_\\d\\d[A-Z][a-z][a-z]\\d\\d_"))) << name;
    EXPECT_FALSE(name.ends_with(".lite.lite.mp3")) << name;
  }
}

}  // namespace
}  // namespace brim::test
