// The one-file page carries its WebAssembly deflated (raw DEFLATE, after the
// unpacked size as four bytes, little-endian) and base64-encoded: a fifth
// smaller than the WebAssembly itself in base64, even once the whole file is
// gzipped. unpackProgram resolves with the WebAssembly, unpacked by the
// browser's DecompressionStream where it has one (it is native, so fastest),
// else by inflate() below: Safari before 16.4 and Firefox before 113 have
// none. The site serves the WebAssembly as it is and never runs this.
// Rejects on damaged data: the page then says the program did not load.
// eslint-disable-next-line no-unused-vars
function unpackProgram(text) {
    "use strict";
    const packed = atob(text);
    const input = new Uint8Array(packed.length);
    for (let i = 0; i < packed.length; ++i) {
        input[i] = packed.charCodeAt(i);
    }
    const size = input[0] | (input[1] << 8) | (input[2] << 16) | (input[3] << 24);
    const sized = (binary) => {
        if (binary.length !== size) {
            throw new Error("the program's WebAssembly is damaged");
        }
        return binary;
    };
    if (typeof DecompressionStream === "function") {
        // Feature-detected just above; inflate() is the fallback. Written to
        // and read from directly, each piece into its place in the result:
        // no Blob, whose reading goes through the browser's other process.
        // eslint-disable-next-line compat/compat
        const stream = new DecompressionStream("deflate-raw");
        const writer = stream.writable.getWriter();
        // Damaged data fails the reading below too: that is where it is told.
        writer.write(input.subarray(4)).catch(() => {});
        writer.close().catch(() => {});
        const reader = stream.readable.getReader();
        const out = new Uint8Array(size);
        let o = 0;
        const next = () =>
            reader.read().then(({ done, value }) => {
                if (done) {
                    return sized(out.subarray(0, o));
                }
                if (o + value.length > size) {
                    throw new Error("the program's WebAssembly is damaged");
                }
                out.set(value, o);
                o += value.length;
                return next();
            });
        return next();
    }
    return new Promise((resolve) => resolve(sized(inflate(input, size))));
}

// Raw DEFLATE from input[4] on, into `size` bytes; throws on damaged data.
function inflate(input, size) {
    "use strict";
    const out = new Uint8Array(size);
    let at = 4;
    let o = 0;
    let bitBuffer = 0;
    let bitCount = 0;

    const damaged = () => {
        throw new Error("the program's WebAssembly is damaged");
    };
    const bits = (n) => {
        while (bitCount < n) {
            if (at >= input.length) {
                damaged();
            }
            bitBuffer |= input[at++] << bitCount;
            bitCount += 8;
        }
        const value = bitBuffer & ((1 << n) - 1);
        bitBuffer >>>= n;
        bitCount -= n;
        return value;
    };
    // A canonical Huffman code as one lookup table indexed by the next
    // `longest` bits of input: each entry is symbol << 4 | code length, 0
    // where no code starts with those bits.
    const code = (lengths) => {
        let longest = 0;
        const count = new Uint16Array(16);
        for (const length of lengths) {
            ++count[length];
            longest = Math.max(longest, length);
        }
        const next = new Uint16Array(16);
        count[0] = 0;
        for (let length = 1, first = 0; length < 16; ++length) {
            first = (first + count[length - 1]) << 1;
            next[length] = first;
        }
        const table = new Uint16Array(1 << longest);
        lengths.forEach((length, symbol) => {
            if (length) {
                // Codes are read from the low bit up: reverse this one.
                let reversed = 0;
                for (let c = next[length]++, i = 0; i < length; ++i, c >>= 1) {
                    reversed = (reversed << 1) | (c & 1);
                }
                for (let i = reversed; i < table.length; i += 1 << length) {
                    table[i] = (symbol << 4) | length;
                }
            }
        });
        return { table, longest };
    };
    const decode = ({ table, longest }) => {
        while (bitCount < longest && at < input.length) {
            bitBuffer |= input[at++] << bitCount;
            bitCount += 8;
        }
        const entry = table[bitBuffer & ((1 << longest) - 1)];
        const length = entry & 15;
        if (!length || length > bitCount) {
            damaged();
        }
        bitBuffer >>>= length;
        bitCount -= length;
        return entry >> 4;
    };
    // Base lengths and distances, and their extra bits, for the 29 length
    // and 30 distance symbols.
    const lengthBase = [];
    const lengthExtra = [];
    for (let symbol = 0, base = 3; symbol < 28; ++symbol) {
        const extra = symbol < 8 ? 0 : (symbol >> 2) - 1;
        lengthBase.push(base);
        lengthExtra.push(extra);
        base += 1 << extra;
    }
    lengthBase.push(258);
    lengthExtra.push(0);
    const distanceBase = [];
    const distanceExtra = [];
    for (let symbol = 0, base = 1; symbol < 30; ++symbol) {
        const extra = symbol < 4 ? 0 : (symbol >> 1) - 1;
        distanceBase.push(base);
        distanceExtra.push(extra);
        base += 1 << extra;
    }

    for (let last = 0; !last; ) {
        last = bits(1);
        const type = bits(2);
        if (type === 0) {
            // Stored: from the next whole byte, a length, its complement, the bytes.
            bits(bitCount & 7);
            at -= bitCount >> 3;
            bitBuffer = bitCount = 0;
            const length = input[at] | (input[at + 1] << 8);
            if ((length ^ (input[at + 2] | (input[at + 3] << 8))) !== 0xffff || at + 4 + length > input.length || o + length > size) {
                damaged();
            }
            out.set(input.subarray(at + 4, at + 4 + length), o);
            at += 4 + length;
            o += length;
            continue;
        }
        let literals;
        let distances;
        if (type === 1) {
            const lengths = [];
            for (let symbol = 0; symbol < 288; ++symbol) {
                lengths.push(symbol < 144 ? 8 : symbol < 256 ? 9 : symbol < 280 ? 7 : 8);
            }
            literals = code(lengths);
            distances = code(new Array(30).fill(5));
        } else if (type === 2) {
            const literalCount = bits(5) + 257;
            const distanceCount = bits(5) + 1;
            const lengthCodeCount = bits(4) + 4;
            const lengthCodeLengths = new Array(19).fill(0);
            for (let i = 0; i < lengthCodeCount; ++i) {
                lengthCodeLengths[[16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15][i]] = bits(3);
            }
            const lengthCode = code(lengthCodeLengths);
            const lengths = [];
            while (lengths.length < literalCount + distanceCount) {
                const symbol = decode(lengthCode);
                if (symbol < 16) {
                    lengths.push(symbol);
                } else {
                    const [repeated, times] =
                        symbol === 16
                            ? [lengths.length ? lengths[lengths.length - 1] : damaged(), 3 + bits(2)]
                            : symbol === 17
                              ? [0, 3 + bits(3)]
                              : [0, 11 + bits(7)];
                    for (let i = 0; i < times; ++i) {
                        lengths.push(repeated);
                    }
                }
            }
            if (lengths.length > literalCount + distanceCount) {
                damaged();
            }
            literals = code(lengths.slice(0, literalCount));
            distances = code(lengths.slice(literalCount));
        } else {
            damaged();
        }
        for (;;) {
            let symbol = decode(literals);
            if (symbol < 256) {
                if (o >= size) {
                    damaged();
                }
                out[o++] = symbol;
            } else if (symbol === 256) {
                break;
            } else {
                symbol -= 257;
                if (symbol >= 29) {
                    damaged();
                }
                let length = lengthBase[symbol] + bits(lengthExtra[symbol]);
                const distanceSymbol = decode(distances);
                const distance = distanceBase[distanceSymbol] + bits(distanceExtra[distanceSymbol]);
                if (distanceSymbol >= 30 || distance > o || o + length > size) {
                    damaged();
                }
                for (; length > 0; --length, ++o) {
                    out[o] = out[o - distance];
                }
            }
        }
    }
    return out.subarray(0, o);
}
