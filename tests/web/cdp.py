"""Headless Chromium driven through its DevTools protocol on a pipe, and a folder served on a
free port of 127.0.0.1: what the web page's test needs, from Python's standard library only.

Chromium is started with --remote-debugging-pipe: commands on descriptor 3, answers and events
on descriptor 4, each a JSON text ended by a NUL byte. A thread reads the answers, so several
tabs (in browser contexts of their own, each with its own storage) can be driven at once from
several threads.
"""
import functools
import http.server
import json
import os
import subprocess
import threading
import time


class Failure(Exception):
    """The page did not do what the test expected."""


class DriverFault(Exception):
    """The browser or the driver failed (not the page)."""


class Browser:
    def __init__(self, chromium, profile):
        to_browser_read, self._to_browser = os.pipe()
        self._from_browser, from_browser_write = os.pipe()

        def descriptors():  # in the child: the pipe's ends as descriptors 3 and 4
            commands, answers = os.dup(to_browser_read), os.dup(from_browser_write)
            os.dup2(commands, 3)
            os.dup2(answers, 4)

        self._process = subprocess.Popen(
            [chromium, '--headless=new', '--no-sandbox', '--disable-gpu', '--no-first-run',
             '--remote-debugging-pipe', '--user-data-dir=' + profile, '--window-size=1024,900',
             '--autoplay-policy=no-user-gesture-required', '--disable-background-timer-throttling',
             '--disable-renderer-backgrounding', '--disable-backgrounding-occluded-windows',
             # A name for this machine that is no secure context, as a plain-http host elsewhere.
             '--host-resolver-rules=MAP quill.test 127.0.0.1', 'about:blank'],
            preexec_fn=descriptors, pass_fds=(3, 4),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser_read)
        os.close(from_browser_write)
        self._lock = threading.Lock()
        self._answered = threading.Condition(self._lock)
        self._answers = {}
        self._next_id = 0
        self._closed = False
        self._listeners = {}  # session: callback(method, params), called on the reader thread
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def send(self, method, params=None, session=None):
        with self._lock:
            self._next_id += 1
            number = self._next_id
            message = {'id': number, 'method': method, 'params': params or {}}
            if session:
                message['sessionId'] = session
            os.write(self._to_browser, json.dumps(message).encode() + b'\0')
        return number

    def call(self, method, params=None, session=None, timeout=60):
        number = self.send(method, params, session)
        end = time.monotonic() + timeout
        with self._lock:
            while number not in self._answers:
                left = end - time.monotonic()
                if self._closed:
                    raise DriverFault('the browser closed its pipe')
                if left <= 0:
                    raise Failure(f'{method}: no answer within {timeout:.0f} s')
                self._answered.wait(left)
            answer = self._answers.pop(number)
        if 'error' in answer:
            raise DriverFault(f"{method}: {answer['error'].get('message')}")
        return answer.get('result', {})

    @property
    def pid(self):
        """The browser's process id (its other processes are below it)."""
        return self._process.pid

    def listen(self, session, callback):
        self._listeners[session] = callback

    def _read(self):
        buffer = b''
        while True:
            try:
                chunk = os.read(self._from_browser, 1 << 16)
            except OSError:
                chunk = b''
            if not chunk:
                with self._lock:
                    self._closed = True
                    self._answered.notify_all()
                return
            buffer += chunk
            while b'\0' in buffer:
                text, buffer = buffer.split(b'\0', 1)
                message = json.loads(text)
                if 'id' in message:
                    with self._lock:
                        self._answers[message['id']] = message
                        self._answered.notify_all()
                elif message.get('sessionId') in self._listeners:
                    self._listeners[message.get('sessionId')](message['method'], message.get('params', {}))

    def close(self):
        try:
            self.call('Browser.close', timeout=10)
        except (Failure, DriverFault, OSError):
            pass
        try:
            self._process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()


# Runs in every page before its own scripts: notes the frequency of every Web Audio oscillator
# started, and counts the clicks on the page's on-screen keys.
PAGE_PROBE = """(() => {
  window.quillTestSounded = [];
  window.quillTestTaps = 0;
  document.addEventListener('click', e => {
    if (e.target.closest && e.target.closest('#key-rows button')) window.quillTestTaps++;
  }, true);
  const Context = window.AudioContext;
  if (!Context) return;
  const create = Context.prototype.createOscillator;
  Context.prototype.createOscillator = function () {
    const oscillator = create.call(this);
    const start = oscillator.start.bind(oscillator);
    oscillator.start = (...when) => {
      window.quillTestSounded.push(oscillator.frequency.value);
      start(...when);
    };
    return oscillator;
  };
})();"""

# A promise of the first true value of CONDITION (or of the promise it gives), looked at every
# 20 ms.
UNTIL = """new Promise(resolve => {
  const look = () => {
    let value;
    try { value = (%s); } catch (error) { value = undefined; }
    Promise.resolve(value).catch(() => undefined).then(v => v ? resolve(v) : setTimeout(look, 20));
  };
  look();
})"""


class Context:
    """A browser context: storage, service workers and caches of its own. The browser's default
    context (`default`) is the one a browser may install pages from."""

    def __init__(self, browser, default=False):
        self.browser = browser
        self.default = default
        self.id = None if default else browser.call('Target.createBrowserContext')['browserContextId']

    def tab(self, url=None, **options):
        return Tab(self, url, **options)

    def close(self):
        if self.default:
            return
        try:
            self.browser.call('Target.disposeBrowserContext', {'browserContextId': self.id}, timeout=20)
        except (Failure, DriverFault):
            pass


class Tab:
    def __init__(self, context, url=None, before_load=None, device=None):
        self.browser = context.browser
        self.errors = []
        self.dialogs = []
        self.dialog_answer = True
        where = {'browserContextId': context.id} if context.id else {}
        target = self.browser.call('Target.createTarget', {'url': 'about:blank', **where})['targetId']
        self.target = target
        self.session = self.browser.call('Target.attachToTarget',
                                         {'targetId': target, 'flatten': True})['sessionId']
        self.browser.listen(self.session, self._event)
        self.call('Runtime.enable')  # before the page loads, so that none of its errors is missed
        self.call('Page.enable')
        self.call('Page.addScriptToEvaluateOnNewDocument', {'source': PAGE_PROBE})
        if before_load:
            self.call('Page.addScriptToEvaluateOnNewDocument', {'source': before_load})
        if device:
            self.call('Emulation.setDeviceMetricsOverride', device['metrics'])
            self.call('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': 5})
        if url:
            self.navigate(url)

    def _event(self, method, params):
        if method == 'Runtime.exceptionThrown':
            details = params.get('exceptionDetails', {})
            self.errors.append(details.get('exception', {}).get('description') or details.get('text'))
        elif method == 'Runtime.consoleAPICalled' and params.get('type') == 'error':
            self.errors.append(' '.join(str(a.get('value', a.get('description')))
                                        for a in params.get('args', [])))
        elif method == 'Page.javascriptDialogOpening':
            self.dialogs.append(params.get('message'))
            self.browser.send('Page.handleJavaScriptDialog', {'accept': self.dialog_answer}, self.session)

    def call(self, method, params=None, timeout=60):
        return self.browser.call(method, params, self.session, timeout)

    def navigate(self, url):
        self.call('Page.navigate', {'url': url})

    def evaluate(self, expression, timeout=60):
        """The value of a JavaScript expression (a promise is awaited)."""
        result = self.call('Runtime.evaluate', {'expression': expression, 'returnByValue': True,
                                                'awaitPromise': True}, timeout)
        if 'exceptionDetails' in result:
            details = result['exceptionDetails']
            raise Failure('the page threw: ' + (details.get('exception', {}).get('description') or details.get('text')))
        return result.get('result', {}).get('value')

    def until(self, condition, what, timeout=60):
        """The first true value of the JavaScript `condition`, looked at in the page (also across
        a reload); a Failure naming `what` at the deadline."""
        end = time.monotonic() + timeout
        while True:
            left = end - time.monotonic()
            if left <= 0:
                raise Failure(f'{what} did not happen; the page says: {self.status()}')
            try:
                return self.evaluate(UNTIL % condition, timeout=left)
            except DriverFault as e:  # the page was replaced while it looked
                if 'context' not in str(e).lower() and 'target' not in str(e).lower():
                    raise
            except Failure as e:
                if 'no answer' in str(e):
                    raise Failure(f'{what} did not happen; the page says: {self.status()}')
                if 'collected' not in str(e):  # a promise of a page that was replaced
                    raise

    def status(self):
        try:
            result = self.call('Runtime.evaluate', {
                'expression': "(document.getElementById('status') || {}).textContent",
                'returnByValue': True}, timeout=10)
            return result.get('result', {}).get('value')
        except (Failure, DriverFault):
            return '(no answer)'

    def screenshot(self, path):
        import base64
        shot = self.call('Page.captureScreenshot', {'format': 'png'})
        with open(path, 'wb') as f:
            f.write(base64.b64decode(shot['data']))

    def close(self):
        try:
            self.browser.call('Target.closeTarget', {'targetId': self.target}, timeout=20)
        except (Failure, DriverFault):
            pass


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def end_headers(self):
        # As a static host without special headers: the browser may revalidate, nothing more.
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()


class QuietServer(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        pass  # a browser that stops reading an answer (a page replaced meanwhile) is no fault


class Site:
    """A folder served on a free port of 127.0.0.1 while it is open; `requests` lists what was
    asked for and answered, as (path, status)."""

    def __init__(self, folder):
        site = self

        class Counting(QuietHandler):
            def send_response(self, code, message=None):
                site.requests.append((self.path, code))
                super().send_response(code, message)

        self.requests = []
        handler = functools.partial(Counting, directory=folder)
        self._server = QuietServer(('127.0.0.1', 0), handler)
        self.address = f'http://127.0.0.1:{self._server.server_address[1]}/'
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()

    def close(self):
        self._server.shutdown()
        self._server.server_close()
