// The ID3v2 tag at the start of an MP3 file: its header facts and its frames,
// read from one file and written onto another.
//
// Versions 2.2, 2.3 and 2.4 are read; a tag is written back in the version it
// was read in, without extended header or footer. Every operation returns a
// TMP3Error and never throws. Running out of memory, or a file that cannot be
// read or written, is a failure the caller hears of through ReadError() or
// WriteError(); any other unexpected error becomes ID3ERR_Unclassified and its
// message also goes to ReportMP3Error.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mp3meta/id3v2_frames.h"
#include "mp3meta/code_page.h"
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

  // Version 3.0, sizes 0, no flags, UsePadding and UseClusteredPadding on,
  // Exists off, no frames.
  void Clear();

  // ---- Reading -----------------------------------------------------------
  // MP3ERR_NoFile when the file does not exist (the object is left as it is),
  // MP3ERR_FOpenR when it cannot be opened; otherwise ReadFromStream's result.
  TMP3Error ReadFromFile(const std::string& filename);
  // Reads a tag starting at offset 0. MP3ERR_None; ID3ERR_NoTag or
  // ID3ERR_Invalid_Header (Exists false); ID3ERR_Compression (a 2.2 tag with
  // the compression flag: Exists true, no frames); MP3ERR_SRead when the
  // header, the extended header, the tag body or a frame runs past the end
  // (the frames read before it are kept and Exists is true).
  // A read that could not be done - the stream failed, or there was not
  // enough memory for the tag - keeps nothing of what it had read: the tag is
  // empty, Exists is false, and ReadError() says why (MP3ERR_SRead,
  // MP3ERR_FOpenR, or ID3ERR_Unclassified for the memory).
  TMP3Error ReadFromStream(TStream& stream);
  // The 10-byte header and any extended header; leaves the stream just after
  // them. Also used on the target of a write to find its present tag.
  TMP3Error ReadHeader(TStream& stream);
  // The frames of a (re-synchronised) tag body, from offset start of body.
  TMP3Error ReadFrames(int64_t start, TStream& body);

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
  TMP3Error WriteToFile(const std::string& filename);
  // The same onto any stream. A rebuild saves the bytes after the old tag in
  // memory first and then rewrites the stream from its start; unlike
  // WriteToFile it cannot be atomic, so use WriteToFile for files.
  // Neither writes anything but its target: the new tag is built in memory.
  TMP3Error WriteToStream(TStream& stream);

  // Builds the header and frames a write puts down, in memory, ahead of the
  // write: a caller that writes other tags onto the file first learns before
  // it writes anything whether this one can be built (a large picture may not
  // fit into the memory left). The next WriteToFile or WriteToStream takes
  // them; the tag must not change in between. MP3ERR_None, or the failure
  // with its reason in WriteError().
  TMP3Error PrepareBlock();

  // The bytes WriteToFile puts at the start of a file that has no ID3v2 tag
  // and holds what stream holds from contentStart to its end: the header, the
  // frames and the padding, exactly as written there. Nothing is written, to
  // the stream or anywhere else. MP3ERR_None with the bytes; MP3ERR_SWrite
  // when the tag would be too large to write; MP3ERR_SRead when the stream
  // cannot be read.
  TMP3Error RenderBefore(TStream& stream, int64_t contentStart, std::vector<uint8_t>& bytes);

  // Cuts the tag off the start of a file or stream, moving what follows to the
  // front. MP3ERR_None also when there was no tag to remove.
  TMP3Error RemoveFromFile(const std::string& filename);
  TMP3Error RemoveFromStream(TStream& stream);

  // Why the last write or removal failed, naming the file ("cannot write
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
  bool Exists() const { return fExists; }
  bool TagExists() const { return fExists; }
  TID3Version Version() const { return fVersion; }
  uint32_t Size() const { return fTagSize; }
  uint32_t Padding() const { return fPaddingSize; }
  uint32_t PaddingSize() const { return fPaddingSize; }
  uint32_t DataSize() const { return fDataSize; }
  bool FlgUnsynch() const { return fFlgUnsynch; }
  void SetFlgUnsynch(bool value) { fFlgUnsynch = value; }
  bool FlgCompression() const { return fFlgCompression; }
  bool FlgExtended() const { return fFlgExtended; }
  bool FlgExperimental() const { return fFlgExperimental; }
  bool FlgFooterPresent() const { return fFlgFooterPresent; }
  bool FlgUnknown() const { return fFlgUnknown; }
  bool UsePadding() const { return fUsePadding; }
  void SetUsePadding(bool value) { fUsePadding = value; }
  bool UseClusteredPadding() const { return fUseClusteredPadding; }
  void SetUseClusteredPadding(bool value) { fUseClusteredPadding = value; }
  bool AlwaysWriteUnicode() const { return fAlwaysWriteUnicode; }
  void SetAlwaysWriteUnicode(bool value) { fAlwaysWriteUnicode = value; }
  const TCodePage& CharCode() const { return fCharCode; }
  void SetCharCode(const TCodePage& value);  // passed on to every frame
  bool AutoCorrectCodepage() const { return fAutoCorrectCodepage; }
  void SetAutoCorrectCodepage(bool value);  // passed on to every frame
  const std::string& Filename() const { return fFilename; }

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
  TMP3Error ReadFrameList(int64_t start, TStream& body);
  // Ends a read that could not be done: nothing half read stays.
  TMP3Error FailRead(TMP3Error code, std::string why);

  TID3Version fVersion;
  bool fExists = false;
  bool fFlgUnsynch = false;
  bool fFlgCompression = false;
  bool fFlgExtended = false;
  bool fFlgExperimental = false;
  bool fFlgFooterPresent = false;
  bool fFlgUnknown = false;
  uint32_t fPaddingSize = 0;
  uint32_t fTagSize = 0;
  uint32_t fDataSize = 0;
  bool fUsePadding = true;
  bool fUseClusteredPadding = true;
  std::string fFilename;
  bool fAlwaysWriteUnicode = false;
  bool fAutoCorrectCodepage = false;
  TCodePage fCharCode;
  std::string read_error_;
  std::string write_error_;
  std::unique_ptr<TMemoryStream> prepared_;  // PrepareBlock's, for the next write
};

}  // namespace brim
