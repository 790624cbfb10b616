#!/usr/bin/python3
"""The page opened to the panel shown, against a static page that does the
same work without WebAssembly: the panel as the page shows it on the bundled
sample, saved as plain HTML with the same controls, texts, styles and fonts,
and no script. Both are served from 127.0.0.1 and opened in headless
chromium with its cache off, in turns, RUNS times each.

A page counts as shown when its panel is in place and every file it loaded
for it (its fonts included) has arrived: for ours the later of the moment
the script reveals the panel and the last response, for the static page the
later of its load event and the last response. Prints one line:

    ours_ms peer_ms ours_bytes peer_bytes

the medians of the times, and the bytes each loaded by then (headers and
bodies as they came over the wire).

    web_page_bench.py BUILD_WEB RUNS
"""

import functools
import http.server
import statistics
import sys
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

BUILD_WEB, RUNS = sys.argv[1], int(sys.argv[2])
PEER = "/bench-peer.html"

# The panel as shown, made a page of its own: no script and no WebAssembly
# fetched, the typed box's value as its attribute, the window visible from
# the first paint.
SNAPSHOT = """
const page = document.documentElement.cloneNode(true);
for (const script of page.querySelectorAll("script, link[rel=preload][as=fetch]")) script.remove();
for (const input of document.querySelectorAll("input"))
  page.querySelector("#" + CSS.escape(input.id)).setAttribute("value", input.value);
page.querySelector("#window").removeAttribute("hidden");
return "<!DOCTYPE html>\\n" + page.outerHTML;
"""

# Milliseconds from the navigation to the panel shown with all it loaded,
# and the bytes loaded: called once the page is ready and its fonts are in.
MEASURE = """
const done = arguments[arguments.length - 1];
document.fonts.ready.then(() => {
  const navigation = performance.getEntriesByType("navigation")[0];
  const resources = performance.getEntriesByType("resource");
  const shown = performance.getEntriesByName("option225-panel-shown")[0];
  const ends = resources.map((r) => r.responseEnd);
  const time = Math.max(shown ? shown.startTime : navigation.loadEventEnd, navigation.loadEventEnd, ...ends);
  const bytes = [navigation, ...resources].reduce((sum, r) => sum + r.transferSize, 0);
  done([time, bytes]);
});
"""


class Pages(http.server.SimpleHTTPRequestHandler):
    """The build folder, and the static peer page from memory."""

    peer = b""

    def do_GET(self):
        if self.path != PEER:
            return super().do_GET()
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(Pages.peer)))
        self.end_headers()
        self.wfile.write(Pages.peer)

    def log_message(self, *args):
        pass


def main():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Pages, directory=BUILD_WEB))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    origin = f"http://127.0.0.1:{server.server_address[1]}"
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1000,800", "--lang=ja",
                     "--no-first-run", "--disable-background-networking", "--disable-component-update",
                     "--disable-sync"):
        options.add_argument(argument)
    driver = webdriver.Chrome(options=options, service=Service(executable_path="/usr/bin/chromedriver"))
    try:
        driver.set_script_timeout(30)
        driver.execute_cdp_cmd("Network.enable", {})
        driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
        # Each opening as a first visit: not from the copy the page's service worker keeps.
        driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": True})
        ours = origin + "/index.html?sample"

        def ready(d):
            return d.execute_script("return document.readyState === 'complete' && "
                                    "(document.body.dataset.ready === 'true' || !document.querySelector('script'))")

        def open_page(url):
            driver.get("about:blank")
            driver.get(url)
            WebDriverWait(driver, 30).until(ready)
            return driver.execute_async_script(MEASURE)

        open_page(ours)
        Pages.peer = driver.execute_script(SNAPSHOT).encode()
        times = {ours: [], origin + PEER: []}
        loaded = {}
        for _ in range(RUNS):
            for url in times:
                time, loaded[url] = open_page(url)
                times[url].append(time)
        print(f"{statistics.median(times[ours]):.1f} {statistics.median(times[origin + PEER]):.1f} "
              f"{loaded[ours]} {loaded[origin + PEER]}")
    finally:
        driver.quit()
        server.shutdown()


if __name__ == "__main__":
    main()
