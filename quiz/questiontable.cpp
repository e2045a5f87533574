/*
 * Holds the 42 fixed questions as one constant table and checks that table at compile time. Each
 * row gives the text, how the answer box comes with it, the accepted texts, their case rule and
 * the bench condition. The small constexpr builders below assemble each condition, so every row
 * stays a single expression. presentQuestion sets up the area from a row. judge first compares the
 * typed text with the row's accepted texts, then asks the row's BenchCheck whether the bench
 * holds. row is the only way into the table and requires k in 1..42.
 */
#include "quiz/questiontable.h"

#include "contract/precondition.h"

#include <algorithm>
#include <initializer_list>

namespace quiz {

namespace {

using bench::Chip;
using bench::Level;

// Every optional is empty and there are no cells, so holds returns true on any bench; rows that
// judge only the typed text use it.
constexpr BenchCheck noCheck{};

// An address written as six binary digits, A5 first, as the learners read it
// on the schematic. A malformed literal fails to compile.
consteval BenchCheck onAddress(std::string_view sixDigits) {
    // Reaching a throw ends constant evaluation, and a consteval call must always be constant, so
    // a wrong length or digit becomes a build error instead of a runtime one.
    if (sixDigits.size() != bench::addressBitCount) {
        throw "an address is six binary digits";
    }
    int value = 0;
    for (const char digit : sixDigits) {
        if (digit != '0' && digit != '1') {
            throw "an address is six binary digits";
        }
        // Shifts one binary place per digit, first digit highest: "001011" gives 0, 0, 1, 2, 5,
        // 11, so the first digit lands in bit 5, the bit that holds reads as A5.
        value = 2 * value + (digit - '0');
    }
    BenchCheck check;
    check.address = value;
    return check;
}

// Takes the check by value and returns the changed copy, so a phase can be added to an address
// check, as question 35 does.
constexpr BenchCheck withRw(BenchCheck check, Level level) {
    check.rw = level;
    return check;
}

// Fixes A5 alone and leaves the five lower address lines free, as the two questions that select
// one chip need.
constexpr BenchCheck a5At(Level level) {
    BenchCheck check;
    check.a5 = level;
    return check;
}

constexpr BenchCheck rwAt(Level level) {
    return withRw(noCheck, level);
}

// The post-increment puts the first condition at index 0. With more than maxCells (5) conditions,
// at throws during constant evaluation, so an oversized row fails to compile; question 42 uses all
// five.
constexpr BenchCheck cellsHold(std::initializer_list<CellCondition> conditions) {
    BenchCheck check;
    for (const CellCondition& condition : conditions) {
        check.cells.at(static_cast<std::size_t>(check.cellCount++)) = condition;
    }
    return check;
}

// One row per question, in order. Texts are kept whole on one line each and
// shown byte for byte as written: the double blank in question 1, the missing
// full stop of question 12, the grave accents standing for apostrophes and the
// "héxadécimal" spelling are on purpose. Do not correct them.
// clang-format off
constexpr std::array<QuestionDef, questionCount> questions{{
    {1, "Indiquer, ci-dessous,  le nombre de bits d'adresse que possède la mémoire Mem1.",
        AnswerField::Empty, {"5"}, AnswerCase::Exact, noCheck},
    {2, "Indiquer, ci-dessous, le nombre de bits composant le bus de données de Mem1.",
        AnswerField::Empty, {"8"}, AnswerCase::Exact, noCheck},
    {3, "Déterminer la capacité de la mémoire Mem1, exprimée en octets.",
        AnswerField::Empty, {"32"}, AnswerCase::Exact, noCheck},
    {4, "Déterminer la capacité de la mémoire Mem1, exprimée en bits.",
        AnswerField::Empty, {"256"}, AnswerCase::Exact, noCheck},
    {5, "Indiquer le nombre de bits composant le bus de données de la mémoire Mem2.",
        AnswerField::Empty, {"8"}, AnswerCase::Exact, noCheck},
    {6, "Indiquer la taille du bus d'adresse de \"Mem2\" (nombre de bits).",
        AnswerField::Empty, {"5"}, AnswerCase::Exact, noCheck},
    {7, "Déterminer la capacité de \"Mem2\", exprimée en bits.",
        AnswerField::Empty, {"256"}, AnswerCase::Exact, noCheck},
    {8, "Indiquer la taille du bus d'adresse du système complet, composé des deux mémoires (nombre de bits).",
        AnswerField::Empty, {"6"}, AnswerCase::Exact, noCheck},
    {9, "Déterminer la capacité mémoire du système, exprimée en octets.",
        AnswerField::Empty, {"64"}, AnswerCase::Exact, noCheck},
    {10, "Indiquer la valeur de l'adresse maximale du système, exprimée en héxadécimal.",
        AnswerField::Empty, {"3F", "$3F"}, AnswerCase::UpperCased, noCheck},
    {11, "Indiquer la valeur de l'adresse maximale du système, exprimée en décimal.",
        AnswerField::Empty, {"63"}, AnswerCase::Exact, noCheck},
    {12, "Imposer sur le bus d'adresse la valeur 001011. Indiquer alors, en binaire, la valeur présente sur le bus de données",
        AnswerField::Empty, {"01101111"}, AnswerCase::Exact, onAddress("001011")},
    {13, "Imposer sur le bus d'adresse la valeur 001100. Indiquer alors la valeur présente sur le bus de données. Exprimer la réponse en héxadécimal.",
        AnswerField::Empty, {"$3C", "3C"}, AnswerCase::UpperCased, onAddress("001100")},
    {14, "Imposer sur le bus d`adresse la valeur 100101. Indiquer alors la valeur présente sur le bus de données. Exprimer la réponse en décimal.",
        AnswerField::Empty, {"255"}, AnswerCase::Exact, onAddress("100101")},
    {15, "Afficher sur le bus de données l`octet mémorisé à l`adresse 010001.",
        AnswerField::Hidden, {}, AnswerCase::Exact, onAddress("010001")},
    {16, "Afficher sur le bus de données l`octet mémorisé à l`adresse 11.",
        AnswerField::Hidden, {}, AnswerCase::Exact, onAddress("001011")},
    {17, "Afficher sur le bus de données l`octet mémorisé à l`adresse 15.",
        AnswerField::Hidden, {}, AnswerCase::Exact, onAddress("001111")},
    {18, "Afficher sur le bus de données l`octet mémorisé à l`adresse 16.",
        AnswerField::Hidden, {}, AnswerCase::Exact, onAddress("010000")},
    {19, "Afficher sur le bus de données l`octet mémorisé à l`adresse $00 (hexadécimal). Indiquer la numéro de la mémoire (1 ou 2) qui est alors validée.",
        AnswerField::Empty, {"1"}, AnswerCase::Exact, onAddress("000000")},
    {20, "Afficher sur le bus de données l`octet mémorisé à l`adresse $1F (hexadécimal). Indiquer le numéro de la mémoire (1 ou 2) qui est alors validée.",
        AnswerField::Empty, {"1"}, AnswerCase::Exact, onAddress("011111")},
    {21, "Afficher sur le bus de données l`octet mémorisé à l`adresse $20 (hexadécimal). Indiquer le numéro de la mémoire (1 ou 2) qui est alors validée.",
        AnswerField::Empty, {"2"}, AnswerCase::Exact, onAddress("100000")},
    {22, "Afficher sur le bus de données l`octet mémorisé à l`adresse $3F (hexadécimal). Indiquer le numéro de la mémoire (1 ou 2) qui est alors validée.",
        AnswerField::Empty, {"2"}, AnswerCase::Exact, onAddress("111111")},
    {23, "Indiquer, ci-dessous, l'adresse la plus basse validant \"Mem1\". Exprimer la réponse en décimal.",
        AnswerField::Empty, {"0"}, AnswerCase::Exact, noCheck},
    {24, "Indiquer l'adresse la plus haute validant \"Mem1\". Exprimer la réponse en décimal.",
        AnswerField::Empty, {"31"}, AnswerCase::Exact, noCheck},
    {25, "Indiquer l'adresse la plus basse validant \"Mem2\". Exprimer la réponse en décimal.",
        AnswerField::Empty, {"32"}, AnswerCase::Exact, noCheck},
    {26, "Indiquer l'adresse la plus haute validant \"Mem2\". Exprimer la réponse en décimal.",
        AnswerField::Empty, {"63"}, AnswerCase::Exact, noCheck},
    {27, "Valider la mémoire \"Mem1\". Indiquer quel bit du bus d'adresse permet de réaliser cette opération.",
        AnswerField::PrefilledA, {"A5"}, AnswerCase::Exact, a5At(0)},
    {28, "Valider la mémoire \"Mem2\". Indiquer quel bit du bus d'adresse permet de réaliser cette opération.",
        AnswerField::PrefilledA, {"A5"}, AnswerCase::Exact, a5At(1)},
    {29, "Afficher sur le bus de données l'octet dont la valeur est 01110100 (binaire).",
        AnswerField::Hidden, {}, AnswerCase::Exact, onAddress("001000")},
    {30, "Afficher sur le bus de données l'octet dont la valeur est 85 (décimal).",
        AnswerField::Hidden, {}, AnswerCase::Exact, onAddress("001111")},
    {31, "Afficher sur le bus de données l'octet dont la valeur est $FF (hexadécimal).",
        AnswerField::Hidden, {}, AnswerCase::Exact, onAddress("100101")},
    {32, "Indiquer, ci-dessous, quel doit être le niveau logique de la broche R/W pour être en mode \"écriture mémoire\".",
        AnswerField::Empty, {"0"}, AnswerCase::Exact, noCheck},
    {33, "Passer en mode écriture mémoire.",
        AnswerField::Hidden, {}, AnswerCase::Exact, rwAt(0)},
    {34, "Ecrire en mémoire l'octet 01010101 à l'adresse 010010.",
        AnswerField::Hidden, {}, AnswerCase::Exact, cellsHold({{Chip::Mem1, 0x12, 0x55}})},
    {35, "Lire l'octet mémorisé à l'adresse $13.",
        AnswerField::Hidden, {}, AnswerCase::Exact, withRw(onAddress("010011"), 1)},
    {36, "Ecrire l'octet 11110000 à l'adresse $23.",
        AnswerField::Hidden, {}, AnswerCase::Exact, cellsHold({{Chip::Mem2, 0x03, 0xF0}})},
    {37, "Ecrire l'octet $FF à l'adresse la plus basse de \"Mem1\".",
        AnswerField::Hidden, {}, AnswerCase::Exact, cellsHold({{Chip::Mem1, 0x00, 0xFF}})},
    {38, "Ecrire l'octet $FF à l'adresse la plus haute de \"Mem1\".",
        AnswerField::Hidden, {}, AnswerCase::Exact, cellsHold({{Chip::Mem1, 0x1F, 0xFF}})},
    {39, "Ecrire l'octet $FF à l'adresse la plus basse de \"Mem2\".",
        AnswerField::Hidden, {}, AnswerCase::Exact, cellsHold({{Chip::Mem2, 0x00, 0xFF}})},
    {40, "Ecrire l'octet $FF à l'adresse la plus haute de \"Mem2\".",
        AnswerField::Hidden, {}, AnswerCase::Exact, cellsHold({{Chip::Mem2, 0x1F, 0xFF}})},
    {41, "Ecrire l'octet $00 dans la case mémoire $05 de \"Mem2\".",
        AnswerField::Hidden, {}, AnswerCase::Exact, cellsHold({{Chip::Mem2, 0x05, 0x00}})},
    {42, "Ecrire l`octet $55 aux adresses $1E à $22.",
        AnswerField::Hidden, {}, AnswerCase::Exact,
        cellsHold({{Chip::Mem1, 0x1E, 0x55}, {Chip::Mem1, 0x1F, 0x55},
                   {Chip::Mem2, 0x00, 0x55}, {Chip::Mem2, 0x01, 0x55}, {Chip::Mem2, 0x02, 0x55}})},
}};
// clang-format on

constexpr bool tableIsConsistent() {
    // Applies the table's rules row by row and reports false at the first row that breaks one.
    for (int i = 0; i < questionCount; ++i) {
        const QuestionDef& q = questions[static_cast<std::size_t>(i)];
        // The number must equal its 1-based position, because row(k) returns the element at k - 1
        // without searching.
        if (q.number != i + 1 || q.text.empty()) {
            return false;
        }
        // A hidden box cannot be read, and a shown one is always read.
        if ((q.field == AnswerField::Hidden) != q.accepted.empty()) {
            return false;
        }
        // Upper-casing applies only to a box that is read, so a row without accepted texts may not
        // ask for it.
        if (q.answerCase == AnswerCase::UpperCased && q.accepted.empty()) {
            return false;
        }
        // Indices are local to a chip, so the address $23 of question 36 is written as Mem2 $03,
        // not 0x23.
        for (const CellCondition& cell : q.check.cellConditions()) {
            if (cell.index < 0 || cell.index >= bench::cellsPerChip) {
                return false;
            }
        }
    }
    return true;
}
// A row that breaks any rule stops the build here.
static_assert(tableIsConsistent());

// Only a..z move, by the distance 'a' - 'A': 'f' becomes 'F'. Digits, '$' and the bytes of UTF-8
// accented letters come back unchanged.
constexpr char upperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Only the typed side is upper-cased, so an UpperCased row must list its texts in upper case. For
// example, "$3f" matches "$3F", but a lower-case accepted text could never match.
bool matches(std::string_view typed, std::string_view accepted, AnswerCase answerCase) {
    if (answerCase == AnswerCase::Exact) {
        return typed == accepted;
    }
    // Same as comparing normalise(typed), without copying a possibly long text.
    return typed.size() == accepted.size() &&
           std::equal(typed.begin(), typed.end(), accepted.begin(),
                      [](char t, char a) { return upperAscii(t) == a; });
}

} // namespace

// Each condition that is present is tried in turn, and the first one that fails gives false. For
// the address, bit i of the number is compared with the level of Ai. For 0b001011, A0, A1 and A3
// must be 1, and A2, A4 and A5 must be 0.
bool BenchCheck::holds(const bench::MemSystem& bench) const {
    if (address) {
        for (int bit = 0; bit < bench::addressBitCount; ++bit) {
            if (bench.addressBit(bit) != ((*address >> bit) & 1)) {
                return false;
            }
        }
    }
    if (a5 && bench.addressBit(5) != *a5) {
        return false;
    }
    if (rw && bench.rw() != *rw) {
        return false;
    }
    // all_of over an empty span is true, so a check naming no cell passes this last step.
    const auto required = cellConditions();
    return std::all_of(required.begin(), required.end(), [&](const CellCondition& c) {
        return bench.cell(c.chip, c.index) == c.value;
    });
}

// The check guards the array index; k - 1 turns the 1-based question number into a position.
const QuestionDef& QuestionTable::row(int k) {
    EXPECTS(k >= 1 && k <= questionCount);
    return questions[static_cast<std::size_t>(k - 1)];
}

// A Hidden row leaves the box's previous text in place. That is harmless because such a row has no
// accepted texts (the table rules enforce it), so judge never reads the box.
void QuestionTable::presentQuestion(int k, QuestionArea& area) {
    const QuestionDef& q = row(k);
    switch (q.field) {
    case AnswerField::Empty:
        area.setAnswerVisible(true);
        area.setAnswerText({});
        break;
    case AnswerField::PrefilledA:
        area.setAnswerVisible(true);
        area.setAnswerText("A");
        break;
    case AnswerField::Hidden:
        area.setAnswerVisible(false);
        break;
    }
    area.setQuestionText(std::string(q.text));
}

// When the row has accepted texts, the text is tried first, and a wrong text returns false without
// reading the bench. For example, on question 13 "3c" is upper-cased to "3C" and matches, and then
// the address lines must read 001100. On a Hidden row only the bench decides; with noCheck, only
// the text decides.
bool QuestionTable::judge(int k, std::string_view answerText, const bench::MemSystem& bench) {
    const QuestionDef& q = row(k);
    if (!q.accepted.empty()) {
        const auto list = q.accepted.list();
        const bool textIsRight = std::any_of(list.begin(), list.end(), [&](std::string_view a) {
            return matches(answerText, a, q.answerCase);
        });
        if (!textIsRight) {
            return false;
        }
    }
    return q.check.holds(bench);
}

// Copies the text and upper-cases the copy in place; matches makes the same comparison without the
// copy.
std::string QuestionTable::normalise(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), upperAscii);
    return result;
}

} // namespace quiz
