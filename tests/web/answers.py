"""The good answer to each of the 42 questions, as a learner gives it on the
page: what to type, and what to set on the bench before pressing "valider".
Worked out from what each question asks, like the engine tests' answer key
(tests/quiz/answerkey.cpp), which it follows question for question.
"""

MEM2 = 0x20  # system address of Mem2 $00: A5 set


def typed(text):
    return {"text": text}


def typed_at(text, address):
    return {"text": text, "address": address}


def show(address):
    return {"address": address}


def write(addresses, value):
    return {"writes": [(a, value) for a in addresses]}


KEY = {
    1: typed("5"),  # Mem1 has 32 cells: 5 address bits
    2: typed("8"),
    3: typed("32"),
    4: typed("256"),  # 32 x 8
    5: typed("8"),
    6: typed("5"),
    7: typed("256"),
    8: typed("6"),  # A0..A5
    9: typed("64"),
    10: typed("3F"),  # 63
    11: typed("63"),
    12: typed_at("01101111", 0b001011),  # Mem1 $0B holds $6F
    13: typed_at("$3C", 0b001100),  # Mem1 $0C holds $3C
    14: typed_at("255", 0b100101),  # Mem2 $05 holds $FF
    15: show(0b010001),
    16: show(11),
    17: show(15),
    18: show(16),
    19: typed_at("1", 0x00),
    20: typed_at("1", 0x1F),
    21: typed_at("2", 0x20),
    22: typed_at("2", 0x3F),
    23: typed("0"),
    24: typed("31"),
    25: typed("32"),
    26: typed("63"),
    # Mem1's chip select is A5 itself, active low; the other lines do not matter.
    27: {"text": "A5", "a5": 0},
    28: {"text": "A5", "a5": 1},
    # The one cell of the start images holding the byte.
    29: {"holding": 0b01110100},
    30: {"holding": 85},
    31: {"holding": 0xFF},
    32: typed("0"),
    33: {"write_phase": True},
    34: write([0b010010], 0b01010101),
    35: show(0x13),  # and back in read phase
    36: write([0x23], 0b11110000),
    37: write([0x00], 0xFF),
    38: write([0x1F], 0xFF),
    39: write([0x20], 0xFF),
    40: write([0x3F], 0xFF),
    41: write([MEM2 + 0x05], 0x00),
    42: write([0x1E, 0x1F, 0x20, 0x21, 0x22], 0x55),
}


def cell_value(text):
    """A cell's caption, "0 1 1 0  1 1 1 1", as its byte."""
    return int(text.replace(" ", ""), 2)


def answer(test, k, good, start_cells):
    """Answers question k on the page, right or wrong. A wrong answer is the
    good one with a bad text where one is typed, else the bench left one
    address line off. `start_cells` maps each system address to its byte at
    start."""
    key = KEY[k]
    if "holding" in key:
        (address,) = [a for a, v in start_cells.items() if v == key["holding"]]
        key = show(address)
    if "a5" in key:
        key = dict(key, address=(test.address() % MEM2) + key["a5"] * MEM2)
    if "address" in key:
        address = key["address"]
        miss = not good and "text" not in key
        test.set_address(address ^ 1 if miss else address)
    for i, (address, value) in enumerate(key.get("writes", [])):
        test.write_byte(address, value ^ 1 if not good and i == 0 else value)
    if key.get("write_phase"):
        test.click("w" if good else "r")
    if "text" in key:
        test.type_answer(key["text"] if good else "?" + key["text"])
    test.validate()
