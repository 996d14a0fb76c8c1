// SPDX-License-Identifier: GPL-3.0-or-later
// Headless Chromium (the system's, never a downloaded one) and a static server for the built page, shared
// by the page's tests and benchmarks.
import {mkdtempSync, readFileSync, rmSync, statSync} from 'node:fs';
import {createServer} from 'node:http';
import {tmpdir} from 'node:os';
import {extname, join, normalize} from 'node:path';
import puppeteer from 'puppeteer-core';

const TYPES = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.dat': 'application/octet-stream'
};

// Serves the files of `folder` on a free port of 127.0.0.1; resolves to { origin, close() }, where close()
// ends the connections still open.
export function serveFolder(folder) {
  const server = createServer((request, response) => {
    const path = normalize(join(folder, decodeURIComponent(new URL(request.url, 'http://x').pathname)));
    if (!path.startsWith(folder)) {
      response.writeHead(403).end();
      return;
    }
    try {
      if (!statSync(path).isFile()) throw new Error('not a file');
      response.writeHead(200, {'Content-Type': TYPES[extname(path)] || 'application/octet-stream'});
      response.end(readFileSync(path));
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      // close() waits for every connection to end, and Chromium may hold one open that it made ahead of a
      // request it never sent: end those too, or the tests hang in their teardown.
      const close = () => new Promise((done) => {
        server.close(done);
        server.closeAllConnections();
      });
      resolve({origin: `http://127.0.0.1:${server.address().port}`, close});
    });
  });
}

// Chromium headless in a profile of its own, which close() removes.
export async function launchChromium() {
  const profile = mkdtempSync(join(tmpdir(), 'hdemo-chromium-'));
  const args = [
    '--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', `--user-data-dir=${profile}`, '--autoplay-policy=user-gesture-required'
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser =
      await puppeteer.launch({executablePath: process.env.HDEMO_CHROMIUM || '/usr/bin/chromium', headless: true, args});
  return {
    browser,
    async close() {
      await browser.close();
      rmSync(profile, {recursive: true, force: true});
    },
  };
}

// A new page that notes every console error, page error and request outside `origin`.
export async function watchedPage(browser, origin) {
  const page = await browser.newPage();
  const faults = [];
  page.on('console', (message) => {
    if (message.type() === 'error') faults.push(`console error: ${message.text()}`);
  });
  page.on('pageerror', (error) => faults.push(`page error: ${error.message}`));
  page.on('request', (request) => {
    const url = request.url();
    if (!url.startsWith(origin) && !url.startsWith('data:')) faults.push(`request outside the page's files: ${url}`);
  });
  return {page, faults};
}

// Waits until `predicate` (run in the page with `args`, or an expression) holds, and gives what it gave;
// throws after `ms`.
export async function waitInPage(page, predicate, ms, what, ...args) {
  let handle;
  try {
    handle = await page.waitForFunction(predicate, {timeout: ms, polling: 100}, ...args);
  } catch {
    throw new Error(`${what}: not within ${ms / 1000} s`);
  }
  return handle.jsonValue();
}
