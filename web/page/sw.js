// Keeps every file of the page, so that the game starts with no network after
// the first visit. The build fills in the version (made of the files'
// contents), the file list and the files the page itself fetches (the
// game's code and data file). Those are kept as they pass through the
// worker, or, on a first visit, when the page hands them over; the install
// keeps the rest, which the browser mostly has already (its requests only
// ask whether they changed). So a first visit downloads each file once. "./" and index.html are one file, kept as
// "./". A new version replaces the old copy whole.
"use strict";

const VERSION = "@VERSION@";
const FILES = @FILES@;
const PASSING = @PASSING@;
const CACHE = `tindlebrook-${VERSION}`;

// The file a request is for: the page's address may carry settings (?seed=7),
// which do not change the file.
function fileOf(request) {
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) {
    return null;
  }
  const scope = new URL(self.registration.scope);
  const name = url.pathname.startsWith(scope.pathname) ? url.pathname.slice(scope.pathname.length) : null;
  if (name === "" || name === "index.html") {
    return "./";
  }
  return FILES.includes(name) ? name : null;
}

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => cache.addAll(FILES.filter((f) => !PASSING.includes(f) && f !== "index.html")))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith("tindlebrook-") && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()),
  );
});

// The page hands over the files it downloaded before the worker was there:
// { keep: [{ name, type, bytes (a Blob) }] }. Only the page's own files are
// kept, and only those not kept yet.
self.addEventListener("message", (event) => {
  const files = (event.data && event.data.keep) || [];
  event.waitUntil(
    caches.open(CACHE).then((cache) =>
      Promise.all(
        files
          .filter((f) => PASSING.includes(f.name) && f.bytes instanceof Blob)
          .map((f) =>
            cache.match(f.name).then((hit) =>
              hit ? null : cache.put(f.name, new Response(f.bytes, { headers: { "Content-Type": f.type } })),
            ),
          ),
      ),
    ),
  );
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  const name = request.method === "GET" ? fileOf(request) : null;
  if (name === null) {
    return;
  }
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(name).then((hit) => {
        if (hit) {
          return hit;
        }
        return fetch(request).then((response) => {
          // Kept whole once it has fully arrived; a broken download is not.
          if (response.ok && response.status === 200) {
            event.waitUntil(cache.put(name, response.clone()).catch(() => {}));
          }
          return response;
        });
      }),
    ),
  );
});
