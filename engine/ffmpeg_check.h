// What a conversion needs from the FFmpeg that was loaded, and whether it is
// there. The libraries themselves are linked: without one the loader stops the
// program before main. What can still be missing at run time is a component
// inside them - an FFmpeg built without LAME, or without one of the filters the
// conversion's graph is made of - and that would otherwise show only as every
// file failing. The check names each missing one.
#pragma once

#include <string>
#include <vector>

namespace brim {

struct TFFmpegComponent {
  enum class TKind { Encoder, Decoder, Muxer, Demuxer, Filter };
  TKind kind;
  std::string name;  // FFmpeg's own name: "libmp3lame", "mp3", "abuffersink", ...

  bool operator==(const TFFmpegComponent&) const = default;
};

// Everything a conversion asks FFmpeg for: the MP3 demuxer and decoder for
// the source, the filters of the pass-through graph (its source, sink, the
// null filter in between and the resampler FFmpeg inserts to adapt the
// format), the LAME encoder and the MP3 muxer for the new file.
std::vector<TFFmpegComponent> RequiredFFmpegComponents();

// True when the loaded FFmpeg has the component.
bool FFmpegHasComponent(const TFFmpegComponent& component);

// The components of required that the loaded FFmpeg lacks, in their order.
std::vector<TFFmpegComponent> MissingFFmpegComponents(const std::vector<TFFmpegComponent>& required);

// "the LAME MP3 encoder "libmp3lame"", "the audio filter "aresample"", ...
std::string FFmpegComponentText(const TFFmpegComponent& component);

// The one text that says what is missing, for the window's error box and the
// command line alike; empty when nothing is.
std::string MissingFFmpegText(const std::vector<TFFmpegComponent>& missing);

// The licence the loaded FFmpeg was built under, as it says itself
// ("GPL version 2 or later", "LGPL version 2.1 or later").
std::string FFmpegLicence();

}  // namespace brim
