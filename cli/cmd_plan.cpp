// brimtavel-cli plan: the rows, size texts, colour classes, counters and totals
// the window would show for a set of files and folders, without converting.
#include <cstdio>
#include <iostream>
#include <string>

#include "cli/commands.h"
#include "cli/json_text.h"
#include "cli/list_options.h"
#include "cli/terminal_lines.h"
#include "media/colour_class.h"
#include "media/media_controller.h"
#include "media/path_text.h"
#include "media/size_fit.h"

namespace brim::cli {

namespace {

// Works in a fixed order: parse the options, fill the controller's list, settle the rate when
// --fit is given, print the rows, then print the summary. Wrong usage and a failed fit return
// before the first row. Trouble with a single row does not stop the run; it is remembered and
// decides the exit status at the end.
int RunPlan(const std::vector<std::string>& args) {
  TListOptions options;
  std::string error;
  // The option set accepts --json but no jobs option, since nothing is converted here. The error
  // text comes back without the command's name, so it is added here.
  if (!ParseListOptions(args, TListOptionSet{.json = true, .jobs = false}, options, error))
    return UsageError("plan: " + error);

  // Declared before the controller, which is handed both: locals are destroyed in reverse order,
  // so the prompts and the view outlast it.
  TCliPrompts prompts;
  TCliListView view;
  TMediaController controller(prompts, view);
  const TListBuildResult built = BuildList(controller, options);
  // A refused device folder counts as wrong usage (status 2) and ends the command at once. Other
  // list problems let the plan go on and are asked for through built.Incomplete() at the end.
  if (!built.device_refusal.empty()) return UsageError("plan: " + built.device_refusal);
  // The rate the new files fit at, before any row is shown: the rows are
  // estimated at it. Its line opens the text; beside JSON rows it goes to
  // standard error, and the summary object holds it.
  TFitResult fit;
  // Without --fit the && skips ApplyFit and fit keeps its initial state, so it may only be read
  // under options.fit, as the summary does.
  if (options.fit && !ApplyFit(controller, options, false, options.json ? std::cerr : std::cout, fit))
    return kExitFailed;

  // The same rows feed the printed lines, the counters and the totals, so the summary agrees with
  // the lines above it.
  const TMediaRows& rows = controller.Rows();
  // Once set it stays set. A row with a name problem is still printed and counted; only the exit
  // status changes.
  bool unnamable = false;
  for (size_t row = 0; row < rows.size(); ++row) {
    const TMediaRow& r = rows[row];
    // A row that could not be converted under its planned name says why now.
    if (const std::string problem = controller.NameProblem(row); !problem.empty()) {
      // The problem text can hold a file name, so it is made one line too. It goes to standard
      // error, which leaves standard output with exactly one line per row.
      std::cerr << "brimtavel-cli: " << OneLineName(problem) << "\n";
      unnamable = true;
    }
    // Worked out once for both output forms, so a row has the same size text and class with and
    // without --json.
    const std::string sizeText = SizeCellText(r);
    const char* cls = ColorClassName(ColorItemOf(r));
    if (options.json) {
      // Rows are numbered from 0. JsonPathFields writes its own leading comma and may add a
      // second, "_hex" field, so no separator stands before it. The class name is one of a few
      // plain words and goes between quotes without escaping.
      std::cout << "{\"row\": " << row << JsonPathFields("path", r.source)
                << ", \"type\": " << JsonString(RowTypeText(r.type)) << ", \"in_size\": " << r.size
                << ", \"in_len\": " << r.seconds << ", \"out_size\": " << r.new_size
                << JsonPathFields("out_path", NewPathText(r))
                << ", \"size_text\": " << JsonString(sizeText) << ", \"class\": \"" << cls << "\"}\n";
    } else {
      // One line per row, whatever the names hold (a tab or a newline).
      std::cout << OneLineName(NewPathText(r)) << '\t' << sizeText << '\t' << cls << '\t'
                << OneLineName(r.source) << '\n';
    }
  }

  const TColorCounts counts = CountColorClasses(rows);
  const TColorCounterTexts texts = ColorCounterTexts(counts);
  const TMeters meters = ComputeMeters(rows);
  const std::string header = FilesCountText(rows.size());
  // Row objects and the summary are separate JSON objects, one per line, not an array. A script
  // tells the last one by its "summary" key, which no row object has.
  if (options.json) {
    std::cout << "{\"summary\": true, \"files\": " << rows.size() << ", \"green\": " << counts.green
              << ", \"yellow\": " << counts.yellow << ", \"red\": " << counts.red
              << ", \"not_valid\": " << counts.not_valid << ", \"header_text\": " << JsonString(header)
              << ", \"old_total\": " << meters.old_total << ", \"new_total\": " << meters.new_total
              << ", \"old_text\": " << JsonString(meters.old_text) << ", \"new_text\": " << JsonString(meters.new_text)
              << ", \"bar\": \"" << ColorClassName(meters.bar) << "\", \"old_bar_width\": " << meters.old_bar_width
              << ", \"new_bar_width\": " << meters.new_bar_width;
    // The summary object is still open here, so that "fit" can be added as its last member; the
    // brace after this block closes it in either case.
    if (options.fit) {
      // The choice is used as an index only when the outcome is Fits. With another outcome the
      // rate is an empty string and the table is not touched.
      const std::string rate =
          fit.outcome == TFitResult::Fits ? BitrateChoiceTexts()[static_cast<size_t>(fit.choice)] : std::string();
      std::cout << ", \"fit\": {\"rate\": " << JsonString(rate) << ", \"files\": " << fit.files
                << ", \"needed\": " << fit.needed << ", \"limit\": " << fit.limit
                << ", \"text\": " << JsonString(FitResultText(fit)) << "}";
    }
    std::cout << "}\n";
  } else {
    // With no invalid row the "not valid" line takes its fixed text from here instead of from the
    // counter texts. The bar widths are printed beside their full width; the help text below gives
    // that as the number 242, so a change of kMetersDefaultSize needs a change there as well.
    std::cout << header << '\n'
              << "  green: " << texts.green << '\n'
              << "  yellow: " << texts.yellow << '\n'
              << "  red: " << texts.red << '\n'
              << "  not valid: " << (counts.not_valid ? texts.not_valid : std::string("0 corrupted files")) << '\n'
              << meters.old_text << '\n'
              << meters.new_text << '\n'
              << "bars (of " << kMetersDefaultSize << "): old " << meters.old_bar_width << ", new "
              << meters.new_bar_width << " " << ColorClassName(meters.bar) << '\n';
  }
  // Hands over what is still buffered before the command returns its status.
  std::cout.flush();

  // Yellow and red rows are no failure. For example, three rows of which one is not valid print
  // three lines and the full summary, and the command still ends with 1.
  const bool failed = counts.not_valid > 0 || unnamable || built.Incomplete();
  return failed ? kExitFailed : kExitOk;
}

// Constructing this static object is what registers the command. The values follow the field order
// of TCommand: name, synopsis, help, run. The help text spells out the column order, the exit
// statuses and the summary's contents, so it has to change together with RunPlan.
const TCommandRegistration kRegistration({
    "plan",
    "show the rows, sizes, colour classes and totals the window would show",
    "usage: brimtavel-cli plan [OPTIONS] [--json] PATH...\n"
    "       brimtavel-cli plan [OPTIONS] [--json] [-0] --files-from FILE [PATH...]\n"
    "\n"
    "Lists the files as the window would (a folder PATH is walked with all its\n"
    "subfolders, other PATHs must end in .mp3) and prints one line per row in list\n"
    "order: the planned new path, the size text (\"4.8 Mb | 3 Mb\", or the type text\n"
    "such as \"Not valid\"), the colour class (green, yellow, red, not-valid) and the\n"
    "source path, separated by tabs (a path holding a control character, such as a\n"
    "tab or a newline, in double quotes with C's escapes); then the file count, the\n"
    "colour counters, the old and new totals and the widths of the two size bars\n"
    "(full width 242).\n"
    "Nothing is converted or created.\n"
    "\n"
    "options:\n"
    "  --rate CHOICE   one of the 24 choices: index 0-23, its text (\"128 kbps\",\n"
    "                  \"VBR Quality 2, High Quality\") or 128k / V2; default 7 (\"96 kbps\")\n"
    "  --to-source     new files beside their sources (the default without --out)\n"
    "  --out DIR       new files in DIR\n"
    "  --keep-tree     with --out: copy each source's folder path under DIR/ResizedFiles\n"
    "  --tree-below-added  with --out: copy the folder tree below each folder PATH\n"
    "                  into DIR (PATH Music: Music/Artist/Album/a.mp3 goes to\n"
    "                  DIR/Artist/Album/); a file PATH goes to DIR itself; not\n"
    "                  with --keep-tree\n"
    "  --original-names  with --out: the new files keep their sources' file names\n"
    "                  (no .lite); a file whose name is taken gets a time-stamped\n"
    "                  name without .lite\n"
    "  --fit SIZE      choose the highest constant rate at which the new files fit\n"
    "                  into SIZE: 8 GB, 700 MB, 3.5 GiB, 500MiB (kB, MB, GB, TB are\n"
    "                  powers of 1000, as sticks are sold; KiB, MiB, GiB, TiB powers\n"
    "                  of 1024; case ignored; no unit: bytes); not with --rate\n"
    "  --fit free      the same for the free space where the new files go\n"
    "  --json          one JSON object per row, then one summary object\n"
    "  --files-from FILE  also take the names listed in FILE (- for standard input),\n"
    "                  as \"convert --files-from\" does\n"
    "  -0, --null      with --files-from: the names end in NUL (find -print0)\n"
    "\n"
    "--tree-below-added and --original-names make a copy for a device such as a\n"
    "USB stick: with both, PATH Music gives DIR/Artist/Album/01 Title.mp3. They\n"
    "are wrong usage (exit status 2) unless DIR stands apart from the list: DIR is\n"
    "no folder PATH nor the folder of a listed file, lies inside none of them and\n"
    "holds none of them, so that no new file can take a source's place.\n"
    "\n"
    "A folder below a PATH that cannot be read is skipped with a warning on\n"
    "standard error, and the rest is listed. Files named *.lite.mp3 (this\n"
    "program's own results) are left out of a walk, but taken when named.\n"
    "\n"
    "A row whose new name would be longer than its folder allows (a file name\n"
    "near 255 bytes) is named with the reason on standard error; it could not be\n"
    "converted.\n"
    "\n"
    "With --fit the rows are estimated at the rate chosen, and one line before them\n"
    "says so, sizes in decimal units with the binary ones in brackets: \"At 160 kbps\n"
    "the 412 files need 3.71 GB (3.46 GiB) of 3.90 GB (3.63 GiB)\" (with --json on\n"
    "standard error, and in the summary object as \"fit\"). Only the constant rates\n"
    "are candidates: a VBR file's size is an average. When not even 32 kbps fits,\n"
    "that is said on standard error and nothing else is printed (exit status 1).\n"
    "\n"
    "exit status: 0, 1 when a row is not valid or its new name is too long, a PATH\n"
    "could not be listed or a folder was skipped, or --fit found no rate that fits,\n"
    "2 wrong usage\n",
    RunPlan,
});

}  // namespace

}  // namespace brim::cli
