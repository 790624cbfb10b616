"""The three engines the page tests run in, all from Debian, each behind the
same selenium-like driver: Chromium through chromium-driver, WebKitGTK
through WebKitWebDriver under its own Xvfb, and Firefox ESR over WebDriver
BiDi through a Node bridge (firefox_bridge.js, puppeteer-core from the
lockfile beside it), as Debian has no geckodriver.

    driver = browsers.start("firefox", downloads_folder)

Every driver offers what the page tests use: get, title, execute_script,
execute_async_script, find_element(s), set_window_size, save_screenshot,
get_log("browser"), quit, and elements with click, clear, send_keys (file
paths for file inputs, a folder for a folder input), text, tag_name,
get_property, get_attribute, is_displayed. A folder given to a folder input
reaches the page as the engine's own folder choice would wherever its driver
can give one (Chromium); the others' drivers give files only, so there the
folder's files are handed to the input with their paths below it.
"""

import base64
import json
import os
import pathlib
import shutil
import subprocess
import tempfile

from selenium import webdriver
from selenium.common.exceptions import JavascriptException, NoSuchElementException, StaleElementReferenceException
from selenium.webdriver.chrome.service import Service as ChromeService
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.remote.webelement import WebElement
from selenium.webdriver.support.ui import WebDriverWait

ENGINES = ("chromium", "firefox", "webkit")
HERE = pathlib.Path(__file__).resolve().parent

# A folder's files handed to a folder input, as its webkitRelativePath
# names them ("folder/data/date.day"), then the events a choice fires.
GIVE_FOLDER = """
const [input, files] = arguments;
const chosen = new DataTransfer();
for (const [path, data] of files) {
  const file = new File([Uint8Array.from(atob(data), (c) => c.charCodeAt(0))], path.split("/").at(-1));
  Object.defineProperty(file, "webkitRelativePath", { value: path });
  chosen.items.add(file);
}
input.files = chosen.files;
input.dispatchEvent(new Event("input", { bubbles: true }));
input.dispatchEvent(new Event("change", { bubbles: true }));
"""


def folder_files(folder):
    """A folder's files as a folder input names them, with their bytes in base64."""
    folder = pathlib.Path(folder)
    return [[f"{folder.name}/{path.relative_to(folder).as_posix()}", base64.b64encode(path.read_bytes()).decode()]
            for path in sorted(folder.rglob("*")) if path.is_file()]


def is_folder_input(element, value):
    return (element.tag_name == "input" and element.get_attribute("type") == "file"
            and element.get_property("webkitdirectory") and os.path.isdir(str(value)))


class WebKitElement(WebElement):
    """WebKitWebDriver gives a folder input the folder as one empty file."""

    def send_keys(self, *value):
        if len(value) == 1 and is_folder_input(self, value[0]):
            self.parent.execute_script(GIVE_FOLDER, self, folder_files(value[0]))
        else:
            super().send_keys(*value)


class WebKitDriver(webdriver.WebKitGTK):
    _web_element_cls = WebKitElement

    def __init__(self, display, settings, **kwargs):
        self.display = display
        self.settings = settings
        super().__init__(**kwargs)

    def get_log(self, log_type):
        # WebKitWebDriver keeps no log of the page.
        raise NotImplementedError(f"WebKitGTK's driver keeps no {log_type} log")

    def quit(self):
        try:
            super().quit()
        finally:
            self.display.terminate()
            self.display.wait()
            shutil.rmtree(self.settings)


def start_xvfb():
    """An X server of our own for WebKitGTK, on the first free display."""
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1400x1000x24", "-nolisten", "tcp"],
                              pass_fds=(write,), stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as number:
        display = number.readline().strip()
    if not display:
        raise RuntimeError("Xvfb did not start")
    return server, f":{display}"


# Selenium's keys the Firefox bridge presses by name.
KEY_NAMES = {Keys.ENTER: "Enter", Keys.RETURN: "Enter", Keys.TAB: "Tab", Keys.BACKSPACE: "Backspace",
             Keys.DELETE: "Delete", Keys.ESCAPE: "Escape", Keys.LEFT: "ArrowLeft", Keys.RIGHT: "ArrowRight",
             Keys.UP: "ArrowUp", Keys.DOWN: "ArrowDown", Keys.HOME: "Home", Keys.END: "End"}


class BridgeElement:
    """An element of the page in the Firefox bridge, by its number there."""

    def __init__(self, driver, index):
        self.parent = driver
        self.index = index

    def __eq__(self, other):
        return isinstance(other, BridgeElement) and other.index == self.index

    def __hash__(self):
        return hash(self.index)

    def _script(self, script, *args):
        return self.parent.execute_script(script, self, *args)

    @property
    def tag_name(self):
        return self._script("return arguments[0].tagName.toLowerCase()")

    @property
    def text(self):
        return self._script("return arguments[0].innerText")

    @property
    def size(self):
        rect = self.rect
        return {"width": rect["width"], "height": rect["height"]}

    @property
    def location(self):
        rect = self.rect
        return {"x": rect["x"], "y": rect["y"]}

    @property
    def rect(self):
        return self._script("const r = arguments[0].getBoundingClientRect();"
                            "return { x: r.x + scrollX, y: r.y + scrollY, width: r.width, height: r.height }")

    def get_property(self, name):
        return self._script("return arguments[0][arguments[1]]", name)

    def get_dom_attribute(self, name):
        return self._script("return arguments[0].getAttribute(arguments[1])", name)

    def get_attribute(self, name):
        # As selenium's: the property where the element has one of that name, else the attribute.
        return self._script("const [e, name] = arguments; const value = e[name];"
                            "if (value === undefined || value === null || typeof value === 'object')"
                            "  return e.getAttribute(name);"
                            "return typeof value === 'boolean' ? (value ? 'true' : null) : String(value)", name)

    def value_of_css_property(self, name):
        return self._script("return getComputedStyle(arguments[0]).getPropertyValue(arguments[1])", name)

    def is_displayed(self):
        return self._script("const e = arguments[0];"
                            "return e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden'")

    def is_enabled(self):
        return not self.get_property("disabled")

    def click(self):
        self.parent.command("click", element=self.index)

    def clear(self):
        self._script("const e = arguments[0]; e.focus(); e.value = '';"
                     "e.dispatchEvent(new Event('input', { bubbles: true }));"
                     "e.dispatchEvent(new Event('change', { bubbles: true }))")

    def send_keys(self, *value):
        text = "".join(str(v) for v in value)
        if self.tag_name == "input" and self.get_attribute("type") == "file":
            if is_folder_input(self, text):
                self.parent.execute_script(GIVE_FOLDER, self, folder_files(text))
            else:
                self.parent.command("upload", element=self.index, paths=text.split("\n"))
            return
        parts, typed = [], ""
        for character in text:
            if character in KEY_NAMES:
                if typed:
                    parts.append({"text": typed})
                parts.append({"key": KEY_NAMES[character]})
                typed = ""
            else:
                typed += character
        if typed:
            parts.append({"text": typed})
        self.parent.command("type", element=self.index, parts=parts)

    def find_element(self, by=By.ID, value=None):
        return self.parent._find(by, value, self, many=False)

    def find_elements(self, by=By.ID, value=None):
        return self.parent._find(by, value, self, many=True)

    def screenshot(self, filename):
        pathlib.Path(filename).write_bytes(base64.b64decode(self.parent.command("screenshot", element=self.index)))
        return True


# A selenium locator as a CSS selector.
def css_of(by, value):
    if by == By.ID:
        return f"[id=\"{value}\"]"
    if by == By.CSS_SELECTOR:
        return value
    if by == By.TAG_NAME:
        return value
    if by == By.CLASS_NAME:
        return f".{value}"
    if by == By.NAME:
        return f"[name=\"{value}\"]"
    raise NotImplementedError(f"the Firefox bridge finds elements by CSS, not by {by}")


class FirefoxDriver:
    """Firefox ESR over WebDriver BiDi, through firefox_bridge.js."""

    def __init__(self, downloads):
        environment = dict(os.environ, NODE_PATH=os.environ["OPTION225_NODE_MODULES"])
        self.process = subprocess.Popen(["node", str(HERE / "firefox_bridge.js"), downloads], env=environment,
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.last_id = 0
        self.receive(0)

    def receive(self, wanted):
        line = self.process.stdout.readline()
        if not line:
            raise RuntimeError(f"the Firefox bridge ended (status {self.process.wait()})")
        answer = json.loads(line)
        assert answer["id"] == wanted, answer
        if "error" in answer:
            if answer["kind"] == "stale":
                raise StaleElementReferenceException(answer["error"])
            raise JavascriptException(answer["error"])
        return answer["value"]

    def command(self, command, **parameters):
        self.last_id += 1
        self.process.stdin.write(json.dumps({"id": self.last_id, "command": command, **parameters}) + "\n")
        self.process.stdin.flush()
        return self.receive(self.last_id)

    def _wrap(self, value):
        if isinstance(value, BridgeElement):
            return {"__element": value.index}
        if isinstance(value, (list, tuple)):
            return [self._wrap(v) for v in value]
        if isinstance(value, dict):
            return {k: self._wrap(v) for k, v in value.items()}
        return value

    def _unwrap(self, value):
        if isinstance(value, dict):
            if set(value) == {"__element"}:
                return BridgeElement(self, value["__element"])
            return {k: self._unwrap(v) for k, v in value.items()}
        if isinstance(value, list):
            return [self._unwrap(v) for v in value]
        return value

    def execute_script(self, script, *args):
        return self._unwrap(self.command("execute", script=script, args=self._wrap(list(args)), asynchronous=False))

    def execute_async_script(self, script, *args):
        return self._unwrap(self.command("execute", script=script, args=self._wrap(list(args)), asynchronous=True))

    def _find(self, by, value, within, many):
        found = self.execute_script("const [within, selector] = arguments;"
                                    "return [...(within ?? document).querySelectorAll(selector)]",
                                    within, css_of(by, value))
        if many:
            return found
        if not found:
            raise NoSuchElementException(f"no element {by}={value}")
        return found[0]

    def find_element(self, by=By.ID, value=None):
        return self._find(by, value, None, many=False)

    def find_elements(self, by=By.ID, value=None):
        return self._find(by, value, None, many=True)

    def get(self, url):
        self.command("get", url=url)

    def refresh(self):
        self.command("refresh")

    def back(self):
        self.command("back")

    @property
    def title(self):
        return self.command("title")

    @property
    def current_url(self):
        return self.command("url")

    def set_window_size(self, width, height):
        self.command("setViewport", width=width, height=height)

    def get_window_size(self):
        viewport = self.command("viewport")
        return {"width": viewport["width"], "height": viewport["height"]}

    def get_screenshot_as_png(self):
        return base64.b64decode(self.command("screenshot"))

    def save_screenshot(self, filename):
        pathlib.Path(filename).write_bytes(self.get_screenshot_as_png())
        return True

    def get_log(self, log_type):
        if log_type != "browser":
            raise NotImplementedError(f"the Firefox bridge keeps no {log_type} log")
        return self.command("log")

    def requested_urls(self):
        """The URLs the page asked for since the last call."""
        return self.command("requests")

    def set_script_timeout(self, seconds):
        pass

    def quit(self):
        try:
            self.command("quit")
        except RuntimeError:
            pass
        self.process.wait(timeout=30)


def start(engine, downloads):
    """A browser of `engine` whose downloads land in the folder `downloads`."""
    if engine == "chromium":
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1000,800",
                         "--lang=ja", "--no-first-run", "--disable-background-networking",
                         "--disable-component-update", "--disable-sync"):
            options.add_argument(argument)
        options.set_capability("goog:loggingPrefs", {"performance": "ALL", "browser": "ALL"})
        driver = webdriver.Chrome(options=options, service=ChromeService(executable_path="/usr/bin/chromedriver"))
        driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads})
        return driver
    if engine == "firefox":
        return FirefoxDriver(downloads)
    if engine == "webkit":
        display, number = start_xvfb()
        os.environ["DISPLAY"] = number
        # WebKitGTK saves downloads in the user's download folder, which GLib reads from here.
        settings = tempfile.mkdtemp(prefix="page_test.xdg.")
        pathlib.Path(settings, "user-dirs.dirs").write_text(f'XDG_DOWNLOAD_DIR="{downloads}"\n')
        os.environ["XDG_CONFIG_HOME"] = settings
        options = webdriver.WebKitGTKOptions()
        options.binary_location = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
        options.add_argument("--automation")
        try:
            driver = WebKitDriver(display, settings, executable_path="/usr/bin/WebKitWebDriver", options=options)
        except Exception:
            display.terminate()
            shutil.rmtree(settings)
            raise
        driver.set_window_size(1000, 800)
        return driver
    raise ValueError(f"no engine {engine}: one of {', '.join(ENGINES)}")


def requested_urls(driver):
    """The URLs the page asked for since the last call: Chromium's network
    log, the Firefox bridge's, WebKit's resource timing of the page shown."""
    if isinstance(driver, FirefoxDriver):
        return driver.requested_urls()
    if isinstance(driver, WebKitDriver):
        return driver.execute_script(
            "return performance.getEntries().filter((e) => e.entryType === 'navigation' || e.entryType === 'resource')"
            ".map((e) => e.name)")
    urls = []
    for entry in driver.get_log("performance"):
        event = json.loads(entry["message"])["message"]
        if event["method"] == "Network.requestWillBeSent":
            urls.append(event["params"]["request"]["url"])
    return urls


def console_errors(driver):
    """The page's errors logged since the last call, or None where the
    engine's driver keeps no log of the page (WebKitGTK)."""
    if isinstance(driver, WebKitDriver):
        return None
    return [entry["message"] for entry in driver.get_log("browser") if entry["level"] == "SEVERE"]


def empty_log_once_written(driver):
    """Waits for an entry in the page's log and empties it, where the engine's driver keeps one."""
    if not isinstance(driver, WebKitDriver):
        WebDriverWait(driver, 10).until(lambda d: d.get_log("browser"))
