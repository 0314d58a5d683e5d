// Keeps one whole build of the page for use without a network, and starts it from there at
// once, whatever the network does: stalls, error pages or a site that is gone. A new build is
// fetched whole past the browser's HTTP cache and checked file by file against the digests
// below; only then may it replace the old one, at a start when no page runs that one.
"use strict";

// Filled in by the build: the build's name and the SHA-256 of each of its files.
const build = "unstamped";
const files = {};

const cachePrefix = "kvr-trainer-";
const cacheName = cachePrefix + build;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, "0")).join("");
}

// One file of this build, as the server has it now; rejects unless it is whole and this
// build's own.
async function fetchChecked(name) {
  // Past the browser's HTTP cache, unasked whether it changed: a host may call a file of
  // another build unchanged when its date is no newer.
  const response = await fetch(name, {cache: "no-store"});
  if (!response.ok) throw new Error(name + ": " + response.status);
  const digest = hex(await crypto.subtle.digest("SHA-256", await response.clone().arrayBuffer()));
  if (digest !== files[name]) throw new Error(name + ": not of build " + build);
  return response;
}

// Nothing is written before every file is in and checked: a failed install leaves no half
// build behind, nor spoils the copy that another install of the same build is making.
async function install() {
  const names = Object.keys(files);
  const responses = await Promise.all(names.map(fetchChecked));
  const cache = await caches.open(cacheName);
  await Promise.all(responses.map((response, n) => cache.put(names[n], response)));
}

self.addEventListener("install", (event) => event.waitUntil(install()));

// The build of the worker the host serves now, fetched whole past every cache: a host may
// call it unchanged when its date is no newer than the copy the browser holds. Null when it
// cannot be had.
async function servedBuild() {
  try {
    const response = await fetch("service-worker.js", {cache: "no-store"});
    if (!response.ok) return null;
    const named = /\nconst build = "([0-9a-f]+)";/.exec(await response.text());
    return named ? named[1] : null;
  } catch (error) {
    return null;
  }
}

// A new build waits until no page runs the old one, so no page ever gets files of two builds;
// a page that starts again on purpose lets it take over first. A page asks which build the
// host serves, to register it by its name when it is not this one.
self.addEventListener("message", (event) => {
  if (event.data === "take over") event.waitUntil(self.skipWaiting());
  if (event.data === "newest build" && event.ports[0]) {
    const answer = event.ports[0];
    event.waitUntil(servedBuild().then((newest) => answer.postMessage({newest, own: build})));
  }
});

// The old builds go. (Before builds had names, the one copy was "kvr-trainer".)
self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(
          names
            .filter((name) => name.startsWith("kvr-trainer") && name !== cacheName)
            .map((name) => caches.delete(name)),
        ),
      )
      .then(() => self.clients.claim()),
  );
});

// The build's file a request asks for, or null: a navigation to the page's folder is one to
// its index.html, whatever its query says.
function fileOf(request, url) {
  const scope = new URL(self.registration.scope);
  if (!url.pathname.startsWith(scope.pathname)) return null;
  const name = url.pathname.slice(scope.pathname.length);
  if (request.mode === "navigate" && name === "") return "index.html";
  return name in files ? name : null;
}

// Anything else of the site: the network, past the HTTP cache (not asking it at all where the
// request says so); when it fails or answers with an error, a copy in the cache wins.
async function fromNetwork(request) {
  let response = null;
  try {
    response = await fetch(request, {
      cache: request.cache === "no-store" ? "no-store" : "no-cache",
    });
    if (response.ok) return response;
  } catch (error) {
    // as for an error answer
  }
  const cached = await caches.match(request, {ignoreSearch: true});
  return cached || response || Response.error();
}

async function fromBuild(request, name) {
  const cached = await caches.match(name, {cacheName});
  return cached || fromNetwork(request);
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== self.location.origin) return;
  const name = fileOf(request, url);
  event.respondWith(name === null ? fromNetwork(request) : fromBuild(request, name));
});
