// TTranscoder converts one MP3 file into one new MP3 file: demux, decode, a
// pass-through audio filter graph that adapts the samples to what the encoder
// accepts, LAME at the given bit rate or VBR quality, mux. One instance serves
// one file on one thread; several instances run at once on different threads,
// so nothing here is static or shared.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ffmpeg_holders.h"
#include "engine/new_file_tags.h"
#include "engine/output_file.h"
#include "engine/progress_step.h"
#include "engine/run_host.h"
#include "engine/source_file.h"
#include "platform/result.h"

extern "C" {
#include <libavutil/samplefmt.h>
}

namespace brim {

// Everything one input stream needs on its way through the run, as FFmpeg's
// transcoding example keeps it: decoder, filter graph, encoder, the output
// stream it feeds, and the frames and packet that every packet of the stream
// reuses (allocated once, when the stream is set up). Only audio streams are
// converted; every other entry stays empty, and an entry without a graph is a
// stream whose packets are dropped.
struct TStreamContext {
  TCodecContextPtr dec_ctx;
  TCodecContextPtr enc_ctx;
  // Source and sink belong to the graph and die with it.
  TFilterGraphPtr filter_graph;
  AVFilterContext* buffersrc_ctx = nullptr;
  AVFilterContext* buffersink_ctx = nullptr;
  int out_stream_index = -1;  // in the new file; -1: the stream has none
  TFramePtr dec_frame;        // what the decoder hands out
  TFramePtr filtered_frame;   // what the filter graph hands out
  TPacketPtr enc_pkt;         // what the encoder hands out
};

// What the audio encoder was configured with, kept after the run so that a
// caller (and the tests) can see which encoder and rate control were used.
struct TEncoderSettings {
  bool opened = false;
  std::string codec_name;
  int64_t bit_rate = 0;
  int compression_level = 0;
  int global_quality = 0;
  int flags = 0;
  int sample_rate = 0;
  int channels = 0;
  uint64_t channel_layout = 0;
  AVSampleFormat sample_fmt = AV_SAMPLE_FMT_NONE;
};

// The "abuffer" argument text for a decoder's time base, rate, sample format
// and channel layout mask, e.g.
// time_base=1/44100:sample_rate=44100:sample_fmt=fltp:channel_layout=0x3
// The mask is written in upper-case hex; the text is cut at 511 characters.
std::string AbufferArgs(AVRational time_base, int sample_rate, AVSampleFormat sample_fmt,
                        uint64_t channel_layout);

// Deletes the file at path if a regular file is there (links followed); a
// failed deletion is not reported. A run calls it for its unfinished output
// only while that name still holds the file the run created.
void RemoveUnfinishedFile(const std::string& path);

class TTranscoder {
 public:
  TTranscoder() = default;
  ~TTranscoder();
  TTranscoder(const TTranscoder&) = delete;
  TTranscoder& operator=(const TTranscoder&) = delete;

  std::string InputPath;   // UTF-8
  // UTF-8. The run creates this file exclusively (nothing may be there, not
  // even a link) and deletes it again unless it succeeds. It is always an MP3
  // file, whatever the name says.
  std::string OutputPath;
  // Above 10: constant bit rate in bit/s. 10 or less: LAME's VBR quality (0 best, 9 lowest).
  int32_t Bitrate = 0;
  int32_t index = 0;  // the media-list row this run reports to
  // Progress, cancellation and the failure report. Null: nothing is published
  // and the run is never cancelled.
  TRunHost* Host = nullptr;
  // The tags the new file carries, read from the source once it is open and
  // before the new file is created, and written with its audio (see
  // TOutputFile). A run whose source's tags cannot be read fails without a
  // new file. Null: the new file carries none. Must live until Start returns.
  TNewFileTags* Tags = nullptr;

  // Runs the conversion once. Ok: the new file is complete. Failed: the file
  // is deleted, and the text says what failed and FFmpeg's reason, e.g.
  // "cannot write the new file: No space left on device", and its Errno the
  // system's error when the failure was one (ENOSPC). Cancelled: the file
  // is deleted. A source from which no audio frame could be decoded fails: a
  // file without audio is no result.
  TStatus Start();

  // Expected number of MPEG audio frames of the file, 0 when it cannot be told.
  static int32_t GetFrameCount(const std::string& path);

  // The source the last run read, still open after the run until the next
  // one or the end of this object: the tags of the new file are read through
  // it, and it tells whether the source changed while it was converted.
  const TSourceFile& Source() const { return source_; }

  const TEncoderSettings& EncoderSettings() const { return encoder_settings_; }

 private:
  // How a run ended; Finish turns it into the outcome.
  enum class TRunEnd { Done, NotOpened, Failed, Cancelled };

  // The run, one step after the other; every step hands its FFmpeg status on.
  TStatus main();
  int32_t Open();
  int32_t ReadAndDecode(bool& cancelled);
  int32_t Flush();
  TStatus Finish(TRunEnd end, int32_t status);

  int32_t open_input_file(const std::string& path);
  int32_t open_output_file(const std::string& path);
  int32_t init_filters();
  int32_t init_filter(TStreamContext& stream, const char* filter_spec);
  // Decodes one packet (nullptr: drains the decoder) and sends every frame
  // through filter graph and encoder. A packet the decoder rejects sets
  // damaged and returns 0; a negative status is a failure of the filter, the
  // encoder or the new file.
  int32_t DecodePacket(unsigned int stream_index, const AVPacket* packet, bool& damaged);
  int32_t filter_encode_write_frame(AVFrame* frame, unsigned int stream_index);
  int32_t encode_write_frame(unsigned int stream_index, bool flush, int32_t* got_frame = nullptr);
  int32_t flush_decoder(unsigned int stream_index);
  int32_t flush_encoder(unsigned int stream_index);
  // The trailer and the close of the new file.
  int32_t write_trailer();
  // Keeps the first failure's description for the run's status; returns status.
  int32_t Fail(const char* what, int32_t status);
  void SetSyncProgress(int32_t percent);
  bool TaskCancelled();
  // Frees every FFmpeg object: the read packet, per stream the decoder,
  // encoder, graph, frames and packet, then the demuxer, the muxer and the
  // new file (closed).
  void ReleaseAll();
  // Removes the new file after a failure or a cancellation, if the name still
  // holds the file this run created.
  void DeleteOwnOutput();

  TInputFormatPtr ifmt_ctx;
  TOutputFormatPtr ofmt_ctx;
  // One entry per input stream index. FFmpeg 5 keeps codec state out of the
  // streams, so the contexts live here.
  std::vector<TStreamContext> stream_ctx;
  TPacketPtr packet_;  // every packet the demuxer hands out
  TOutputFile output_file_;
  TSourceFile source_;
  int64_t decoded_frames_ = 0;  // audio frames the decoders gave in this run
  std::string failure_;
  TEncoderSettings encoder_settings_;
};

}  // namespace brim
