// How a new file becomes visible. A conversion writes under a hidden name
// beside its final one that says it is unfinished, gets its tags there, and
// only then is moved to its final name - never over anything that is there.
// So a file under a final name is always complete: a failure, a cancel, a
// signal or a power cut leaves at most a hidden unfinished file.
#pragma once

#include <string>

namespace brim {

// The file name every unfinished file ends in.
inline constexpr const char* kUnfinishedSuffix = ".brimtavel-part";

// A fresh hidden name in the folder of final_path for the unfinished file:
// "/Out/.b.lite.mp3.3f9a0c17d2e4.brimtavel-part". The random part keeps
// conversions of one name (and runs of several programs) apart.
std::string UnfinishedNameFor(const std::string& final_path);

// Flushes the finished file to the disk and moves it to final_path, unless
// something (a link included) is there. Returns 0, or the errno of the
// failure (EEXIST when the name is taken); the file then keeps its hidden name.
int PublishFinishedFile(const std::string& unfinished, const std::string& final_path);

}  // namespace brim
