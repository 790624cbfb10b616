// The panel's data in the page. A folder the user opens is only read, and
// only the files the core names: they are copied into the core's memory and
// the panel runs there. CSV files the user chooses or drops are read as data
// only and imported by the core into the page's own working folder, which
// the browser keeps between visits (IndexedDB), in the import window's words.
"use strict";

// Where imports go, kept between visits; a folder the user opens; the CSV
// files of the current choice.
const ownFolder = "/option225";
const openedFolder = "/opened";
const uploadsFolder = "/uploads";

// Sets up the page's data controls over `core`; `ask` is the panel's way to
// the core's C functions, `showPanel` shows the panel of a working folder.
// Unless the page opened on the `sample`, the page's own working folder
// opens when an import has filled it; else the first-run explanation shows.
// A failure here rejects a promise, which the page shows.
async function setUpData({ core, ask, showPanel, sample }) {
  const FS = core.FS;
  const answerOf = (name, text) => {
    const answer = ask(name, text);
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
  const sync = (populate) =>
    new Promise((resolve, reject) => FS.syncfs(populate, (error) => (error ? reject(error) : resolve())));

  FS.mkdir(ownFolder);
  FS.mount(FS.filesystems.IDBFS, {}, ownFolder);
  await sync(true);

  // A folder read through `readFile(path)`, which gives the bytes of a file
  // at `path` inside it, or null where it holds none. A folder with `driver`
  // is a working folder, as the panel starts in; one without is taken for
  // the data folder itself, named by a `driver` made beside it in memory.
  const openPicked = async (name, readFile) => {
    removeTree(openedFolder);
    const driver = await readFile("driver");
    const working = driver ? `${openedFolder}/${name}` : openedFolder;
    const inside = driver ? "" : `${name}/`;
    writeFile(`${working}/driver`, driver ?? inside);
    const copied = new Set(["driver"]);
    for (;;) {
      const files = answerOf("option225_folder_reads", working).files.filter((file) => !copied.has(file));
      if (files.length === 0) break;
      for (const file of files) {
        copied.add(file);
        const bytes = file.startsWith(inside) ? await readFile(file.slice(inside.length)) : null;
        if (bytes !== null) writeFile(`${working}/${file}`, bytes);
      }
    }
    openFolder(working);
  };

  const isMissing = (error) => error.name === "NotFoundError" || error.name === "TypeMismatchError";
  const bytesOf = async (file) => new Uint8Array(await file.arrayBuffer());

  // The browser's folder picker, read only.
  const handleReader = (folder) => async (path) => {
    const parts = path.split("/");
    try {
      let handle = folder;
      for (const part of parts.slice(0, -1)) handle = await handle.getDirectoryHandle(part);
      return await bytesOf(await (await handle.getFileHandle(parts.at(-1))).getFile());
    } catch (error) {
      if (isMissing(error)) return null;
      throw error;
    }
  };
  // A folder input's files, each with its path below the folder chosen.
  const listReader = (files) => {
    const byPath = new Map();
    for (const file of files) byPath.set(file.webkitRelativePath.split("/").slice(1).join("/"), file);
    return async (path) => (byPath.has(path) ? bytesOf(byPath.get(path)) : null);
  };
  // A dropped folder.
  const entryReader = (folder) => (path) =>
    new Promise((resolve, reject) =>
      folder.getFile(
        path,
        {},
        (entry) => entry.file((file) => bytesOf(file).then(resolve, reject), reject),
        (error) => (isMissing(error) ? resolve(null) : reject(error)),
      ),
    );

  // The chosen CSV files, written into the uploads folder under their own
  // names, which the reports use; a name chosen twice goes into a numbered
  // folder.
  let chosen = [];
  const request = (extra) =>
    JSON.stringify({ uploads: uploadsFolder, files: chosen, folder: ownFolder, ...extra });
  const chooseCsvs = async (files) => {
    removeTree(uploadsFolder);
    chosen = [];
    for (const file of files) {
      let name = file.name;
      for (let n = 2; chosen.includes(name); ++n) name = `${n}/${file.name}`;
      writeFile(`${uploadsFolder}/${name}`, await bytesOf(file));
      chosen.push(name);
    }
    question.hidden = true;
    const answer = answerOf("option225_read_csvs", request({}));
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
  // the choice is imported, it is not offered again.
  const runImport = async (yes) => {
    question.hidden = true;
    const answer = answerOf("option225_import_csvs", request(yes));
    if (answer.report !== undefined) report.textContent = answer.report;
    if (answer.question !== undefined) askFirst(answer.question, answer.accept, () => runImport(answer.yes));
    if (answer.imported) {
      importButton.hidden = true;
      await sync(false);
      openFolder(ownFolder);
    }
  };

  document.getElementById("openFolder").addEventListener("click", () => {
    if (!("showDirectoryPicker" in window)) {
      folderInput.click();
      return;
    }
    window
      .showDirectoryPicker({ mode: "read" })
      .then((folder) => openPicked(folder.name, handleReader(folder)))
      .catch((error) => {
        // A cancelled picker is no failure.
        if (error.name !== "AbortError") throw error;
      });
  });
  folderInput.addEventListener("change", () => {
    const files = [...folderInput.files];
    folderInput.value = "";
    if (files.length > 0) openPicked(files[0].webkitRelativePath.split("/")[0], listReader(files));
  });
  document.getElementById("chooseCsvs").addEventListener("click", () => csvInput.click());
  csvInput.addEventListener("change", () => {
    const files = [...csvInput.files];
    csvInput.value = "";
    if (files.length > 0) chooseCsvs(files);
  });
  importButton.addEventListener("click", () => runImport({ force: false, preferLater: false }));

  // A folder dropped anywhere on the page opens; dropped files are chosen
  // for import. The browser never opens a dropped file itself.
  document.addEventListener("dragover", (event) => event.preventDefault());
  document.addEventListener("drop", (event) => {
    event.preventDefault();
    const entries = [...event.dataTransfer.items].map((item) => item.webkitGetAsEntry?.()).filter(Boolean);
    const folder = entries.find((entry) => entry.isDirectory);
    if (folder) openPicked(folder.name, entryReader(folder));
    else if (event.dataTransfer.files.length > 0) chooseCsvs([...event.dataTransfer.files]);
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
}
