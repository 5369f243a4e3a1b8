#!/usr/bin/env python3
"""The web page's sizes and load times, as rows of the performance table (bench/table.sh's
format): the bytes of its files as served and as a compressing server sends them (gzip -9),
and the time from the start of the navigation to the first picture put on the canvas at the
default speed (as the window's start-up figure), median of several loads: on a first visit from
a server on this machine (beside a bare page's first picture from the same server, and the
window's figure when given), on a later visit (from the service worker's cache), and on a first visit over a slow
line (150 ms round trip, 1.6 Mbit/s down, emulated by Chromium); and the CPU the page costs in
the program's waits (the title's dots, the main menu, the slide-show editor's command wait with
its blinking cursor): the share of one core that all of Chromium's processes used over
--cpu-seconds with the page open in one tab, beside its floor (BARE_PAGE, measured the same
way; for the title also the window's figure when given), and the editor's against the menu's.

    web_load.py CHROMIUM SITE [--runs N] [--cpu-seconds S] [--window-first-picture MS]
                [--window-title-cpu PERCENT]
"""
import argparse
import gzip
import json
import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'web'))
from cdp import Browser, Context, Site  # noqa: E402

COMMAND = 'bench/web_load.sh'
# Put into the page before its own scripts: marks the first picture put on a canvas.
MARK_FIRST_PICTURE = """(() => {
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    if (!performance.getEntriesByName('quill-first-picture').length) performance.mark('quill-first-picture');
    return put.apply(this, args);
  };
})();"""
FIRST_PICTURE = """new Promise(resolve => {
  const look = () => {
    const mark = performance.getEntriesByName('quill-first-picture')[0];
    if (mark) resolve(mark.startTime); else setTimeout(look, 5);
  };
  look();
})"""
# Resolves once the program runs (its test hook answers) and has drawn.
RUNNING = """new Promise(resolve => {
  const look = () => (window.quillTest && performance.getEntriesByName('quill-first-picture').length
    ? resolve(true) : setTimeout(look, 20));
  look();
})"""
# The keys to each wait, as the page's test hook presses them (KeyboardEvent.key values).
MENU_KEYS = ['x', 'ArrowDown', 'ArrowDown']
EDITOR_KEYS = MENU_KEYS + ['Enter']
SLOW_LINE = {'offline': False, 'latency': 150, 'downloadThroughput': 1.6e6 / 8, 'uploadThroughput': 0.75e6 / 8}


def row(what, figure, goal='—'):
    print(f'| {what} | {figure} | {goal} | `{COMMAND}` |')


def site_files(site):
    """The files of site.js's list (each on a line of its own, its name first in quotes), site.js
    itself and the service worker."""
    text = open(os.path.join(site, 'site.js')).read()
    names = [line.split("'")[1] for line in text.splitlines() if line.strip().startswith("'")]
    return names + ['site.js', 'sw.js']


def load_time(browser, address, runs, conditions=None, warm=False):
    times = []
    context = Context(browser)
    for _ in range(runs + (1 if warm else 0)):
        if not warm:
            context.close()
            context = Context(browser)
        tab = context.tab(before_load=MARK_FIRST_PICTURE)
        if conditions:
            tab.call('Network.enable')
            tab.call('Network.emulateNetworkConditions', conditions)
        tab.navigate(address)
        times.append(tab.evaluate(FIRST_PICTURE, timeout=120))
        if warm:  # the next load is a later visit: wait until the page works offline
            tab.evaluate("new Promise(r => { const l = () => document.documentElement.dataset.offline ? r(1) : setTimeout(l, 10); l(); })")
        tab.close()
    context.close()
    return times[1:] if warm else times


def descendants(pid):
    """The process `pid` and every process below it."""
    children = {}
    for entry in os.listdir('/proc'):
        if entry.isdigit():
            try:
                with open(f'/proc/{entry}/stat') as f:
                    parent = int(f.read().rsplit(')', 1)[1].split()[1])
            except (OSError, IndexError, ValueError):
                continue
            children.setdefault(parent, []).append(int(entry))
    found, todo = [], [pid]
    while todo:
        p = todo.pop()
        found.append(p)
        todo.extend(children.get(p, []))
    return found


def run_time_ns(pids):
    """The run time of every thread of the processes, in nanoseconds (scheduler statistics)."""
    total = 0
    for pid in pids:
        try:
            threads = os.listdir(f'/proc/{pid}/task')
        except OSError:
            continue
        for t in threads:
            try:
                with open(f'/proc/{pid}/task/{t}/schedstat') as f:
                    total += int(f.read().split()[0])
            except (OSError, IndexError, ValueError):
                pass
    return total


def cpu_share(browser, seconds):
    """The share of one core (in %) that all of the browser's processes use over `seconds`."""
    pids = descendants(browser.pid)
    before, start = run_time_ns(pids), time.monotonic()
    time.sleep(seconds)
    after, end = run_time_ns(pids), time.monotonic()
    return (after - before) / ((end - start) * 1e9) * 100


def page_cpu(browser, address, keys, settle, seconds):
    """The page's CPU (cpu_share) in the wait that `keys` lead to, `settle` seconds after the
    last key's picture; with no keys, `settle` seconds after the first picture."""
    context = Context(browser)
    tab = context.tab(before_load=MARK_FIRST_PICTURE)
    try:
        tab.navigate(address)
        tab.evaluate(RUNNING, timeout=60)
        if keys:
            tab.evaluate(f'quillTest.press({json.dumps(keys)}, {{keyWait: true}}).then(() => true)', timeout=90)
        time.sleep(settle)
        return cpu_share(browser, seconds)
    finally:
        tab.close()
        context.close()


# The floors: bare pages of a 320 x 200 canvas shown 4:3 as large as the page's screen, served
# from the same server. "still" puts one picture and then nothing, with a Web Audio context
# running (as the page's after the first key); "blinking" also puts a change of one pixel at
# the display frame after each 133 ms (a blinking cursor's 7.5 changes a second); "moving" puts
# a change of one pixel at every display frame (the bare window presenting a small change every
# frame), without sound (the title is shown before any key).
BARE_PAGE = """<!doctype html><meta charset="utf-8"><title>bare</title>
<style>canvas { width: min(100%%, calc((100vh - 6.5rem) * 4 / 3)); aspect-ratio: 4 / 3; image-rendering: pixelated; }</style>
<canvas id="c" width="320" height="200"></canvas>
<script>
  const context = document.getElementById('c').getContext('2d', { alpha: false });
  const dot = new ImageData(1, 1);
  let n = 0;
  const put = () => {
    dot.data.set([n & 255, 85, 255, 255]);
    context.putImageData(dot, n++ %% 320, 100);
    if ('%(how)s' === 'moving') requestAnimationFrame(put);
  };
  context.putImageData(new ImageData(320, 200), 0, 0);
  performance.mark('quill-first-picture');
  if ('%(how)s' === 'moving') requestAnimationFrame(put);
  else new AudioContext().resume();
  if ('%(how)s' === 'blinking') setInterval(() => requestAnimationFrame(put), 133);
</script>"""


def bare_site(folder):
    for how in ('still', 'blinking', 'moving'):
        with open(os.path.join(folder, how + '.html'), 'w') as f:
            f.write(BARE_PAGE % {'how': how})
    return Site(folder)


def bare_cpu(browser, address, seconds):
    context = Context(browser)
    tab = context.tab(address)
    try:
        time.sleep(2)
        return cpu_share(browser, seconds)
    finally:
        tab.close()
        context.close()


def ratio(figure, floor):
    return f'{figure / floor:.1f} ×' if floor > 0 else 'no floor'


def cpu_rows(browser, address, bare, seconds, window_title=None):
    """The page's CPU in the title's dots, the menu and the editor, each beside its floor."""
    still = bare_cpu(browser, bare + 'still.html', seconds)
    blinking = bare_cpu(browser, bare + 'blinking.html', seconds)
    moving = bare_cpu(browser, bare + 'moving.html', seconds)
    # The title's dots begin some 2 s after the start at the default speed.
    title = page_cpu(browser, address, [], 5, seconds)
    menu = page_cpu(browser, address + '&speed=0', MENU_KEYS, 1, seconds)
    editor = page_cpu(browser, address + '&speed=0', EDITOR_KEYS, 1, seconds)
    print(f'web cpu (% of one core): bare still {still:.2f}, bare blinking {blinking:.2f}, bare moving {moving:.2f}, title {title:.2f}, '
          f'menu {menu:.2f}, editor {editor:.2f}', file=sys.stderr)
    against_window = (f'; the window\'s {window_title:.2f} %: {ratio(title, window_title)}'
                      if window_title is not None else " (the window's figure: bench/idle_cpu.sh)")
    row(f'Web page: CPU of the title\'s dots, all of Chromium\'s processes (over {seconds:.0f} s)',
        f'{title:.2f} % of one core; a bare page putting a pixel every frame {moving:.2f} %: '
        f'{ratio(title, moving)}{against_window}', "≤ 3 × the window's title")
    row(f'Web page: CPU of the main menu (over {seconds:.0f} s)',
        f'{menu:.2f} % of one core; a bare still page with sound {still:.2f} %: {ratio(menu, still)}', '—')
    row(f'Web page: CPU of the slide-show editor\'s command wait, its cursor blinking (over {seconds:.0f} s)',
        f'{editor:.2f} % of one core; the menu {menu:.2f} %: {ratio(editor, menu)}; a bare page changing a pixel '
        f'7.5 times a second {blinking:.2f} %: {ratio(editor, blinking)}', "≤ 2 × the menu's")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('chromium')
    parser.add_argument('site')
    parser.add_argument('--runs', type=int, default=5)
    parser.add_argument('--cpu-seconds', type=float, default=10)
    parser.add_argument('--window-first-picture', type=float, help="the window's start-up figure (ms)")
    parser.add_argument('--window-title-cpu', type=float, help="the window's title figure (%% of one core)")
    args = parser.parse_args()
    names = site_files(args.site)
    raw = sum(os.path.getsize(os.path.join(args.site, n)) for n in names)
    packed = sum(len(gzip.compress(open(os.path.join(args.site, n), 'rb').read(), 9)) for n in names)
    wasm = os.path.getsize(os.path.join(args.site, 'quillomatic.wasm'))
    wasm_packed = len(gzip.compress(open(os.path.join(args.site, 'quillomatic.wasm'), 'rb').read(), 9))
    row(f'Web page: its {len(names)} files as served (gzip -9 as a compressing server sends them)',
        f'{raw / 1024:.0f} KiB ({packed / 1024:.0f} KiB)')
    row('Web page: quillomatic.wasm (gzip -9)', f'{wasm / 1024:.0f} KiB ({wasm_packed / 1024:.0f} KiB, {wasm_packed / 1000:.0f} KB)',
        '≤ 200 KB compressed')
    site = Site(args.site)
    with tempfile.TemporaryDirectory() as profile, tempfile.TemporaryDirectory() as bare_folder:
        browser = Browser(args.chromium, profile)
        bare = bare_site(bare_folder)
        try:
            address = site.address  # at the default speed, as the window's start-up figure
            cold = load_time(browser, address, args.runs)
            floor = load_time(browser, bare.address + 'still.html', args.runs)
            print(f'web load, first visit (ms): {cold}; the bare page: {floor}', file=sys.stderr)
            cold_ms, floor_ms = statistics.median(cold), statistics.median(floor)
            against_window = (f"; the window's {args.window_first_picture:.0f} ms: "
                              f'{ratio(cold_ms, args.window_first_picture)}'
                              if args.window_first_picture else " (the window's figure: bench/startup.sh)")
            row(f'Web page: navigation to the first picture, first visit, server on this machine (median of {args.runs})',
                f'{cold_ms:.0f} ms; a bare page\'s first picture {floor_ms:.0f} ms: {ratio(cold_ms, floor_ms)}'
                f'{against_window}', "< 300 ms, ≤ 1.5 × the window's")
            warm = load_time(browser, address, args.runs, warm=True)
            print(f'web load, later visits (ms): {warm}', file=sys.stderr)
            row(f'Web page: navigation to the first picture, later visit from the service worker\'s cache (median of {args.runs})',
                f'{statistics.median(warm):.0f} ms', '< 300 ms')
            cpu_rows(browser, site.address + '?test', bare.address, args.cpu_seconds, args.window_title_cpu)
            slow = load_time(browser, address, 3, SLOW_LINE)
            print(f'web load, slow line (ms): {slow}', file=sys.stderr)
            row('Web page: navigation to the first picture, first visit over 1.6 Mbit/s with 150 ms round trips (median of 3)',
                f'{statistics.median(slow) / 1000:.1f} s', '—')
        finally:
            browser.close()
            site.close()
            bare.close()


if __name__ == '__main__':
    main()
