// The page: builds one element per row of the program's control table, then
// carries out the program's view calls and hands it the user's events. The
// program decides everything; this draws.
"use strict";

(() => {
    // The layout's size, from the program.
    let layoutWidth = 0;
    let layoutHeight = 0;

    const screen = document.getElementById("window");
    const balloon = document.getElementById("balloon");
    const refusal = document.getElementById("refusal");
    const refusalTitle = document.getElementById("refusalTitle");
    const refusalMessage = document.getElementById("refusalMessage");
    const refusalOk = document.getElementById("refusalOk");
    const refusalReading = document.getElementById("refusalReading");
    const turnDevice = document.getElementById("turnDevice");
    const heading = document.getElementById("caption");

    const colour = (name) => `var(--${name})`;
    // The guard (guard.js) says, in place of the window, why the program
    // cannot run, and marks the page stopped.
    const stopped = () => document.documentElement.hasAttribute("data-stopped");
    const fail = () => window.memoiresFailed && window.memoiresFailed();
    // Every event handler and timer of the page (and of its link to a
    // learning platform, scorm.js) runs through this: once the program has
    // stopped, no handler runs, so nothing calls into the program or the
    // platform; an error out of a handler stops the program, with the
    // page's message. The guard listens to nothing else, so that others'
    // errors leave the program running.
    const guarded =
        (handler) =>
        (...args) => {
            if (stopped()) {
                return undefined;
            }
            try {
                return handler(...args);
            } catch (error) {
                fail();
                throw error; // for the console
            }
        };

    let program = null;
    let rows = []; // by row: the control table's row
    let elements = []; // by row: its element
    let backgrounds = []; // by row: the colour a label or panel is painted in
    let scale = 1;
    // A touch screen held upright narrower than this (CSS pixels) is told
    // to turn; from the program.
    let uprightNarrowWidth = 0;
    const coarsePointer = matchMedia("(pointer: coarse)");
    const lessMotion = matchMedia("(prefers-reduced-motion: reduce)");

    // The browser's zoom, as a factor of the zoom the page counts as 100 %:
    // the one it opened at, or the lowest since. Zoom changes the device
    // pixels a CSS pixel takes and keeps the viewport's device pixels; a
    // screen of another density changes the first alone, and moves what
    // counts as 100 % with it. Pinch zoom changes neither.
    let unitRatio = devicePixelRatio; // device pixels per CSS pixel at 100 %
    let lastRatio = devicePixelRatio;
    let lastWidth = innerWidth;
    function zoom() {
        const ratio = devicePixelRatio;
        if (Math.abs(innerWidth * ratio - lastWidth * lastRatio) > ratio + lastRatio) {
            unitRatio *= ratio / lastRatio;
        }
        lastRatio = ratio;
        lastWidth = innerWidth;
        unitRatio = Math.min(unitRatio, ratio);
        return ratio / unitRatio;
    }

    // The layout keeps its proportions and fills as much of the viewport as
    // it can at 100 %, centred. Zoomed in beyond that, it keeps its size in
    // CSS pixels, which the zoom enlarges, and the page scrolls. On a touch
    // screen held upright and narrow, a line above it suggests turning the
    // device; it goes once turned.
    function fit() {
        const factor = zoom();
        scale = Math.min((innerWidth * factor) / layoutWidth, (innerHeight * factor) / layoutHeight);
        document.documentElement.classList.toggle("zoomed", factor > 1.001);
        const top = Math.max((innerHeight - layoutHeight * scale) / 2, 0);
        screen.style.transform = `scale(${scale})`;
        screen.style.left = `${Math.max((innerWidth - layoutWidth * scale) / 2, 0)}px`;
        screen.style.top = `${top}px`;
        turnDevice.hidden = !(
            coarsePointer.matches &&
            innerHeight > innerWidth &&
            innerWidth < uprightNarrowWidth
        );
        turnDevice.style.bottom = `${innerHeight - top}px`;
    }

    // What "inherit" means for a control: its panel's colour, else the
    // window's face.
    function resolve(row, name) {
        if (name !== "inherit") {
            return name;
        }
        const parent = rows[row].parent;
        return parent >= 0 ? backgrounds[parent] : "btnface";
    }

    function setFont(element, c) {
        element.classList.add(c.face);
        if (c.bold) {
            element.classList.add("bold");
        }
        element.style.fontSize = `${c.pixelHeight}px`;
        element.style.color = colour(c.textColour);
    }

    // The hint button's picture, the desktop's too (window/hintbutton.svg),
    // which the page carries as a template.
    const hintButtonPicture = document.getElementById("hintButtonPicture");

    let shortcuts = []; // by index: the chord of each shortcut

    // A chord as aria-keyshortcuts writes it: "Alt+Shift+M".
    function chordText(keys) {
        const held = [];
        if (keys.control) {
            held.push("Control");
        }
        if (keys.alt) {
            held.push("Alt");
        }
        if (keys.shift) {
            held.push("Shift");
        }
        return [...held, keys.letter.toUpperCase()].join("+");
    }

    function create(row, c) {
        let element;
        switch (c.kind) {
            case "label":
                element = document.createElement("div");
                element.className = "label";
                element.textContent = c.caption;
                if (c.fixedSize) {
                    element.style.width = `${c.width}px`;
                    element.style.height = `${c.height}px`;
                }
                if (c.centred) {
                    element.classList.add("centred");
                }
                if (c.wordWrap) {
                    element.classList.add("wrap");
                }
                if (c.transparent) {
                    element.classList.add("transparent");
                }
                backgrounds[row] = resolve(row, c.colour);
                element.style.background = colour(backgrounds[row]);
                setFont(element, c);
                // The live region tells each change to a screen reader.
                element.setAttribute("role", c.gesture ? "button" : c.live ? "status" : "img");
                break;
            case "shape": {
                element = document.createElement("div");
                element.className = "shape";
                if (c.circle) {
                    element.classList.add("circle");
                } else if (c.line) {
                    element.classList.add("line");
                }
                element.style.setProperty("--pen", colour(c.penColour));
                element.style.setProperty("--fill", colour(c.colour));
                if (c.gesture) {
                    element.setAttribute("role", "button");
                } else {
                    element.setAttribute("aria-hidden", "true"); // until it is named
                }
                break;
            }
            case "panel": {
                element = document.createElement("div");
                element.className = "panel";
                backgrounds[row] = resolve(row, c.colour);
                element.style.background = colour(backgrounds[row]);
                element.setAttribute("role", "group");
                if (c.caption) {
                    const caption = document.createElement("span");
                    caption.className = "caption";
                    caption.textContent = c.caption;
                    caption.setAttribute("aria-hidden", "true");
                    setFont(caption, c);
                    element.append(caption);
                }
                break;
            }
            case "edit":
                element = document.createElement("input");
                element.type = "text";
                element.className = "edit";
                element.autocomplete = "off";
                element.spellcheck = false;
                element.maxLength = c.maxLength; // typed or pasted, as the desktop's
                element.value = c.caption;
                setFont(element, c);
                break;
            case "button":
                element = document.createElement("button");
                element.type = "button";
                element.className = "button";
                element.textContent = c.caption;
                setFont(element, c);
                break;
            case "speedbutton":
                element = document.createElement("button");
                element.type = "button";
                element.className = "speedbutton";
                element.append(hintButtonPicture.content.firstElementChild.cloneNode(true));
                element.firstElementChild.setAttribute("aria-hidden", "true");
                element.setAttribute("aria-pressed", "false");
                break;
            case "progressbar": {
                element = document.createElement("div");
                element.className = "progressbar";
                element.setAttribute("role", "progressbar");
                element.setAttribute("aria-valuemin", "0");
                element.setAttribute("aria-valuemax", String(c.maximum));
                element.setAttribute("aria-valuenow", "0");
                const fill = document.createElement("div");
                fill.className = "fill";
                fill.style.width = "0px";
                element.style.setProperty("--inset", `${c.inset}px`);
                fill.style.setProperty("--block", `${c.block}px`);
                fill.style.setProperty("--gap", `${c.gap}px`);
                element.append(fill);
                break;
            }
        }
        element.id = c.name;
        element.dataset.row = row;
        element.style.left = `${c.left}px`;
        element.style.top = `${c.top}px`;
        if (c.kind !== "label") {
            element.style.width = `${c.width}px`;
            element.style.height = `${c.height}px`;
        }
        if (c.shortcut !== undefined) {
            const keys = shortcuts[c.shortcut];
            element.setAttribute("aria-keyshortcuts", chordText(keys));
        }
        // Only the answer box and its button take the focus, in that order.
        element.tabIndex = c.kind === "edit" || c.kind === "button" ? 0 : -1;
        return element;
    }

    // The program's view calls.
    const view = {
        setCaption(row, text) {
            elements[row].textContent = text;
        },
        setColour(row, name) {
            const element = elements[row];
            if (rows[row].kind === "shape") {
                element.style.setProperty("--fill", colour(name));
            } else {
                backgrounds[row] = resolve(row, name);
                element.style.background = colour(backgrounds[row]);
            }
        },
        setTransparent(row, transparent) {
            elements[row].classList.toggle("transparent", transparent);
        },
        setVisible(row, visible) {
            elements[row].classList.toggle("hidden", !visible);
        },
        setDown(row, down) {
            elements[row].classList.toggle("down", down);
            elements[row].setAttribute("aria-pressed", String(down));
        },
        setHint(row) {
            if (balloonRow === row && !balloon.classList.contains("hidden")) {
                showBalloon();
            }
        },
        setProgress(row, position, filledWidth) {
            const element = elements[row];
            element.firstChild.style.width = `${filledWidth}px`;
            element.setAttribute("aria-valuenow", String(position));
        },
        setAccessibleName(row, name) {
            const element = elements[row];
            if (name) {
                element.setAttribute("aria-label", name);
            } else {
                element.removeAttribute("aria-label");
            }
            // A shape that stands for nothing is a wire: nothing to read.
            if (rows[row].kind === "shape" && !rows[row].gesture) {
                if (name) {
                    element.setAttribute("role", "img");
                    element.removeAttribute("aria-hidden");
                } else {
                    element.removeAttribute("role");
                    element.setAttribute("aria-hidden", "true");
                }
            }
        },
        setAccessibleDescription(row, description) {
            if (description) {
                elements[row].setAttribute("aria-description", description);
            } else {
                elements[row].removeAttribute("aria-description");
            }
        },
        setSelected(row, selected) {
            // Cells are the options of their memory's list.
            const element = elements[row];
            element.setAttribute("role", "option");
            element.setAttribute("aria-selected", String(selected));
            elements[rows[row].parent].setAttribute("role", "listbox");
        },
        editText(row) {
            return elements[row].value;
        },
        setEditText(row, text) {
            elements[row].value = text;
        },
        setWindowCaption(caption) {
            document.title = caption;
            heading.textContent = caption;
        },
        showRefusal(title, message, reading, button) {
            hideBalloon();
            refusalTitle.textContent = title;
            refusalMessage.textContent = message.replace(/\r\n?/g, "\n");
            refusalReading.textContent = reading;
            refusalOk.textContent = button;
            refusalShowing = true;
            if (!refusal.open) {
                refusal.showModal();
            }
            refusalOk.focus();
        },
        announce(row, text) {
            // The region's new content is what a screen reader says.
            if (elements[row].textContent !== text) {
                elements[row].textContent = text;
            }
        },
        setTimerInterval(milliseconds) {
            arm(milliseconds);
        },
        stopTimer() {
            clearTimeout(timer);
        },
    };

    // The one timer, a single shot: the program re-arms it at each tick.
    let timer = 0;
    const tick = guarded(() => program.tick());
    function arm(milliseconds) {
        clearTimeout(timer);
        timer = setTimeout(tick, milliseconds);
    }

    // Balloons: after a short rest of the pointer on a control, whatever the
    // program says that control shows now.
    let balloonRow = -1;
    let balloonTimer = 0;
    let pointerX = 0;
    let pointerY = 0;
    function hideBalloon() {
        clearTimeout(balloonTimer);
        balloon.classList.add("hidden");
    }
    function showBalloon() {
        const text = balloonRow >= 0 ? program.balloon(balloonRow) : "";
        if (!text || refusal.open) {
            balloon.classList.add("hidden");
            return;
        }
        balloon.textContent = text;
        balloon.classList.remove("hidden");
        const x = Math.min(pointerX + 2, innerWidth - balloon.offsetWidth - 2);
        const y =
            pointerY + 20 + balloon.offsetHeight < innerHeight
                ? pointerY + 20
                : pointerY - balloon.offsetHeight - 4;
        balloon.style.left = `${Math.max(0, x)}px`;
        balloon.style.top = `${Math.max(0, y)}px`;
    }
    const showBalloonLater = guarded(showBalloon);

    const rowOf = (target) => {
        const element = target instanceof Element ? target.closest("[data-row]") : null;
        return element && screen.contains(element) ? Number(element.dataset.row) : -1;
    };
    // The window's face: the window itself, and the page around it.
    const isFace = (target) =>
        target === screen || target === document.body || target === document.documentElement;

    // Fingers and pens land less precisely than the mouse, on controls drawn
    // for the mouse. A press by one is for the control drawn where it lands,
    // whatever that control does (a level that takes no click still takes
    // none); on the window's face, for the nearest control that takes a
    // click or a press, when it lands within reach of that control's edge
    // and nearer to it than to any other control drawn; else for none. The
    // browser's own choice of target (Chromium moves a tap onto what it
    // deems clickable nearby) is not taken: this rule is the same in every
    // browser. Nothing drawn moves or changes for it.
    let touchReach = 0; // CSS pixels of the viewport, from the program
    const byFinger = (event) => event.pointerType === "touch" || event.pointerType === "pen";
    function fingerRow(x, y) {
        const hit = document.elementFromPoint(x, y);
        if (!isFace(hit) || refusal.open) {
            return rowOf(hit);
        }
        let nearest = -1;
        let distance = Infinity;
        let tie = false;
        for (let row = 0; row < elements.length; ++row) {
            const box = elements[row].getBoundingClientRect();
            if (box.width === 0 || box.height === 0) {
                continue; // hidden, or nothing to draw
            }
            const apart = Math.hypot(
                Math.max(box.left - x, 0, x - box.right),
                Math.max(box.top - y, 0, y - box.bottom),
            );
            if (apart < distance) {
                nearest = row;
                distance = apart;
                tie = false;
            } else if (apart === distance) {
                tie = true;
            }
        }
        return nearest >= 0 && !tie && distance <= touchReach && rows[nearest].gesture ? nearest : -1;
    }

    // The browser counts quick presses by place and time, not by control:
    // a press on another control than the last press starts a new click,
    // whatever count the browser gives, so two quick taps on two neighbouring
    // bits are two clicks. On one control the browser's count goes on.
    let pressRow = -1; // the control of the last press, -1 for none
    let sameControl = false; // the last press was on the same control as the one before
    let pressByFinger = false;
    let presses = 0; // the count the last click was given

    // Safari on an iPhone or an iPad sends a tap's mouse events and click
    // only to what it deems clickable: a link or a form control, or an
    // element with a click, mousedown or mouseup listener on it or on an
    // ancestor below the body (pointer and touch listeners do not count).
    // This one, on the window, makes every control clickable there, without
    // a pointer cursor (the window changes no pointer). It decides nothing:
    // what a click or a press is, the listeners on the page below decide.
    const clickable = () => {};

    function listen() {
        screen.addEventListener("click", clickable);
        addEventListener(
            "click",
            guarded((event) => {
                // A click no pointer made: a screen reader's press action, or
                // the keyboard on a button.
                if (event.detail === 0) {
                    const row = rowOf(event.target);
                    if (row >= 0 && rows[row].gesture) {
                        program.press(row);
                    }
                    return;
                }
                const row = pressByFinger ? pressRow : rowOf(event.target);
                presses = event.detail > 1 && sameControl ? presses + 1 : 1;
                if (row < 0 || rows[row].gesture !== "click") {
                    return;
                }
                // A push button gives one click per press, as on the desktop;
                // on the schematic the program decides what each press of a
                // double or triple click does.
                const native = elements[row] instanceof HTMLButtonElement;
                program.click(row, native ? 1 : presses);
            }),
        );
        addEventListener(
            "pointerdown",
            guarded((event) => {
                hideBalloon();
                pressByFinger = byFinger(event);
                const row = pressByFinger ? fingerRow(event.clientX, event.clientY) : rowOf(event.target);
                sameControl = row === pressRow;
                pressRow = row;
                if (row < 0 || rows[row].gesture !== "press") {
                    return;
                }
                // Where it lands in the control, in layout pixels: inside it,
                // for a finger's press beside it.
                const c = rows[row];
                const box = elements[row].getBoundingClientRect();
                const inside = (at, from, size) =>
                    Math.min(Math.max(Math.floor((at - from) / scale), 0), size - 1);
                program.mouseDown(
                    row,
                    event.button,
                    event.shiftKey,
                    event.ctrlKey,
                    event.altKey,
                    inside(event.clientX, box.left, c.width),
                    inside(event.clientY, box.top, c.height),
                );
            }),
        );
        // Pressing anything but the answer box and its button, or the face
        // around them, leaves the focus where it is.
        addEventListener(
            "mousedown",
            guarded((event) => {
                const row = rowOf(event.target);
                if ((row >= 0 || isFace(event.target)) && (row < 0 || elements[row].tabIndex < 0)) {
                    event.preventDefault();
                }
            }),
        );
        screen.addEventListener("contextmenu", guarded((event) => event.preventDefault()));
        // The shortcuts: Alt+Shift and a letter, whatever the layout puts it on.
        addEventListener(
            "keydown",
            guarded((event) => {
                const letter = chordLetter(event);
                if (refusal.open || !letter) {
                    return;
                }
                const index = shortcuts.findIndex(
                    (keys) =>
                        keys.letter === letter &&
                        keys.alt === event.altKey &&
                        keys.shift === event.shiftKey &&
                        keys.control === event.ctrlKey,
                );
                if (index >= 0) {
                    event.preventDefault();
                    program.shortcut(index);
                }
            }),
        );
        screen.addEventListener(
            "pointermove",
            guarded((event) => {
                pointerX = event.clientX;
                pointerY = event.clientY;
                const row = rowOf(event.target);
                if (row === balloonRow) {
                    return;
                }
                balloonRow = row;
                hideBalloon();
                balloonTimer = setTimeout(showBalloonLater, 500);
            }),
        );
        screen.addEventListener(
            "pointerleave",
            guarded(() => {
                balloonRow = -1;
                hideBalloon();
            }),
        );
        // The program takes clicks again the moment the dialog goes: at once
        // on OK, before any click that may follow, and on the dialog's
        // close event however else it closed (Escape, the page stopping).
        // Told once a refusal; a close event that comes after a new refusal
        // has opened the dialog again is the old one's and tells nothing.
        refusalOk.addEventListener(
            "click",
            guarded(() => {
                refusal.close();
                refusalGone();
            }),
        );
        refusal.addEventListener(
            "close",
            guarded(() => {
                if (!refusal.open) {
                    refusalGone();
                }
            }),
        );
        // A press elsewhere in the dialog or around it leaves the focus on OK.
        refusal.addEventListener(
            "mousedown",
            guarded((event) => {
                if (event.target !== refusalOk) {
                    event.preventDefault();
                }
            }),
        );
        addEventListener("resize", guarded(fit));
        // Old Safari's media queries take no listener: they count at start.
        if (coarsePointer.addEventListener) {
            coarsePointer.addEventListener("change", guarded(fit));
            lessMotion.addEventListener("change", guarded(() => program.reduceMotion(lessMotion.matches)));
        }
    }

    // Whether the program has a refusal showing that it has not been told
    // is gone.
    let refusalShowing = false;
    function refusalGone() {
        if (refusalShowing) {
            refusalShowing = false;
            program.refusalClosed();
        }
    }

    // The letter of a shortcut's chord: the character the key gives, and
    // where that is no letter (macOS gives other characters with Option, a
    // dead key gives none) the letter the key bears on a QWERTY keyboard.
    function chordLetter(event) {
        if (/^[a-z]$/i.test(event.key)) {
            return event.key.toLowerCase();
        }
        const key = /^Key([A-Z])$/.exec(event.code);
        return key ? key[1].toLowerCase() : "";
    }

    // The decimal separator of the browser's language, for the result, as
    // the platform formats numbers in it.
    function decimalSeparator() {
        try {
            const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
            const decimal = parts.find((part) => part.type === "decimal");
            return decimal ? decimal.value : ".";
        } catch (error) {
            return "."; // a language the platform does not know
        }
    }

    // The site, which has a manifest, keeps a copy for use with no network
    // through its service worker (sw.js): not the page from a file, nor the
    // site in any frame, nor the site a learning platform hosts, whether in
    // its frame or in a window it opened (the platform serves the files and
    // may change them). Called once the page has started, so that this page
    // counts among the pages of its build: when a new build waits, this page
    // asks the waiting build whether it is the site's only page open; if so,
    // the new build takes over and this page loads again, all of it from the
    // new build, before the learner has done anything.
    function keepOffline(hosted) {
        if (
            !document.querySelector('link[rel="manifest"]') ||
            !("serviceWorker" in navigator) ||
            !/^https?:$/.test(location.protocol) ||
            window.parent !== window ||
            hosted
        ) {
            return;
        }
        const workers = navigator.serviceWorker;
        workers
            .register("sw.js")
            .then(
                guarded((registration) => {
                    if (!registration.waiting || !workers.controller) {
                        return;
                    }
                    const reload = guarded(() => location.reload());
                    workers.addEventListener("controllerchange", reload, { once: true });
                    const answer = new MessageChannel();
                    answer.port1.onmessage = guarded(({ data }) => {
                        // The document's mark says what the page was told
                        // (for whoever inspects it).
                        const takesOver = data === "take over";
                        document.documentElement.dataset.newBuild = takesOver ? "takes over" : "waits";
                        if (!takesOver) {
                            // Other pages of this build are open: the new one
                            // waits for the next opening with none.
                            workers.removeEventListener("controllerchange", reload);
                        }
                    });
                    registration.waiting.postMessage("may a new build take over?", [answer.port2]);
                }),
            )
            .catch(() => {});
    }

    function start(module) {
        program = new module.Program(view, decimalSeparator());
        document.title = program.windowCaption();
        for (const [name, value] of Object.entries(JSON.parse(module.colours()))) {
            document.documentElement.style.setProperty(`--${name}`, value);
        }
        const drawing = JSON.parse(module.drawing());
        layoutWidth = drawing.layoutWidth;
        layoutHeight = drawing.layoutHeight;
        touchReach = drawing.touchReach;
        uprightNarrowWidth = drawing.uprightNarrowWidth;
        document.documentElement.style.setProperty("--layout-width", `${layoutWidth}px`);
        document.documentElement.style.setProperty("--layout-height", `${layoutHeight}px`);
        document.documentElement.style.setProperty("--font-size", `${drawing.fontPixelHeight}px`);
        document.documentElement.style.setProperty("--bevel", `${drawing.bevel}px`);
        rows = JSON.parse(module.controlTable());
        shortcuts = JSON.parse(module.shortcuts());
        for (let row = 0; row < rows.length; ++row) {
            const c = rows[row];
            const element = create(row, c);
            elements.push(element);
            (c.parent >= 0 ? elements[c.parent] : screen).append(element);
        }
        fit();
        listen();
        program.start();
        // The link to a hosting learning platform, if any: it may resume the
        // run the platform kept, right after the start.
        // eslint-disable-next-line no-undef
        const hosted = connectPlatform(module, program, guarded);
        arm(program.timerInterval());
        // Where the system asks for less motion, the levels stay painted.
        program.reduceMotion(lessMotion.matches);
        const answer = elements.find((element) => element.tagName === "INPUT");
        answer.focus({ preventScroll: true });
        document.documentElement.dataset.ready = "true";
        keepOffline(hosted);
    }

    // Nothing to start where the guard already said why the program cannot run.
    if (stopped()) {
        return;
    }
    // The one-file page carries the program inline, packed (inflate.js); the
    // site has it beside.
    const inline = document.getElementById("wasm");
    const options = { onAbort: fail };
    // eslint-disable-next-line no-undef
    (inline ? unpackProgram(inline.textContent.trim()) : Promise.resolve(undefined))
        .then((binary) => {
            options.wasmBinary = binary;
            // eslint-disable-next-line no-undef
            return createMemoires(options);
        })
        .then(start)
        .catch(fail);
    // The guard's sign that this script ran through (the program's glue was there).
    window.memoiresScriptRan = true;
})();
