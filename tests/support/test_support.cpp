/*
 * Gives tests temporary folders, scoped environment variables, child processes, generated MP3
 * files and whole-file reads and writes. Programs are started by SpawnProgram; with a pipe, the
 * parent closes its own write end, reads to the end and only then waits, since a child blocked on
 * a full pipe would never exit. WaitForChild turns a death by signal into 1000 plus the signal
 * number, which the Run functions report as -1.
 */
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <regex>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace brim::test {

// A final newline adds no empty line: "a\nb\n" gives two lines, and an empty text gives none.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Returns "?" when the pattern is not found, which includes a file that cannot be read.
std::string ProjectVersion() {
  std::ifstream in(std::string(BRIM_SOURCE_DIR) + "/CMakeLists.txt");
  std::stringstream text;
  text << in.rdbuf();
  std::smatch m;
  const std::string s = text.str();
  return std::regex_search(s, m, std::regex(R"(project\(Brimtavel VERSION ([0-9.]+))")) ? m[1].str() : "?";
}

namespace fs = std::filesystem;

TTempDir::TTempDir() {
  static std::atomic<unsigned> counter{0};
  std::random_device rd;
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto candidate = fs::temp_directory_path() /
                     ("brimtavel-test-" + std::to_string(::getpid()) + "-" +
                      std::to_string(counter++) + "-" + std::to_string(rd() % 100000));
    std::error_code ec;
    // An existing folder makes this return false, so a taken name leads to another attempt and a
    // folder is never shared.
    if (fs::create_directory(candidate, ec)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary test folder");
}

TTempDir::~TTempDir() {
  std::error_code ec;
  // Tests make folders read-only on purpose; give the owner write access back
  // so that everything can be removed.
  for (auto it = fs::recursive_directory_iterator(path_, fs::directory_options::skip_permission_denied, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    // Links are passed over because changing permissions follows them and could reach a folder
    // outside this one. The change comes before the increment that enters the folder, so a closed
    // folder can be walked too.
    if (it->is_directory(ec) && !it->is_symlink(ec))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  // The walk does not visit the top folder itself.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path_, ec);
}

TScopedEnv::TScopedEnv(const std::string& name, const std::string& value) : name_(name) {
  // had_ tells a variable that was set but empty from one that was not set, so the destructor
  // knows whether to restore or unset it. Objects for the same name have to end in reverse order.
  if (const char* old = std::getenv(name.c_str())) {
    old_ = old;
    had_ = true;
  }
  ::setenv(name.c_str(), value.c_str(), 1);
}

TScopedEnv::~TScopedEnv() {
  if (had_)
    ::setenv(name_.c_str(), old_.c_str(), 1);
  else
    ::unsetenv(name_.c_str());
}

// Returns the child's pid, or -1 when the fork fails. A negative descriptor sends that stream to
// /dev/null; the caller keeps ownership of the ones it passes. A program that cannot be started
// shows up later as exit status 127.
pid_t SpawnProgram(const std::vector<std::string>& argv, int stdout_fd, int stderr_fd,
                   const TSpawnOptions& options) {
  // Everything the child needs is built before the fork: after it, only
  // calls that are safe in a child of a threaded process are made.
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<std::string> env_text;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    bool replaced = false;
    // Names are compared up to the equals sign, so an option "HOME=/x" drops the inherited HOME
    // and the child sees one entry for it.
    for (const auto& o : options.env) replaced |= o.substr(0, o.find('=')) == name;
    if (!replaced) env_text.push_back(entry);
  }
  env_text.insert(env_text.end(), options.env.begin(), options.env.end());
  std::vector<char*> envp;
  // Pointers are taken only once env_text is complete, as adding an entry could move the strings.
  for (auto& e : env_text) envp.push_back(e.data());
  envp.push_back(nullptr);
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  // Only the soft limit changes; the hard limit stays as getrlimit read it.
  if (options.file_size_limit >= 0) limit.rlim_cur = static_cast<rlim_t>(options.file_size_limit);
  rlimit memory{};
  ::getrlimit(RLIMIT_AS, &memory);
  if (options.address_space_limit >= 0) memory.rlim_cur = static_cast<rlim_t>(options.address_space_limit);

  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  // dup2 clears close-on-exec on the copies, so descriptors opened with O_CLOEXEC live on as 1 and
  // 2 while the originals close at exec. The signals are reset because an ignored signal would
  // stay ignored in the new program.
  const int null_fd = ::open("/dev/null", O_RDWR);
  ::dup2(null_fd, 0);
  ::dup2(stdout_fd >= 0 ? stdout_fd : null_fd, 1);
  ::dup2(stderr_fd >= 0 ? stderr_fd : null_fd, 2);
  ::signal(SIGPIPE, SIG_DFL);
  ::signal(SIGXFSZ, SIG_DFL);
  if (options.file_size_limit >= 0) ::setrlimit(RLIMIT_FSIZE, &limit);
  if (!options.cwd.empty() && ::chdir(options.cwd.c_str()) != 0) ::_exit(127);
  if (options.address_space_limit >= 0) ::setrlimit(RLIMIT_AS, &memory);
  ::execvpe(args[0], args.data(), envp.data());
  ::_exit(127);
}

// Takes over fd and closes it. The end comes only when every write end is closed, so a caller has
// to close its own first or this blocks for good.
std::string ReadToEnd(int fd) {
  std::string text;
  char buf[4096];
  ssize_t n;
  while ((n = ::read(fd, buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
    if (n > 0) text.append(buf, static_cast<size_t>(n));
  ::close(fd);
  return text;
}

// Exit status 3 gives 3 and SIGKILL gives 1009; exit statuses stop at 255, so the two ranges
// cannot meet. Returns -1 when the wait itself fails.
int WaitForChild(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
}

// With capture, standard output and error share one pipe and are appended to the string in the
// order written; without it both go to /dev/null.
int RunProgram(const std::vector<std::string>& argv, std::string* capture, const TSpawnOptions& options) {
  int pipefd[2] = {-1, -1};
  if (capture && ::pipe2(pipefd, O_CLOEXEC) != 0) return -1;
  const pid_t pid = SpawnProgram(argv, capture ? pipefd[1] : -1, capture ? pipefd[1] : -1, options);
  if (capture) {
    ::close(pipefd[1]);
    *capture += ReadToEnd(pipefd[0]);
  }
  if (pid < 0) return -1;
  const int status = WaitForChild(pid);
  // 127 is what the child exits with when exec fails, so a program's own 127 also reads as -1.
  return status >= 1000 || status == 127 ? -1 : status;
}

namespace {

// Reads fd until its writers have all closed it or seconds have passed since
// start; true when it reached its end. What was read is appended to text.
bool ReadUntilClosed(int fd, std::chrono::steady_clock::time_point start, int seconds, std::string& text) {
  const auto deadline = start + std::chrono::seconds(seconds);
  char buf[4096];
  for (;;) {
    // Worked out anew each round, so a program that keeps writing a little cannot stretch its
    // time. Less than a millisecond left rounds to 0 and counts as run out.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    // A read error counts as the end, just like a closed pipe.
    if (n <= 0) return true;
    text.append(buf, static_cast<size_t>(n));
  }
}

// Waits for a child whose output pipe was read within its time; kills it when
// it was not.
int EndChild(pid_t pid, bool ended) {
  if (!ended) {
    ::kill(pid, SIGKILL);
    // Collects the killed child so that it does not stay behind as a zombie.
    WaitForChild(pid);
    return kTimedOut;
  }
  return WaitForChild(pid);
}

}  // namespace

int RunProgramWithin(const std::vector<std::string>& argv, int seconds, std::string* capture,
                     const TSpawnOptions& options) {
  // Taken before the fork, so starting the program counts against its time.
  const auto start = std::chrono::steady_clock::now();
  int pipefd[2] = {-1, -1};
  if (::pipe2(pipefd, O_CLOEXEC) != 0) return -1;
  const pid_t pid = SpawnProgram(argv, pipefd[1], pipefd[1], options);
  ::close(pipefd[1]);
  if (pid < 0) {
    ::close(pipefd[0]);
    return -1;
  }
  std::string text;
  // A process the program left behind with the same output keeps the pipe open, so this can time
  // out although the program has ended.
  const bool ended = ReadUntilClosed(pipefd[0], start, seconds, text);
  ::close(pipefd[0]);
  // Output read before a timeout is kept as well.
  if (capture) *capture += text;
  const int status = EndChild(pid, ended);
  if (status == kTimedOut) return kTimedOut;
  return status >= 1000 || status == 127 ? -1 : status;
}

// The body runs in a forked copy, so what it changes in memory does not reach the caller. Only the
// low 8 bits of its result come back: 256 arrives as 0. Unlike in RunProgramWithin, 127 is an
// ordinary result.
int RunInChildWithin(const std::function<int()>& body, int seconds) {
  const auto start = std::chrono::steady_clock::now();
  int pipefd[2] = {-1, -1};
  if (::pipe2(pipefd, O_CLOEXEC) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The write end stays open in the child until it exits: its closing is
    // how the parent learns of the end without polling for it.
    ::close(pipefd[0]);
    ::_exit(body());
  }
  ::close(pipefd[1]);
  if (pid < 0) {
    ::close(pipefd[0]);
    return -1;
  }
  std::string ignored;
  const bool ended = ReadUntilClosed(pipefd[0], start, seconds, ignored);
  ::close(pipefd[0]);
  const int status = EndChild(pid, ended);
  if (status == kTimedOut) return kTimedOut;
  return status >= 1000 ? -1 : status;
}

// On success the caller owns the read end and has to close it and wait for the pid; on failure
// *stdout_fd is -1. Standard error is discarded.
pid_t SpawnWithStdoutPipe(const std::vector<std::string>& argv, int* stdout_fd, const TSpawnOptions& options) {
  int pipefd[2];
  *stdout_fd = -1;
  if (::pipe2(pipefd, O_CLOEXEC) != 0) return -1;
  const pid_t pid = SpawnProgram(argv, pipefd[1], -1, options);
  ::close(pipefd[1]);
  if (pid < 0) {
    ::close(pipefd[0]);
    return -1;
  }
  *stdout_fd = pipefd[0];
  return pid;
}

bool MakeToneMp3(const fs::path& out, const TToneSpec& spec) {
  std::string source = "sine=frequency=" + std::to_string(spec.frequency) +
                       ":sample_rate=" + std::to_string(spec.sample_rate) +
                       ":duration=" + std::to_string(spec.seconds);
  if (spec.music) {
    // Seconds since the current note began; a new one starts every half second.
    const std::string note = "mod(t,0.5)";
    // Each note is five semitones above the last, wrapped within an octave over 220 Hz: the second
    // is 220 * 2^(5/12), about 294 Hz. Five and twelve share no factor, so all twelve pitches come
    // before a repeat.
    const std::string pitch = "220*pow(2,mod(floor(t*2)*5,12)/12)";
    // A note and its fifth, six overtones each, the note more to the left and
    // the fifth more to the right.
    std::string root = "(0", fifth = "(0";
    for (int k = 1; k <= 6; ++k) {
      const std::string n = std::to_string(k);
      root += "+sin(2*PI*" + n + "*" + pitch + "*t)/" + n;
      fifth += "+sin(2*PI*" + n + "*1.5*" + pitch + "*t)/" + n;
    }
    root += ")";
    fifth += ")";
    // The note rises to full level in 5 ms (1/200 s) and then decays, to about 37% after a quarter
    // second.
    const std::string struck = "0.15*min(1," + note + "*200)*exp(-4*" + note + ")";
    const std::string hat = "0.08*exp(-30*mod(t,0.25))";
    const std::string left = struck + "*(1.3*" + root + "+0.7*" + fifth + ")+" + hat +
                             "*(2*random(0)-1)+0.003*(2*random(2)-1)";
    const std::string right = struck + "*(0.7*" + root + "+1.3*" + fifth + ")+" + hat +
                              "*(2*random(1)-1)+0.003*(2*random(2)-1)";
    // The quotes keep the commas inside the expressions from being read as filter separators; the
    // bar separates the two channels.
    source = "aevalsrc='" + left + "|" + right + "':c=stereo:s=" + std::to_string(spec.sample_rate) +
             ":d=" + std::to_string(spec.seconds) + ",aecho=0.8:0.8:29|61:0.3|0.2";
  }
  std::vector<std::string> argv = {
      "ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y",
      "-f", "lavfi", "-i", source,
      "-ac", std::to_string(spec.channels), "-c:a", "libmp3lame"};
  // A quality of 0 or more selects a variable rate, and spec.bitrate is then not used.
  if (spec.vbr_quality >= 0) {
    argv.insert(argv.end(), {"-q:a", std::to_string(spec.vbr_quality)});
  } else {
    argv.insert(argv.end(), {"-b:a", spec.bitrate});
  }
  // No tags of ffmpeg's own: tests that care about tags write their own.
  argv.insert(argv.end(), {"-map_metadata", "-1", "-id3v2_version", "0", "-write_xing", "1",
                           out.string()});
  // A partial file is removed, so CachedTone cannot later take it for a finished one.
  if (RunProgram(argv) != 0) {
    std::error_code ec;
    fs::remove(out, ec);
    return false;
  }
  return true;
}

// Each tone is made once per process and shared, so a test that wants to alter it has to work on a
// copy. Pitch 2 gives 550 Hz. The folder goes away with the static object at exit.
std::filesystem::path CachedTone(double seconds, int pitch) {
  static TTempDir cache;
  const std::filesystem::path p =
      cache / ("tone-" + std::to_string(seconds) + "-" + std::to_string(pitch) + ".mp3");
  if (!std::filesystem::exists(p)) {
    TToneSpec spec;
    spec.seconds = seconds;
    spec.frequency = 330.0 + 110.0 * pitch;
    // A failure marks the test as failed but does not stop it, and the path is returned even so.
    EXPECT_TRUE(MakeToneMp3(p, spec)) << p;
  }
  return p;
}

// Files instead of pipes let the child fill both streams in any order without a reader, so waiting
// first cannot block on a full pipe.
TProgramOutput RunProgramApart(const std::vector<std::string>& argv, const TSpawnOptions& options) {
  const TTempDir dir;
  const fs::path out_file = dir / "stdout", err_file = dir / "stderr";
  const int out_fd = ::open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const int err_fd = ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  TProgramOutput result;
  const pid_t pid = out_fd >= 0 && err_fd >= 0 ? SpawnProgram(argv, out_fd, err_fd, options) : -1;
  if (out_fd >= 0) ::close(out_fd);
  if (err_fd >= 0) ::close(err_fd);
  if (pid > 0) {
    const int status = WaitForChild(pid);
    result.status = status >= 1000 || status == 127 ? -1 : status;  // as RunProgram says it
  }
  const auto text = [](const fs::path& file) {
    const auto bytes = ReadAll(file);
    return std::string(bytes.begin(), bytes.end());
  };
  // Read before returning, because dir removes both files on the way out.
  result.out = text(out_file);
  result.err = text(err_file);
  return result;
}

// A file that cannot be opened gives an empty vector, just like an empty file.
std::vector<unsigned char> ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces what the file held and reports no error; MakeMpegSource compares the file size
// afterwards to find out.
void WriteAll(const fs::path& file, const std::vector<unsigned char>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace brim::test
