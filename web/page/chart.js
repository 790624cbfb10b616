// The option chart in the page, loaded when オプションチャート画面 is first
// clicked: the chart's core (option225-chart.js) gives every figure, text,
// colour and font of the chart (option225_chart) from the page's files,
// which it reads where the page's core keeps them; the scripts before this
// one draw them on canvases as the desktop chart does, follow the pointer,
// zoom and pan, and save the PNG; this one lays out the view.
"use strict";

((page) => {
  const { cssFont, element, canvasOf, drawPane } = page.chartCanvas;
  const { bodyWidth, priceContents, weeklyContents, drawReliability, oddsTable } = page.chartPanes;
  const { follow, opening, savePng } = page.chartFollow;
  const { asking, mountFolders } = page;
  const PRICE_HEIGHT = 440;
  const WEEKLY_HEIGHT = 190;
  const LEAST_WIDTH = 600; // the panes' width: the view's, but never less
  const RELIABILITY_SIZE = [300, 200];

  let chartCore = null;
  const mounted = new Set();
  let shown = null;

  // Opens the chart view of the working folder `folder` of the page's core
  // `core` after the element `after`, or shows the chart core's one-line
  // message in `message` when it cannot load.
  const open = async ({ core, folder, after, message }) => {
    chartCore ??= await page.started(createOption225Chart, "option225-chart-wasm.js", "option225ChartWasm");
    mountFolders(core.FS, chartCore.FS, mounted);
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
    const price = priceContents(chart);
    const weekly = weeklyContents(chart);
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
    // The contract months' SQ days first, the weekly ones to choose.
    const choice = reliability.appendChild(element("select", "reliability-choice"));
    choice.id = "reliabilityChoice";
    choice.style.font = cssFont(look.smallFont);
    for (const [index, { caption }] of chart.reliability.choices.entries())
      choice.appendChild(Object.assign(element("option", "", caption), { value: String(index) }));
    const plot = canvasOf("reliabilityView", RELIABILITY_SIZE);
    reliability.appendChild(plot.canvas);
    const note = reliability.appendChild(element("p", "reliability-note"));
    note.style.font = cssFont(look.ingredientFont);
    const showReliability = () => {
      const shown = chart.reliability.choices[Number(choice.value)];
      drawReliability(plot, chart, shown);
      note.textContent = shown.note;
    };
    choice.addEventListener("change", showReliability);
    showReliability();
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

  page.chart = { open };
})(self.option225Page);
