// The window hands its questionnaire's reports to the host's sink: one run
// through the window's clicks, told to a recording sink. What is told and
// when is the questionnaire's (tests/quiz); the words a platform reads, the
// platform library's (tests/scorm).
#include "../quiz/answerkey.h"
#include "recordingview.h"

#include "quiz/runreport.h"
#include "window/windowbehaviour.h"
#include "window/windowrows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

class RecordingReport : public quiz::RunReport {
public:
    void answerJudged(const quiz::JudgedAnswer& answer) override { answers.push_back(answer); }
    void resultShown(int tenths) override { results.push_back(tenths); }

    std::vector<quiz::JudgedAnswer> answers;
    std::vector<int> results;
};

// The window as a learner uses it: answers by clicking the schematic into
// the state the answer key gives and typing its text, then "valider".
class Learner {
public:
    Learner() {
        rules.FormCreate();
        rules.reportTo(&report);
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
    // Answers every question from the one on screen to the last, right
    // unless listed.
    void runThrough(const std::set<int>& wrong = {}) {
        for (int k = rules.questionnaire().questionNum(); k <= quiz::questionCount; ++k) {
            answer(k, !wrong.contains(k));
        }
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

    RecordingView view;
    RecordingReport report;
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

// A whole run: each answer told in order with the verdict its dot shows,
// the box as typed, then the score the result label shows.
TEST(RunReportWiring, AWholeRunThroughTheWindow) {
    const std::set<int> wrong = {2, 14, 16, 29, 33, 38, 42};
    Learner learner;
    learner.runThrough(wrong);
    ASSERT_EQ(learner.report.answers.size(), 42U);
    for (int k = 1; k <= quiz::questionCount; ++k) {
        const quiz::JudgedAnswer& a = learner.report.answers[static_cast<std::size_t>(k - 1)];
        EXPECT_EQ(a.question, k);
        EXPECT_EQ(a.correct, !wrong.contains(k)) << k;
    }
    EXPECT_EQ(learner.report.answers[0].text, "5"); // the box as typed
    EXPECT_EQ(learner.report.results, std::vector<int>{833});
    EXPECT_EQ(learner.shownResult(), "83.3");
}

} // namespace
