// brimtavel-cli convert: a whole batch, as the window's Start command runs it.
// The list is built as "plan" builds it, the output folder is checked as Start
// checks it, and every row converts on the task pool with the window's rules
// (skipped rows, time-stamped names, tag copying, clean-up). Ctrl-C is the
// Cancel button: waiting rows never start and running ones stop at their next
// packet and remove their file; further Ctrl-Cs change nothing, so the batch
// still ends cleanly and leaves no partial file.
#include <sys/stat.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <string>
#include <vector>

#include "batch/batch_scheduler.h"
#include "engine/ffmpeg_log.h"
#include "cli/commands.h"
#include "cli/interrupt.h"
#include "cli/list_options.h"
#include "cli/terminal_lines.h"
#include "media/bitrate_table.h"
#include "media/media_controller.h"
#include "media/path_text.h"
#include "media/size_fit.h"
#include "media/size_string.h"
#include "platform/file_ops.h"
#include "platform/main_thread.h"
#include "platform/task_pool.h"
#include "platform/terminal_bell.h"

namespace brim::cli {
namespace {

const char* SignalName(int exit_status) {
  switch (exit_status - 128) {
    case SIGINT: return "Ctrl-C";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    case SIGPIPE: return "SIGPIPE";
  }
  return "a signal";
}

// The batch on a terminal or in a log: the status line, a bar per running
// file on a terminal, a line per finished file.
class TCliBatchView final : public IBatchView {
 public:
  TCliBatchView(TMediaController& media, bool terminal) : media_(media), terminal_(terminal) {}
  ~TCliBatchView() override {
    if (terminal_) RouteFFmpegLogByFile();  // nothing is kept for a view that is gone
  }
  TCliBatchView(const TCliBatchView&) = delete;
  TCliBatchView& operator=(const TCliBatchView&) = delete;

  void ShowRunning(bool) override {}
  void ShowCaption(const std::string&) override {}
  void ShowOverallProgress(int) override {}
  int VisibleRowCount() const override { return 0; }
  void SetTopRow(int) override {}
  // RunConvert prints the summary itself, after the batch; a full disk is
  // told in one line, not once for every file it left.
  void BatchEnded(const TBatchTotals& totals, const std::string&) override {
    if (totals.stopped) RingTerminalBell();
    if (totals.DiskFull()) {
      if (terminal_) ClearLive();
      std::cerr << "brimtavel-cli: "
                << DiskFullText(totals.disk_full_folder, totals.disk_full_err, totals.disk_full_not_started) << "\n";
    }
  }

  void ShowStatus(const std::string& text) override {
    if (text == status_) return;
    status_ = text;
    if (text == kIdleStatusText) return;  // the summary line follows instead
    if (terminal_)
      Redraw(false);
    else
      std::cout << text << "\n" << std::flush;
  }

  // FFmpeg's log lines: straight to standard error when the output is not a
  // terminal; on a terminal kept until the live lines are cleared, as a line
  // written under them would make the next clearing miss its place.
  void RouteFFmpegLog() {
    if (!terminal_) return RouteFFmpegLogByFile();
    RouteFFmpegLogByFile([this](const std::string& line) {
      std::lock_guard lock(log_mutex_);
      log_lines_.push_back(line);
    });
  }

  void RowProgressed(int) override {
    if (terminal_) Redraw(false);
  }

  void RowFinished(int row, const TRowResult& result) override {
    if (!result.alert.empty()) std::cerr << result.alert << "\n";  // an unexpected error of the tag code, as it stands
    const std::string& path = media_.Row(static_cast<size_t>(row)).source;
    // One line per file, whatever its name holds.
    const std::string in = OneLineName(path);
    const std::string out = OneLineName(result.outfile);
    std::string line;
    switch (result.outcome) {
      case TRowOutcome::Converted:
        line = "converted: " + in + " -> " + out + " (" +
               std::to_string(std::max<int64_t>(FileSize(path), 0)) + " -> " +
               std::to_string(result.out_bytes) + " bytes)";
        break;
      case TRowOutcome::Copied:
        line = "copied unchanged: " + in + " -> " + out + " (" + std::to_string(result.out_bytes) + " bytes)";
        break;
      case TRowOutcome::Failed: line = "failed: " + in + ": " + OneLineName(result.reason); break;
      case TRowOutcome::Skipped: line = "skipped (not valid): " + in; break;
      case TRowOutcome::DoneBefore:
        line = "done before: " + in + " -> " + out + " (" + std::to_string(result.out_bytes) + " bytes, kept)";
        break;
      case TRowOutcome::SkippedLarger: line = "skipped (would not get smaller): " + in; break;
      case TRowOutcome::OtherRun: line = "left to another run: " + in + " (it is converting it into the same folder)"; break;
      case TRowOutcome::Cancelled:
      case TRowOutcome::NotRun: line = "cancelled: " + in; break;
    }
    if (terminal_) {
      ClearLive();
      std::cout << line << "\n";
      Redraw(true);
    } else {
      std::cout << line << "\n" << std::flush;
    }
  }

  void ShowTimeLeft(const std::string& text) override { time_left_ = text; }

  // Asked whenever the batch's wait wakes: a first signal cancels the batch,
  // later ones only say that it is still cancelling.
  bool CancelRequested() {
    const int interrupts = InterruptCount();
    if (interrupts == handled_interrupts_) return false;
    const bool first = handled_interrupts_ == 0;
    if (first) {
      if (terminal_) ClearLive();
      std::cerr << "brimtavel-cli: " << SignalName(InterruptExitStatus())
                << ": cancelling; unfinished files are removed\n";
    } else if (!told_still_cancelling_) {
      told_still_cancelling_ = true;
      std::cerr << "brimtavel-cli: still cancelling; waiting for the running files to stop\n";
    }
    handled_interrupts_ = interrupts;
    return first;
  }

  // Call after the batch: removes the live lines.
  void Finish() {
    if (!terminal_) return;
    ClearLive();
    WriteLogLines();
  }

 private:
  // The FFmpeg lines kept so far, on standard error; call with no live line
  // on the terminal.
  void WriteLogLines() {
    std::vector<std::string> lines;
    {
      std::lock_guard lock(log_mutex_);
      lines.swap(log_lines_);
    }
    for (const auto& line : lines) std::cerr << line << "\n";
    std::cerr.flush();
  }

  // Goes back over the live lines and clears them. A terminal that was made
  // narrower since they were drawn has wrapped them onto more rows.
  void ClearLive() {
    int rows = 0;
    const int columns = TerminalColumns(STDOUT_FILENO);
    for (const int width : live_widths_) rows += RowsFor(width, columns);
    if (rows > 0) std::cout << "\x1b[" << rows << "F\x1b[J";
    live_widths_.clear();
    std::cout.flush();
  }

  // The status line and one bar per running file, drawn in place at most ten
  // times a second (every publication of every file asks for a repaint).
  // Each line is cut to the terminal's width, read anew for every drawing, so
  // none wraps and a resize is followed.
  void Redraw(bool force) {
    const auto now = std::chrono::steady_clock::now();
    if (!force && !live_widths_.empty() && now - last_draw_ < std::chrono::milliseconds(100)) return;
    last_draw_ = now;
    std::vector<int> progress;
    for (const TMediaRow& row : media_.Rows()) progress.push_back(row.progress.Get());
    ClearLive();
    WriteLogLines();
    const int columns = TerminalColumns(STDOUT_FILENO);
    std::string out;
    // One column short of the width: some terminals wrap a line that fills it.
    auto add_line = [&](const std::string& line) {
      const std::string cut = columns > 1 ? CutToColumns(line, columns - 1) : line;
      out += cut + "\n";
      live_widths_.push_back(DisplayColumns(cut));
    };
    add_line(time_left_.empty() ? status_ : status_ + ", " + time_left_);
    for (size_t row = 0; row < progress.size(); ++row) {
      const int percent = progress[row];
      if (percent <= 0 || percent >= 100) continue;
      constexpr int kWidth = 30;
      const int filled = std::min(kWidth, percent * kWidth / 100);
      const std::string name = OneLineName(FileNamePart(media_.Row(row).source));
      char pct[8];
      std::snprintf(pct, sizeof pct, "%3d%%", percent);
      add_line("  [" + std::string(static_cast<size_t>(filled), '#') +
               std::string(static_cast<size_t>(kWidth - filled), '.') + "] " + pct + " " + name);
    }
    std::cout << out << std::flush;
  }

  TMediaController& media_;
  bool terminal_;
  std::string status_;
  std::string time_left_;
  int handled_interrupts_ = 0;
  bool told_still_cancelling_ = false;
  std::vector<int> live_widths_;  // the columns of each live line drawn
  std::mutex log_mutex_;          // guards log_lines_, filled on worker threads
  std::vector<std::string> log_lines_;
  std::chrono::steady_clock::time_point last_draw_{};
};

int RunConvert(const std::vector<std::string>& args) {
  // --stats is convert's own; the rest are the options it shares with plan.
  bool stats = false;
  bool again = false;        // convert rows whose new file is there from an earlier run
  bool skip_larger = false;  // leave out rows that would not get smaller
  bool copy_larger = false;  // copy rows that would not get smaller unchanged
  bool replace = false;      // replace new files from an earlier run at another rate
  bool no_space_check = false;  // start even when the new files do not fit
  std::vector<std::string> shared;
  bool options_ended = false;
  for (const auto& arg : args) {
    if (!options_ended && arg == "--stats") {
      stats = true;
      continue;
    }
    if (!options_ended && arg == "--again") {
      again = true;
      continue;
    }
    if (!options_ended && arg == "--skip-larger") {
      skip_larger = true;
      continue;
    }
    if (!options_ended && arg == "--copy-larger") {
      copy_larger = true;
      continue;
    }
    if (!options_ended && arg == "--replace") {
      replace = true;
      continue;
    }
    if (!options_ended && arg == "--no-space-check") {
      no_space_check = true;
      continue;
    }
    if (arg == "--") options_ended = true;
    shared.push_back(arg);
  }
  TListOptions options;
  std::string error;
  if (!ParseListOptions(shared, TListOptionSet{.json = false, .jobs = true}, options, error))
    return UsageError("convert: " + error);
  // --again looks for no earlier file, so it would have nothing to replace.
  if (again && replace) return UsageError("convert: --replace cannot be used with --again");
  // Rows that would not get smaller are either left out or copied.
  if (skip_larger && copy_larger) return UsageError("convert: --copy-larger cannot be used with --skip-larger");
  if (const int status = RequireFFmpegComponents(); status != kExitOk) return status;

  TInterruptGuard interrupt_guard;
  TLoopDispatcher main_thread;
  TTaskPool pool(options.jobs);
  TCliPrompts prompts;
  if (skip_larger) prompts.larger_files = TLargerFilesAnswer::SkipThem;
  if (copy_larger) prompts.larger_files = TLargerFilesAnswer::CopyUnchanged;
  if (replace) prompts.earlier_results = TEarlierResultsAnswer::Replace;
  if (no_space_check) prompts.space_answer = TSpaceAnswer::ConvertAnyway;
  TCliListView list_view;
  TMediaController controller(prompts, list_view);
  TCliBatchView view(controller, ::isatty(STDOUT_FILENO) != 0);
  // FFmpeg's warnings and errors (its information too with --verbose) go to
  // standard error, one whole line each, naming the file being converted:
  // several files convert at once. On a terminal they wait for the view,
  // which writes them between its redrawings of the live lines.
  view.RouteFFmpegLog();
  TBatchScheduler scheduler(controller, view, prompts, main_thread, pool);
  scheduler.SetSkipConverted(!again);

  // Listing a large tree or a large file takes long: a signal ends it at once.
  controller.SetCancelCheck([] { return InterruptCount() > 0; });
  const TListBuildResult built = BuildList(controller, options);
  controller.SetCancelCheck({});
  if (InterruptCount() > 0) {
    std::cerr << "brimtavel-cli: " << SignalName(InterruptExitStatus()) << ": listing cancelled\n";
    return InterruptExitStatus();
  }
  if (!built.device_refusal.empty()) return UsageError("convert: " + built.device_refusal);

  // --fit chooses the rate before anything is looked for or converted; when
  // nothing fits, nothing is converted.
  TFitResult fit;
  if (options.fit && !ApplyFit(controller, options, skip_larger, std::cout, fit, copy_larger)) return kExitFailed;
  std::cout.flush();

  const size_t rows = controller.RowCount();
  if (rows > 0) {
    const TStartResult started = scheduler.Start();
    if (started.outcome == TStartOutcome::NotEnoughSpace && prompts.short_of_space) {
      const TSpaceNeed& need = *prompts.short_of_space;
      std::cerr << "brimtavel-cli: not enough space"
                << (need.output_folder ? " in the output folder " + OneLineName(need.folder) : std::string()) << ": "
                << NotEnoughSpaceText(need) << " Nothing was converted; --no-space-check converts anyway.\n";
      return kExitFailed;
    }
    if (!started.Started()) {
      std::cerr << "brimtavel-cli: " << started.warning << "\n";
      return kExitFailed;  // the output folder failed its check
    }
    // The batch runs on the pool; this thread serves what it posts until it
    // has ended, and a signal cancels it.
    while (scheduler.BatchRunning()) {
      main_thread.ServeFor(std::chrono::milliseconds(50));
      if (view.CancelRequested()) scheduler.StopConv();
    }
    view.Finish();
  }

  // The counts are the window's (a row that is not valid is never counted
  // as cancelled); the bytes are those of the files converted now.
  const TBatchTotals& totals = scheduler.LastTotals();
  const int converted = totals.converted, failed = totals.failed, skipped = totals.not_valid,
            cancelled = totals.cancelled;
  int max_publications = 0;
  int64_t bytes_before = 0, bytes_after = 0;
  const auto& results = scheduler.RowResults();
  for (size_t row = 0; row < results.size(); ++row) {
    const TRowResult& r = results[row];
    max_publications = std::max(max_publications, r.publications);
    if (r.outcome != TRowOutcome::Converted) continue;
    bytes_before += std::max<int64_t>(FileSize(controller.Row(row).source), 0);
    bytes_after += std::max<int64_t>(r.out_bytes, 0);
  }
  // Files made larger (or no smaller) than their sources are named.
  for (size_t row = 0; row < results.size(); ++row) {
    const TRowResult& r = results[row];
    if (r.outcome != TRowOutcome::Converted) continue;
    const int64_t before = FileSize(controller.Row(row).source);
    if (before >= 0 && r.out_bytes >= before)
      std::cout << "not smaller: " << OneLineName(controller.Row(row).source) << " (" << before << " -> "
                << r.out_bytes << " bytes)\n";
  }
  // Kept files stay at the rate they were made at: say so, and how to change it.
  if (prompts.earlier_count > 0 && !replace) {
    const bool one = prompts.earlier_count == 1;
    std::cout << "kept " << prompts.earlier_count << (one ? " file" : " files") << " converted before at "
              << prompts.earlier_rate << " (--replace converts " << (one ? "it" : "them") << " at "
              << BitrateChoiceTexts()[static_cast<size_t>(controller.Rate())] << ")\n";
  }
  std::cout << converted << " converted, " << failed << " failed, " << skipped
            << " skipped (not valid), " << cancelled << " cancelled; " << bytes_before
            << " bytes before, " << bytes_after << " bytes after ("
            << SizeString(bytes_before) << " -> " << SizeString(bytes_after) << ")\n";
  if (stats)
    std::cout << "stats: files " << results.size() << ", most progress publications for one file "
              << max_publications << ", workers " << pool.WorkerCount() << "\n";
  // Last, the line the window's status bar shows after a batch.
  if (!results.empty()) std::cout << BatchSummaryText(scheduler.LastTotals()) << "\n";
  std::cout.flush();

  if (InterruptCount() > 0) return InterruptExitStatus();
  const bool bad = failed > 0 || skipped > 0 || built.Incomplete();
  return bad ? kExitFailed : kExitOk;
}

const TCommandRegistration kRegistration({
    "convert",
    "convert every listed file at the chosen rate, several at a time",
    "usage: brimtavel-cli convert [OPTIONS] PATH...\n"
    "       brimtavel-cli convert [OPTIONS] [-0] --files-from FILE [PATH...]\n"
    "\n"
    "Lists the files as \"plan\" does (a folder PATH is walked with all its\n"
    "subfolders), checks that the output folder can be written, then converts every\n"
    "row on the task pool. New files are named \".lite.mp3\" (unless --original-names)\n"
    "and never replace an existing file (a time-stamped name is used instead; only\n"
    "--replace puts a new file in place of its own earlier one); they carry the\n"
    "source's ID3v1 and ID3v2 tags. Rows that are not valid MPEG audio are skipped.\n"
    "Each file is written under a hidden name ending in \".brimtavel-part\" beside\n"
    "its final one and gets its final name only complete with its tags; such files\n"
    "left by a run that was killed are removed by the next run into the folder.\n"
    "Runs may share a folder: a file another live run is converting is left to it\n"
    "(\"left to another run\"), so each source is converted once.\n"
    "\n"
    "While it runs it shows the status line (\"37% completed (3/12)\") and, on a\n"
    "terminal, a progress bar per running file; every finished file gets a line,\n"
    "a failed one with its reason. At the end a line of counts: converted, failed,\n"
    "skipped (not valid), cancelled, bytes before and after (of the converted files),\n"
    "and last the summary the window shows too, e.g. \"12 converted, 2 done before,\n"
    "1 failed \u2014 51.3 Mb \u2192 30.2 Mb (41 % saved)\". A name holding a control\n"
    "character (a newline, a tab) is shown in double quotes with C's escapes, so\n"
    "that every file keeps one line. A file whose new name would be longer than its\n"
    "folder allows fails before anything is converted.\n"
    "FFmpeg's warnings and errors go to standard error, one line each, beginning\n"
    "with the file being converted (with --verbose before the command, its\n"
    "information lines too).\n"
    "\n"
    "Ctrl-C, SIGTERM, SIGHUP and SIGPIPE cancel as the Cancel button does (also\n"
    "while the list is built): waiting files never start, running ones stop at\n"
    "their next packet and leave no file. A second signal does not cut that short.\n"
    "\n"
    "A file whose own new file is there from an earlier run is not converted again\n"
    "but kept and reported \"done before\", so running the same command again\n"
    "finishes only what is left and creates nothing more. Its own new file is the\n"
    "one under its planned name, or under that name's time-stamped forms, that\n"
    "carries exactly the source's tags and plays as long as it (within a second);\n"
    "a file is taken for one source only. Such a file made at another rate than\n"
    "the chosen one is kept as well, and a line says how many were kept, unless\n"
    "--replace: they are converted again, each new file then taking its earlier\n"
    "file's name and place. Files that would not get smaller at the chosen rate\n"
    "are converted and named at the end, unless --skip-larger (they are left out)\n"
    "or --copy-larger: each is then copied unchanged, byte for byte, to its new\n"
    "name, through the same hidden file, and reported \"copied unchanged\"; a file\n"
    "there that holds exactly its source's bytes is its own new file too, so a\n"
    "run again keeps it as done before, whatever the rate.\n"
    "\n"
    "options:\n"
    "  --rate CHOICE   one of the 24 choices: index 0-23, its text (\"128 kbps\",\n"
    "                  \"VBR Quality 2, High Quality\") or 128k / V2; default 7 (\"96 kbps\")\n"
    "  --to-source     new files beside their sources (the default without --out)\n"
    "  --out DIR       new files in DIR (created if missing)\n"
    "  --keep-tree     with --out: copy each source's folder path under DIR/ResizedFiles\n"
    "  --tree-below-added  with --out: copy the folder tree below each folder PATH\n"
    "                  into DIR (PATH Music: Music/Artist/Album/a.mp3 goes to\n"
    "                  DIR/Artist/Album/); a file PATH goes to DIR itself; not\n"
    "                  with --keep-tree\n"
    "  --original-names  with --out: the new files keep their sources' file names\n"
    "                  (no .lite); a file whose name is taken gets a time-stamped\n"
    "                  name without .lite\n"
    "  --jobs N        at most N conversions at once (default: the number of cores)\n"
    "  --files-from FILE  also take the names listed in FILE (- for standard input),\n"
    "                  one a line, relative ones from the current folder; empty lines\n"
    "                  are skipped; a line beginning with \"{\" is a row of\n"
    "                  \"plan --json\" (its path is taken, the summary skipped).\n"
    "                  A listed name counts as a PATH argument does: a missing\n"
    "                  .mp3 file is a row that is not valid. Large lists can be cut\n"
    "                  into parts for several runs or hosts (GNU parallel --pipe)\n"
    "  -0, --null      with --files-from: the names end in NUL (find -print0), and\n"
    "                  each is taken as it is\n"
    "  --stats         one more line: the most progress publications of one file\n"
    "  --again         convert files whose new file is there from an earlier run\n"
    "                  again, to new time-stamped names\n"
    "  --replace       convert files whose new file from an earlier run has another\n"
    "                  rate again, in place of that file\n"
    "  --skip-larger   leave out files that would not get smaller\n"
    "  --copy-larger   copy files that would not get smaller unchanged to their new\n"
    "                  names (not with --skip-larger)\n"
    "  --no-space-check  convert even when the new files do not fit where they go\n"
    "  --fit SIZE      convert at the highest constant rate at which the new files\n"
    "                  fit into SIZE: 8 GB, 700 MB, 3.5 GiB, 500MiB (kB, MB, GB, TB\n"
    "                  are powers of 1000, as sticks are sold; KiB, MiB, GiB, TiB\n"
    "                  powers of 1024; case ignored; no unit: bytes); not with --rate\n"
    "  --fit free      the same for the free space where the new files go\n"
    "\n"
    "--tree-below-added and --original-names make a copy for a device such as a\n"
    "USB stick: with both, PATH Music gives DIR/Artist/Album/01 Title.mp3. They\n"
    "are wrong usage (exit status 2) unless DIR stands apart from the list: DIR is\n"
    "no folder PATH nor the folder of a listed file, lies inside none of them and\n"
    "holds none of them, so that no new file can take a source's place.\n"
    "\n"
    "--fit counts the estimated new files of every listed file to convert (with\n"
    "--skip-larger not those that would not get smaller at a rate, with\n"
    "--copy-larger those at their own sizes) and prints the\n"
    "rate chosen first: \"At 160 kbps the 412 files need 3.71 GB (3.46 GiB) of\n"
    "3.90 GB (3.63 GiB)\". Files done before are only known once the batch looks\n"
    "at the output folder, so they count as files to convert. With \"free\" each\n"
    "file counts in whole blocks of the file system; beside their sources, the\n"
    "least free space of the folders the files go to is taken. When not even\n"
    "32 kbps fits, that is said and nothing is converted (exit status 1).\n"
    "\n"
    "Before converting, the estimated new files of the files left to convert, with\n"
    "a margin of 1 % and one block of the file system a file, are compared with the\n"
    "free space of each file system they go to. When they do not fit, a line names\n"
    "both sizes and the folder (\"The new files need about 62.9 MB (60.0 MiB); the\n"
    "output folder has 20.9 MB (20.0 MiB) free.\") and nothing is converted (exit\n"
    "status 1), unless --no-space-check. A disk that fills up during the batch\n"
    "anyway stops it: the files not yet started are cancelled with one line that\n"
    "says so, the files finished are complete and no unfinished file is left.\n"
    "\n"
    "exit status: 0 every file converted, copied or done before, 1 a file failed or\n"
    "was not valid (or the output folder cannot be written, or --fit found no rate\n"
    "that fits, or the new files do not fit), 2 wrong usage, 130 cancelled by\n"
    "Ctrl-C, 128 + N cancelled by signal N\n",
    RunConvert,
});

}  // namespace
}  // namespace brim::cli
