// The chart view's drawing on canvases, as the desktop chart draws: a pane
// with its axes, labels and legend around what its contents draw, and the
// lines and texts they are made of.
"use strict";

((page) => {
  const DAY = 86400000; // the core's dates are days since 1970-01-01
  const MARGIN = 4; // around each pane, as the desktop's
  const GRID = "#E2E2E2";
  const LABEL = "#000000";
  const LEADER_COLOUR = "#808080";
  const LEADER = 12; // room for the leader line of a label moved off its price

  const pixels = page.fontPixels;
  const cssFont = (font) => `${font.bold ? "bold " : ""}${pixels(font)}px "${font.family}"`;
  const pad2 = (n) => String(n).padStart(2, "0");
  const dateText = (day) => {
    const date = new Date(day * DAY);
    return `${date.getUTCFullYear()}/${pad2(date.getUTCMonth() + 1)}/${pad2(date.getUTCDate())}`;
  };
  const withAlpha = (hex, alpha) => {
    const n = parseInt(hex.slice(1), 16);
    return `rgba(${n >> 16}, ${(n >> 8) & 255}, ${n & 255}, ${alpha})`;
  };
  const element = (tag, className, text) => {
    const made = document.createElement(tag);
    if (className) made.className = className;
    if (text !== undefined) made.textContent = text;
    return made;
  };

  // A canvas of `size` CSS pixels, sharp on any screen.
  const canvasOf = (id, [width, height]) => {
    const canvas = element("canvas", "chart-pane");
    canvas.id = id;
    const ratio = window.devicePixelRatio || 1;
    canvas.width = Math.round(width * ratio);
    canvas.height = Math.round(height * ratio);
    canvas.style.width = `${width}px`;
    canvas.style.height = `${height}px`;
    const context = canvas.getContext("2d");
    context.scale(ratio, ratio);
    return { canvas, context, width, height };
  };

  // Writes `text` at (x, y) in the context's font, alignment and transform,
  // and notes on the canvas the box it takes in CSS pixels, `kind` saying
  // which texts it belongs to: what a reader of the picture can ask for.
  const writeText = (g, text, x, y, kind) => {
    g.fillText(text, x, y);
    const m = g.measureText(text);
    const corners = [
      [x - m.actualBoundingBoxLeft, y - m.actualBoundingBoxAscent],
      [x + m.actualBoundingBoxRight, y + m.actualBoundingBoxDescent],
      [x - m.actualBoundingBoxLeft, y + m.actualBoundingBoxDescent],
      [x + m.actualBoundingBoxRight, y - m.actualBoundingBoxAscent],
    ].map(([px, py]) => new DOMPoint(px, py).matrixTransform(g.getTransform()));
    const ratio = window.devicePixelRatio || 1;
    const xs = corners.map((point) => point.x / ratio);
    const ys = corners.map((point) => point.y / ratio);
    g.canvas.texts.push({ kind, text, left: Math.min(...xs), right: Math.max(...xs), top: Math.min(...ys), bottom: Math.max(...ys) });
  };
  const startTexts = (canvas) => {
    canvas.texts = [];
  };

  // Where labels that would stand at `wanted` (y, any order) go so that no
  // two come closer than `spacing`, each as near its place as it can be
  // between `top` and `bottom`.
  const stacked = (wanted, spacing, top, bottom) => {
    const order = wanted.map((_, i) => i).sort((a, b) => wanted[a] - wanted[b]);
    const placed = [...wanted];
    let previous = -Infinity;
    for (const i of order) previous = placed[i] = Math.max(wanted[i], previous + spacing, top + spacing / 2);
    let next = Infinity;
    for (const i of [...order].reverse()) next = placed[i] = Math.min(placed[i], next - spacing, bottom - spacing / 2);
    return placed;
  };

  // Evenly spaced ticks over an axis, as many as it asks for.
  const ticks = (min, max, count) => Array.from({ length: count }, (_, i) => min + ((max - min) * i) / (count - 1));

  // One pane: a title, a plot area with value axes on either side and a
  // date axis below (and labels above), a legend under it. `view` holds the
  // shown ranges: left and right in days, one [min, max] per value axis.
  const drawPane = (pane, look, contents, view) => {
    const { context: g, width, height } = pane;
    const small = cssFont(look.smallFont);
    startTexts(pane.canvas);
    g.save();
    g.fillStyle = look.windowBack;
    g.fillRect(0, 0, width, height);
    g.font = small;
    const lineHeight = pixels(look.smallFont) + 4;
    let top = MARGIN + 6;
    if (contents.title) {
      g.font = cssFont(look.headingFont);
      g.fillStyle = LABEL;
      g.textAlign = "center";
      g.textBaseline = "top";
      writeText(g, contents.title, width / 2, top, "title");
      top += pixels(look.headingFont) + 10;
      g.font = small;
    }
    if (contents.topLabels) top += lineHeight;
    const axisLabels = contents.axes.map((axis, i) =>
      ticks(...view.values[i], axis.ticks).map((value) => value.toFixed(axis.decimals)));
    const widest = (texts) => Math.max(0, ...texts.map((text) => g.measureText(text).width));
    const leftWidth = widest(axisLabels[0]);
    const rightTexts = contents.rightLabels ? contents.rightLabels.map((label) => label.text) : axisLabels[1] ?? [];
    const rightWidth = widest(rightTexts) + (contents.rightLabels ? LEADER : 0);
    const legendHeight = contents.legend.length ? lineHeight + 8 : 0;
    const plot = {
      left: MARGIN + 8 + leftWidth + 6,
      right: width - MARGIN - 8 - (rightWidth ? rightWidth + 6 : 0),
      top,
      bottom: height - MARGIN - legendHeight - lineHeight - 8,
    };
    plot.width = plot.right - plot.left;
    plot.height = plot.bottom - plot.top;
    const x = (day) => plot.left + ((day - view.left) / (view.right - view.left)) * plot.width;
    const y = (value, axis = 0) => {
      const [min, max] = view.values[axis];
      return plot.bottom - ((value - min) / (max - min)) * plot.height;
    };

    g.fillStyle = "#FFFFFF";
    g.fillRect(plot.left, plot.top, plot.width, plot.height);
    g.strokeStyle = GRID;
    g.lineWidth = 1;
    const dateTicks = ticks(view.left, view.right, contents.dateTicks);
    g.beginPath();
    for (const day of dateTicks) {
      g.moveTo(Math.round(x(day)) + 0.5, plot.top);
      g.lineTo(Math.round(x(day)) + 0.5, plot.bottom);
    }
    for (const value of ticks(...view.values[0], contents.axes[0].ticks)) {
      g.moveTo(plot.left, Math.round(y(value)) + 0.5);
      g.lineTo(plot.right, Math.round(y(value)) + 0.5);
    }
    g.stroke();

    g.save();
    g.beginPath();
    g.rect(plot.left, plot.top, plot.width, plot.height);
    g.clip();
    contents.draw(g, x, y, plot);
    g.restore();

    // The axes' labels.
    g.font = small;
    g.textBaseline = "middle";
    const valueLabels = (texts, axis, side, colour) => {
      g.fillStyle = colour;
      g.textAlign = side === "left" ? "right" : "left";
      const at = side === "left" ? plot.left - 6 : plot.right + 6;
      ticks(...view.values[axis], contents.axes[axis].ticks).forEach((value, i) => writeText(g, texts[i], at, y(value, axis), side));
    };
    valueLabels(axisLabels[0], 0, "left", contents.axes[0].colour ?? LABEL);
    if (contents.axes[1]) valueLabels(axisLabels[1], 1, "right", contents.axes[1].colour ?? LABEL);
    // The labels at the right, stacked where their prices lie close, each
    // moved one led to its price by a line.
    const [low, high] = view.values[0];
    const rightLabels = (contents.rightLabels ?? []).filter((label) => low < label.value && label.value < high);
    const wanted = rightLabels.map((label) => y(label.value));
    const placed = stacked(wanted, lineHeight, plot.top, plot.bottom);
    const labelLeft = plot.right + 6 + LEADER;
    g.fillStyle = LABEL;
    g.strokeStyle = LEADER_COLOUR;
    g.textAlign = "left";
    rightLabels.forEach((label, i) => {
      if (Math.abs(placed[i] - wanted[i]) >= 1) {
        g.beginPath();
        g.moveTo(plot.right + 1, wanted[i]);
        g.lineTo(plot.right + 6, wanted[i]);
        g.lineTo(labelLeft - 2, placed[i]);
        g.stroke();
      }
      writeText(g, label.text, labelLeft, placed[i], "strike");
    });
    g.fillStyle = contents.topColour ?? LABEL;
    g.textAlign = "center";
    g.textBaseline = "bottom";
    for (const label of contents.topLabels ?? [])
      if (view.left < label.day && label.day < view.right) writeText(g, label.text, x(label.day), plot.top - 3, "top");
    g.fillStyle = LABEL;
    g.textBaseline = "top";
    for (const day of dateTicks) writeText(g, dateText(Math.floor(day)), x(day), plot.bottom + 4, "date");

    // The legend: a small square of each series' colour, then its name.
    const entries = contents.legend.map((entry) => ({ ...entry, width: 14 + g.measureText(entry.name).width + 12 }));
    let at = width / 2 - entries.reduce((sum, entry) => sum + entry.width, 0) / 2;
    const legendY = height - MARGIN - legendHeight / 2 - 2;
    g.textAlign = "left";
    g.textBaseline = "middle";
    for (const entry of entries) {
      g.fillStyle = entry.colour;
      g.fillRect(at, legendY - 4, 8, 8);
      g.strokeStyle = "#808080";
      g.strokeRect(at + 0.5, legendY - 3.5, 7, 7);
      g.fillStyle = LABEL;
      writeText(g, entry.name, at + 14, legendY, "legend");
      at += entry.width;
    }
    g.restore();
    return plot;
  };

  const dashedLine = (g, colour, dash, from, to) => {
    g.strokeStyle = colour;
    g.lineWidth = 1.5;
    g.setLineDash(dash);
    g.beginPath();
    g.moveTo(...from);
    g.lineTo(...to);
    g.stroke();
    g.setLineDash([]);
  };

  const polyline = (g, colour, points) => {
    g.strokeStyle = colour;
    g.lineWidth = 1.5;
    g.beginPath();
    let drawing = false;
    for (const point of points) {
      if (point === null) {
        drawing = false;
        continue;
      }
      if (drawing) g.lineTo(...point);
      else g.moveTo(...point);
      drawing = true;
    }
    g.stroke();
  };

  page.chartCanvas = {
    MARGIN, GRID, LABEL, pixels, cssFont, withAlpha, element, canvasOf, writeText, startTexts, ticks, drawPane,
    dashedLine, polyline,
  };
})(self.option225Page);
