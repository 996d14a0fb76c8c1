// SPDX-License-Identifier: GPL-3.0-or-later
// The native headless host's outputs, read as the page's tests compare them: frames as hashes of their
// colours (the page's own hash, src/host/web/page_picture.h), the WAV file's samples, the trace's scenes.
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readdirSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {inflateSync} from 'node:zlib';

// Runs `hdemo --headless` with the arguments in a fresh folder, gives the folder to `read`, removes it.
export function withNativeRun(hdemo, args, read) {
  const folder = mkdtempSync(join(tmpdir(), 'hdemo-native-'));
  try {
    execFileSync(
        hdemo, ['--headless', ...args.map((a) => a.replaceAll('{}', folder))],
        {stdio: ['ignore', 'ignore', 'inherit']});
    return read(folder);
  } finally {
    rmSync(folder, {recursive: true, force: true});
  }
}

function paeth(a, b, c) {
  const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// An 8-bit indexed, non-interlaced PNG (what the frame writer makes) as { width, height, rgb }.
export function decodeIndexedPng(bytes) {
  let offset = 8, width = 0, height = 0, palette = null;
  const data = [];
  while (offset < bytes.length) {
    const length = bytes.readUInt32BE(offset), type = bytes.toString('latin1', offset + 4, offset + 8);
    const body = bytes.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[9] !== 3 || body[12] !== 0) throw new Error('not an 8-bit indexed PNG');
    } else if (type === 'PLTE')
      palette = body;
    else if (type === 'IDAT')
      data.push(body);
    offset += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const indices = Buffer.alloc(width * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (width + 1)], row = raw.subarray(y * (width + 1) + 1, (y + 1) * (width + 1));
    for (let x = 0; x < width; x++) {
      const left = x > 0 ? indices[y * width + x - 1] : 0, up = y > 0 ? indices[(y - 1) * width + x] : 0;
      const corner = x > 0 && y > 0 ? indices[(y - 1) * width + x - 1] : 0;
      const predictor = [0, left, up, (left + up) >> 1, paeth(left, up, corner)][filter];
      indices[y * width + x] = (row[x] + predictor) & 0xFF;
    }
  }
  const rgb = Buffer.alloc(width * height * 3);
  for (let i = 0; i < indices.length; i++) palette.copy(rgb, i * 3, indices[i] * 3, indices[i] * 3 + 3);
  return {width, height, rgb};
}

// FNV-1a (32 bits) over red, green and blue of every pixel, as the page hashes its pictures.
export function rgbHash(rgb) {
  let hash = 2166136261;
  for (let i = 0; i < rgb.length; i++) hash = Math.imul(hash ^ rgb[i], 16777619) >>> 0;
  return hash;
}

// The hashes of frame_NNNNNN.png in `folder`, by retrace number.
export function frameHashes(folder) {
  const hashes = new Map();
  for (const name of readdirSync(folder).sort()) {
    const retrace = Number(/^frame_(\d+)\.png$/.exec(name)[1]);
    hashes.set(retrace, rgbHash(decodeIndexedPng(readFileSync(join(folder, name))).rgb));
  }
  return hashes;
}

// The 16-bit samples of a mono PCM WAV file.
export function wavSamples(file) {
  const bytes = readFileSync(file);
  let offset = 12;
  while (offset < bytes.length) {
    const id = bytes.toString('latin1', offset, offset + 4), length = bytes.readUInt32LE(offset + 4);
    if (id === 'data') {
      const data = bytes.subarray(offset + 8, offset + 8 + length);
      return new Int16Array(data.buffer.slice(data.byteOffset, data.byteOffset + data.length));
    }
    offset += 8 + length + (length & 1);
  }
  throw new Error(`${file} has no data chunk`);
}

// The scene starts of a trace file: [{ seconds, step }] in time order.
export function sceneStarts(file) {
  return readFileSync(file, 'utf8')
      .split('\n')
      .slice(1)
      .map((line) => line.split('\t'))
      .filter((columns) => columns[4] === 'start')
      .map((columns) => ({seconds: Number(columns[1]), step: Number(columns[3])}));
}

// The step a trace's scene starts put on screen at `seconds`.
export function stepAt(starts, seconds) {
  let step = 0;
  for (const start of starts)
    if (start.seconds <= seconds) step = start.step;
  return step;
}
