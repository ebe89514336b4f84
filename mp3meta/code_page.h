// Code pages that travel with tag texts. Copying tags converts no text, so the
// record is only handed along.
#pragma once

#include <cstdint>
#include <string>

namespace brim {

struct TCodePage {
  std::string Description = "System default";
  uint16_t CodePage = 0;
  int32_t Index = 0;
};

}  // namespace brim
