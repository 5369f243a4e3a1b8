// The page offline and installable: a service worker (sw.js) keeps every file of one version
// of the page and serves them, so the page starts without a network once it has been visited,
// and the web app manifest lets a browser install it. A new version is fetched in the
// background; it takes over at the next start, before anything of the old one has run beyond
// this, so no start mixes the files of two versions. Browsers allow service workers only on
// https and on this machine (localhost): elsewhere the page works without them.
'use strict';

// Starts the service worker. Resolves {reloading} when a new version takes over (the page is
// loaded again), else {worker: Promise of whether the page works offline, and why not}.
export async function startWorker() {
  if (!('serviceWorker' in navigator)) {
    return { worker: Promise.resolve({ offline: false, why: window.isSecureContext ? 'this browser has no service workers' : 'insecure' }) };
  }
  const registration = await navigator.serviceWorker.getRegistration();
  if (registration && registration.waiting && navigator.serviceWorker.controller) {
    const changed = new Promise(resolve =>
      navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true }));
    registration.waiting.postMessage('take-over');
    await changed;
    location.reload();
    return { reloading: true };
  }
  const worker = navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' })
    .then(() => navigator.serviceWorker.ready)
    .then(() => ({ offline: true }))
    .catch(error => ({ offline: false, why: error.message || String(error) }));
  return { worker };
}
