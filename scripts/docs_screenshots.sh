#!/usr/bin/env bash
# Retakes every picture of the window in docs/ with scripts/screenshot.sh:
# the README's own, the desktop's dark theme, and the two longest languages
# (German and Russian) at scale 1 and at scale 2 on a 1920x1080 screen, where
# a layout that cannot hold its texts shows first. BUILD_DIR is passed on.
#
#   scripts/docs_screenshots.sh
set -euo pipefail
cd "$(dirname "$0")/.."
shot=scripts/screenshot.sh

"$shot" docs/screenshot.png
THEME=dark "$shot" docs/screenshot-dark.png
# The session's language and its numbers, as a German or Russian desktop sets them.
for lang in de ru; do
  locale=${lang}_${lang^^}.UTF-8
  LANGUAGE=$lang LANG=$locale "$shot" "docs/screenshot-$lang.png"
  LANGUAGE=$lang LANG=$locale SCALE=2 SCREEN=1920x1080 "$shot" "docs/screenshot-$lang-scale2.png"
done
