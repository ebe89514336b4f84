// What the list shows beside its rows: the counters, the totals and the
// output folder. The rows themselves reach a view through the list's table
// model (TFileListModel). Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "media/colour_class.h"

namespace brim {

// The counters and the size meters, worked out together after every change
// of the rows, their sizes or their classes.
struct TListSummary {
  std::string files_count_text;  // "<n> files total:"
  TColorCounts counts;
  TColorCounterTexts counter_texts;
  TMeters meters;
};

class IListView {
 public:
  virtual ~IListView() = default;

  // The colour counters and the totals with their bars.
  virtual void ShowSummary(const TListSummary& summary) = 0;
  // The header above the counters ("<n> files total:"): shown when the row
  // set changes, not when only sizes or classes do.
  virtual void ShowFilesCount(const std::string& text) = 0;
  // The output folder box's text and its drop-down history, newest first.
  virtual void ShowOutputFolder(const std::string& text, const std::vector<std::string>& history) = 0;
  // A listing in the background: running with found files handed over so
  // far (shown as they arrive), then once not running when it has ended
  // (found: all it listed).
  virtual void ShowListing(bool running, int64_t found) {
    (void)running;
    (void)found;
  }
};

}  // namespace brim
