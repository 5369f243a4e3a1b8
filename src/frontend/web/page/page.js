// The web page of QUILLOMATIC: the canvas, the keys, the speaker, drive C:, shared shows and
// the page's own controls. The program (quillomatic.js) runs on this thread and yields whenever
// it waits; the page never calls into it. Keys and files go into a queue the program takes from
// when it wakes (Module.quill.takeEvent; each event ends the program's sleep), and the program
// hands its pictures (the rows that changed, put on the canvas at the next display frame), tones
// and messages to Module.quill.
'use strict';

import './site.js';
import { Drive, openStorage } from './drive.js';
import { hasTouch, setUpKeys } from './keys.js';
import { fetchProgramFiles, LoadError, loadScript } from './loader.js';
import { startWorker, takeOverIfNew } from './offline.js';
import { holdsShow, LinkError, LONGEST_LINK, makeLink, openLink } from './share.js';
import { Speaker } from './speaker.js';
import { mebibytes, readZip, writeZip, ZipError } from './zip.js';

// The folders of the page's file system; src/app/web_main.cpp names the same ones.
const DRIVE = '/c';
const UPLOAD = '/upload';
const STAGING = '/incoming';
const LINK = '/link';
const SHARED = '/shared';
const DEMO = '/demo';
const PRINTER_FOLDER = '/printer';
const PRINTER_FILE = PRINTER_FOLDER + '/LPT1.TXT';
const LARGEST_FILE = 16 * 1048576;  // bytes a dropped or picked file may have
const ZIP_LIMITS = { files: 1000, fileBytes: LARGEST_FILE, totalBytes: 64 * 1048576 };
const LOGGED = 30;                   // lines of the file report kept

const $ = id => document.getElementById(id);
const canvas = $('screen');
const context = canvas.getContext('2d', { alpha: false });
const statusLine = $('status');
const fileList = $('files');
const site = self.quillSite;
const testing = new URLSearchParams(location.search).has('test');
const speaker = new Speaker();
const events = [];
let takenKeys = new Set();
let FS = null;
let drive = null;
let running = false;
let sharedShow = null;  // the file name of a link's show, its files in LINK
let playingShared = false;
let storage = null;     // drive C:'s database, opened while the program's files load
let changesBefore = 0;  // drive C:'s changes before the program started (the demo files added)

// ----- the status line: one message; the first goes with the first key
let firstMessage = null;

function say(text) {
  statusLine.textContent = text;
  firstMessage = null;
}

function keyUsed() {
  speaker.start();
  if (firstMessage !== null && statusLine.textContent === firstMessage) statusLine.textContent = '';
  firstMessage = null;
}

// What became of each file put on drive C: (or taken off it), the latest first.
function report(text) {
  const item = document.createElement('li');
  item.textContent = text;
  $('file-log').prepend(item);
  while ($('file-log').children.length > LOGGED) $('file-log').lastChild.remove();
}

// ----- the program's sleeps: each ends at its time, or sooner at the page's next event when it
// asks for that (an event that comes while the program runs ends its next such sleep at once).
let endSleep = null;
let eventWhileAwake = false;

function sleep(ms, byEvents) {
  if (byEvents && eventWhileAwake) {
    eventWhileAwake = false;
    return new Promise(resolve => setTimeout(resolve, 0));
  }
  return new Promise(resolve => {
    let timer;
    const end = () => {
      clearTimeout(timer);
      endSleep = null;
      resolve();
    };
    if (Number.isFinite(ms)) timer = setTimeout(end, Math.ceil(ms));  // never before its time
    if (byEvents) endSleep = end;
  });
}

function wakeProgram() {
  if (endSleep) endSleep();
  else eventWhileAwake = true;
}

function queueEvent(event) {
  events.push(event);
  wakeProgram();
}

// ----- the screen: the program's pixels, of which the rows that changed are put on the canvas
// at the next display frame (the first picture at once).
let image = null;
let changedLines = null;  // a byte a line: 1 where the canvas does not show the image yet
let frameAsked = false;

function showRows(pixels, width, height, first, last) {
  const firstPicture = !image;
  if (!image || image.width !== width || image.height !== height) {
    image = new ImageData(width, height);
    changedLines = new Uint8Array(height);
    canvas.width = width;
    canvas.height = height;
  }
  image.data.set(pixels, first * width * 4);
  changedLines.fill(1, first, last);
  if (firstPicture) {
    putRows();
    setTimeout(afterFirstPicture, 0);
  } else if (!frameAsked) {
    frameAsked = true;
    requestAnimationFrame(putRows);
  }
}

// Puts the runs of changed lines on the canvas.
function putRows() {
  frameAsked = false;
  if (!image) return;
  for (let line = 0; line < image.height;) {
    if (!changedLines[line]) {
      line++;
      continue;
    }
    const first = line;
    while (line < image.height && changedLines[line]) line++;
    context.putImageData(image, 0, 0, 0, first, image.width, line - first);
  }
  changedLines.fill(0);
}

function toggleFullscreen() {
  const box = $('screen-box');
  if (document.fullscreenElement) document.exitFullscreen();
  else if (box.requestFullscreen) box.requestFullscreen().catch(() => say('This browser does not show the screen full size here.'));
}

function offerDownload(blob, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

function screenshot() {
  putRows();
  canvas.toBlob(blob => offerDownload(blob, 'quil.png'), 'image/png');
}

// ----- drive C:
let listing = false;

function driveChanged() {
  if (listing) return;
  listing = true;
  queueMicrotask(() => {
    listing = false;
    listFiles();
  });
}

function listFiles() {
  if (!drive || !FS) return;
  fileList.replaceChildren(...drive.names().map(name => {
    const item = document.createElement('li');
    const get = document.createElement('button');
    get.type = 'button';
    get.textContent = name;
    get.title = 'Download ' + name;
    get.addEventListener('click', () => download(DRIVE + '/' + name, name, 'application/octet-stream'));
    const remove = document.createElement('button');
    remove.type = 'button';
    remove.className = 'remove';
    remove.textContent = '✕';
    remove.title = 'Delete ' + name;
    remove.setAttribute('aria-label', 'Delete ' + name);
    remove.addEventListener('click', () => deleteFile(name));
    item.append(get, remove);
    return item;
  }));
  // "no" from a change of drive C: until the browser's storage holds it, so a test (or anyone
  // watching) knows when a reload keeps every file.
  fileList.dataset.stored = drive.unstored ? 'no' : 'yes';
}

function download(path, name, type) {
  let bytes;
  try {
    bytes = FS.readFile(path);
  } catch (error) {
    say(name + ' is not there.');
    return false;
  }
  offerDownload(new Blob([bytes], { type }), name);
  return true;
}

function deleteFile(name) {
  if (!confirm(`Delete ${name} from drive C:? It is deleted in every tab of this page.`)) return;
  try {
    drive.remove(name);
    report(`${name} is deleted from drive C:`);
  } catch (error) {
    report(`${name} could not be deleted: ${error.message || error}`);
  }
}

function stage(name, bytes) {
  FS.writeFile(UPLOAD + '/' + name, bytes);
  queueEvent('f' + name);
}

// A dropped or picked file waits in the upload folder until the program puts it on drive C:
// (which reports what became of it).
async function putOnDrive(files) {
  for (const file of files) {
    if (!running) {
      report('The program has ended: reload the page to put files on drive C:.');
      return;
    }
    if (file.size > LARGEST_FILE) {
      report(`${file.name} is not put on drive C: it is larger than ${mebibytes(LARGEST_FILE)}`);
      continue;
    }
    try {
      stage(file.name, new Uint8Array(await file.arrayBuffer()));
    } catch (error) {
      report(`${file.name} could not be read: ${error.message || error}`);
    }
  }
}

async function loadZip(file) {
  if (!running) {
    report('The program has ended: reload the page to put files on drive C:.');
    return;
  }
  let files;
  try {
    if (file.size > ZIP_LIMITS.totalBytes) throw new ZipError(`it is larger than ${mebibytes(ZIP_LIMITS.totalBytes)}`);
    files = await readZip(new Uint8Array(await file.arrayBuffer()), ZIP_LIMITS);
  } catch (error) {
    report(`${file.name} is not read: ${error instanceof ZipError ? error.message : error}`);
    return;
  }
  if (files.length === 0) report(`${file.name} holds no files`);
  for (const f of files) {
    if (f.name.includes('/')) report(`${f.name} is in a folder of ${file.name}: not put on drive C:`);
    else stage(f.name, f.bytes);
  }
}

async function downloadDrive() {
  const files = drive.names().map(name => ({
    name, bytes: drive.read(name), modified: FS.stat(DRIVE + '/' + name).mtime.getTime(),
  }));
  offerDownload(new Blob([await writeZip(files)], { type: 'application/zip' }), 'DRIVE-C.ZIP');
}

function resetDrive(keepOwn) {
  const question = keepOwn
    ? 'Put the demo files back on drive C:, as they came? Your changes to them are lost; your own files are kept.'
    : 'Make drive C: the demo drive again? Every other file on it is deleted, in every tab of this page.';
  if (!confirm(question)) return;
  drive.reset(DEMO, keepOwn);
  report(keepOwn ? 'Drive C: has the demo files as they came, and your own files'
                 : 'Drive C: holds the demo files only');
}

// What the browser does with drive C:, in the drive's section.
async function noteStorage() {
  const note = $('storage-note');
  if (drive.unkept) {
    note.textContent = `This browser does not keep the page's files (${drive.unkept}): files on drive C: last until the page is closed. Download them as a zip to keep them.`;
    note.classList.add('problem');
    return;
  }
  const kept = await drive.persist();
  note.textContent = kept === true
    ? 'This browser keeps drive C: until you delete the site\'s data.'
    : kept === false
      ? 'This browser keeps drive C:, but may clear it when it runs short of space (it did not grant this page lasting storage): download a zip of what you want to keep.'
      : 'This browser keeps drive C:, but cannot be asked to keep it for good: download a zip of what you want to keep.';
}

// ----- shared shows
function programFolder() {
  return playingShared ? SHARED : DRIVE;
}

function pageAddress() {
  return location.origin + location.pathname;
}

async function openSharedShow() {
  try {
    const files = await openLink(location.hash);
    for (const file of files) FS.writeFile(LINK + '/' + file.name, file.bytes);
    sharedShow = files[0].name;
  } catch (error) {
    if (!(error instanceof LinkError)) throw error;
    say(`This link's show cannot be played: ${error.message}.`);
  }
}

function sharedShowPlays(name) {
  playingShared = true;
  const files = FS.readdir(SHARED).filter(n => FS.isFile(FS.stat(SHARED + '/' + n).mode));
  $('shared-text').textContent = `This tab plays ${name}, a show shared as a link, from a drive of ` +
    `its own (${files.length} file${files.length === 1 ? '' : 's'}): nothing of it is kept unless ` +
    'you choose "Keep this show", which copies its files onto your drive C:.';
  $('own-drive').href = pageAddress() + location.search;
  $('shared').hidden = false;
}

function keepShow() {
  const names = FS.readdir(SHARED).filter(n => FS.isFile(FS.stat(SHARED + '/' + n).mode)).sort();
  for (const name of names) {
    const bytes = FS.readFile(SHARED + '/' + name);
    const existing = drive.find(name);
    if (existing && sameBytes(drive.read(existing), bytes)) {
      report(`${name} is on drive C: already`);
      continue;
    }
    if (existing && !confirm(`Drive C: has a file ${existing} already, not the same as the show's ${name}. Replace it?`)) {
      report(`${existing} on drive C: is kept; the show's ${name} is not copied`);
      continue;
    }
    stage(name, bytes);
  }
}

function sameBytes(a, b) {
  return a.length === b.length && a.every((byte, i) => byte === b[i]);
}

function openShareBox() {
  const box = $('share');
  box.hidden = !box.hidden;
  $('open-share').setAttribute('aria-expanded', String(!box.hidden));
  if (box.hidden) return;
  // The shows of the program's drive C:, the one saved last chosen.
  const folder = programFolder();
  const shows = FS.readdir(folder).filter(name => /\.shw$/i.test(name)).sort();
  const saved = name => FS.stat(folder + '/' + name).mtime.getTime();
  const latest = shows.reduce((best, name) => (best === null || saved(name) > saved(best) ? name : best), null);
  const choice = $('share-show');
  choice.replaceChildren(...shows.map(name => new Option(name, name, false, name === latest)));
  $('make-link').disabled = shows.length === 0;
  $('share-link').hidden = $('copy-link').hidden = true;
  $('share-result').textContent = shows.length ? '' :
    'Drive C: has no show yet: make one in the slide-show editor and save it with F4.';
}

async function shareFiles(names) {
  const folder = programFolder();
  const files = names.filter(Boolean).map(name => ({
    name, bytes: FS.readFile(folder + '/' + name), modified: FS.stat(folder + '/' + name).mtime.getTime(),
  }));
  const { link, length, fits } = await makeLink(pageAddress(), files);
  const others = files.length - 1;
  const carried = others ? ` and the ${others} file${others === 1 ? '' : 's'} it needs` : '';
  if (!fits) {
    $('share-result').textContent = `${names[0]}${carried} take ${length} characters in a link, more ` +
      `than the ${LONGEST_LINK} a link can hold. Share them as a zip instead (the zip is downloaded now).`;
    offerDownload(new Blob([await writeZip(files)], { type: 'application/zip' }), 'SHOW.ZIP');
    return;
  }
  $('share-link').value = link;
  $('share-link').hidden = $('copy-link').hidden = false;
  $('share-result').textContent = `A link to ${names[0]}${carried} (${length} characters): whoever ` +
    'opens it sees the show play. The show is in the link itself; no server receives it.';
}

async function copyLink() {
  const field = $('share-link');
  try {
    await navigator.clipboard.writeText(field.value);
    $('share-result').textContent = 'The link is copied.';
  } catch (error) {
    field.select();
    $('share-result').textContent = 'Copy the selected link (this browser does not let the page copy it here).';
  }
}

// ----- the page's controls
function setUpControls() {
  $('fullscreen').addEventListener('click', toggleFullscreen);
  $('sound').addEventListener('click', e => {
    const soundOn = speaker.muted;
    speaker.setMuted(!soundOn);
    if (soundOn) speaker.start();
    e.currentTarget.setAttribute('aria-pressed', String(soundOn));
    e.currentTarget.textContent = soundOn ? 'Sound on' : 'Sound off';
  });
  const speed = $('speed');
  const asked = new URLSearchParams(location.search).get('speed');
  if (asked !== null && /^\d+(\.\d+)?$/.test(asked)) {
    if (![...speed.options].some(o => o.value === String(Number(asked)))) speed.add(new Option(`${asked}×`, String(Number(asked))));
    speed.value = String(Number(asked));
  }
  speed.addEventListener('change', () => {
    queueEvent('v' + speed.value);
    const address = new URL(location.href);
    address.searchParams.set('speed', speed.value);
    history.replaceState(null, '', address);
  });
  const keys = $('pc-keys');
  const showKeys = $('show-keys');
  const setKeysShown = shown => {
    keys.hidden = !shown;
    $('stage').classList.toggle('with-keys', shown);
    showKeys.setAttribute('aria-expanded', String(shown));
  };
  setKeysShown(hasTouch());
  showKeys.addEventListener('click', () => setKeysShown(keys.hidden));
  setUpKeys({
    screen: canvas, typing: $('typing'), panel: $('key-rows'), send: queueEvent,
    taken: () => takenKeys, running: () => running, used: keyUsed,
  });
  $('open-share').addEventListener('click', openShareBox);
  $('make-link').addEventListener('click', () => {
    $('share-link').hidden = $('copy-link').hidden = true;
    $('share-result').textContent = 'Gathering the show\'s files…';
    queueEvent('s' + $('share-show').value);
  });
  $('copy-link').addEventListener('click', copyLink);
  $('keep-show').addEventListener('click', keepShow);

  $('pick').addEventListener('change', e => {
    putOnDrive([...e.target.files]);
    e.target.value = '';
  });
  $('pick-zip').addEventListener('change', e => {
    if (e.target.files[0]) loadZip(e.target.files[0]);
    e.target.value = '';
  });
  $('download-drive').addEventListener('click', downloadDrive);
  $('reset-keep').addEventListener('click', () => resetDrive(true));
  $('reset-all').addEventListener('click', () => resetDrive(false));
  $('printer').addEventListener('click', () => {
    if (!download(PRINTER_FILE, 'LPT1.TXT', 'text/plain')) say('Nothing has been printed yet.');
  });

  // Dropping files: the whole window is the target, highlighted while files are over it.
  let over = 0;
  const dropping = on => document.body.classList.toggle('dropping', on);
  document.addEventListener('dragenter', e => {
    e.preventDefault();
    over++;
    dropping(true);
  });
  document.addEventListener('dragover', e => e.preventDefault());
  document.addEventListener('dragleave', () => {
    over = Math.max(0, over - 1);
    if (over === 0) dropping(false);
  });
  document.addEventListener('drop', e => {
    e.preventDefault();
    over = 0;
    dropping(false);
    putOnDrive([...e.dataTransfer.files]);
  });
  window.addEventListener('hashchange', () => {
    if (holdsShow(location.hash)) say('Reload the page (F5) to play the show of this link.');
  });
}

// ----- the test hook: a page opened with "test" in its address has window.quillTest.
// press(keys, {keyWait}) presses the keys (KeyboardEvent.key values) one at a time, each when the
// program waits again after the key before, and resolves, in a wait begun after the last key the
// program was given (by the hook or by the page: a tap, the typing field), one that only input
// ends with keyWait, with {picture: the canvas as a PNG data URL, shown: the size it is shown
// at, tones: every tone the program played since the page started}.
let test = null;
let testNumber = 0;

function setUpTest() {
  speaker.heard = [];
  window.quillTest = {
    press(keys, { keyWait = false } = {}) {
      return new Promise(resolve => {
        test = { number: ++testNumber, keys: [...keys], keyWait, resolve };
        wakeProgram();
      });
    },
  };
}

function pressTestKey() {
  if (!test || test.keys.length === 0) return false;
  const key = test.keys.shift();
  canvas.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true }));
  return true;
}

function recordTestPicture() {
  if (!test) return;
  putRows();
  const shown = canvas.getBoundingClientRect();
  const done = test;
  test = null;
  done.resolve({ picture: canvas.toDataURL('image/png'), shown: `${shown.width}x${shown.height}`,
                 tones: speaker.heard.slice() });
}

// ----- the program
function ended(fatal) {
  running = false;
  afterFirstPicture();
  say(fatal ? 'The program stopped after an error (its report is on the screen). Reload the page (F5) to start it again.'
            : 'The program has ended. Reload the page (F5) to start it again.');
}

function stopped(why) {
  running = false;
  $('loading').hidden = true;
  statusLine.classList.add('problem');
  say(why);
}

// Mounts the page's folders and reads drive C: (and a link's show) before the program starts;
// the demo files it adds are stored while the program starts and shows its first pictures
// (PageHost waits for the program's own changes to be stored before each picture).
function prepare() {
  FS = Module.FS;
  for (const folder of [DRIVE, UPLOAD, STAGING, LINK, SHARED, PRINTER_FOLDER]) FS.mkdir(folder);
  Module.addRunDependency('quill-drive');
  drive = new Drive(FS, { folder: DRIVE, staging: STAGING, onChange: driveChanged, say });
  // The demo drive (quillomatic.data's files, put in DEMO by the next preRun) is there once
  // drive C: has been read.
  (async () => {
    performance.mark('quill-drive-opening');
    await drive.open(storage);
    performance.mark('quill-drive-open');
    drive.addDemoFiles(DEMO);
    if (holdsShow(location.hash)) await openSharedShow();
  })().catch(error => say(`Drive C: could not be read: ${error.message || error}`))
    .finally(() => Module.removeRunDependency('quill-drive'));
}

function started() {
  performance.mark('quill-started');
  changesBefore = drive.changes;
  running = true;
  $('loading').hidden = true;
  if (!statusLine.textContent || statusLine.textContent.startsWith('Loading')) {
    say('Keys go to the program. Sound starts with the first key.');
    firstMessage = statusLine.textContent;
  }
}

// What waits for the first picture, so that nothing slows it: the list of drive C:'s files,
// asking the browser to keep them, the service worker.
let pageShown = false;

function afterFirstPicture() {
  if (pageShown) return;
  pageShown = true;
  listFiles();
  noteStorage();
  startWorker().then(noteOffline);
}

function noteOffline({ offline, why }) {
  document.documentElement.dataset.offline = offline ? 'ready' : 'no';
  const note = $('offline-note');
  if (offline) {
    note.textContent = 'Once visited, this page starts without a network too, and the browser can install it as an app.';
  } else if (why === 'insecure') {
    note.textContent = 'Served over plain http from another machine, this page cannot work offline, be installed as ' +
      'an app, or ask the browser to keep its storage (browsers allow these on https and on this machine only). ' +
      'Drive C: is still kept in this browser.';
  } else {
    note.textContent = `This page cannot work offline here: ${why}.`;
  }
}

function progress(loaded, total) {
  $('progress').max = total;
  $('progress').value = loaded;
  $('loading-text').textContent = `Loading the program: ${Math.round(loaded / 1024)} of ${Math.round(total / 1024)} KiB`;
}

async function start() {
  if (testing) setUpTest();
  setUpControls();
  if (await takeOverIfNew()) return;
  storage = openStorage();
  let files;
  try {
    files = await fetchProgramFiles(['quillomatic.wasm', 'quillomatic.data'], site.files, progress);
  } catch (error) {
    if (error instanceof LoadError) return stopped(`The program cannot start: ${error.message}.`);
    throw error;
  }
  performance.mark('quill-files-fetched');
  // The program is compiled while its script loads.
  const compiled = WebAssembly.compile(files['quillomatic.wasm']);
  compiled.catch(() => {});  // reported when instantiated
  window.Module = {
    preRun: [prepare],
    instantiateWasm: (imports, receive) => {
      compiled.then(module => WebAssembly.instantiate(module, imports).then(instance => receive(instance, module)))
        .catch(error => Module.onAbort(error.message || String(error)));
      return {};
    },
    getPreloadedPackage: () => files['quillomatic.data'] || null,
    onRuntimeInitialized: started,
    print: text => console.log(text),
    printErr: text => console.warn(text),
    onAbort: what => stopped(FS ? `The program stopped: ${what}`
      : `The program cannot start: quillomatic.wasm cannot be read (${what}); the page's folder is damaged.`),
    quill: {
      takeEvent: () => events.shift(),
      takeKeys: names => { takenKeys = new Set(names.split(',')); },
      sleep,
      showRows,
      playTone: (frequency, seconds) => speaker.play(frequency, seconds),
      silence: () => speaker.silence(),
      message: say,
      ended,
      toggleFullscreen,
      screenshot,
      driveUnstored: () => drive.unstoredSince(changesBefore),
      storeDrive: () => drive.store(),
      fileReport: report,
      shareFiles: names => shareFiles(names).catch(error => say(`The link could not be made: ${error.message || error}`)),
      shareRefused: why => { $('share-result').textContent = why; },
      sharedShow: () => sharedShow,
      sharedShowPlays,
      sharedShowRefused: why => say(`This link's show cannot be played: ${why}.`),
      testRequest: () => (test ? test.number : 0),
      pressTestKey,
      testWantsKeyWait: () => Boolean(test && test.keyWait),
      recordTestPicture,
    },
  };
  try {
    await loadScript('quillomatic.js');
  } catch (error) {
    stopped(`The program cannot start: ${error.message}.`);
  }
}

start();
