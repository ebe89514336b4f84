// The product's texts, which follow the build: the platform word comes from
// the system the build targets, the version from the project's one version
// (project() in the top CMakeLists.txt), the maker's addresses from the
// build's settings.
#pragma once

#include <string>

namespace brim {

// "1.50": the version alone (--version).
std::string ProductVersion();
// "Brimtavel for Linux 1.50" (status bar).
std::string ProductStatusText();
// "Brimtavel for Linux v1.50" (About box).
std::string ProductAboutText();
// The maker's web site and support mail address.
std::string MakerWebAddress();
std::string MakerMailAddress();
// "mailto:<address>?subject=..." for a new mail to the maker.
std::string MakerMailUrl();

}  // namespace brim
