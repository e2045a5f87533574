// What the window's rules report to a course's gradebook, on a recording
// view: a record for each judged answer, the score once the result is shown,
// and in correction mode only the changes, each followed by the new score.
#include "../quiz/answerkey.h"
#include "recordingview.h"

#include "window/windowbehaviour.h"
#include "window/windowrows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using quiz::AnswerRecord;
using quiz::ScoreRecord;

// The data bus, or a byte, as eight digits, D7 first.
std::string bits(int byte) {
    std::string out;
    for (int bit = 7; bit >= 0; --bit) {
        out += static_cast<char>('0' + ((byte >> bit) & 1));
    }
    return out;
}

int startByte(bench::Chip chip, int index) {
    return bench::MemSystem::initialImage(chip)[static_cast<std::size_t>(index)];
}

// The window as a learner uses it: answers by clicking the schematic into
// the state the answer key gives and typing its text, then "valider".
class Learner {
public:
    explicit Learner(std::string masteryScore = {}) {
        rules.FormCreate();
        rules.setMasteryScore(std::move(masteryScore));
    }

    void answer(int k, bool good) {
        ASSERT_EQ(rules.questionnaire().questionNum(), k);
        bench::MemSystem wanted = rules.bench();
        std::string box = view.at(rows.repEdt).text;
        answerkey::answer(k, good, wanted, box);
        reach(wanted);
        view.at(rows.repEdt).text = box;
        rules.click(rows.validBtn);
    }

    void typeAndValidate(const std::string& text) {
        view.at(rows.repEdt).text = text;
        rules.click(rows.validBtn);
    }

    // Answers every question from the one on screen to the last, right
    // unless listed.
    void runThrough(const std::set<int>& wrong = {}) {
        for (int k = rules.questionnaire().questionNum(); k <= quiz::questionCount; ++k) {
            answer(k, !wrong.contains(k));
        }
    }

    // Presses "valider" on each question up to k - 1, so that question k is
    // on screen; the empty box gets them all wrong.
    void skipTo(int k) {
        while (rules.questionnaire().questionNum() < k) {
            rules.click(rows.validBtn);
        }
    }

    void openCorrection() {
        rules.mouseDown(rows.progressBar, quiz::MouseButton::Left, {.shift = true}, 330, 5);
        ASSERT_TRUE(rules.questionnaire().correctionMode());
    }

    void reopen(int k) {
        rules.mouseDown(rows.dots[static_cast<std::size_t>(k - 1)], quiz::MouseButton::Left, {}, 2,
                        2);
        ASSERT_EQ(rules.questionnaire().questionNum(), k);
    }

    // The number the result label shows, written with a point.
    std::string shownResult() {
        std::string label = view.at(rows.questionLbl).caption;
        const std::string prefix = "Votre résultat : ";
        EXPECT_EQ(label.rfind(prefix, 0), 0U) << label;
        label = label.substr(prefix.size(), label.size() - prefix.size() - 2);
        std::replace(label.begin(), label.end(), ',', '.');
        return label;
    }

    // The reports, in the order the view heard them.
    std::vector<std::string> reports() const {
        std::vector<std::string> out;
        for (const std::string& call : view.calls) {
            if (call.starts_with("answer ") || call.starts_with("score ")) {
                out.push_back(call);
            }
        }
        return out;
    }

    RecordingView view;
    window::WindowBehaviour rules{view, ","}; // a French window: "83,3"
    const window::WindowRows rows;

private:
    // Clicks the bench into `target`: each cell that differs written in
    // turn, then the address in read phase, then the phase.
    void reach(const bench::MemSystem& target) {
        for (const bench::Chip chip : {bench::Chip::Mem1, bench::Chip::Mem2}) {
            for (int index = 0; index < bench::cellsPerChip; ++index) {
                const int value = target.cell(chip, index);
                if (rules.bench().cell(chip, index) != value) {
                    setAddress((chip == bench::Chip::Mem2 ? bench::cellsPerChip : 0) + index);
                    rules.wClick();
                    for (int bit = 0; bit < bench::dataBitCount; ++bit) {
                        if (rules.bench().dataBit(bit) != ((value >> bit) & 1)) {
                            rules.dataBitClick(bit);
                        }
                    }
                }
            }
        }
        setAddress(target.systemAddress());
        if (target.rw() == 0) {
            rules.wClick();
        }
        ASSERT_EQ(rules.bench(), target);
    }

    void setAddress(int systemAddress) {
        rules.rClick();
        for (int bit = 0; bit < bench::addressBitCount; ++bit) {
            if (rules.bench().addressBit(bit) != ((systemAddress >> bit) & 1)) {
                rules.addressBitClick(bit);
            }
        }
    }
};

// One answer each: the record the gradebook gets for it.
TEST(GradebookReports, EachJudgedAnswer) {
    const struct Case {
        int k;
        bool good;
        const char* typed; // nullptr: as the answer key gives it
        AnswerRecord expected;
    } cases[] = {
        {1, true, nullptr, {"q01", "fill-in", "5", "correct"}},
        {1, false, nullptr, {"q01", "fill-in", "?5", "wrong"}},
        // As typed: the question compares it upper-cased.
        {10, true, "$3f", {"q10", "fill-in", "$3f", "correct"}},
        // A typed answer whose bench is right too.
        {12, true, nullptr, {"q12", "fill-in", "01101111", "correct"}},
        // Judged on the bench: the address and the data bus as shown.
        {15,
         true,
         nullptr,
         {"q15", "performance", "A=010001 D=" + bits(startByte(bench::Chip::Mem1, 0x11)),
          "correct"}},
        {16,
         false,
         nullptr,
         {"q16", "performance", "A=001010 D=" + bits(startByte(bench::Chip::Mem1, 0x0A)), "wrong"}},
        {33, true, nullptr, {"q33", "performance", "R/W=0", "correct"}},
        {35,
         true,
         nullptr,
         {"q35", "performance",
          "A=010011 D=" + bits(startByte(bench::Chip::Mem1, 0x13)) + ", R/W=1", "correct"}},
        {36, true, nullptr, {"q36", "performance", "Mem2 $03=11110000", "correct"}},
        {42,
         false,
         nullptr,
         {"q42", "performance",
          "Mem1 $1E=01010100, Mem1 $1F=01010101, Mem2 $00=01010101, Mem2 $01=01010101, "
          "Mem2 $02=01010101",
          "wrong"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("question " + std::to_string(c.k));
        Learner learner;
        learner.skipTo(c.k);
        learner.view.answers.clear();
        if (c.typed != nullptr) {
            learner.typeAndValidate(c.typed);
        } else {
            learner.answer(c.k, c.good);
        }
        EXPECT_EQ(learner.view.answers, std::vector<AnswerRecord>{c.expected});
        if (c.k < quiz::questionCount) {
            EXPECT_TRUE(learner.view.scores.empty()); // no score before the result
        }
    }
}

// A response is cut to 255 characters, between two characters: an accented
// letter is one character of two bytes, an emoji two of four bytes.
TEST(GradebookReports, LongAnswersAreCutBetweenCharacters) {
    const std::string e = "é";
    const std::string emoji = "😀";
    auto times = [](const std::string& piece, int count) {
        std::string out;
        for (int i = 0; i < count; ++i) {
            out += piece;
        }
        return out;
    };
    const struct Case {
        std::string typed;
        std::string kept;
    } cases[] = {
        {std::string(255, 'x'), std::string(255, 'x')},
        {std::string(300, 'x'), std::string(255, 'x')},
        {times(e, 300), times(e, 255)}, // 510 bytes
        {std::string(254, 'x') + e + "y", std::string(254, 'x') + e},
        {std::string(253, 'x') + emoji + "y", std::string(253, 'x') + emoji},
        {std::string(254, 'x') + emoji, std::string(254, 'x')}, // no half emoji
        {times(emoji, 200), times(emoji, 127)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.size());
        Learner learner;
        learner.typeAndValidate(c.typed);
        ASSERT_EQ(learner.view.answers.size(), 1U);
        EXPECT_EQ(learner.view.answers[0].response, c.kept);
        EXPECT_EQ(learner.view.answers[0].result, "wrong");
    }
}

// A whole run: 42 answers, then one score with the digits the window shows
// and a point; passed or failed only when the platform gives a mastery score.
TEST(GradebookReports, RunEndsOnTheScore) {
    std::set<int> allButFirst;
    for (int k = 2; k <= quiz::questionCount; ++k) {
        allButFirst.insert(k);
    }
    const struct Case {
        std::set<int> wrong;
        std::string mastery;
        ScoreRecord expected;
    } cases[] = {
        {{}, "", {"100", "0", "100", "completed"}},
        {allButFirst, "", {"2.4", "0", "100", "completed"}},
        {{2, 14, 16, 29, 33, 38, 42}, "", {"83.3", "0", "100", "completed"}},
        {{2, 14, 16, 29, 33, 38, 42}, "80", {"83.3", "0", "100", "passed"}},
        {{2, 14, 16, 29, 33, 38, 42}, "83.3", {"83.3", "0", "100", "passed"}},
        {{2, 14, 16, 29, 33, 38, 42}, "83.31", {"83.3", "0", "100", "failed"}},
        {{2, 14, 16, 29, 33, 38, 42, 41}, "80", {"81", "0", "100", "passed"}},
        {{2, 14, 16, 29, 33, 38, 42, 41, 40}, "80", {"78.6", "0", "100", "failed"}},
        {allButFirst, "80", {"2.4", "0", "100", "failed"}},
        {{}, "100", {"100", "0", "100", "passed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.raw + " against \"" + c.mastery + "\"");
        Learner learner(c.mastery);
        learner.runThrough(c.wrong);
        ASSERT_EQ(learner.view.answers.size(), 42U);
        for (int k = 1; k <= quiz::questionCount; ++k) {
            const AnswerRecord& a = learner.view.answers[static_cast<std::size_t>(k - 1)];
            EXPECT_EQ(a.id, quiz::gradebook::questionId(k));
            EXPECT_EQ(a.result, c.wrong.contains(k) ? "wrong" : "correct");
        }
        EXPECT_EQ(learner.view.scores, std::vector<ScoreRecord>{c.expected});
        EXPECT_EQ(learner.shownResult(), c.expected.raw);
        // The score comes after the last answer, and nothing after it.
        EXPECT_TRUE(learner.reports().back().starts_with("score "));
        // Pressing "valider" once more judges nothing.
        learner.rules.click(learner.rows.validBtn);
        EXPECT_EQ(learner.view.answers.size(), 42U);
        EXPECT_EQ(learner.view.scores.size(), 1U);
    }
}

// In correction mode each changed verdict is a new record of that question,
// followed by the corrected score; an unchanged one reports nothing.
TEST(GradebookReports, CorrectionReportsEachChange) {
    Learner learner("80");
    learner.runThrough({2, 14, 16, 29, 33, 38, 41, 42}); // 34 good: 81
    learner.openCorrection();
    learner.view.calls.clear();
    learner.view.answers.clear();
    learner.view.scores.clear();

    learner.reopen(2);
    learner.answer(2, true); // red to lime: 35 good
    learner.reopen(3);
    learner.answer(3, true); // lime again: nothing
    learner.reopen(1);
    learner.answer(1, false); // lime to red: 34, then 33 good
    learner.answer(2, false);
    learner.reopen(42);
    learner.answer(42, true); // the result again, reported once

    EXPECT_EQ(learner.reports(),
              (std::vector<std::string>{
                  "answer -1 q02|fill-in|8|correct",
                  "score -1 83.3|0|100|passed",
                  "answer -1 q01|fill-in|?5|wrong",
                  "score -1 81|0|100|passed",
                  "answer -1 q02|fill-in|?8|wrong",
                  "score -1 78.6|0|100|failed",
                  "answer -1 q42|performance|Mem1 $1E=01010101, Mem1 $1F=01010101, Mem2 "
                  "$00=01010101, Mem2 $01=01010101, Mem2 $02=01010101|correct",
                  "score -1 81|0|100|passed",
              }));
    EXPECT_EQ(learner.shownResult(), "81");
}

} // namespace
