// Runs before anything else on the page: when the program cannot run, says
// so in place of the window rather than leave a dead page. Three cases, each
// with its message in the page from the build: WebAssembly missing (checked
// here, by what the browser has, never by its name); the program not loaded
// or not started (a file that did not come, a damaged one, an error before
// the window is up); the program stopped on an internal error later (an
// abort, a WebAssembly trap, any error thrown out of a call into it).
//
// Only the page's own failures count, as the page's script reports them:
// where it calls the program (its event handlers and timers), the program's
// abort, a program that does not load, and its own script that never ran to
// the end. An error that reaches the window from anywhere else (a browser
// extension, a platform's injected script) is left to the browser: it cannot
// be told from ours by its address (every inline script of the one file
// reports the document's, another origin's says only "Script error.") and
// the program runs on through it.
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
    // A learning platform that records the run keeps its answers.
    function failed() {
        if (!root.hasAttribute("data-ready")) {
            show("notLoaded");
        } else {
            show(root.hasAttribute("data-platform-keeps") ? "stoppedInPlatform" : "stopped");
        }
    }
    window.memoiresFailed = failed;

    if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
        show("noWebAssembly");
    }
    // The page's script says, as its last step, that it ran: by the time the
    // document has loaded, a script of the page that did not load, or that
    // stopped on its way (the program's glue missing), has not said so.
    window.memoiresScriptRan = false;
    window.addEventListener("load", function () {
        if (!window.memoiresScriptRan) {
            failed();
        }
    });
})();
