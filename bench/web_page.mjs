// SPDX-License-Identifier: GPL-3.0-or-later
// The web page's costs beside the native window host's, measured in one run:
//   bench/web_page.sh WEB_BUILD NATIVE_HDEMO [SECONDS]   (which starts the sound server and runs this)
// - weight: hdemo.html as served (script, WebAssembly and show are inside it) and gzip-compressed;
// - first picture: from navigation to the first frame on the canvas, median of five loads;
// - CPU while playing: Chromium's processes (headless, software drawing, the sound on and fed) over
//   SECONDS (60) of the show, beside the native window host in a virtual X display over the same seconds
//   of the same show. Both play their sound into the sound server that HDEMO_SOUND_SERVER names (its
//   process id; PULSE_SERVER points the clients at it), whose own CPU over each run is given too. The
//   native host is also measured with SDL's dummy sound device, which takes the samples and plays
//   nothing (as bench/realtime_pass.sh runs it), while Chromium always runs its whole sound output.
// Needs tests/web's npm packages (tests/web/run.sh installs them) and xvfb-run.
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readdirSync, readFileSync, rmSync, statSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {gzipSync} from 'node:zlib';

import {launchChromium, serveFolder, waitInPage} from '../tests/web/browser.mjs';

const [webArg, nativeArg, secondsArg] = process.argv.slice(2);
if (!webArg || !nativeArg) {
  console.error('usage: bench/web_page.sh WEB_BUILD NATIVE_HDEMO [SECONDS]');
  process.exit(2);
}
const soundServer = Number(process.env.HDEMO_SOUND_SERVER);
if (!soundServer || !process.env.PULSE_SERVER) {
  console.error('web_page.mjs: no sound server; run it through bench/web_page.sh');
  process.exit(2);
}
const web = resolve(webArg), native = resolve(nativeArg), seconds = Number(secondsArg || 60);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ticksPerSecond = Number(execFileSync('getconf', ['CLK_TCK']).toString());

// User and system CPU seconds of a process and all its descendants, from /proc.
function treeCpuSeconds(root) {
  const children = new Map();
  const cpu = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const parent = Number(fields[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(name));
      cpu.set(Number(name), (Number(fields[11]) + Number(fields[12])) / ticksPerSecond);
    } catch {
      // the process ended meanwhile
    }
  }
  let total = 0;
  const walk = (pid) => {
    total += cpu.get(pid) || 0;
    for (const child of children.get(pid) || []) walk(child);
  };
  walk(root);
  return total;
}

const html = readFileSync(join(web, 'hdemo.html'));
const weight = {
  served: statSync(join(web, 'hdemo.html')).size,
  gzipped: gzipSync(html, {level: 9}).length
};

const server = await serveFolder(web);
const chromium = await launchChromium();
const firstPictures = [];
for (let i = 0; i < 5; i++) {
  const page = await chromium.browser.newPage();
  await page.goto(`${server.origin}/hdemo.html`);
  await waitInPage(page, () => hdemoPage.state.firstPictureAt !== null, 10000, 'the first picture');
  firstPictures.push(await page.evaluate(() => hdemoPage.state.firstPictureAt));
  await page.close();
}

const page = await chromium.browser.newPage();
await page.goto(`${server.origin}/hdemo.html`);
await page.mouse.click(200, 200);
await waitInPage(page, () => hdemoPage.state.sound.contextState === 'running', 20000, 'the sound');
const browserPid = chromium.browser.process().pid;
const cpuBefore = treeCpuSeconds(browserPid), serverBefore = treeCpuSeconds(soundServer), wallBefore = Date.now();
await new Promise((done) => setTimeout(done, seconds * 1000));
const pageCpu = treeCpuSeconds(browserPid) - cpuBefore, pageWall = (Date.now() - wallBefore) / 1000;
const pageServerCpu = treeCpuSeconds(soundServer) - serverBefore;
const fed = await page.evaluate(() => hdemoPage.state.sound.musicSamples / hdemoPage.state.sound.rate);
await chromium.close();
await server.close();

// The native window host over the same seconds with the sound device `driver`: { cpu, wall, serverCpu }.
function nativeRun(driver) {
  const work = mkdtempSync(join(tmpdir(), 'hdemo-bench-'));
  const serverBefore = treeCpuSeconds(soundServer);
  execFileSync(
      'xvfb-run',
      [
        '-a', '-s', '-screen 0 1280x1024x24', '/usr/bin/time', '-f', '%U %S %e', '-o', join(work, 'time.txt'), native,
        '--duration', String(seconds)
      ],
      {env: {...process.env, SDL_AUDIODRIVER: driver}, stdio: 'ignore'});
  const [user, system, wall] =
      readFileSync(join(work, 'time.txt'), 'utf8').trim().split('\n').pop().split(' ').map(Number);
  rmSync(work, {recursive: true, force: true});
  return {cpu: user + system, wall, serverCpu: treeCpuSeconds(soundServer) - serverBefore};
}
const played = nativeRun('pulseaudio'), silent = nativeRun('dummy');

const percent = (cpu, wall) => (100 * cpu / wall).toFixed(1);
console.log(`page weight: ${(weight.served / 1e6).toFixed(2)} MB as served, ${
    (weight.gzipped / 1e6).toFixed(2)} MB gzip-compressed`);
console.log(`first picture: ${median(firstPictures).toFixed(0)} ms after navigation (median of 5: ${
    firstPictures.map((t) => t.toFixed(0)).join(', ')})`);
console.log(
    `CPU while playing ${seconds} s, the sound into the null sink: page ${pageCpu.toFixed(2)} s (${
        percent(pageCpu, pageWall)} % of a core, ` +
    `${fed.toFixed(1)} s of music fed), native window host ${played.cpu.toFixed(2)} s (${
        percent(played.cpu, played.wall)} %); ` +
    `page / native ${(pageCpu / played.cpu).toFixed(2)}`);
console.log(
    `  the sound server meanwhile: ${percent(pageServerCpu, pageWall)} % for the page, ${
        percent(played.serverCpu, played.wall)} % for the native host; ` +
    `with it, page / native ${((pageCpu + pageServerCpu) / (played.cpu + played.serverCpu)).toFixed(2)}`);
console.log(
    `  the native window host with SDL's dummy sound device: ${silent.cpu.toFixed(2)} s (${
        percent(silent.cpu, silent.wall)} %); ` +
    `page / that ${(pageCpu / silent.cpu).toFixed(2)}`);
