// The page's service worker: every file of one version of the page (site.js names them, with
// their SHA-256) in a cache of that version, served from it; sw.js itself is the browser's. A version is cached whole and
// checked before it counts; it takes over when the page asks (at its next start) or when no
// tab of the old one is open. Requests for anything else go to the network.
'use strict';
importScripts('site.js');

const site = self.quillSite;
const scope = new URL(self.registration.scope);
const PREFIX = 'quillomatic ' + scope.href + ' ';
const CACHE = PREFIX + site.version;
const FILES = [...Object.keys(site.files), 'site.js'];

function hex(buffer) {
  return [...new Uint8Array(buffer)].map(b => b.toString(16).padStart(2, '0')).join('');
}

async function cacheVersion() {
  const cache = await caches.open(CACHE);
  // The list itself as this worker read it, so the cached version's files and list agree.
  await cache.put('site.js', new Response(`self.quillSite = ${JSON.stringify(site)};\n`,
                                          { headers: { 'Content-Type': 'text/javascript' } }));
  for (const name of Object.keys(site.files)) {
    const response = await fetch(new Request(name, { cache: 'reload' }));
    if (!response.ok) throw new Error(`${name}: ${response.status} ${response.statusText}`);
    const bytes = await response.clone().arrayBuffer();
    if (hex(await crypto.subtle.digest('SHA-256', bytes)) !== site.files[name].sha256) {
      throw new Error(`${name} is not the file of version ${site.version}`);
    }
    await cache.put(name, response);
  }
}

self.addEventListener('install', event => {
  event.waitUntil(cacheVersion().catch(async error => {
    await caches.delete(CACHE);
    throw error;
  }));
});

self.addEventListener('activate', event => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('message', event => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  const name = url.pathname.slice(scope.pathname.length) || 'index.html';
  if (!FILES.includes(name)) return;
  event.respondWith(caches.open(CACHE).then(cache => cache.match(name)).then(hit => hit || fetch(request)));
});
