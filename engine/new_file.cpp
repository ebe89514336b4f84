#include "engine/new_file.h"

#include <cstdio>
#include <random>

#include "platform/file_ops.h"

namespace brim {

std::string UnfinishedNameFor(const std::string& final_path) {
  std::random_device random;
  const unsigned long long high = random() & 0xFFFFFFu, low = random() & 0xFFFFFFu;
  char tag[16];
  std::snprintf(tag, sizeof tag, ".%06llx%06llx", high, low);
  return HiddenSiblingName(final_path, std::string(tag) + kUnfinishedSuffix);
}

int PublishFinishedFile(const std::string& unfinished, const std::string& final_path) {
  // Flushed before it gets its name: after a power cut the final name must
  // not lead to a file whose blocks never reached the disk.
  if (const int err = SyncFile(unfinished)) return err;
  if (const int err = RenameNoReplace(unfinished, final_path)) return err;
  SyncFolderOf(final_path);
  return 0;
}

}  // namespace brim
