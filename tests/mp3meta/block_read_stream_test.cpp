// TBlockReadStream: the same bytes as its source for every read, from few
// reads of the source.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "mp3meta/streams.h"

namespace brim::test {
namespace {

// The offsets below are built from the class's own constant, so the cases stay on block edges if
// it changes, as long as a block holds at least the 4100 bytes that the second read reaches.
constexpr int64_t kBlock = TBlockReadStream::kBlockBytes;

// Counts the reads made of a memory stream.
class TCountedSource final : public TStream {
 public:
  explicit TCountedSource(std::vector<uint8_t> bytes) : inner_(std::move(bytes)) {}
  int64_t Size() const override { return inner_.Size(); }
  int64_t Position() const override { return inner_.Position(); }
  void Seek(int64_t position) override { inner_.Seek(position); }
  int64_t Read(void* buffer, int64_t count) override {
    // Counted before the read is made, so a read that gives few bytes or none counts too.
    ++reads;
    return inner_.Read(buffer, count);
  }
  void Write(const void* buffer, int64_t count) override { inner_.Write(buffer, count); }
  void SetSize(int64_t size) override { inner_.SetSize(size); }
  const std::vector<uint8_t>& Bytes() const { return inner_.Bytes(); }

  int reads = 0;

 private:
  TMemoryStream inner_;
};

// The same bytes on every run, varied enough that a read from a wrong offset fails the comparison.
// The unsigned product wraps at 32 bits, which is well defined.
std::vector<uint8_t> Pattern(int64_t n) {
  std::vector<uint8_t> out(static_cast<size_t>(n));
  uint32_t x = 7;
  for (auto& b : out) {
    x = x * 1664525u + 1013904223u;
    b = static_cast<uint8_t>(x >> 24);
  }
  return out;
}

// One read after another on one view, each with the bytes it must give and
// the reads of the source it may add.
TEST(BlockReadStream, GivesTheSourceBytesFromAFewReadsOfIt) {
  const int64_t size = 5 * kBlock + 1234;
  TCountedSource source(Pattern(size));
  TBlockReadStream view(source);
  EXPECT_EQ(view.Size(), size);
  // The rows depend on their order, since each starts from the blocks the earlier ones left. The
  // source's last kBlock bytes form one block, so reading at size - 128 also covers size - kBlock.
  // Reads of a block or more are not kept: 2 * kBlock + 100 costs a read although the direct read
  // covered it. Four blocks are held, so the fifth evicts the one at kBlock, because the first was
  // read again after it.
  const struct {
    const char* name;
    int64_t at, count;
    int newReads;
  } reads[] = {
      {"a header at the start", 0, 10, 1},
      {"more of the first block", 100, 4000, 0},
      {"the first block's last bytes", kBlock - 8, 8, 0},
      {"across the first block's end", kBlock - 4, 10, 1},
      {"the first block again", 20, 10, 0},
      {"the last 128 bytes", size - 128, 128, 1},
      {"ten bytes before them", size - 138, 10, 0},
      {"the last block, from its start", size - kBlock, 16, 0},
      {"past the end: what is there", size - 3, 10, 0},
      {"at the end: nothing", size, 10, 0},
      {"a block's length at once goes to the source", 2 * kBlock + 5, kBlock, 1},
      {"more than a block, from the middle", 3 * kBlock + 7, kBlock + 300, 1},
      {"a fourth block", 2 * kBlock + 100, 50, 1},
      {"a fifth pushes out the one read least lately", 3 * kBlock + 500, 20, 1},
      {"that one again", kBlock + 10, 10, 1},
      {"the header again, pushed out in turn", 0, 10, 1},
      {"the fifth block still there", 3 * kBlock + 600, 20, 0},
  };
  for (const auto& r : reads) {
    SCOPED_TRACE(r.name);
    const int before = source.reads;
    std::vector<uint8_t> got(static_cast<size_t>(r.count), 0xAA);
    view.Seek(r.at);
    const int64_t n = view.Read(got.data(), r.count);
    // At size - 3 a read of 10 gives 3 bytes; at size it gives 0.
    const int64_t expected = std::max<int64_t>(0, std::min(r.count, size - r.at));
    ASSERT_EQ(n, expected);
    EXPECT_EQ(view.Position(), r.at + n);
    EXPECT_EQ(std::memcmp(got.data(), source.Bytes().data() + r.at, static_cast<size_t>(n)), 0);
    EXPECT_EQ(source.reads - before, r.newReads);
  }
  uint8_t byte = 0;
  EXPECT_THROW(view.Write(&byte, 1), TStreamError);
  EXPECT_THROW(view.SetSize(1), TStreamError);
  EXPECT_THROW(view.Seek(-1), TStreamError);
}

// A source smaller than a block comes in one read, whatever is read of it.
TEST(BlockReadStream, ASmallSourceIsReadOnce) {
  TCountedSource source(Pattern(3000));
  TBlockReadStream view(source);
  std::vector<uint8_t> got(3000);
  // The reads jump between both ends, and the last one, 2990 + 10, stops exactly at the end, so n
  // is 10 each time.
  for (const int64_t at : {int64_t{0}, int64_t{2872}, int64_t{10}, int64_t{2990}}) {
    view.Seek(at);
    const int64_t n = std::min<int64_t>(10, 3000 - at);
    ASSERT_EQ(view.Read(got.data(), 10), n);
    EXPECT_EQ(std::memcmp(got.data(), source.Bytes().data() + at, static_cast<size_t>(n)), 0);
  }
  EXPECT_EQ(source.reads, 1);
}

}  // namespace
}  // namespace brim::test
