#!/usr/bin/env bash
# Renders the panel's artwork from its SVG sources into the PNGs that the
# window embeds. Needs rsvg-convert (librsvg2-bin), ImageMagick and the IPA
# Gothic font (fonts-ipafont-gothic); the build only uses the PNGs.
set -euo pipefail
cd "$(dirname "$0")"
rsvg-convert -w 798 -h 120 banner.svg -o banner.png
rsvg-convert -w 406 -h 51 title.svg -o title.png
# The window icon is a 256-colour picture.
rsvg-convert -w 32 -h 32 icon.svg | convert - -strip PNG8:icon.png
convert banner.png -strip banner.png
convert title.png -strip title.png
