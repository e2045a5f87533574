// What a session with a platform writes and when, against a platform that
// keeps SCORM 1.2's interactions as a run-time does and can refuse a call.
#include "scorm/session.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Kind = scorm::Call::Kind;

// A SCORM 1.2 run-time as far as the session meets it: values kept in
// memory, a store that each accepted commit copies them to, interactions
// created in order, and answers a test can turn to "false".
class Platform {
public:
    std::map<std::string, std::string> values{{"cmi.core.lesson_status", "not attempted"},
                                              {"cmi.core.lesson_mode", "normal"},
                                              {"cmi.core.entry", "ab-initio"}};
    std::map<std::string, std::string> store; // what the last accepted commit saved
    std::string initializeAnswer = "true";
    bool countAnswers = true;               // whether cmi.interactions._count is implemented
    std::string refuseElement;              // a set of this element is refused
    std::vector<std::string> commitAnswers; // the next commits' answers, "true" once used up
    std::vector<std::string> calls;         // each call, one line
    std::vector<std::string> console;       // the session's log lines

    // Makes every call the session hands out, in order.
    void serve(scorm::Session& session) {
        while (const std::optional<scorm::Call> call = session.next()) {
            if (call->kind == Kind::Log) {
                console.push_back(call->value);
                continue;
            }
            const std::string answer = make(*call);
            session.answered(answer, answer == "false" ? "refused here" : "");
        }
    }

    int count() const {
        int n = 0;
        while (values.contains("cmi.interactions." + std::to_string(n) + ".id")) {
            ++n;
        }
        return n;
    }

    // The interactions' ids as the store holds them, in index order.
    std::vector<std::string> storedIds() const {
        std::vector<std::string> out;
        for (int n = 0; store.contains("cmi.interactions." + std::to_string(n) + ".id"); ++n) {
            out.push_back(store.at("cmi.interactions." + std::to_string(n) + ".id"));
        }
        return out;
    }

    // The calls from `from` on, that is those of one event.
    std::vector<std::string> callsFrom(std::size_t from) const {
        return {calls.begin() + static_cast<std::ptrdiff_t>(from), calls.end()};
    }

private:
    std::string make(const scorm::Call& call) {
        std::string answer = "true";
        switch (call.kind) {
        case Kind::Initialize:
            answer = initializeAnswer;
            calls.push_back("initialize");
            break;
        case Kind::Get:
            if (call.element == "cmi.interactions._count") {
                answer = countAnswers ? std::to_string(count()) : "";
            } else {
                answer = values.contains(call.element) ? values.at(call.element) : "";
            }
            calls.push_back("get " + call.element);
            break;
        case Kind::Set: {
            calls.push_back("set " + call.element + "=" + call.value);
            const std::string prefix = "cmi.interactions.";
            bool allowed = call.element != refuseElement;
            if (call.element.starts_with(prefix)) {
                // An interaction is made at the index after the last one, by its id.
                const int index = std::stoi(call.element.substr(prefix.size()));
                allowed = allowed &&
                          (index < count() || (index == count() && call.element.ends_with(".id")));
            }
            if (allowed) {
                values[call.element] = call.value;
            } else {
                answer = "false";
            }
            break;
        }
        case Kind::Commit:
            calls.push_back("commit");
            if (!commitAnswers.empty()) {
                answer = commitAnswers.front();
                commitAnswers.erase(commitAnswers.begin());
            }
            if (answer == "true") {
                store = values;
            }
            break;
        case Kind::Finish:
            calls.push_back("finish");
            break;
        case Kind::Log:
            break;
        }
        return answer;
    }
};

quiz::JudgedAnswer typed(int k, const char* text, bool correct) {
    return {.question = k, .typed = true, .text = text, .bench = "", .correct = correct};
}

// A session opened on `platform`, its opening calls made.
struct Opened {
    explicit Opened(Platform& p) : platform(p) { platform.serve(session); }
    void answer(const quiz::JudgedAnswer& a, const std::string& state) {
        session.answerJudged(a, 3600);
        session.save(state);
        platform.serve(session);
    }
    Platform& platform;
    scorm::Session session;
};

TEST(ScormSession, OpensOnANewAttempt) {
    Platform platform;
    platform.values["cmi.interactions.0.id"] = "q01"; // a journal already there
    Opened opened(platform);
    EXPECT_EQ(
        platform.calls,
        (std::vector<std::string>{
            "initialize", "get cmi.core.lesson_mode", "get cmi.core.lesson_status",
            "get cmi.core.entry", "get cmi.suspend_data", "get cmi.student_data.mastery_score",
            "get cmi.interactions._count", "set cmi.core.lesson_status=incomplete"}));
    EXPECT_EQ(opened.session.stateToResume(), "");
    EXPECT_TRUE(platform.console.empty());
}

// Each answer: the interaction, the run's state, incomplete, suspend, commit.
TEST(ScormSession, EachAnswerIsSavedAndCommitted) {
    Platform platform;
    Opened opened(platform);
    const std::size_t from = platform.calls.size();
    opened.answer(typed(1, "5", true), "S1");
    EXPECT_EQ(platform.callsFrom(from), (std::vector<std::string>{
                                            "get cmi.interactions._count",
                                            "set cmi.interactions.0.id=q01",
                                            "set cmi.interactions.0.type=fill-in",
                                            "set cmi.interactions.0.student_response=5",
                                            "set cmi.interactions.0.result=correct",
                                            "set cmi.interactions.0.time=01:00:00",
                                            "set cmi.interactions.0.correct_responses.0.pattern=5",
                                            "set cmi.suspend_data=S1",
                                            "set cmi.core.lesson_status=incomplete",
                                            "set cmi.core.exit=suspend",
                                            "commit",
                                        }));
    EXPECT_EQ(platform.store.at("cmi.suspend_data"), "S1");
    // Nothing waits: a save with nothing new writes nothing.
    const std::size_t after = platform.calls.size();
    opened.session.save("S1");
    platform.serve(opened.session);
    EXPECT_EQ(platform.calls.size(), after);
}

// The result: the score and its status, exit "" and no state left.
TEST(ScormSession, TheResultLeavesNothingToResume) {
    Platform platform;
    platform.values["cmi.student_data.mastery_score"] = "80";
    Opened opened(platform);
    opened.answer(typed(1, "5", true), "S1");
    opened.session.answerJudged(typed(42, "", true), 0);
    opened.session.resultShown(833);
    opened.session.save("S43");
    platform.serve(opened.session);
    EXPECT_EQ(platform.store.at("cmi.core.score.raw"), "83.3");
    EXPECT_EQ(platform.store.at("cmi.core.score.min"), "0");
    EXPECT_EQ(platform.store.at("cmi.core.score.max"), "100");
    EXPECT_EQ(platform.store.at("cmi.core.lesson_status"), "passed");
    EXPECT_EQ(platform.store.at("cmi.core.exit"), "");
    EXPECT_EQ(platform.store.at("cmi.suspend_data"), "");
    EXPECT_EQ(platform.storedIds(), (std::vector<std::string>{"q01", "q42"}));
    // Hidden afterwards: the time only, never "incomplete" or a state again.
    const std::size_t from = platform.calls.size();
    opened.session.pageHidden("S43", 61'234);
    platform.serve(opened.session);
    EXPECT_EQ(platform.callsFrom(from),
              (std::vector<std::string>{"set cmi.core.session_time=0000:01:01.23", "commit"}));
}

TEST(ScormSession, ReEntry) {
    const struct Case {
        const char* entry;
        const char* suspendData;
        bool programResumes;
        const char* toResume;
        std::size_t consoleLines;
    } cases[] = {
        {"resume", "S20", true, "S20", 0},
        {"resume", "damaged", false, "damaged", 1}, // a new run, said once
        {"resume", "", false, "", 0},
        {"ab-initio", "S20", false, "", 0},
        {"", "S20", false, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " " + c.suspendData);
        Platform platform;
        platform.values["cmi.core.entry"] = c.entry;
        platform.values["cmi.suspend_data"] = c.suspendData;
        Opened opened(platform);
        EXPECT_EQ(opened.session.stateToResume(), c.toResume);
        opened.session.resumed(c.programResumes);
        platform.serve(opened.session);
        EXPECT_EQ(platform.console.size(), c.consoleLines);
    }
}

// A resumed run left without an answer stays resumable.
TEST(ScormSession, AResumedRunLeftAtOnceStaysSuspended) {
    Platform platform;
    platform.values["cmi.core.entry"] = "resume";
    platform.values["cmi.suspend_data"] = "S20";
    Opened opened(platform);
    opened.session.resumed(true);
    opened.session.pageLeft("S20", 1000, false);
    platform.serve(opened.session);
    EXPECT_EQ(platform.store.at("cmi.suspend_data"), "S20");
    EXPECT_EQ(platform.store.at("cmi.core.exit"), "suspend");
    EXPECT_EQ(platform.calls.back(), "finish");
}

TEST(ScormSession, APlatformThatRefusesToOpenIsNoPlatform) {
    Platform platform;
    platform.initializeAnswer = "false";
    Opened opened(platform);
    EXPECT_FALSE(opened.session.open());
    opened.answer(typed(1, "5", true), "S1");
    opened.session.pageHidden("S1", 10);
    opened.session.pageLeft("S1", 10, false);
    platform.serve(opened.session);
    EXPECT_EQ(platform.calls, std::vector<std::string>{"initialize"});
    EXPECT_EQ(platform.console.size(), 1U);
}

TEST(ScormSession, ReviewModeWritesNothing) {
    Platform platform;
    platform.values["cmi.core.lesson_mode"] = "review";
    Opened opened(platform);
    const std::size_t from = platform.calls.size();
    opened.answer(typed(1, "5", true), "S1");
    opened.session.resultShown(833);
    opened.session.save("S1");
    opened.session.pageHidden("S1", 10);
    opened.session.pageLeft("S1", 10, false);
    platform.serve(opened.session);
    EXPECT_EQ(platform.callsFrom(from), std::vector<std::string>{"finish"});
}

// A refused record is said once and left out; the next goes on at the index
// the platform gives, or after the last it took when it gives none.
TEST(ScormSession, ARefusedRecordNeverBlocksTheNext) {
    const struct Case {
        const char* refused;
        bool countAnswers;
        std::vector<std::string> ids;
    } cases[] = {
        {"cmi.interactions.0.result", true, {"q01", "q02"}},
        {"cmi.interactions.0.result", false, {"q01", "q02"}},
        {"cmi.interactions.0.id", true, {"q02"}},
        {"cmi.interactions.0.id", false, {"q02"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.refused) + (c.countAnswers ? " with" : " without") + " _count");
        Platform platform;
        platform.countAnswers = c.countAnswers;
        platform.refuseElement = c.refused;
        Opened opened(platform);
        opened.answer(typed(1, "5", true), "S1");
        platform.refuseElement.clear();
        opened.answer(typed(2, "8", true), "S2");
        EXPECT_EQ(platform.storedIds(), c.ids);
        EXPECT_EQ(platform.store.at("cmi.suspend_data"), "S2");
        EXPECT_EQ(platform.console.size(), 1U);
    }
}

// Without _count, indices go on from the count the platform gave at the start.
TEST(ScormSession, IndicesFollowTheJournal) {
    Platform platform;
    platform.values["cmi.interactions.0.id"] = "q01";
    platform.values["cmi.interactions.1.id"] = "q02";
    Opened opened(platform);
    platform.countAnswers = false; // the count read at the opening answers, later ones not
    opened.answer(typed(3, "1", true), "S3");
    opened.answer(typed(4, "256", true), "S4");
    EXPECT_EQ(platform.storedIds(), (std::vector<std::string>{"q01", "q02", "q03", "q04"}));
}

// A refused commit is made again at the next answer, and when the page is
// hidden; the records it carried arrive then.
TEST(ScormSession, ARefusedCommitIsMadeAgain) {
    Platform platform;
    Opened opened(platform);
    platform.commitAnswers = {"false"};
    opened.answer(typed(1, "5", true), "S1");
    EXPECT_TRUE(platform.storedIds().empty());
    EXPECT_EQ(platform.console.size(), 1U);
    opened.answer(typed(2, "8", true), "S2");
    EXPECT_EQ(platform.storedIds(), (std::vector<std::string>{"q01", "q02"}));

    platform.commitAnswers = {"false", "false"};
    opened.answer(typed(3, "1", true), "S3");
    opened.session.pageHidden("S3", 10);
    platform.serve(opened.session);
    EXPECT_FALSE(platform.store.contains("cmi.interactions.2.id"));
    opened.session.pageHidden("S3", 20);
    platform.serve(opened.session);
    EXPECT_EQ(platform.storedIds(), (std::vector<std::string>{"q01", "q02", "q03"}));
    EXPECT_EQ(platform.console.size(), 1U); // said once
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
        Platform platform;
        Opened opened(platform);
        opened.session.answerJudged(typed(1, "5", true), 0);
        if (c.leave) {
            opened.session.pageLeft("S1", 1500, c.persisted);
        } else {
            opened.session.pageHidden("S1", 1500);
        }
        platform.serve(opened.session);
        EXPECT_EQ(platform.storedIds(), std::vector<std::string>{"q01"});
        EXPECT_EQ(platform.store.at("cmi.suspend_data"), "S1");
        EXPECT_EQ(platform.store.at("cmi.core.session_time"), "0000:00:01.50");
        EXPECT_EQ(platform.calls.back(), c.last);
        // Finished, nothing more; in the cache, the session goes on.
        opened.answer(typed(2, "8", true), "S2");
        EXPECT_EQ(opened.session.open(), c.persisted || !c.leave);
        EXPECT_EQ(platform.storedIds().size(), c.persisted || !c.leave ? 2U : 1U);
    }
}

} // namespace
