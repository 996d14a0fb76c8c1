// SPDX-License-Identifier: GPL-3.0-or-later
// The page in headless Chromium, against the native headless host built with the same show.
//   HDEMO_WEB=build-web HDEMO_NATIVE=build/src/host/hdemo node --test tests/web/
import assert from 'node:assert/strict';
import {copyFileSync, mkdtempSync, readFileSync, rmSync, symlinkSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {after, before, describe, it} from 'node:test';
import {pathToFileURL} from 'node:url';

import {launchChromium, serveFolder, waitInPage, watchedPage} from './browser.mjs';
import {frameHashes, rgbHash, sceneStarts, stepAt, wavSamples, withNativeRun} from './native_run.mjs';

const webFolder = resolve(process.env.HDEMO_WEB || 'build-web');
const native = resolve(process.env.HDEMO_NATIVE || 'build/src/host/hdemo');

// A hook that hangs (a browser that does not close, a server that waits for a connection) fails the run
// instead of holding it up for ever.
const HOOK_LIMIT = {
  timeout: 60000
};

let server, chromium;
before(async () => {
  server = await serveFolder(webFolder);
  chromium = await launchChromium();
}, HOOK_LIMIT);
after(async () => {
  await chromium?.close();
  await server?.close();
}, HOOK_LIMIT);

async function openPage(query = '') {
  const watched = await watchedPage(chromium.browser, server.origin);
  await watched.page.goto(`${server.origin}/hdemo.html${query}`);
  return watched;
}

function shown(page, selector) {
  return page.$eval(selector, (e) => getComputedStyle(e).display !== 'none' && e.getClientRects().length > 0);
}

// The canvas's pixels as the page shows them now, with the retrace they are the picture of, and the
// retrace and step the show is at (the page's script runs between retraces, so all are of one moment).
// Runs in the page.
function pageMoment() {
  const canvas = document.getElementById('screen');
  const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  const rgb = [];
  for (let i = 0; i < rgba.length; i += 4) rgb.push(rgba[i], rgba[i + 1], rgba[i + 2]);
  const s = hdemoPage.state;
  return {
    rgb,
    shownRetraces: s.shownRetraces,
    retraces: s.retraces,
    seconds: s.seconds,
    step: s.step,
    title: document.title,
    hold: s.pictureHold,
    wall: performance.now() / 1000
  };
}

// The moment of the first poll at which `predicate` (run in the page with `args`) holds, taken in that same
// poll, so that what the test then reads is what the predicate saw.
function momentWhen(page, predicate, ms, what, ...args) {
  const poll = `((predicate, moment, args) => predicate(...args) && moment())(${predicate}, ${pageMoment}, ${
      JSON.stringify(args)})`;
  return waitInPage(page, poll, ms, what);
}

describe('the page', () => {
  it('loads with no console error and no request outside its own files, from a server and from the disk', async () => {
    for (const url of [`${server.origin}/hdemo.html`, pathToFileURL(resolve(webFolder, 'hdemo.html')).href]) {
      const origin = url.startsWith('file:') ? url : server.origin;
      const {page, faults} = await watchedPage(chromium.browser, origin);
      await page.goto(url);
      const picture = await momentWhen(page, () => hdemoPage.state.retraces > 140, 10000, `${url} playing two seconds`);
      assert.ok(picture.rgb.some((v) => v !== 0), `${url}: the canvas is blank`);
      assert.deepEqual(faults, [], url);
      assert.ok(await shown(page, '#sound'), `${url}: no sound button`);
      assert.equal(await page.$eval('#sound', (b) => b.textContent), 'Sound off: click for sound');
      await page.close();
    }
  });

  it('scales the picture sharply to the largest 4:3 size that fits, centred, again when the window changes',
     async () => {
       const {page, faults} = await openPage();
       await waitInPage(page, () => hdemoPage.state.picturesDrawn > 0, 10000, 'the first picture');
       const cases = [
         {width: 1000, height: 600, box: {x: 100, y: 0, width: 800, height: 600}},
         {width: 640, height: 800, box: {x: 0, y: 160, width: 640, height: 480}},
         {width: 333, height: 250, box: {x: 0, y: 0, width: 333, height: 249}},
       ];
       // The canvas's place before a resize may already be the next case's width (800 wide at 800 x 600 and at
       // 1000 x 600): wait for the whole box the new viewport gives, then read it.
       const placed = (w) => {
         const r = document.getElementById('screen').getBoundingClientRect();
         return r.x === w.x && r.y === w.y && r.width === w.width && r.height === w.height;
       };
       for (const {width, height, box} of cases) {
         await page.setViewport({width, height});
         await waitInPage(page, placed, 3000, `the canvas placed for ${width} x ${height}`, box).catch(() => {});
         const shown = await page.$eval('#screen', (c) => {
           const r = c.getBoundingClientRect();
           return {x: r.x, y: r.y, width: r.width, height: r.height, rendering: getComputedStyle(c).imageRendering};
         });
         assert.deepEqual({...shown, rendering: undefined}, {...box, rendering: undefined}, `${width} x ${height}`);
         assert.equal(shown.rendering, 'pixelated');
       }
       assert.deepEqual(faults, []);
       await page.close();
     });

  it('runs in virtual time to the native headless run\'s frames and samples', async () => {
    const seconds = 10;
    const {hashes, samples} = withNativeRun(
        native, ['--duration', String(seconds), '--frames', '{}/frames', '--wav', '{}/music.wav'],
        (folder) => ({hashes: frameHashes(`${folder}/frames`), samples: wavSamples(`${folder}/music.wav`)}));
    const {page, faults} = await openPage('?virtual');
    await waitInPage(page, () => window.hdemoVirtualRun, 10000, 'the test entry');
    const run = await page.evaluate((s) => hdemoVirtualRun(s), seconds);
    assert.equal(run.hashes.length, hashes.size, 'retraces');
    const differing = run.hashes.map((h, i) => (h === hashes.get(i + 1) ? null : i + 1)).filter((r) => r !== null);
    assert.deepEqual(differing.slice(0, 10), [], 'retraces whose picture differs');
    assert.equal(run.samples.length, samples.length, 'samples');
    const firstDiffering = samples.findIndex((v, i) => v !== run.samples[i]);
    assert.equal(firstDiffering, -1, 'the first sample that differs');
    assert.deepEqual(faults, []);
    await page.close();
  });

  it('plays the whole show in real time: at 5, 60 and 200 s the canvas holds the native frame of its retrace and the title names the trace\'s scene',
     async () => {
       const {page, faults} = await openPage();
       const moments = [];
       for (const seconds of [5, 60, 200]) {
         moments.push(await momentWhen(
             page, (s) => hdemoPage.state.seconds >= s, (seconds + 20) * 1000, `${seconds} s of the show`, seconds));
       }
       const last = moments[moments.length - 1];
       const reference = withNativeRun(
           native,
           [
             '--duration', String(last.seconds + 0.1), '--trace', '{}/trace.txt', '--frames', '{}/frames', '--at',
             moments.map((m) => m.shownRetraces).join(',')
           ],
           (folder) => ({starts: sceneStarts(`${folder}/trace.txt`), hashes: frameHashes(`${folder}/frames`)}));
       for (const moment of moments) {
         const at = `${moment.seconds.toFixed(1)} s (retrace ${moment.retraces})`;
         assert.ok(moment.rgb.some((v) => v !== 0), `${at}: the canvas is blank`);
         assert.equal(moment.step, stepAt(reference.starts, moment.seconds), `${at}: the step`);
         assert.match(moment.title, new RegExp(`\\(step ${moment.step} of \\d+\\)$`), `${at}: the title`);
         assert.equal(
             rgbHash(moment.rgb), reference.hashes.get(moment.shownRetraces),
             `${at}: the canvas is not the native frame`);
       }
       // Real time: from the first moment to the last the show neither fell behind the page's clock nor ran
       // ahead of it (measured from a moment of the show, not from the page's load, which may take a while).
       const first = moments[0], showTime = last.seconds - first.seconds, wallTime = last.wall - first.wall;
       assert.ok(Math.abs(showTime - wallTime) < 2, `${showTime.toFixed(2)} s of the show in ${wallTime.toFixed(2)} s`);
       assert.deepEqual(faults, []);
       await page.close();
     });
});

describe('the page\'s keys and sound', () => {
  it('pauses at Enter until another key', async () => {
    const {page, faults} = await openPage();
    await waitInPage(page, () => hdemoPage.state.seconds >= 2, 10000, 'two seconds of the show');
    await page.keyboard.press('Enter');
    // Enter also turns the sound on, so the pictures of the last retraces may still be held for their music
    // when the show starts waiting: wait for those to be drawn too.
    await waitInPage(
        page, () => hdemoPage.state.waitingForKey && hdemoPage.state.picturesHeld === 0, 3000,
        'the show waiting for a key after Enter, every picture before it drawn');
    const pictures = await page.evaluate(() => hdemoPage.state.picturesDrawn);
    await new Promise((done) => setTimeout(done, 1500));
    assert.equal(await page.evaluate(() => hdemoPage.state.waitingForKey), true, 'still paused');
    assert.equal(
        await page.evaluate(() => hdemoPage.state.picturesDrawn), pictures, 'the picture changed while paused');
    await page.keyboard.press('x');
    await waitInPage(page, () => !hdemoPage.state.waitingForKey, 3000, 'the show going on after another key');
    assert.deepEqual(faults, []);
    await page.close();
  });

  it('ends at ESC after the scene on screen, says so and plays again', async () => {
    const {page, faults} = await openPage();
    await waitInPage(page, () => hdemoPage.state.seconds >= 2, 10000, 'two seconds of the show');
    const step = await page.evaluate(() => hdemoPage.state.step);
    await page.keyboard.press('Escape');
    await waitInPage(page, () => hdemoPage.state.ended, 60000, 'the show ending after ESC');
    assert.equal(await page.evaluate(() => hdemoPage.state.step), step, 'a scene after the one on screen started');
    assert.ok(await shown(page, '#message'), 'no message at the end');
    assert.equal(await page.$eval('#message-text', (m) => m.textContent), 'The show has ended.');
    assert.ok(await shown(page, '#again'), 'no button to play again');
    await page.click('#again');
    await waitInPage(
        page,
        () => hdemoPage.state.playing && hdemoPage.state.retraces > 0 && hdemoPage.state.retraces < 700 &&
            hdemoPage.state.step === 1,
        10000, 'the show playing again');
    assert.equal(await shown(page, '#message'), false, 'the message is still shown');
    assert.deepEqual(faults, []);
    await page.close();
  });

  it('holds still while hidden and goes on from there when shown again, without catching up', async () => {
    const {page, faults} = await openPage();
    await waitInPage(page, () => hdemoPage.state.seconds >= 2, 10000, 'two seconds of the show');
    // The page as a hidden tab sees it: document.hidden true and a visibilitychange event. Each call gives
    // the show's seconds and the page's own clock at that moment, both read in the page.
    const clocks = () => ({seconds: hdemoPage.state.seconds, wall: performance.now() / 1000});
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', {configurable: true, get: () => h});
      document.dispatchEvent(new Event('visibilitychange'));
      return {seconds: hdemoPage.state.seconds, wall: performance.now() / 1000};
    }, hidden);
    await setHidden(true);
    await new Promise((done) => setTimeout(done, 500));
    const hiddenAt = await page.evaluate(clocks);
    await new Promise((done) => setTimeout(done, 3000));
    assert.ok((await page.evaluate(clocks)).seconds - hiddenAt.seconds < 0.2, 'the show went on while hidden');
    const shownAgain = await setHidden(false);
    await new Promise((done) => setTimeout(done, 2000));
    const later = await page.evaluate(clocks);
    const gone = later.seconds - shownAgain.seconds, wall = later.wall - shownAgain.wall;
    // Catching up would add the 3.5 s hidden; going on again may take the show's next look at whether it is
    // shown, a fraction of a second, off the time.
    assert.ok(
        gone < wall + 0.5 && gone > wall - 1,
        `${gone.toFixed(2)} s of the show in ${wall.toFixed(2)} s after showing again`);
    assert.deepEqual(faults, []);
    await page.close();
  });

  it('starts the AudioContext at the first click, feeds it with the music, and holds each picture until its music is heard',
     async () => {
       const {page, faults} = await openPage();
       await waitInPage(page, () => hdemoPage.state.seconds >= 1, 10000, 'a second of the show');
       assert.equal(await page.evaluate(() => hdemoPage.state.sound.callbacks), 0, 'sound before a gesture');
       await page.mouse.click(200, 200);
       await waitInPage(
           page,
           () => hdemoPage.state.sound.contextState === 'running' &&
               hdemoPage.state.sound.musicSamples > hdemoPage.state.sound.rate * 2,
           10000, 'two seconds of music fed to a running AudioContext');
       const sound = await page.evaluate(() => hdemoPage.state.sound);
       assert.ok(sound.peak > 0.01, `the music is silent (peak ${sound.peak})`);
       assert.equal(await page.$eval('#sound', (b) => b.textContent), 'Sound on');
       // The title's pictures fade in from black; wait for one drawn after being held.
       const held = await momentWhen(
           page, () => hdemoPage.state.pictureHold > 0 && hdemoPage.state.shownRetraces > 0, 20000,
           'a picture held for its sound');
       assert.ok(held.hold > 20 && held.hold < 1000, `pictures held ${held.hold} ms`);
       const reference = withNativeRun(
           native,
           [
             '--duration', String(held.shownRetraces / 70 + 1), '--frames', '{}/frames', '--at',
             String(held.shownRetraces)
           ],
           (folder) => frameHashes(`${folder}/frames`));
       assert.equal(
           rgbHash(held.rgb), reference.get(held.shownRetraces),
           `the held picture of retrace ${held.shownRetraces} is not the native frame`);
       assert.deepEqual(faults, []);
       await page.close();
     });
});

describe('a show at ?show=URL', () => {
  // A folder served beside the page: the page, the show under a name of its own, and broken shows.
  let folder, ownServer;
  before(async () => {
    folder = mkdtempSync(join(tmpdir(), 'hdemo-shows-'));
    symlinkSync(join(webFolder, 'hdemo.html'), join(folder, 'hdemo.html'));
    copyFileSync(join(webFolder, 'HDEMO.DAT'), join(folder, 'own.dat'));
    writeFileSync(join(folder, 'empty.dat'), '');
    writeFileSync(join(folder, 'text.dat'), 'This is a letter, not a show.\n');
    writeFileSync(join(folder, 'cut.dat'), readFileSync(join(webFolder, 'HDEMO.DAT')).subarray(0, 400));
    ownServer = await serveFolder(folder);
  }, HOOK_LIMIT);
  after(async () => {
    await ownServer?.close();
    rmSync(folder, {recursive: true, force: true});
  }, HOOK_LIMIT);

  it('plays the show archive at the address', async () => {
    const {page, faults} = await watchedPage(chromium.browser, ownServer.origin);
    await page.goto(`${ownServer.origin}/hdemo.html?show=own.dat`);
    const moment =
        await momentWhen(page, () => hdemoPage.state.retraces > 140, 15000, 'the given show playing two seconds');
    assert.ok(moment.rgb.some((v) => v !== 0), 'the canvas is blank');
    assert.equal(await shown(page, '#message'), false, 'a message is shown');
    assert.deepEqual(faults, []);
    await page.close();
  });

  it('says in one sentence why a show cannot be played, and plays nothing', async () => {
    const at = (query) => `${ownServer.origin}/hdemo.html${query}`;
    const cases = [
      {
        url: at('?show=missing.dat'),
        sentence: /^The show at missing\.dat could not be loaded: the server answered 404 Not Found\.$/
      },
      {url: at('?show=empty.dat'), sentence: /^The show at empty\.dat is empty\.$/},
      {
        url: at('?show=text.dat'),
        sentence: /^The show at text\.dat is not a show archive: it does not start with a directory of members\.$/
      },
      {url: at('?show=cut.dat'), sentence: /^The show at cut\.dat is not a show archive/},
      {url: at('?show=javascript:alert(1)'), sentence: /^"javascript:alert\(1\)" is not a web address of a show\.$/},
      {url: at('?show=http://127.0.0.1:1/show.dat'), sentence: /could not be loaded: the browser could not reach it/},
      {
        url: `${pathToFileURL(join(folder, 'hdemo.html')).href}?show=own.dat`,
        sentence: /could not be loaded: a page opened from the disk may not read other files/
      },
    ];
    for (const {url, sentence} of cases) {
      const {page, faults} = await watchedPage(chromium.browser, url.startsWith('file:') ? 'file:' : ownServer.origin);
      await page.goto(url);
      await waitInPage(
          page,
          () => document.getElementById('message-text').textContent !== 'Loading the show...' &&
              document.getElementById('message').classList.contains('shown'),
          10000, `${url}: a sentence`);
      assert.match(await page.$eval('#message-text', (m) => m.textContent), sentence, url);
      assert.equal(await shown(page, '#again'), false, `${url}: offers to play again`);
      assert.equal(
          await page.evaluate(() => hdemoPage.state.playing || hdemoPage.state.retraces > 0), false,
          `${url}: the show started`);
      assert.deepEqual(faults.filter((f) => f.startsWith('page error')), [], url);
      await page.close();
    }
  });
});
