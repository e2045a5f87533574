#pragma once

#include "quiz/runreport.h"
#include "scorm/datamodel.h"
#include "scorm/savedstate.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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

// Why the learner's run is not recorded, for a line under the window.
enum class NotRecorded {
    No,       // it is, or no platform hosts the page
    Finished, // the platform opened a finished attempt again
    Preview,  // the platform opened the activity to browse or review it
    Refused,  // the platform refused to open the session
};

// A session with a learning platform: what the page writes and when. The
// page hands in the platform's answers and its own events; the session hands
// back, one at a time, the calls to make, in order.
//
// The session opens with LMSInitialize; a platform that answers anything
// but "true" gets no other call (SCORM 1.2 allows none after a failed start)
// and the run is not recorded. It then reads what it needs. An attempt the
// platform opens to browse or review, or a finished one (completed, passed
// or failed) it opens other than to resume, is written nothing: no value,
// no commit, only LMSFinish when the page is left.
//
// Otherwise each judged answer is saved once its dot is painted (save()): a
// record at the next index of cmi.interactions, then the run's state with
// the account of the records (savedstate.h), "incomplete" and exit
// "suspend", then a commit; at the result, the score, its status, exit ""
// and no state, so that a finished run is never resumed. The next index is
// the session's own: on entry the larger of the account's and the
// platform's interactions._count; where the count is lower, the ids the
// account gives are written again at each index from the count up, so that
// a platform that counted wrongly counts right again before any new record.
// After the result, an answer re-judged in correction mode whose verdict
// differs from its question's last record is a record of its own, "q05c";
// the score, the status and the grade stay the run's.
//
// Every refused value is one console line per data-model element, and is
// not written again. While the platform is not saving (a commit, a score, a
// status or a state refused), notSaving() says so. The save after a refused
// commit writes again what that commit carried, in forms a platform that
// sends only what changed since its last request (even a failed one) sends:
// its records at new indexes, the state (its save number changed), and the
// score, status and exit by two commits, the first with another valid
// value, the second with the right one. A platform that answers 401 (not
// implemented) to a record gets no more records.
//
// A page event that comes while a call is out is kept and its calls come
// after that call's answer: next() hands out nothing until then.
class Session {
public:
    Session();

    // The next call to make, if any; after making it, hand its answer to
    // answered() before asking for the next one.
    std::optional<Call> next();
    // What the last call returned ("true" / "false", the value read), and
    // the platform's error when it refused one: its code, a blank and its
    // text ("401 Not implemented").
    void answered(std::string_view result, std::string_view error = {});

    // Whether a platform took the session and it is not finished.
    bool open() const { return state_ == State::Open || state_ == State::Opening; }
    // Once the opening calls are made: the run the platform kept, when it
    // holds one to go on with ("" for a new run): saved by a suspended
    // attempt, or by a frame reloaded before the attempt ended. The page
    // hands it to the program, then says whether the program resumed it,
    // and when not, why.
    const std::string& stateToResume() const { return stateToResume_; }
    void resumed(bool resumedRun, std::string_view problem = {});

    // For the learner's lines under the window.
    NotRecorded notRecorded() const { return notRecorded_; }
    bool notSaving() const { return commitRefused_ || stateRefused_ || valueRefused_; }

    // The page's events. `runState` is the program's run as it stands ("" once
    // over), `sessionMs` the time since the page opened.
    void answerJudged(const quiz::JudgedAnswer& answer, int secondsOfDay);
    void resultShown(int tenths);
    void save(std::string_view runState);
    void pageHidden(std::string_view runState, std::int64_t sessionMs);
    void pageLeft(std::string_view runState, std::int64_t sessionMs, bool persisted);

private:
    enum class State { Opening, Open, Off };
    // Why a call was made: what its answer decides.
    enum class Purpose {
        None,
        Initialize,
        Read,
        Record, // a record to write at the next index, once its turn comes
        RecordId,
        RecordField,
        State, // the run's state with the account, made when its turn comes
        Value,
        Commit,
        Finish
    };
    struct Step {
        Call call;
        Purpose purpose = Purpose::None;
        int record = 0;                         // the record a Record step belongs to
        std::optional<Interaction> interaction; // Record: written once its index is known
    };

    void queue(Call::Kind kind, std::string element = {}, std::string value = {},
               Purpose purpose = Purpose::None);
    void setValue(const std::string& element, const std::string& value);
    void log(const std::string& key, const std::string& line);
    void refused(const Step& step, std::string_view error);
    void afterOpening();
    void expandRecord(Step& step);
    // The waiting records, then the run: its score or its state.
    void writeWaiting(std::string_view runState);
    void writeAgain();
    void commit();
    bool writes() const { return state_ == State::Open && writes_; }

    State state_ = State::Opening;
    std::vector<Step> steps_;   // in order; few at a time
    std::optional<Step> asked_; // the call handed out, waiting for its answer
    bool writes_ = false;       // decided at the opening
    NotRecorded notRecorded_ = NotRecorded::No;
    // The platform's answers at the opening.
    std::string lessonMode_;
    std::string lessonStatus_;
    std::string entry_;
    std::string suspendData_;
    std::string masteryScore_;
    std::string countAtStart_;
    std::string stateToResume_;
    // What waits to be written.
    std::vector<Interaction> waiting_;
    std::optional<int> resultTenths_;
    bool resultSeen_ = false;  // the result has been shown: what follows is correction
    bool runFinished_ = false; // its score has been handed to the platform
    bool runStarted_ = false;  // a run this session has something of: resumed, or answered in
    std::string runState_;     // the run to write with the next state
    // The last verdict recorded for each question, when known.
    std::array<std::optional<bool>, quiz::questionCount> lastVerdict_{};
    // Where the records go.
    Account account_;
    std::string_view accountProblem_; // why the saved run came without an account
    bool recordsOff_ = false;         // the platform keeps no interactions
    int records_ = 0;                 // records handed out so far, for their steps
    // What the platform holds after its last accepted commit, and what was
    // set since, of the score, the status and the exit (in that order): what
    // to write again after a refusal.
    using Values = std::array<std::optional<std::string>, 3>;
    Values held_;
    Values sinceCommit_;
    Values toWriteAgain_;
    std::vector<Interaction> recordsSinceCommit_;
    std::vector<Interaction> recordsToWriteAgain_;
    bool commitRefused_ = false;
    bool stateRefused_ = false;
    bool valueRefused_ = false; // a score or status refused: never written again
    std::vector<std::pair<std::string, std::string>> refusedValues_;
    std::vector<std::string> logged_; // the keys of the lines written
};

} // namespace scorm
