// The page's scripts share nothing but one namespace, created here and
// handed to each script as `page`: each puts what it offers the others
// under a name of its own (page.data, page.panel, page.chart...) and takes
// what it needs from there. Classic scripts rather than modules, which a
// page opened from file:// or as one file could not load.
"use strict";

self.option225Page = {
  // A design font's size in CSS pixels: its points at 96 dots an inch.
  fontPixels: (font) => (font.points * 96) / 72,
};
