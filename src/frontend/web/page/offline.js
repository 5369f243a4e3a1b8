// The page offline and installable: a service worker (sw.js) keeps every file of one version
// of the page and serves them, so the page starts without a network once it has been visited,
// and the web app manifest lets a browser install it. A new version is fetched in the
// background; it takes over at the next start, before anything of the old one has run beyond
// this, so no start mixes the files of two versions. Browsers allow service workers only on
// https and on this machine (localhost): elsewhere the page works without them.
'use strict';

// At the start: when a new version was fetched on an earlier visit, it takes over and the
// page is loaded again (true: nothing else should run).
export async function takeOverIfNew() {
  if (!('serviceWorker' in navigator) || !navigator.serviceWorker.controller) return false;
  const registration = await navigator.serviceWorker.getRegistration();
  if (!registration || !registration.waiting) return false;
  const changed = new Promise(resolve =>
    navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true }));
  registration.waiting.postMessage('take-over');
  await changed;
  location.reload();
  return true;
}

// Starts the service worker (once the program runs, so that its fetching the page's files does
// not slow the first load). Resolves whether the page works offline, and why not ("insecure"
// for a page that is no secure context).
export function startWorker() {
  if (!('serviceWorker' in navigator)) {
    return Promise.resolve({ offline: false, why: window.isSecureContext ? 'this browser has no service workers' : 'insecure' });
  }
  return navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' })
    .then(() => navigator.serviceWorker.ready)
    .then(() => ({ offline: true }))
    .catch(error => ({ offline: false, why: error.message || String(error) }));
}
