// Zip archives of drive C:'s files. Written with deflate (the browser's CompressionStream, or
// stored when deflate gains nothing); read with limits on the number of files and on the bytes
// they unpack to, which are checked while unpacking, so an archive that claims little and
// unpacks to much is refused as soon as it passes the limit. Only what a zip of flat files
// needs is read: no Zip64, no encryption, the methods stored and deflate.
'use strict';

const LOCAL_HEADER = 0x04034b50;
const CENTRAL_HEADER = 0x02014b50;
const END_OF_DIRECTORY = 0x06054b50;
const STORED = 0;
const DEFLATE = 8;
const LOCAL_HEADER_SIZE = 30;
const CENTRAL_HEADER_SIZE = 46;
const END_SIZE = 22;
const LONGEST_COMMENT = 0xffff;
const ENCRYPTED = 0x0001;

// A zip that this page does not read, with a message for the user.
export class ZipError extends Error {}

let crcTable = null;

export function crc32(bytes) {
  if (!crcTable) {
    crcTable = new Uint32Array(256);
    for (let n = 0; n < 256; n++) {
      let c = n;
      for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
      crcTable[n] = c >>> 0;
    }
  }
  let crc = 0xffffffff;
  for (let i = 0; i < bytes.length; i++) crc = crcTable[(crc ^ bytes[i]) & 0xff] ^ (crc >>> 8);
  return (crc ^ 0xffffffff) >>> 0;
}

// The bytes of `bytes` passed through a (de)compression stream; a ZipError once more than
// `limit` bytes come out.
async function transform(bytes, stream, limit, tooMuch) {
  const reader = new Blob([bytes]).stream().pipeThrough(stream).getReader();
  const chunks = [];
  let total = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    total += value.length;
    if (total > limit) {
      reader.cancel().catch(() => {});
      throw new ZipError(tooMuch);
    }
    chunks.push(value);
  }
  const out = new Uint8Array(total);
  let at = 0;
  for (const chunk of chunks) {
    out.set(chunk, at);
    at += chunk.length;
  }
  return out;
}

// MS-DOS date and time of a moment (local time; the format has no zone), from 1980 on.
function dosTime(ms) {
  const d = new Date(Math.max(ms, new Date(1980, 0, 1).getTime()));
  return {
    time: (d.getHours() << 11) | (d.getMinutes() << 5) | (d.getSeconds() >> 1),
    date: ((d.getFullYear() - 1980) << 9) | ((d.getMonth() + 1) << 5) | d.getDate(),
  };
}

function fromDosTime(time, date) {
  return new Date(1980 + (date >> 9), ((date >> 5) & 15) - 1, date & 31,
                  time >> 11, (time >> 5) & 63, (time & 31) * 2).getTime();
}

// The archive of `files` ([{name, bytes, modified}], names of ASCII characters) as bytes.
export async function writeZip(files) {
  const parts = [];
  const central = [];
  let offset = 0;
  for (const file of files) {
    const name = new TextEncoder().encode(file.name);
    const packed = await transform(file.bytes, new CompressionStream('deflate-raw'), Infinity, '');
    const method = packed.length < file.bytes.length ? DEFLATE : STORED;
    const data = method === DEFLATE ? packed : file.bytes;
    const crc = crc32(file.bytes);
    const { time, date } = dosTime(file.modified || Date.now());

    const local = new DataView(new ArrayBuffer(LOCAL_HEADER_SIZE));
    local.setUint32(0, LOCAL_HEADER, true);
    local.setUint16(4, 20, true);  // version needed: 2.0 (deflate)
    local.setUint16(8, method, true);
    local.setUint16(10, time, true);
    local.setUint16(12, date, true);
    local.setUint32(14, crc, true);
    local.setUint32(18, data.length, true);
    local.setUint32(22, file.bytes.length, true);
    local.setUint16(26, name.length, true);
    parts.push(new Uint8Array(local.buffer), name, data);

    const entry = new DataView(new ArrayBuffer(CENTRAL_HEADER_SIZE));
    entry.setUint32(0, CENTRAL_HEADER, true);
    entry.setUint16(4, 20, true);  // made by: MS-DOS, 2.0
    entry.setUint16(6, 20, true);
    entry.setUint16(10, method, true);
    entry.setUint16(12, time, true);
    entry.setUint16(14, date, true);
    entry.setUint32(16, crc, true);
    entry.setUint32(20, data.length, true);
    entry.setUint32(24, file.bytes.length, true);
    entry.setUint16(28, name.length, true);
    entry.setUint32(42, offset, true);
    central.push(new Uint8Array(entry.buffer), name);
    offset += LOCAL_HEADER_SIZE + name.length + data.length;
  }
  const directorySize = central.reduce((sum, part) => sum + part.length, 0);
  const end = new DataView(new ArrayBuffer(END_SIZE));
  end.setUint32(0, END_OF_DIRECTORY, true);
  end.setUint16(8, files.length, true);
  end.setUint16(10, files.length, true);
  end.setUint32(12, directorySize, true);
  end.setUint32(16, offset, true);
  return new Uint8Array(await new Blob([...parts, ...central, new Uint8Array(end.buffer)]).arrayBuffer());
}

function findEnd(view) {
  const last = view.byteLength - END_SIZE;
  for (let at = last; at >= 0 && at >= last - LONGEST_COMMENT; at--) {
    if (view.getUint32(at, true) === END_OF_DIRECTORY) return at;
  }
  throw new ZipError('it is no zip archive');
}

// The files of the archive `bytes` ([{name, bytes, modified}], in the archive's order, folders
// left out), or a ZipError. `limits`: files (how many at most), fileBytes (one file unpacked),
// totalBytes (all files unpacked).
export async function readZip(bytes, limits) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  if (bytes.length < END_SIZE) throw new ZipError('it is no zip archive');
  const end = findEnd(view);
  const count = view.getUint16(end + 10, true);
  const directorySize = view.getUint32(end + 12, true);
  const directoryStart = view.getUint32(end + 16, true);
  if (count === 0xffff || directoryStart === 0xffffffff) {
    throw new ZipError('it is a Zip64 archive, which this page does not read');
  }
  if (directoryStart + directorySize > end) throw new ZipError('its directory is damaged');
  if (count > limits.files) throw new ZipError(`it holds more than ${limits.files} files`);

  const files = [];
  let total = 0;
  let at = directoryStart;
  for (let i = 0; i < count; i++) {
    if (at + CENTRAL_HEADER_SIZE > directoryStart + directorySize ||
        view.getUint32(at, true) !== CENTRAL_HEADER) {
      throw new ZipError('its directory is damaged');
    }
    const flags = view.getUint16(at + 8, true);
    const method = view.getUint16(at + 10, true);
    const time = view.getUint16(at + 12, true);
    const date = view.getUint16(at + 14, true);
    const crc = view.getUint32(at + 16, true);
    const packedSize = view.getUint32(at + 20, true);
    const size = view.getUint32(at + 24, true);
    const nameLength = view.getUint16(at + 28, true);
    const extraLength = view.getUint16(at + 30, true);
    const commentLength = view.getUint16(at + 32, true);
    const localStart = view.getUint32(at + 42, true);
    const nameEnd = at + CENTRAL_HEADER_SIZE + nameLength;
    if (nameEnd > directoryStart + directorySize) throw new ZipError('its directory is damaged');
    const name = new TextDecoder().decode(bytes.subarray(at + CENTRAL_HEADER_SIZE, nameEnd));
    at = nameEnd + extraLength + commentLength;
    if (name.endsWith('/')) continue;  // a folder
    if (flags & ENCRYPTED) throw new ZipError(`${name} is encrypted`);
    if (method !== STORED && method !== DEFLATE) {
      throw new ZipError(`${name} is packed in a way this page does not read (method ${method})`);
    }
    if (size > limits.fileBytes) throw new ZipError(`${name} unpacks to more than ${mebibytes(limits.fileBytes)}`);
    total += size;
    if (total > limits.totalBytes) throw new ZipError(`its files unpack to more than ${mebibytes(limits.totalBytes)}`);
    files.push({ name, method, crc, packedSize, size, localStart, modified: fromDosTime(time, date) });
  }
  for (const file of files) file.bytes = await unpack(bytes, view, directoryStart, file);
  return files.map(({ name, bytes: b, modified }) => ({ name, bytes: b, modified }));
}

async function unpack(bytes, view, directoryStart, file) {
  const at = file.localStart;
  if (at + LOCAL_HEADER_SIZE > directoryStart || view.getUint32(at, true) !== LOCAL_HEADER) {
    throw new ZipError(`${file.name} is damaged`);
  }
  const start = at + LOCAL_HEADER_SIZE + view.getUint16(at + 26, true) + view.getUint16(at + 28, true);
  if (start + file.packedSize > directoryStart) throw new ZipError(`${file.name} is damaged`);
  const packed = bytes.subarray(start, start + file.packedSize);
  let unpacked = packed;
  if (file.method === DEFLATE) {
    const tooMuch = `${file.name} unpacks to more than its ${file.size} bytes`;
    try {
      unpacked = await transform(packed, new DecompressionStream('deflate-raw'), file.size, tooMuch);
    } catch (error) {
      throw error instanceof ZipError ? error : new ZipError(`${file.name} is damaged`);
    }
  }
  if (unpacked.length !== file.size || crc32(unpacked) !== file.crc) {
    throw new ZipError(`${file.name} is damaged`);
  }
  return unpacked;
}

export function mebibytes(bytes) {
  return `${Math.round(bytes / 1048576 * 10) / 10} MiB`;
}
