// The pass-through audio filter graph between decoder and encoder. It leaves
// the sound alone ("anull"); its job is the adaptation at both ends: the
// source is told the decoder's format, the sink accepts only the encoder's
// sample format, layout and rate, so FFmpeg converts whatever differs, and
// hands out frames of the encoder's frame size.
#include <cinttypes>
#include <cstdio>

#include "engine/transcoder.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

namespace brim {

std::string AbufferArgs(AVRational time_base, int sample_rate, AVSampleFormat sample_fmt,
                        uint64_t channel_layout) {
  const char* fmt_name = av_get_sample_fmt_name(sample_fmt);
  char args[512];
  std::snprintf(args, sizeof args,
                "time_base=%d/%d:sample_rate=%d:sample_fmt=%s:channel_layout=0x%" PRIX64,
                time_base.num, time_base.den, sample_rate, fmt_name ? fmt_name : "",
                channel_layout);
  return args;  // snprintf has cut it at 511 characters
}

int32_t TTranscoder::init_filters() {
  for (unsigned int i = 0; i < ifmt_ctx->nb_streams; i++) {
    if (ifmt_ctx->streams[i]->codecpar->codec_type != AVMEDIA_TYPE_AUDIO) continue;
    TStreamContext& stream = stream_ctx[i];
    const int32_t ret = init_filter(stream, "anull");
    if (ret) return Fail("cannot set up the audio filter", ret);
    stream.filtered_frame.reset(av_frame_alloc());
    if (!stream.filtered_frame) return Fail("cannot set up the audio filter", AVERROR(ENOMEM));
  }
  return 0;
}

int32_t TTranscoder::init_filter(TStreamContext& stream, const char* filter_spec) {
  AVCodecContext* dec = stream.dec_ctx.get();
  AVCodecContext* enc = stream.enc_ctx.get();
  // Declared outputs first so that the inputs list is freed first.
  TFilterInOutPtr outputs(avfilter_inout_alloc());
  TFilterInOutPtr inputs(avfilter_inout_alloc());
  TFilterGraphPtr graph(avfilter_graph_alloc());
  if (!outputs || !inputs || !graph) return AVERROR(ENOMEM);
  // No slice threads: none of the graph's audio filters uses them, and by
  // default the graph starts one per core for every conversion, each with
  // a stack's worth of address space - on a machine with many cores enough
  // to make a conversion fail under a memory limit it would otherwise fit.
  graph->nb_threads = 1;

  const AVFilter* buffersrc = avfilter_get_by_name("abuffer");
  const AVFilter* buffersink = avfilter_get_by_name("abuffersink");
  if (!buffersrc || !buffersink) {
    av_log(nullptr, AV_LOG_ERROR, "filtering source or sink element not found\n");
    return AVERROR_UNKNOWN;
  }

  // A decoder that names no layout is given the usual one for its channel
  // count, and keeps it.
  if (dec->ch_layout.order != AV_CHANNEL_ORDER_NATIVE)
    av_channel_layout_default(&dec->ch_layout, dec->ch_layout.nb_channels);
  const std::string args =
      AbufferArgs(dec->time_base, dec->sample_rate, dec->sample_fmt, dec->ch_layout.u.mask);

  AVFilterContext* buffersrc_ctx = nullptr;
  AVFilterContext* buffersink_ctx = nullptr;
  int ret = avfilter_graph_create_filter(&buffersrc_ctx, buffersrc, "in", args.c_str(), nullptr,
                                         graph.get());
  if (ret < 0) {
    av_log(nullptr, AV_LOG_ERROR, "Cannot create audio buffer source\n");
    return ret;
  }
  ret = avfilter_graph_create_filter(&buffersink_ctx, buffersink, "out", nullptr, nullptr,
                                     graph.get());
  if (ret < 0) {
    av_log(nullptr, AV_LOG_ERROR, "Cannot create audio buffer sink\n");
    return ret;
  }

  ret = av_opt_set_bin(buffersink_ctx, "sample_fmts", reinterpret_cast<uint8_t*>(&enc->sample_fmt),
                       sizeof(enc->sample_fmt), AV_OPT_SEARCH_CHILDREN);
  if (ret < 0) {
    av_log(nullptr, AV_LOG_ERROR, "Cannot set output sample format\n");
    return ret;
  }
  // FFmpeg 5.1's sink takes layouts as text ("stereo"); the binary mask
  // option is deprecated there.
  char layout[64] = {};
  ret = av_channel_layout_describe(&enc->ch_layout, layout, sizeof layout);
  if (ret >= 0) ret = av_opt_set(buffersink_ctx, "ch_layouts", layout, AV_OPT_SEARCH_CHILDREN);
  if (ret < 0) {
    av_log(nullptr, AV_LOG_ERROR, "Cannot set output channel layout\n");
    return ret;
  }
  ret = av_opt_set_bin(buffersink_ctx, "sample_rates", reinterpret_cast<uint8_t*>(&enc->sample_rate),
                       sizeof(enc->sample_rate), AV_OPT_SEARCH_CHILDREN);
  if (ret < 0) {
    av_log(nullptr, AV_LOG_ERROR, "Cannot set output sample rate\n");
    return ret;
  }

  outputs->name = av_strdup("in");
  outputs->filter_ctx = buffersrc_ctx;
  outputs->pad_idx = 0;
  outputs->next = nullptr;
  inputs->name = av_strdup("out");
  inputs->filter_ctx = buffersink_ctx;
  inputs->pad_idx = 0;
  inputs->next = nullptr;
  if (!outputs->name || !inputs->name) return AVERROR(ENOMEM);

  // The parser takes the lists over and hands back what it did not use.
  AVFilterInOut* inputs_raw = inputs.release();
  AVFilterInOut* outputs_raw = outputs.release();
  ret = avfilter_graph_parse_ptr(graph.get(), filter_spec, &inputs_raw, &outputs_raw, nullptr);
  outputs.reset(outputs_raw);
  inputs.reset(inputs_raw);
  if (ret < 0) return ret;
  if ((ret = avfilter_graph_config(graph.get(), nullptr)) < 0) return ret;
  // LAME takes its audio in frames of exactly its frame size (1152 samples at
  // the MPEG-1 rates, 576 below them); only the last frame of a stream may be
  // shorter. The decoders hand out 384 (Layer I), 576 or 1152 samples at a
  // time, whatever the encoder wants, so the sink cuts the audio anew, and at
  // the end of the stream hands out the rest as one short frame.
  if (enc->frame_size > 0 && !(enc->codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE))
    av_buffersink_set_frame_size(buffersink_ctx, static_cast<unsigned>(enc->frame_size));

  stream.buffersrc_ctx = buffersrc_ctx;
  stream.buffersink_ctx = buffersink_ctx;
  stream.filter_graph = std::move(graph);
  return 0;
}

int32_t TTranscoder::filter_encode_write_frame(AVFrame* frame, unsigned int stream_index) {
  TStreamContext& stream = stream_ctx[stream_index];
  // Without a frame this tells the graph that the stream has ended.
  int ret = av_buffersrc_add_frame_flags(stream.buffersrc_ctx, frame, 0);
  if (ret < 0) {
    av_log(nullptr, AV_LOG_ERROR, "Error while feeding the filtergraph\n");
    return Fail("the audio filter failed", ret);
  }
  AVFrame* filt_frame = stream.filtered_frame.get();
  for (;;) {
    ret = av_buffersink_get_frame(stream.buffersink_ctx, filt_frame);
    if (ret < 0) {
      // EAGAIN: the graph wants more input; EOF: it is drained.
      if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF) return 0;
      return Fail("the audio filter failed", ret);
    }
    filt_frame->pict_type = AV_PICTURE_TYPE_NONE;
    ret = encode_write_frame(stream_index, false);
    av_frame_unref(filt_frame);  // the encoder keeps its own reference
    if (ret < 0) return ret;
  }
}

}  // namespace brim
