#!/usr/bin/env python3
"""Opens the web page in headless Chromium and waits for the page's test to record its picture.

    page_driver.py CHROMIUM PROFILE URL PICTURE [--screenshot FILE] [--deadline SECONDS]

Chromium is driven through its DevTools protocol on a pipe (--remote-debugging-pipe: commands
on descriptor 3, answers on descriptor 4, each a JSON text ended by a NUL byte), so nothing
beyond Python's standard library is needed. The page runs in real time; the page's test
presses its keys as the program waits and then records the canvas (#quill-test-picture, a
PNG data URL) and the size the canvas is shown at (#quill-test-shown). The PNG is written to
PICTURE and the shown size printed as WIDTHxHEIGHT. Exit 0 when recorded, 1 when the deadline
passed first (the page's status line is printed), 2 for a fault of the driver or browser.
"""
import argparse
import base64
import json
import os
import subprocess
import sys
import time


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
             '--autoplay-policy=no-user-gesture-required', 'about:blank'],
            preexec_fn=descriptors, pass_fds=(3, 4),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser_read)
        os.close(from_browser_write)
        self._next_id = 0
        self._buffer = b''

    def call(self, method, params=None, session=None):
        self._next_id += 1
        message = {'id': self._next_id, 'method': method, 'params': params or {}}
        if session:
            message['sessionId'] = session
        os.write(self._to_browser, json.dumps(message).encode() + b'\0')
        while True:
            answer = self._receive()
            if answer.get('id') == self._next_id:
                if 'error' in answer:
                    raise RuntimeError(f"{method}: {answer['error']}")
                return answer.get('result', {})

    def _receive(self):
        while b'\0' not in self._buffer:
            chunk = os.read(self._from_browser, 65536)
            if not chunk:
                raise RuntimeError('the browser closed its pipe')
            self._buffer += chunk
        text, self._buffer = self._buffer.split(b'\0', 1)
        return json.loads(text)

    def close(self):
        try:
            self.call('Browser.close')
        except (RuntimeError, OSError):
            pass
        try:
            self._process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()


def evaluate(browser, session, expression):
    result = browser.call('Runtime.evaluate', {'expression': expression, 'returnByValue': True},
                          session)
    return result.get('result', {}).get('value')


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('chromium')
    parser.add_argument('profile')
    parser.add_argument('url')
    parser.add_argument('picture')
    parser.add_argument('--screenshot')
    parser.add_argument('--deadline', type=float, default=60)
    args = parser.parse_args()

    browser = Browser(args.chromium, args.profile)
    try:
        target = browser.call('Target.createTarget', {'url': args.url})['targetId']
        session = browser.call('Target.attachToTarget',
                               {'targetId': target, 'flatten': True})['sessionId']
        end = time.monotonic() + args.deadline
        picture = ''
        while time.monotonic() < end:
            picture = evaluate(browser, session,
                               "(document.getElementById('quill-test-picture') || {}).textContent"
                               " || ''") or ''
            if picture:
                break
            time.sleep(0.1)
        if args.screenshot:
            shot = browser.call('Page.captureScreenshot', {'format': 'png'}, session)
            with open(args.screenshot, 'wb') as f:
                f.write(base64.b64decode(shot['data']))
        if not picture:
            status = evaluate(browser, session,
                              "(document.getElementById('status') || {}).textContent")
            print(f'the page recorded no picture; its status: {status}')
            return 1
        prefix = 'data:image/png;base64,'
        if not picture.startswith(prefix):
            print('the page recorded something that is no PNG')
            return 2
        with open(args.picture, 'wb') as f:
            f.write(base64.b64decode(picture[len(prefix):]))
        print(evaluate(browser, session,
                       "document.getElementById('quill-test-shown').textContent"))
        return 0
    except (RuntimeError, OSError, KeyError) as e:
        print(f'driving the browser failed: {e}')
        return 2
    finally:
        browser.close()


if __name__ == '__main__':
    sys.exit(main())
