#!/usr/bin/python3
"""The page in a real browser: Debian's chromium, headless, driven through
chromium-driver. The panel opened on the bundled sample shows what the native
text tool prints, a typed price recalculates as the tool's --recalc does, and
no request leaves 127.0.0.1.

    page_test.py BUILD_WEB OPTION225_TEXT SAMPLE_FOLDER
"""

import functools
import http.server
import json
import pathlib
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

BUILD_WEB, TEXT_TOOL, SAMPLE = sys.argv[1:4]


def native_panel(*arguments):
    """The native text tool's --json panel of the sample, today as the page's."""
    run = subprocess.run([TEXT_TOOL, "--json", *arguments], cwd=SAMPLE, capture_output=True, check=True)
    return json.loads(run.stdout)


def native_risk():
    """The native text tool's --risk --json odds of the sample."""
    run = subprocess.run([TEXT_TOOL, "--risk", "--json"], cwd=SAMPLE, capture_output=True, check=True)
    return json.loads(run.stdout)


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
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1000,800",
                         "--lang=ja", "--no-first-run", "--disable-background-networking",
                         "--disable-component-update", "--disable-sync"):
            options.add_argument(argument)
        options.set_capability("goog:loggingPrefs", {"performance": "ALL", "browser": "ALL"})
        service = Service(executable_path="/usr/bin/chromedriver")
        cls.driver = webdriver.Chrome(options=options, service=service)
        cls.downloads = tempfile.TemporaryDirectory()
        cls.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                   {"behavior": "allow", "downloadPath": cls.downloads.name})

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.shutdown()
        cls.downloads.cleanup()

    def open_sample(self):
        self.driver.get(self.origin + "index.html?sample")
        WebDriverWait(self.driver, 30).until(
            lambda d: d.execute_script("return document.body.dataset.ready === 'true'"))

    def shown(self, name):
        element = self.driver.find_element(By.ID, name)
        text = element.get_property("value") if element.tag_name == "input" else element.get_property("textContent")
        return text, element.get_attribute("title")

    def assert_shows(self, panel):
        for name, control in panel.items():
            if name == "frm225option":
                continue
            with self.subTest(control=name):
                self.assertEqual(self.shown(name), (control["text"], control["tooltip"]))

    def test_the_panel_shows_the_text_tools_texts(self):
        self.open_sample()
        panel = native_panel()
        self.assert_shows(panel)
        self.assertEqual(self.driver.title, panel["frm225option"]["text"] + "（サンプルデータ：実際の価格ではありません）")
        self.assertEqual(self.driver.find_element(By.ID, "message").text, "")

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
        WebDriverWait(self.driver, 30).until(lambda d: d.execute_script(
            "return document.getElementById('chartView')?.dataset.ready === 'true'"))

    def test_the_chart_button_opens_the_chart_of_the_panels_folder(self):
        self.open_sample()
        self.open_chart()
        panel, risk = native_panel(), native_risk()
        rows = self.driver.execute_script(
            "return [...document.querySelectorAll('#riskTable tr')].slice(2)"
            ".map((row) => [...row.cells].map((cell) => cell.textContent))")
        for b, row in enumerate(rows):
            strikes = [sq["strikes"][b] for sq in risk["sq"]]
            self.assertEqual(row[:2], [strikes[0]["band"], panel[f"Label3({b if b < 3 else b + 1})"]["text"]])
            # Each SQ day's estimate, model and history, in percent with one decimal.
            shown = [float(text.rstrip("%")) for text in row[2:]]
            said = [100 * s[key] for s in strikes for key in ("estimate", "touch", "historyTouch")]
            for value, figure in zip(shown, said, strict=True):
                self.assertAlmostEqual(value, figure, delta=0.05 + 1e-9)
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
        WebDriverWait(self.driver, 10).until(lambda d: png.exists())
        data = png.read_bytes()
        self.assertEqual(data[:8], b"\x89PNG\r\n\x1a\n")
        size = self.driver.execute_script(
            "const [price, weekly] = ['priceView', 'weeklyView'].map((id) => document.getElementById(id));"
            "return [price.width, price.height + weekly.height]")
        self.assertEqual(list(struct.unpack(">II", data[16:24])), size)

    def test_a_chart_that_cannot_load_says_why_in_the_page(self):
        self.open_sample()
        self.open_chart()
        with tempfile.TemporaryDirectory() as folder:
            shutil.copytree(SAMPLE, folder, dirs_exist_ok=True)
            pathlib.Path(folder, "data", "date.day").unlink()
            native = subprocess.run([TEXT_TOOL], cwd=folder, capture_output=True, text=True)
        # The chart view opened on a page core whose sample lacks that file.
        self.driver.execute_async_script("""
            const done = arguments[0];
            createOption225().then(async (core) => {
              core.FS.unlink("/sample/data/date.day");
              const asking = (module) => (name, ...texts) => {
                const pointer = module.ccall(name, "number", texts.map(() => "string"), texts);
                const json = module.UTF8ToString(pointer);
                module._free(pointer);
                return JSON.parse(json);
              };
              const message = document.getElementById("message");
              await option225OpenChart({ core, asking, folder: "/sample", after: message, message });
              done();
            });""")
        self.assertEqual(native.returncode, 1)
        self.assertEqual(self.driver.find_element(By.ID, "message").text, native.stderr.splitlines()[-1])
        self.assertEqual(self.driver.find_elements(By.ID, "chartView"), [])

    def test_no_request_leaves_the_page_origin(self):
        self.open_sample()
        urls = []
        for entry in self.driver.get_log("performance"):
            event = json.loads(entry["message"])["message"]
            if event["method"] == "Network.requestWillBeSent":
                urls.append(event["params"]["request"]["url"])
        self.assertIn(self.origin + "option225.js", urls)
        self.assertEqual([url for url in urls if not url.startswith((self.origin, "data:"))], [])
        # Nothing refused by the page's Content-Security-Policy, nothing failed.
        self.assertEqual([e["message"] for e in self.driver.get_log("browser") if e["level"] == "SEVERE"], [])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
