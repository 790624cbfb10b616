// Keeps the page's files for use offline, once the page was served over
// https or from 127.0.0.1: every file fetched when this worker installs,
// then served from that copy. Each build names its copy after its files'
// digest (the build writes `files` and `version`), so a new build replaces
// the old copy.
"use strict";

const files = [];
const version = "";
const copy = `option225-${version}`;

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches
      .open(copy)
      .then((cache) => cache.addAll(files))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(names.filter((name) => name.startsWith("option225-") && name !== copy).map((name) => caches.delete(name))),
      )
      .then(() => self.clients.claim()),
  );
});

// The page's query (?sample) names no other file.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(
    caches
      .open(copy)
      .then((cache) => cache.match(event.request, { ignoreSearch: true }))
      .then((kept) => kept ?? fetch(event.request)),
  );
});
