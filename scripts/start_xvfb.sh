# Sourced by the scripts that run the window on a display of their own
# (scripts/screenshot.sh, bench/window_listing.sh).
#
# start_xvfb SCREEN WORK: starts Xvfb with a SCREEN ("1280x800") of 24 bits,
# letting it pick a free display number, which it writes to fd 3 once it
# listens; sets xvfb_pid (for the caller's clean-up) and exports DISPLAY.
# Its log goes to WORK/xvfb.log. Exits the script when it does not start.
start_xvfb() {
  local screen=$1 work=$2
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 600); do
    grep -q '^[0-9]' "$work/display" 2>/dev/null && break
    sleep 0.1
  done
  grep -q '^[0-9]' "$work/display" || { cat "$work/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -n 1 "$work/display")"
}
