// Keeps every file of the page for use without a network: all of them are cached at the first
// visit; later the network is asked first, so a new version arrives, and the cache answers
// when it fails.
"use strict";

const cacheName = "kvr-trainer";
const files = [
  "./", "index.html", "page.js", "page.css", "kvr-trainer.js", "kvr-trainer.wasm",
  "manifest.webmanifest", "manifest-en.webmanifest", "icon-192.png", "icon-512.png",
];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files))
                      .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
      fetch(request)
          .then((response) => {
            if (response.ok) {
              const copy = response.clone();
              caches.open(cacheName).then((cache) => cache.put(request, copy));
            }
            return response;
          })
          .catch(() => caches.match(request, {ignoreSearch: true})
                           .then((cached) => cached || Response.error())));
});
