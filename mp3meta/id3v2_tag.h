// The ID3v2 tag at the start of an MP3 file: its header facts and its frames,
// read from one file and written onto another.
//
// Versions 2.2, 2.3 and 2.4 are read; a tag is written back in the version it
// was read in, without extended header or footer. Every operation returns a
// TMP3Status and never throws. Running out of memory, or a file that cannot be
// read or written, is a failure the caller hears of through ReadError() or
// WriteError(); any other unexpected error becomes ID3ERR_Unclassified and its
// message also comes back in the returned status, for the front end to show.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mp3meta/id3v2_frames.h"
#include "mp3meta/mp3_error.h"
#include "mp3meta/streams.h"

namespace brim {

struct TID3Version {
  uint8_t Major = 3;
  uint8_t Minor = 0;
};

// Padding for a rebuilt file whose other bytes number size: up to the next
// multiple of 2048, and a full 2048 when size already is one. The file name
// and the clustered option play no part.
uint32_t GetPaddingSize(const std::string& filename, bool clustered, int64_t size);

// Ends the stream at its current position.
void SetStreamEnd(TStream& stream);

class TID3v2Tag {
 public:
  TID3v2Tag();
  ~TID3v2Tag();
  TID3v2Tag(const TID3v2Tag&) = delete;
  TID3v2Tag& operator=(const TID3v2Tag&) = delete;

  // The frames, in file order; the list owns them.
  std::vector<std::unique_ptr<TID3v2Frame>> Frames;

  // Version 3.0, sizes 0, no flags, UsePadding on,
  // Exists off, no frames.
  void Clear();

  // ---- Reading -----------------------------------------------------------
  // MP3ERR_NoFile when the file does not exist (the object is left as it is),
  // MP3ERR_FOpenR when it cannot be opened; otherwise ReadFromStream's result.
  TMP3Status ReadFromFile(const std::string& filename);
  // Reads a tag starting at offset 0. MP3ERR_None; ID3ERR_NoTag or
  // ID3ERR_Invalid_Header (Exists false); ID3ERR_Compression (a 2.2 tag with
  // the compression flag: Exists true, no frames); MP3ERR_SRead when the
  // header, the extended header, the tag body or a frame runs past the end
  // (the frames read before it are kept and Exists is true).
  // A read that could not be done - the stream failed, or there was not
  // enough memory for the tag - keeps nothing of what it had read: the tag is
  // empty, Exists is false, and ReadError() says why (MP3ERR_SRead,
  // MP3ERR_FOpenR, or ID3ERR_Unclassified for the memory).
  TMP3Status ReadFromStream(TStream& stream);
  // The 10-byte header and any extended header; leaves the stream just after
  // them. Also used on the target of a write to find its present tag.
  TMP3Status ReadHeader(TStream& stream);
  // The frames of a (re-synchronised) tag body, from offset start of body.
  TMP3Status ReadFrames(int64_t start, TStream& body);

  // Why the last read could not be done, naming the file ("not enough memory
  // to read the ID3v2 tag of '/m/a.mp3'", "cannot read '/m/a.mp3': Input/output
  // error"); empty after a read that was done, also when it found no tag or a
  // damaged one.
  const std::string& ReadError() const { return read_error_; }

  // ---- Writing -----------------------------------------------------------
  // Puts this tag at the start of filename in place of the tag it has there.
  // In place when it fits into the old tag with more than 30 bytes to spare
  // (and this tag had padding); otherwise the file is rebuilt beside itself in
  // the same folder, flushed to disk and renamed over the old one, so the
  // target is always either the old file or the complete new one.
  TMP3Status WriteToFile(const std::string& filename);
  // The same onto any stream. A rebuild saves the bytes after the old tag in
  // memory first and then rewrites the stream from its start; unlike
  // WriteToFile it cannot be atomic, so use WriteToFile for files.
  // Neither writes anything but its target: the new tag is built in memory.
  TMP3Status WriteToStream(TStream& stream);

  // Builds the header and frames a write puts down, in memory, ahead of the
  // write: a caller that writes other tags onto the file first learns before
  // it writes anything whether this one can be built (a large picture may not
  // fit into the memory left). The next WriteToFile or WriteToStream takes
  // them; the tag must not change in between. MP3ERR_None, or the failure
  // with its reason in WriteError().
  TMP3Status PrepareBlock();

  // The bytes WriteToFile puts at the start of a file that has no ID3v2 tag
  // and holds what stream holds from contentStart to its end: the header, the
  // frames and the padding, exactly as written there. Nothing is written, to
  // the stream or anywhere else. MP3ERR_None with the bytes; MP3ERR_SWrite
  // when the tag would be too large to write; MP3ERR_SRead when the stream
  // cannot be read.
  TMP3Status RenderBefore(TStream& stream, int64_t contentStart, std::vector<uint8_t>& bytes);

  // Why the last write failed, naming the file ("cannot write
  // '/m/.a.mp3.tagnew-Ab3xY9': No space left on device"); empty after a
  // success.
  const std::string& WriteError() const { return write_error_; }

  // ---- Text frames (used to give an empty tag its title) -----------------
  // The ID of a frame kind in this tag's version.
  std::string GetFrameIDString(TFrameIDs kind) const;
  // Index of the first frame with that ID, -1 when there is none.
  int GetFrameIndex(const std::string& id) const;
  // Sets the text of the frame of that kind, creating it when missing. text is UTF-8.
  void SetText(TFrameIDs kind, const std::string& text);
  void SetTitle(const std::string& text) { SetText(IDv2_TITEL, text); }

  // ---- Properties --------------------------------------------------------
  bool Exists() const { return exists_; }
  TID3Version Version() const { return version_; }
  uint32_t Size() const { return tag_size_; }
  uint32_t Padding() const { return padding_size_; }
  uint32_t PaddingSize() const { return padding_size_; }
  uint32_t DataSize() const { return data_size_; }
  bool FlgUnsynch() const { return flg_unsynch_; }
  bool FlgCompression() const { return flg_compression_; }
  bool FlgExtended() const { return flg_extended_; }
  bool FlgExperimental() const { return flg_experimental_; }
  bool FlgFooterPresent() const { return flg_footer_present_; }
  bool FlgUnknown() const { return flg_unknown_; }
  bool UsePadding() const { return use_padding_; }
  bool AlwaysWriteUnicode() const { return always_write_unicode_; }
  void SetAlwaysWriteUnicode(bool value) { always_write_unicode_ = value; }
  const std::string& Filename() const { return filename_; }

 private:
  struct TWritePlan;
  // Builds the new tag's header and frames in memory and decides
  // between in place and rebuild. Failures are thrown, never returned: the
  // write that calls it turns them into its result code.
  void PrepareWrite(TStream& target, TWritePlan& plan);
  void BuildFramesBlock(TMemoryStream& block);
  // The padding of a tag (with UsePadding) rebuilt in front of contentBytes
  // bytes, reserve included for an ID3v1 tag still to come.
  uint32_t RebuiltPadding(int64_t blockSize, int64_t contentBytes, int64_t reserve) const;
  // Takes the sizes of the tag to write; a tag too large for its syncsafe
  // size field fails the write (thrown as the write's failure).
  void SetWrittenSizes(int64_t blockSize, uint32_t padding);
  // ReadFrames without its guard: a frame cut short ends the list with
  // MP3ERR_SRead; anything else is thrown.
  TMP3Status ReadFrameList(int64_t start, TStream& body);
  // Ends a read that could not be done: nothing half read stays.
  TMP3Status FailRead(TMP3Error code, std::string why, std::string unexpected = {});

  TID3Version version_;
  bool exists_ = false;
  bool flg_unsynch_ = false;
  bool flg_compression_ = false;
  bool flg_extended_ = false;
  bool flg_experimental_ = false;
  bool flg_footer_present_ = false;
  bool flg_unknown_ = false;
  uint32_t padding_size_ = 0;
  uint32_t tag_size_ = 0;
  uint32_t data_size_ = 0;
  bool use_padding_ = true;
  bool use_clustered_padding_ = true;
  std::string filename_;
  bool always_write_unicode_ = false;
  std::string read_error_;
  std::string write_error_;
  std::unique_ptr<TMemoryStream> prepared_;  // PrepareBlock's, for the next write
};

}  // namespace brim
