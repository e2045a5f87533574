// The window hands its questionnaire's reports to the host's sink: one run
// through the window's clicks, told to a recording sink. What is told and
// when is the questionnaire's (tests/quiz); the words a platform reads, the
// platform library's (tests/scorm).
#include "learner.h"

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

// The learner, with the host's sink handed in.
class ReportedLearner : public Learner {
public:
    ReportedLearner() { rules.reportTo(&report); }

    // The number the result label shows, written with a point.
    std::string shownResult() {
        std::string label = view.at(rows.questionLbl).caption;
        const std::string prefix = "Votre résultat : ";
        EXPECT_EQ(label.rfind(prefix, 0), 0U) << label;
        label = label.substr(prefix.size(), label.size() - prefix.size() - 2);
        std::replace(label.begin(), label.end(), ',', '.');
        return label;
    }

    RecordingReport report;
};

// A whole run: each answer told in order with the verdict its dot shows,
// the box as typed, then the score the result label shows.
TEST(RunReportWiring, AWholeRunThroughTheWindow) {
    const std::set<int> wrong = {2, 14, 16, 29, 33, 38, 42};
    ReportedLearner learner;
    learner.answerUpTo(quiz::questionCount, [&](int k) { return !wrong.contains(k); });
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
