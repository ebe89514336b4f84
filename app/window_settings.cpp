#include "app/window_settings.h"

#include "platform/app_paths.h"
#include "platform/file_ops.h"
#include "platform/ini_file.h"

namespace brim {

namespace {

constexpr const char* kSettings = "Settings";
constexpr const char* kOutputPath = "OutputPath";

std::string PathKey(int i) { return "Path" + std::to_string(i); }

}  // namespace

TWindowSettings LoadWindowSettings(const std::string& path) {
  TWindowSettings s;
  if (!IsRegularFile(path)) return s;
  const TIniFile ini(path);

  for (int i = 0; ini.ValueExists(kOutputPath, PathKey(i)); ++i) {
    std::string folder = ini.ReadString(kOutputPath, PathKey(i), "");
    // A NUL would cut the folder's name short where the system reads it.
    if (folder.find('\0') == std::string::npos) s.outputPaths.push_back(std::move(folder));
  }

  s.dontShowVbrWarning = ini.ReadBool(kSettings, "DontShowVBRWarning", false);
  s.bitrate = ini.ReadInteger(kSettings, "Bitrate", kDefaultBitrateChoice);
  if (s.bitrate < 0 || s.bitrate >= kBitrateChoiceCount) s.bitrate = kDefaultBitrateChoice;
  s.saveToSource = ini.ReadBool(kSettings, "SaveToSource", false);
  s.jointStereo = ini.ReadBool(kSettings, "JointStereo", false);
  s.relativePath = ini.ReadBool(kSettings, "RelativePath", false);
  s.skipConverted = ini.ReadBool(kSettings, "SkipConverted", true);
  return s;
}

bool SaveWindowSettings(const TWindowSettings& s, const std::string& path) {
  if (!CreateParentFolders(path)) return false;

  // The order of the writes is the order new keys and sections appear in a
  // new file: Bitrate, then the history's section, then the other settings.
  TIniFile ini(path);
  ini.WriteInteger(kSettings, "Bitrate", s.bitrate);
  int stored = 0;
  for (const auto& folder : s.outputPaths)
    if (ini.WriteString(kOutputPath, PathKey(stored), folder)) ++stored;
  // Keys past the new end would come back as folders at the next start.
  for (int i = stored; ini.ValueExists(kOutputPath, PathKey(i)); ++i) ini.DeleteKey(kOutputPath, PathKey(i));
  ini.WriteBool(kSettings, "SaveToSource", s.saveToSource);
  ini.WriteBool(kSettings, "JointStereo", s.jointStereo);
  ini.WriteBool(kSettings, "RelativePath", s.relativePath);
  ini.WriteBool(kSettings, "DontShowVBRWarning", s.dontShowVbrWarning);
  ini.WriteBool(kSettings, "SkipConverted", s.skipConverted);
  return ini.UpdateFile();
}

}  // namespace brim
