/*
 * Builds the product's texts from the build's macros; each sum starts from a std::string, since
 * two character literals cannot be joined with +.
 */
#include "app/product.h"

namespace brim {

std::string ProductVersion() { return BRIM_PRODUCT_VERSION; }

std::string ProductStatusText() { return std::string("Brimtavel for ") + BRIM_PLATFORM_NAME + " " + BRIM_PRODUCT_VERSION; }

std::string ProductAboutText() {
  return std::string("Brimtavel for ") + BRIM_PLATFORM_NAME + " v" + BRIM_PRODUCT_VERSION;
}

std::string MakerWebAddress() { return BRIM_MAKER_WEB; }

std::string MakerMailAddress() { return BRIM_MAKER_MAIL; }

// The subject's space is written as %20, as a URL needs.
std::string MakerMailUrl() {
  return "mailto:" + MakerMailAddress() + "?subject=Brimtavel%20" + BRIM_PRODUCT_VERSION;
}

}  // namespace brim
