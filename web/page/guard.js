// Runs before anything else on the page: when the program cannot run, says
// so in place of the window rather than leave a dead page. Three cases, each
// with its message in the page from the build: WebAssembly missing (checked
// here, by what the browser has, never by its name); the program not loaded
// or not started (a file that did not come, a damaged one, an error before
// the window is up); the program stopped on an internal error later (an
// abort, a WebAssembly trap, any error thrown out of a call into it).
// Written in ES5, for the old browsers that must be told too.
(function () {
    "use strict";
    var root = document.documentElement;

    function show(kind) {
        if (root.hasAttribute("data-stopped")) {
            return; // the first cause is the one to tell
        }
        root.setAttribute("data-stopped", kind);
        var refusal = document.getElementById("refusal");
        if (refusal && refusal.open) {
            refusal.close();
        }
        document.getElementById(kind).removeAttribute("hidden");
    }

    // Once the window is up, the program stopped; before, it never started.
    function failed() {
        show(root.hasAttribute("data-ready") ? "stopped" : "notLoaded");
    }
    window.memoiresFailed = failed;

    if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
        show("noWebAssembly");
    }
    // An error no one caught, or (seen while capturing) a script that did not load.
    window.addEventListener(
        "error",
        function (event) {
            if (event.target === window || event.target.tagName === "SCRIPT") {
                failed();
            }
        },
        true
    );
    window.addEventListener("unhandledrejection", failed);
})();
