// Helpers shared by the test programs: temporary folders and generated audio.
#pragma once

#include <sys/types.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brim::test {

// text split at its newlines (a last line without one included).
std::vector<std::string> Lines(const std::string& text);

// The project's one version, as the top CMakeLists.txt gives it ("?" when
// it cannot be read).
std::string ProjectVersion();

// A fresh folder under the system's temporary folder, removed with everything
// in it when the object goes away (read-only entries are made writable first).
// Sets an environment variable (HOME, for instance) for one test and puts
// back what was there.
class TEnvScope {
 public:
  TEnvScope(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~TEnvScope() {
    if (saved_)
      ::setenv(name_, saved_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  TEnvScope(const TEnvScope&) = delete;
  TEnvScope& operator=(const TEnvScope&) = delete;

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

class TTempDir {
 public:
  TTempDir();
  ~TTempDir();
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Sets an environment variable for the life of the object and puts back what
// was there before (or removes it).
class TScopedEnv {
 public:
  TScopedEnv(const std::string& name, const std::string& value);
  ~TScopedEnv();
  TScopedEnv(const TScopedEnv&) = delete;
  TScopedEnv& operator=(const TScopedEnv&) = delete;

 private:
  std::string name_;
  std::string old_;
  bool had_ = false;
};

// What a child program gets besides its arguments.
struct TSpawnOptions {
  // "NAME=value" entries put into the child's environment (replacing ours).
  std::vector<std::string> env;
  // The child's file-size limit (RLIMIT_FSIZE) in bytes; negative keeps ours.
  long long file_size_limit = -1;
  // The child's current folder; empty keeps ours.
  std::string cwd{};
  // The child's address-space limit (RLIMIT_AS, what `ulimit -v` sets) in
  // bytes; negative keeps ours.
  long long address_space_limit = -1;
};

// Runs a program (no shell) and returns its exit status; -1 if it could not
// run or was ended by a signal. Standard output and error go to /dev/null
// unless capture is given, in which case both are collected there.
int RunProgram(const std::vector<std::string>& argv, std::string* capture = nullptr,
               const TSpawnOptions& options = {});

// What RunProgramWithin and RunInChildWithin return for a child that was
// still running when its time was up (it has been killed).
inline constexpr int kTimedOut = -2;

// RunProgram for a program that might hang (waiting in open on a FIFO, say):
// once seconds have passed it is killed and kTimedOut returned, so a test of
// such a case ends whatever happens. Standard output and error are collected
// in capture when given.
int RunProgramWithin(const std::vector<std::string>& argv, int seconds, std::string* capture = nullptr,
                     const TSpawnOptions& options = {});

// Runs body in a forked child and returns its result (0..255), -1 when the
// child did not exit normally, or kTimedOut when it was still running after
// seconds (it has been killed).
int RunInChildWithin(const std::function<int()>& body, int seconds);

// Starts a program (no shell) with its standard output on a pipe, standard
// error to /dev/null and standard input from /dev/null. Returns the child's pid
// (-1 when it could not start) and the pipe's reading end in stdout_fd; the
// caller reads it, closes it and waits for the child.
pid_t SpawnWithStdoutPipe(const std::vector<std::string>& argv, int* stdout_fd,
                          const TSpawnOptions& options = {});

// The same with standard output (and error, when stderr_fd is not -1) going to
// descriptors of the caller's; -1 for stdout_fd means /dev/null.
pid_t SpawnProgram(const std::vector<std::string>& argv, int stdout_fd, int stderr_fd,
                   const TSpawnOptions& options = {});

// Runs a program (no shell) with its standard output and error kept apart;
// status as RunProgram gives it.
struct TProgramOutput {
  int status = -1;
  std::string out, err;
};
TProgramOutput RunProgramApart(const std::vector<std::string>& argv, const TSpawnOptions& options = {});

// Reads fd to its end (the writer has closed it), then closes it.
std::string ReadToEnd(int fd);

// Waits for the child; its exit status, or 1000 + the signal that ended it.
int WaitForChild(pid_t pid);

struct TToneSpec {
  double seconds = 3.0;
  int sample_rate = 44100;
  int channels = 2;
  std::string bitrate = "192k";  // passed to -b:a; empty for VBR with vbr_quality
  int vbr_quality = -1;          // 0..9 uses -q:a instead of -b:a
  double frequency = 440.0;
  // Instead of the sine, something music-like: a note and its fifth with
  // overtones, a new pair every half second, struck and decaying, spread
  // over the channels, with hi-hat noise, a noise floor and echoes (for what
  // a VBR level writes; a sine costs it next to nothing).
  bool music = false;
};

// Encodes a sine tone (or spec.music) into an MP3 file with the ffmpeg
// command-line tool (LAME).
// Returns false (and leaves no file) if ffmpeg failed.
bool MakeToneMp3(const std::filesystem::path& out, const TToneSpec& spec = {});

// A tone file of the given length and pitch number (330 + 110 * pitch Hz),
// made once per test program and reused from there (ffmpeg is slow to start).
std::filesystem::path CachedTone(double seconds, int pitch);

std::vector<unsigned char> ReadAll(const std::filesystem::path& file);
void WriteAll(const std::filesystem::path& file, const std::vector<unsigned char>& bytes);

}  // namespace brim::test
