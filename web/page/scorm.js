// The page's link to the gradebook of a course, when a learning platform
// hosts the page as a SCORM 1.2 package. It finds the platform's API object
// the way SCORM 1.2 has a content find it, makes the calls the program's
// course link hands it, one at a time, and passes the page's events in: an
// answer judged, the page hidden, the page left. What is written, when, and
// what a refusal changes are the program's to decide. Where no platform is
// found, nothing happens at all: no call, no message.
//
// The build puts this file after page.js in the page's one script.

// Links the running program to the platform, if one hosts the page; called
// right after the program's start. `module` is the program's module,
// `guarded` the page's wrapper of every handler and timer: once the program
// has stopped, the platform gets no call at all.
// Returns whether a platform's API was found: then the platform serves the
// page, even where it refused to open the session.
// eslint-disable-next-line no-unused-vars
function connectPlatform(module, program, guarded) {
    // The API object of a window, if it has one; a frame of another origin
    // cannot be read and is passed over.
    function platformOf(win) {
        try {
            const api = win.API;
            return api && typeof api.LMSInitialize === "function" ? api : null;
        } catch {
            return null;
        }
    }

    // This window and up to seven levels of parents above it, then the same
    // from the window that opened this one.
    function climb(start) {
        let win = start;
        for (let level = 0; win && level <= 7; ++level) {
            const api = platformOf(win);
            if (api) {
                return api;
            }
            if (win.parent === win) {
                break;
            }
            win = win.parent;
        }
        return null;
    }

    const api = climb(window) || (window.opener ? climb(window.opener) : null);
    if (!api) {
        return false;
    }

    // One call: its answer as text, and the platform's error when it refused.
    const names = {
        initialize: "LMSInitialize",
        get: "LMSGetValue",
        set: "LMSSetValue",
        commit: "LMSCommit",
        finish: "LMSFinish",
    };
    function make(call) {
        const args = call.kind === "get" ? [call.element]
            : call.kind === "set" ? [call.element, call.value] : [""];
        try {
            const result = api[names[call.kind]](...args);
            const text = result === undefined || result === null ? "" : String(result);
            if (call.kind === "get" || text === "true") {
                return [text, ""];
            }
            const code = String(api.LMSGetLastError());
            return [text, `${code} ${api.LMSGetErrorString(code)}`];
        } catch (error) {
            return ["false", String(error)];
        }
    }

    const opened = performance.now();
    const notSaving = document.getElementById("notSaving");
    const notRecorded = document.getElementById("notRecorded");
    let saveDue = false;
    let link = null;
    // An event that comes while a call is out (a platform's call may let the
    // browser run one) is handled after that call's answer, never inside it.
    let calling = false;
    const waiting = [];
    const afterCall =
        (handler) =>
        (...args) => {
            if (calling) {
                waiting.push(() => handler(...args));
            } else {
                handler(...args);
            }
        };
    // Makes the calls the program hands out, one at a time.
    function run() {
        for (let call = link.next(); call; call = link.next()) {
            if (call.kind === "log") {
                console.warn(call.value);
            } else {
                calling = true;
                const answer = make(call);
                calling = false;
                link.answered(...answer);
                while (waiting.length) {
                    waiting.shift()();
                }
            }
        }
        // The learner's lines under the window, changed only when they
        // change, so that the status is read once.
        const saving = link.notSavingLine();
        if (notSaving.textContent !== saving) {
            notSaving.textContent = saving;
        }
        const recorded = link.notRecordedLine();
        if (notRecorded.textContent !== recorded) {
            notRecorded.textContent = recorded;
            notRecorded.hidden = !recorded;
        }
    }
    const save = guarded(afterCall(() => {
        saveDue = false;
        link.save();
        run();
    }));
    // An answer judged: saved once its dot is painted, so that a platform
    // whose calls wait on its server never delays what the learner sees. The
    // frame's callback runs before the paint, a task queued from it after.
    function judged() {
        if (saveDue) {
            return;
        }
        saveDue = true;
        if (document.visibilityState === "hidden") {
            setTimeout(save, 0);
        } else {
            requestAnimationFrame(guarded(() => setTimeout(save, 0)));
        }
    }

    link = new module.CourseLink(program, judged);
    run();
    link.resume();
    run();
    // Should the program stop, the platform keeps the answers up to its
    // last accepted save: the stop message says so.
    if (link.records()) {
        document.documentElement.dataset.platformKeeps = "true";
    }

    // A hidden page may never run again (a tablet ends a background tab
    // without a word): what waits is written then. A page left for the
    // back/forward cache may come back to the same session.
    document.addEventListener(
        "visibilitychange",
        guarded(
            afterCall(() => {
                if (document.visibilityState === "hidden") {
                    link.hidden(performance.now() - opened);
                    run();
                }
            }),
        ),
    );
    addEventListener(
        "pagehide",
        guarded(
            afterCall((event) => {
                link.left(performance.now() - opened, event.persisted);
                run();
            }),
        ),
    );
    return true;
}
