// The site's copy for use with no network. On install, every file of this
// build, fetched afresh and checked against its hash, goes into one cache
// named after the whole list; from then on the site's pages come from that
// cache alone. A new build gives a new list, so a new worker and a new
// cache: the new worker fills its cache while the old one still serves,
// takes over only once no page of the old build is open (a page never gets
// the files of two builds), and then deletes the old cache.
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

self.addEventListener("fetch", (event) => {
    const request = event.request;
    if (request.method !== "GET") {
        return;
    }
    event.respondWith(
        (async () => {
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
