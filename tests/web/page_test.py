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
import subprocess
import sys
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

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.shutdown()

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
