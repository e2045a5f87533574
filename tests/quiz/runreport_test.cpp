// What the questionnaire tells a host's report sink: the facts of each judged
// answer once its step is over, the score once the result is shown, and in
// correction mode only the changes, each followed by the new score.
#include "enginetest.h"

#include "quiz/runreport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using quiz::JudgedAnswer;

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

// Writes down each report as one line, and the question on screen when it
// came: a report comes once the step is over.
class RecordingReport : public quiz::RunReport {
public:
    explicit RecordingReport(const quiz::Questionnaire& quiz) : quiz_(quiz) {}
    void answerJudged(const JudgedAnswer& answer) override {
        answers.push_back(answer);
        lines.push_back("answer " + std::to_string(answer.question) + " " +
                        (answer.correct ? "correct" : "wrong") + " on " +
                        std::to_string(quiz_.questionNum()));
    }
    void resultShown(int tenths) override { lines.push_back("result " + std::to_string(tenths)); }

    std::vector<JudgedAnswer> answers;
    std::vector<std::string> lines;

private:
    const quiz::Questionnaire& quiz_;
};

class RunReportTest : public EngineTest {
protected:
    RunReportTest() { quiz.reportTo(&report); }

    void skipTo(int k) {
        while (quiz.questionNum() < k) {
            quiz.validateStep(true);
        }
    }

    RecordingReport report{quiz};
};

// One answer each: the facts the report gets for it.
TEST_F(RunReportTest, EachJudgedAnswer) {
    const struct Case {
        int k;
        bool good;
        const char* typed; // nullptr: as the answer key gives it
        JudgedAnswer expected;
    } cases[] = {
        {1, true, nullptr, {1, true, "5", "", true}},
        {1, false, nullptr, {1, true, "?5", "", false}},
        // As typed: the question compares it upper-cased.
        {10, true, "$3f", {10, true, "$3f", "", true}},
        // A typed answer whose bench is judged too: both.
        {12,
         true,
         nullptr,
         {12, true, "01101111", "A=001011 D=" + bits(startByte(bench::Chip::Mem1, 0x0B)), true}},
        // Judged on the bench: the address and the data bus as shown.
        {15,
         true,
         nullptr,
         {15, false, "", "A=010001 D=" + bits(startByte(bench::Chip::Mem1, 0x11)), true}},
        {16,
         false,
         nullptr,
         {16, false, "", "A=001010 D=" + bits(startByte(bench::Chip::Mem1, 0x0A)), false}},
        {33, true, nullptr, {33, false, "", "R/W=0", true}},
        {35,
         true,
         nullptr,
         {35, false, "", "A=010011 D=" + bits(startByte(bench::Chip::Mem1, 0x13)) + ", R/W=1",
          true}},
        {36, true, nullptr, {36, false, "", "Mem2 $03=11110000", true}},
        {42,
         false,
         nullptr,
         {42, false, "",
          "Mem1 $1E=01010100, Mem1 $1F=01010101, Mem2 $00=01010101, Mem2 $01=01010101, "
          "Mem2 $02=01010101",
          false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("question " + std::to_string(c.k));
        bench = bench::MemSystem();
        area = FakeArea();
        quiz::Questionnaire fresh{area, bench};
        RecordingReport sink{fresh};
        fresh.start();
        while (fresh.questionNum() < c.k) {
            fresh.validateStep(true);
        }
        fresh.reportTo(&sink);
        if (c.typed != nullptr) {
            area.text = c.typed;
        } else {
            answerkey::answer(c.k, c.good, bench, area.text);
        }
        fresh.validateStep(true);
        EXPECT_EQ(sink.answers, std::vector<JudgedAnswer>{c.expected});
        // Told once the next question is on screen; the result only after 42.
        const std::string after = c.k == quiz::questionCount ? "43" : std::to_string(c.k + 1);
        ASSERT_FALSE(sink.lines.empty());
        EXPECT_TRUE(sink.lines.front().ends_with(" on " + after)) << sink.lines.front();
        EXPECT_EQ(sink.lines.size(), c.k == quiz::questionCount ? 2U : 1U);
    }
}

// A whole run: 42 answers, then the score in tenths; a further press judges
// nothing.
TEST_F(RunReportTest, RunEndsOnTheScore) {
    answerUpTo(quiz::questionCount, [](int k) {
        return k != 2 && k != 14 && k != 16 && k != 29 && k != 33 && k != 38 && k != 42;
    });
    ASSERT_EQ(report.answers.size(), 42U);
    for (int k = 1; k <= quiz::questionCount; ++k) {
        EXPECT_EQ(report.answers[static_cast<std::size_t>(k - 1)].question, k);
    }
    EXPECT_EQ(report.lines.back(), "result 833");
    quiz.validateStep(true);
    EXPECT_EQ(report.lines.size(), 43U);
}

// In correction mode each changed verdict is told, followed by the corrected
// score; an unchanged one tells nothing.
TEST_F(RunReportTest, CorrectionReportsEachChange) {
    answerUpTo(quiz::questionCount, [](int k) {
        return k != 2 && k != 14 && k != 16 && k != 29 && k != 33 && k != 38 && k != 41 && k != 42;
    }); // 34 good: 81
    ASSERT_TRUE(quiz.enterCorrection(true, quiz::MouseButton::Left, 330));
    report.lines.clear();
    auto reopen = [this](int k) {
        quiz.goToDot((k - 1) * quiz::Questionnaire::dotPitch);
        ASSERT_EQ(quiz.questionNum(), k);
    };
    reopen(2);
    answerAndValidate(true); // red to lime: 35 good
    reopen(3);
    answerAndValidate(true); // lime again: nothing
    reopen(1);
    answerAndValidate(false); // lime to red: 34, then 33 good
    answerAndValidate(false);
    reopen(42);
    answerAndValidate(true); // the result again, told once
    EXPECT_EQ(report.lines, (std::vector<std::string>{
                                "answer 2 correct on 3",
                                "result 833",
                                "answer 1 wrong on 2",
                                "result 810",
                                "answer 2 wrong on 3",
                                "result 786",
                                "answer 42 correct on 43",
                                "result 810",
                            }));
}

} // namespace
