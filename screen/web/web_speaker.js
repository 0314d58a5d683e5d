// The speaker's side in the page, as a library the link takes in: WebAudio for what
// web_speaker.cpp renders and schedules. The speaker's names of `Module` (kvrAudio,
// kvrAudioResting, kvrAudioWaking, kvrOpenAudio, kvrSounds, kvrBell, kvrBufferOf,
// kvrPlayBuffer) are its own; the page leaves them alone.
"use strict";
/* global _kvr_audio_now */

mergeInto(LibraryManager.library, {
  // Making an audio context takes the page tens of milliseconds, so it is made once the first
  // picture has been painted, or at once by the first key or tap if that comes sooner.
  kvr_audio_open: function () {
    Module.kvrAudio = null;
    Module.kvrAudioResting = false;
    Module.kvrAudioWaking = false;
    Module.kvrSounds = [];
    Module.kvrBell = null; // {audio, buffer}: the bell's samples, made once per context
    // `count` samples from the heap at `samples` in a buffer of the context.
    Module.kvrBufferOf = (samples, count) => {
      const audio = Module.kvrAudio;
      const buffer = audio.createBuffer(1, count, audio.sampleRate);
      const data = buffer.getChannelData(0);
      const from = samples >> 1;
      for (let i = 0; i < count; ++i) data[i] = HEAP16[from + i] / 32768;
      return buffer;
    };
    Module.kvrPlayBuffer = (buffer, when, kind) => {
      const audio = Module.kvrAudio;
      const source = audio.createBufferSource();
      const gain = audio.createGain();
      source.buffer = buffer;
      source.connect(gain);
      gain.connect(audio.destination);
      const sound = {
        source: source,
        gain: gain,
        start: when,
        end: when + buffer.duration,
        kind: kind,
      };
      Module.kvrSounds.push(sound);
      source.onended = () => {
        const i = Module.kvrSounds.indexOf(sound);
        if (i >= 0) Module.kvrSounds.splice(i, 1);
        gain.disconnect();
      };
      source.start(when);
    };
    Module.kvrOpenAudio = () => {
      if (Module.kvrAudio !== null) return;
      const Context = window.AudioContext || window.webkitAudioContext;
      Module.kvrAudio = false;
      if (!Context) return;
      try {
        Module.kvrAudio = new Context({latencyHint: "interactive"});
      } catch (e) {
        Module.kvrAudio = false;
      }
    };
    requestAnimationFrame(() => setTimeout(Module.kvrOpenAudio, 0));
  },

  // The audio clock in seconds, or -1 while audio does not run. While a resting context
  // resumes, its clock stands still and what is scheduled on it plays once it runs again.
  kvr_audio_now: function () {
    const audio = Module.kvrAudio;
    return audio && (audio.state === "running" || Module.kvrAudioWaking) ? audio.currentTime : -1;
  },

  // The audio clock for a sound to come: a context resting since a silence is resumed, and a
  // sound scheduled on its clock now starts the moment it runs again; nothing waits for that.
  kvr_audio_wake__deps: ["kvr_audio_now"],
  kvr_audio_wake: function () {
    const audio = Module.kvrAudio;
    if (audio && Module.kvrAudioResting) {
      Module.kvrAudioResting = false;
      Module.kvrAudioWaking = true;
      const woken = () => {
        Module.kvrAudioWaking = false;
      };
      audio.resume().then(woken, woken);
    }
    return _kvr_audio_now();
  },

  // A running context costs the page an audio thread and its timer wakeups even in silence.
  kvr_audio_rest: function () {
    const audio = Module.kvrAudio;
    if (!audio || audio.state !== "running" || Module.kvrSounds.length) return;
    Module.kvrAudioResting = true;
    audio.suspend().catch(() => {});
  },

  kvr_audio_rate: function () {
    return Module.kvrAudio ? Module.kvrAudio.sampleRate : 0;
  },

  // Plays `count` samples from `samples` at audio time `when`; `kind` is one of sound_kind.
  kvr_audio_play: function (samples, count, when, kind) {
    Module.kvrPlayBuffer(Module.kvrBufferOf(samples, count), when, kind);
  },

  // Whether the bell's buffer is made for the context that runs now (a new one needs its own).
  kvr_audio_bell_kept: function () {
    return Module.kvrBell !== null && Module.kvrBell.audio === Module.kvrAudio;
  },

  kvr_audio_keep_bell: function (samples, count) {
    Module.kvrBell = {audio: Module.kvrAudio, buffer: Module.kvrBufferOf(samples, count)};
  },

  kvr_audio_play_bell: function (when, kind) {
    Module.kvrPlayBuffer(Module.kvrBell.buffer, when, kind);
  },

  // Cuts the sounds that have not ended (all, or only those of `kind` if it is not negative):
  // one that sounds fades out over `fade` seconds, one still to come never starts.
  kvr_audio_cut: function (kind, now, fade) {
    for (const sound of Module.kvrSounds.slice()) {
      if (kind >= 0 && sound.kind !== kind) continue;
      if (sound.start >= now) {
        sound.source.stop();
        continue;
      }
      sound.gain.gain.setValueAtTime(1, now);
      sound.gain.gain.linearRampToValueAtTime(0, now + fade);
      sound.source.stop(now + fade);
    }
  },

  kvr_audio_close: function () {
    // A promise that nothing waits for must not fail the page: the page takes any failure
    // that nobody catches for the program's.
    if (Module.kvrAudio) Module.kvrAudio.close().catch(() => {});
    Module.kvrAudio = false;
    Module.kvrBell = null;
  },
});
