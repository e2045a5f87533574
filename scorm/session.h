#pragma once

#include "quiz/runreport.h"
#include "scorm/datamodel.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scorm {

// One call of SCORM 1.2's API for the page's adapter to make.
struct Call {
    enum class Kind {
        Initialize, // LMSInitialize("")
        Get,        // LMSGetValue(element)
        Set,        // LMSSetValue(element, value)
        Commit,     // LMSCommit("")
        Finish,     // LMSFinish("")
        Log,        // no call: one line for the console, `value`
    };
    Kind kind = Kind::Log;
    std::string element;
    std::string value;

    bool operator==(const Call&) const = default;
};

// A session with a learning platform: what the page writes and when. The
// page hands in the platform's answers and its own events; the session hands
// back, one at a time, the calls to make, in order.
//
// The rules: the session opens with LMSInitialize, and a platform that
// answers anything but "true" is no platform at all (SCORM 1.2 allows no
// other call after a failed start): one console line, no call ever after. A
// platform in review mode is written nothing. Otherwise each judged answer is
// saved once its dot is painted (save()): the interaction at the next index,
// then the run's state, "incomplete" and exit "suspend" (at the result: the
// score, its status, exit "" and no state, so that whatever the platform
// opens next never resumes a finished run), then a commit. The next index is
// the platform's interactions._count when it answers, else one more than the
// last record it took. A record the platform refuses is logged once and
// dropped; a commit it refuses is made again at the next save and when the
// page is hidden, and carries the records then. When the page is hidden or
// left, what still waits is written and committed with the session time; a
// page that leaves for good (not into the back/forward cache) finishes the
// session.
class Session {
public:
    Session();

    // The next call to make, if any; after making it, hand its answer to
    // answered() before asking for the next one.
    std::optional<Call> next();
    // What the last call returned ("true" / "false", the value read; "" for
    // a log line), and the platform's error text when it refused one.
    void answered(std::string_view result, std::string_view error = {});

    // Whether a platform took the session and it is not finished.
    bool open() const { return state_ == State::Open || state_ == State::Opening; }
    // Once the opening calls are made: the state the run left last time, when
    // the platform re-enters a suspended attempt ("" for a new run). The page
    // hands it to the program, then says whether the program resumed it.
    const std::string& stateToResume() const { return stateToResume_; }
    void resumed(bool resumedRun);

    // The page's events. `runState` is the program's run as it stands,
    // `sessionMs` the time since the page opened.
    void answerJudged(const quiz::JudgedAnswer& answer, int secondsOfDay);
    void resultShown(int tenths);
    void save(std::string_view runState);
    void pageHidden(std::string_view runState, std::int64_t sessionMs);
    void pageLeft(std::string_view runState, std::int64_t sessionMs, bool persisted);

private:
    enum class State { Opening, Open, Off };
    // Why a call was made: what its answer decides.
    enum class Purpose { None, Initialize, Read, Count, RecordId, RecordField, Commit, Finish };
    struct Step {
        Call call;
        Purpose purpose = Purpose::None;
        int record = 0; // the record a Count or Record step belongs to
        std::optional<Interaction>
            interaction; // Count: the record to write once the index is known
    };

    void queue(Call::Kind kind, std::string element = {}, std::string value = {},
               Purpose purpose = Purpose::None);
    void logOnce(const std::string& key, const std::string& line);
    void afterOpening();
    void writeRecord(const Step& count, std::string_view answer);
    // The waiting records, then the run: its score or its state.
    void writeWaiting(std::string_view runState);
    void commit();
    bool writes() const { return state_ == State::Open && !review_; }

    State state_ = State::Opening;
    std::vector<Step> steps_;   // in order; few at a time
    std::optional<Step> asked_; // the call handed out, waiting for its answer
    // The platform's answers at the opening.
    std::string lessonMode_;
    std::string lessonStatus_;
    std::string entry_;
    std::string suspendData_;
    std::string masteryScore_;
    std::string countAtStart_;
    bool review_ = false;
    std::string stateToResume_;
    // What waits to be written.
    std::vector<Interaction> waiting_;
    std::optional<int> resultTenths_;
    bool runFinished_ = false; // the result has been shown
    // A run this session has something of: resumed, or answered in.
    bool runStarted_ = false;
    int records_ = 0;                 // records handed to the platform so far, for their steps
    int nextIndex_ = 0;               // one more than the last record the platform took
    std::vector<std::string> logged_; // the keys of the lines written
};

} // namespace scorm
