// Whether the new files may go into the output folder the way a copy for a
// device wants them: with the folder tree below each added folder, or with
// the sources' own file names (no ".lite"). Both would let a new file take a
// source's place, or be taken for a source by a later walk, in a folder that
// holds sources. So they are used only in an output folder apart from every
// place the list comes from: it is not an added folder nor the folder of a
// listed file, lies inside none of them, and holds none of them. Places are
// compared as the file system resolves them (links followed, "." and ".."
// gone, a trailing "/" ignored), byte for byte.
#pragma once

#include <string>
#include <unordered_set>


namespace brim {

// Why the choices are refused, as a value a front end words itself.
struct TDeviceRefusal {
  enum TKind {
    None,            // allowed
    IsListedFolder,  // the output folder is the folder of listed files
    InsideListed,    // it lies inside place, which listed files come from
    HoldsListed,     // it holds place, which listed files come from
  };
  TKind kind = None;
  std::string folder;  // the output folder as named
  std::string place;   // the place of the list met
};

// The English words of a refusal ("" for None), as brimtavel-cli says it.
std::string DeviceRefusalText(const TDeviceRefusal& refusal);

class TDeviceCopyCheck {
 public:
  // Starts over for outputFolder, with no place looked at yet.
  void Reset(const std::string& outputFolder);
  // Looks at the places of a listed file: its folder and the folder it was
  // added under ("" for none). Each place is resolved once, however many
  // files share it. True while the choices are still allowed. Nothing is
  // looked at while no output folder is set.
  bool Take(const std::string& source, const std::string& addedUnder);
  bool Allowed() const { return why_.kind == TDeviceRefusal::None; }
  // Why the choices are refused ("" while allowed): the first place met that
  // is too near the output folder.
  const std::string& Refusal() const { return refusal_; }
  const TDeviceRefusal& Why() const { return why_; }

 private:
  void TakePlace(const std::string& place);

  std::string folder_;    // the output folder as named
  std::string resolved_;  // and as resolved; "" when none is chosen
  std::unordered_set<std::string> seen_;
  TDeviceRefusal why_;
  std::string refusal_;  // DeviceRefusalText(why_)
};

}  // namespace brim
