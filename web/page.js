// SPDX-License-Identifier: GPL-3.0-or-later
// The page around the show: the canvas scaled sharply to the largest 4:3 size that fits, keys and taps,
// the sound button and the AudioContext, the tab's visibility, and the end of the show. ?virtual leaves
// the show unstarted and offers the tests the virtual-time run (window.hdemoVirtualRun); ?show=URL plays
// the show archive at URL (absolute, or relative to the page) in place of the built-in one. While the sound
// is on, each picture is held until the music of its retrace is heard, as the window host holds it.
var hdemoPage = (function() {
  'use strict';
  var RETRACES_PER_SECOND = 25175000 / (800 * 449);
  // Samples per callback of the AudioContext: the callbacks run on the page's one thread, and blocks of
  // 4096 take half the wakes of 2048 for 46 ms more of the latency that the held pictures make up for.
  var DEVICE_FRAMES = 4096;
  var MOST_PICTURE_HOLD_MS = 1000;  // a sound delay beyond this is a stall of the audio, not latency
  var SHOW_LOAD_TIMEOUT_MS = 30000;
  var PICTURE_BYTES = 320 * 200 * 4;
  var NAMED_KEYS = {
    Escape: 'esc',
    Enter: 'enter',
    Tab: 'tab',
    Backspace: 'backspace',
    ' ': 'space',
    ArrowUp: 'up',
    ArrowDown: 'down',
    ArrowLeft: 'left',
    ArrowRight: 'right',
    Home: 'home',
    End: 'end',
    PageUp: 'pgup',
    PageDown: 'pgdn',
    Insert: 'insert',
    Delete: 'delete',
  };
  var MODIFIERS = ['Shift', 'Control', 'Alt', 'Meta', 'AltGraph', 'CapsLock', 'NumLock', 'ScrollLock', 'Fn', 'OS'];

  var state = {
    playing: false,
    ended: false,
    retraces: 0,
    seconds: 0,
    step: 0,
    waitingForKey: false,
    picturesDrawn: 0,
    shownRetraces: 0,
    pictureHold: 0,
    picturesHeld: 0,
    firstPictureAt: null,
    sound: {on: false, contextState: 'none', rate: 0, callbacks: 0, musicSamples: 0, peak: 0},
  };
  var canvas, context2d, picture, audioContext = null, processor = null, pullBuffer = 0, gestureSeen = false;
  // Where the music heard is: the ring's sample `index` (counted in music samples taken from the ring)
  // plays at the AudioContext's `time`; set at every callback, cleared while the sound is off.
  var playedAnchor = null;
  var musicTaken = 0;
  var heldPictures = [];  // { image, retraces, due }, oldest first
  var spareImages = [];
  var heldTimer = 0;

  function element(id) {
    return document.getElementById(id);
  }

  function fit() {
    var width = window.innerWidth, height = window.innerHeight;
    var w = Math.min(width, Math.floor(height * 4 / 3)), h = Math.floor(w * 3 / 4);
    canvas.style.width = w + 'px';
    canvas.style.height = h + 'px';
    canvas.style.left = Math.floor((width - w) / 2) + 'px';
    canvas.style.top = Math.floor((height - h) / 2) + 'px';
  }

  function toggleFullscreen() {
    if (document.fullscreenElement)
      document.exitFullscreen();
    else if (document.documentElement.requestFullscreen)
      document.documentElement.requestFullscreen();
  }

  function showMessage(text, offerAgain) {
    element('message-text').textContent = text;
    element('again').style.display = offerAgain ? '' : 'none';
    element('message').classList.add('shown');
  }

  function soundButton() {
    var button = element('sound');
    button.textContent = state.sound.on ? 'Sound on' : 'Sound off: click for sound';
    button.classList.toggle('off', !state.sound.on);
  }

  function noteContext() {
    state.sound.contextState = audioContext ? audioContext.state : 'none';
  }

  function makeAudioContext() {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    // 'playback' takes larger device buffers than the default's 10 ms, and so wakes the audio threads a
    // third as often; the pictures are held for the longer latency.
    audioContext = new Context({latencyHint: 'playback'});
    state.sound.rate = audioContext.sampleRate;
    audioContext.onstatechange = noteContext;
    audioContext.suspend();  // until the sound is turned on: a running context costs CPU even unfed
    noteContext();
  }

  function pull(event) {
    var out = event.outputBuffer.getChannelData(0);
    if (state.sound.on) playedAnchor = {index: musicTaken, time: event.playbackTime};
    var music = Module._hdemo_sound_pull(pullBuffer, out.length);
    musicTaken += music;
    var samples = HEAPF32.subarray(pullBuffer >> 2, (pullBuffer >> 2) + out.length);
    out.set(samples);
    state.sound.callbacks++;
    state.sound.musicSamples += music;
    for (var i = 0; i < music; i++) state.sound.peak = Math.max(state.sound.peak, Math.abs(samples[i]));
  }

  function setSound(on) {
    if (!audioContext) return;
    state.sound.on = on;
    if (on && !processor) {
      pullBuffer = Module._malloc(DEVICE_FRAMES * 4);
      processor = audioContext.createScriptProcessor(DEVICE_FRAMES, 0, 1);
      processor.onaudioprocess = pull;
      processor.connect(audioContext.destination);
    }
    Module._hdemo_sound_on(on ? 1 : 0);
    playedAnchor = null;
    musicTaken = 0;
    if (on && !document.hidden)
      audioContext.resume();
    else
      audioContext.suspend();
    soundButton();
  }

  // The first click, tap or key turns the sound on; the button turns it off and on again.
  function firstGesture() {
    if (gestureSeen) return;
    gestureSeen = true;
    setSound(true);
  }

  function keyName(key) {
    if (NAMED_KEYS[key]) return NAMED_KEYS[key];
    if (/^F([1-9]|10)$/.test(key)) return key.toLowerCase();
    if (key.length === 1) return key;
    return 'space';  // any other key: the show only asks whether there was one
  }

  // Called straight, not through ccall: a ccall made while the show sleeps would take over the Promise
  // that hdemo_play's ccall waits on.
  function sendKey(name) {
    if (!state.playing) return;
    var text = Module._malloc(name.length * 4 + 1);
    stringToUTF8(name, text, name.length * 4 + 1);
    Module._hdemo_key(text);
    Module._free(text);
  }

  function onKey(event) {
    if (event.ctrlKey || event.metaKey || event.altKey || MODIFIERS.indexOf(event.key) >= 0) return;
    firstGesture();
    if (!/^F\d+$/.test(event.key)) event.preventDefault();
    if (!event.repeat) sendKey(keyName(event.key));
  }

  function play() {
    element('message').classList.remove('shown');
    state.playing = true;
    state.ended = false;
    var rate = audioContext ? audioContext.sampleRate : 48000;
    Module.ccall('hdemo_play', 'number', ['number', 'number'], [rate, DEVICE_FRAMES], {async: true})
        .then(function(result) {
          state.playing = false;
          state.ended = true;
          if (result !== 0)
            showMessage('The show could not start: there is not enough memory for its working buffers.', false);
          else
            showMessage('The show has ended.', true);
        });
  }

  // How long from now until the music being written now is heard, in ms; 0 while there is no sound.
  function soundDelay() {
    if (!playedAnchor || !state.sound.on || audioContext.state !== 'running') return 0;
    var written = musicTaken + Module._hdemo_sound_queued();
    var heardAt = playedAnchor.time + (written - playedAnchor.index) / audioContext.sampleRate;
    var stamp = audioContext.getOutputTimestamp ? audioContext.getOutputTimestamp() : {};
    var delay = stamp.contextTime !== undefined && stamp.performanceTime ?
        stamp.performanceTime + (heardAt - stamp.contextTime) * 1000 - performance.now() :
        (heardAt - audioContext.currentTime + (audioContext.baseLatency || 0) + (audioContext.outputLatency || 0)) *
            1000;
    return delay > 0 && delay < MOST_PICTURE_HOLD_MS ? delay : 0;
  }

  function draw(image, retraces) {
    context2d.putImageData(image, 0, 0);
    state.picturesDrawn++;
    state.shownRetraces = retraces;
    if (state.firstPictureAt === null) state.firstPictureAt = performance.now();
  }

  // Draws the latest held picture that is due, and waits for the next.
  function drawHeld() {
    heldTimer = 0;
    var now = performance.now(), latest = null;
    while (heldPictures.length && heldPictures[0].due <= now + 1) {
      if (latest) spareImages.push(latest.image);
      latest = heldPictures.shift();
    }
    if (latest) {
      draw(latest.image, latest.retraces);
      spareImages.push(latest.image);
    }
    state.picturesHeld = heldPictures.length;
    if (heldPictures.length) heldTimer = setTimeout(drawHeld, heldPictures[0].due - now);
  }

  function present(rgba, retraces) {
    var pixels = HEAPU8.subarray(rgba, rgba + PICTURE_BYTES);
    var delay = soundDelay();
    state.pictureHold = delay;
    if (delay === 0 && !heldPictures.length) {
      picture.data.set(pixels);
      draw(picture, retraces);
      return;
    }
    var image = spareImages.pop() || new ImageData(320, 200);
    image.data.set(pixels);
    heldPictures.push({image: image, retraces: retraces, due: performance.now() + delay});
    state.picturesHeld = heldPictures.length;
    if (!heldTimer) heldTimer = setTimeout(drawHeld, delay);
  }

  // Fetches the show archive at `address` and gives it to the show; resolves, or rejects with the one
  // sentence the page shows.
  function loadShow(address) {
    var shown = address.length > 120 ? address.slice(0, 117) + '...' : address;
    var url = null;
    try {
      url = new URL(address, location.href);
    } catch (e) {
      // left null: not an address at all
    }
    if (!url || !/^(https?|file):$/.test(url.protocol))
      return Promise.reject('"' + shown + '" is not a web address of a show.');
    var largest = Module._hdemo_largest_show();
    var tooLarge = 'The show at ' + shown + ' is larger than the ' + (largest >> 20) + ' MiB the page plays.';
    var cannot = 'The show at ' + shown + ' could not be loaded: ';
    var abort = new AbortController();
    var timer = setTimeout(function() {
      abort.abort();
    }, SHOW_LOAD_TIMEOUT_MS);
    var chunks = [], length = 0;
    return fetch(url.href, {signal: abort.signal})
        .then(function(response) {
          if (!response.ok)
            throw cannot + 'the server answered ' + response.status +
                (response.statusText ? ' ' + response.statusText : '') + '.';
          if (Number(response.headers.get('Content-Length')) > largest) throw tooLarge;
          var reader = response.body.getReader();
          function more() {
            return reader.read().then(function(part) {
              if (part.done) return;
              length += part.value.length;
              if (length > largest) {
                reader.cancel();
                throw tooLarge;
              }
              chunks.push(part.value);
              return more();
            });
          }
          return more();
        })
        .then(
            function() {
              clearTimeout(timer);
              if (length === 0) throw 'The show at ' + shown + ' is empty.';
              var bytes = Module._malloc(length), at = bytes;
              chunks.forEach(function(chunk) {
                HEAPU8.set(chunk, at);
                at += chunk.length;
              });
              var result = Module._hdemo_use_show(bytes, length);
              Module._free(bytes);
              if (result === 1)
                throw 'The show at ' + shown + ' is not a show archive: it does not start with a directory of members.';
              if (result !== 0) throw tooLarge;
            },
            function(error) {
              clearTimeout(timer);
              if (typeof error === 'string') throw error;
              if (abort.signal.aborted)
                throw cannot + 'nothing came within ' + SHOW_LOAD_TIMEOUT_MS / 1000 + ' seconds.';
              if (url.protocol === 'file:')
                throw cannot +
                    'a page opened from the disk may not read other files; serve its folder from a web server.';
              throw cannot + 'the browser could not reach it, or its server does not let other sites read it.';
            });
  }

  function virtualRun(seconds) {
    Module._hdemo_virtual_run(seconds);
    var hashes = HEAPU32.subarray(
        Module._hdemo_virtual_hashes() >> 2,
        (Module._hdemo_virtual_hashes() >> 2) + Module._hdemo_virtual_hash_count());
    var samples = HEAP16.subarray(
        Module._hdemo_virtual_samples() >> 1,
        (Module._hdemo_virtual_samples() >> 1) + Module._hdemo_virtual_sample_count());
    return {hashes: Array.from(hashes), samples: Array.from(samples)};
  }

  function start() {
    canvas = element('screen');
    // desynchronized: the canvas's frames go to the display without the page's compositor, which took a
    // third of the cost of every picture.
    context2d = canvas.getContext('2d', {alpha: false, desynchronized: true});
    picture = context2d.createImageData(320, 200);
    fit();
    window.addEventListener('resize', fit);
    document.addEventListener('fullscreenchange', fit);
    element('fullscreen').addEventListener('click', function(event) {
      event.stopPropagation();
      toggleFullscreen();
    });
    element('stage').addEventListener('dblclick', toggleFullscreen);
    element('sound').addEventListener('click', function(event) {
      event.stopPropagation();
      if (!gestureSeen)
        firstGesture();
      else
        setSound(!state.sound.on);
    });
    element('again').addEventListener('click', function(event) {
      event.stopPropagation();
      play();
    });
    document.addEventListener('pointerdown', firstGesture);
    element('stage').addEventListener('pointerup', function(event) {
      if (event.pointerType !== 'mouse') sendKey('space');  // a tap counts as a key
    });
    document.addEventListener('keydown', onKey);
    document.addEventListener('visibilitychange', function() {
      if (!audioContext || !state.sound.on) return;
      if (document.hidden)
        audioContext.suspend();
      else
        audioContext.resume();
    });
    if (new URLSearchParams(location.search).has('virtual')) {
      window.hdemoVirtualRun = virtualRun;
      return;
    }
    makeAudioContext();
    var address = new URLSearchParams(location.search).get('show');
    if (address === null) {
      play();
      return;
    }
    showMessage('Loading the show...', false);
    loadShow(address).then(play, function(sentence) {
      showMessage(sentence, false);
    });
  }

  Module.onRuntimeInitialized = start;

  return {
    state: state,
    present: present,
    progress: function(retraces, step, waiting) {
      state.retraces = retraces;
      state.seconds = retraces / RETRACES_PER_SECOND;
      state.step = step;
      state.waitingForKey = waiting;
    },
  };
})();
