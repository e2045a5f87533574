// What a session with a platform writes and when, against the rules of each
// player the package meets (platform.h): each case runs on every player.
#include "platform.h"

#include "scorm/session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using scormtest::Platform;
using scormtest::Player;
using scormtest::players;

// Question k answered: the box holds "a<k>", good unless `bad` says not.
quiz::JudgedAnswer answerTo(int k, bool correct = true) {
    return {.question = k,
            .typed = true,
            .text = "a" + std::to_string(k),
            .bench = "",
            .correct = correct};
}

// The run's text the program would hand in after k answers.
std::string runAfter(int k) {
    return "RUN" + std::to_string(k);
}

// One launch of the package: a session opened on the platform.
struct Launch {
    explicit Launch(Platform& p, bool relaunch = true) : platform(p) {
        if (relaunch) {
            platform.launch();
        }
        platform.serve(session);
    }
    // Resumes what the platform holds when it holds a run.
    void resume() {
        session.resumed(!session.stateToResume().empty());
        platform.serve(session);
    }
    void answer(int k, bool correct = true) {
        session.answerJudged(answerTo(k, correct), 3600);
        session.save(runAfter(k));
        platform.serve(session);
    }
    void answerUpTo(int last, int from = 1) {
        for (int k = from; k <= last; ++k) {
            answer(k, k % 3 != 0);
        }
    }
    void result(int tenths) {
        session.resultShown(tenths);
        session.save("");
        platform.serve(session);
    }
    void leave(bool persisted = false) {
        session.pageLeft("", 1000, persisted);
        platform.serve(session);
    }
    Platform& platform;
    scorm::Session session;
};

// Every question's record is held once at least, with its own response,
// and no index holds another's.
void expectEveryRecord(const Platform& platform, int last) {
    std::vector<int> seen(static_cast<std::size_t>(last) + 1, 0);
    for (const auto& [index, id] : platform.storedIds()) {
        if (id.size() != 3) {
            continue; // a correction
        }
        const int k = std::stoi(id.substr(1));
        ASSERT_TRUE(k >= 1 && k <= last) << id;
        ++seen[static_cast<std::size_t>(k)];
        EXPECT_EQ(platform.stored(index, "student_response"), "a" + std::to_string(k))
            << "index " << index;
    }
    for (int k = 1; k <= last; ++k) {
        EXPECT_GE(seen[static_cast<std::size_t>(k)], 1) << "q" << k;
    }
}

TEST(ScormSession, OpensOnANewAttempt) {
    Platform platform(players[0]);
    Launch launch(platform);
    EXPECT_EQ(
        platform.calls,
        (std::vector<std::string>{
            "initialize", "get cmi.core.lesson_mode", "get cmi.core.lesson_status",
            "get cmi.core.entry", "get cmi.suspend_data", "get cmi.student_data.mastery_score",
            "get cmi.interactions._count", "set cmi.core.lesson_status=incomplete"}));
    EXPECT_EQ(launch.session.stateToResume(), "");
    EXPECT_EQ(launch.session.notRecorded(), scorm::NotRecorded::No);
    EXPECT_TRUE(platform.console.empty());
}

// Each answer: the record at the next index, the run's state with the
// account, incomplete, suspend, commit; nothing when nothing waits.
TEST(ScormSession, EachAnswerIsSavedAndCommitted) {
    Platform platform(players[0]);
    Launch launch(platform);
    const std::size_t from = platform.calls.size();
    launch.answer(1);
    EXPECT_EQ(platform.callsFrom(from),
              (std::vector<std::string>{
                  "set cmi.interactions.0.id=q01",
                  "set cmi.interactions.0.type=fill-in",
                  "set cmi.interactions.0.student_response=a1",
                  "set cmi.interactions.0.result=correct",
                  "set cmi.interactions.0.time=01:00:00",
                  "set cmi.interactions.0.correct_responses.0.pattern=5",
                  "set cmi.suspend_data=" + scorm::savedState(runAfter(1), {{"q01"}, 1}),
                  "set cmi.core.lesson_status=incomplete",
                  "set cmi.core.exit=suspend",
                  "commit",
              }));
    const std::size_t after = platform.calls.size();
    launch.session.save(runAfter(1));
    platform.serve(launch.session);
    EXPECT_EQ(platform.calls.size(), after);
}

// Left after some answers and opened again by each player, whatever it
// counts: no record is written over, and every answer is held at the end.
TEST(ScormSession, ReEntryOverwritesNoRecord) {
    for (const Player& player : players) {
        for (const int left : {11, 20, 41}) {
            SCOPED_TRACE(std::string(player.name) + " after " + std::to_string(left));
            Platform platform(player);
            platform.masteryScore = "50";
            Launch first(platform);
            first.answerUpTo(left);
            first.leave();

            platform.entry = "resume";
            Launch again(platform);
            EXPECT_EQ(again.session.stateToResume(), runAfter(left));
            again.resume();
            again.answerUpTo(42, left + 1);
            again.result(690);
            again.leave();
            EXPECT_EQ(platform.storedIds().size(), 42U);
            expectEveryRecord(platform, 42);
            EXPECT_EQ(platform.store.at("cmi.core.lesson_status"), "passed");
            EXPECT_EQ(platform.store.at("cmi.core.score.raw"), "69");
            EXPECT_EQ(platform.store.at("cmi.suspend_data"), "");
            EXPECT_TRUE(platform.console.empty()) << platform.console.front();
        }
    }
}

// The previous release saved the run alone: it resumes, and records go on
// at the count the platform gives, said once.
TEST(ScormSession, AStateWithoutAccountResumesAtTheCount) {
    Platform platform(players[0]);
    Launch first(platform);
    first.answerUpTo(20);
    first.leave();
    platform.store["cmi.suspend_data"] = "RS1.q21";
    platform.entry = "resume";
    Launch again(platform);
    EXPECT_EQ(again.session.stateToResume(), "RS1.q21");
    again.resume();
    again.answer(21);
    EXPECT_EQ(platform.stored(20, "id"), "q21");
    EXPECT_EQ(platform.console.size(), 1U);
    expectEveryRecord(platform, 21);
}

// A finished attempt opened again, or the activity browsed or reviewed: the
// opening's calls and LMSFinish, nothing written, the learner told.
TEST(ScormSession, WhatIsNotRecordedIsNotWritten) {
    const struct Case {
        const char* mode;
        const char* status;
        const char* entry;
        scorm::NotRecorded notRecorded;
    } cases[] = {
        {"normal", "passed", "", scorm::NotRecorded::Finished},
        {"normal", "completed", "ab-initio", scorm::NotRecorded::Finished},
        {"normal", "failed", "", scorm::NotRecorded::Finished},
        {"browse", "not attempted", "ab-initio", scorm::NotRecorded::Preview},
        {"review", "incomplete", "", scorm::NotRecorded::Preview},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.status);
        Platform platform(players[0]);
        platform.mode = c.mode;
        platform.entry = c.entry;
        platform.store["cmi.core.lesson_status"] = c.status;
        platform.store["cmi.suspend_data"] = runAfter(3);
        Launch launch(platform);
        EXPECT_EQ(launch.session.notRecorded(), c.notRecorded);
        EXPECT_EQ(launch.session.stateToResume(), "");
        launch.answerUpTo(42);
        launch.result(833);
        launch.session.pageHidden("", 10);
        launch.leave();
        for (const std::string& call : platform.calls) {
            EXPECT_FALSE(call.starts_with("set ") || call == "commit") << call;
        }
        EXPECT_EQ(platform.calls.back(), "finish");
        EXPECT_EQ(platform.store.at("cmi.core.lesson_status"), c.status);
    }
}

// After the result, a re-judged answer whose verdict differs from its
// question's last record is a record of its own; the score stays the run's.
TEST(ScormSession, CorrectionsAreRecordsAndLeaveTheGrade) {
    for (const Player& player : players) {
        SCOPED_TRACE(player.name);
        Platform platform(player);
        Launch launch(platform);
        launch.answerUpTo(42); // every third one bad: 28 good
        launch.result(667);
        launch.answer(3, true); // bad, now good
        launch.session.resultShown(690);
        launch.answer(4, true); // good as before: nothing to record
        launch.answer(3, false);
        launch.session.resultShown(667);
        launch.answer(3, true);
        launch.session.resultShown(690);
        launch.leave();
        const auto ids = platform.storedIds();
        EXPECT_EQ(ids.size(), 45U);
        EXPECT_EQ(ids.at(42), "q03c");
        EXPECT_EQ(platform.stored(42, "result"), "correct");
        EXPECT_EQ(ids.at(43), "q03c");
        EXPECT_EQ(platform.stored(43, "result"), "wrong");
        EXPECT_EQ(ids.at(44), "q03c");
        EXPECT_EQ(platform.store.at("cmi.core.score.raw"), "66.7");
        EXPECT_EQ(platform.store.at("cmi.core.lesson_status"), "completed");
        EXPECT_EQ(platform.store.at("cmi.suspend_data"), "");
    }
}

// A commit refused once, mid-run or at the result, by each player: the
// learner is told, everything it carried arrives with the next save, then
// the line goes.
TEST(ScormSession, ACommitRefusedOnceLosesNothing) {
    for (const Player& player : players) {
        for (const int failing : {10, 42}) {
            SCOPED_TRACE(std::string(player.name) + " at answer " + std::to_string(failing));
            Platform platform(player);
            Launch launch(platform);
            launch.answerUpTo(failing - 1);
            platform.commitAnswers = {"false"};
            // The 42nd answer and the result go in one save.
            launch.session.answerJudged(answerTo(failing), 3600);
            if (failing == 42) {
                launch.session.resultShown(667);
            }
            launch.session.save(failing == 42 ? "" : runAfter(failing));
            platform.serve(launch.session);
            EXPECT_TRUE(launch.session.notSaving());
            EXPECT_EQ(platform.console.size(), 1U);
            if (failing == 42) {
                launch.session.pageHidden("", 5000);
            } else {
                launch.answer(failing + 1);
            }
            platform.serve(launch.session);
            EXPECT_FALSE(launch.session.notSaving());
            expectEveryRecord(platform, failing == 42 ? 42 : failing + 1);
            if (failing == 42) {
                EXPECT_EQ(platform.store.at("cmi.core.score.raw"), "66.7");
                EXPECT_EQ(platform.store.at("cmi.core.lesson_status"), "completed");
                EXPECT_EQ(platform.store.at("cmi.core.exit"), "");
            } else {
                EXPECT_EQ(platform.store.at("cmi.core.lesson_status"), "incomplete");
                EXPECT_EQ(platform.store.at("cmi.core.exit"), "suspend");
                // The state's account names every record held where it is.
                const auto saved = scorm::readSavedState(platform.store.at("cmi.suspend_data"));
                ASSERT_TRUE(saved.account.has_value());
                EXPECT_EQ(saved.run, runAfter(failing + 1));
                for (const auto& [index, id] : platform.storedIds()) {
                    ASSERT_LT(static_cast<std::size_t>(index), saved.account->ids.size());
                    EXPECT_EQ(saved.account->ids[static_cast<std::size_t>(index)], id);
                }
            }
            // What follows is saved as before, and a later launch overwrites nothing.
            launch.leave();
            if (failing != 42) {
                platform.entry = "resume";
                Launch again(platform);
                again.resume();
                again.answerUpTo(42, failing + 2);
                expectEveryRecord(platform, 42);
            }
        }
    }
}

// A value the platform refuses is said once by element and never written
// again; a refused score or status keeps the learner told.
TEST(ScormSession, ARefusedValueIsSaidAndNotWrittenAgain) {
    const struct Case {
        const char* element;
        bool notSaving;
    } cases[] = {
        {"cmi.core.score.raw", true},
        {"cmi.core.lesson_status", true},
        {"cmi.core.exit", false},
        {"cmi.core.session_time", false},
        {"cmi.interactions.n.result", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        Platform platform(players[2]);
        Launch launch(platform);
        launch.answerUpTo(42);
        const std::string element = c.element;
        const bool record = element == "cmi.interactions.n.result";
        platform.refuseOnce = {record ? "cmi.interactions.42.result" : element};
        const std::size_t from = platform.calls.size();
        launch.result(667);
        launch.answer(3, true); // a correction: q03c at index 42
        for (int hidden = 0; hidden < 2; ++hidden) {
            launch.session.pageHidden("", 5000);
            platform.serve(launch.session);
        }
        EXPECT_EQ(launch.session.notSaving(), c.notSaving);
        ASSERT_EQ(platform.console.size(), 1U);
        EXPECT_NE(platform.console[0].find(c.element), std::string::npos) << platform.console[0];
        const std::vector<std::string> calls = platform.callsFrom(from);
        const std::string name = record ? "cmi.interactions.42.result" : element;
        const auto refused = std::find_if(calls.begin(), calls.end(), [&](const std::string& call) {
            return call.starts_with("set " + name + "=");
        });
        ASSERT_NE(refused, calls.end());
        EXPECT_EQ(std::count(calls.begin(), calls.end(), *refused), 1) << *refused;
        EXPECT_EQ(platform.stored(42, "id"), "q03c");
    }
}

// A platform without interactions: one line, and no more records asked of it.
TEST(ScormSession, APlatformWithoutInteractionsGetsNoMore) {
    Platform platform(players[0]);
    platform.interactionsImplemented = false;
    Launch launch(platform);
    launch.answerUpTo(3);
    const auto records =
        std::count_if(platform.calls.begin(), platform.calls.end(), [](const std::string& call) {
            return call.starts_with("set cmi.interactions.");
        });
    EXPECT_EQ(records, 1);
    EXPECT_EQ(platform.console.size(), 1U);
    EXPECT_FALSE(launch.session.notSaving());
    EXPECT_TRUE(scorm::readSavedState(platform.store.at("cmi.suspend_data")).account.has_value());
}

// A frame reloaded after LMSFinish: a platform that opens it again gives the
// launch's entry; the run it holds goes on, unless the attempt is finished.
// One that refuses: the learner is told the run is not recorded.
TEST(ScormSession, AReloadedFrame) {
    for (const Player& player : players) {
        SCOPED_TRACE(player.name);
        Platform platform(player);
        Launch first(platform);
        first.answerUpTo(20);
        first.leave();
        Launch reloaded(platform, false); // the same run-time, entry "ab-initio"
        EXPECT_EQ(reloaded.session.stateToResume(), runAfter(20));
        reloaded.resume();
        reloaded.answerUpTo(21, 21);
        expectEveryRecord(platform, 21);
        EXPECT_EQ(platform.stored(20, "id"), "q21");
    }
    Platform platform(players[0]);
    platform.initializeAnswer = "false";
    Launch refused(platform);
    EXPECT_EQ(refused.session.notRecorded(), scorm::NotRecorded::Refused);
    refused.answerUpTo(2);
    refused.leave();
    EXPECT_EQ(platform.calls, std::vector<std::string>{"initialize"});
    EXPECT_EQ(platform.console.size(), 1U);
}

// A page event that comes while a call is out: its calls come after that
// call's answer.
TEST(ScormSession, AnEventDuringACallWaitsForItsAnswer) {
    Platform platform(players[0]);
    Launch launch(platform);
    launch.session.answerJudged(answerTo(1), 0);
    launch.session.save(runAfter(1));
    platform.duringCall = [&] {
        launch.session.pageHidden(runAfter(1), 2000);
        EXPECT_FALSE(launch.session.next().has_value());
    };
    platform.serve(launch.session);
    EXPECT_EQ(platform.store.at("cmi.core.session_time"), "0000:00:02.00");
    EXPECT_EQ(platform.stored(0, "id"), "q01");
}

// A refused record never blocks the next: an id refused leaves its index to
// the next record, a field refused keeps the record.
TEST(ScormSession, ARefusedRecordNeverBlocksTheNext) {
    const struct Case {
        const char* refused;
        std::vector<std::string> ids;
    } cases[] = {
        {"cmi.interactions.0.result", {"q01", "q02"}},
        {"cmi.interactions.0.id", {"q02"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refused);
        Platform platform(players[0]);
        platform.refuseOnce = {c.refused};
        Launch launch(platform);
        launch.answerUpTo(2);
        std::vector<std::string> ids;
        for (const auto& [index, id] : platform.storedIds()) {
            ids.push_back(id);
        }
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(platform.console.size(), 1U);
    }
}

// A record still waiting when the page is hidden or left is written then; a
// page kept in the back/forward cache commits without finishing.
TEST(ScormSession, HiddenOrLeftWritesWhatWaits) {
    const struct Case {
        bool leave;
        bool persisted;
        const char* last;
    } cases[] = {{false, false, "commit"}, {true, true, "commit"}, {true, false, "finish"}};
    for (const auto& c : cases) {
        Platform platform(players[0]);
        Launch launch(platform);
        launch.session.answerJudged(answerTo(1), 0);
        if (c.leave) {
            launch.session.pageLeft(runAfter(1), 1500, c.persisted);
        } else {
            launch.session.pageHidden(runAfter(1), 1500);
        }
        platform.serve(launch.session);
        EXPECT_EQ(platform.stored(0, "id"), "q01");
        EXPECT_EQ(scorm::readSavedState(platform.store.at("cmi.suspend_data")).run, runAfter(1));
        EXPECT_EQ(platform.store.at("cmi.core.session_time"), "0000:00:01.50");
        EXPECT_EQ(platform.calls.back(), c.last);
        EXPECT_EQ(launch.session.open(), c.persisted || !c.leave);
    }
}

} // namespace
