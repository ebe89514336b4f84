#include "app/window_settings.h"

#include <filesystem>
#include <system_error>

#include "platform/app_paths.h"
#include "platform/file_ops.h"
#include "platform/ini_file.h"

namespace brim {

namespace {

constexpr const char* kSettings = "Settings";
constexpr const char* kOutputPath = "OutputPath";
constexpr const char* kFolders = "Folders";
constexpr const char* kWindow = "Window";

std::string PathKey(int i) { return "Path" + std::to_string(i); }

// A folder is taken only as a name the system can be given.
std::string ReadFolder(const TIniFile& ini, const char* key) {
  std::string folder = ini.ReadString(kFolders, key, "");
  return folder.find('\0') == std::string::npos ? folder : std::string();
}

TWindowSettings::TPlace ReadPlace(const TIniFile& ini) {
  TWindowSettings::TPlace place;
  for (const char* key : {"Left", "Top", "Width", "Height"})
    if (!ini.ValueExists(kWindow, key)) return place;
  place.left = ini.ReadInteger(kWindow, "Left", 0);
  place.top = ini.ReadInteger(kWindow, "Top", 0);
  place.width = ini.ReadInteger(kWindow, "Width", 0);
  place.height = ini.ReadInteger(kWindow, "Height", 0);
  place.maximized = ini.ReadBool(kWindow, "Maximized", false);
  place.known = place.width > 0 && place.height > 0;
  if (!place.known) place = {};
  return place;
}

}  // namespace

TWindowSettings LoadWindowSettings(const std::string& path) {
  TWindowSettings s;
  if (!IsRegularFile(path)) return s;
  const TIniFile ini(path);

  for (int i = 0; ini.ValueExists(kOutputPath, PathKey(i)); ++i) {
    std::string folder = ini.ReadString(kOutputPath, PathKey(i), "");
    // A NUL would cut the folder's name short where the system reads it.
    if (folder.find('\0') == std::string::npos) s.output_paths.push_back(std::move(folder));
  }

  s.dont_show_vbr_warning = ini.ReadBool(kSettings, "DontShowVBRWarning", false);
  s.bitrate = ini.ReadInteger(kSettings, "Bitrate", kDefaultBitrateChoice);
  if (s.bitrate < 0 || s.bitrate >= kBitrateChoiceCount) s.bitrate = kDefaultBitrateChoice;
  s.save_to_source = ini.ReadBool(kSettings, "SaveToSource", false);
  s.joint_stereo = ini.ReadBool(kSettings, "JointStereo", false);
  s.relative_path = ini.ReadBool(kSettings, "RelativePath", false);
  s.skip_converted = ini.ReadBool(kSettings, "SkipConverted", true);
  s.tree_below_added = ini.ReadBool(kSettings, "TreeBelowAdded", false);
  s.original_names = ini.ReadBool(kSettings, "OriginalNames", false);
  s.add_files_folder = ReadFolder(ini, "AddFiles");
  s.add_folder_folder = ReadFolder(ini, "AddFolder");
  s.place = ReadPlace(ini);
  return s;
}

bool SaveWindowSettings(const TWindowSettings& s, const std::string& path, std::string* why) {
  if (why) why->clear();
  if (!CreateParentFolders(path)) return false;

  TIniFile ini(path);
  // Whatever the path leads to is rewritten only when it is a settings file
  // of ours: a link to a copy of /etc/passwd, or to another program's INI
  // file, must not come back as UTF-16 with our sections added. An empty file
  // in the settings file's own place may become one; at the far end of a
  // link it is someone else's.
  bool ours = false;
  for (const char* section : {kSettings, kOutputPath, kFolders, kWindow}) ours = ours || ini.SectionExists(section);
  std::error_code ec;
  const bool link = std::filesystem::is_symlink(path, ec);
  if (!ours && (ini.HadContent() || (link && std::filesystem::exists(path, ec)))) {
    if (why) *why = "'" + path + "' is not a Brimtavel settings file; it was left as it is";
    return false;
  }

  // The order of the writes is the order new keys and sections appear in a
  // new file: Bitrate, then the history's section, then the other settings.
  ini.WriteInteger(kSettings, "Bitrate", s.bitrate);
  int stored = 0;
  for (const auto& folder : s.output_paths)
    if (ini.WriteString(kOutputPath, PathKey(stored), folder)) ++stored;
  // Keys past the new end would come back as folders at the next start.
  for (int i = stored; ini.ValueExists(kOutputPath, PathKey(i)); ++i) ini.DeleteKey(kOutputPath, PathKey(i));
  ini.WriteBool(kSettings, "SaveToSource", s.save_to_source);
  ini.WriteBool(kSettings, "JointStereo", s.joint_stereo);
  ini.WriteBool(kSettings, "RelativePath", s.relative_path);
  ini.WriteBool(kSettings, "DontShowVBRWarning", s.dont_show_vbr_warning);
  ini.WriteBool(kSettings, "SkipConverted", s.skip_converted);
  // Off is what a file without them means: they are written once chosen.
  for (const auto& [key, on] : {std::pair{"TreeBelowAdded", s.tree_below_added},
                                std::pair{"OriginalNames", s.original_names}})
    if (on || ini.ValueExists(kSettings, key)) ini.WriteBool(kSettings, key, on);
  if (!s.add_files_folder.empty()) ini.WriteString(kFolders, "AddFiles", s.add_files_folder);
  if (!s.add_folder_folder.empty()) ini.WriteString(kFolders, "AddFolder", s.add_folder_folder);
  if (s.place.known) {
    ini.WriteInteger(kWindow, "Left", s.place.left);
    ini.WriteInteger(kWindow, "Top", s.place.top);
    ini.WriteInteger(kWindow, "Width", s.place.width);
    ini.WriteInteger(kWindow, "Height", s.place.height);
    ini.WriteBool(kWindow, "Maximized", s.place.maximized);
  }
  const TStatus updated = ini.UpdateFile();
  if (why) *why = updated.Text();
  return updated.Ok();
}

}  // namespace brim
