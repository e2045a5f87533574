// A run kept as text and resumed: a run played on one window, its text
// resumed on a fresh window, must show the same thing on every control and
// carry on alike; a text that is not whole, valid and reachable changes
// nothing.
#include "learner.h"

#include "window/controltable.h"
#include "window/runstate.h"
#include "window/windowbehaviour.h"
#include "window/windowrows.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using quiz::DotState;

// The learner, with the presses a run kept and resumed goes through.
class RunLearner : public Learner {
public:
    void validate() { rules.click(rows.validBtn); }
    void hintButton() { rules.click(rows.textBtn); }
    void gesture() {
        rules.mouseDown(rows.progressBar, quiz::MouseButton::Left, {.shift = true}, 330, 5);
    }
    void reopen(int k) {
        rules.mouseDown(rows.dots[static_cast<std::size_t>(k - 1)], quiz::MouseButton::Left, {}, 2,
                        2);
    }
};

bool everyThird(int k) {
    return k % 3 != 0;
}

// Every control as the two views show it, the hint balloons, the readers of
// the rules, the press actions a screen reader offers. A hidden answer box
// shows no text: the text it keeps is never read, and a resumed window does
// not keep it.
void expectSameWindow(RunLearner& live, RunLearner& resumed) {
    const auto table = window::controlTable();
    for (int row = 0; row < static_cast<int>(table.size()); ++row) {
        SCOPED_TRACE(table[static_cast<std::size_t>(row)].name);
        RecordingView::Control shown = live.view.at(row);
        RecordingView::Control again = resumed.view.at(row);
        if (row == live.rows.repEdt && !shown.visible) {
            shown.text = again.text;
        }
        EXPECT_EQ(shown.caption, again.caption);
        EXPECT_EQ(shown, again);
        EXPECT_EQ(live.rules.balloon(row), resumed.rules.balloon(row));
        EXPECT_EQ(live.rules.pressable(row), resumed.rules.pressable(row));
        EXPECT_EQ(live.rules.pressDescription(row), resumed.rules.pressDescription(row));
    }
    // A caption never set is the one the window was built with.
    const auto caption = [](const RecordingView& view) {
        return view.windowCaption.empty() ? std::string(window::WindowBehaviour::caption)
                                          : view.windowCaption;
    };
    EXPECT_EQ(caption(live.view), caption(resumed.view));
    EXPECT_EQ(live.rules.windowCaption(), resumed.rules.windowCaption());
    EXPECT_EQ(live.rules.hintsShown(), resumed.rules.hintsShown());
    EXPECT_EQ(live.rules.timerInterval(), resumed.rules.timerInterval());
    EXPECT_EQ(live.rules.bench(), resumed.rules.bench());
    const quiz::Questionnaire& a = live.rules.questionnaire();
    const quiz::Questionnaire& b = resumed.rules.questionnaire();
    EXPECT_EQ(a.questionNum(), b.questionNum());
    EXPECT_EQ(a.score(), b.score());
    EXPECT_EQ(a.correctionMode(), b.correctionMode());
    EXPECT_EQ(a.resultPct(), b.resultPct());
    for (int j = 0; j < quiz::questionCount; ++j) {
        EXPECT_EQ(a.dot(j), b.dot(j)) << "dot " << j;
    }
}

// Goes on from wherever the run stands, through every kind of step: the
// questions left, the result, the gesture, a reopened question answered
// the other way, the result again and the text after it.
void carryOn(RunLearner& l) {
    l.answerUpTo(quiz::questionCount, everyThird);
    l.gesture();
    l.reopen(9);
    l.answer(9, l.rules.questionnaire().dot(8) != DotState::Good);
    l.hintButton();
    l.reopen(41);
    l.answer(41, true);
    l.answer(42, false);
    l.validate();
    l.reopen(27);
}

struct Run {
    const char* name;
    std::function<void(RunLearner&)> play;
};

void PrintTo(const Run& run, std::ostream* out) {
    *out << run.name;
}

const std::vector<Run>& runs() {
    static const std::vector<Run> table{
        {"start",
         [](RunLearner&) {
         }},
        {"after three answers",
         [](RunLearner& l) {
             l.answerUpTo(3, [](int k) { return k != 2; });
         }},
        {"at question 21 with the bench moved",
         [](RunLearner& l) {
             l.answerUpTo(20, everyThird);
             l.writeByte(0x2A, 0x5C);
             l.setAddress(0x17);
         }},
        {"write phase with written cells",
         [](RunLearner& l) {
             l.answerUpTo(36, everyThird);
             l.writeByte(0x1E, 0x55);
             l.writeByte(0x1F, 0x55);
         }},
        {"box hidden, keeping what question 14 was given",
         [](RunLearner& l) {
             l.answerUpTo(14);
         }},
        {"box holding \"A\"",
         [](RunLearner& l) {
             l.answerUpTo(26, everyThird);
         }},
        {"hints off",
         [](RunLearner& l) {
             l.answerUpTo(5);
             l.hintButton();
         }},
        {"hints on again",
         [](RunLearner& l) {
             l.hintButton();
             l.answerUpTo(7);
             l.hintButton();
         }},
    };
    return table;
}

// Runs that are over: the result shown, corrected or not.
const std::vector<Run>& overRuns() {
    static const std::vector<Run> table{
        {"after the result",
         [](RunLearner& l) {
             l.answerUpTo(42, everyThird);
         }},
        {"after the gesture",
         [](RunLearner& l) {
             l.answerUpTo(42, everyThird);
             l.gesture();
         }},
        {"a dot clicked in correction",
         [](RunLearner& l) {
             l.answerUpTo(42, everyThird);
             l.gesture();
             l.reopen(3);
         }},
        {"first dot clicked in correction",
         [](RunLearner& l) {
             l.answerUpTo(42, everyThird);
             l.gesture();
             l.reopen(1);
         }},
        {"corrections since the result",
         [](RunLearner& l) {
             l.answerUpTo(42, everyThird);
             l.gesture();
             l.reopen(6);
             l.answer(6, true);
             l.answer(7, false);
             l.reopen(40);
         }},
        {"result again after a correction",
         [](RunLearner& l) {
             l.answerUpTo(42, everyThird);
             l.gesture();
             l.reopen(42);
             l.answer(42, false);
         }},
        {"after \"Essayez...\"",
         [](RunLearner& l) {
             l.answerUpTo(42, everyThird);
             l.gesture();
             l.validate();
         }},
        {"\"valider\" pressed on and on",
         [](RunLearner& l) {
             l.answerUpTo(42);
             l.gesture();
             for (int press = 0; press < 5; ++press) {
                 l.validate();
             }
         }},
    };
    return table;
}

class RunStateRoundTrip : public ::testing::TestWithParam<Run> {};

TEST_P(RunStateRoundTrip, ShowsAndGoesOnAsTheLiveRun) {
    RunLearner live;
    GetParam().play(live);
    const std::string text = live.rules.runState();

    RunLearner resumed;
    ASSERT_TRUE(resumed.rules.resume(text)) << text << ": " << resumed.rules.resumeProblem();
    EXPECT_EQ(resumed.rules.resumeProblem(), "");
    expectSameWindow(live, resumed);
    EXPECT_EQ(resumed.rules.runState(), text);
    // Only what any host keeps as it is.
    EXPECT_EQ(text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                     "0123456789.-"),
              std::string::npos)
        << text;

    // Both go on alike: the same calls reach both views, the gradebook's
    // records among them, and both end the same.
    live.view.calls.clear();
    resumed.view.calls.clear();
    carryOn(live);
    carryOn(resumed);
    EXPECT_EQ(live.view.calls, resumed.view.calls);
    expectSameWindow(live, resumed);
}

INSTANTIATE_TEST_SUITE_P(Runs, RunStateRoundTrip, ::testing::ValuesIn(runs()),
                         [](const ::testing::TestParamInfo<Run>& info) {
                             std::string name;
                             for (const char c : std::string_view(info.param.name)) {
                                 if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                     (c >= '0' && c <= '9')) {
                                     name += c;
                                 }
                             }
                             return name;
                         });

// Once the result is shown there is no run to resume: nothing is kept.
TEST(RunStateText, NothingOnceTheRunIsOver) {
    for (const ::Run& run : overRuns()) {
        SCOPED_TRACE(run.name);
        RunLearner l;
        run.play(l);
        EXPECT_EQ(l.rules.runState(), "");
    }
}

// A resumed run goes on to the score a run without a break gets.
TEST(RunStateResume, LeftAfterTwentyEndsWithTheSameScore) {
    const auto good = [](int k) {
        return k % 4 != 1;
    };
    RunLearner unbroken;
    unbroken.answerUpTo(quiz::questionCount, good);

    RunLearner left;
    left.answerUpTo(20, good);
    RunLearner back;
    ASSERT_TRUE(back.rules.resume(left.rules.runState()));
    EXPECT_EQ(back.view.at(back.rows.questionLbl).caption,
              std::string(quiz::QuestionTable::row(21).text));
    back.answerUpTo(quiz::questionCount, good);
    EXPECT_EQ(back.rules.questionnaire().score(), unbroken.rules.questionnaire().score());
    EXPECT_EQ(back.view.at(back.rows.questionLbl).caption,
              unbroken.view.at(unbroken.rows.questionLbl).caption);
}

// The check as the text carries it: CRC-32, reflected, polynomial
// 0xEDB88320, written independently of the program's so that each checks
// the other.
std::string withCheck(const std::string& payload) {
    std::uint32_t crc = 0xFFFFFFFFU;
    for (const unsigned char c : payload) {
        crc ^= c;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1U) != 0 ? (crc >> 1) ^ 0xEDB88320U : crc >> 1;
        }
    }
    crc = ~crc;
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string check;
    for (int shift = 28; shift >= 0; shift -= 4) {
        check += digits[(crc >> shift) & 0xFU];
    }
    return payload + ".k" + check;
}

std::string payloadOf(const std::string& text) {
    return text.substr(0, text.size() - 10);
}

// One field's value replaced, the check made right again.
std::string withField(const std::string& text, char key, const std::string& value) {
    std::string payload = payloadOf(text);
    const std::size_t at = payload.find(std::string(".") + key);
    const std::size_t end = payload.find('.', at + 1);
    payload.replace(at + 2, (end == std::string::npos ? payload.size() : end) - at - 2, value);
    return withCheck(payload);
}

// A state some run reaches: the bench moved, the hints off, question 27.
std::string progressText() {
    RunLearner l;
    l.answerUpTo(26, everyThird);
    l.hintButton();
    l.writeByte(0x05, 0x33);
    return l.rules.runState();
}

window::RunState progressState() {
    return *window::readRunState(progressText()).state;
}

// A text of the previous version, as it saved a run in progress: after
// three answers, good, bad, good.
std::string previousText(const std::string& questionnaire) {
    return withCheck("RS1." + questionnaire + ".h1.a000101.w1.m" + std::string(64, '0') + ".n" +
                     std::string(62, '0') + "A5");
}

TEST(RunStateText, CheckIsCrc32) {
    const std::string text = progressText();
    EXPECT_EQ(withCheck(payloadOf(text)), text);
    std::string verdicts;
    for (int k = 1; k <= 26; ++k) {
        verdicts += everyThird(k) ? 'g' : 'b';
    }
    EXPECT_TRUE(text.starts_with("RS2.d" + verdicts + ".h1.")) << text;
}

TEST(RunStateText, ReadsBackWhatItWrote) {
    window::RunState state = progressState();
    state.hints = window::HintSwitch::On;
    state.bench.rw = 0;
    state.bench.address = {1, 0, 1, 1, 0, 1};
    state.bench.mem2[31] = 0xA5;
    // The longest: question 42 on screen.
    state.questionnaire.questionNum = 42;
    for (int j = 26; j < 41; ++j) {
        state.questionnaire.dots[static_cast<std::size_t>(j)] = DotState::Good;
    }
    state.questionnaire.score += 15;
    const std::string text = window::runStateText(state);
    EXPECT_LE(text.size(), 202U);
    const auto read = window::readRunState(text);
    ASSERT_TRUE(read.state.has_value()) << read.problem;
    EXPECT_EQ(*read.state, state);
    EXPECT_NE(text.find(".a101101."), std::string::npos) << "A5 first: " << text;
}

// A run the previous version kept resumes where it was, and is kept in the
// new version from then on.
TEST(RunStateResume, ThePreviousVersionResumes) {
    RunLearner l;
    ASSERT_TRUE(l.rules.resume(previousText("q4.s2.c0.p-.dgbg" + std::string(39, '-'))))
        << l.rules.resumeProblem();
    const quiz::Questionnaire& q = l.rules.questionnaire();
    EXPECT_EQ(q.questionNum(), 4);
    EXPECT_EQ(q.score(), 2);
    EXPECT_EQ(q.dot(1), DotState::Bad);
    EXPECT_FALSE(l.rules.hintsShown());
    EXPECT_EQ(l.rules.bench().cell(bench::Chip::Mem2, 31), 0xA5);
    EXPECT_TRUE(l.rules.runState().starts_with("RS2.dgbg.h1.a000101.w1.")) << l.rules.runState();
}

struct Rejected {
    std::string_view what;
    std::string text;
};

std::vector<Rejected> rejectedTexts() {
    const std::string good = progressText();
    const std::string payload = payloadOf(good);
    std::vector<Rejected> cases{
        {"empty", ""},
        {"garbage", "hello world"},
        {"binary", std::string("RS1.\0\xff\x80q3", 8)},
        {"huge", std::string(1U << 20, 'a')},
        {"huge, made of a valid text", good + std::string(1U << 16, '.')},
        {"older version", withCheck("RS0" + payload.substr(3))},
        {"newer version", withCheck("RS3" + payload.substr(3))},
        {"version 20", withCheck("RS20" + payload.substr(3))},
        {"no version", withCheck(payload.substr(4))},
        {"check changed", payload + ".k" + std::string(8, '0')},
        {"check in lower case", payload + ".k" +
                                    [&] {
                                        std::string check = good.substr(good.size() - 8);
                                        for (char& c : check) {
                                            c = static_cast<char>(
                                                c >= 'A' && c <= 'F' ? c - 'A' + 'a' : c);
                                        }
                                        return check;
                                    }()},
        {"check missing", payload},
        {"one blank after", good + " "},
        {"line break after", good + "\n"},
        {"one byte changed, check as before",
         good.substr(0, 30) + static_cast<char>(good[30] ^ 1) + good.substr(31)},
        {"two fields swapped",
         withCheck("RS2" + payload.substr(payload.find(".h"), 3) +
                   payload.substr(payload.find(".d"), payload.find(".h") - payload.find(".d")) +
                   payload.substr(payload.find(".a")))},
        {"field missing",
         withCheck(payload.substr(0, payload.find(".h")) + payload.substr(payload.find(".a")))},
        {"field twice", withCheck(payload.substr(0, payload.find(".a")) + ".h0" +
                                  payload.substr(payload.find(".a")))},
        {"verdict marked -", withField(good, 'd', "gg-b")},
        {"verdict marked x", withField(good, 'd', "x")},
        {"42 verdicts: the run is over", withField(good, 'd', std::string(42, 'g'))},
        {"43 verdicts", withField(good, 'd', std::string(43, 'g'))},
        {"hint switch 3", withField(good, 'h', "3")},
        {"address of 5 digits", withField(good, 'a', "00101")},
        {"address digit 2", withField(good, 'a', "002101")},
        {"R/W 2", withField(good, 'w', "2")},
        {"Mem1 in lower case", withField(good, 'm', std::string(64, 'a'))},
        {"Mem1 one byte short", withField(good, 'm', std::string(62, '0'))},
        {"Mem2 not hexadecimal", withField(good, 'n', std::string(63, '0') + "G")},
        // The previous version's texts of what is no run in progress, or of
        // what no run reaches.
        {"previous version, in correction", previousText("q3.s28.c1.p28.d" +
                                                         [] {
                                                             std::string dots;
                                                             for (int k = 1; k <= 42; ++k) {
                                                                 dots += everyThird(k) ? 'g' : 'b';
                                                             }
                                                             return dots;
                                                         }())},
        {"previous version, after the result",
         previousText("q43.s42.c0.p42.d" + std::string(42, 'g'))},
        {"previous version, score not the good dots",
         previousText("q4.s3.c0.p-.dgbg" + std::string(39, '-'))},
        {"previous version, a dot after the question",
         previousText("q2.s2.c0.p-.dgg" + std::string(40, '-'))},
        {"previous version, a leading zero",
         previousText("q04.s2.c0.p-.dgbg" + std::string(39, '-'))},
    };
    // Cuts every few characters, the check and the version mark included.
    for (std::size_t length = 0; length < good.size(); length += 7) {
        cases.push_back({"cut", good.substr(0, length)});
    }
    cases.push_back({"cut by one", good.substr(0, good.size() - 1)});
    cases.push_back({"first character dropped", good.substr(1)});
    return cases;
}

// Every rejected text leaves the window as it was, however far it had gone,
// and says why.
TEST(RunStateResume, RejectsAndChangesNothing) {
    ASSERT_TRUE(RunLearner().rules.resume(progressText())) << "the base of the table resumes";
    for (const Rejected& c : rejectedTexts()) {
        SCOPED_TRACE(c.what);
        RunLearner window;
        window.answerUpTo(4, everyThird);
        window.writeByte(0x05, 0x33);
        window.hintButton();
        const std::string before = window.rules.runState();
        const std::vector<RecordingView::Control> controls = window.view.controls;
        window.view.calls.clear();

        EXPECT_FALSE(window::readRunState(c.text).state.has_value());
        EXPECT_FALSE(window.rules.resume(c.text));
        EXPECT_NE(window.rules.resumeProblem(), "");
        EXPECT_TRUE(window.view.calls.empty());
        EXPECT_EQ(window.view.controls, controls);
        EXPECT_EQ(window.rules.runState(), before);
    }
}

TEST(RunStateResume, OnlyOnceTheWindowIsCreated) {
    RecordingView view;
    window::WindowBehaviour rules{view, ","};
    EXPECT_FALSE(rules.resume(progressText()));
    EXPECT_TRUE(view.calls.empty());
}

// Resumed over a window that had gone elsewhere, the state alone shows.
TEST(RunStateResume, OverAMovedWindowShowsTheStateAlone) {
    RunLearner live;
    live.answerUpTo(3, everyThird);
    RunLearner moved;
    moved.answerUpTo(42, everyThird);
    moved.gesture();
    moved.hintButton();
    moved.writeByte(0x30, 0xEE);
    ASSERT_TRUE(moved.rules.resume(live.rules.runState()));
    expectSameWindow(live, moved);
}

} // namespace
