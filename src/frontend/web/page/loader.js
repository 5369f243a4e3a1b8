// The program's files (quillomatic.wasm, quillomatic.data) fetched with the progress shown,
// and the program's script; a file that is missing, unreadable or not the size the build
// wrote gives a LoadError that says which and why.
'use strict';

export class LoadError extends Error {}

async function fetchFile(name, size, progress) {
  let response;
  try {
    response = await fetch(name);
  } catch (error) {
    throw new LoadError(`${name} could not be loaded: the server does not answer (${error.message})`);
  }
  if (!response.ok) {
    throw new LoadError(`${name} is missing on the server (${response.status} ${response.statusText})`);
  }
  const reader = response.body.getReader();
  const chunks = [];
  let loaded = 0;
  try {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      loaded += value.length;
      progress(value.length);
    }
  } catch (error) {
    throw new LoadError(`${name} could not be loaded completely (${error.message})`);
  }
  if (loaded !== size) {
    throw new LoadError(`${name} on the server has ${loaded} bytes, not the ${size} of this page's version`);
  }
  const bytes = new Uint8Array(loaded);
  let at = 0;
  for (const chunk of chunks) {
    bytes.set(chunk, at);
    at += chunk.length;
  }
  return bytes.buffer;
}

// The files of `names` that the page has (by `listed`, the build's list of the page's files:
// {name: {size}}), as ArrayBuffers by name; `onProgress(loaded, total)` in bytes as they arrive.
export async function fetchProgramFiles(names, listed, onProgress) {
  const present = names.filter(name => name in listed);
  const total = present.reduce((sum, name) => sum + listed[name].size, 0);
  let loaded = 0;
  const step = bytes => {
    loaded += bytes;
    onProgress(loaded, total);
  };
  const buffers = await Promise.all(present.map(name => fetchFile(name, listed[name].size, step)));
  return Object.fromEntries(present.map((name, i) => [name, buffers[i]]));
}

export function loadScript(name) {
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = name;
    script.onload = resolve;
    script.onerror = () => reject(new LoadError(`${name} could not be loaded from the server`));
    document.body.append(script);
  });
}
