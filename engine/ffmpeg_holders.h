// Owning holders for the FFmpeg objects of one conversion. Each one frees its
// object with FFmpeg's matching call, so every return path of a conversion,
// an early failure included, releases what it created.
#pragma once

#include <memory>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/frame.h>
}

namespace brim {

struct TInputCloser {
  void operator()(AVFormatContext* ctx) const { avformat_close_input(&ctx); }
};

// A muxer whose file was opened by FFmpeg itself closes it before the context
// is freed; a file written through our own I/O context (AVFMT_FLAG_CUSTOM_IO)
// is closed by its owner.
struct TOutputCloser {
  void operator()(AVFormatContext* ctx) const {
    if (!ctx) return;
    if (ctx->oformat && !(ctx->oformat->flags & AVFMT_NOFILE) && !(ctx->flags & AVFMT_FLAG_CUSTOM_IO))
      avio_closep(&ctx->pb);
    avformat_free_context(ctx);
  }
};

struct TCodecContextFree {
  void operator()(AVCodecContext* ctx) const { avcodec_free_context(&ctx); }
};

struct TFrameFree {
  void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};

struct TPacketFree {
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};

struct TFilterGraphFree {
  void operator()(AVFilterGraph* graph) const { avfilter_graph_free(&graph); }
};

struct TFilterInOutFree {
  void operator()(AVFilterInOut* inout) const { avfilter_inout_free(&inout); }
};

struct TDictionaryFree {
  void operator()(AVDictionary* dict) const { av_dict_free(&dict); }
};

using TInputFormatPtr = std::unique_ptr<AVFormatContext, TInputCloser>;
using TOutputFormatPtr = std::unique_ptr<AVFormatContext, TOutputCloser>;
using TCodecContextPtr = std::unique_ptr<AVCodecContext, TCodecContextFree>;
using TFramePtr = std::unique_ptr<AVFrame, TFrameFree>;
using TPacketPtr = std::unique_ptr<AVPacket, TPacketFree>;
using TFilterGraphPtr = std::unique_ptr<AVFilterGraph, TFilterGraphFree>;
using TFilterInOutPtr = std::unique_ptr<AVFilterInOut, TFilterInOutFree>;

// The text of an FFmpeg error status, formed in a buffer of this call's own so
// that conversions on several threads never share one.
std::string AvErrorText(int status);

}  // namespace brim
