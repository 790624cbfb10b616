// The panel's data in the page. A folder the user opens is only read, and
// only the files the core names: they are copied into the core's memory and
// the panel runs there. CSV files the user chooses or drops are read as data
// only and imported by the import core, loaded then, into the page's own
// working folder, which the browser keeps between visits (IndexedDB), in the
// import window's words.
"use strict";

((page) => {
  // Where imports go, kept between visits; a folder the user opens, and its
  // copy while it is made; the CSV files of the current choice.
  const ownFolder = "/option225";
  const openedFolder = "/opened";
  const openingFolder = "/opening";
  const uploadsFolder = "/uploads";

  // Sets up the page's data controls over `core`; `ask` is the panel's way to
  // the core's C functions, `words` its answer of the page's own words,
  // `showPanel` shows the panel of a working folder,
  // `closePanel` shows none and a line instead, `fail` shows a failure.
  // Unless the page opened on the `sample`, the page's own working folder
  // opens when an import has filled it; else the first-run explanation shows.
  // A failure here rejects a promise, which the page shows.
  const setUp = async ({ core, ask, words, showPanel, closePanel, fail, sample }) => {
    const FS = core.FS;
    const answerOf = (name, ...texts) => {
      const answer = ask(name, ...texts);
      if (answer.error !== undefined) throw new Error(answer.error);
      return answer;
    };
    const report = document.getElementById("report");
    const importButton = document.getElementById("importButton");
    const question = document.getElementById("question");
    const questionText = document.getElementById("questionText");
    const accept = document.getElementById("accept");
    const decline = document.getElementById("decline");
    const folderInput = document.getElementById("folderInput");
    const csvInput = document.getElementById("csvInput");
    const firstRun = document.getElementById("firstRun");
    const message = document.getElementById("message");
    const openFolder = (folder) => {
      firstRun.hidden = true;
      showPanel(folder);
    };

    const removeTree = (path) => {
      if (!FS.analyzePath(path).exists) return;
      if (FS.isDir(FS.stat(path).mode)) {
        for (const name of FS.readdir(path)) {
          if (name !== "." && name !== "..") removeTree(`${path}/${name}`);
        }
        FS.rmdir(path);
      } else {
        FS.unlink(path);
      }
    };
    const writeFile = (path, bytes) => {
      FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
      FS.writeFile(path, bytes);
    };
    // The import core, loaded when CSV files are first chosen, works on this
    // core's folders (the uploads and the page's own working folder).
    let importCore = null;
    const importMounted = new Set();
    const askImport = async (name, ...texts) => {
      importCore ??= page.fromScript("createOption225Import", "option225-import.js").then((create) => create());
      const module = await importCore;
      page.mountFolders(FS, module.FS, importMounted);
      const answer = page.asking(module)(name, ...texts);
      if (answer.error !== undefined) throw new Error(answer.error);
      return answer;
    };
    const sync = (populate) =>
      new Promise((resolve, reject) => FS.syncfs(populate, (error) => (error ? reject(error) : resolve())));

    FS.mkdir(ownFolder);
    FS.mount(FS.filesystems.IDBFS, {}, ownFolder);
    await sync(true);

    // Every way in runs from an event, where a failure would go unsaid (the
    // page's own handlers hear nothing in Chromium from file://): it is shown
    // here, and logged.
    const reported =
      (wayIn) =>
      (...args) =>
        (async () => wayIn(...args))().catch((error) => {
          console.error(error);
          fail(error?.message ?? error);
        });

    // A folder named `name` read through `reader`: `read(path)` gives the
    // bytes of a file at `path` inside it, or null where it holds none;
    // `folders()` the names of the folders in it. It is copied, only the files
    // the core names, into memory, and opened once the copy is whole, so that
    // a failure leaves the folder shown before as it was. A folder with
    // `driver` is a working folder, as the panel starts in; else a folder in
    // it with `driver` is, the data folder perhaps beside it; else the folder
    // is taken for the data folder itself, named by a `driver` made beside it.
    const openPicked = async (name, reader) => {
      removeTree(openingFolder);
      try {
        const root = `${openingFolder}/${name}`;
        let working = root;
        let driver = await reader.read("driver");
        for (const folder of driver ? [] : await reader.folders()) {
          driver = await reader.read(`${folder}/driver`);
          if (driver) {
            working = `${root}/${folder}`;
            break;
          }
        }
        if (!driver) {
          working = openingFolder;
          driver = new TextEncoder().encode(`${name}/`);
        }
        writeFile(`${working}/driver`, driver);
        // Each place the data folder may lie in the copy, named in turn by the
        // driver there; the first that holds a file of it opens.
        const { drivers, open } = answerOf("option225_data_folders", working);
        let found = false;
        for (const place of drivers) {
          writeFile(`${working}/driver`, new TextEncoder().encode(place));
          const asked = new Set();
          for (;;) {
            const files = answerOf("option225_folder_reads", root, working).files.filter((file) => !asked.has(file));
            if (files.length === 0) break;
            for (const file of files) {
              asked.add(file);
              const bytes = await reader.read(file);
              if (bytes !== null) writeFile(`${root}/${file}`, bytes);
              found ||= bytes !== null;
            }
          }
          if (found) break;
        }
        removeTree(openedFolder);
        // A relative path that leads nowhere opens, and the panel says which
        // file it misses, as it does when `driver` cannot be read; an
        // absolute one names the folder to open instead.
        if (!found && open !== undefined) {
          firstRun.hidden = true;
          closePanel(open);
          return;
        }
        FS.rename(openingFolder, openedFolder);
        openFolder(openedFolder + working.slice(openingFolder.length));
      } finally {
        removeTree(openingFolder);
      }
    };

    const isMissing = (error) => error.name === "NotFoundError" || error.name === "TypeMismatchError";
    const bytesOf = async (file) => new Uint8Array(await file.arrayBuffer());

    // The browser's folder picker, read only, and a folder dropped where the
    // browser gives a handle of it.
    const handleReader = (folder) => ({
      read: async (path) => {
        const parts = path.split("/");
        try {
          let handle = folder;
          for (const part of parts.slice(0, -1)) handle = await handle.getDirectoryHandle(part);
          return await bytesOf(await (await handle.getFileHandle(parts.at(-1))).getFile());
        } catch (error) {
          if (isMissing(error)) return null;
          throw error;
        }
      },
      folders: async () => {
        const names = [];
        for await (const [name, handle] of folder.entries()) if (handle.kind === "directory") names.push(name);
        return names.sort();
      },
    });
    // A folder input's files, each with its path below the folder chosen.
    const listReader = (files) => {
      const byPath = new Map();
      for (const file of files) byPath.set(file.webkitRelativePath.split("/").slice(1).join("/"), file);
      return {
        read: async (path) => (byPath.has(path) ? bytesOf(byPath.get(path)) : null),
        folders: async () =>
          [...new Set([...byPath.keys()].filter((path) => path.includes("/")).map((path) => path.split("/")[0]))].sort(),
      };
    };
    // A dropped folder, where the browser gives only an entry of it.
    const entryReader = (folder) => ({
      read: (path) =>
        new Promise((resolve, reject) =>
          folder.getFile(
            path,
            {},
            (entry) => entry.file((file) => bytesOf(file).then(resolve, reject), reject),
            (error) => (isMissing(error) ? resolve(null) : reject(error)),
          ),
        ),
      folders: () =>
        new Promise((resolve, reject) => {
          const names = [];
          const entries = folder.createReader();
          const next = () =>
            entries.readEntries((some) => {
              if (some.length === 0) return resolve(names.sort());
              for (const entry of some) if (entry.isDirectory) names.push(entry.name);
              next();
            }, reject);
          next();
        }),
    });

    // The chosen CSV files, written into the uploads folder under their own
    // names, which the reports use; a name chosen twice goes into a numbered
    // folder. A new choice drops the last one first, and its report: a file
    // that cannot be read leaves nothing chosen.
    let chosen = [];
    const request = (extra) =>
      JSON.stringify({ uploads: uploadsFolder, files: chosen, folder: ownFolder, ...extra });
    const chooseCsvs = async (files) => {
      removeTree(uploadsFolder);
      chosen = [];
      question.hidden = true;
      importButton.hidden = true;
      report.textContent = "";
      const contents = await Promise.all(files.map(bytesOf));
      files.forEach((file, i) => {
        let name = file.name;
        for (let n = 2; chosen.includes(name); ++n) name = `${n}/${file.name}`;
        writeFile(`${uploadsFolder}/${name}`, contents[i]);
        chosen.push(name);
      });
      const answer = await askImport("option225_read_csvs", request({}));
      report.textContent = answer.report;
      importButton.hidden = !answer.readable;
    };

    const askFirst = (text, acceptText, then) => {
      questionText.textContent = text;
      accept.textContent = acceptText;
      accept.onclick = () => {
        question.hidden = true;
        then();
      };
      question.hidden = false;
    };
    decline.addEventListener("click", () => {
      question.hidden = true;
    });

    // A step of the core's import dialogue; a yes goes on as it says. Once
    // the choice is imported, it is not offered again; the import is said
    // once the browser's storage holds it, so that a page closed on the
    // report loses nothing and a failed write is said instead.
    const runImport = async (yes) => {
      question.hidden = true;
      const answer = await askImport("option225_import_csvs", request(yes));
      if (answer.imported) {
        importButton.hidden = true;
        await sync(false);
      }
      if (answer.report !== undefined) report.textContent = answer.report;
      if (answer.question !== undefined) {
        askFirst(answer.question, answer.accept, reported(() => runImport(answer.yes)));
      }
      if (answer.imported) openFolder(ownFolder);
    };

    document.getElementById("openFolder").addEventListener(
      "click",
      reported(async () => {
        if (!("showDirectoryPicker" in window)) {
          folderInput.click();
          return;
        }
        let folder;
        try {
          folder = await window.showDirectoryPicker({ mode: "read" });
        } catch (error) {
          // A cancelled picker is no failure.
          if (error.name === "AbortError") return;
          throw error;
        }
        await openPicked(folder.name, handleReader(folder));
      }),
    );
    folderInput.addEventListener(
      "change",
      reported(async () => {
        const files = [...folderInput.files];
        folderInput.value = "";
        if (files.length > 0) await openPicked(files[0].webkitRelativePath.split("/")[0], listReader(files));
      }),
    );
    document.getElementById("chooseCsvs").addEventListener("click", () => csvInput.click());
    csvInput.addEventListener(
      "change",
      reported(async () => {
        const files = [...csvInput.files];
        csvInput.value = "";
        if (files.length > 0) await chooseCsvs(files);
      }),
    );
    importButton.addEventListener(
      "click",
      reported(() => runImport({ force: false, preferLater: false })),
    );

    // A folder dropped anywhere on the page opens; dropped files are chosen
    // for import. The browser never opens a dropped file itself. A handle of
    // a dropped folder reads where its entry cannot (Chromium from file://);
    // both are taken while the event lasts, after which the items are gone.
    document.addEventListener("dragover", (event) => event.preventDefault());
    document.addEventListener("drop", (event) => {
      event.preventDefault();
      const items = [...event.dataTransfer.items].filter((item) => item.kind === "file");
      const entries = items.map((item) => item.webkitGetAsEntry?.() ?? null);
      const handles = items.map((item) => item.getAsFileSystemHandle?.().catch(() => null) ?? null);
      const files = [...event.dataTransfer.files];
      reported(async () => {
        const i = entries.findIndex((entry) => entry?.isDirectory);
        if (i < 0) {
          if (files.length > 0) await chooseCsvs(files);
          return;
        }
        const handle = await handles[i];
        if (handle?.kind === "directory") {
          await openPicked(handle.name, handleReader(handle));
          return;
        }
        try {
          await openPicked(entries[i].name, entryReader(entries[i]));
        } catch (error) {
          if (error.name !== "EncodingError" && error.name !== "SecurityError") throw error;
          message.textContent = words.droppedFolderUnread;
        }
      })();
    });

    document.getElementById("data").hidden = false;
    if (sample) return;
    if (FS.analyzePath(`${ownFolder}/driver`).exists) {
      openFolder(ownFolder);
      return;
    }
    const texts = answerOf("option225_first_run", ownFolder);
    document.getElementById("explanation").textContent = texts.explanation;
    document.getElementById("sampleNote").textContent = texts.sampleNote;
    const openSample = document.getElementById("openSample");
    openSample.textContent = texts.openSample;
    openSample.addEventListener("click", () => openFolder("/sample"));
    firstRun.hidden = false;
  };

  page.data = { setUp };
})(self.option225Page);
