// What the chart view shows of the chart's core's answer: the contents of
// the price and weekly panes as the chart's canvas draws them, the
// reliability plot and the odds table.
"use strict";

((page) => {
  const { MARGIN, GRID, LABEL, pixels, cssFont, withAlpha, element, writeText, startTexts, ticks, dashedLine, polyline } =
    page.chartCanvas;

  // A candle's body: 0.7 of its day's column, which stays between 5 and 50
  // pixels wide.
  const bodyWidth = (pixelsPerDay) => Math.min(Math.max(pixelsPerDay, 5), 50) * 0.7;

  // The daily candles, the cone, the band lines and the SQ markers.
  const priceContents = (chart) => {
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
  const weeklyContents = (chart) => {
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

  // The estimate's reliability plot of one choice of SQ days: the chance
  // said against the share that happened, with counts, beside the diagonal
  // where the two agree.
  const drawReliability = (pane, chart, choice) => {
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
    for (const point of choice.points) {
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
    for (const point of choice.points) {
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

  page.chartPanes = { bodyWidth, priceContents, weeklyContents, drawReliability, oddsTable };
})(self.option225Page);
