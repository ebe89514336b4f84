#include "engine/ffmpeg_check.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavformat/avformat.h>
}

namespace brim {

std::vector<TFFmpegComponent> RequiredFFmpegComponents() {
  using K = TFFmpegComponent::TKind;
  // In the order a conversion meets them. The encoder and the muxer are asked
  // for by these names in transcoder.cpp, the filters in filter_graph.cpp;
  // "aresample" is the one FFmpeg inserts itself when the decoder's format,
  // layout or rate is not the encoder's.
  return {
      {K::Demuxer, "mp3"},        {K::Decoder, "mp3"},     {K::Filter, "abuffer"},
      {K::Filter, "anull"},       {K::Filter, "aresample"}, {K::Filter, "abuffersink"},
      {K::Encoder, "libmp3lame"}, {K::Muxer, "mp3"},
  };
}

bool FFmpegHasComponent(const TFFmpegComponent& component) {
  const char* name = component.name.c_str();
  switch (component.kind) {
    case TFFmpegComponent::TKind::Encoder:
      return avcodec_find_encoder_by_name(name) != nullptr;
    case TFFmpegComponent::TKind::Decoder: {
      // A source is decoded by whichever decoder FFmpeg picks for its codec
      // (the float or the fixed-point MP3 decoder), so the codec is asked for.
      const AVCodecDescriptor* codec = avcodec_descriptor_get_by_name(name);
      return codec && avcodec_find_decoder(codec->id) != nullptr;
    }
    case TFFmpegComponent::TKind::Muxer:
      return av_guess_format(name, nullptr, nullptr) != nullptr;
    case TFFmpegComponent::TKind::Demuxer:
      return av_find_input_format(name) != nullptr;
    case TFFmpegComponent::TKind::Filter:
      return avfilter_get_by_name(name) != nullptr;
  }
  return false;
}

std::vector<TFFmpegComponent> MissingFFmpegComponents(const std::vector<TFFmpegComponent>& required) {
  std::vector<TFFmpegComponent> missing;
  for (const auto& component : required)
    if (!FFmpegHasComponent(component)) missing.push_back(component);
  return missing;
}

std::string FFmpegComponentText(const TFFmpegComponent& component) {
  const std::string quoted = "\"" + component.name + "\"";
  switch (component.kind) {
    case TFFmpegComponent::TKind::Encoder:
      return (component.name == "libmp3lame" ? "the LAME MP3 encoder " : "the encoder ") + quoted;
    case TFFmpegComponent::TKind::Decoder:
      return "the decoder " + quoted;
    case TFFmpegComponent::TKind::Muxer:
      return "the muxer " + quoted;
    case TFFmpegComponent::TKind::Demuxer:
      return "the demuxer " + quoted;
    case TFFmpegComponent::TKind::Filter:
      return "the audio filter " + quoted;
  }
  return quoted;
}

std::string MissingFFmpegText(const std::vector<TFFmpegComponent>& missing) {
  if (missing.empty()) return {};
  std::string names;
  for (size_t i = 0; i < missing.size(); ++i) {
    if (i > 0) names += i + 1 == missing.size() ? " and " : ", ";
    names += FFmpegComponentText(missing[i]);
  }
  return "Brimtavel can't start because the FFmpeg libraries on this computer lack " + names +
         ". Install FFmpeg's libraries with LAME support (on Debian: libavcodec59, libavformat59 "
         "and libavfilter8) or reinstall the program to fix this problem.";
}

std::string FFmpegLicence() { return avcodec_license(); }

}  // namespace brim
