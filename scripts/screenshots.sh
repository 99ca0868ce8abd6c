#!/usr/bin/env bash
# Writes pictures of the windows, for review, to build/screenshots/ (needs a build; runs under Xvfb).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VANTOR_BUILD_DIR:-$root/build}
export VANTOR_SCREENSHOTS=$build/screenshots VANTOR_TEST_TMP=$build/test-tmp QT_QPA_PLATFORM=xcb
mkdir -p "$VANTOR_SCREENSHOTS"
# One virtual display for every test program; each writes the pictures of its own windows.
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  for t in "$0"/bin/test_*; do "$t" --gtest_filter="*Screenshot*" >/dev/null; done' "$build"
# Prints are written as PDF files (the voucher prints and later reports): each page becomes a PNG picture.
for pdf in "$VANTOR_SCREENSHOTS"/*.pdf; do
  [[ -e "$pdf" ]] || continue
  pdftoppm -png -r 96 "$pdf" "${pdf%.pdf}"
done
ls "$VANTOR_SCREENSHOTS"
