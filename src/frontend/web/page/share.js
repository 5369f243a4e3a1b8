// Shows shared as links: the show's files as a zip archive (the show first), in base64url in
// the address's fragment, which the browser never sends to a server. Opening one is refused
// with a message when the fragment is no base64url, too long, no zip archive, or unpacks to
// more than a few megabytes.
'use strict';

import { mebibytes, readZip, writeZip, ZipError } from './zip.js';

const FRAGMENT = '#show=';
// Characters of the fragment at most: longer links do not survive mail and messengers, and
// some browsers refuse addresses not much longer.
export const LONGEST_LINK = 64 * 1024;
// What a link may unpack to: a show's files are some kilobytes.
const LINK_LIMITS = { files: 256, fileBytes: 4 * 1048576, totalBytes: 4 * 1048576 };
// What the page reads of a fragment before it refuses it as too long.
const LONGEST_FRAGMENT = 4 * LONGEST_LINK;

export class LinkError extends Error {}

function base64url(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 0x8000) {
    text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  }
  return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function fromBase64url(text) {
  if (!/^[A-Za-z0-9_-]*$/.test(text) || text.length % 4 === 1) {
    throw new LinkError('it is not written as a shared show is (base64url)');
  }
  const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

// A link to `page` (the page's address without fragment) that holds `files` ([{name, bytes}],
// the show first), the length of its fragment, and whether that fits in LONGEST_LINK.
export async function makeLink(page, files) {
  const fragment = FRAGMENT + base64url(await writeZip(files));
  return { link: page + fragment, length: fragment.length, fits: fragment.length <= LONGEST_LINK };
}

// Whether the address's fragment holds a show.
export function holdsShow(hash) {
  return hash.startsWith(FRAGMENT);
}

// The files of the link's show ([{name, bytes}], the show first), or a LinkError.
export async function openLink(hash) {
  if (hash.length > LONGEST_FRAGMENT) {
    throw new LinkError(`it is longer than a shared show can be (${LONGEST_FRAGMENT} characters)`);
  }
  const bytes = fromBase64url(hash.slice(FRAGMENT.length));
  let files;
  try {
    files = await readZip(bytes, LINK_LIMITS);
  } catch (error) {
    throw error instanceof ZipError ? new LinkError(error.message) : error;
  }
  if (files.length === 0) throw new LinkError('it holds no show');
  for (const file of files) {
    if (/[/\\\0]/.test(file.name) || file.name === '.' || file.name === '..' || file.name.length > 12) {
      throw new LinkError(`it holds a file named "${file.name}", which is no file name of a drive`);
    }
  }
  return files;
}

export const largestUnpacked = mebibytes(LINK_LIMITS.totalBytes);
