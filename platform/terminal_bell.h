// The terminal bell: one BEL character to whichever of standard error and
// standard output is a terminal (standard error first); nothing when neither is.
#pragma once

namespace brim {

// Returns the descriptor written to, or -1 when no terminal was found.
int RingTerminalBell();

}  // namespace brim
