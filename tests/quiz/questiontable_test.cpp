#include "answerkey.h"
#include "benchdriver.h"
#include "contractviolations.h"
#include "fakearea.h"

#include "quiz/questiontable.h"

#include "deathtest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using bench::MemSystem;
using benchdriver::setAddress;
using benchdriver::writeByte;
using quiz::QuestionTable;

// Each question, on a fresh bench: the right answer in the right state is good,
// a wrong text is bad, and each wrong bench state is bad even with the right text.
TEST(QuestionTableJudge, EveryQuestionAgainstItsKey) {
    for (int k = 1; k <= quiz::questionCount; ++k) {
        SCOPED_TRACE("question " + std::to_string(k));
        const answerkey::Key& key = answerkey::key(k);
        // A hidden box is not read: any leftover text will do.
        const std::string right = key.typed ? key.text : "texte resté dans la case";

        MemSystem bench;
        key.reach(bench);
        EXPECT_TRUE(QuestionTable::judge(k, right, bench));
        if (key.typed) {
            for (const std::string& wrong :
                 {std::string{}, key.text + " ", " " + key.text, "0" + key.text, key.text + "0"}) {
                EXPECT_FALSE(QuestionTable::judge(k, wrong, bench)) << '"' << wrong << '"';
            }
        }
        for (std::size_t m = 0; m < key.misses.size(); ++m) {
            MemSystem missed;
            key.misses[m](missed);
            EXPECT_FALSE(QuestionTable::judge(k, right, missed)) << "miss " << m;
        }
    }
}

// The questions with no bench check are good on any bench state.
TEST(QuestionTableJudge, TextOnlyQuestionsIgnoreTheBench) {
    MemSystem scrambled;
    writeByte(scrambled, 0x2A, 0x5A);
    for (int k = 1; k <= quiz::questionCount; ++k) {
        const answerkey::Key& key = answerkey::key(k);
        if (key.typed && key.misses.empty()) {
            EXPECT_TRUE(QuestionTable::judge(k, key.text, scrambled)) << "question " << k;
        }
    }
}

struct EdgeCase {
    int k;
    std::string text;
    int address; // the bus is set here first, in read phase
    bool good;
};

TEST(QuestionTableJudge, TypedAnswerEdgeCases) {
    const std::vector<EdgeCase> cases{
        {1, "5", 0, true},
        {1, "5 ", 0, false},
        {1, "05", 0, false},
        {1, "", 0, false},
        {1, std::string("5\0", 2), 0, false},
        // Questions 10 and 13 take the hexadecimal digits in either case...
        {10, "3F", 0, true},
        {10, "$3F", 0, true},
        {10, "3f", 0, true},
        {10, "$3f", 0, true},
        {10, "0x3F", 0, false},
        {10, "3Fh", 0, false},
        {10, "3F ", 0, false},
        {13, "3c", 0b001100, true},
        {13, "$3c", 0b001100, true},
        {13, "3C", 0b001100, true},
        {13, "3c", 0b001101, false},
        {13, "$3C", 0b101100, false},
        // ...but question 27 wants "A5" exactly.
        {27, "A5", 0b000000, true},
        {27, "a5", 0b000000, false},
        {27, "A", 0b000000, false},
        {27, "A5", 0b100000, false},
        // The right byte read at the wrong address is still wrong.
        {12, "01101111", 0b001011, true},
        {12, "01101111", 0b001111, false},
        {12, "1101111", 0b001011, false},
        {14, "255", 0b100101, true},
        {14, "255", 0b000101, false},
    };
    for (const EdgeCase& c : cases) {
        MemSystem bench;
        setAddress(bench, c.address);
        EXPECT_EQ(QuestionTable::judge(c.k, c.text, bench), c.good)
            << "question " << c.k << " \"" << c.text << "\" at " << c.address;
    }
}

TEST(QuestionTableJudge, ReadingNeedsTheReadPhaseBack) {
    MemSystem bench;
    writeByte(bench, 0x13, 0xA5); // still in write phase on $13
    EXPECT_FALSE(QuestionTable::judge(35, "", bench));
    bench.selectRead();
    EXPECT_TRUE(QuestionTable::judge(35, "", bench));
}

// Question 42 spans the end of Mem1 and the start of Mem2: two memory selections.
TEST(QuestionTableJudge, FiveCellsAcrossBothMemories) {
    MemSystem bench;
    for (const int address : {0x1E, 0x1F, 0x20, 0x21}) {
        writeByte(bench, address, 0x55);
        EXPECT_FALSE(QuestionTable::judge(42, "", bench)) << "up to " << address;
    }
    writeByte(bench, 0x22, 0x55);
    EXPECT_TRUE(QuestionTable::judge(42, "", bench));
    // The neighbours outside the range do not matter.
    writeByte(bench, 0x1D, 0x55);
    writeByte(bench, 0x23, 0x00);
    EXPECT_TRUE(QuestionTable::judge(42, "", bench));
}

// Whatever bytes the box holds, judging is a plain comparison that changes nothing.
TEST(QuestionTableJudge, ArbitraryBytesAreJustWrong) {
    const std::vector<std::string> texts{
        std::string(1 << 20, '5'), std::string(1 << 20, 'f'), std::string("\xff\xfe\x80", 3),
        std::string("\0", 1),      std::string("3F\0", 3),    "A5\xc3",
    };
    MemSystem bench;
    const MemSystem before = bench;
    for (int k = 1; k <= quiz::questionCount; ++k) {
        if (!answerkey::key(k).typed) {
            continue;
        }
        for (const std::string& text : texts) {
            EXPECT_FALSE(QuestionTable::judge(k, text, bench)) << "question " << k;
        }
    }
    EXPECT_EQ(bench, before);
}

TEST(QuestionTableNormalise, UpperCasesAsciiLettersOnly) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"3f", "3F"},
        {"$3c", "$3C"},
        {"azAZ09 `{@[", "AZAZ09 `{@["},
        {"", ""},
        {"éèà ça", "éèà çA"},
        {std::string("a\0b\xff", 4), std::string("A\0B\xff", 4)},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(QuestionTable::normalise(in), out) << in;
    }
}

TEST(QuestionTablePresent, BoxModeBeforeLabel) {
    struct Case {
        int k;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases{
        {1, {"box shown", "box text=", "label=" + std::string(QuestionTable::row(1).text)}},
        {27, {"box shown", "box text=A", "label=" + std::string(QuestionTable::row(27).text)}},
        {15, {"box hidden", "label=" + std::string(QuestionTable::row(15).text)}},
    };
    for (const Case& c : cases) {
        FakeArea area;
        area.text = "ancien texte";
        QuestionTable::presentQuestion(c.k, area);
        EXPECT_EQ(area.calls, c.calls) << "question " << c.k;
    }
    FakeArea area;
    area.text = "255";
    QuestionTable::presentQuestion(15, area);
    EXPECT_EQ(area.text, "255") << "a hidden box keeps its text";
}

// The box modes of the whole run, as the learner meets them.
TEST(QuestionTablePresent, BoxModeOfEachQuestion) {
    for (int k = 1; k <= quiz::questionCount; ++k) {
        FakeArea area;
        area.text = "x";
        QuestionTable::presentQuestion(k, area);
        const bool hidden = !answerkey::key(k).typed;
        const std::string shownText = (k == 27 || k == 28) ? "A" : "";
        EXPECT_EQ(area.answerVisible, !hidden) << "question " << k;
        EXPECT_EQ(area.text, hidden ? "x" : shownText) << "question " << k;
        EXPECT_EQ(area.label, QuestionTable::row(k).text);
    }
}

bool validUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t n = c < 0x80           ? 1
                              : (c >> 5) == 0x6  ? 2
                              : (c >> 4) == 0xE  ? 3
                              : (c >> 3) == 0x1E ? 4
                                                 : 0;
        if (n == 0 || i + n > s.size()) {
            return false;
        }
        for (std::size_t j = 1; j < n; ++j) {
            if ((static_cast<unsigned char>(s[i + j]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += n;
    }
    return true;
}

// Each text goes byte for byte into the question label and to screen
// readers. A row pasted in another encoding, a stray control character or
// line break, a blank at either end, or a row pasted over its neighbour
// would all reach the learner.
TEST(QuestionTableTexts, EachIsItsOwnLineOfPrintableUtf8) {
    std::set<std::string_view> seen;
    for (int k = 1; k <= quiz::questionCount; ++k) {
        const std::string_view text = QuestionTable::row(k).text;
        SCOPED_TRACE("question " + std::to_string(k));
        EXPECT_TRUE(validUtf8(text));
        EXPECT_EQ(std::count_if(text.begin(), text.end(),
                                [](unsigned char c) { return c < 0x20 || c == 0x7F; }),
                  0);
        EXPECT_FALSE(text.empty() || text.front() == ' ' || text.back() == ' ') << text;
        EXPECT_TRUE(seen.insert(text).second) << "the text of an earlier question: " << text;
    }
}

TEST(QuestionTableDeathTest, QuestionNumberOutOfRange) {
    SKIP_UNLESS_DEATH_TESTS_RUN();
    MemSystem bench;
    FakeArea area;
    expectEachViolatesTheContract({
        VIOLATION(QuestionTable::row(0)),
        VIOLATION(QuestionTable::row(43)),
        VIOLATION(QuestionTable::presentQuestion(0, area)),
        VIOLATION(QuestionTable::judge(43, "5", bench)),
    });
}

} // namespace
