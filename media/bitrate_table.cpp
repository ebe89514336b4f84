#include "media/bitrate_table.h"

#include <array>

namespace brim {

namespace {

struct TChoice {
  const char* text;
  int encoderValue;  // above 10: bit/s; 0..9: VBR quality level
  int estimateRate;  // bit/s the size estimate assumes
};

constexpr std::array<TChoice, kBitrateChoiceCount> kChoices{{
    {"320 kbps", 320000, 320000},
    {"256 kbps", 256000, 256000},
    {"224 kbps", 224000, 224000},
    {"192 kbps", 192000, 192000},
    {"160 kbps", 160000, 160000},
    {"128 kbps", 128000, 128000},
    {"112 kbps", 112000, 112000},
    {"96 kbps", 96000, 96000},
    {"80 kbps", 80000, 80000},
    {"64 kbps", 64000, 64000},
    {"56 kbps", 56000, 56000},
    {"48 kbps", 48000, 48000},
    {"40 kbps", 40000, 40000},
    {"32 kbps", 32000, 32000},
    // A VBR level has no fixed rate; the estimate assumes a typical average.
    {"VBR Quality 0, Highest Quality", 0, 245000},
    {"VBR Quality 1, Higher Quality", 1, 225000},
    {"VBR Quality 2, High Quality", 2, 190000},
    {"VBR Quality 3, High Quality", 3, 175000},
    {"VBR Quality 4, High Quality", 4, 165000},
    {"VBR Quality 5, Average Quality", 5, 130000},
    {"VBR Quality 6, Average Quality", 6, 115000},
    {"VBR Quality 7, Low Quality", 7, 100000},
    {"VBR Quality 8, Lower Quality", 8, 85000},
    {"VBR Quality 9, Lowest Quality", 9, 65000},
}};

bool InTable(int index) { return index >= 0 && index < kBitrateChoiceCount; }

}  // namespace

const std::vector<std::string>& BitrateChoiceTexts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> t;
    for (const auto& c : kChoices) t.emplace_back(c.text);
    return t;
  }();
  return texts;
}

int GetMP3BitrateForFFMPEG(int index) {
  return InTable(index) ? kChoices[static_cast<size_t>(index)].encoderValue : kFallbackEncoderValue;
}

int EstimateRateForChoice(int index) {
  return InTable(index) ? kChoices[static_cast<size_t>(index)].estimateRate : 0;
}

bool IsVbrChoice(int index) {
  return InTable(index) && std::string_view(kChoices[static_cast<size_t>(index)].text).find("VBR") !=
                               std::string_view::npos;
}

int64_t EstimateNewSize(int64_t seconds, int index) {
  if (seconds <= 0) return 0;
  // rate / 8 is exact for every rate of the table.
  return seconds * (EstimateRateForChoice(index) / 8);
}

}  // namespace brim
