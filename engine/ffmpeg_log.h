// How much of FFmpeg's own logging reaches stderr. By default only its
// warnings and errors (the conversion's "Error occurred: ..." lines among
// them): the stream dump of every source and new file and FFmpeg's
// information lines are for someone looking into a problem, not for every
// run, and a batch of a thousand files would bury the lines that matter.
#pragma once

namespace brim {

// Verbose: FFmpeg's information level, the stream dumps included; otherwise
// warnings and errors only. Called once at start, before any conversion.
void SetFFmpegVerbose(bool verbose);
bool FFmpegVerbose();

}  // namespace brim
