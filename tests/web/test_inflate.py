"""The one file's WebAssembly unpacked (web/page/inflate.js) under node: by
the small inflate that browsers without DecompressionStream run (the
engines of the page's tests all have one, so it runs nowhere else in the
tests), and by DecompressionStream where node has it; each against data
packed as the build packs it (web/tools/assemble.py), in every kind of
DEFLATE block, and refusing damaged data."""

import base64
import json
import os
import pathlib
import random
import shutil
import struct
import subprocess
import sys
import unittest
import zlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "web" / "tools"))
from assemble import packed  # noqa: E402

# Runs unpackProgram on each case read from standard input, with or without
# DecompressionStream; prints each result as base64, or the error.
HARNESS = """
const fs = require("fs");
const vm = require("vm");
if (process.argv[2] === "fallback") {
    delete globalThis.DecompressionStream;
}
vm.runInThisContext(fs.readFileSync(process.argv[1], "utf8"));
const cases = JSON.parse(fs.readFileSync(0, "utf8"));
(async () => {
    const results = [];
    for (const text of cases) {
        try {
            results.push({ ok: Buffer.from(await unpackProgram(text)).toString("base64") });
        } catch (error) {
            results.push({ error: String(error) });
        }
    }
    console.log(JSON.stringify(results));
})();
"""


def deflated(data, level=9, strategy=zlib.Z_DEFAULT_STRATEGY):
    compressor = zlib.compressobj(level, zlib.DEFLATED, -15, 8, strategy)
    return struct.pack("<I", len(data)) + compressor.compress(data) + compressor.flush()


def mixed(*parts, strategy=zlib.Z_DEFAULT_STRATEGY):
    """Each part flushed to a byte boundary: a stored block, empty, after each
    Huffman one, where the bits read ahead must be given back."""
    compressor = zlib.compressobj(9, zlib.DEFLATED, -15, 8, strategy)
    body = b"".join(compressor.compress(part) + compressor.flush(zlib.Z_SYNC_FLUSH) for part in parts)
    return struct.pack("<I", sum(map(len, parts))) + body + compressor.flush()


def text(packed_bytes):
    return base64.b64encode(packed_bytes).decode()


class Unpacking(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        generator = random.Random(27)
        words = b" ".join(generator.choice([b"Mem1", b"case", b"adresse", b"bit", b"0x1F"]) for _ in range(20000))
        noise = bytes(generator.randrange(256) for _ in range(70000))
        wasm = pathlib.Path(os.environ["MEMOIRES_PAGE"]).parent / "site" / "memoires.wasm"
        program = wasm.read_bytes() if wasm.exists() else words
        pieces = [words[:n] for n in range(1, 400, 7)]
        # What each case holds, and its packing.
        cls.good = [
            ("as the build packs the program", program, packed(program, shutil.which("zopfli"))),
            ("as zlib packs the program", program, packed(program)),
            ("stored blocks only", noise[:1000] + program[:70000], deflated(noise[:1000] + program[:70000], 0)),
            ("fixed Huffman codes", words, deflated(words, 9, zlib.Z_FIXED)),
            ("dynamic Huffman codes", words, deflated(words, 9)),
            ("long runs: distance 1, length 258", b"a" * 100000 + b"b", deflated(b"a" * 100000 + b"b", 9, zlib.Z_RLE)),
            ("incompressible bytes", noise, deflated(noise)),
            ("Huffman and stored blocks in turn", words + noise + words, mixed(words, noise, words)),
            ("fixed and stored blocks in turn", b"".join(pieces), mixed(*pieces, strategy=zlib.Z_FIXED)),
            ("nothing", b"", deflated(b"")),
        ]
        whole = packed(program)
        fixed = bytearray(deflated(words, 9, zlib.Z_FIXED))
        fixed[4] |= 0b110  # block type 3, which does not exist
        cls.damaged = [
            ("cut short", whole[: len(whole) // 2]),
            ("its size one byte more", struct.pack("<I", len(program) + 1) + whole[4:]),
            ("its size one byte less", struct.pack("<I", len(program) - 1) + whole[4:]),
            ("a block of a type that does not exist", bytes(fixed)),
            ("no data after the size", whole[:4]),
        ]

    def unpack(self, texts, mode):
        run = subprocess.run(
            ["node", "-e", HARNESS, str(ROOT / "web" / "page" / "inflate.js"), mode],
            input=json.dumps(texts), capture_output=True, text=True, timeout=120, check=True,
        )
        return json.loads(run.stdout)

    def check(self, mode):
        results = self.unpack([text(p) for _, _, p in self.good] + [text(p) for _, p in self.damaged], mode)
        for (what, data, _), result in zip(self.good, results):
            with self.subTest(mode=mode, case=what):
                self.assertEqual(result, {"ok": base64.b64encode(data).decode()})
        for (what, _), result in zip(self.damaged, results[len(self.good):]):
            with self.subTest(mode=mode, damage=what):
                self.assertIn("error", result)

    def test_by_the_small_inflate(self):
        self.check("fallback")

    def test_by_decompression_stream(self):
        available = subprocess.run(
            ["node", "-e", "new DecompressionStream('deflate-raw')"], capture_output=True
        ).returncode == 0
        if not available:
            self.skipTest("this node has no DecompressionStream for raw DEFLATE")
        self.check("native")


if __name__ == "__main__":
    unittest.main()
