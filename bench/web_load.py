#!/usr/bin/env python3
"""The web page's sizes and load times, as rows of the performance table (bench/table.sh's
format): the bytes of its files as served and as a compressing server sends them (gzip -9),
and the time from the start of the navigation to the first picture put on the canvas, median of
several loads: on a first visit from a server on this
machine, on a later visit (from the service worker's cache), and on a first visit over a slow
line (150 ms round trip, 1.6 Mbit/s down, emulated by Chromium).

    web_load.py CHROMIUM SITE [--runs N]
"""
import argparse
import gzip
import json
import os
import statistics
import sys
import tempfile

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


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('chromium')
    parser.add_argument('site')
    parser.add_argument('--runs', type=int, default=5)
    args = parser.parse_args()
    names = site_files(args.site)
    raw = sum(os.path.getsize(os.path.join(args.site, n)) for n in names)
    packed = sum(len(gzip.compress(open(os.path.join(args.site, n), 'rb').read(), 9)) for n in names)
    wasm = os.path.getsize(os.path.join(args.site, 'quillomatic.wasm'))
    wasm_packed = len(gzip.compress(open(os.path.join(args.site, 'quillomatic.wasm'), 'rb').read(), 9))
    row(f'Web page: its {len(names)} files as served (gzip -9 as a compressing server sends them)',
        f'{raw / 1024:.0f} KiB ({packed / 1024:.0f} KiB)')
    row('Web page: quillomatic.wasm (gzip -9)', f'{wasm / 1024:.0f} KiB ({wasm_packed / 1024:.0f} KiB)')
    site = Site(args.site)
    with tempfile.TemporaryDirectory() as profile:
        browser = Browser(args.chromium, profile)
        try:
            address = site.address + '?speed=0'
            cold = load_time(browser, address, args.runs)
            print(f'web load, first visit (ms): {cold}', file=sys.stderr)
            row(f'Web page: navigation to the first picture, first visit, server on this machine (median of {args.runs})',
                f'{statistics.median(cold):.0f} ms', '< 300 ms')
            warm = load_time(browser, address, args.runs, warm=True)
            print(f'web load, later visits (ms): {warm}', file=sys.stderr)
            row(f'Web page: navigation to the first picture, later visit from the service worker\'s cache (median of {args.runs})',
                f'{statistics.median(warm):.0f} ms', '< 300 ms')
            slow = load_time(browser, address, 3, SLOW_LINE)
            print(f'web load, slow line (ms): {slow}', file=sys.stderr)
            row('Web page: navigation to the first picture, first visit over 1.6 Mbit/s with 150 ms round trips (median of 3)',
                f'{statistics.median(slow) / 1000:.1f} s', '—')
        finally:
            browser.close()
            site.close()


if __name__ == '__main__':
    main()
