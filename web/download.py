#!/usr/bin/python3
"""The web edition's download, made from the site folder the build writes
(the page alone: what it loads, and the fonts' licence):

- the service worker's list of the site's files and their digest (sw.js);
- a zip of the site in one folder with a Japanese read-me, which a trader
  unzips and opens by double-clicking index.html;
- one HTML file that holds the whole page, for a double-click with nothing
  beside it (a zip's preview opens a file alone): every script and style
  inline under a Content-Security-Policy that names each by its SHA-256, the
  WebAssembly, the fonts and the pictures inlined as the page from file://
  takes them.

    download.py SITE SERVICE_WORKER README ZIP SINGLE_HTML
"""

import base64
import hashlib
import json
import pathlib
import re
import sys
import zipfile

# Where the zip unpacks: the folder a trader opens.
FOLDER = "option225-web"
# A fixed time for the zip's entries, so that a build gives the same bytes.
ZIP_TIME = (2026, 1, 1, 0, 0, 0)


def site_files(site):
    return sorted(path.relative_to(site).as_posix() for path in site.rglob("*") if path.is_file())


def write_service_worker(site, template):
    """sw.js with the list of the site's files it keeps and the digest of their bytes."""
    # Not the copies inlined for file://, which a served page never loads.
    files = [name for name in site_files(site)
             if name not in ("sw.js", "option225-wasm.js", "option225-chart-wasm.js", "option225-fonts.js")]
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0" + (site / name).read_bytes())
    text = template.read_text()
    text = text.replace("const files = [];", f"const files = {json.dumps(['./', *files])};", 1)
    text = text.replace('const version = "";', f'const version = "{digest.hexdigest()[:16]}";', 1)
    (site / "sw.js").write_text(text)


def write_zip(site, readme, out):
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        for name in site_files(site):
            archive.writestr(zipfile.ZipInfo(f"{FOLDER}/{name}", ZIP_TIME), (site / name).read_bytes(),
                             zipfile.ZIP_DEFLATED)
        archive.writestr(zipfile.ZipInfo(f"{FOLDER}/{readme.name}", ZIP_TIME), readme.read_bytes(),
                         zipfile.ZIP_DEFLATED)


def sha256(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode()).digest()).decode() + "'"


def data_url(path, kind):
    return f"data:{kind};base64," + base64.b64encode(path.read_bytes()).decode()


def single_html(site):
    """index.html with everything it loads inline."""
    page = (site / "index.html").read_text()
    read = lambda name: (site / name).read_text()  # noqa: E731
    pictures = {f"artwork/{path.name}": data_url(path, "image/png") for path in sorted((site / "artwork").glob("*.png"))}
    # In the order the page runs them: the globals the page's scripts
    # (page.js: the namespace, the data controls and the panel) take at
    # once first; the chart's, which take the namespace, after them.
    scripts = [
        f"self.option225Pictures = {json.dumps(pictures)};\n",
        read("option225-fonts.js"),
        read("option225-wasm.js"),
        read("option225.js"),
        read("page.js"),
        read("option225-import.js"),
        read("option225-chart-wasm.js"),
        read("option225-chart.js"),
        read("chart-canvas.js"),
        read("chart-panes.js"),
        read("chart-follow.js"),
        read("chart.js"),
    ]
    styles = [read(name) for name in re.findall(r'<link rel="stylesheet" href="([^"]+)">', page)] + [read("chart.css")]
    # The fonts come inline, as the page from file:// takes them: a rule that
    # names a font file would only fail, and fail the loads of its family.
    styles = [re.sub(r"@font-face \{[^}]*\}\n", "", style) for style in styles]
    # No file to fetch: no preloads, no manifest, no service worker.
    page = re.sub(r"<!--.*?-->\n", "", page, flags=re.S)
    page = re.sub(r'<link rel="(preload|manifest|stylesheet)"[^>]*>\n', "", page)
    page = re.sub(r'<script src="[^"]+" defer></script>\n', "", page)
    page = page.replace('<link rel="icon" href="artwork/icon.png">', f'<link rel="icon" href="{pictures["artwork/icon.png"]}">')
    policy = ("default-src 'none'; script-src " + " ".join(map(sha256, scripts)) + " 'wasm-unsafe-eval'; style-src "
              + " ".join(map(sha256, styles)) + "; img-src data:; connect-src data:; base-uri 'none'; form-action 'none'")
    page, count = re.subn(r'(<meta http-equiv="Content-Security-Policy"\s+content=")[^"]*', lambda m: m.group(1) + policy, page)
    assert count == 1, "index.html has no Content-Security-Policy"
    page = page.replace("</head>", "".join(f"<style>{style}</style>\n" for style in styles) + "</head>", 1)
    assert not any("</script" in script.lower() for script in scripts), "a script would end its element early"
    page = page.replace("</body>", "".join(f"<script>{script}</script>\n" for script in scripts) + "</body>", 1)
    return page


def main():
    site, worker, readme, zip_out, single_out = map(pathlib.Path, sys.argv[1:6])
    write_service_worker(site, worker)
    write_zip(site, readme, zip_out)
    single_out.write_text(single_html(site))


if __name__ == "__main__":
    main()
