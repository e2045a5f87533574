// Checks that the page uses nothing the oldest browsers it supports lack,
// against the browsers' compatibility data: every script it runs through
// eslint-plugin-compat (the web APIs and the language's built-ins, and the
// syntax through the parser's ECMAScript version), its style sheet through
// doiuse. A use guarded by a check of the feature, with a fallback that
// works without it, is marked in the script itself with
// `eslint-disable-next-line compat/compat`; anything else fails.
//
// usage: node check.js TOOLS_DIR --script FILE... --style FILE...
// TOOLS_DIR holds node_modules installed from this folder's lock file.
"use strict";

const fs = require("fs");
const path = require("path");
const { createRequire } = require("module");

// The oldest browsers the page supports (the README names them): Safari 15.4
// on the Mac and on iOS and iPadOS (school iPads stay on iPadOS 15), the
// first Firefox with <dialog>, and the first Chromium that runs WebAssembly
// under the page's content security policy ('wasm-unsafe-eval').
const BROWSERS = ["safari 15.4", "ios_saf 15.4", "firefox 98", "chrome 97"];
// The newest syntax all of them parse.
const ECMA_VERSION = 2021;

function main() {
    const [tools, ...rest] = process.argv.slice(2);
    const files = { "--script": [], "--style": [] };
    let kind = null;
    for (const argument of rest) {
        if (argument in files) {
            kind = argument;
        } else if (kind) {
            files[kind].push(path.resolve(argument));
        } else {
            throw new Error(`${argument}: --script or --style first`);
        }
    }
    if (!tools || files["--script"].length + files["--style"].length === 0) {
        throw new Error("usage: node check.js TOOLS_DIR --script FILE... --style FILE...");
    }
    const load = createRequire(path.join(path.resolve(tools), "package.json"));
    return Promise.all([scripts(load, files["--script"]), styles(load, files["--style"])]).then(
        ([scriptFindings, styleFindings]) => {
            const findings = [...scriptFindings, ...styleFindings];
            for (const finding of findings) {
                console.log(finding);
            }
            const checked = [...files["--script"], ...files["--style"]].map((file) => path.basename(file));
            console.log(
                `${findings.length} finding(s) in ${checked.join(", ")} for ${BROWSERS.join(", ")}`,
            );
            return findings.length === 0;
        },
    );
}

function scripts(load, files) {
    if (files.length === 0) {
        return Promise.resolve([]);
    }
    const { ESLint } = load("eslint");
    const compat = load("eslint-plugin-compat");
    const eslint = new ESLint({
        // Every file is checked, wherever it lies.
        cwd: path.parse(files[0]).root,
        overrideConfigFile: true,
        overrideConfig: [
            {
                files: ["**/*.js", "**/*.in"],
                plugins: { compat },
                languageOptions: { ecmaVersion: ECMA_VERSION, sourceType: "script" },
                linterOptions: { reportUnusedDisableDirectives: "off" },
                settings: { browsers: BROWSERS, lintAllEsApis: true },
                rules: { "compat/compat": "error" },
            },
        ],
    });
    return Promise.all(
        files.map((file) => eslint.lintText(fs.readFileSync(file, "utf8"), { filePath: file })),
    ).then((results) =>
        results.flat().flatMap((result) =>
            result.messages.map(
                (message) =>
                    `${path.basename(result.filePath)}:${message.line}:${message.column}: ${message.message}` +
                    (message.ruleId ? ` (${message.ruleId})` : ""),
            ),
        ),
    );
}

// What the compatibility data calls partial support, for a property, where
// the missing part is one this page does not use: each test takes the
// declaration and says whether its value is of the supported part.
const SUPPORTED_PART = {
    // Missing: `overflow: clip` and the two-value form.
    "css-overflow": (declaration) => /^(hidden|auto|scroll|visible)$/.test(declaration.value),
    // Missing: clipping by a url() to an SVG element; a basic shape is supported.
    "css-clip-path": (declaration) => /^(inset|circle|ellipse|polygon)\(/.test(declaration.value),
    "css-masks": (declaration) =>
        declaration.prop === "clip-path" && /^(inset|circle|ellipse|polygon)\(/.test(declaration.value),
};

function styles(load, files) {
    const postcss = load("postcss");
    const doiuse = load("doiuse");
    const findings = [];
    return Promise.all(
        files.map((file) =>
            postcss([
                doiuse({
                    browsers: BROWSERS,
                    onFeatureUsage: (usage) => {
                        const supported = SUPPORTED_PART[usage.feature];
                        // Partial support everywhere it is not full: none lacks it.
                        const partial = !usage.featureData.missingData;
                        if (!(partial && supported && usage.usage.type === "decl" && supported(usage.usage))) {
                            findings.push(`${path.basename(file)}: ${usage.message}`);
                        }
                    },
                }),
            ])
                .process(fs.readFileSync(file, "utf8"), { from: file })
                .then((result) => result.css),
        ),
    ).then(() => findings);
}

main().then(
    (clean) => {
        process.exitCode = clean ? 0 : 1;
    },
    (error) => {
        console.error(error.message);
        process.exitCode = 2;
    },
);
