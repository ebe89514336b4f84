/*
 * Turns a command's arguments into TListOptions and loads the result into the controller.
 * ParseListOptions reads the arguments in one pass, checks how they combine, and only then reads a
 * --files-from list; ParseNameList splits that list into records and hands those that look like
 * JSON to ReadPlanRow, which reads them with a small cursor-based parser. BuildList passes the
 * checked options and paths to the controller, and ApplyFit, which measures the listed rows,
 * therefore comes after it and may replace the rate set there. Failures travel as a false return
 * with the text in error, so options are fit for use only after a true return.
 */
#include "cli/list_options.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <iostream>
#include <thread>

#include "media/bitrate_table.h"
#include "platform/file_ops.h"
#include "platform/utf8.h"

namespace brim::cli {

namespace {

// The comparison with the end of the text makes the match total: "12k" is refused although
// from_chars reads 12 from it. In that case value has been overwritten all the same, so it means
// nothing after false. A leading minus is accepted, which leaves range checks to the callers; a
// number too large for int is refused.
bool ParseWholeNumber(const std::string& text, int& value) {
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// Just enough JSON to read one row of "plan --json": an object whose string
// members are decoded and whose other members are stepped over, whatever
// they hold, so that rows with more fields still read.
class TJsonRow {
 public:
  explicit TJsonRow(std::string_view text) : s_(text) {}

  // Reads the whole text as one object, calling member(key) at each member's
  // value; member reads or skips the value and returns false on bad text.
  template <typename F>
  bool ReadObject(F&& member) {
    if (!Take('{')) return false;
    SkipSpace();
    // The comma steps over the brace first, then AtEnd insists that only white space follows the
    // object.
    if (Peek() == '}') return ++i_, AtEnd();
    for (;;) {
      std::string key;
      if (!ReadString(key) || !Take(':')) return false;
      SkipSpace();
      if (!member(key)) return false;
      if (Take('}')) return AtEnd();
      // After a comma the loop goes back to ReadString, which needs a quote, so a trailing comma
      // as in {"a":1,} is refused.
      if (!Take(',')) return false;
      SkipSpace();
    }
  }

  // Expects the cursor on the opening quote and leaves it just past the closing one. Decoded text
  // is appended to out, and whatever was decoded before a failure stays there.
  bool ReadString(std::string& out) {
    if (Peek() != '"') return false;
    ++i_;
    while (i_ < s_.size()) {
      const char c = s_[i_++];
      if (c == '"') return true;
      // JSON wants control characters escaped. The cast matters where char is signed: without it,
      // the bytes of a UTF-8 sequence would be negative and would be refused here too.
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (i_ >= s_.size()) return false;
      switch (s_[i_++]) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          char32_t cp = 0;
          if (!ReadHex4(cp)) return false;
          if (cp >= 0xD800 && cp < 0xDC00 && s_.substr(i_, 2) == "\\u") {
            i_ += 2;
            char32_t low = 0;
            if (!ReadHex4(low)) return false;
            cp = (low >= 0xDC00 && low < 0xE000) ? 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00) : 0xFFFD;
          } else if (cp >= 0xD800 && cp < 0xE000) {
            cp = 0xFFFD;  // a lone half of a pair
          }
          AppendUtf8(out, cp);
          break;
        }
        default: return false;
      }
    }
    return false;
  }

  // true, or anything else that is well formed (it is stepped over).
  bool ReadIsTrue(bool& is_true) {
    // Only looks ahead; SkipValue does the moving. This relies on ReadObject having skipped the
    // white space before the value.
    is_true = s_.substr(i_, 4) == "true";
    return SkipValue(0);
  }

  // Steps over one value of any kind, calling itself for nested ones, and leaves the cursor on the
  // next token. Callers start at depth 0; the limit makes a very deeply nested line fail as bad
  // text instead of using up the stack.
  bool SkipValue(int depth) {
    if (depth > 64) return false;
    SkipSpace();
    const char c = Peek();
    if (c == '"') {
      std::string ignored;
      return ReadString(ignored) && (SkipSpace(), true);
    }
    if (c == '{' || c == '[') {
      const char close = c == '{' ? '}' : ']';
      ++i_;
      SkipSpace();
      if (Take(close)) return true;
      for (;;) {
        // Objects and arrays share this loop; the only difference is the key and colon before each
        // object member.
        if (c == '{') {
          std::string key;
          if (!ReadString(key) || !Take(':')) return false;
        }
        if (!SkipValue(depth + 1)) return false;
        if (Take(close)) return true;
        if (!Take(',')) return false;
        SkipSpace();
      }
    }
    // A number, true, false or null.
    const size_t start = i_;
    while (i_ < s_.size() && std::strchr("+-.0123456789eEtrufalsn", s_[i_]) != nullptr) ++i_;
    // Nothing was consumed, so no value starts here, as in {"a":}. The grammar of a number is not
    // checked: a run such as 1-2 passes, since the value is dropped.
    if (i_ == start) return false;
    SkipSpace();
    return true;
  }

 private:
  // The '\0' at the end of the text lets callers compare without a bounds check of their own.
  char Peek() const { return i_ < s_.size() ? s_[i_] : '\0'; }
  void SkipSpace() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
  }
  // Skips white space on both sides of c, so callers seldom need to. On a mismatch the leading
  // space stays skipped but c itself is not consumed.
  bool Take(char c) {
    SkipSpace();
    if (Peek() != c) return false;
    ++i_;
    SkipSpace();
    return true;
  }
  bool AtEnd() {
    SkipSpace();
    return i_ == s_.size();
  }
  // Builds on the value already in cp, so callers pass 0. "00e9" goes 0, 0, 14, 14 * 16 + 9 = 233.
  bool ReadHex4(char32_t& cp) {
    if (i_ + 4 > s_.size()) return false;
    for (int k = 0; k < 4; ++k) {
      const int d = HexDigit(s_[i_++]);
      if (d < 0) return false;
      cp = cp * 16 + static_cast<char32_t>(d);
    }
    return true;
  }

 public:
  static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

 private:
  std::string_view s_;
  size_t i_ = 0;
};

// One "plan --json" line: false when it is not a row; name stays empty for
// the summary object.
bool ReadPlanRow(std::string_view line, std::string& name) {
  std::string path, hex;
  bool have_path = false, have_hex = false, summary = false;
  TJsonRow row(line);
  // The members are only collected here and judged once the whole object has been read, so their
  // order in the row does not matter.
  const bool read = row.ReadObject([&](const std::string& key) {
    // The comma operator notes that the key was seen, then returns ReadString's result; a path
    // that is not a string therefore fails the row.
    if (key == "path") return have_path = true, row.ReadString(path);
    if (key == "path_hex") return have_hex = true, row.ReadString(hex);
    if (key == "summary") return row.ReadIsTrue(summary);
    return row.SkipValue(0);
  });
  if (!read) return false;
  name.clear();
  // The summary wins over any path in the same object. ParseNameList takes the empty name as
  // nothing to add.
  if (summary) return true;
  if (have_hex) {
    // The exact bytes of a name that JSON text could not carry.
    if (hex.empty() || hex.size() % 2 != 0) return false;
    // Two digits make one byte: "e9" gives 14 * 16 + 9 = 233. The even length checked above keeps
    // k + 1 in range.
    for (size_t k = 0; k < hex.size(); k += 2) {
      const int high = TJsonRow::HexDigit(hex[k]), low = TJsonRow::HexDigit(hex[k + 1]);
      if (high < 0 || low < 0) return false;
      name += static_cast<char>(high * 16 + low);
    }
    return true;
  }
  name = path;
  return have_path && !path.empty();
}

// The whole of a --files-from list ("-": standard input).
bool ReadListFile(const std::string& file, std::string& text, std::string& error) {
  const int fd = file == "-" ? STDIN_FILENO : ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot read --files-from '" + file + "': " + std::strerror(errno);
    return false;
  }
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) {
      text.append(buf, static_cast<size_t>(n));
      continue;
    }
    // A signal that interrupts the read is no failure; the same read is tried again.
    if (n < 0 && errno == EINTR) continue;
    // The message is made before close, which could change errno.
    if (n < 0) error = "cannot read --files-from '" + file + "': " + std::strerror(errno);
    break;
  }
  if (fd != STDIN_FILENO) ::close(fd);
  // Success is read from error itself, so error must be empty when this is called.
  return error.empty();
}

}  // namespace

bool ParseNameList(std::string_view text, bool nul, std::vector<std::string>& names, std::string& error) {
  const char end = nul ? '\0' : '\n';
  size_t line_number = 0;
  for (size_t at = 0; at < text.size();) {
    size_t stop = text.find(end, at);
    // The last record needs no terminator. With "a\nb" the second search finds nothing, stop
    // becomes 3, and at = 4 ends the loop after "b".
    if (stop == std::string_view::npos) stop = text.size();
    const std::string_view record = text.substr(at, stop - at);
    at = stop + 1;
    // Counted before empty records are skipped, so the number in an error is the line's real place
    // in the list.
    ++line_number;
    if (record.empty()) continue;
    if (nul || record.front() != '{') {
      names.emplace_back(record);
      continue;
    }
    std::string name;
    // Names from earlier records remain in names when a broken row ends the parse.
    if (!ReadPlanRow(record, name)) {
      error = "line " + std::to_string(line_number) +
              " begins with \"{\" but is not a row of \"plan --json\" with a \"path\"";
      return false;
    }
    if (!name.empty()) names.push_back(std::move(name));
  }
  return true;
}

int ParseRateChoice(const std::string& text) {
  int index = -1;
  // A text that is wholly a number is taken as an index and nothing else: with 24 choices "128"
  // gives -1, not 128 kbps.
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
    // IsVbrChoice is tested first, so a constant rate is never compared with the quality digit.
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
  bool rateGiven = false;
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" counts as a path, and after "--" so does anything that begins with a dash. An
    // empty argument is refused in either case.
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
    // Moves i past the value so the loop does not read it again as an argument. The next argument
    // is taken whatever it looks like, which is what lets "--files-from -" work.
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
      rateGiven = true;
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
      options.keep_tree = true;
    } else if (arg == "--tree-below-added") {
      options.tree_below_added = true;
    } else if (arg == "--original-names") {
      options.original_names = true;
    } else if (arg == "--jobs" && accepted.jobs) {
      // For a command that does not accept --jobs the condition above fails, and the argument ends
      // up as an unknown option.
      if (!value("--jobs", v)) return false;
      if (!ParseWholeNumber(v, options.jobs) || options.jobs < 1) {
        error = "--jobs '" + v + "' is not a whole number of 1 or more";
        return false;
      }
      jobsGiven = true;
    } else if (arg == "--json" && accepted.json) {
      options.json = true;
    } else if (arg == "--files-from") {
      if (!value("--files-from", v)) return false;
      if (v.empty()) {
        error = "--files-from needs a file name (or - for standard input)";
        return false;
      }
      if (!options.files_from.empty()) {
        error = "--files-from is given twice";
        return false;
      }
      options.files_from = v;
    } else if (arg == "--fit") {
      if (!value("--fit", v)) return false;
      TFitTarget target;
      if (v == "free") {
        target.free_space = true;
      } else {
        std::string why;
        const std::optional<int64_t> bytes = ParseSizeText(v, why);
        if (!bytes) {
          error = "--fit: " + why;
          return false;
        }
        target.bytes = *bytes;
      }
      options.fit = target;
    } else if (arg == "-0" || arg == "--null") {
      options.nul_separated = true;
    } else {
      error = "unknown option '" + arg + "'";
      return false;
    }
  }
  // The checks on combinations wait until the loop is done, so the order of the options makes no
  // difference.
  if (options.fit && rateGiven) {
    error = "--fit chooses the rate itself: it cannot be used with --rate";
    return false;
  }
  if (outGiven && toSourceGiven) {
    error = "--to-source and --out exclude each other";
    return false;
  }
  for (const auto& [given, name] : {std::pair{options.keep_tree, "--keep-tree"},
                                     std::pair{options.tree_below_added, "--tree-below-added"},
                                     std::pair{options.original_names, "--original-names"}}) {
    if (given && !outGiven) {
      error = std::string(name) + " needs --out DIR";
      return false;
    }
  }
  if (options.keep_tree && options.tree_below_added) {
    error = "--keep-tree and --tree-below-added exclude each other";
    return false;
  }
  if (options.nul_separated && options.files_from.empty()) {
    error = "-0 needs --files-from FILE";
    return false;
  }
  if (!options.files_from.empty()) {
    // Read only once the other arguments are known to be right: a usage
    // error must not first swallow a pipe's whole list.
    std::string text;
    if (!ReadListFile(options.files_from, text, error)) return false;
    // The names are added after the PATH arguments already in paths. A list without any names is
    // no error here, so paths may still be empty.
    if (!ParseNameList(text, options.nul_separated, options.paths, error)) {
      error = "--files-from '" + options.files_from + "': " + error;
      return false;
    }
  } else if (options.paths.empty()) {
    error = "missing PATH (one or more files or folders)";
    return false;
  }
  options.to_source = !outGiven;
  // hardware_concurrency may return 0 when the count is not known; max turns that into one job.
  if (!jobsGiven) options.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  return true;
}

TListBuildResult BuildList(TMediaController& controller, const TListOptions& options) {
  // Rate, layout and output folder are all set before AddPaths, so the rows are listed under the
  // final settings.
  controller.SetRate(options.rate);
  if (options.to_source) {
    controller.SetOutputLayout(TOutputLayout::BesideSources);
  } else {
    // If both flags were set, tree_below_added would win; ParseListOptions refuses that pair
    // beforehand.
    controller.SetOutputLayout(options.tree_below_added ? TOutputLayout::InFolderKeepingTreeBelowAdded
                               : options.keep_tree      ? TOutputLayout::InFolderKeepingTree
                                                        : TOutputLayout::InFolder);
    controller.SetOriginalNames(options.original_names);
    // A relative --out is taken from the current folder, as any command
    // does; the shell has expanded a "~" already, so what is left is a name.
    std::string out = options.out;
    if (!out.empty() && out.front() != '/') out = AbsolutePath(out);
    controller.CommitOutputFolder(out);
  }
  // The window always receives absolute paths (dialog, chooser, drop); so
  // does the list here, which keeps the copied folder tree under ResizedFiles
  // rooted as it is for the window. A ".." is followed as the kernel follows
  // it, so "dir/link/../a.mp3" stays the file that opening it would read.
  std::vector<std::string> paths;
  for (const auto& path : options.paths) paths.push_back(AbsolutePath(path));
  const TAddResult added = controller.AddPaths(paths);
  TListBuildResult result;
  result.ignored = added.ignored;
  result.walk_failed = added.walk_failed;
  result.skipped_folders = added.skipped_folders.size();
  // Asked only after AddPaths, because the answer depends on the listed paths as well as on the
  // output folder.
  result.device_refusal = controller.DeviceChoicesRefusal();
  for (const auto& path : result.ignored)
    std::cerr << "brimtavel-cli: '" << path << "' is neither an .mp3 file nor a folder; not listed\n";
  return result;
}

// options.fit must hold a value, as it is dereferenced unchecked. fit is filled in before the
// outcome is looked at, so the caller can read it after false too.
bool ApplyFit(TMediaController& controller, const TListOptions& options, bool leave_out_larger,
              std::ostream& line_out, TFitResult& fit, bool copy_larger) {
  TFitRules rules;
  rules.leave_out_larger = leave_out_larger;
  rules.copy_larger = copy_larger;
  fit = controller.FitNewFiles(*options.fit, rules);
  const std::string line = FitResultText(fit);
  switch (fit.outcome) {
    case TFitResult::Fits:
      // The fit only reports a choice; this call makes it the rate for the conversion.
      controller.SetRate(fit.choice);
      line_out << line << "\n";
      return true;
    case TFitResult::NothingToConvert:
      line_out << line << "\n";
      return true;
    // Both failing outcomes leave the switch for the shared error line below, with the
    // controller's rate not set here.
    case TFitResult::DoesNotFit:
    case TFitResult::NoSpaceKnown: break;
  }
  std::cerr << "brimtavel-cli: " << line << "\n";
  return false;
}

void TCliPrompts::ShowError(const std::string& text) { std::cerr << "brimtavel-cli: " << text << "\n"; }

void TCliPrompts::ShowSkippedFolders(const std::vector<TSkippedFolder>& skipped) {
  for (const auto& s : skipped)
    std::cerr << "brimtavel-cli: skipped the folder '" << s.folder << "': " << s.reason << "\n";
}

}  // namespace brim::cli
