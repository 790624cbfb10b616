#!/usr/bin/python3
"""The page in a real browser: Chromium, Firefox ESR or WebKitGTK from
Debian (browsers.py), as OPTION225_BROWSER names. The panel opened on the bundled sample shows what the native
text tool prints, a typed price recalculates as the tool's --recalc does, and
no request leaves 127.0.0.1. A CSV file chosen in the page imports as the
native importer imports it and stays after a reload; a folder opened in the
page shows the panel the text tool shows in it; a bad file or folder shows
the native programs' line. Every way in works again after a failure and
another choice, also from a file, where a failure still leaves its line; a
working folder as Windows tools leave it opens, or the page names the folder
to open. The chart button opens the chart of the panel's
folder, its odds those of the text tool's --risk, follows the panel to
another folder and saves it as a PNG; a folder the chart cannot read shows
its line. The download opens from file://, the chart too: the site, the zip
of it and the page as one file; served, the page opens offline from its
service worker.

At 100 % the panel looks as the desktop window draws it on the sample.

    page_test.py SITE OPTION225_TEXT OPTION225_IMPORT SAMPLE_FOLDER OPTION225
"""

import base64
import datetime
import functools
import hashlib
import http.server
import json
import math
import os
import pathlib
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import unittest
import zipfile

from fontTools.ttLib import TTFont
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

import browsers

BUILD_WEB, TEXT_TOOL, IMPORT_TOOL, SAMPLE, DESKTOP_PANEL = sys.argv[1:6]
# The download the web build makes of its site folder.
DOWNLOAD = pathlib.Path(BUILD_WEB).parent / "download"
# The engine the page runs in: chromium, firefox or webkit (browsers.py).
ENGINE = os.environ.get("OPTION225_BROWSER", "chromium")

# How the native importer's refusal of a day two files give differently ends.
LATER_WINS_OPTION = " (後のファイルの値を採るときは --prefer-later を付けます)"


def native_panel(*arguments, folder=SAMPLE):
    """The native text tool's --json panel of a working folder, today as the page's."""
    run = subprocess.run([TEXT_TOOL, "--json", *arguments], cwd=folder, capture_output=True, check=True)
    return json.loads(run.stdout)


def native_title(folder=SAMPLE):
    """The desktop window's finished title for a working folder, today as the page's: the caption
    and the notices the native text tool says beside it (the sample's, data left unrefreshed)."""
    run = subprocess.run([TEXT_TOOL, "--json"], cwd=folder, capture_output=True, text=True, check=True)
    return json.loads(run.stdout)["frm225option"]["text"] + run.stderr.replace("\n", "")


def native_risk():
    """The native text tool's --risk --json odds of the sample."""
    run = subprocess.run([TEXT_TOOL, "--risk", "--json"], cwd=SAMPLE, capture_output=True, check=True)
    return json.loads(run.stdout)


def native_error(program, *arguments, folder):
    """The one line a native program prints on standard error when it fails."""
    run = subprocess.run([program, *arguments], cwd=folder, capture_output=True, text=True)
    assert run.returncode == 1, run
    return run.stderr.strip()


def desktop_client_shot(png):
    """The desktop panel's client area on the sample, shot from an X server of
    its own once two shots in a row are alike: the window alone on a black
    screen, trimmed."""
    script = """
        (cd "$1" && exec "$2") & panel=$!
        for i in $(seq 60); do
          sleep 0.3
          import -window root "$3.new.png"
          convert "$3.new.png" -trim +repage "$3.new.png"
          [ -f "$3" ] && [ "$(compare -metric AE "$3" "$3.new.png" null: 2>&1)" = 0 ] && break
          mv "$3.new.png" "$3"
        done
        rm -f "$3.new.png"
        kill $panel"""
    subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24 -dpi 96", "bash", "-c", script, "shot",
                    SAMPLE, DESKTOP_PANEL, str(png)], env={"LANG": "C.UTF-8", "PATH": "/usr/bin:/bin"},
                   capture_output=True, check=True)


def differing_pixels(a, b, fuzz):
    """ImageMagick's count of the pixels of two pictures that differ by more than `fuzz` percent."""
    run = subprocess.run(["compare", "-metric", "AE", "-fuzz", f"{fuzz}%", str(a), str(b), "null:"],
                         capture_output=True, text=True)
    return float(run.stderr.split()[0])


def daily_csv(days, close_before=lambda n: 38000 + 1500 * math.sin(n / 17), last=datetime.date(2026, 12, 11)):
    """Weekdays up to `last` with made-up prices, as a download has them;
    `close_before(n)` is the close n weekdays before the last."""
    lines, day = [], last
    while len(lines) < days:
        if day.weekday() < 5:
            close = close_before(len(lines))
            lines.append(f"{day},{close - 50:.2f},{close + 120:.2f},{close - 160:.2f},{close:.2f},{1000000 + len(lines)}")
        day -= datetime.timedelta(days=1)
    return "Date,Open,High,Low,Close,Volume\n" + "\n".join(reversed(lines)) + "\n"


# The design's placeholders, which pass for data: a price, a strike, the price box's, a date's or a width's.
PLACEHOLDERS = ("10500", "10750", "XXXXX", "xx")

# Browser windows of a 1366×768 laptop screen at 125 % and 150 %, in CSS pixels.
LAPTOP_VIEWPORTS = ((1093, 487), (911, 405))


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Page(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        handler = functools.partial(Quiet, directory=BUILD_WEB)
        cls.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()
        cls.origin = f"http://127.0.0.1:{cls.server.server_address[1]}/"
        cls.downloads = tempfile.TemporaryDirectory()
        cls.driver = browsers.start(ENGINE, cls.downloads.name)

        # The CSV files, and the working folder the native importer writes of the good one.
        cls.files = pathlib.Path(tempfile.mkdtemp(prefix="page_test."))
        (cls.files / "n225.csv").write_text(daily_csv(420))
        (cls.files / "bad.csv").write_text("Date,Open,High,Low,Close\n2026-12-10,38000,38100,37900,x\n")
        cls.native = cls.files / "native"
        subprocess.run([IMPORT_TOOL, "--out", cls.native / "data", f"1004={cls.files / 'n225.csv'}"],
                       capture_output=True, check=True)
        # Another working folder, whose figures differ from the first's.
        (cls.files / "higher.csv").write_text(daily_csv(360, lambda n: 41000 + 1500 * math.sin(n / 17)))
        cls.higher = cls.files / "higher"
        subprocess.run([IMPORT_TOOL, "--out", cls.higher / "data", f"1004={cls.files / 'higher.csv'}"],
                       capture_output=True, check=True)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.shutdown()
        cls.downloads.cleanup()
        shutil.rmtree(cls.files)

    def set_viewport(self, width, height):
        """Sizes the browser's window so that the page gets `width`×`height`
        CSS pixels; the window goes back to its size when the test ends."""
        size = self.driver.get_window_size()
        self.addCleanup(self.driver.set_window_size, size["width"], size["height"])
        frame = self.driver.execute_script(
            "return [window.outerWidth - window.innerWidth, window.outerHeight - window.innerHeight]")
        self.driver.set_window_size(width + frame[0], height + frame[1])
        # WebKitGTK's window may take its new size after the call returns.
        inner = "return [window.innerWidth, window.innerHeight]"
        try:
            WebDriverWait(self.driver, 10).until(lambda d: d.execute_script(inner) == [width, height])
        except TimeoutException:
            pass
        self.assertEqual(self.driver.execute_script(inner), [width, height])

    def box(self, element_id):
        """The element's box as drawn, in the viewport's CSS pixels."""
        return self.driver.execute_script(
            "const box = document.getElementById(arguments[0]).getBoundingClientRect();"
            "return { left: box.left, top: box.top, right: box.right, bottom: box.bottom }", element_id)

    def assert_in_viewport(self, element_id):
        box = self.box(element_id)
        width, height = self.driver.execute_script(
            "return [document.documentElement.clientWidth, document.documentElement.clientHeight]")
        self.assertTrue(0 <= box["left"] < box["right"] <= width and 0 <= box["top"] < box["bottom"] <= height,
                        f"{element_id} {box} outside {width}×{height}")

    def panel_texts(self):
        return self.driver.execute_script(
            "return [...document.querySelectorAll('#client .control')]"
            ".map((e) => e.tagName === 'INPUT' ? e.value : e.textContent)")

    def open_page(self, query=""):
        self.driver.get(self.origin + "index.html" + query)
        self.wait_until("return document.body.dataset.ready === 'true'")

    def open_sample(self):
        self.open_page("?sample")

    def wait_until(self, script):
        WebDriverWait(self.driver, 30).until(lambda d: d.execute_script(script))

    def choose(self, input_id, path):
        """Gives a file or a folder to one of the page's file inputs."""
        self.driver.find_element(By.ID, input_id).send_keys(str(path))

    def text_of(self, element_id):
        return self.driver.find_element(By.ID, element_id).get_property("textContent")

    def assert_fonts_hold_what_the_page_shows(self):
        shown = self.driver.execute_script(
            "return document.body.innerText + [...document.querySelectorAll('[title]')].map((e) => e.title).join('')")
        for font in ("ipag", "ipagp"):
            characters = TTFont(pathlib.Path(BUILD_WEB) / "fonts" / f"{font}-subset.woff2").getBestCmap()
            with self.subTest(font=font):
                self.assertEqual("".join(sorted({c for c in shown if c > " " and ord(c) not in characters})), "")

    def open_with_nothing_imported(self):
        # The page's own folder forgotten, from a document of its origin that does not hold it open.
        self.driver.get(self.origin + "fonts/IPA-Font-License.txt")
        self.driver.execute_async_script(
            "const [done] = arguments; const forgetting = indexedDB.deleteDatabase('/option225');"
            "forgetting.onsuccess = forgetting.onerror = forgetting.onblocked = (event) => done(event.type)")
        self.open_page()

    def report(self):
        self.wait_until("return document.getElementById('report').textContent !== ''")
        return self.text_of("report")

    def shown(self, name):
        element = self.driver.find_element(By.ID, name)
        text = element.get_property("value") if element.tag_name == "input" else element.get_property("textContent")
        return text, element.get_attribute("title")

    def assert_shows(self, panel):
        names = [name for name in panel if name != "frm225option"]
        # Every control's text and tooltip in one round trip to the browser.
        shown = self.driver.execute_script(
            "return arguments[0].map((name) => { const e = document.getElementById(name);"
            " return [e.tagName === 'INPUT' ? e.value : e.textContent, e.title]; })", names)
        for name, (text, tooltip) in zip(names, shown):
            with self.subTest(control=name):
                self.assertEqual((text, tooltip), (panel[name]["text"], panel[name]["tooltip"]))

    def test_the_panel_shows_the_text_tools_texts(self):
        self.open_sample()
        panel = native_panel()
        self.assert_shows(panel)
        self.assertEqual(self.driver.title, native_title())
        self.assertIn("（サンプルデータ：実際の価格ではありません）", self.driver.title)
        self.assertEqual(self.driver.find_element(By.ID, "message").text, "")

    def test_the_page_opened_from_a_file_shows_the_panel_in_its_own_fonts_and_the_chart(self):
        unpacked = pathlib.Path(tempfile.mkdtemp(prefix="page_test.download."))
        self.addCleanup(shutil.rmtree, unpacked)
        # The download as a trader unpacks it: the site in one folder with its read-me, nothing else.
        with zipfile.ZipFile(DOWNLOAD / "option225-web.zip") as archive:
            archive.extractall(unpacked / "zip")
        site = sorted(str(path.relative_to(BUILD_WEB)) for path in pathlib.Path(BUILD_WEB).rglob("*") if path.is_file())
        unzipped = unpacked / "zip" / "option225-web"
        self.assertEqual(sorted(str(path.relative_to(unzipped)) for path in unzipped.rglob("*") if path.is_file()),
                         sorted(site + ["読んでください.txt"]))
        # The page as one file, alone in its folder as a zip's preview leaves it.
        (unpacked / "alone").mkdir()
        shutil.copy(DOWNLOAD / "option225.html", unpacked / "alone")
        for page in (pathlib.Path(BUILD_WEB).resolve() / "index.html", unzipped / "index.html",
                     unpacked / "alone" / "option225.html"):
            with self.subTest(page=str(page.relative_to(page.parents[1]))):
                self.driver.get(page.as_uri() + "?sample")
                self.wait_until("return document.body.dataset.ready === 'true'")
                self.assert_shows(native_panel())
                # Loaded, not merely declared: the browser fetches no font file there.
                loaded = self.driver.execute_async_script(
                    "const done = arguments[0]; document.fonts.ready.then(() => done([...document.fonts]"
                    ".filter((face) => face.status === 'loaded').map((face) => face.family.replaceAll('\"', ''))))")
                self.assertEqual(sorted(set(loaded)), sorted(["ＭＳ ゴシック", "ＭＳ Ｐゴシック"]))
                # The chart's core, which a served page fetches beside its loader, comes inlined there too.
                self.open_chart()
                self.assertEqual(self.text_of("message"), "")

    def test_the_single_file_keeps_the_content_security_policy(self):
        page = (DOWNLOAD / "option225.html").read_text()
        policy = re.search(r'http-equiv="Content-Security-Policy"\s+content="([^"]+)"', page).group(1)
        # Every script and style inline, each allowed by its own hash and nothing else.
        inline = re.findall(r"<(script|style)>(.*?)</\1>", page, flags=re.S)
        hashes = {kind: {"'sha256-" + base64.b64encode(hashlib.sha256(text.encode()).digest()).decode() + "'"
                         for tag, text in inline if tag == kind} for kind in ("script", "style")}
        directives = dict(directive.strip().split(" ", 1) for directive in policy.split(";"))
        self.assertEqual(set(directives["script-src"].split()), hashes["script"] | {"'wasm-unsafe-eval'"})
        self.assertEqual(set(directives["style-src"].split()), hashes["style"])
        self.assertEqual(directives["default-src"], "'none'")
        # No tag loads a file.
        self.assertEqual(re.findall(r'<[a-z]+\s[^>]*(?:src|href)="(?!data:)[^"]*"', page), [])

    def test_the_service_worker_serves_the_page_offline(self):
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=BUILD_WEB))
        threading.Thread(target=server.serve_forever, daemon=True).start()
        page = f"http://127.0.0.1:{server.server_address[1]}/index.html?sample"
        try:
            self.driver.get(page)
            self.wait_until("return document.body.dataset.ready === 'true'")
            if self.driver.execute_script("return navigator.serviceWorker === undefined"):
                self.skipTest(f"{ENGINE}'s driven browser offers no service worker")
            self.driver.execute_async_script("navigator.serviceWorker.ready.then(() => arguments[0]())")
        finally:
            server.shutdown()
            server.server_close()
        # The server gone, the page, its core and the chart's come from the worker's copy.
        self.driver.get(page)
        self.wait_until("return document.body.dataset.ready === 'true'")
        self.assert_shows(native_panel())
        self.open_chart()
        self.assertEqual(self.text_of("message"), "")

    def test_a_typed_price_recalculates_with_enter_and_the_button(self):
        self.open_sample()
        box = self.driver.find_element(By.ID, "Text1")
        box.clear()
        box.send_keys("３８，０００" + Keys.ENTER)
        self.assert_shows(native_panel("--recalc", "３８，０００"))
        box.clear()
        box.send_keys("36100")
        self.driver.find_element(By.ID, "Command1").click()
        self.assert_shows(native_panel("--recalc", "36100"))

    def open_chart(self):
        self.driver.find_element(By.ID, "Command2").click()
        self.wait_until("return document.getElementById('chartView')?.dataset.ready === 'true'")

    def test_the_chart_button_opens_the_chart_of_the_panels_folder(self):
        self.open_sample()
        self.open_chart()
        self.assert_fonts_hold_what_the_page_shows()
        panel, risk = native_panel(), native_risk()
        rows = self.driver.execute_script(
            "return [...document.querySelectorAll('#riskTable tr')]"
            ".map((row) => [...row.cells].map((cell) => cell.textContent))")
        # The contract months' SQ days, then the weekly ones' section under its own heading rows.
        self.assertEqual(len(rows), 16)
        self.assertEqual(rows[8][0], "週次SQ")
        self.assertEqual(rows[8][1:], [f"{sq['date']}（残り{sq['tradingDays']}営業日）" for sq in risk["weekly"]])
        for key, top in (("sq", 2), ("weekly", 10)):
            for b, row in enumerate(rows[top:top + 6]):
                strikes = [sq["strikes"][b] for sq in risk[key]]
                self.assertEqual(row[:2], [strikes[0]["band"], panel[f"Label3({b if b < 3 else b + 1})"]["text"]])
                # Each SQ day's estimate, model and history, in percent with one decimal.
                shown = [float(text.rstrip("%")) for text in row[2:]]
                said = [100 * s[key] for s in strikes for key in ("estimate", "touch", "historyTouch")]
                for value, figure in zip(shown, said, strict=True):
                    self.assertAlmostEqual(value, figure, delta=0.05 + 1e-9)
        # The next weekly SQ day marked over the price pane beside the contract months', unless it is one of theirs.
        marked = [sq["date"][5:] for sq in risk["sq"]]
        if risk["weekly"][0]["date"][5:] not in marked:
            marked.append(risk["weekly"][0]["date"][5:])
        tops = self.driver.execute_script(
            "return document.getElementById('priceView').texts.filter((t) => t.kind === 'top').map((t) => t.text)")
        self.assertEqual(sorted(tops), sorted(marked))
        # The candles are drawn in their rising and falling colours.
        colours = self.driver.execute_script("""
            const canvas = document.getElementById('priceView');
            const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
            const seen = new Set();
            for (let i = 0; i < pixels.length; i += 4) seen.add(`${pixels[i]},${pixels[i + 1]},${pixels[i + 2]}`);
            return ['220,0,0', '0,70,190'].filter((colour) => seen.has(colour));""")
        self.assertEqual(colours, ["220,0,0", "0,70,190"])
        # PNG保存 downloads both panes as one PNG.
        self.driver.find_element(By.ID, "chartSave").click()
        png = pathlib.Path(self.downloads.name, "chart.png")
        # Whole once it ends in the PNG's closing chunk: some engines create the file before they write it.
        WebDriverWait(self.driver, 10).until(lambda d: png.exists() and png.read_bytes().endswith(b"IEND\xaeB`\x82"))
        data = png.read_bytes()
        self.assertEqual(data[:8], b"\x89PNG\r\n\x1a\n")
        size = self.driver.execute_script(
            "const [price, weekly] = ['priceView', 'weeklyView'].map((id) => document.getElementById(id));"
            "return [price.width, price.height + weekly.height]")
        self.assertEqual(list(struct.unpack(">II", data[16:24])), size)

    def test_an_open_chart_follows_the_panel_to_another_folder(self):
        self.open_sample()
        self.open_chart()
        panel = native_panel(folder=self.native)
        strikes = [panel[f"Label3({row})"]["text"] for row in (0, 1, 2, 4, 5, 6)]
        self.choose("folderInput", self.native)
        shown = "return [...document.querySelectorAll('#riskTable tr')].slice(2, 8).map((row) => row.cells[1].textContent)"
        WebDriverWait(self.driver, 30).until(lambda d: d.execute_script(shown) == strikes)
        self.assertEqual(self.text_of("message"), "")

    def test_a_chart_that_cannot_load_says_why_in_the_page(self):
        # A folder the panel reads but the chart cannot: it lacks the weekly date index.
        folder = self.files / "no-weekly-dates"
        shutil.copytree(self.native, folder)
        (folder / "data" / "date.wek").unlink()
        self.open_page()
        self.choose("folderInput", folder)
        self.wait_until("return option225Page.panel.currentFolder() !== null && option225Page.panel.currentFolder().startsWith('/opened')")
        self.assert_shows(native_panel(folder=folder))
        self.driver.find_element(By.ID, "Command2").click()
        self.wait_until("return document.getElementById('message').textContent !== ''")
        # The chart's line, naming the file from the working folder as the page's panel does.
        self.assertEqual(self.text_of("message"), "./data/date.wek: ファイルが見つかりません")
        self.assertEqual(self.driver.find_elements(By.ID, "chartView"), [])

    def test_no_request_leaves_the_page_origin(self):
        browsers.requested_urls(self.driver)
        browsers.console_errors(self.driver)
        self.open_sample()
        urls = browsers.requested_urls(self.driver)
        self.assertIn(self.origin + "option225.js", urls)
        self.assertEqual([url for url in urls if not url.startswith((self.origin, "data:"))], [])
        # Nothing refused by the page's Content-Security-Policy, nothing failed.
        errors = browsers.console_errors(self.driver)
        if errors is None:
            self.skipTest(f"{ENGINE}'s driver keeps no log of the page: its requests are checked, its errors not")
        self.assertEqual(errors, [])

    def test_a_chosen_csv_imports_as_the_native_importer_and_stays_after_a_reload(self):
        self.open_page()
        self.choose("csvInput", self.files / "n225.csv")
        self.assertEqual(self.report(), "n225.csv：420 日分、2025/05/05 〜 2026/12/11\n\n「取り込む」でこのブラウザに取り込みます。")
        self.driver.find_element(By.ID, "importButton").click()
        self.wait_until("return option225Page.panel.currentFolder() === '/option225'")
        self.assertTrue(self.report().startswith("このブラウザに取り込みました。\n　日足 300 日分、週足 84 週分、月足 20 か月分\n"))
        panel = native_panel(folder=self.native)
        self.assert_shows(panel)
        self.assertEqual(self.driver.title, native_title(self.native))

        self.open_page()
        self.assertEqual(self.driver.execute_script("return option225Page.panel.currentFolder()"), "/option225")
        self.assert_shows(panel)

        # A second import asks before it replaces the first.
        self.choose("csvInput", self.files / "n225.csv")
        self.report()  # the file read before 取り込む shows
        self.driver.find_element(By.ID, "importButton").click()
        self.wait_until("return !document.getElementById('question').hidden")
        self.assertEqual(self.text_of("questionText"),
                         "このブラウザには、前に取り込んだデータが既にあります。\n取り込んだデータで置き換えますか？（新しいデータが全部書けてから置き換えます）")
        self.assert_fonts_hold_what_the_page_shows()
        self.driver.find_element(By.ID, "accept").click()
        self.wait_until("return document.getElementById('report').textContent.startsWith('このブラウザに取り込みました')")
        self.assert_fonts_hold_what_the_page_shows()
        self.assert_shows(panel)

    def test_files_that_give_a_day_differently_import_with_the_later_ones_days_when_asked(self):
        later = self.files / "later.csv"
        later.write_text("Date,Open,High,Low,Close,Volume\n2026-12-11,37950.00,38200.00,37840.00,38100.00,1000000\n")
        both = ["1004=n225.csv", "1004=later.csv"]  # named as the page names them
        refusal = native_error(IMPORT_TOOL, "--out", "refused", *both, folder=self.files)
        subprocess.run([IMPORT_TOOL, "--prefer-later", "--out", "later/data", *both], cwd=self.files,
                       capture_output=True, check=True)

        self.open_with_nothing_imported()
        self.choose("csvInput", f"{self.files / 'n225.csv'}\n{later}")
        self.report()
        self.driver.find_element(By.ID, "importButton").click()
        self.wait_until("return !document.getElementById('question').hidden")
        # The native line, without the command line's option: the page offers the later file's days itself.
        self.assertTrue(refusal.endswith(LATER_WINS_OPTION))
        self.assertEqual(self.text_of("report"), "取り込めませんでした：\n" + refusal.removesuffix(LATER_WINS_OPTION))
        self.assertEqual(self.text_of("questionText"),
                         "ファイルの間で値の違う日があります。一覧で後にあるファイルの値を採って取り込みますか？")
        self.driver.find_element(By.ID, "accept").click()
        self.wait_until("return option225Page.panel.currentFolder() === '/option225'")
        self.assert_shows(native_panel(folder=self.files / "later"))

    def test_a_dropped_bad_csv_shows_the_native_importers_line(self):
        self.open_page()
        self.driver.execute_script(
            "const files = new DataTransfer();"
            "files.items.add(new File([arguments[0]], 'bad.csv', { type: 'text/csv' }));"
            "document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: files, bubbles: true }));",
            (self.files / "bad.csv").read_text())
        line = native_error(IMPORT_TOOL, "--out", "out", "1004=bad.csv", folder=self.files)
        self.assertEqual(self.report(), "bad.csv：読めません（誤り 1 件）\n\n"
                         "読めないところがあります。ファイルを確かめてから選び直してください：\n" + line)
        self.assertFalse(self.driver.find_element(By.ID, "importButton").is_displayed())

    def test_an_opened_folder_shows_its_panel(self):
        panel = native_panel(folder=self.native)
        # The working folder with driver, as the panel starts in, or the data folder itself.
        for folder in (self.native, self.native / "data"):
            with self.subTest(folder=folder.name):
                self.open_page()
                self.choose("folderInput", folder)
                self.wait_until("return option225Page.panel.currentFolder() !== null && option225Page.panel.currentFolder().startsWith('/opened')")
                self.assert_shows(panel)
                self.assertEqual(self.text_of("message"), "")

    def test_the_folder_picker_opens_a_folder_read_only(self):
        self.open_page()
        if not self.driver.execute_script("return 'showDirectoryPicker' in window"):
            self.skipTest(f"{ENGINE} has no folder picker: its folder input opens a folder (test_an_opened_folder_shows_its_panel)")
        # The browser's own storage stands in for the user's disk behind the picker.
        files = {str(path.relative_to(self.native)): path.read_bytes().hex()
                 for path in self.native.rglob("*") if path.is_file()}
        self.driver.execute_async_script(
            "const [files, done] = arguments;"
            "(async () => {"
            "  const root = await (await navigator.storage.getDirectory()).getDirectoryHandle('native', { create: true });"
            "  for (const [path, hex] of Object.entries(files)) {"
            "    let folder = root; const parts = path.split('/');"
            "    for (const part of parts.slice(0, -1)) folder = await folder.getDirectoryHandle(part, { create: true });"
            "    const writable = await (await folder.getFileHandle(parts.at(-1), { create: true })).createWritable();"
            "    await writable.write(new Uint8Array(hex.match(/../g).map((byte) => parseInt(byte, 16))));"
            "    await writable.close();"
            "  }"
            "  window.showDirectoryPicker = async (options) => { window.pickedWith = options; return root; };"
            "})().then(done);", files)
        self.driver.find_element(By.ID, "openFolder").click()
        self.wait_until("return option225Page.panel.currentFolder() === '/opened/native'")
        self.assertEqual(self.driver.execute_script("return window.pickedWith"), {"mode": "read"})
        self.assert_shows(native_panel(folder=self.native))

    def test_with_nothing_imported_the_page_explains_what_it_needs_and_opens_the_sample(self):
        self.open_with_nothing_imported()
        self.assertIn("あなたの価格データはまだありません（取り込み先：このブラウザ）。", self.text_of("explanation"))
        self.assert_fonts_hold_what_the_page_shows()
        self.assertEqual(self.driver.execute_script("return option225Page.panel.currentFolder()"), None)
        self.driver.find_element(By.ID, "openSample").click()
        self.wait_until("return option225Page.panel.currentFolder() === '/sample'")
        self.assert_shows(native_panel())
        self.assertFalse(self.driver.find_element(By.ID, "firstRun").is_displayed())

    def test_a_bad_folder_shows_the_native_line_and_no_figures(self):
        bad = self.files / "bad-folder"
        shutil.copytree(self.native, bad)
        (bad / "data" / "date.day").write_text("251211\n")
        self.open_sample()
        sample_close = self.shown("Label2(0)")
        self.choose("folderInput", bad)
        self.wait_until("return document.getElementById('message').textContent !== ''")
        self.assertEqual(self.text_of("message"), native_error(TEXT_TOOL, "--json", folder=bad))
        # The sample's figures are gone, not left beside the line.
        self.assertNotEqual(self.shown("Label2(0)"), sample_close)
        self.assertEqual(self.driver.title, "日経２２５オプションルミカ")

    def test_every_way_in_works_again_after_a_failure_and_another_choice(self):
        self.open_with_nothing_imported()
        # A refused file, then a good one: the good one reads and imports.
        self.choose("csvInput", self.files / "bad.csv")
        self.assertTrue(self.report().startswith("bad.csv：読めません"))
        self.choose("csvInput", self.files / "n225.csv")
        self.wait_until("return document.getElementById('report').textContent.startsWith('n225.csv：420 日分')")
        self.driver.find_element(By.ID, "importButton").click()
        self.wait_until("return option225Page.panel.currentFolder() === '/option225'")
        self.assert_shows(native_panel(folder=self.native))
        # One folder, then another, then the first again.
        for folder in (self.higher, self.native, self.higher):
            with self.subTest(folder=folder.name):
                self.choose("folderInput", folder)
                self.wait_until(f"return option225Page.panel.currentFolder() === '/opened/{folder.name}'")
                self.assert_shows(native_panel(folder=folder))
        self.assertEqual(self.text_of("message"), "")

    def vendor_folders(self):
        """Working folders as Windows tools leave them: `driver` in CP932 with CRLF, naming the
        data folder relative with backslashes or by a drive letter, the data folder inside,
        beside or nowhere. Each with the folder to open and what the page then shows."""
        def working(path, driver, data=None):
            path.mkdir(parents=True)
            (path / "driver").write_bytes(f"{driver}\r\n".encode("cp932"))
            if data is not None:
                shutil.copytree(self.native / "data", data)
            return path
        vendor = self.files / "vendor"
        # 表 ends in the byte of a backslash: no separator is read inside it.
        relative = working(vendor / "relative", "JQDATA\\", vendor / "relative" / "JQDATA")
        inside = working(vendor / "inside", "C:\\株価表\\", vendor / "inside" / "株価表")
        working(vendor / "beside" / "option225", "C:\\JQDATA\\", vendor / "beside" / "JQDATA")
        nowhere = working(vendor / "nowhere", "C:\\JQDATA\\")
        return [(relative, "/opened/relative", ""), (inside, "/opened/inside", ""),
                (vendor / "beside", "/opened/beside/option225", ""),
                (nowhere, None, "C:\\JQDATA を開いてください")]

    def test_the_vendors_folder_opens_as_windows_tools_leave_it(self):
        panel = native_panel(folder=self.native)
        for folder, working, line in self.vendor_folders():
            with self.subTest(folder=folder.name):
                self.open_sample()
                self.choose("folderInput", folder)
                self.wait_until("return option225Page.panel.currentFolder() !== '/sample'")
                self.wait_until("return document.body.dataset.ready === 'true'")
                self.assertEqual(self.driver.execute_script("return option225Page.panel.currentFolder()"), working)
                self.assertEqual(self.text_of("message"), line)
                if working:
                    self.assert_shows(panel)
                else:
                    self.assertEqual(self.driver.title, "日経２２５オプションルミカ")

    def open_page_from_a_file(self):
        self.driver.get(pathlib.Path(BUILD_WEB).resolve().as_uri() + "/index.html?sample")
        self.wait_until("return document.body.dataset.ready === 'true'")

    def test_from_a_file_a_dropped_folder_opens_or_says_how_to_open_it(self):
        if ENGINE != "chromium":
            self.skipTest(f"{ENGINE}'s driver cannot drop a folder on the page")
        self.open_page_from_a_file()

        def drop_folder():
            """A folder dropped on the page, as the browser gives one dropped from the desktop."""
            for event in ("dragEnter", "dragOver", "drop"):
                self.driver.execute_cdp_cmd("Input.dispatchDragEvent", {
                    "type": event, "x": 10, "y": 10,
                    "data": {"items": [], "files": [str(self.native)], "dragOperationsMask": 1}})
        drop_folder()
        self.wait_until("return option225Page.panel.currentFolder() !== '/sample' || document.getElementById('message').textContent")
        self.assertEqual((self.driver.execute_script("return option225Page.panel.currentFolder()"), self.text_of("message")),
                         ("/opened/native", ""))
        self.assert_shows(native_panel(folder=self.native))
        # Where the browser gives no handle of a dropped folder, only its entry, which it refuses to read here.
        self.driver.execute_script("delete DataTransferItem.prototype.getAsFileSystemHandle")
        drop_folder()
        self.wait_until("return document.getElementById('message').textContent !== ''")
        self.assertEqual(self.text_of("message"),
                         "ドロップされたフォルダはこのページでは読めません。「フォルダを開く…」で開いてください")

    def test_a_file_the_browser_cannot_read_ends_in_a_line_on_the_page(self):
        # Served, and from a file, where Chromium tells the page's own handlers of no failure.
        for open_page in (self.open_page, self.open_page_from_a_file):
            with self.subTest(page=open_page.__name__):
                open_page()
                self.driver.execute_script(
                    "File.prototype.arrayBuffer = () => Promise.reject("
                    "new DOMException('The requested file could not be read.', 'NotReadableError'))")
                self.choose("csvInput", self.files / "n225.csv")
                self.wait_until("return document.getElementById('message').textContent !== ''")
                self.assertEqual(self.text_of("message"),
                                 "ページの処理に失敗しました：The requested file could not be read.")
                # The failure made on purpose is logged; the log is left empty for the next test.
                browsers.empty_log_once_written(self.driver)

    def test_the_panel_shows_no_placeholder_figures_before_data_or_after_a_failed_open(self):
        bad = self.files / "unreadable"
        shutil.copytree(self.native, bad)
        (bad / "data" / "date.day").write_text("251211\n")
        for case in ("before data", "after a failed open"):
            with self.subTest(case=case):
                self.open_with_nothing_imported()
                if case == "after a failed open":
                    self.choose("folderInput", bad)
                    self.wait_until("return document.getElementById('message').textContent !== ''")
                    # The line stands out beside the panel, not below the fold.
                    self.assert_in_viewport("message")
                texts = self.panel_texts()
                self.assertEqual([t for t in texts if any(p.lower() in t.lower() for p in PLACEHOLDERS)], [])
                # The captions of the rows stay.
                self.assertIn("日経平均", texts)

    def test_on_a_laptop_screen_what_to_do_first_and_the_whole_panel_show_without_scrolling(self):
        countdowns = ("Label8(0)", "Label8(1)", "Label8(2)")
        for width, height in LAPTOP_VIEWPORTS:
            with self.subTest(viewport=f"{width}×{height}"):
                self.set_viewport(width, height)
                self.open_with_nothing_imported()
                for element_id in ("explanation", "openSample", "openFolder", "chooseCsvs", "window", *countdowns):
                    self.assert_in_viewport(element_id)
                self.driver.find_element(By.ID, "openSample").click()
                self.wait_until("return option225Page.panel.currentFolder() === '/sample'")
                for element_id in ("window", *countdowns, "Command2"):
                    self.assert_in_viewport(element_id)
                # Scaled, the panel keeps the design's proportions; 100 % shows its exact pixels.
                client = self.box("client")
                self.assertAlmostEqual((client["right"] - client["left"]) / (client["bottom"] - client["top"]),
                                       820 / 617, places=2)
                self.driver.find_element(By.ID, "actualSize").click()
                client = self.box("client")
                self.assertEqual([client["right"] - client["left"], client["bottom"] - client["top"]], [820, 617])
                self.driver.find_element(By.ID, "actualSize").click()
                self.assert_in_viewport("window")

    def test_labels_without_colours_of_their_own_are_drawn_opaque_in_the_system_face(self):
        self.open_sample()
        colours = self.driver.execute_script(
            "const face = document.body.appendChild(document.createElement('div'));"
            "face.style.background = 'ButtonFace'; face.style.color = 'ButtonText';"
            "const system = getComputedStyle(face); const wanted = [system.backgroundColor, system.color];"
            "face.remove();"
            "return [wanted, ...['Label1(0)', 'Label2(0)', 'Label5(1)'].map((name) => {"
            " const style = getComputedStyle(document.getElementById(name));"
            " return [style.backgroundColor, style.color]; })]")
        for name, colour in zip(("Label1(0)", "Label2(0)", "Label5(1)"), colours[1:]):
            with self.subTest(control=name):
                self.assertEqual(colour, colours[0])

    def test_what_the_page_keeps_hidden_stays_hidden(self):
        self.open_page()
        shown = self.driver.execute_script(
            "return [...document.querySelectorAll('body [id]')].filter((e) => { e.hidden = true;"
            " return getComputedStyle(e).display !== 'none'; }).map((e) => e.id)")
        self.assertEqual(shown, [])

    def test_the_chart_fits_the_width_and_stacks_close_strike_labels_on_a_long_history(self):
        # Seven years, the last of them a sevenfold rise to 50,000: the bands lie close on the price axis.
        long = self.files / "long"
        (self.files / "long.csv").write_text(
            daily_csv(1900, lambda n: 50000 * math.exp(-min(n, 300) / 150) + 300 * math.sin(n / 9)))
        subprocess.run([IMPORT_TOOL, "--out", long / "data", f"1004={self.files / 'long.csv'}"],
                       capture_output=True, check=True)
        self.set_viewport(*LAPTOP_VIEWPORTS[0])
        self.open_page()
        self.choose("folderInput", long)
        self.wait_until("return option225Page.panel.currentFolder() !== null && option225Page.panel.currentFolder().startsWith('/opened')")
        self.open_chart()
        for width, height in LAPTOP_VIEWPORTS:
            with self.subTest(viewport=f"{width}×{height}"):
                # A window made narrower draws the open chart again to its width.
                self.set_viewport(width, height)
                self.wait_until("return document.getElementById('chartView')?.dataset.ready === 'true'"
                                " && document.getElementById('priceView').getBoundingClientRect().right"
                                " <= document.documentElement.clientWidth")
                view = self.box("priceView")
                texts = self.driver.execute_script("return document.getElementById('priceView').texts")
                strikes = [t for t in texts if t["kind"] == "strike"]
                self.assertEqual(len(strikes), 6)
                for i, a in enumerate(strikes):
                    self.assertLessEqual(a["right"], view["right"] - view["left"])
                    for b in strikes[i + 1:]:
                        self.assertTrue(a["bottom"] <= b["top"] or b["bottom"] <= a["top"], (a, b))
        # The reliability plot's counts, close together on the top row here, stay apart.
        counts = [t for t in self.driver.execute_script("return document.getElementById('reliabilityView').texts")
                  if t["kind"] == "count"]
        self.assertGreater(len(counts), 3)
        for i, a in enumerate(counts):
            for b in counts[i + 1:]:
                self.assertTrue(a["right"] <= b["left"] or b["right"] <= a["left"] or a["bottom"] <= b["top"]
                                or b["bottom"] <= a["top"], (a, b))

    def test_the_reliability_plot_shows_every_label_whole(self):
        self.open_sample()
        self.open_chart()
        size, texts = self.driver.execute_script(
            "const plot = document.getElementById('reliabilityView');"
            "return [[plot.clientWidth, plot.clientHeight], plot.texts]")
        self.assertGreater(len(texts), 14)
        for text in texts:
            with self.subTest(text=text["text"]):
                self.assertTrue(0 <= text["left"] and text["right"] <= size[0] and 0 <= text["top"]
                                and text["bottom"] <= size[1], (text, size))
        # The note's lines all inside the chart's window.
        note, view = self.driver.execute_script(
            "return ['#reliability p', '#chartView'].map((s) => document.querySelector(s).getBoundingClientRect().bottom)")
        self.assertLessEqual(note, view)
        # The weekly SQ days' scores to choose, the contract months' shown first.
        shown = ("const plot = document.getElementById('reliabilityView');"
                 "return [document.getElementById('reliabilityChoice').selectedOptions[0].textContent,"
                 " document.querySelector('#reliability p').textContent,"
                 " plot.texts.filter((t) => t.kind === 'count').map((t) => t.text)]")
        monthly = self.driver.execute_script(shown)
        self.assertEqual(monthly[0], "月次SQ")
        self.assertIn("、SQ日までに実際に届いた割合", monthly[1])
        choose = ("const choice = document.getElementById('reliabilityChoice');"
                  "choice.value = [...choice.options].find((o) => o.textContent === arguments[0]).value;"
                  "choice.dispatchEvent(new Event('change'));")
        self.driver.execute_script(choose, "週次SQ")
        weekly = self.driver.execute_script(shown)
        self.assertEqual(weekly[0], "週次SQ")
        self.assertTrue(weekly[1].startswith("推定の当たり具合（週次SQ）: "), weekly[1])
        self.assertIn("、週次SQ日までに実際に届いた割合", weekly[1])
        self.assertGreater(len(weekly[2]), 0)
        self.driver.execute_script(choose, "月次SQ")
        self.assertEqual(self.driver.execute_script(shown), monthly)

    def test_at_100_percent_the_panel_looks_as_the_desktop_draws_it(self):
        if ENGINE != "chromium":
            self.skipTest("the desktop's look is measured against Chromium's drawing")
        self.open_sample()
        self.driver.find_element(By.ID, "actualSize").click()
        self.driver.execute_async_script("document.fonts.ready.then(() => arguments[0]())")
        page, desktop = self.files / "page.png", self.files / "desktop.png"
        self.driver.find_element(By.ID, "client").screenshot(str(page))
        desktop_client_shot(desktop)
        # Both the design's 820×617; apart only where the two draw a glyph's edges differently.
        sizes = subprocess.run(["identify", "-format", "%wx%h\n", page, desktop], capture_output=True, text=True,
                               check=True).stdout.split()
        self.assertEqual(sizes, ["820x617", "820x617"])
        self.assertLessEqual(differing_pixels(page, desktop, fuzz=20), 0.04 * 820 * 617)

    def import_chosen(self, *csvs):
        """Chooses `csvs`, then clicks 取り込む once their report shows; returns the report."""
        self.choose("csvInput", "\n".join(str(csv) for csv in csvs))
        self.wait_until(f"return document.getElementById('report').textContent.startsWith({json.dumps(csvs[0].name)})")
        report = self.text_of("report")
        self.driver.find_element(By.ID, "importButton").click()
        return report

    def question(self):
        self.wait_until("return !document.getElementById('question').hidden")
        return self.text_of("questionText")

    def test_the_page_spells_no_word_of_its_own(self):
        for name in ("index.html", "page.js", "chart.js"):
            page = (pathlib.Path(BUILD_WEB) / name).read_text()
            code = re.sub(r"<!--.*?-->|/\*.*?\*/|//[^\n]*", "", page, flags=re.S)
            with self.subTest(file=name):
                self.assertEqual(re.findall(r"[\u3000-\u30ff\u4e00-\u9fff\uff00-\uffef]+", code), [])
        # The core's words stand on the page, as the first-run window's.
        self.open_with_nothing_imported()
        self.assertEqual(self.driver.title, "日経２２５オプションルミカ")
        self.assertEqual(self.shown("chooseCsvs")[0], "価格ファイルを取り込む…")
        self.assertEqual(self.shown("openFolder"), ("フォルダを開く…", "日経平均の価格データのあるフォルダを読むだけで開きます。"))

    def test_old_data_is_said_in_the_title_as_on_the_desktop(self):
        old = self.files / "n225-2021-2024.csv"
        old.write_text(daily_csv(800, last=datetime.date(2024, 6, 11)))
        folder = self.files / "old"
        subprocess.run([IMPORT_TOOL, "--out", folder / "data", f"1004={old}"], capture_output=True, check=True)
        title = native_title(folder)
        self.assertTrue(title.endswith("（2024/06/11 までのデータです：最新ではありません）"), title)
        self.open_with_nothing_imported()
        self.import_chosen(old)
        self.wait_until("return option225Page.panel.currentFolder() === '/option225'")
        self.assertEqual(self.driver.title, title)
        self.assertEqual(self.text_of("caption"), title)

    def test_the_page_names_its_own_buttons_and_storage_never_an_option_or_a_path(self):
        later = self.files / "later.csv"
        later.write_text("Date,Open,High,Low,Close,Volume\n2026-12-11,37950.00,38200.00,37840.00,38100.00,1000000\n")
        self.open_with_nothing_imported()
        shown = [self.text_of("explanation"), self.import_chosen(self.files / "n225.csv")]
        self.wait_until("return option225Page.panel.currentFolder() === '/option225'")
        shown.append(self.report())
        self.assertTrue(shown[-1].endswith("\n次にこのページを開いたときも、このデータでパネルが開きます。"), shown[-1])
        # Imported, the choice is not offered again.
        self.assertFalse(self.driver.find_element(By.ID, "importButton").is_displayed())

        shown += [self.import_chosen(self.files / "n225.csv", later), self.question()]
        self.driver.find_element(By.ID, "accept").click()
        self.wait_until("return document.getElementById('report').textContent.startsWith('取り込めませんでした')")
        shown += [self.question(), self.text_of("report")]
        self.assertEqual(self.text_of("accept"), "後のファイルの値を採る")
        for text in shown:
            with self.subTest(text=text):
                self.assertIsNone(re.search(r"--|/option225|driver", text))

    def test_a_short_file_says_how_many_days_each_history_has_before_it_replaces_one(self):
        one_day = self.files / "one-day.csv"
        one_day.write_text("Date,Open,High,Low,Close,Volume\n2026-12-11,37950.00,38200.00,37840.00,38100.00,1000000\n")
        self.open_with_nothing_imported()
        self.import_chosen(self.files / "n225.csv")
        self.wait_until("return option225Page.panel.currentFolder() === '/option225'")
        panel = native_panel(folder=self.native)

        short_weeks = "週足が 1 週分しかないため、総合指数（週足）とトレンド（週足）は計算できません（総合指数には 31 週分、トレンドには 7 週分が要ります）"
        self.import_chosen(one_day)
        self.assertEqual(self.question(),
                         "このブラウザには、前に取り込んだデータが既にあります。\n"
                         "今のデータは 300 日分、取り込むデータは 1 日分です。\n" + short_weeks + "。\n"
                         "取り込んだデータで置き換えますか？（新しいデータが全部書けてから置き換えます）")
        # Declined, the 300 days stay.
        self.driver.find_element(By.ID, "decline").click()
        self.assert_shows(panel)

        self.driver.find_element(By.ID, "importButton").click()
        self.question()
        self.driver.find_element(By.ID, "accept").click()
        self.wait_until("return document.getElementById('report').textContent.startsWith('このブラウザに取り込みました')")
        self.assertIn("\n　" + short_weeks + "。\n", self.report())

    def test_an_empty_price_box_recalculates_from_0_as_the_desktop_does(self):
        from_zero = native_panel("--recalc", "")
        self.assertNotEqual(from_zero, native_panel())
        for key in (Keys.ENTER, None):
            with self.subTest(key=key):
                self.open_sample()
                box = self.driver.find_element(By.ID, "Text1")
                box.clear()
                if key:
                    box.send_keys(key)
                else:
                    self.driver.find_element(By.ID, "Command1").click()
                self.assert_shows(from_zero)

if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
