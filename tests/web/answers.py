"""The good answer to each of the 42 questions, as a learner gives it on the
page: what to type, and what to set on the bench before pressing "valider".
Read from tests/data/answers.txt, the one copy the engine's and the Qt
window's tests read too (tests/lib/answers.cpp); that file says what each
field means.
"""
import os

MEM2 = 0x20  # system address of Mem2 $00: A5 set
FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "answers.txt")


def _number(text):
    """Decimal, 0x hexadecimal or 0b binary, as the C++ reader takes them."""
    if text.startswith(("0x", "0b")):
        return int(text[2:], 16 if text[1] == "x" else 2)
    if text.isascii() and text.isdigit():
        return int(text, 10)
    raise ValueError("not a number: " + text)


def _load():
    key = {}
    with open(FILE, encoding="utf-8") as lines:
        for line, text in enumerate(lines, 1):
            fields = text.split("#", 1)[0].split()
            if not fields:
                continue
            try:
                entry = {}
                for field in fields[1:]:
                    name, _, value = field.partition("=")
                    if name == "type":
                        entry["text"] = value
                    elif name in ("address", "a5", "holding"):
                        entry[name] = _number(value)
                    elif name == "phase" and value in ("read", "write"):
                        entry["phase"] = value
                    elif name == "write":
                        addresses, _, byte = value.partition(":")
                        entry["writes"] = [(_number(a), _number(byte))
                                           for a in addresses.split(",")]
                    else:
                        raise ValueError("unknown field: " + field)
                key[_number(fields[0])] = entry
            except ValueError as error:
                raise ValueError("%s:%d: %s" % (FILE, line, error)) from None
    if sorted(key) != list(range(1, 43)):
        raise ValueError(FILE + ": not one line for each of the 42 questions")
    return key


KEY = _load()


def cell_value(text):
    """A cell's caption, "0 1 1 0  1 1 1 1", as its byte."""
    return int(text.replace(" ", ""), 2)


def answer(test, k, good, start_cells):
    """Answers question k on the page, right or wrong. A wrong answer is the
    good one with a bad text where one is typed, else the bench left one
    address line off, one written byte one bit off, or the other phase.
    `start_cells` maps each system address to its byte at start."""
    key = KEY[k]
    if "holding" in key:
        (address,) = [a for a, v in start_cells.items() if v == key["holding"]]
        key = dict(key, address=address)
    if "a5" in key:
        key = dict(key, address=(test.address() % MEM2) + key["a5"] * MEM2)
    typed = "text" in key
    if "address" in key:
        address = key["address"]
        test.set_address(address ^ 1 if not good and not typed else address)
    for i, (address, value) in enumerate(key.get("writes", [])):
        test.write_byte(address, value ^ 1 if not good and i == 0 else value)
    if "phase" in key:
        # Wrong only where nothing else is.
        other = not good and not typed and "address" not in key and "writes" not in key
        test.click("w" if (key["phase"] == "write") != other else "r")
    if typed:
        test.type_answer(key["text"] if good else "?" + key["text"])
    test.validate()
