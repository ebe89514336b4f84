// Lines drawn in place on a terminal (the live bars of "convert"): each one is
// cut to the terminal's width, so that none wraps and the redraw always knows
// how many rows to go back over.
#pragma once

#include <string>
#include <string_view>

namespace brim::cli {

// A name (or a text holding one) as a line of output shows it: as it is,
// unless a control character would split the line (a newline) or drive the
// terminal (an escape), or it begins with a double quote; then in double
// quotes with C's escapes: \n, \r, \t, \", \\ and \xHH for any other
// control byte. Bytes from 0x80 on are left as they are.
std::string OneLineName(std::string_view name);

// The columns of the terminal on fd, 0 when it is no terminal or does not say.
int TerminalColumns(int fd);

// The columns text takes at most: one per character, two for every character
// from U+1100 on (wide East Asian letters and emoji take two; counting all of
// them so only ever overestimates), one per byte that is not UTF-8.
int DisplayColumns(std::string_view text);

// text cut at a character boundary so that it takes at most columns columns.
std::string CutToColumns(std::string_view text, int columns);

// The terminal rows a line of width columns takes on a terminal columns wide
// that wraps (and, when resized, reflows) long lines; at least 1.
int RowsFor(int width, int columns);

}  // namespace brim::cli
