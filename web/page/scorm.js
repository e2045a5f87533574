// The page's link to the gradebook of a course, when a learning platform
// hosts the page as a SCORM 1.2 package. It finds the platform's API object
// the way SCORM 1.2 has a content find it, opens the session, writes each
// record the program reports and closes the session when the page goes away.
// The program decides what is reported, when, and every value written; this
// only names the data model's elements. Where no platform is found, nothing
// happens at all: no call, no message.
//
// The build puts this file after page.js in the page's one script.

// The link, or null when no platform hosts the page. `module` is the
// program's module, `program` the running program.
// eslint-disable-next-line no-unused-vars
function connectPlatform(module, program) {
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
        return null;
    }

    // An error the platform reports is written to the console once for each
    // code, with the call that met it; the program goes on either way.
    const written = new Set();
    function report(name, args, code, text) {
        if (written.has(code)) {
            return;
        }
        written.add(code);
        const call = `${name}(${args.map((arg) => JSON.stringify(arg)).join(", ")})`;
        console.warn("SCORM", call, code, text);
    }
    function checkError(name, args) {
        let code = "0";
        let text = "";
        try {
            code = String(api.LMSGetLastError());
            if (code !== "0") {
                text = String(api.LMSGetErrorString(code));
            }
        } catch (error) {
            report(name, args, "exception", String(error));
            return;
        }
        if (code !== "0" && code !== "") {
            report(name, args, code, text);
        }
    }
    function call(name, ...args) {
        let result;
        try {
            result = api[name](...args);
        } catch (error) {
            report(name, args, "exception", String(error));
            return "";
        }
        const text = result === undefined || result === null ? "" : String(result);
        // A value read may be "" or anything: only the last error tells.
        if (name === "LMSGetValue" || text !== "true") {
            checkError(name, args);
        }
        return text;
    }
    const get = (element) => call("LMSGetValue", element);
    const set = (element, value) => call("LMSSetValue", element, value);

    const opened = performance.now();
    let finished = false;

    call("LMSInitialize", "");
    const status = module.gradebookStatusAtStart(get("cmi.core.lesson_status"));
    if (status) {
        set("cmi.core.lesson_status", status);
    }
    program.setMasteryScore(get("cmi.student_data.mastery_score"));
    // A journal: every record is a new entry, after those already there.
    let next = Number(get("cmi.interactions._count")) || 0;

    const writeSessionTime = () =>
        set("cmi.core.session_time", module.gradebookSessionTime(performance.now() - opened));
    function finish() {
        if (finished) {
            return;
        }
        finished = true;
        writeSessionTime();
        set("cmi.core.exit", module.gradebookExit());
        call("LMSFinish", "");
    }
    // A hidden page may never run again (a tablet ends a background tab
    // without a word), so the time spent so far is saved then; but a learner
    // who only switched tabs comes back to the same session, which ends when
    // the page goes.
    addEventListener("pagehide", finish);
    document.addEventListener("visibilitychange", () => {
        if (document.visibilityState === "hidden" && !finished) {
            writeSessionTime();
            call("LMSCommit", "");
        }
    });

    return {
        answer(id, type, response, result) {
            if (finished) {
                return;
            }
            const now = new Date();
            const entry = `cmi.interactions.${next++}.`;
            set(`${entry}id`, id);
            set(`${entry}type`, type);
            set(`${entry}student_response`, response);
            set(`${entry}result`, result);
            set(
                `${entry}time`,
                module.gradebookClock(now.getHours() * 3600 + now.getMinutes() * 60 + now.getSeconds()),
            );
        },
        score(raw, min, max, lessonStatus) {
            if (finished) {
                return;
            }
            set("cmi.core.score.raw", raw);
            set("cmi.core.score.min", min);
            set("cmi.core.score.max", max);
            set("cmi.core.lesson_status", lessonStatus);
            call("LMSCommit", "");
        },
    };
}
