// The option chart in the page, loaded when オプションチャート画面 is first
// clicked: the chart's core (option225-chart.js) gives every figure, text,
// colour and font of the chart (option225_chart) from a copy of the page's
// files; this script only draws them on canvases as the desktop chart does,
// follows the pointer, zooms and pans, and saves the PNG.
"use strict";

(() => {
  const DAY = 86400000; // the core's dates are days since 1970-01-01
  const ZOOM_STEP = 1.25;
  // A candle's body: 0.7 of its day's column, which stays between 5 and 50
  // pixels wide.
  const bodyWidth = (pixelsPerDay) => Math.min(Math.max(pixelsPerDay, 5), 50) * 0.7;
  const MARGIN = 4; // around each pane, as the desktop's
  const GRID = "#E2E2E2";
  const LABEL = "#000000";
  const LEADER_COLOUR = "#808080";
  const PRICE_HEIGHT = 440;
  const WEEKLY_HEIGHT = 190;
  const LEAST_WIDTH = 600; // the panes' width: the view's, but never less
  const RELIABILITY_SIZE = [300, 200];
  const LEADER = 12; // room for the leader line of a label moved off its price

  const pixels = (font) => (font.points * 96) / 72;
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

  // The daily candles, the cone, the band lines and the SQ markers.
  const priceSpec = (chart) => {
    const { price, look } = chart;
    return {
      title: price.title,
      dateTicks: 9,
      axes: [{ ticks: price.frame.ticks, decimals: 0 }],
      rightLabels: price.bands.map((band) => ({ text: band.label, value: band.price })),
      topLabels: price.sq.map((sq) => ({ text: sq.label, day: sq.day })),
      topColour: look.sq,
      legend: [
        { name: price.candleName, colour: look.rising },
        ...price.cone.map((area) => ({ name: area.name, colour: withAlpha(look.falling, area.opacity) })),
        ...price.sq.map((sq) => ({ name: sq.name, colour: look.sq })),
      ],
      draw(g, x, y, plot) {
        const body = bodyWidth(x(1) - x(0));
        for (const [day, open, high, low, close] of price.candles) {
          const centre = x(day);
          if (centre < plot.left - body || centre > plot.right + body) continue;
          g.strokeStyle = look.wick;
          g.lineWidth = 1;
          g.beginPath();
          g.moveTo(centre, y(high));
          g.lineTo(centre, y(low));
          g.stroke();
          g.fillStyle = close >= open ? look.rising : look.falling;
          const bodyTop = y(Math.max(open, close));
          g.fillRect(centre - body / 2, bodyTop, body, Math.max(1, y(Math.min(open, close)) - bodyTop));
        }
        for (const area of price.cone) {
          g.beginPath();
          area.points.forEach(([day, , high], i) => (i ? g.lineTo(x(day), y(high)) : g.moveTo(x(day), y(high))));
          for (const [day, low] of [...area.points].reverse()) g.lineTo(x(day), y(low));
          g.closePath();
          g.fillStyle = withAlpha(look.falling, area.opacity);
          g.fill();
          g.strokeStyle = look.falling;
          g.lineWidth = 1;
          g.setLineDash([1, 2]);
          g.stroke();
          g.setLineDash([]);
        }
        for (const band of price.bands)
          dashedLine(g, band.call ? look.call : look.put, [6, 3], [plot.left, y(band.price)], [plot.right, y(band.price)]);
        for (const sq of price.sq)
          dashedLine(g, look.sq, [6, 3, 1.5, 3], [x(sq.day), plot.top], [x(sq.day), plot.bottom]);
      },
    };
  };

  // The weekly composite index (0 to 100) and the trend on its own axis.
  const weeklySpec = (chart) => {
    const { weekly, look } = chart;
    return {
      dateTicks: 9,
      axes: [
        { ticks: 5, decimals: 0, colour: look.composite },
        { ticks: weekly.frame.ticks, decimals: 1, colour: look.call },
      ],
      legend: [
        { name: weekly.compositeName, colour: look.composite },
        { name: weekly.trendName, colour: look.call },
      ],
      draw(g, x, y) {
        polyline(
          g,
          look.composite,
          weekly.weeks.map(([day, index]) => (index === null ? null : [x(day), y(index)])),
        );
        polyline(
          g,
          look.call,
          weekly.weeks.map(([day, , trend]) => (trend === null ? null : [x(day), y(trend, 1)])),
        );
      },
    };
  };

  // The estimate's reliability plot: the chance said against the share that
  // happened, with counts, beside the diagonal where the two agree.
  const drawReliability = (pane, chart) => {
    const { reliability, look } = chart;
    const { context: g, width, height } = pane;
    startTexts(pane.canvas);
    g.fillStyle = look.windowBack;
    g.fillRect(0, 0, width, height);
    g.font = cssFont(look.smallFont);
    const lineHeight = pixels(look.smallFont);
    const hundred = g.measureText("100%").width;
    // Room above the top row for the counts of the points on it, and at the
    // right for half the last tick's label.
    const plot = { left: MARGIN + lineHeight + 8 + hundred + 6, right: width - MARGIN - Math.max(8, hundred / 2 + 2) };
    plot.top = MARGIN + pixels(look.ingredientFont) + 8;
    plot.bottom = height - MARGIN - 2 * lineHeight - 14;
    const x = (value) => plot.left + (value / 100) * (plot.right - plot.left);
    const y = (value) => plot.bottom - (value / 100) * (plot.bottom - plot.top);
    g.fillStyle = "#FFFFFF";
    g.fillRect(plot.left, plot.top, plot.right - plot.left, plot.bottom - plot.top);
    g.strokeStyle = GRID;
    g.lineWidth = 1;
    g.beginPath();
    for (const value of ticks(0, 100, 6)) {
      g.moveTo(Math.round(x(value)) + 0.5, plot.top);
      g.lineTo(Math.round(x(value)) + 0.5, plot.bottom);
      g.moveTo(plot.left, Math.round(y(value)) + 0.5);
      g.lineTo(plot.right, Math.round(y(value)) + 0.5);
    }
    g.stroke();
    g.fillStyle = LABEL;
    g.textAlign = "right";
    g.textBaseline = "middle";
    for (const value of ticks(0, 100, 6)) writeText(g, `${value}%`, plot.left - 5, y(value), "axis");
    g.textAlign = "center";
    g.textBaseline = "top";
    for (const value of ticks(0, 100, 6)) writeText(g, `${value}%`, x(value), plot.bottom + 4, "axis");
    writeText(g, reliability.saidTitle, (plot.left + plot.right) / 2, plot.bottom + lineHeight + 8, "title");
    g.save();
    g.translate(MARGIN + 2, (plot.top + plot.bottom) / 2);
    g.rotate(-Math.PI / 2);
    writeText(g, reliability.happenedTitle, 0, 0, "title");
    g.restore();
    dashedLine(g, "#A0A0A4", [4, 2], [x(0), y(0)], [x(100), y(100)]);
    g.font = cssFont(look.ingredientFont);
    g.textBaseline = "bottom";
    g.fillStyle = look.put;
    for (const point of reliability.points) {
      g.beginPath();
      g.arc(x(point.said), y(point.happened), 3.5, 0, 2 * Math.PI);
      g.fill();
    }
    // Each count above its point, else below, right or left of it where
    // that keeps it clear of the counts already written, and whole inside
    // the picture.
    g.fillStyle = LABEL;
    g.textAlign = "left";
    g.textBaseline = "top";
    const textHeight = pixels(look.ingredientFont);
    const taken = [];
    const clear = (box) =>
      box.left >= 0 &&
      box.right <= width &&
      box.top >= 0 &&
      box.bottom <= height &&
      taken.every((other) => box.right <= other.left || other.right <= box.left || box.bottom <= other.top || other.bottom <= box.top);
    for (const point of reliability.points) {
      const [px, py] = [x(point.said), y(point.happened)];
      const w = g.measureText(point.label).width;
      const centred = Math.min(Math.max(px - w / 2, 2), width - w - 2);
      const places = [
        { left: centred, top: py - 4 - textHeight },
        { left: centred, top: py + 4 },
        { left: px + 6, top: py - textHeight / 2 },
        { left: px - 6 - w, top: py - textHeight / 2 },
      ].map((place) => ({ ...place, right: place.left + w, bottom: place.top + textHeight }));
      const box = places.find(clear) ?? places[0];
      taken.push(box);
      writeText(g, point.label, box.left, box.top, "count");
    }
  };

  // The odds table as the core lays it out: headings bold on the header
  // colour, spanning rows and columns; the estimate's ingredients smaller
  // and paler; every figure's tooltip.
  const oddsTable = (odds) => {
    const table = element("table", "risk-table");
    table.id = "riskTable";
    const rows = Array.from({ length: odds.rows }, () => table.appendChild(element("tr")));
    for (const cell of odds.cells) {
      const td = element(cell.heading ? "th" : "td", cell.ingredient ? "ingredient" : "", cell.text);
      td.title = cell.tooltip;
      td.style.textAlign = cell.alignment;
      td.rowSpan = cell.rows;
      td.colSpan = cell.columns;
      rows[cell.row].appendChild(td);
    }
    return table;
  };

  // Zoom and pan of one pane: the wheel and + and - zoom the time axis
  // around the pointer or the centre, a drag and the arrow keys pan, Home
  // returns to the opening view.
  const follow = (pane, opening, redraw) => {
    const view = structuredClone(opening);
    const { canvas } = pane;
    let plot = redraw(view);
    const zoom = (factor, at) => {
      const centre = view.left + ((at - plot.left) / plot.width) * (view.right - view.left);
      view.left = centre - (centre - view.left) / factor;
      view.right = centre + (view.right - centre) / factor;
      plot = redraw(view);
    };
    const scroll = (dx, dy) => {
      const days = (dx / plot.width) * (view.right - view.left);
      view.left += days;
      view.right += days;
      view.values = view.values.map(([min, max]) => {
        const shift = (dy / plot.height) * (max - min);
        return [min + shift, max + shift];
      });
      plot = redraw(view);
    };
    canvas.tabIndex = 0;
    canvas.addEventListener("wheel", (event) => {
      if (event.deltaY === 0) return;
      event.preventDefault();
      const at = Math.min(Math.max(event.offsetX, plot.left), plot.right);
      zoom(event.deltaY < 0 ? ZOOM_STEP : 1 / ZOOM_STEP, at);
    });
    let last = null;
    canvas.addEventListener("pointerdown", (event) => {
      if (event.button !== 0) return;
      last = [event.offsetX, event.offsetY];
      canvas.setPointerCapture(event.pointerId);
      canvas.classList.add("dragging");
    });
    canvas.addEventListener("pointermove", (event) => {
      if (last === null) return;
      scroll(last[0] - event.offsetX, event.offsetY - last[1]);
      last = [event.offsetX, event.offsetY];
    });
    canvas.addEventListener("pointerup", () => {
      last = null;
      canvas.classList.remove("dragging");
    });
    canvas.addEventListener("keydown", (event) => {
      const keys = {
        "+": () => zoom(ZOOM_STEP, plot.left + plot.width / 2),
        "=": () => zoom(ZOOM_STEP, plot.left + plot.width / 2),
        "-": () => zoom(1 / ZOOM_STEP, plot.left + plot.width / 2),
        ArrowLeft: () => scroll(-plot.width / 10, 0),
        ArrowRight: () => scroll(plot.width / 10, 0),
        ArrowUp: () => scroll(0, plot.height / 10),
        ArrowDown: () => scroll(0, -plot.height / 10),
        Home: () => {
          Object.assign(view, structuredClone(opening));
          plot = redraw(view);
        },
      };
      if (!keys[event.key]) return;
      event.preventDefault();
      keys[event.key]();
    });
    return { view, plot: () => plot };
  };

  const opening = (frame, values) => ({ left: frame.left, right: frame.right, values });

  // The two panes stacked, as one PNG download.
  const savePng = (panes) => {
    const image = document.createElement("canvas");
    image.width = Math.max(...panes.map((pane) => pane.canvas.width));
    image.height = panes.reduce((sum, pane) => sum + pane.canvas.height, 0);
    const g = image.getContext("2d");
    let top = 0;
    for (const pane of panes) {
      g.drawImage(pane.canvas, 0, top);
      top += pane.canvas.height;
    }
    image.toBlob((blob) => {
      const link = element("a");
      link.download = "chart.png";
      link.href = URL.createObjectURL(blob);
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    }, "image/png");
  };

  // Replaces the files of the file system `to` with those of `from`, but
  // for the devices and processes each has of its own.
  const OWN = new Set(["dev", "proc"]);
  const entries = (fs, path) =>
    fs
      .readdir(path)
      .filter((name) => name !== "." && name !== ".." && !(path === "/" && OWN.has(name)))
      .map((name) => `${path === "/" ? "" : path}/${name}`);
  const removeTree = (fs, path) => {
    if (!fs.isDir(fs.lstat(path).mode)) return fs.unlink(path);
    for (const child of entries(fs, path)) removeTree(fs, child);
    fs.rmdir(path);
  };
  const copyTree = (from, to, path) => {
    for (const child of entries(from, path)) {
      if (!from.isDir(from.lstat(child).mode)) {
        to.writeFile(child, from.readFile(child));
        continue;
      }
      to.mkdir(child);
      copyTree(from, to, child);
    }
  };

  let chartCore = null;
  let shown = null;

  // Opens the chart view of the working folder `folder` of the page's core
  // `core` after the element `after`, or shows the chart core's one-line
  // message in `message` when it cannot load.
  window.option225OpenChart = async ({ core, asking, folder, after, message }) => {
    chartCore ??= await createOption225Chart();
    const files = chartCore.FS;
    for (const path of entries(files, "/")) removeTree(files, path);
    copyTree(core.FS, files, "/");
    const chart = asking(chartCore)("option225_chart", folder);
    shown?.remove();
    shown = null;
    if (chart.error !== undefined) {
      message.textContent = chart.error;
      return;
    }
    message.textContent = "";
    const { look } = chart;
    const texts = [chart.title, chart.readout, chart.price.title, ...chart.price.readouts].join("");
    await Promise.all(
      [look.smallFont, look.ingredientFont, look.headingFont].map((font) => document.fonts.load(cssFont(font), texts)),
    );

    const view = element("section", "window chart-window");
    view.id = "chartView";
    const caption = view.appendChild(element("div", "caption chart-caption"));
    caption.appendChild(element("span", "", chart.title));
    const close = caption.appendChild(element("button", "chart-close", "×"));
    close.type = "button";
    const client = view.appendChild(element("div", "chart-client"));
    client.style.background = look.windowBack;
    const top = client.appendChild(element("div", "chart-top"));
    const readout = top.appendChild(element("div", "chart-readout", chart.readout));
    readout.id = "chartReadout";
    readout.style.font = cssFont(look.headingFont);
    readout.style.background = look.readoutBack;
    const save = top.appendChild(element("button", "chart-save", chart.save.caption));
    save.id = "chartSave";
    save.type = "button";
    save.title = chart.save.tooltip;
    save.style.font = cssFont(look.buttonFont);
    save.style.background = look.buttonBack;

    // The panes take the view's width, which the page's gives it.
    after.after(view);
    shown = view;
    const padding = getComputedStyle(client);
    const paneWidth = Math.max(
      LEAST_WIDTH,
      Math.floor(client.clientWidth - parseFloat(padding.paddingLeft) - parseFloat(padding.paddingRight)),
    );
    const pricePane = canvasOf("priceView", [paneWidth, PRICE_HEIGHT]);
    const weeklyPane = canvasOf("weeklyView", [paneWidth, WEEKLY_HEIGHT]);
    client.append(pricePane.canvas, weeklyPane.canvas);
    const price = priceSpec(chart);
    const weekly = weeklySpec(chart);
    const priceView = follow(
      pricePane,
      opening(chart.price.frame, [[chart.price.frame.min, chart.price.frame.max]]),
      (shownView) => drawPane(pricePane, look, price, shownView),
    );
    follow(
      weeklyPane,
      opening(chart.weekly.frame, [
        [0, 100],
        [chart.weekly.frame.min, chart.weekly.frame.max],
      ]),
      (shownView) => drawPane(weeklyPane, look, weekly, shownView),
    );

    // The read-out follows the candle under the pointer.
    pricePane.canvas.addEventListener("mousemove", (event) => {
      const plot = priceView.plot();
      const { left, right } = priceView.view;
      const pixelsPerDay = plot.width / (right - left);
      const day = left + (event.offsetX - plot.left) / pixelsPerDay;
      const reach = bodyWidth(pixelsPerDay) / 2 / pixelsPerDay;
      const index = chart.price.candles.findIndex(([candleDay]) => Math.abs(candleDay - day) <= reach);
      if (index >= 0) readout.textContent = chart.price.readouts[index];
    });

    const odds = client.appendChild(element("div", "chart-odds"));
    const table = odds.appendChild(oddsTable(chart.odds));
    table.style.font = cssFont(look.smallFont);
    for (const cell of table.querySelectorAll(".ingredient")) cell.style.font = cssFont(look.ingredientFont);
    const reliability = odds.appendChild(element("div", "reliability"));
    reliability.id = "reliability";
    const plot = canvasOf("reliabilityView", RELIABILITY_SIZE);
    reliability.appendChild(plot.canvas);
    drawReliability(plot, chart);
    const note = reliability.appendChild(element("p", "reliability-note", chart.reliability.note));
    note.style.font = cssFont(look.ingredientFont);
    const riskNote = client.appendChild(element("p", "risk-note", chart.note));
    riskNote.id = "riskNote";
    riskNote.style.font = cssFont(look.smallFont);

    const panes = [pricePane, weeklyPane];
    save.addEventListener("click", () => savePng(panes));
    view.addEventListener("keydown", (event) => {
      if ((event.ctrlKey || event.metaKey) && event.key === "s") {
        event.preventDefault();
        savePng(panes);
      }
    });
    close.addEventListener("click", () => {
      view.remove();
      shown = null;
    });
    pricePane.canvas.focus();
    view.dataset.ready = "true";
  };
})();
