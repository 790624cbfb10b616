// The page's scripts share nothing but one namespace, created here and
// handed to each script as `page`: each puts what it offers the others
// under a name of its own (page.data, page.panel, page.chart...) and takes
// what it needs from there. Classic scripts rather than modules, which a
// page opened from file:// or as one file could not load.
"use strict";

(() => {
  // The file system `from` as the file system `to` calls it through PROXYFS:
  // its failures made `to`'s own, which `to`'s system calls give the C++ as
  // error numbers (one it does not know would stop the core).
  const failingAs = (from, to) =>
    new Proxy(from, {
      get: (fs, name) =>
        typeof fs[name] !== "function"
          ? fs[name]
          : (...args) => {
              try {
                return fs[name](...args);
              } catch (error) {
                throw error instanceof fs.ErrnoError ? new to.ErrnoError(error.errno) : error;
              }
            },
    });
  const OWN = new Set([".", "..", "dev", "proc"]);

  // The panel's core compiled while the page's other files arrive: compiled
  // from its preloaded bytes as soon as this, the first of the page's own
  // scripts, runs. From a file, or as one file, the page has its binary
  // inlined instead.
  const served = location.protocol !== "file:" && self.option225Wasm === undefined;
  const coreFile = () => fetch("option225.wasm", { credentials: "same-origin" });
  const compiledCore = served
    ? WebAssembly.compileStreaming(coreFile()).catch(() =>
        // A server that does not call it application/wasm: compiled whole.
        coreFile().then((response) => response.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes)),
      )
    : null;

  // A script or style loaded into the page, `properties` its element's.
  const loaded = (tag, properties) =>
    new Promise((resolve, reject) => {
      const file = Object.assign(document.createElement(tag), properties, {
        onload: resolve,
        onerror: () => reject(new Error(properties.src ?? properties.href)),
      });
      document.head.appendChild(file);
    });
  // The global `name` that the script `script` sets, the script loaded first
  // where the page does not hold it yet (the page as one file holds them all).
  const fromScript = async (name, script) => {
    if (self[name] === undefined) await loaded("script", { src: script });
    return self[name];
  };
  // Bytes inlined as base64.
  const bytes = (base64) => Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));

  self.option225Page = {
    compiledCore,
    loaded,
    fromScript,
    bytes,

    // A design font's size in CSS pixels: its points at 96 dots an inch.
    fontPixels: (font) => (font.points * 96) / 72,

    // A core loaded later (the chart's), started by its loader's `create`.
    // Served, the loader fetches and compiles its own .wasm while it
    // arrives; from a file, or as one file, the binary comes inlined, as
    // base64 in the global `global` that the script `script` sets.
    started: async (create, script, global) =>
      served ? create() : create({ wasmBinary: bytes(await fromScript(global, script)) }),

    // An answer of a core: a JSON string it allocated, freed here.
    asking: (module) => (name, ...texts) => {
      const pointer = module.ccall(name, "number", texts.map(() => "string"), texts);
      const json = module.UTF8ToString(pointer);
      module._free(pointer);
      return JSON.parse(json);
    },

    // Each folder at the root of the file system `from`, but for the devices
    // and processes each has of its own, mounted at the same path in `to`
    // unless it is already: the same files, read and written where they are.
    // `mounted` holds the folders mounted so far. The cores loaded later (the
    // chart's, the import's) work so on the page core's files.
    mountFolders: (from, to, mounted) => {
      const fs = failingAs(from, to);
      for (const name of from.readdir("/")) {
        const path = `/${name}`;
        if (OWN.has(name) || mounted.has(name) || !from.isDir(from.stat(path).mode)) continue;
        if (!to.analyzePath(path).exists) to.mkdir(path);
        to.mount(to.filesystems.PROXYFS, { root: path, fs }, path);
        mounted.add(name);
      }
    },
  };
})();
