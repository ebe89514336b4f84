// How much of FFmpeg's own logging reaches stderr. By default only its
// warnings and errors (the conversion's "Error occurred: ..." lines among
// them): the stream dump of every source and new file and FFmpeg's
// information lines are for someone looking into a problem, not for every
// run, and a batch of a thousand files would bury the lines that matter.
//
// A batch converts several files at once, each on a worker thread of its own,
// and FFmpeg writes a message in pieces. Routed by file (RouteFFmpegLogByFile),
// every line comes out whole and names the file it is about.
#pragma once

#include <functional>
#include <string>

namespace brim {

// Verbose: FFmpeg's information level, the stream dumps included; otherwise
// warnings and errors only. Called once at start, before any conversion.
void SetFFmpegVerbose(bool verbose);
bool FFmpegVerbose();

// While one exists, what FFmpeg logs on the calling thread is about file (a
// conversion's source). Scopes nest; the outer file is back when an inner
// one ends, and a line left unfinished by FFmpeg is written then.
class TFFmpegLogFile {
 public:
  explicit TFFmpegLogFile(const std::string& file);
  ~TFFmpegLogFile();
  TFFmpegLogFile(const TFFmpegLogFile&) = delete;
  TFFmpegLogFile& operator=(const TFFmpegLogFile&) = delete;

 private:
  std::string outer_;
};

// Receives one whole line of FFmpeg's log (without its line end).
using TFFmpegLineSink = std::function<void(const std::string& line)>;

// Takes over FFmpeg's log output, at the level SetFFmpegVerbose chose: each
// message is cut into lines, a line logged inside a TFFmpegLogFile scope is
// prefixed "<file>: ", control characters become "?", and every line goes to
// sink whole, from any thread but never two at a time. Without a sink the
// lines go to standard error. Called before any conversion starts.
void RouteFFmpegLogByFile(TFFmpegLineSink sink = {});

}  // namespace brim
