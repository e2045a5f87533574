// The site's copy for use with no network. On install, every file of this
// build, fetched afresh and checked against its hash, goes into one cache
// named after the whole list; from then on the site's pages come from that
// cache alone. A new build gives a new list, so a new worker and a new
// cache: the new worker fills its cache while the old one still serves, and
// takes over only when no page of the old build is open but the one being
// left or reloaded (so that no page ever gets the files of two builds);
// then it deletes the old cache.
"use strict";

// [path, SHA-256 in Subresource Integrity form], written by the assembly.
const files = @FILES@;
const cacheName = "@CACHE@";
const cachePrefix = "@PREFIX@";

self.addEventListener("install", (event) => {
    event.waitUntil(
        (async () => {
            const cache = await caches.open(cacheName);
            try {
                await Promise.all(
                    files.map(async ([path, integrity]) => {
                        const response = await fetch(path, { cache: "no-cache", integrity });
                        if (!response.ok) {
                            throw new Error(`${path}: ${response.status}`);
                        }
                        await cache.put(path, response);
                    }),
                );
            } catch (error) {
                // Half a build is no copy: the next visit tries again.
                await caches.delete(cacheName);
                throw error;
            }
        })(),
    );
});

self.addEventListener("activate", (event) => {
    event.waitUntil(
        (async () => {
            for (const name of await caches.keys()) {
                if (name !== cacheName && name.startsWith(cachePrefix)) {
                    await caches.delete(name);
                }
            }
        })(),
    );
});

// From the old worker: the new build may take over.
self.addEventListener("message", (event) => {
    if (event.data === "take over") {
        self.skipWaiting();
    }
});

self.addEventListener("fetch", (event) => {
    const request = event.request;
    if (request.method !== "GET") {
        return;
    }
    event.respondWith(
        (async () => {
            // A page opened or reloaded while a new build waits, and no
            // other page of this one open: the new build takes over, and
            // the page loads again, all of it from the new build.
            const waiting = self.registration.waiting;
            if (waiting && request.mode === "navigate") {
                const open = await self.clients.matchAll({ type: "window" });
                if (open.length < 2) {
                    waiting.postMessage("take over");
                    return new Response("", { headers: { "Content-Type": "text/html", Refresh: "0" } });
                }
            }
            const cache = await caches.open(cacheName);
            let found = await cache.match(request, { ignoreSearch: true });
            // The site's folder itself is its index.html.
            if (!found && request.mode === "navigate" && new URL(request.url).pathname.endsWith("/")) {
                found = await cache.match("index.html");
            }
            return found || fetch(request);
        })(),
    );
});
