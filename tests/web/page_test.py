#!/usr/bin/env python3
"""The web page in headless Chromium, each scenario in a browser context of its own (its own
storage), several at once in one browser:

- pictures: keys pressed through the page's test hook give the canvas the pixels of the headless
  machine's PNG after the same keys, shown at 4:3, with the same tones (each that is no rest
  started a Web Audio oscillator) and the same printer output;
- files the program writes, and files picked on the page (several at once, each reported, device
  names refused as such), are still there with their bytes after a reload;
- two tabs: a file saved in one survives the other's work and appears in it; a file deleted in
  one goes from the other; a third tab sees the lot;
- a reload 50 ms after a save keeps the file and leaves no temporary in the browser's storage;
  an earlier page's storage is taken over without its temporaries;
- a phone-sized touch screen passes the title, plays the demo to "THE END" and makes a show with
  the on-screen keys and the typing field;
- a page opened as a file, or missing its .wasm, says why it cannot start; a browser without
  IndexedDB still starts the program and says files are not kept;
- after one visit the page starts with no server, a new version replaces the cached one at the
  next start, and the browser finds it installable;
- a shared link carries the show, its linked shows and their images, plays to "THE END" on a
  drive of its own, and "Keep this show" copies it without replacing a file unasked; malformed
  or oversized links are refused with a message;
- drive C: downloaded as a zip holds its files, a zip loaded back puts them on the drive, a
  deleted demo file stays deleted and the reset brings the demo files back;
- keys: Tab and the arrows stay the page's off the screen, Alt+Left is the browser's, F5 reloads
  after EXIT TO DOS.

    page_test.py CHROMIUM SITE DEMO_DRIVE QUILL_SCRIPT QUILL_PNG_COMPARE [--shots DIR] [--only NAME]

--shots keeps screenshots of the phone scenario in DIR. Exit 0 when every scenario passed, 1 when
one failed (the page's status line is printed with the failure), 2 for a fault of the browser.
"""
import argparse
import base64
import concurrent.futures
import hashlib
import io
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import traceback
import urllib.parse
import zipfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser, Context, DriverFault, Failure, Site  # noqa: E402

TEST = '?speed=0&test'
BROWSER_KEYS = {'Down': 'ArrowDown', 'Up': 'ArrowUp', 'Left': 'ArrowLeft', 'Right': 'ArrowRight',
                'Esc': 'Escape', 'PgUp': 'PageUp', 'PgDn': 'PageDown', 'Ins': 'Insert', 'Del': 'Delete'}
PLAIN_HOST = 'quill.test'
PHONE = {'metrics': {'width': 390, 'height': 844, 'deviceScaleFactor': 3, 'mobile': True}}

MENU = 'x Down Down'
EDITOR = MENU + ' Enter'
# A show of one event: the text HELLO at row 5, column 5 at once.
ONE_EVENT_SHOW = EDITOR + ' F1 M Y S H O W Enter T 0 Enter H E L L O Enter 5 , 5 Enter X'
INSTRUCTIONS = 'x Down Down Down Down Enter'
PICTURES = [
    ('menu', MENU),
    ('edit-prompt', EDITOR + ' F1 1 Enter'),
    ('refused-quote', EDITOR + ' F1 1 Enter Z "'),
    ('show-run', ONE_EVENT_SHOW + ' F2'),
    ('demo-show-loaded', EDITOR + ' F3 D E M O Enter'),
    ('documentation', INSTRUCTIONS + ' Enter'),
    ('printed', INSTRUCTIONS + ' Down Enter Enter'),
]
# The configuration dialog: medium resolution, workspace A, update 5, saves on C, the circle as
# it is.
CONFIGURE = 'x Down Down Down Down Down Enter y m A Enter 5 Enter C Enter Enter'
SAVE_SHOW = ONE_EVENT_SHOW + ' F4 Y'
# A show that loads a picture and links to the demo's PART2.SHW, which loads MARK.PIC.
LINK_SHOW = b'" 2"\r\n"0\\O\\BOAT.PIC\\A#1"\r\n"1\\L\\PART2.SHW"\r\n\x1a'

STARTED = "window.Module && Module.calledRun === true && document.getElementById('files').dataset.stored === 'yes'"
LISTED = "[...document.querySelectorAll('#files li button:first-child')].map(b => b.textContent)"
READ_FILE = """(() => {
  try {
    const bytes = Module.FS.readFile(%s);
    let text = '';
    for (const b of bytes) text += String.fromCharCode(b);
    return btoa(text);
  } catch (error) { return null; }
})()"""
# Every key of every object store of every database of the page's origin, as "db/store/key".
STORED_KEYS = """(async () => {
  const found = [];
  for (const { name } of await indexedDB.databases()) {
    const db = await new Promise((ok, no) => {
      const r = indexedDB.open(name); r.onsuccess = () => ok(r.result); r.onerror = () => no(r.error);
    });
    for (const store of db.objectStoreNames) {
      const keys = await new Promise(ok => {
        const r = db.transaction(store).objectStore(store).getAllKeys(); r.onsuccess = () => ok(r.result);
      });
      for (const key of keys) found.push(name + '/' + store + '/' + key);
    }
    db.close();
  }
  return found;
})()"""


def browser_keys(keys):
    return [BROWSER_KEYS.get(k, k) for k in keys.split()]


def short_number(value, decimals):
    """A number as quill-script prints it: at most `decimals` places, no trailing zeros."""
    text = f'{value:.{decimals}f}'
    if '.' in text:
        text = text.rstrip('0').rstrip('.')
    return '0' if text == '-0' else text


def printed_text(data):
    """The printer command's text of what the page's printer received."""
    lines = data.split(b'\r\n')
    if lines[-1] == b'':
        lines.pop()
    return ''.join(line.decode('cp437') + '\n' for line in lines)


def b64(data):
    return base64.b64encode(data).decode()


class Test:
    def __init__(self, args, browser, site, work):
        self.args = args
        self.browser = browser
        self.site = site
        self.work = work
        self.tabs = []
        self.lock = threading.Lock()

    # ----- the headless machine
    def headless(self, name, keys='', commands=(), play=None, files=None, demo=True):
        """quill-script runs `keys` then `commands` with a copy of the demo drive (and `files`)
        as drive C:; its output and drive."""
        folder = os.path.join(self.work, name + '-headless')
        drive = os.path.join(folder, 'drive')
        os.makedirs(drive)
        if demo and os.path.isdir(self.args.demo):
            shutil.copytree(self.args.demo, drive, dirs_exist_ok=True)
        for file_name, data in (files or {}).items():
            with open(os.path.join(drive, file_name), 'wb') as f:
                f.write(data)
        script = os.path.join(folder, 'script')
        with open(script, 'w') as f:
            f.writelines(f'press {k}\n' for k in keys.split())
            f.writelines(c + '\n' for c in commands)
        command = [self.args.quill_script] + (['--play', play] if play else []) + [script]
        run = subprocess.run(command, cwd=drive, capture_output=True, text=True)
        if run.returncode != 0:
            raise Failure(f'{name}: quill-script could not run the keys: {run.stderr}')
        return run.stdout, drive

    def headless_file(self, name, keys, file_name, commands=()):
        """The bytes of the file of drive C: that `keys` (then `commands`) make the headless
        machine write."""
        _, drive = self.headless(name, keys, commands)
        path = os.path.join(drive, file_name)
        if not os.path.isfile(path):
            raise Failure(f'{name}: the headless machine wrote no {file_name}')
        with open(path, 'rb') as f:
            return f.read()

    def same_pixels(self, name, picture, expected):
        shown = os.path.join(self.work, name + '-canvas.png')
        prefix = 'data:image/png;base64,'
        if not picture.startswith(prefix):
            raise Failure(f'{name}: the page recorded something that is no PNG')
        with open(shown, 'wb') as f:
            f.write(base64.b64decode(picture[len(prefix):]))
        compare = subprocess.run([self.args.png_compare, '--pixels', shown, expected],
                                 capture_output=True, text=True)
        if compare.returncode != 0:
            raise Failure(f'{name}: the canvas differs from the headless PNG: {compare.stderr.strip()}')

    # ----- pages
    def context(self):
        return Context(self.browser)

    def tab(self, context, query=TEST, **options):
        tab = context.tab(self.site.address + query if query is not None else None, **options)
        with self.lock:
            self.tabs.append(tab)
        return tab

    def started(self, tab):
        tab.until(STARTED, 'the program starting with drive C: stored')

    def press(self, tab, keys, key_wait=False, timeout=90):
        return tab.evaluate(f'quillTest.press({json.dumps(keys)}, {{keyWait: {json.dumps(key_wait)}}})',
                            timeout=timeout)

    def stored(self, tab):
        tab.until("document.getElementById('files').dataset.stored === 'yes'", 'drive C: being stored')

    def file(self, tab, path):
        data = tab.evaluate(READ_FILE % json.dumps(path))
        return base64.b64decode(data) if data is not None else None

    def reload(self, tab, query=TEST):
        tab.evaluate('window.quillOldPage = true')
        tab.navigate(self.site.address + query)
        tab.until('!window.quillOldPage && ' + STARTED, 'the page starting again')

    def pick(self, tab, selector, paths):
        document = tab.call('DOM.getDocument')['root']['nodeId']
        node = tab.call('DOM.querySelector', {'nodeId': document, 'selector': selector})['nodeId']
        tab.call('DOM.setFileInputFiles', {'nodeId': node, 'files': paths})

    def tap(self, tab, selector):
        """A finger's tap on the middle of the element, and the click it makes."""
        box = tab.evaluate(f'(() => {{ const r = document.querySelector({json.dumps(selector)})'
                           '.getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; })()')
        if box is None:
            raise Failure(f'no {selector} on the page')
        taps = tab.evaluate('window.quillTestTaps')
        tab.call('Input.dispatchTouchEvent', {'type': 'touchStart', 'touchPoints': [{'x': box[0], 'y': box[1]}]})
        tab.call('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})
        if selector.startswith('#key-rows'):
            tab.until(f'window.quillTestTaps > {taps}', f'a tap on {selector}')

    def key(self, tab, key, code, vk, modifiers=0):
        """A real key press of the browser's keyboard (not the test hook's)."""
        for kind in ('rawKeyDown', 'keyUp'):
            tab.call('Input.dispatchKeyEvent', {'type': kind, 'key': key, 'code': code, 'modifiers': modifiers,
                                                'windowsVirtualKeyCode': vk})


# ----- the scenarios: each raises Failure, or returns what it saw
def picture_case(name, keys):
    def scenario(t):
        stdout, _ = t.headless(name, keys, [f'png {t.work}/{name}-expected.png', 'sounds'])
        expected_tones = stdout.splitlines()
        printed, _ = t.headless(name + '-printer', keys, ['printer'])
        context = t.context()
        tab = t.tab(context)
        t.started(tab)
        result = t.press(tab, browser_keys(keys))
        t.same_pixels(name, result['picture'], f'{t.work}/{name}-expected.png')
        width, height = map(float, result['shown'].split('x'))
        if abs(width / height - 4 / 3) > 0.01:
            raise Failure(f'{name}: the canvas is shown at {result["shown"]}, not 4:3')
        tones = [f'{short_number(f, 2)} {short_number(s * 1000, 3)}' for f, s in result['tones']]
        if tones != expected_tones:
            raise Failure(f'{name}: the page\'s tones {tones[:8]}… differ from the headless machine\'s {expected_tones[:8]}…')
        sounded = [short_number(f, 2) for f in tab.evaluate('window.quillTestSounded')]
        if sounded != [line.split()[0] for line in expected_tones if line.split()[0] != '0']:
            raise Failure(f'{name}: the page\'s oscillators {sounded} differ from the tones that are no rest')
        page_printed = printed_text(t.file(tab, '/printer/LPT1.TXT') or b'')
        if page_printed != printed:
            raise Failure(f'{name}: the page\'s printer differs from the headless machine\'s')
        context.close()
        return f'the canvas matches the headless PNG, shown at {result["shown"]}; {len(tones)} tones, ' \
               f'{len(printed.splitlines())} printed lines as on the headless machine'
    scenario.__name__ = name
    return scenario


def written_file(name, keys, file_name):
    def scenario(t):
        expected = t.headless_file(name, keys, file_name)
        context = t.context()
        tab = t.tab(context)
        t.started(tab)
        t.press(tab, browser_keys(keys))
        t.stored(tab)
        if t.file(tab, '/c/' + file_name) != expected:
            raise Failure(f'{file_name} does not have the bytes the headless machine wrote')
        t.reload(tab)
        if t.file(tab, '/c/' + file_name) != expected:
            raise Failure(f'{file_name} is not on drive C: with its bytes after a reload')
        context.close()
        return f'the page\'s {file_name} is the headless machine\'s, and still there after a reload'
    scenario.__name__ = name
    return scenario


def picked_files(t):
    folder = os.path.join(t.work, 'picked')
    os.makedirs(folder)
    files = {'kept.shw': b'QUILLOMATIC TEST FILE\r\n', 'CON.SHW': b'device', 'my show.shw': b'blank'}
    for name, data in files.items():
        with open(os.path.join(folder, name), 'wb') as f:
            f.write(data)
    context = t.context()
    tab = t.tab(context)
    t.started(tab)
    t.pick(tab, '#pick', [os.path.join(folder, name) for name in files])
    reports = tab.until("(() => { const l = [...document.querySelectorAll('#file-log li')].map(i => i.textContent);"
                        " return l.length >= 3 && l; })()", 'a report for each picked file')
    for wanted in ['KEPT.SHW is on drive C:', 'CON.SHW is not put on drive C: CON is the name of a device',
                   'my show.shw is not put on drive C: its name is no DOS name']:
        if not any(r.startswith(wanted) for r in reports):
            raise Failure(f'no report "{wanted}" among {reports}')
    t.stored(tab)
    t.reload(tab)
    if t.file(tab, '/c/KEPT.SHW') != files['kept.shw']:
        raise Failure('the picked KEPT.SHW is not on drive C: with its bytes after a reload')
    if set(tab.evaluate(LISTED)) & {'CON.SHW', 'my show.shw', 'MY SHOW.SHW'}:
        raise Failure('a refused file is on drive C:')
    context.close()
    return 'three files picked at once: each reported, the device name refused as one, the kept one ' \
           'still there after a reload'


def two_tabs(t):
    show = t.headless_file('two-tabs-save', SAVE_SHOW, 'MYSHOW.SHW')
    settings = t.headless_file('two-tabs-configure', CONFIGURE, 'QUIL.DFT')
    context = t.context()
    a = t.tab(context)
    t.started(a)
    b = t.tab(context)
    t.started(b)
    t.press(a, browser_keys(SAVE_SHOW))
    t.stored(a)
    # Tab B merely loads a show, then writes a file of its own; tab A learns of it.
    t.press(b, browser_keys(EDITOR + ' F3 D E M O Enter'))
    b.until(f"{LISTED}.includes('MYSHOW.SHW')", 'tab B learning of the show saved in tab A')
    t.reload(b)
    t.press(b, browser_keys(CONFIGURE))
    t.stored(b)
    a.until(f"{READ_FILE % json.dumps('/c/QUIL.DFT')} === {json.dumps(b64(settings))}",
            'tab A learning of the QUIL.DFT written in tab B')
    # A file deleted in tab A goes from tab B.
    a.dialog_answer = True
    a.evaluate("document.querySelector('#files button[title=\"Delete BOAT.PIC\"]').click()")
    t.stored(a)
    b.until(f"!{LISTED}.includes('BOAT.PIC')", 'tab B losing the BOAT.PIC deleted in tab A')
    c = t.tab(context)
    t.started(c)
    if t.file(c, '/c/MYSHOW.SHW') != show or t.file(c, '/c/QUIL.DFT') != settings:
        raise Failure('a third tab does not have both tabs\' files with their bytes')
    if 'BOAT.PIC' in c.evaluate(LISTED):
        raise Failure('a third tab still has the BOAT.PIC deleted in tab A')
    context.close()
    return 'a show saved in tab A survives tab B loading a show and saving QUIL.DFT; each tab sees ' \
           'the other\'s file and deletion; a third tab has them all'


def reload_after_save(t):
    show = t.headless_file('reload-after-save', SAVE_SHOW, 'MYSHOW.SHW')
    context = t.context()
    tab = t.tab(context)
    t.started(tab)
    t.press(tab, browser_keys(SAVE_SHOW))
    tab.evaluate('window.quillOldPage = true; setTimeout(() => location.reload(), 50)')
    tab.until('!window.quillOldPage && ' + STARTED, 'the page starting again after the reload')
    if t.file(tab, '/c/MYSHOW.SHW') != show:
        raise Failure('MYSHOW.SHW is not on drive C: with its bytes after a reload 50 ms after the save')
    stored = tab.evaluate(STORED_KEYS)
    left = [key for key in stored if 'quil-write' in key] + [n for n in tab.evaluate(LISTED) if n.startswith('.')]
    if left:
        raise Failure(f'temporaries in the browser\'s storage or on drive C: {left}')
    context.close()
    return 'a show saved 50 ms before a reload is kept, and no temporary is stored'


def old_storage(t):
    context = t.context()
    tab = t.tab(context, 'no-such-page')  # the page's origin, without the page
    seed = """new Promise((ok, no) => {
      const r = indexedDB.open('/c', 21);
      r.onupgradeneeded = () => r.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
      r.onsuccess = () => {
        const tx = r.result.transaction('FILE_DATA', 'readwrite');
        const store = tx.objectStore('FILE_DATA');
        const file = text => ({ timestamp: new Date(), mode: 0o100644, contents: new TextEncoder().encode(text) });
        store.put({ timestamp: new Date(), mode: 0o40777 }, '/c');
        store.put(file('old show'), '/c/OLD.SHW');
        store.put(file('half'), '/c/.quil-write-AbC123');
        store.put(file('the user\\'s'), '/c/DEMO.SHW');
        tx.oncomplete = () => { r.result.close(); ok(true); };
        tx.onerror = () => no(tx.error);
      };
      r.onerror = () => no(r.error);
    })"""
    tab.evaluate(seed)
    tab.navigate(t.site.address + TEST)
    t.started(tab)
    if t.file(tab, '/c/OLD.SHW') != b'old show' or t.file(tab, '/c/DEMO.SHW') != b"the user's":
        raise Failure('the earlier page\'s files are not on drive C:')
    tab.until("indexedDB.databases().then(l => !l.some(d => d.name === '/c'))", 'the earlier page\'s database going')
    stored = tab.evaluate(STORED_KEYS)
    if any('quil-write' in key for key in stored) or 'quillomatic/files/OLD.SHW' not in stored:
        raise Failure(f'the storage holds {stored}')
    context.close()
    return 'an earlier page\'s files are taken over (its DEMO.SHW kept), its temporary dropped, its database deleted'


def phone(t):
    # The demo to "THE END", a key back to the editor, and a show of one event made there.
    make_show = 'Enter F1 T I N Y Enter T 0 Enter H I Enter 5 , 5 Enter X F4 Y'
    commands = ['wait 11', 'type INK', 'press Enter', 'wait 3', 'press Enter', 'wait 20',
                f'png {t.work}/phone-expected.png'] + [f'press {k}' for k in make_show.split()]
    made = t.headless_file('phone', EDITOR + ' F3 D E M O Enter F2', 'TINY.SHW', commands)
    context = t.context()
    tab = t.tab(context, device=PHONE)
    t.started(tab)
    # Upright and on its side: the keys shown, the screen 4:3 and within the window, the keys too.
    for name, (width, height) in (('landscape', (844, 390)), ('portrait', (390, 844))):
        tab.call('Emulation.setDeviceMetricsOverride', {**PHONE['metrics'], 'width': width, 'height': height})
        tab.until(f'innerWidth === {width}', f'the phone turned {name}')
        layout = tab.evaluate("""(() => {
          const s = document.getElementById('screen').getBoundingClientRect();
          const k = document.getElementById('pc-keys').getBoundingClientRect();
          return { keys: !document.getElementById('pc-keys').hidden, width: s.width, height: s.height,
                   fits: s.left >= 0 && s.right <= innerWidth + 0.5 && k.right <= innerWidth + 0.5 &&
                         (innerWidth < innerHeight || s.bottom <= innerHeight + 0.5) };
        })()""")
        if not layout['keys']:
            raise Failure('the PC keys are not shown on a touch screen')
        if abs(layout['width'] / layout['height'] - 4 / 3) > 0.01 or not layout['fits']:
            raise Failure(f'on a phone held {name} the screen is {layout}')
        if t.args.shots:
            tab.screenshot(os.path.join(t.args.shots, f'phone-title-{name}.png'))

    def taps(*keys):
        for key in keys:
            t.tap(tab, f'#key-rows button[data-key="{key}"]')
            t.press(tab, [])

    def typed(text):  # a character at a time, each once the program waits again
        t.tap(tab, '#typing')
        for c in text:
            tab.call('Input.insertText', {'text': c})
            t.press(tab, [])

    taps('Return', 'Down', 'Down', 'Return', 'F3')
    typed('DEMO')
    taps('Return')
    t.tap(tab, '#key-rows button[data-key="F2"]')
    t.press(tab, [], key_wait=True)  # the question
    typed('INK')
    t.tap(tab, '#key-rows button[data-key="Return"]')
    t.press(tab, [], key_wait=True)  # "PRESS A KEY FOR THE HARBOUR"
    t.tap(tab, '#key-rows button[data-key="Return"]')
    result = t.press(tab, [], key_wait=True, timeout=120)  # "THE END"
    t.same_pixels('phone', result['picture'], f'{t.work}/phone-expected.png')
    if t.args.shots:
        tab.screenshot(os.path.join(t.args.shots, 'phone-the-end.png'))
    # Back in the editor (after THE END, a key), a show of one event, saved.
    taps('Return', 'F1')
    typed('TINY')
    taps('Return')
    typed('T0')
    taps('Return')
    typed('HI')
    taps('Return')
    typed('5,5')
    taps('Return')
    typed('X')
    taps('F4')
    typed('Y')
    t.stored(tab)
    if t.file(tab, '/c/TINY.SHW') != made:
        raise Failure('the show made on the phone is not the headless machine\'s')
    if t.args.shots:
        tab.screenshot(os.path.join(t.args.shots, 'phone-editor.png'))
    context.close()
    return f'a {PHONE["metrics"]["width"]} x {PHONE["metrics"]["height"]} touch screen: the title passed, the demo ' \
           'played to "THE END" as on the headless machine, and a show made and saved, all by taps and the typing field'


def as_file(t):
    context = t.context()
    tab = t.tab(context, None)
    tab.navigate('file://' + os.path.join(t.args.site, 'index.html'))
    tab.until("document.getElementById('status').textContent.includes('web server')", 'a page opened as a file saying why')
    status = tab.status()
    context.close()
    return f'opened as a file, the page says: "{status[:60]}…"'


def broken_sites(t):
    """Pages whose folder lacks a file or holds a damaged one: each says which and why."""
    def without_wasm(folder):
        os.remove(os.path.join(folder, 'quillomatic.wasm'))

    def cut_data(folder):
        path = os.path.join(folder, 'quillomatic.data')
        data = open(path, 'rb').read()
        os.remove(path)
        with open(path, 'wb') as f:
            f.write(data[:len(data) // 2])

    def without_scripts(folder):
        os.remove(os.path.join(folder, 'drive.js'))

    cases = [('no .wasm', without_wasm, 'quillomatic.wasm is missing on the server (404'),
             ('a .data cut short', cut_data, 'quillomatic.data on the server has'),
             ('a module missing', without_scripts, 'its scripts (page.js and the modules it loads) could not be loaded')]
    seen = []
    for name, damage, said in cases:
        folder = os.path.join(t.work, 'broken-' + name.replace(' ', '-').replace('.', ''))
        os.makedirs(folder)
        for file_name in os.listdir(t.args.site):
            os.symlink(os.path.join(t.args.site, file_name), os.path.join(folder, file_name))
        damage(folder)
        site = Site(folder)
        context = t.context()
        try:
            tab = context.tab(site.address)
            tab.until(f"document.getElementById('status').textContent.includes({json.dumps(said)})",
                      f'the page with {name} saying so')
            seen.append(f'{name}: "{tab.status()[:70]}…"')
        finally:
            context.close()
            site.close()
    return '; '.join(seen)


def new_version(folder, marker):
    """Changes page.css in the served folder and writes the site list that goes with it."""
    with open(os.path.join(folder, 'page.css'), 'a') as f:
        f.write(f'\n/* {marker} */\n')
    site_js = os.path.join(folder, 'site.js')
    text = open(site_js).read()
    css = open(os.path.join(folder, 'page.css'), 'rb').read()
    text = re.sub(r"'page\.css': \{ size: \d+, sha256: '[0-9a-f]+' \}",
                  f"'page.css': {{ size: {len(css)}, sha256: '{hashlib.sha256(css).hexdigest()}' }}", text)
    text = re.sub(r"version: '[0-9a-f]+'", f"version: '{marker}'", text)
    os.remove(site_js)
    with open(site_js, 'w') as f:
        f.write(text)


def offline(t):
    folder = os.path.join(t.work, 'offline-site')
    shutil.copytree(t.args.site, folder)
    site = Site(folder)  # an origin of its own (its port), in the context browsers install from
    context = Context(t.browser, default=True)
    tab = context.tab(site.address + TEST)
    try:
        tab.until("document.documentElement.dataset.offline === 'ready' && navigator.serviceWorker.controller",
                  'the page becoming ready to work offline')
        missing = [path for path, code in site.requests if code == 404]
        if missing:
            raise Failure(f'the page asked for what its server does not have: {missing}')
        errors = tab.call('Page.getInstallabilityErrors').get('installabilityErrors', [])
        if errors:
            raise Failure(f'the browser does not find the page installable: {errors}')
        manifest = tab.call('Page.getAppManifest')
        if manifest.get('errors'):
            raise Failure(f'the manifest has errors: {manifest["errors"]}')
        # A new version on the server: fetched in the background, it takes over at the next start.
        new_version(folder, 'feedfacecafe0001')
        tab.evaluate('navigator.serviceWorker.getRegistration().then(r => r.update())')
        tab.until('navigator.serviceWorker.getRegistration().then(r => Boolean(r.waiting))',
                  'the new version being ready')
        tab.evaluate('window.quillOldPage = true')
        tab.navigate(site.address + TEST)
        tab.until("!window.quillOldPage && self.quillSite && self.quillSite.version === 'feedfacecafe0001' && " + STARTED,
                  'the new version starting')
        if 'feedfacecafe0001' not in tab.evaluate("fetch('page.css').then(r => r.text())"):
            raise Failure('the new version\'s page.css is not the one served')
    finally:
        site.close()
    requests = len(site.requests)  # all of them before the server went
    tab.evaluate('window.quillOldPage = true')
    tab.navigate(site.address + TEST)
    tab.until('!window.quillOldPage && ' + STARTED, 'the page starting without its server')
    result = t.press(tab, browser_keys(MENU))
    if not result['picture']:
        raise Failure('the page started offline showed nothing')
    if tab.errors:
        raise Failure(f'the page reported errors: {tab.errors}')
    context.close()
    return f'installable; a new version took over at the next start; started with no server ' \
           f'(after {requests} requests to it) and drew the menu'


def plain_http(t):
    # quill.test is this machine by another name (see cdp.Browser): an address that is no
    # secure context, as a plain-http host elsewhere.
    context = t.context()
    tab = context.tab(t.site.address.replace('127.0.0.1', PLAIN_HOST) + TEST)
    t.started(tab)
    tab.until("document.getElementById('offline-note').textContent.includes('plain http')", 'the note on plain http')
    result = t.press(tab, browser_keys(MENU))
    if not result['picture'] or tab.errors:
        raise Failure(f'on plain http the program did not run: {tab.errors}')
    context.close()
    return 'on plain http the program runs, drive C: is kept, and the page says what it cannot do there'


def shared_link(t):
    stdout, _ = t.headless('shared-link', '', ['wait 10', f'png {t.work}/shared-link-expected.png'],
                           play='LINK.SHW', files={'LINK.SHW': LINK_SHOW})
    folder = os.path.join(t.work, 'share')
    os.makedirs(folder)
    with open(os.path.join(folder, 'LINK.SHW'), 'wb') as f:
        f.write(LINK_SHOW)
    with open(os.path.join(folder, 'MARK.PIC'), 'wb') as f:
        f.write(b'my own mark')
    sender = t.context()
    tab = t.tab(sender)
    t.started(tab)
    t.pick(tab, '#pick', [os.path.join(folder, 'LINK.SHW')])
    tab.until(f"{LISTED}.includes('LINK.SHW')", 'LINK.SHW on drive C:')
    tab.evaluate("document.getElementById('open-share').click(); document.getElementById('share-show').value = 'LINK.SHW';"
                 "document.getElementById('make-link').click()")
    link = tab.until("!document.getElementById('share-link').hidden && document.getElementById('share-link').value",
                     'the link being made')
    fragment = urllib.parse.urlsplit(link).fragment
    if not fragment.startswith('show='):
        raise Failure(f'the link is {link[:80]}')
    data = fragment[len('show='):]
    names = zipfile.ZipFile(io.BytesIO(base64.urlsafe_b64decode(data + '=' * (-len(data) % 4)))).namelist()
    if names != ['LINK.SHW', 'PART2.SHW', 'BOAT.PIC', 'MARK.PIC']:
        raise Failure(f'the link holds {names}')

    # A show whose screen images are noise: too much for a link, and said so.
    noise = [os.path.join(folder, f'NOISE{n}.SCN') for n in range(5)]
    for path in noise:
        with open(path, 'wb') as f:
            f.write(bytes([0xFD, 0x00, 0xB8, 0x00, 0x00, 0x00, 0x40]) + os.urandom(16384) + b'\x1a')
    with open(os.path.join(folder, 'BIG.SHW'), 'wb') as f:
        f.write(b'" 5"\r\n' + b''.join(b'"0\\O\\NOISE%d.SCN"\r\n' % n for n in range(5)) + b'\x1a')
    t.pick(tab, '#pick', [os.path.join(folder, 'BIG.SHW')] + noise)
    tab.until(f"{LISTED}.includes('NOISE4.SCN') && {LISTED}.includes('BIG.SHW')", 'the big show on drive C:')
    tab.evaluate("document.getElementById('open-share').click(); document.getElementById('open-share').click();"
                 "document.getElementById('share-show').value = 'BIG.SHW'; document.getElementById('make-link').click()")
    too_large = tab.until("(() => { const r = document.getElementById('share-result').textContent;"
                          " return r.includes('more than') && r; })()", 'the big show being too large for a link')
    if 'and the 5 files it needs' not in too_large or not tab.evaluate("document.getElementById('share-link').hidden"):
        raise Failure(f'the big show gives "{too_large}"')

    receiver = t.context()
    viewer = t.tab(receiver)
    t.started(viewer)
    t.pick(viewer, '#pick', [os.path.join(folder, 'MARK.PIC')])  # a MARK.PIC of the receiver's own
    viewer.until(f"{READ_FILE % json.dumps('/c/MARK.PIC')} === {json.dumps(b64(b'my own mark'))}", 'the own MARK.PIC')
    t.stored(viewer)
    page, _, fragment = link.partition('#')
    viewer.evaluate('window.quillOldPage = true')
    viewer.navigate(page + TEST + '&shared#' + fragment)
    viewer.until('!window.quillOldPage && ' + STARTED, 'the shared show\'s page starting')
    result = t.press(viewer, [], key_wait=True, timeout=60)
    t.same_pixels('shared-link', result['picture'], f'{t.work}/shared-link-expected.png')
    if viewer.evaluate("document.getElementById('shared').hidden"):
        raise Failure('the page does not say it plays a shared show')
    if t.file(viewer, '/c/MARK.PIC') != b'my own mark' or t.file(viewer, '/c/LINK.SHW') is not None:
        raise Failure('the shared show\'s files reached drive C: before "Keep this show"')
    viewer.dialog_answer = False  # do not replace the own MARK.PIC
    viewer.evaluate("document.getElementById('keep-show').click()")
    viewer.until(f"{LISTED}.includes('LINK.SHW')", 'LINK.SHW kept on drive C:')
    t.stored(viewer)
    if t.file(viewer, '/c/LINK.SHW') != LINK_SHOW or t.file(viewer, '/c/MARK.PIC') != b'my own mark':
        raise Failure('"Keep this show" did not copy the show, or replaced MARK.PIC unasked')
    if not any('MARK.PIC' in d for d in viewer.dialogs):
        raise Failure('"Keep this show" did not ask before replacing MARK.PIC')
    sender.close()
    receiver.close()
    return f'a link of {len(link)} characters held {", ".join(names)}; it played to "THE END" as on the ' \
           'headless machine; "Keep this show" copied LINK.SHW and asked before replacing MARK.PIC (kept)'


def zip_bytes(entries):
    """A zip of (name, bytes) with deflated entries, by Python's zipfile."""
    out = io.BytesIO()
    with zipfile.ZipFile(out, 'w', zipfile.ZIP_DEFLATED) as z:
        for name, data in entries:
            z.writestr(name, data)
    return out.getvalue()


def lying_zip(name, declared, data):
    """A zip whose one entry says it unpacks to `declared` bytes but unpacks to `data`."""
    packer = zlib.compressobj(9, zlib.DEFLATED, -15)
    packed = packer.compress(data) + packer.flush()
    crc = zlib.crc32(data)
    encoded = name.encode()
    local = struct.pack('<IHHHHHIIIHH', 0x04034b50, 20, 0, 8, 0, 0, crc, len(packed), declared,
                        len(encoded), 0) + encoded + packed
    central = struct.pack('<IHHHHHHIIIHHHHHII', 0x02014b50, 20, 20, 0, 8, 0, 0, crc, len(packed), declared,
                          len(encoded), 0, 0, 0, 0, 0, 0) + encoded
    end = struct.pack('<IHHHHIIH', 0x06054b50, 0, 0, 1, 1, len(central), len(local), 0)
    return local + central + end


def link_of(zipped):
    return '#show=' + base64.urlsafe_b64encode(zipped).decode().rstrip('=')


def bad_links(t):
    five_mib = bytes(5 * 1048576)
    cases = [
        ('no base64url', '#show=not*base64', 'not written as a shared show is'),
        ('no zip', link_of(b'just some bytes that are no zip archive'), 'no zip archive'),
        ('too large unpacked', link_of(zip_bytes([('BIG.SHW', five_mib)])), 'BIG.SHW unpacks to more than 4 MiB'),
        ('bomb', link_of(lying_zip('BOMB.SHW', 100, five_mib)), 'unpacks to more than its 100 bytes'),
        ('damaged', link_of(zip_bytes([('A.SHW', b'"0"\r\n' * 50)])[:-30]), 'no zip archive'),
        ('no DOS name', link_of(zip_bytes([('my show.shw', b'" 0"\r\n')])), 'its name is no DOS name'),
        ('device name', link_of(zip_bytes([('CON.SHW', b'" 0"\r\n')])), 'CON is the name of a device'),
        ('too long', '#show=' + 'A' * (300 * 1024), 'longer than a shared show can be'),
    ]
    context = t.context()
    tab = t.tab(context)
    t.started(tab)
    seen = []
    for number, (name, fragment, reason) in enumerate(cases):
        tab.evaluate('window.quillOldPage = true')
        tab.navigate(t.site.address + TEST + f'&case={number}' + fragment)  # a new page each
        tab.until('!window.quillOldPage && window.Module && Module.calledRun', f'the page starting with the link "{name}"')
        status = tab.until(f"(() => {{ const s = document.getElementById('status').textContent;"
                           f" return s.includes('cannot be played') && s; }})()", f'the link "{name}" refused')
        if reason not in status:
            raise Failure(f'the link "{name}" is refused with "{status}", not "{reason}"')
        if not tab.evaluate("document.getElementById('shared').hidden"):
            raise Failure(f'the link "{name}" is played')
        seen.append(name)
    context.close()
    return 'refused with a message: ' + ', '.join(seen)


def no_indexeddb(t):
    context = t.context()
    tab = t.tab(context, before_load="Object.defineProperty(window, 'indexedDB', { value: undefined });")
    t.started(tab)
    tab.until("document.getElementById('storage-note').textContent.includes('does not keep')", 'the note that files are not kept')
    result = t.press(tab, browser_keys(MENU))
    if not result['picture'] or 'DEMO.SHW' not in tab.evaluate(LISTED):
        raise Failure('without IndexedDB the program did not start with the demo drive')
    context.close()
    return 'without IndexedDB the program runs on the demo drive, and the page says files are not kept'


def drive_tools(t):
    downloads = os.path.join(t.work, 'downloads')
    os.makedirs(downloads)
    context = t.context()
    done = threading.Event()
    t.browser.listen(None, lambda method, params: done.set()
                     if method == 'Browser.downloadProgress' and params.get('state') == 'completed' else None)
    t.browser.call('Browser.setDownloadBehavior', {'behavior': 'allow', 'downloadPath': downloads,
                                                   'browserContextId': context.id, 'eventsEnabled': True})
    tab = t.tab(context)
    t.started(tab)
    tab.dialog_answer = True
    tab.evaluate("document.querySelector('#files button[title=\"Delete PART2.SHW\"]').click()")
    t.stored(tab)
    t.reload(tab)
    if 'PART2.SHW' in tab.evaluate(LISTED):
        raise Failure('a deleted demo file came back at the next start')
    tab.evaluate("document.getElementById('download-drive').click()")
    if not done.wait(30):
        raise Failure('drive C: was not downloaded as a zip')
    archive = zipfile.ZipFile(os.path.join(downloads, 'DRIVE-C.ZIP'))
    if archive.testzip() is not None:
        raise Failure('the downloaded zip is damaged')
    listed = tab.evaluate(LISTED)
    if sorted(archive.namelist()) != sorted(listed):
        raise Failure(f'the zip holds {archive.namelist()}, drive C: {listed}')
    for name in listed:
        if archive.read(name) != t.file(tab, '/c/' + name):
            raise Failure(f'{name} in the zip differs from drive C:\'s')
    tab.evaluate("document.getElementById('reset-keep').click()")
    tab.until(f"{LISTED}.includes('PART2.SHW')", 'the reset bringing PART2.SHW back')
    # A zip made elsewhere (deflated by Python's zipfile, a file in a folder) loaded onto the drive.
    made = os.path.join(t.work, 'MADE.ZIP')
    with open(made, 'wb') as f:
        f.write(zip_bytes([('ZIPPED.SHW', b'" 0"\r\n' * 40), ('inner/SKIP.SHW', b'x')]))
    t.pick(tab, '#pick-zip', [made])
    tab.until(f"{LISTED}.includes('ZIPPED.SHW')", 'the zip\'s file on drive C:')
    if t.file(tab, '/c/ZIPPED.SHW') != b'" 0"\r\n' * 40:
        raise Failure('the zip\'s file does not have its bytes')
    tab.until("[...document.querySelectorAll('#file-log li')].some(i => i.textContent.startsWith('inner/SKIP.SHW is in a folder'))",
              'the report of the zip\'s file in a folder')
    context.close()
    return f'a deleted demo file stays deleted; the zip of drive C: holds its {len(listed)} files byte for byte; ' \
           'the reset brings the demo file back; a zip loaded puts its file on drive C:'


def keys_and_focus(t):
    context = t.context()
    tab = t.tab(context)
    t.started(tab)
    tab.evaluate("window.addEventListener('keydown', e => { window.lastKey = [e.key, e.defaultPrevented]; })")
    if not tab.status().startswith('Keys go to the program'):
        raise Failure(f'the first message is "{tab.status()}"')
    t.press(tab, ['x'])
    if tab.status():
        raise Failure(f'after the first key the status line still says "{tab.status()}"')
    tab.evaluate("document.getElementById('sound').focus()")
    t.key(tab, 'Tab', 'Tab', 9)
    focused = tab.evaluate('document.activeElement.id')
    if focused == 'sound' or tab.evaluate('window.lastKey')[1]:
        raise Failure(f'Tab on the page\'s button was taken by the program (the focus is on "{focused}")')
    tab.evaluate("document.getElementById('screen').focus()")
    t.key(tab, 'ArrowLeft', 'ArrowLeft', 37, modifiers=1)
    if tab.evaluate('window.lastKey') != ['ArrowLeft', False]:
        raise Failure('Alt+Left was taken from the browser')
    t.key(tab, 'ArrowDown', 'ArrowDown', 40)
    if tab.evaluate('window.lastKey') != ['ArrowDown', True]:
        raise Failure('the screen with the focus did not take ArrowDown')
    # Sound off: the two tones of a refused key are played by no oscillator.
    tab.evaluate("document.getElementById('sound').click()")
    result = t.press(tab, browser_keys('Down Enter F1 1 Enter Z "'))
    if tab.evaluate('window.quillTestSounded') or len(result['tones']) < 2:
        raise Failure('with the sound off the page still played tones, or the program gave none')
    # EXIT TO DOS, the seventh menu item: then F5 is the browser's again (it reloads).
    t.reload(tab)
    tab.evaluate("window.addEventListener('keydown', e => { window.lastKey = [e.key, e.defaultPrevented]; })")
    t.press(tab, browser_keys('x Down Down Down Down Down Down Enter y'))
    tab.until("document.getElementById('status').textContent.includes('F5')", 'the status line naming F5')
    t.key(tab, 'F5', 'F5', 116)
    if tab.evaluate('window.lastKey') != ['F5', False]:
        raise Failure('F5 was taken from the browser after EXIT TO DOS')
    context.close()
    return 'the first message goes with the first key; Tab on a button moves the focus, Alt+Left stays ' \
           'the browser\'s, the arrows are the screen\'s; sound off plays nothing; F5 is the browser\'s after EXIT TO DOS'


SCENARIOS = [picture_case(name, keys) for name, keys in PICTURES] + [
    written_file('configure', CONFIGURE, 'QUIL.DFT'), written_file('saved-show', SAVE_SHOW, 'MYSHOW.SHW'),
    picked_files, two_tabs, reload_after_save, old_storage, phone, as_file, broken_sites, offline, plain_http,
    shared_link, bad_links, no_indexeddb, drive_tools, keys_and_focus]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('chromium')
    parser.add_argument('site')
    parser.add_argument('demo')
    parser.add_argument('quill_script')
    parser.add_argument('png_compare')
    parser.add_argument('--shots')
    parser.add_argument('--only', action='append')
    parser.add_argument('--jobs', type=int, default=4)
    args = parser.parse_args()
    for path in ('site', 'demo', 'quill_script', 'png_compare'):
        setattr(args, path, os.path.realpath(getattr(args, path)))
    for needed in ('index.html', 'quillomatic.wasm', 'site.js'):
        if not os.path.isfile(os.path.join(args.site, needed)):
            print(f'FAIL: no built page in {args.site} (run scripts/build-web.sh)')
            return 1
    scenarios = [s for s in SCENARIOS if not args.only or s.__name__ in args.only]
    with tempfile.TemporaryDirectory() as work, tempfile.TemporaryDirectory() as profile:
        site = Site(args.site)
        browser = Browser(args.chromium, profile)
        test = Test(args, browser, site, work)
        failed = fault = False
        try:
            with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
                running = {pool.submit(s, test): s.__name__ for s in scenarios}
                for done in concurrent.futures.as_completed(running):
                    name = running[done]
                    try:
                        print(f'{name}: {done.result()}', flush=True)
                    except Failure as e:
                        failed = True
                        print(f'FAIL {name}: {e}', flush=True)
                    except DriverFault as e:
                        fault = True
                        print(f'FAULT {name}: driving the browser failed: {e}', flush=True)
                    except Exception:  # a fault of the test itself
                        fault = True
                        print(f'FAULT {name}: {traceback.format_exc()}', flush=True)
            for tab in test.tabs:
                for error in tab.errors:
                    failed = True
                    print(f'FAIL: the page reported an error: {error}')
        finally:
            browser.close()
            site.close()
    return 2 if fault else 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
