// Firefox for the page tests, over WebDriver BiDi through puppeteer-core:
// Debian ships no geckodriver. One browser for the life of this process;
// commands come one JSON object a line on standard input, answers go the
// same way on standard output ({id, value} or {id, error, kind}).
//
//     firefox_bridge.js DOWNLOAD_FOLDER
//
// Elements are numbers into a list kept in the page (window.__bridgeElements),
// so that a script can return them and take them as arguments as selenium's
// can; a new page starts a new list.
"use strict";

const puppeteer = require("puppeteer-core");
const readline = require("readline");

const [downloads] = process.argv.slice(2);

// A value as it goes into a page script: element references become elements.
const REVIVE = `(value) => {
  const revive = (v) => {
    if (Array.isArray(v)) return v.map(revive);
    if (v && typeof v === "object") {
      if ("__element" in v) return window.__bridgeElements[v.__element];
      return Object.fromEntries(Object.entries(v).map(([k, x]) => [k, revive(x)]));
    }
    return v;
  };
  return revive(value);
}`;

// A value as it comes out of a page script: elements become references,
// other objects their JSON.
const KEEP = `(value) => {
  const keep = (v) => {
    if (v instanceof Element) {
      window.__bridgeElements ??= [];
      let index = window.__bridgeElements.indexOf(v);
      if (index < 0) index = window.__bridgeElements.push(v) - 1;
      return { __element: index };
    }
    if (v === undefined || v === null) return null;
    if (v instanceof NodeList || v instanceof HTMLCollection) return [...v].map(keep);
    if (Array.isArray(v)) return v.map(keep);
    if (typeof v === "object") return Object.fromEntries(Object.entries(v).map(([k, x]) => [k, keep(x)]));
    return v;
  };
  return JSON.stringify(keep(value));
}`;

// A selenium-style script body run with its arguments; an asynchronous one
// gets its callback as the last argument.
const scriptCall = (script, args, asynchronous) => {
  const body = `(function() { ${script}\n})`;
  const call = asynchronous
    ? `new Promise((done) => ${body}.apply(window, [...(${REVIVE})(${JSON.stringify(args)}), done]))`
    : `Promise.resolve(${body}.apply(window, (${REVIVE})(${JSON.stringify(args)})))`;
  return `${call}.then(${KEEP})`;
};

(async () => {
  const browser = await puppeteer.launch({
    browser: "firefox",
    executablePath: "/usr/bin/firefox-esr",
    headless: true,
    extraPrefsFirefox: {
      "intl.accept_languages": "ja",
      "browser.download.folderList": 2,
      "browser.download.dir": downloads,
      "browser.download.useDownloadDir": true,
      "browser.download.always_ask_before_handling_new_types": false,
      "browser.download.start_downloads_in_tmp_dir": false,
    },
  });
  const page = (await browser.pages())[0];
  // The viewport stands for the whole window, as in a headless Chromium:
  // the window's outer size is the viewport's.
  await page.setViewport({ width: 1000, height: 800 });
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(window, "outerWidth", { get: () => window.innerWidth });
    Object.defineProperty(window, "outerHeight", { get: () => window.innerHeight });
  });
  const log = [];
  page.on("console", (message) => {
    if (message.type() === "error") log.push({ level: "SEVERE", message: message.text() });
  });
  page.on("pageerror", (error) => log.push({ level: "SEVERE", message: String(error.message ?? error) }));
  const requests = [];
  page.on("request", (request) => requests.push(request.url()));

  const element = async (index) => {
    const handle = (await page.evaluateHandle((i) => window.__bridgeElements?.[i], index)).asElement();
    if (handle === null) throw Object.assign(new Error(`element ${index} is gone`), { kind: "stale" });
    return handle;
  };
  const run = async (script, args, asynchronous) => JSON.parse(await page.evaluate(scriptCall(script, args, asynchronous)));

  const commands = {
    get: async ({ url }) => {
      await page.goto(url, { waitUntil: "load" });
    },
    refresh: async () => {
      await page.reload({ waitUntil: "load" });
    },
    back: async () => {
      await page.goBack({ waitUntil: "load" });
    },
    title: () => page.title(),
    url: () => page.url(),
    execute: ({ script, args, asynchronous }) => run(script, args, asynchronous),
    click: async ({ element: index }) => (await element(index)).click(),
    type: async ({ element: index, parts }) => {
      const handle = await element(index);
      await handle.focus();
      for (const part of parts) {
        if (part.key) await page.keyboard.press(part.key);
        else await page.keyboard.type(part.text);
      }
    },
    upload: async ({ element: index, paths }) => (await element(index)).uploadFile(...paths),
    setViewport: ({ width, height }) => page.setViewport({ width, height }),
    viewport: () => page.viewport(),
    screenshot: async ({ element: index }) =>
      Buffer.from(
        await (index === undefined ? page.screenshot({ type: "png" }) : (await element(index)).screenshot({ type: "png" })),
      ).toString("base64"),
    log: () => log.splice(0),
    requests: () => requests.splice(0),
    quit: async () => {
      await browser.close();
      process.exit(0);
    },
  };

  const answer = (object) => process.stdout.write(`${JSON.stringify(object)}\n`);
  answer({ id: 0, value: "ready" });
  for await (const line of readline.createInterface({ input: process.stdin })) {
    const { id, command, ...parameters } = JSON.parse(line);
    try {
      answer({ id, value: (await commands[command](parameters)) ?? null });
    } catch (error) {
      answer({ id, error: String(error.message ?? error), kind: error.kind ?? "javascript" });
    }
  }
  await browser.close();
})().catch((error) => {
  process.stderr.write(`firefox_bridge: ${error.stack ?? error}\n`);
  process.exit(1);
});
