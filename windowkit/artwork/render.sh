#!/usr/bin/env bash
# Renders the windows' artwork from its SVG sources into the PNGs that the
# window embeds, at the pixel sizes of their controls at 96 dpi. Needs
# rsvg-convert (librsvg2-bin), ImageMagick and the IPA
# Gothic font (fonts-ipafont-gothic); the build only uses the PNGs.
set -euo pipefail
cd "$(dirname "$0")"
rsvg-convert -w 724 -h 120 banner.svg -o banner.png
rsvg-convert -w 373 -h 34 title.svg -o title.png
# The window icon is a 256-colour picture.
rsvg-convert -w 32 -h 32 icon.svg | /usr/bin/convert - -strip PNG8:icon.png
/usr/bin/convert banner.png -strip banner.png
/usr/bin/convert title.png -strip title.png
