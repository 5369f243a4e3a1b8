// The PC's speaker in Web Audio: each tone a square wave (an OscillatorNode, band-limited by
// the browser) at 0.2 of full scale, one after the other, with 1 ms ramps in and out.
// Browsers allow sound only after the user has done something on the page: start() is called
// on the user's keys and taps, and tones before it are not heard.
'use strict';

const VOLUME = 0.2;  // of full scale, as in the window

export class Speaker {
  constructor() {
    this.audio = null;
    this.toneEnd = 0;
    this.voices = new Set();
    this.muted = false;
    this.heard = null;  // when set (the test hook), every tone asked for: [Hz, seconds]
  }

  start() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!this.audio && Context) this.audio = new Context();
    if (this.audio && this.audio.state === 'suspended') this.audio.resume();
  }

  play(frequency, seconds) {
    if (this.heard) this.heard.push([frequency, seconds]);
    const audio = this.audio;
    if (this.muted || !audio || audio.state !== 'running' || !(seconds > 0)) return;
    const start = Math.max(audio.currentTime + 0.01, this.toneEnd);
    const end = start + seconds;
    this.toneEnd = end;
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
    this.voices.add(oscillator);
    oscillator.onended = () => this.voices.delete(oscillator);
  }

  silence() {
    for (const voice of this.voices) voice.stop();
    this.voices.clear();
    this.toneEnd = 0;
  }

  // Sound off stops what is sounding; the tones after it are not played until sound is on.
  setMuted(muted) {
    this.muted = muted;
    if (muted) this.silence();
  }
}
