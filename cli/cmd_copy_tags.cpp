// brimtavel-cli copy-tags: what a converted file gets after its conversion.
#include <iostream>

#include "batch/copy_tags.h"
#include "cli/commands.h"
#include "platform/file_ops.h"

namespace brim::cli {

namespace {

int RunCopyTags(const std::vector<std::string>& args) {
  for (const auto& a : args)
    if (a.size() > 1 && a[0] == '-') return UsageError("copy-tags: unknown option '" + a + "'");
  if (args.size() != 2) return UsageError("copy-tags: expected SOURCE and TARGET (see copy-tags --help)");
  const std::string& source = args[0];
  const std::string& target = args[1];
  if (!IsRegularFile(source)) {
    std::cerr << "brimtavel-cli: copy-tags: source '" << source << "' is not a file\n";
    return kExitFailed;
  }
  if (!IsRegularFile(target)) {
    std::cerr << "brimtavel-cli: copy-tags: target '" << target << "' does not exist or is not a file\n";
    return kExitFailed;
  }
  // SOURCE is never written, so it cannot be TARGET too, under any name.
  if (IsSameFile(source, target))
    return UsageError("copy-tags: SOURCE '" + source + "' and TARGET '" + target + "' are the same file");
  const TStatus copied = CopyTags(source, target);
  // An unexpected error of the tag code is shown as it stands, then the
  // failure it caused.
  if (!copied.Alert().empty()) std::cerr << copied.Alert() << "\n";
  if (!copied.Ok()) {
    std::cerr << "brimtavel-cli: copy-tags: " << copied.Text() << "\n";
    return kExitFailed;
  }
  return kExitOk;
}

const TCommandRegistration kRegistration{TCommand{
    "copy-tags", "copy the ID3v1 and ID3v2 tags of one file onto another",
    "usage: brimtavel-cli copy-tags SOURCE TARGET\n"
    "\n"
    "Copies the ID3v1 tag and the ID3v2 tag of SOURCE onto TARGET, exactly as a\n"
    "converted file gets them after its conversion. A tag SOURCE lacks is left as\n"
    "it is on TARGET. TARGET must exist; SOURCE is never written. A tag that\n"
    "cannot be written (a full disk) is reported with\n"
    "its reason; it leaves no half-written tag on TARGET.\n"
    "\n"
    "exit status: 0 done, 1 SOURCE or TARGET is not a file or a tag could not be\n"
    "written, 2 wrong usage (also SOURCE and TARGET being one file)\n",
    RunCopyTags}};

}  // namespace
}  // namespace brim::cli
