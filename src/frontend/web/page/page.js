// The web page of QUILLOMATIC: the canvas, the keys, the speaker (Web Audio) and drive C:.
// The program (quillomatic.js) runs on this thread and yields whenever it waits; the page
// never calls into it. Keys and files go into a queue the program takes from when it wakes
// (Module.quill.takeEvent), and the program hands its pictures and tones to Module.quill.
'use strict';
(() => {
  // The folders of the page's file system; src/app/web_main.cpp names the same ones.
  const DRIVE = '/c';
  const UPLOAD = '/upload';
  const PRINTER_FOLDER = '/printer';
  const PRINTER_FILE = PRINTER_FOLDER + '/LPT1.TXT';
  const LARGEST_FILE = 16 * 1024 * 1024;  // bytes a dropped file may have
  const VOLUME = 0.2;                     // of full scale, as in the window
  const SAVE_DELAY = 250;                 // ms after a change of drive C: before it is stored

  const canvas = document.getElementById('screen');
  const screenBox = document.getElementById('screen-box');
  const context = canvas.getContext('2d', { alpha: false });
  const statusLine = document.getElementById('status');
  const fileList = document.getElementById('files');
  const events = [];
  let takenKeys = new Set();
  let FS = null;
  let running = false;

  let spoken = false;  // whether something was said before the program started

  function say(text) {
    statusLine.textContent = text;
    spoken = true;
  }

  // ----- keys: the program's named keys and typed characters, the browser's defaults off
  function isTyped(e) {
    return [...e.key].length === 1 && !e.metaKey && e.ctrlKey === e.altKey;
  }

  function onKeyDown(e) {
    const t = e.target;
    if (t instanceof HTMLInputElement || t instanceof HTMLButtonElement || t instanceof HTMLAnchorElement) {
      return;  // the page's own controls keep their keys
    }
    if (!takenKeys.has(e.key) && !isTyped(e)) return;
    e.preventDefault();
    startAudio();
    if (running) events.push('k' + (e.ctrlKey ? 1 : 0) + (e.altKey ? 1 : 0) + e.key);
  }

  // ----- the speaker: each tone a square wave, one after the other
  let audio = null;
  let toneEnd = 0;
  const voices = new Set();

  function startAudio() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!audio && Context) audio = new Context();
    if (audio && audio.state === 'suspended') audio.resume();
  }

  // Tones before the first key (the browser allows sound only after one) are not heard.
  function playTone(frequency, seconds) {
    if (testTones) testTones.push([frequency, seconds]);
    if (!audio || audio.state !== 'running' || !(seconds > 0)) return;
    const start = Math.max(audio.currentTime + 0.01, toneEnd);
    const end = start + seconds;
    toneEnd = end;
    if (!(frequency > 0) || frequency >= audio.sampleRate / 2) return;  // a rest
    const oscillator = audio.createOscillator();
    oscillator.type = 'square';
    oscillator.frequency.value = frequency;
    const gain = audio.createGain();
    const ramp = Math.min(0.001, seconds / 4);  // no clicks at start and stop
    gain.gain.setValueAtTime(0, start);
    gain.gain.linearRampToValueAtTime(VOLUME, start + ramp);
    gain.gain.setValueAtTime(VOLUME, end - ramp);
    gain.gain.linearRampToValueAtTime(0, end);
    oscillator.connect(gain).connect(audio.destination);
    oscillator.start(start);
    oscillator.stop(end);
    voices.add(oscillator);
    oscillator.onended = () => voices.delete(oscillator);
  }

  function silence() {
    for (const voice of voices) voice.stop();
    voices.clear();
    toneEnd = 0;
  }

  // ----- the screen
  function showFrame(pixels, width, height) {
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    context.putImageData(new ImageData(new Uint8ClampedArray(pixels.buffer), width, height), 0, 0);
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (screenBox.requestFullscreen) screenBox.requestFullscreen();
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
    canvas.toBlob(blob => offerDownload(blob, 'quil.png'), 'image/png');
  }

  // ----- drive C: in the browser's storage (IndexedDB), the demo drive added by the program
  function mountDrive() {
    FS = Module.FS;
    FS.mkdir(DRIVE);
    FS.mkdir(UPLOAD);
    FS.mkdir(PRINTER_FOLDER);
    FS.mount(FS.filesystems.IDBFS, {}, DRIVE);
    Module.addRunDependency('quill-drive');
    FS.syncfs(true, error => {
      if (error) say('Drive C: could not be read from this browser\'s storage; files will not be kept.');
      watchDrive();
      Module.removeRunDependency('quill-drive');
    });
  }

  // Every file closed, renamed or removed may have changed drive C:; it is stored shortly after.
  function watchDrive() {
    for (const name of ['close', 'rename', 'unlink', 'rmdir']) {
      const original = FS[name];
      FS[name] = function (...args) {
        const result = original.apply(this, args);
        driveChanged();
        return result;
      };
    }
  }

  let saveTimer = null;
  let saving = false;
  let saveAgain = false;

  // A change not stored yet is stored at once when the page is hidden or left.
  function saveNow() {
    if (saveTimer === null) return;
    clearTimeout(saveTimer);
    saveDrive();
  }

  // The list's data-stored is "no" from a change of drive C: until the browser's storage
  // holds it, so a test (or anyone watching) knows when a reload keeps every file.
  function driveChanged() {
    fileList.dataset.stored = 'no';
    if (saveTimer === null) saveTimer = setTimeout(saveDrive, SAVE_DELAY);
  }

  function saveDrive() {
    saveTimer = null;
    if (saving) {
      saveAgain = true;
      return;
    }
    saving = true;
    FS.syncfs(false, error => {
      saving = false;
      if (error) say('Drive C: could not be stored in this browser: ' + error);
      listFiles();
      if (saveAgain) {
        saveAgain = false;
        saveDrive();
      } else if (saveTimer === null) {
        fileList.dataset.stored = 'yes';
      }
    });
  }

  function driveFiles() {
    return FS.readdir(DRIVE)
      .filter(name => FS.isFile(FS.stat(DRIVE + '/' + name).mode))
      .sort();
  }

  function listFiles() {
    if (!FS) return;
    fileList.replaceChildren(...driveFiles().map(name => {
      const item = document.createElement('li');
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = name;
      button.title = 'Download ' + name;
      button.addEventListener('click', () => {
        download(DRIVE + '/' + name, name, 'application/octet-stream');
        button.blur();
      });
      item.append(button);
      return item;
    }));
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

  // A dropped or picked file waits in the upload folder until the program puts it on drive C:.
  async function putOnDrive(files) {
    for (const file of files) {
      if (!running) {
        say('The program has ended: reload the page to put files on drive C:.');
        return;
      }
      if (file.size > LARGEST_FILE) {
        say(file.name + ' is not put on drive C: it is larger than 16 MiB.');
        continue;
      }
      if (file.name.includes('/') || file.name === '.' || file.name === '..') {
        say(file.name + ' is not put on drive C: its name is no DOS name.');
        continue;
      }
      try {
        FS.writeFile(UPLOAD + '/' + file.name, new Uint8Array(await file.arrayBuffer()));
        events.push('f' + file.name);
      } catch (error) {
        say(file.name + ' could not be read: ' + error);
      }
    }
  }

  document.addEventListener('keydown', onKeyDown);
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') saveNow();
  });
  window.addEventListener('pagehide', saveNow);
  document.addEventListener('dragover', e => {
    e.preventDefault();
    document.body.classList.add('dropping');
  });
  document.addEventListener('dragleave', () => document.body.classList.remove('dropping'));
  document.addEventListener('drop', e => {
    e.preventDefault();
    document.body.classList.remove('dropping');
    putOnDrive([...e.dataTransfer.files]);
  });
  document.getElementById('pick').addEventListener('change', e => {
    putOnDrive([...e.target.files]);
    e.target.value = '';
  });
  document.getElementById('printer').addEventListener('click', e => {
    if (!download(PRINTER_FILE, 'LPT1.TXT', 'text/plain')) say('Nothing has been printed yet.');
    e.target.blur();
  });

  // ----- the test hook: ?test=["x","ArrowDown"] presses these keys (KeyboardEvent.key values)
  // one at a time, each when the program waits again after the one before; then the canvas
  // is recorded in the page (#quill-test-picture, #quill-test-shown), with the tones the
// program played until then (#quill-test-tones), heard or not.
  const params = new URLSearchParams(location.search);
  const testKeys = params.has('test') ? testKeyList(params.get('test')) : null;
  const testTones = testKeys ? [] : null;  // every tone asked for: [Hz, seconds]

  function testKeyList(text) {
    try {
      const keys = JSON.parse(text);
      if (Array.isArray(keys) && keys.every(k => typeof k === 'string')) return keys;
    } catch (error) {
      // reported below
    }
    say('test=' + text + ' is no list of key names; the page runs without its test.');
    return null;
  }

  function pressTestKey() {
    if (!testKeys || testKeys.length === 0) return false;
    const key = testKeys.shift();
    document.body.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true }));
    return true;
  }

  function recordTestPicture() {
    const shown = canvas.getBoundingClientRect();
    document.getElementById('quill-test-shown').textContent = shown.width + 'x' + shown.height;
    document.getElementById('quill-test-tones').textContent = JSON.stringify(testTones);
    document.getElementById('quill-test-picture').textContent = canvas.toDataURL('image/png');
  }

  function ended(fatal) {
    running = false;
    say(fatal ? 'The program stopped after an error (its report is on the screen). Reload the page to start it again.'
              : 'The program has ended. Reload the page to start it again.');
  }

  window.Module = {
    preRun: [mountDrive],
    onRuntimeInitialized: () => {
      running = true;
      if (!spoken) say('Keys go to the program. Sound starts with the first key.');
      listFiles();
    },
    print: text => console.log(text),
    printErr: text => console.warn(text),
    onAbort: what => {
      running = false;
      say('The program stopped: ' + what);
    },
    quill: {
      takeEvent: () => events.shift(),
      takeKeys: names => { takenKeys = new Set(names.split(',')); },
      showFrame,
      playTone,
      silence,
      message: say,
      ended,
      toggleFullscreen,
      screenshot,
      testRequested: () => testKeys !== null,
      pressTestKey,
      recordTestPicture,
    },
  };
})();
