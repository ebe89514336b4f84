#include "cli/list_options.h"

#include <charconv>
#include <filesystem>
#include <iostream>
#include <thread>

#include "media/bitrate_table.h"

namespace brim::cli {

namespace {

bool ParseWholeNumber(const std::string& text, int& value) {
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

int ParseRateChoice(const std::string& text) {
  int index = -1;
  if (ParseWholeNumber(text, index)) return (index >= 0 && index < kBitrateChoiceCount) ? index : -1;
  const auto& texts = BitrateChoiceTexts();
  for (int i = 0; i < kBitrateChoiceCount; ++i)
    if (texts[static_cast<size_t>(i)] == text) return i;
  // Short forms: "128k" for "128 kbps", "V2" for VBR quality 2.
  if (text.size() >= 2 && (text.back() == 'k' || text.back() == 'K')) {
    const std::string wanted = text.substr(0, text.size() - 1) + " kbps";
    for (int i = 0; i < kBitrateChoiceCount; ++i)
      if (texts[static_cast<size_t>(i)] == wanted) return i;
  }
  if (text.size() == 2 && (text[0] == 'V' || text[0] == 'v') && text[1] >= '0' && text[1] <= '9') {
    for (int i = 0; i < kBitrateChoiceCount; ++i)
      if (IsVbrChoice(i) && GetMP3BitrateForFFMPEG(i) == text[1] - '0') return i;
  }
  return -1;
}

bool ParseListOptions(const std::vector<std::string>& args, const TListOptionSet& accepted,
                      TListOptions& options, std::string& error) {
  options = TListOptions{};
  bool outGiven = false;
  bool toSourceGiven = false;
  bool jobsGiven = false;
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
      if (arg.empty()) {
        error = "an empty PATH";
        return false;
      }
      options.paths.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    auto value = [&](const char* name, std::string& out) {
      if (i + 1 >= args.size()) {
        error = std::string(name) + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (arg == "--rate") {
      if (!value("--rate", v)) return false;
      options.rate = ParseRateChoice(v);
      if (options.rate < 0) {
        error = "unknown --rate '" + v + "' (an index 0-23, a choice text such as \"128 kbps\", or 128k / V2)";
        return false;
      }
    } else if (arg == "--to-source") {
      toSourceGiven = true;
    } else if (arg == "--out") {
      if (!value("--out", v)) return false;
      if (v.empty()) {
        error = "--out needs a folder name";
        return false;
      }
      options.out = v;
      outGiven = true;
    } else if (arg == "--keep-tree") {
      options.keepTree = true;
    } else if (arg == "--jobs" && accepted.jobs) {
      if (!value("--jobs", v)) return false;
      if (!ParseWholeNumber(v, options.jobs) || options.jobs < 1) {
        error = "--jobs '" + v + "' is not a whole number of 1 or more";
        return false;
      }
      jobsGiven = true;
    } else if (arg == "--json" && accepted.json) {
      options.json = true;
    } else {
      error = "unknown option '" + arg + "'";
      return false;
    }
  }
  if (outGiven && toSourceGiven) {
    error = "--to-source and --out exclude each other";
    return false;
  }
  if (options.keepTree && !outGiven) {
    error = "--keep-tree needs --out DIR";
    return false;
  }
  if (options.paths.empty()) {
    error = "missing PATH (one or more files or folders)";
    return false;
  }
  options.toSource = !outGiven;
  if (!jobsGiven) options.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  return true;
}

TListBuildResult BuildList(TMediaController& controller, const TListOptions& options) {
  controller.SetRate(options.rate);
  if (options.toSource) {
    controller.SetOutputLayout(TOutputLayout::BesideSources);
  } else {
    controller.SetOutputLayout(options.keepTree ? TOutputLayout::InFolderKeepingTree : TOutputLayout::InFolder);
    controller.CommitOutputFolder(options.out);
  }
  // The window always receives absolute paths (dialog, chooser, drop); so
  // does the list here, which keeps the copied folder tree under ResizedFiles
  // rooted as it is for the window.
  std::vector<std::string> paths;
  for (const auto& path : options.paths) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    paths.push_back(ec ? path : absolute.lexically_normal().string());
  }
  const TAddResult added = controller.AddPaths(paths);
  TListBuildResult result;
  result.ignored = added.ignored;
  result.walkFailed = added.walkFailed;
  result.skippedFolders = added.skippedFolders.size();
  for (const auto& path : result.ignored)
    std::cerr << "brimtavel-cli: '" << path << "' is neither an .mp3 file nor a folder; not listed\n";
  return result;
}

void TCliPrompts::ShowError(const std::string& text) { std::cerr << "brimtavel-cli: " << text << "\n"; }

void TCliPrompts::ShowSkippedFolders(const std::vector<TSkippedFolder>& skipped) {
  for (const auto& s : skipped)
    std::cerr << "brimtavel-cli: skipped the folder '" << s.folder << "': " << s.reason << "\n";
}

}  // namespace brim::cli
