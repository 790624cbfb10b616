// The option panel in the page: the design and every figure come from the
// core in WebAssembly (option225.js); this script only places and fills the
// controls and passes on what the user types.
"use strict";

(async (page) => {
  // Whatever fails in the page ends in one line on it, never in a blank page:
  // after the core's words for a failure once the core has given them.
  let failurePrefix = "";
  const showFailure = (what) => {
    const message = document.getElementById("message");
    message.textContent = failurePrefix + String(what).replace(/\s+/g, " ");
  };
  window.addEventListener("error", (event) => showFailure(event.error?.message ?? event.message));
  window.addEventListener("unhandledrejection", (event) => showFailure(event.reason?.message ?? event.reason));

  // The working folder whose panel the page shows ("/sample", a folder the
  // user opened, or the page's own one an import wrote), null before one
  // opens. A view that reads the panel's data (the chart) opens on this one.
  let shownFolder = null;
  const currentFolder = () => shownFolder;
  page.panel = { currentFolder };

  // A page opened from file:// may fetch nothing, not even its own
  // WebAssembly, and WebKit loads no font file there (each file is an origin
  // of its own): there the binary and the fonts come inlined in scripts
  // beside this one, as base64 in a global the script sets.
  // The page as one file holds them inline already.
  const { bytes } = page;
  const fromFile = page.compiledCore === null;
  if (fromFile) {
    const fonts = await page.fromScript("option225Fonts", "option225-fonts.js");
    const faces = Object.entries(fonts).map(([family, data]) => new FontFace(family, bytes(data)));
    for (const face of await Promise.all(faces.map((face) => face.load()))) document.fonts.add(face);
  }
  // Served, the core instantiates the module that page.js compiles.
  const core = fromFile
    ? await createOption225({ wasmBinary: bytes(await page.fromScript("option225Wasm", "option225-wasm.js")) })
    : await new Promise((resolve, reject) => {
        createOption225({
          instantiateWasm: (imports, receive) => {
            page.compiledCore
              .then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
              .catch(reject);
            return {};
          },
        }).then(resolve, reject);
      });

  const ask = page.asking(core);

  // The page's own captions, tooltips and words, and which control does what.
  const words = ask("option225_words");
  failurePrefix = words.failurePrefix;
  for (const [id, caption] of Object.entries(words.captions)) {
    const element = document.getElementById(id);
    element.textContent = caption.text;
    element.title = caption.tooltip;
  }

  const design = ask("option225_design");
  const px = (twips) => `${twips / design.twipsPerPixel}px`;
  const windowElement = document.getElementById("window");
  const caption = document.getElementById("caption");
  const client = document.getElementById("client");
  const message = document.getElementById("message");
  client.style.width = px(design.window.width);
  client.style.height = px(design.window.height);
  client.style.background = design.window.backColor;

  // The controls in table order, back to front.
  const elements = new Map();
  for (const control of design.controls) {
    let element;
    if (control.kind === "picture") {
      element = document.createElement("img");
      element.alt = "";
      const picture = control.picture.replace(/^:\/panel\//, "artwork/");
      element.src = self.option225Pictures?.[picture] ?? picture;
    } else if (control.kind === "textBox") {
      element = document.createElement("input");
      element.type = "text";
      element.inputMode = "numeric";
    } else if (control.kind === "button") {
      element = document.createElement("button");
      element.type = "button";
    } else {
      element = document.createElement("div");
    }
    element.id = control.name;
    element.className = "control";
    element.style.left = px(control.left);
    element.style.top = px(control.top);
    element.style.width = px(control.width);
    element.style.height = px(control.height);
    element.style.textAlign = control.alignment;
    element.style.fontFamily = `"${control.font.family}"`;
    element.style.fontSize = `${page.fontPixels(control.font)}px`;
    element.classList.toggle("bold", control.font.bold);
    elements.set(control.name, element);
    client.appendChild(element);
  }

  // A state as the text tool prints it with --json, under the window's
  // finished title.
  const show = (state, title) => {
    for (const [name, control] of Object.entries(state)) {
      if (name === design.window.name) {
        caption.textContent = title;
        document.title = title;
        client.style.background = control.backColor ?? design.window.backColor;
        continue;
      }
      const element = elements.get(name);
      if (!element) continue;
      if (element.tagName === "INPUT") element.value = control.text;
      else element.textContent = control.text;
      element.title = control.tooltip;
      element.style.backgroundColor = control.backColor ?? "";
      element.style.color = control.foreColor ?? "";
    }
  };

  // Before a folder is read, and after one could not be, the panel as
  // designed but for its figures: their design texts are placeholders that
  // would pass for data.
  const blankState = {};
  for (const control of design.controls)
    blankState[control.name] = control.holdsFigures ? { ...control, text: "" } : control;
  const showBlank = () =>
    show({ [design.window.name]: { text: design.window.caption, backColor: null }, ...blankState }, words.title);

  // The start-up in the folder shown, then, unless `typed` is null, a
  // recalculation from it as the desktop window's: an empty box counts as
  // 0. A folder that cannot be read leaves the panel blank, with the one
  // line that tells why.
  const open = (typed) => {
    if (shownFolder === null) return;
    const answer = ask("option225_panel", shownFolder, typed);
    if (answer.error !== undefined) {
      showBlank();
      message.textContent = answer.error;
      return;
    }
    show(answer.panel, answer.title);
    message.textContent = answer.message ?? "";
  };

  const typedBox = elements.get(words.roles.priceBox);
  elements.get(words.roles.recalcButton).addEventListener("click", () => open(typedBox.value));
  typedBox.addEventListener("keydown", (event) => {
    if (event.key === "Enter" && !event.isComposing) open(typedBox.value);
  });

  // オプションチャート画面 opens the chart view on the folder the panel shows;
  // its core, script and style load on the first click only.
  // The chart's scripts run in the order named, each taking what the ones
  // before it offer.
  let chartLoaded = null;
  const loadChart = () =>
    (chartLoaded ??= page.chart !== undefined ? Promise.resolve() : Promise.all([
      page.loaded("link", { rel: "stylesheet", href: "chart.css" }),
      ...["option225-chart.js", "chart-canvas.js", "chart-panes.js", "chart-follow.js", "chart.js"].map((src) =>
        page.loaded("script", { src, async: false }),
      ),
    ]));
  const openChart = async () => {
    const folder = currentFolder();
    if (folder === null) return;
    await loadChart();
    await page.chart.open({ core, folder, after: document.getElementById("desk"), message });
  };
  elements.get(words.roles.chartButton).addEventListener("click", openChart);
  // A chart view left open follows the panel to another folder, new data
  // and a new day.
  const followChart = () => {
    if (document.getElementById("chartView") !== null) openChart();
  };

  // At local midnight the countdowns move: the panel starts afresh.
  const armMidnight = () => {
    const now = new Date();
    const midnight = new Date(now.getFullYear(), now.getMonth(), now.getDate() + 1);
    setTimeout(() => {
      open(null);
      followChart();
      armMidnight();
    }, midnight - now + 500);
  };

  const openFolder = (folder) => {
    shownFolder = folder;
    open(null);
    followChart();
  };

  // No folder: no figures, and the line that tells why.
  const closePanel = (line) => {
    shownFolder = null;
    showBlank();
    message.textContent = line;
    document.getElementById("chartView")?.remove();
  };

  // The panel fits the browser's window, beside what to do with it while
  // that leaves it at least a little over half its size, else across the
  // width; the toggle shows it pixel for pixel.
  const panelArea = document.getElementById("panelArea");
  const actualSize = document.getElementById("actualSize");
  const SIDE = 360; // the least width of the column beside the panel
  const fit = () => {
    const margin = parseFloat(getComputedStyle(document.body).marginLeft);
    const gap = parseFloat(getComputedStyle(panelArea.parentElement).columnGap) || 0;
    const width = document.documentElement.clientWidth - 2 * margin;
    const height = document.documentElement.clientHeight - 2 * margin;
    const [panelWidth, panelHeight] = [windowElement.offsetWidth, windowElement.offsetHeight];
    const beside = Math.min(1, height / panelHeight, (width - gap - SIDE) / panelWidth);
    const scale =
      actualSize.getAttribute("aria-pressed") === "true" ? 1 : beside >= 0.55 ? beside : Math.min(1, width / panelWidth);
    windowElement.style.transform = scale === 1 ? "" : `scale(${scale})`;
    panelArea.style.width = `${panelWidth * scale}px`;
    panelArea.style.height = `${panelHeight * scale}px`;
  };
  actualSize.addEventListener("click", () => {
    actualSize.setAttribute("aria-pressed", String(actualSize.getAttribute("aria-pressed") !== "true"));
    fit();
  });
  // A chart view left open is drawn again to a new width once the window
  // stops changing size.
  let resized = null;
  let chartWidth = innerWidth;
  window.addEventListener("resize", () => {
    fit();
    if (innerWidth === chartWidth) return;
    chartWidth = innerWidth;
    clearTimeout(resized);
    resized = setTimeout(followChart, 300);
  });

  // The sample shows at once; the page's own folder once the browser's
  // storage is read.
  showBlank();
  const sample = new URLSearchParams(location.search).has("sample");
  if (sample) openFolder("/sample");
  windowElement.hidden = false;
  fit();
  actualSize.hidden = false;
  performance.mark("option225-panel-shown");
  await page.data.setUp({ core, ask, words, showPanel: openFolder, closePanel, fail: showFailure, sample });
  armMidnight();
  // Served (over https or from 127.0.0.1), the page keeps its files for use
  // offline and can be installed; a browser that refuses only loses that.
  if (navigator.serviceWorker && document.querySelector("link[rel=manifest]") !== null) {
    navigator.serviceWorker.register("sw.js").catch(() => {});
  }
  document.body.dataset.ready = "true";
})(self.option225Page);
