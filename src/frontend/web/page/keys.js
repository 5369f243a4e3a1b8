// The PC's keys on the page. From the keyboard: while the screen (or the typing field) has the
// focus, every key the program knows is the program's; with the focus on nothing, all of them
// but Tab and the arrows, which stay the page's; a control of the page keeps its keys. Alt with
// a key is the browser's (Alt+Left goes back), but for Alt+Enter (full screen), and Shift+Tab
// leaves the screen. On screen: the PC's keys that a phone or tablet lacks, and a typing field
// that brings up the device's own keyboard for letters.
'use strict';

const NAVIGATION = new Set(['Tab', 'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight']);

// The on-screen keys, six to a row: the label, the event each sends (KeyboardEvent.key, Ctrl
// held), and how many of a row's places it takes.
export const SCREEN_KEYS = [
  ['Esc', 'Escape'], ['F1', 'F1'], ['F2', 'F2'], ['F3', 'F3'], ['F4', 'F4'], ['F5', 'F5'],
  ['Tab', 'Tab'], ['F6', 'F6'], ['F7', 'F7'], ['F8', 'F8'], ['F9', 'F9'], ['F10', 'F10'],
  ['Ins', 'Insert'], ['Del', 'Delete'], ['Home', 'Home'], ['End', 'End'], ['PgUp', 'PageUp'], ['PgDn', 'PageDown'],
  ['←', 'ArrowLeft'], ['↑', 'ArrowUp'], ['↓', 'ArrowDown'], ['→', 'ArrowRight'], ['Backspace', 'Backspace', false, 2],
  ['Ctrl+End', 'End', true, 2], ['Return', 'Enter', false, 4],
];

const KEY_NAMES = { '←': 'Left', '↑': 'Up', '↓': 'Down', '→': 'Right' };

export function keyEvent(key, ctrl, alt) {
  return 'k' + (ctrl ? 1 : 0) + (alt ? 1 : 0) + key;
}

function isTyped(e) {
  return [...e.key].length === 1 && !e.metaKey && e.ctrlKey === e.altKey;
}

// `send(event)` queues a key event for the program; `taken()` the keys the program takes by
// name; `running()` whether the program runs; `used()` is told of every key given.
export function setUpKeys({ screen, typing, panel, send, taken, running, used }) {
  const give = event => {
    used();
    send(event);
  };

  // Where a key event goes: 'screen', 'page' (the focus on nothing) or null (a control).
  function owner(target) {
    if (target === screen || target === typing) return 'screen';
    if (target === document.body || target === document.documentElement) return 'page';
    return null;
  }

  document.addEventListener('keydown', e => {
    if (!running() || e.metaKey) return;
    const where = owner(e.target);
    if (!where) return;
    if (e.altKey && !e.ctrlKey && e.key !== 'Enter') return;
    if (e.key === 'Tab' && e.shiftKey) return;
    if (where === 'page' && NAVIGATION.has(e.key)) return;
    const typed = isTyped(e);
    if (!typed && !taken().has(e.key)) return;
    if (typed && e.target === typing) return;  // the field's input event types it
    e.preventDefault();
    give(keyEvent(e.key, e.ctrlKey, e.altKey));
  });

  // Characters typed in the field, from a keyboard or a phone's: each goes to the program,
  // and the field stays empty.
  const typeOut = () => {
    for (const c of typing.value) give(keyEvent(c, false, false));
    typing.value = '';
  };
  typing.addEventListener('input', e => {
    if (!e.isComposing && running()) typeOut();
  });
  typing.addEventListener('compositionend', () => running() && typeOut());
  typing.addEventListener('beforeinput', e => {
    if (e.inputType === 'deleteContentBackward' && running()) {
      e.preventDefault();
      give(keyEvent('Backspace', false, false));
    } else if (e.inputType === 'insertLineBreak' && running()) {
      e.preventDefault();
      give(keyEvent('Enter', false, false));
    }
  });

  for (const [label, key, ctrl = false, places = 1] of SCREEN_KEYS) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = label;
    button.tabIndex = -1;  // the focus stays where it is (the screen, the typing field)
    button.dataset.key = ctrl ? 'Ctrl-' + key : KEY_NAMES[label] || label;  // quill-script's name
    if (places > 1) button.style.gridColumn = `span ${places}`;
    if (label.length === 1) button.setAttribute('aria-label', KEY_NAMES[label]);
    button.addEventListener('pointerdown', e => e.preventDefault());
    button.addEventListener('mousedown', e => e.preventDefault());
    button.addEventListener('click', () => running() && give(keyEvent(key, ctrl, false)));
    panel.append(button);
  }
  screen.addEventListener('pointerdown', () => screen.focus());
}

// Whether the device's main pointer is a finger: its keys are then shown from the start.
export function hasTouch() {
  return navigator.maxTouchPoints > 0 || matchMedia('(any-pointer: coarse)').matches;
}
