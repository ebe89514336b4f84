// Programs run by the window tests as a user's desktop runs them: a child
// process that is stopped and reaped whatever way the test ends, an X server
// of its own (Xvfb) with xdotool on it, and the small helpers that find the
// window there.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

#include "window_fixture.h"

extern char** environ;

namespace brim::test {

using Clock = std::chrono::steady_clock;

inline bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "/usr/bin:/bin");
  for (std::string folder; std::getline(folders, folder, ':');)
    if (!folder.empty() && ::access((fs::path(folder) / program).c_str(), X_OK) == 0) return true;
  return false;
}

// A child process that is stopped and reaped when the object goes away,
// whichever way the test ends.
class TChild {
 public:
  TChild() = default;
  TChild(const TChild&) = delete;
  TChild& operator=(const TChild&) = delete;
  ~TChild() {
    Stop();
    if (out_ >= 0) ::close(out_);
  }

  // Starts argv with environment env. Standard output and error go to log;
  // with pipeOut, standard output goes to a pipe read by ReadLine instead.
  bool Start(const std::vector<std::string>& argv, const std::vector<std::string>& env, const fs::path& log,
             bool pipeOut = false) {
    std::vector<char*> args, envp;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    int pipefd[2] = {-1, -1};
    if (pipeOut && ::pipe(pipefd) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (pipeOut) {
      posix_spawn_file_actions_adddup2(&actions, pipefd[1], 1);
      posix_spawn_file_actions_addclose(&actions, pipefd[0]);
      posix_spawn_file_actions_addclose(&actions, pipefd[1]);
    } else {
      posix_spawn_file_actions_adddup2(&actions, 2, 1);
    }
    const int rc = posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (pipeOut) {
      ::close(pipefd[1]);
      out_ = pipefd[0];
    }
    if (rc != 0) pid_ = -1;
    return pid_ > 0;
  }

  // The first line the child writes to its standard output, if one comes in
  // time.
  std::optional<std::string> ReadLine(std::chrono::milliseconds timeout) {
    std::string line;
    const auto end = Clock::now() + timeout;
    while (Clock::now() < end) {
      pollfd p{out_, POLLIN, 0};
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
      if (::poll(&p, 1, static_cast<int>(std::max<long long>(left.count(), 1))) <= 0) continue;
      char c = 0;
      if (::read(out_, &c, 1) != 1) return std::nullopt;
      if (c == '\n') return line;
      line += c;
    }
    return std::nullopt;
  }

  bool Running() {
    if (pid_ <= 0) return false;
    int status = 0;
    const pid_t r = ::waitpid(pid_, &status, WNOHANG);
    if (r == 0) return true;
    if (r == pid_) {
      status_ = status;
      pid_ = -1;
    }
    return false;
  }

  // Waits until the child has ended or the time is up.
  bool WaitExit(std::chrono::milliseconds timeout) {
    const auto end = Clock::now() + timeout;
    while (Running()) {
      if (Clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }
  bool Exited() const { return status_ && WIFEXITED(*status_); }
  int ExitCode() const { return status_ && WIFEXITED(*status_) ? WEXITSTATUS(*status_) : -1; }
  std::string HowItEnded() const {
    if (!status_) return "still running";
    if (WIFEXITED(*status_)) return "exit status " + std::to_string(WEXITSTATUS(*status_));
    if (WIFSIGNALED(*status_)) return "killed by signal " + std::to_string(WTERMSIG(*status_));
    return "ended";
  }
  pid_t Pid() const { return pid_; }

  // Asks the child to end, and kills it when it does not within a few seconds.
  void Stop() {
    if (!Running()) return;
    ::kill(pid_, SIGTERM);
    if (WaitExit(std::chrono::seconds(5))) return;
    ::kill(pid_, SIGKILL);
    WaitExit(std::chrono::seconds(60));
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::optional<int> status_;
};

// The environment of this process without the variables that choose a
// display or a settings folder.
inline std::vector<std::string> CleanEnvironment() {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    if (name == "DISPLAY" || name == "WAYLAND_DISPLAY" || name == "XDG_CONFIG_HOME" || name == "QT_QPA_PLATFORM" ||
        name == "XAUTHORITY")
      continue;
    env.push_back(entry);
  }
  return env;
}

// An X server of its own on a free display number, and xdotool on it.
class TXServer {
 public:
  explicit TXServer(const fs::path& log, const std::string& screen = "1280x800x24") {
    std::vector<std::string> env = CleanEnvironment();
    // -displayfd picks a free display number and writes it once the server
    // accepts connections.
    if (!server_.Start({"/usr/bin/env", "Xvfb", "-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp",
                        "-noreset"},
                       env, log, /*pipeOut=*/true))
      return;
    if (const auto number = server_.ReadLine(std::chrono::seconds(60)); number && !number->empty()) display_ = ":" + *number;
  }
  bool Ready() const { return !display_.empty(); }
  const std::string& Display() const { return display_; }

  // Runs xdotool with args; its standard output, or nullopt when it failed.
  std::optional<std::string> Tool(const std::vector<std::string>& args) const {
    std::vector<std::string> argv = {"env", "DISPLAY=" + display_, "xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::string out;
    if (RunProgram(argv, &out) != 0) return std::nullopt;
    return out;
  }

 private:
  TChild server_;
  std::string display_;
};

inline std::vector<std::string> NonEmptyLines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

// xdotool's "getwindowgeometry --shell": X, Y, WIDTH, HEIGHT.
inline std::map<std::string, int> Geometry(const TXServer& x, const std::string& window) {
  std::map<std::string, int> values;
  if (const auto out = x.Tool({"getwindowgeometry", "--shell", window}))
    for (const auto& line : NonEmptyLines(*out))
      if (const auto eq = line.find('='); eq != std::string::npos)
        values[line.substr(0, eq)] = std::atoi(line.c_str() + eq + 1);
  return values;
}

inline std::string Title(const TXServer& x, const std::string& window) {
  const auto out = x.Tool({"getwindowname", window});
  return out ? (NonEmptyLines(*out).empty() ? "" : NonEmptyLines(*out)[0]) : "";
}

// Whether the main window's Start command (the tool-bar button at 391, 3,
// 90 x 73 in the client area; geometry from Geometry) would start a batch:
// its picture is green then, red while it reads Cancel (a listing, a batch),
// grey when disabled. The paths of the command line are listed after the
// window shows, and a click during that listing would stop it.
inline bool StartCommandReady(const TXServer& x, std::map<std::string, int> geometry) {
  const int menuBar = geometry["HEIGHT"] - 556;
  const std::string at = x.Display() + "+" + std::to_string(geometry["X"] + 425) + "," +
                         std::to_string(geometry["Y"] + menuBar + 30);
  std::string rgb;
  if (RunProgram({"ffmpeg", "-v", "error", "-f", "x11grab", "-video_size", "1x1", "-i", at, "-frames:v", "1", "-f",
                  "rawvideo", "-pix_fmt", "rgb24", "-"},
                 &rgb) != 0 ||
      rgb.size() != 3)
    return false;
  const int r = static_cast<unsigned char>(rgb[0]), g = static_cast<unsigned char>(rgb[1]),
            b = static_cast<unsigned char>(rgb[2]);
  return g > r + 40 && g > b + 40;
}

// Polls condition every 50 ms until it holds or the time is up.
inline bool Poll(const std::function<bool()>& condition, std::chrono::seconds timeout) {
  const auto end = Clock::now() + timeout;
  while (!condition()) {
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

inline std::string ReadText(const fs::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}


}  // namespace brim::test
