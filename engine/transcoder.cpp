// The conversion run of TTranscoder, step by step as in FFmpeg's transcoding
// example: open the source and the new file, read and decode the packets,
// filter and encode what the decoder yields, flush decoder, filter graph and
// encoder and write the trailer, then release everything and map the outcome
// to the run's status. The filter graph lives in filter_graph.cpp; the progress,
// cancellation and clean-up duties in progress.cpp.
#include "engine/transcoder.h"

#include <exception>

#include "engine/ffmpeg_log.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
}

namespace brim {

namespace {

// Relative names reach FFmpeg through the file protocol explicitly, so that a
// file called "concat:a|b.mp3" or "http:x.mp3" is opened as a file and never
// read as a protocol. Absolute paths cannot be mistaken for one.
std::string FileUrl(const std::string& path) {
  if (!path.empty() && path.front() == '/') return path;
  return "file:" + path;
}

// The new file is always an MP3 file encoded by LAME, whatever the source's
// codec (an MPEG Layer I or II stream named ".mp3" included) and whatever the
// output name ends in (a conversion writes under a temporary name first).
// LAME is asked for by name: Debian's FFmpeg also carries libshine, and the
// rate control here (compression level, VBR quality) is LAME's.
constexpr const char* kEncoderName = "libmp3lame";
constexpr const char* kMuxerName = "mp3";

}  // namespace

TTranscoder::~TTranscoder() { ReleaseAll(); }

TStatus TTranscoder::Start() {
  // What FFmpeg logs during the run is about this source (when the log is
  // routed by file, each line names it).
  const TFFmpegLogFile logFile(InputPath);
  try {
    return main();
  } catch (const std::exception& e) {
    // FFmpeg reports through status codes and never throws. What lands here
    // is a standard exception from the run's own C++ code - std::bad_alloc or
    // std::length_error from the strings and vectors it builds (file URL,
    // filter arguments, failure text, the stream contexts) - or one that the
    // host's PublishProgress or IsCancelled let escape. It
    // fails the run like any other error and leaves no file behind.
    ReleaseAll();
    av_log(nullptr, AV_LOG_ERROR, "Error occurred: %s\n", e.what());
    if (failure_.empty()) failure_ = e.what();
    DeleteOwnOutput();
    return TStatus::Failed(failure_);
  }
}

int32_t TTranscoder::open_input_file(const std::string& path) {
  ifmt_ctx.reset();
  // The source is opened once, here, and only a regular file is taken (a
  // FIFO would block the open for good). The demuxer reads the open file
  // through its /proc name: opening that name again opens the very file that
  // was checked, whatever has been put under the source's name since, so it
  // and the tag readers after it see one file and never a FIFO.
  if (const TStatus opened = source_.Open(path); !opened.Ok()) {
    av_log(nullptr, AV_LOG_ERROR, "Cannot open input file\n");
    if (failure_.empty()) failure_ = opened.Text();
    return AVERROR(EINVAL);
  }
  AVFormatContext* raw = nullptr;
  // Only local files, also for anything the demuxer opens on its own: a
  // "MP3" that is really a playlist must not make us open network addresses.
  AVDictionary* options = nullptr;
  av_dict_set(&options, "protocol_whitelist", "file", 0);
  int ret = avformat_open_input(&raw, FileUrl(source_.OpenedFileName()).c_str(), nullptr, &options);
  av_dict_free(&options);
  if (ret < 0) {
    av_log(nullptr, AV_LOG_ERROR, "Cannot open input file\n");
    return Fail("cannot open the source", ret);
  }
  ifmt_ctx.reset(raw);

  if ((ret = avformat_find_stream_info(ifmt_ctx.get(), nullptr)) < 0) {
    av_log(nullptr, AV_LOG_ERROR, "Cannot find stream information\n");
    return Fail("cannot read the source's streams", ret);
  }

  const unsigned int count = ifmt_ctx->nb_streams;
  stream_ctx.clear();
  stream_ctx.resize(count);
  for (unsigned int i = 0; i < count; i++) {
    AVStream* stream = ifmt_ctx->streams[i];
    if (stream->codecpar->codec_type != AVMEDIA_TYPE_AUDIO) continue;
    const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!decoder) {
      av_log(nullptr, AV_LOG_ERROR, "Failed to open decoder for stream #%u\n", i);
      return Fail("no decoder for the source's audio", AVERROR_DECODER_NOT_FOUND);
    }
    TCodecContextPtr ctx(avcodec_alloc_context3(decoder));
    if (!ctx) {
      av_log(nullptr, AV_LOG_ERROR, "Failed to open decoder for stream #%u\n", i);
      return Fail("cannot open the decoder", AVERROR(ENOMEM));
    }
    ret = avcodec_parameters_to_context(ctx.get(), stream->codecpar);
    if (ret >= 0) {
      // Decoded audio is timed in samples: packets are rescaled into this time
      // base before decoding, the filter source is told it, and the encoder
      // (time base 1/sample rate) receives frames stamped in it.
      ctx->time_base = ctx->sample_rate > 0 ? av_make_q(1, ctx->sample_rate) : stream->time_base;
      ctx->pkt_timebase = ctx->time_base;
      ret = avcodec_open2(ctx.get(), decoder, nullptr);
    }
    if (ret < 0) {
      av_log(nullptr, AV_LOG_ERROR, "Failed to open decoder for stream #%u\n", i);
      return Fail("cannot open the decoder", ret);
    }
    TFramePtr frame(av_frame_alloc());
    if (!frame) return Fail("cannot open the decoder", AVERROR(ENOMEM));
    stream_ctx[i].dec_ctx = std::move(ctx);
    stream_ctx[i].dec_frame = std::move(frame);
  }

  // The stream dump is for looking into a problem (brimtavel-cli --verbose):
  // a batch would otherwise print one for every source and new file.
  if (FFmpegVerbose()) av_dump_format(ifmt_ctx.get(), 0, path.c_str(), 0);
  return 0;
}

int32_t TTranscoder::open_output_file(const std::string& path) {
  ofmt_ctx.reset();
  AVFormatContext* raw = nullptr;
  avformat_alloc_output_context2(&raw, nullptr, kMuxerName, nullptr);
  if (!raw) {
    av_log(nullptr, AV_LOG_ERROR, "Could not create output context\n");
    return Fail("cannot create the MP3 muxer", AVERROR_UNKNOWN);
  }
  ofmt_ctx.reset(raw);

  int ret = 0;
  for (unsigned int i = 0; i < ifmt_ctx->nb_streams; i++) {
    AVStream* in_stream = ifmt_ctx->streams[i];
    const AVMediaType type = in_stream->codecpar->codec_type;
    if (type == AVMEDIA_TYPE_UNKNOWN) {
      av_log(nullptr, AV_LOG_FATAL, "Elementary stream #%d is of unknown type, cannot proceed\n",
             static_cast<int>(i));
      return Fail("a source stream of unknown type", AVERROR_INVALIDDATA);
    }
    // Only audio gets an output stream. An attached picture (or any other
    // stream) gets none: the MP3 muxer would hold back every audio packet
    // until the picture's packet came, and the picture reaches the new file
    // byte for byte with the copied ID3v2 tag anyway.
    if (type != AVMEDIA_TYPE_AUDIO) continue;

    AVStream* out_stream = avformat_new_stream(ofmt_ctx.get(), nullptr);
    if (!out_stream) {
      av_log(nullptr, AV_LOG_ERROR, "Failed allocating output stream\n");
      return Fail("cannot create the output stream", AVERROR_UNKNOWN);
    }
    TStreamContext& stream = stream_ctx[i];
    stream.out_stream_index = out_stream->index;

    AVCodecContext* dec = stream.dec_ctx.get();
    const AVCodec* encoder = avcodec_find_encoder_by_name(kEncoderName);
    if (!encoder) {
      av_log(nullptr, AV_LOG_FATAL, "Neccessary encoder not found\n");
      return Fail("the LAME encoder is missing", AVERROR_INVALIDDATA);
    }
    TCodecContextPtr enc(avcodec_alloc_context3(encoder));
    if (!enc) return Fail("cannot open the encoder", AVERROR(ENOMEM));

    if (Bitrate > 10) {
      enc->compression_level = 2;
      enc->bit_rate = Bitrate;
    } else {
      enc->global_quality = Bitrate * FF_QP2LAMBDA;
      enc->flags |= AV_CODEC_FLAG_QSCALE;
    }
    enc->sample_rate = dec->sample_rate;
    if (dec->ch_layout.order == AV_CHANNEL_ORDER_NATIVE) {
      ret = av_channel_layout_copy(&enc->ch_layout, &dec->ch_layout);
      if (ret < 0) return Fail("cannot open the encoder", ret);
    } else {
      // A decoder that names no layout gets the usual one for its channel
      // count; the filter source is given the same one.
      av_channel_layout_default(&enc->ch_layout, dec->ch_layout.nb_channels);
    }
    enc->sample_fmt = encoder->sample_fmts ? encoder->sample_fmts[0] : dec->sample_fmt;
    enc->time_base = av_make_q(1, enc->sample_rate);
    // No other option reaches the encoder (no channel mode either).

    if (ofmt_ctx->oformat->flags & AVFMT_GLOBALHEADER) enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;

    ret = avcodec_open2(enc.get(), encoder, nullptr);
    if (ret < 0) {
      av_log(nullptr, AV_LOG_ERROR, "Cannot open video encoder for stream #%u\n", i);
      return Fail("cannot open the encoder", ret);
    }
    ret = avcodec_parameters_from_context(out_stream->codecpar, enc.get());
    if (ret < 0) {
      av_log(nullptr, AV_LOG_ERROR, "Copying stream context failed\n");
      return Fail("cannot set up the output stream", ret);
    }
    out_stream->time_base = enc->time_base;

    encoder_settings_.opened = true;
    encoder_settings_.codec_name = encoder->name;
    encoder_settings_.bit_rate = enc->bit_rate;
    encoder_settings_.compression_level = enc->compression_level;
    encoder_settings_.global_quality = enc->global_quality;
    encoder_settings_.flags = enc->flags;
    encoder_settings_.sample_rate = enc->sample_rate;
    encoder_settings_.channels = enc->ch_layout.nb_channels;
    encoder_settings_.channel_layout =
        enc->ch_layout.order == AV_CHANNEL_ORDER_NATIVE ? enc->ch_layout.u.mask : 0;
    encoder_settings_.sample_fmt = enc->sample_fmt;
    stream.enc_ctx = std::move(enc);
    stream.enc_pkt.reset(av_packet_alloc());
    if (!stream.enc_pkt) return Fail("cannot open the encoder", AVERROR(ENOMEM));
  }
  if (FFmpegVerbose()) av_dump_format(ofmt_ctx.get(), 0, path.c_str(), 1);

  // The file is ours alone: created here, exclusively, never through a link,
  // and written through our own I/O context, the source's tags with it.
  ret = output_file_.Create(path, Tags);
  if (ret < 0) {
    av_log(nullptr, AV_LOG_ERROR, "Could not open output file '%s'\n", path.c_str());
    return Fail("cannot create the new file", ret);
  }
  ofmt_ctx->pb = output_file_.Io();
  ofmt_ctx->flags |= AVFMT_FLAG_CUSTOM_IO;

  // The muxer writes no ID3v2 tag of its own (it would name FFmpeg as the
  // encoder): the new file carries the source's tags and no others. The
  // Xing/Info header is still written, right after the source's ID3v2 tag.
  AVDictionary* muxer_options = nullptr;
  av_dict_set(&muxer_options, "id3v2_version", "0", 0);
  ret = avformat_write_header(ofmt_ctx.get(), &muxer_options);
  av_dict_free(&muxer_options);
  if (ret < 0) {
    av_log(nullptr, AV_LOG_ERROR, "Error occurred when opening output file\n");
    return Fail("cannot write the new file's header", ret);
  }
  return 0;
}

int32_t TTranscoder::Open() {
  decoded_frames_ = 0;
  packet_.reset(av_packet_alloc());
  if (!packet_) return AVERROR(ENOMEM);
  int32_t ret = open_input_file(InputPath);
  if (ret < 0) return ret;
  // The tags are read before anything is written: one that cannot be read
  // (memory running out for a large cover) fails the run with no new file.
  if (Tags) {
    if (const TStatus read = Tags->ReadFrom(source_); !read.Ok()) {
      if (failure_.empty()) failure_ = read.Text();
      return AVERROR(EINVAL);
    }
  }
  if ((ret = open_output_file(OutputPath)) < 0) return ret;
  return init_filters();
}

int32_t TTranscoder::ReadAndDecode(bool& cancelled) {
  AVPacket* packet = packet_.get();
  TProgressStep progress(GetFrameCount(source_.OpenedFileName()));
  int32_t packets_read = 0;
  for (;;) {
    if (const auto percent = progress.Step(packets_read)) SetSyncProgress(*percent);
    packets_read++;

    // End of input and read errors alike end the loop; what was read is kept.
    if (av_read_frame(ifmt_ctx.get(), packet) < 0) return 0;

    const unsigned int stream_index = static_cast<unsigned int>(packet->stream_index);
    // Only audio streams are converted. Pictures and every other stream have
    // no output stream, nor has a stream that appeared after the header:
    // their packets are dropped, with no cancellation test.
    if (stream_index >= stream_ctx.size() || !stream_ctx[stream_index].filter_graph) {
      av_packet_unref(packet);
      continue;
    }
    av_log(nullptr, AV_LOG_DEBUG, "Demuxer gave frame of stream_index %u\n", stream_index);
    av_log(nullptr, AV_LOG_DEBUG, "Going to reencode and filter the frame\n");

    av_packet_rescale_ts(packet, ifmt_ctx->streams[stream_index]->time_base,
                         stream_ctx[stream_index].dec_ctx->time_base);
    bool damaged = false;
    const int32_t ret = DecodePacket(stream_index, packet, damaged);
    av_packet_unref(packet);
    if (ret < 0) return ret;
    // A damaged packet is skipped, with no cancellation test; the run goes on
    // with the next one.
    if (damaged) continue;

    if (TaskCancelled()) {
      cancelled = true;
      SetSyncProgress(-1);
      return 0;
    }
  }
}

int32_t TTranscoder::DecodePacket(unsigned int stream_index, const AVPacket* packet, bool& damaged) {
  TStreamContext& stream = stream_ctx[stream_index];
  AVCodecContext* dec = stream.dec_ctx.get();
  AVFrame* frame = stream.dec_frame.get();
  damaged = avcodec_send_packet(dec, packet) < 0;
  while (!damaged) {
    const int received = avcodec_receive_frame(dec, frame);
    if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) break;
    if (received < 0) {
      damaged = true;
      break;
    }
    ++decoded_frames_;
    frame->pts = frame->best_effort_timestamp;
    const int32_t ret = filter_encode_write_frame(frame, stream_index);
    av_frame_unref(frame);
    if (ret < 0) return ret;
  }
  if (damaged) av_log(nullptr, AV_LOG_ERROR, "Decoding failed\n");
  return 0;
}

int32_t TTranscoder::encode_write_frame(unsigned int stream_index, bool flush, int32_t* got_frame) {
  int32_t local_got_frame = 0;
  if (!got_frame) got_frame = &local_got_frame;
  *got_frame = 0;

  TStreamContext& stream = stream_ctx[stream_index];
  AVCodecContext* enc = stream.enc_ctx.get();
  const int out_index = stream.out_stream_index;
  if (!enc || out_index < 0) return 0;
  int ret = avcodec_send_frame(enc, flush ? nullptr : stream.filtered_frame.get());
  // Draining is asked for until a call yields nothing; once the encoder has
  // been told the end, a repeated request only finds it empty.
  if (flush && ret == AVERROR_EOF) ret = 0;
  if (ret < 0) return Fail("encoding failed", ret);

  AVPacket* pkt = stream.enc_pkt.get();
  for (;;) {
    ret = avcodec_receive_packet(enc, pkt);
    if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF) return 0;
    if (ret < 0) return Fail("encoding failed", ret);
    *got_frame = 1;
    pkt->stream_index = out_index;
    av_packet_rescale_ts(pkt, enc->time_base, ofmt_ctx->streams[out_index]->time_base);
    av_log(nullptr, AV_LOG_DEBUG, "Muxing frame\n");
    ret = av_interleaved_write_frame(ofmt_ctx.get(), pkt);
    av_packet_unref(pkt);
    if (ret < 0) return Fail("cannot write the new file", ret);
  }
}

int32_t TTranscoder::flush_decoder(unsigned int stream_index) {
  // As with any packet, what the decoder cannot give back is skipped. MPEG
  // audio decoders hold nothing back, so for them this finds the end at once.
  bool damaged = false;
  return DecodePacket(stream_index, nullptr, damaged);
}

int32_t TTranscoder::flush_encoder(unsigned int stream_index) {
  if (!(stream_ctx[stream_index].enc_ctx->codec->capabilities & AV_CODEC_CAP_DELAY)) return 0;
  for (;;) {
    av_log(nullptr, AV_LOG_INFO, "Flushing stream #%u encoder\n", stream_index);
    int32_t got_frame = 0;
    const int32_t ret = encode_write_frame(stream_index, true, &got_frame);
    if (ret < 0) return ret;
    if (!got_frame) return 0;
  }
}

int32_t TTranscoder::Flush() {
  for (unsigned int i = 0; i < stream_ctx.size(); i++) {
    if (!stream_ctx[i].filter_graph) continue;
    int32_t ret = flush_decoder(i);
    if (ret < 0) return ret;
    ret = filter_encode_write_frame(nullptr, i);
    if (ret < 0) {
      av_log(nullptr, AV_LOG_ERROR, "Flushing filter failed\n");
      return ret;
    }
    ret = flush_encoder(i);
    if (ret < 0) {
      av_log(nullptr, AV_LOG_ERROR, "Flushing encoder failed\n");
      return ret;
    }
  }
  // Every packet was rejected (or there was none): the new file would hold
  // no audio at all.
  if (decoded_frames_ == 0) {
    if (failure_.empty()) failure_ = "no audio could be decoded from '" + InputPath + "'";
    return AVERROR_INVALIDDATA;
  }
  return write_trailer();
}

int32_t TTranscoder::write_trailer() {
  // The trailer flushes the last buffered bytes and rewrites the VBR/Info
  // header; the close writes what was held back and the tags, and may report
  // a failed write-back: a full disk often shows only here, and a file cut
  // short there must not pass for a finished one.
  int ret = av_write_trailer(ofmt_ctx.get());
  if (ret < 0) return Fail("cannot finish the new file", ret);
  ofmt_ctx->pb = nullptr;  // the I/O context goes with the file
  if ((ret = output_file_.Close()) < 0) return Fail("cannot finish the new file", ret);
  return 0;
}

TStatus TTranscoder::main() {
  int32_t ret = Open();
  if (ret < 0) return Finish(TRunEnd::NotOpened, ret);
  bool cancelled = false;
  if ((ret = ReadAndDecode(cancelled)) < 0) return Finish(TRunEnd::Failed, ret);
  if (cancelled) return Finish(TRunEnd::Cancelled, ret);
  SetSyncProgress(100);
  ret = Flush();
  return Finish(ret < 0 ? TRunEnd::Failed : TRunEnd::Done, ret);
}

TStatus TTranscoder::Finish(TRunEnd end, int32_t status) {
  ReleaseAll();  // the new file is closed from here on
  switch (end) {
    case TRunEnd::Done:
      return {};
    case TRunEnd::Cancelled:
      DeleteOwnOutput();
      return TStatus::Cancelled();
    case TRunEnd::Failed:
      av_log(nullptr, AV_LOG_ERROR, "Error occurred: %s\n", AvErrorText(status).c_str());
      break;
    case TRunEnd::NotOpened:
      break;
  }
  if (failure_.empty()) failure_ = AvErrorText(status);
  DeleteOwnOutput();
  // A system error comes as AVERROR(errno); FFmpeg's own codes lie far below.
  const int err = status < 0 && status > -4096 ? -status : 0;
  return TStatus::Failed(failure_, err);
}

int32_t TTranscoder::Fail(const char* what, int32_t status) {
  // The new file says why itself when it was not the disk refusing a write
  // (its tags could not be made, memory ran out holding its audio).
  if (failure_.empty() && !output_file_.Failure().empty()) failure_ = output_file_.Failure();
  if (failure_.empty()) failure_ = std::string(what) + ": " + AvErrorText(status);
  return status;
}

void TTranscoder::DeleteOwnOutput() {
  if (output_file_.IsAt(OutputPath)) RemoveUnfinishedFile(OutputPath);
}

void TTranscoder::ReleaseAll() {
  packet_.reset();
  for (TStreamContext& stream : stream_ctx) {
    stream.dec_ctx.reset();
    stream.enc_ctx.reset();
    stream.filter_graph.reset();
    stream.buffersrc_ctx = nullptr;
    stream.buffersink_ctx = nullptr;
    stream.dec_frame.reset();
    stream.filtered_frame.reset();
    stream.enc_pkt.reset();
  }
  stream_ctx.clear();
  ifmt_ctx.reset();
  ofmt_ctx.reset();         // the muxer; the file is ours to close
  output_file_.Release();  // closes the new file if the run did not get to
}

}  // namespace brim
