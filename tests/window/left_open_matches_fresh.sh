#!/usr/bin/env bash
# A panel left open while option225-import replaces its data shows, pixel
# for pixel, what a panel started afresh on the new data shows: both shot
# from the screen of an X server, as a user sees them.
#
#   left_open_matches_fresh.sh OPTION225 OPTION225-IMPORT [SHOTS-FOLDER]
#
# The shots stay in SHOTS-FOLDER when one is given. Needs xvfb-run and
# ImageMagick (import, compare); today is fixed with faketime.
set -euo pipefail
panel=$(realpath "$1") importer=$(realpath "$2")
if [ -z "${DISPLAY_FOR_TEST:-}" ]; then
  # The rest runs again inside an X server of its own.
  exec env DISPLAY_FOR_TEST=1 xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" "$0" "$@"
fi

work=$(mktemp -d)
shots=${3:-$work/shots}
mkdir -p "$shots"
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A daily history of 1004 on weekdays from 2021-01-04, `days` long: a wave
# with a slow rise, so that a longer history moves every figure.
history() {
  awk -v days="$1" 'BEGIN {
    print "Date,Open,High,Low,Close,Volume"
    t = mktime("2021 01 04 12 00 00"); last = 27000
    for (i = 0; i < days; t += 86400) {
      if (strftime("%u", t) > 5) continue
      first = last; last = 27000 + 1800 * sin(i / 23) + 900 * sin(i / 7) + 4 * i
      high = (first > last ? first : last) + 60; low = (first < last ? first : last) - 60
      printf "%s,%.2f,%.2f,%.2f,%.2f,%d\n", strftime("%Y-%m-%d", t), first, high, low, last, 1000000 + 1000 * (i % 37)
      i++
    }
  }'
}

# The screen once it has stood still: two shots in a row alike and not
# the empty screen.
settled_shot() {
  local out=$1 previous=$work/previous.png deadline=$((SECONDS + 30))
  while [ $SECONDS -lt $deadline ]; do
    sleep 0.2
    import -window root "$out"
    if [ -f "$previous" ] && compare -metric AE "$out" "$previous" null: 2>/dev/null &&
       ! compare -metric AE "$out" "$empty" null: 2>/dev/null; then
      rm -f "$previous"
      return 0
    fi
    cp "$out" "$previous"
  done
  echo "the screen never settled" >&2
  return 1
}

start_panel() {
  (cd "$work/folder" && exec env FAKETIME="@2026-12-10 12:00:00" LD_PRELOAD="/usr/\$LIB/faketime/libfaketime.so.1" \
     LANG=C.UTF-8 "$panel") &
  pid=$!
}

stop_panel() {
  kill "$pid" && wait "$pid" 2>/dev/null || true
  pid=
}

# AE, the number of pixels that differ.
differing_pixels() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

mkdir -p "$work/folder"
history 380 > "$work/old.csv"
history 400 > "$work/new.csv"
empty=$work/empty.png
import -window root "$empty"
"$importer" --out "$work/folder/data" 1004="$work/old.csv" > /dev/null

start_panel
settled_shot "$shots/before.png"
"$importer" --out "$work/folder/data" --force 1004="$work/new.csv" > /dev/null
# Wait for the update, then for the screen to settle.
deadline=$((SECONDS + 30))
while [ $SECONDS -lt $deadline ]; do
  sleep 0.2
  import -window root "$shots/left_open.png"
  [ "$(differing_pixels "$shots/before.png" "$shots/left_open.png")" != 0 ] && break
done
settled_shot "$shots/left_open.png"
stop_panel

start_panel
settled_shot "$shots/fresh.png"
stop_panel

changed=$(differing_pixels "$shots/before.png" "$shots/left_open.png")
different=$(differing_pixels "$shots/left_open.png" "$shots/fresh.png")
echo "pixels changed by the update: $changed; pixels apart from a fresh start: $different"
[ "$changed" != 0 ] && [ "$different" = 0 ]
