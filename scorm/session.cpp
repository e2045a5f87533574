/*
 * Drives a SCORM 1.2 session as a queue of steps, each pairing a call with the purpose its answer
 * serves. next() hands out one step at a time and keeps it in asked_; answered() acts on that
 * step's purpose and may queue more. The last of the six reads after LMSInitialize calls
 * afterOpening, which decides whether anything is written and where records go. Page events queue
 * records, values, the state and commits. Each record takes its index only when next() reaches it.
 * Commit answers sort the score, status, exit and records into what the platform holds and what
 * the next save writes again.
 */
#include "scorm/session.h"

#include "contract/precondition.h"

#include <algorithm>
#include <utility>

namespace scorm {

namespace {

// Put before every console line.
constexpr std::string_view prefix = "SCORM: ";

// What the session reads when it opens, in this order; the last one read
// closes the opening.
constexpr std::string_view lessonMode = "cmi.core.lesson_mode";
constexpr std::string_view lessonStatus = "cmi.core.lesson_status";
constexpr std::string_view entry = "cmi.core.entry";
constexpr std::string_view suspendData = "cmi.suspend_data";
constexpr std::string_view masteryScore = "cmi.student_data.mastery_score";
constexpr std::string_view interactionCount = "cmi.interactions._count";
constexpr std::string_view scoreRaw = "cmi.core.score.raw";
constexpr std::string_view coreExit = "cmi.core.exit";
constexpr std::string_view interactions = "cmi.interactions.";

// The values written again by two commits after a refused one.
constexpr std::array<std::string_view, 3> writtenTwice{scoreRaw, lessonStatus, coreExit};

// The position of `element` among those written twice, if it is one.
std::optional<std::size_t> twice(std::string_view element) {
    // The position is also the index into held_, sinceCommit_ and toWriteAgain_: 0 score, 1
    // status, 2 exit.
    const auto at = std::find(writtenTwice.begin(), writtenTwice.end(), element);
    return at == writtenTwice.end()
               ? std::nullopt
               : std::optional(static_cast<std::size_t>(at - writtenTwice.begin()));
}

// A count the platform gives: digits only, and few enough to be a count.
std::optional<int> countOf(std::string_view text) {
    // At most six digits keeps the value within 999999, so it cannot overflow; an empty or
    // non-digit answer gives none, which afterOpening reads as 0.
    if (text.empty() || text.size() > 6) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

bool finished(std::string_view status) {
    return status == "completed" || status == "passed" || status == "failed";
}

// A status a content may set.
bool settable(std::string_view status) {
    return finished(status) || status == "incomplete" || status == "browsed";
}

// A data-model element with its indexes as "n": one console line for all.
std::string elementName(std::string_view element) {
    // "cmi.interactions.12.correct_responses.0.pattern" becomes
    // "cmi.interactions.n.correct_responses.n.pattern"; refused() uses the result as its log key.
    std::string out;
    for (std::size_t i = 0; i < element.size(); ++i) {
        if (element[i] >= '0' && element[i] <= '9') {
            out += 'n';
            while (i + 1 < element.size() && element[i + 1] >= '0' && element[i + 1] <= '9') {
                ++i;
            }
        } else {
            out += element[i];
        }
    }
    return out;
}

std::string withError(std::string line, std::string_view error) {
    if (!error.empty()) {
        line += " (";
        line += error;
        line += ")";
    }
    return line;
}

std::string indexed(int index, std::string_view field) {
    return std::string(interactions) + std::to_string(index) + "." + std::string(field);
}

} // namespace

Session::Session() {
    // Initialize is the only step until its answer comes.
    queue(Call::Kind::Initialize, {}, {}, Purpose::Initialize);
}

void Session::queue(Call::Kind kind, std::string element, std::string value, Purpose purpose) {
    steps_.push_back({.call = {kind, std::move(element), std::move(value)},
                      .purpose = purpose,
                      .record = 0,
                      .interaction = std::nullopt});
}

void Session::setValue(const std::string& element, const std::string& value) {
    queue(Call::Kind::Set, element, value, Purpose::Value);
}

void Session::log(const std::string& key, const std::string& line) {
    // Each key is logged once. The line goes to the front so that it comes out before any pending
    // call.
    if (std::find(logged_.begin(), logged_.end(), key) == logged_.end()) {
        logged_.push_back(key);
        steps_.insert(steps_.begin(), {.call = {Call::Kind::Log, {}, std::string(prefix) + line},
                                       .purpose = Purpose::None,
                                       .record = 0,
                                       .interaction = std::nullopt});
    }
}

std::optional<Call> Session::next() {
    // A page event that came while a call was out waits for its answer.
    while (!asked_ && !steps_.empty()) {
        Step step = std::move(steps_.front());
        steps_.erase(steps_.begin());
        // A record's index is fixed here, not when it was queued, so it follows every earlier
        // record whose id the platform accepted.
        if (step.purpose == Purpose::Record) {
            if (recordsOff_) {
                continue;
            }
            expandRecord(step);
        }
        // A Set identical in element and value to one refused before is dropped.
        if (step.call.kind == Call::Kind::Set &&
            std::find(refusedValues_.begin(), refusedValues_.end(),
                      std::pair(step.call.element, step.call.value)) != refusedValues_.end()) {
            continue; // refused by the platform itself: the same again would be too
        }
        // The save number rises at each state handed out, and the text is built now from the
        // latest run; past accountLimit ids the run goes without its account.
        if (step.purpose == Purpose::State) {
            ++account_.saveNumber;
            step.call.value =
                account_.ids.size() <= accountLimit ? savedState(runState_, account_) : runState_;
        }
        Call call = step.call;
        // A Log call needs no answer, so asked_ stays empty and next() can be called again at
        // once.
        if (call.kind != Call::Kind::Log) {
            asked_ = std::move(step);
        }
        return call;
    }
    return std::nullopt;
}

void Session::expandRecord(Step& step) {
    const Interaction& record = *step.interaction;
    // The next index is the number of ids accounted for; with ids {"", "q01"} the record goes to
    // cmi.interactions.2.
    const int index = static_cast<int>(account_.ids.size());
    std::vector<Step> fields;
    auto field = [&](const std::string& name, const std::string& value) {
        fields.push_back({.call = {Call::Kind::Set, indexed(index, name), value},
                          .purpose = Purpose::RecordField,
                          .record = step.record,
                          .interaction = std::nullopt});
    };
    field("type", record.type);
    field("student_response", record.response);
    field("result", record.result);
    field("time", record.time);
    for (std::size_t n = 0; n < record.patterns.size(); ++n) {
        field("correct_responses." + std::to_string(n) + ".pattern", record.patterns[n]);
    }
    // The fields go ahead of all other steps, so they follow the id directly: type,
    // student_response, result, time, then the patterns.
    steps_.insert(steps_.begin(), fields.begin(), fields.end());
    // The step itself becomes the id write, handed out first; its fields share its record number,
    // so a refused id can drop them.
    step.call = {Call::Kind::Set, indexed(index, "id"), record.id};
    step.purpose = Purpose::RecordId;
}

void Session::answered(std::string_view result, std::string_view error) {
    EXPECTS(asked_);
    Step step = std::move(*asked_);
    asked_.reset();
    // Only "true" counts as accepted; for a read, result is the value itself.
    const bool accepted = result == "true";
    switch (step.purpose) {
    case Purpose::Initialize:
        if (accepted) {
            state_ = State::Open;
            // The six reads in this order; interactions._count comes last, and its answer (the
            // final else below) calls afterOpening.
            for (const std::string_view element :
                 {lessonMode, lessonStatus, entry, suspendData, masteryScore, interactionCount}) {
                queue(Call::Kind::Get, std::string(element), {}, Purpose::Read);
            }
        } else {
            state_ = State::Off;
            notRecorded_ = NotRecorded::Refused;
            // With the steps cleared and the state Off, writes() and open() are false and no later
            // event queues a call.
            steps_.clear();
            log("initialize", withError("the platform refused to open the session; the run is "
                                        "not recorded",
                                        error));
        }
        break;
    case Purpose::Read: {
        const std::string& element = step.call.element;
        std::string value(result);
        if (element == lessonMode) {
            lessonMode_ = std::move(value);
        } else if (element == lessonStatus) {
            lessonStatus_ = std::move(value);
        } else if (element == entry) {
            entry_ = std::move(value);
        } else if (element == suspendData) {
            suspendData_ = std::move(value);
        } else if (element == masteryScore) {
            masteryScore_ = std::move(value);
        } else {
            countAtStart_ = std::move(value);
            afterOpening();
        }
        break;
    }
    case Purpose::RecordId:
        if (accepted) {
            // Only an accepted id takes its index in the account; the record is kept until a
            // commit decides whether it is written again.
            account_.ids.push_back(step.interaction->id);
            recordsSinceCommit_.push_back(std::move(*step.interaction));
        } else {
            // The rest of a refused record is not written; the next one goes
            // on at the same index.
            std::erase_if(steps_, [&](const Step& s) {
                return s.purpose == Purpose::RecordField && s.record == step.record;
            });
            refused(step, error);
        }
        break;
    case Purpose::RecordField:
    case Purpose::Value:
        if (accepted) {
            // Only the score, status and exit are tracked, for writing again after a refused
            // commit.
            if (const auto at = twice(step.call.element)) {
                sinceCommit_.at(*at) = step.call.value;
            }
        } else {
            refused(step, error);
        }
        break;
    case Purpose::State:
        // An accepted state clears the flag that notSaving() reports.
        stateRefused_ = !accepted;
        if (!accepted) {
            refused(step, error);
        }
        break;
    case Purpose::Commit:
        // What was set since the last commit becomes what the platform holds if this one is
        // accepted, and what to write again if not.
        for (std::size_t n = 0; n < sinceCommit_.size(); ++n) {
            if (sinceCommit_.at(n)) {
                (accepted ? held_ : toWriteAgain_).at(n) = std::move(sinceCommit_.at(n));
                sinceCommit_.at(n).reset();
            }
        }
        if (accepted) {
            commitRefused_ = false;
            recordsSinceCommit_.clear();
        } else {
            commitRefused_ = true;
            // The refused commit's records are queued again by writeWaiting at new indexes; their
            // old ids stay in the account.
            for (Interaction& record : recordsSinceCommit_) {
                recordsToWriteAgain_.push_back(std::move(record));
            }
            recordsSinceCommit_.clear();
            log("LMSCommit", withError("the platform refused to commit; what it carried is "
                                       "written again at the next save",
                                       error));
        }
        break;
    case Purpose::Finish:
        // Whatever the answer, the session is off.
        state_ = State::Off;
        break;
    case Purpose::Record:
    case Purpose::None:
        break;
    }
}

void Session::refused(const Step& step, std::string_view error) {
    const std::string& element = step.call.element;
    // A 401 on any interactions element stops all records: pending record steps are dropped and
    // next() skips later ones.
    if (element.starts_with(interactions) && error.starts_with("401")) {
        recordsOff_ = true;
        std::erase_if(steps_, [](const Step& s) {
            return s.purpose == Purpose::Record || s.purpose == Purpose::RecordField;
        });
        log("interactions", withError("the platform keeps no interactions; no record is "
                                      "written any more",
                                      error));
        return;
    }
    // Remembered so that next() never sends the same pair again; a refused score or status keeps
    // notSaving() true for the rest of the session.
    refusedValues_.emplace_back(element, step.call.value);
    if (element == scoreRaw || element.starts_with("cmi.core.score.") || element == lessonStatus) {
        valueRefused_ = true;
    }
    std::string value = step.call.value;
    // Values over 60 characters are cut to 60 plus "..." for the console.
    if (value.size() > 60) {
        value = value.substr(0, 60) + "...";
    }
    const std::string name = elementName(element);
    std::string line = "the platform refused " + name + " = \"" + value + "\"";
    // With indexes, the exact element follows: "... at cmi.interactions.3.result".
    if (name != element) {
        line += " at " + element;
    }
    line += "; not written again";
    log(name, withError(line, error));
}

void Session::afterOpening() {
    const std::string& status = lessonStatus_;
    // Browse or review: writes_ stays false, so nothing but LMSFinish is ever sent.
    if (lessonMode_ == "browse" || lessonMode_ == "review") {
        notRecorded_ = NotRecorded::Preview;
        return;
    }
    // A finished attempt opened other than to resume is not written either.
    if (finished(status) && entry_ != "resume") {
        notRecorded_ = NotRecorded::Finished;
        return;
    }
    writes_ = true;
    // The status read is what the platform holds, for writeAgain to compare against.
    held_.at(1) = status;

    const SavedStateReading reading = readSavedState(suspendData_);
    // Only an unfinished attempt offers its run; a resumed finished one starts a new run.
    if (!finished(status)) {
        stateToResume_ = reading.run;
    }
    const int count = countOf(countAtStart_).value_or(0);
    if (!reading.account) {
        // Without an account, every index the platform counts is taken as not the session's.
        account_.ids.assign(static_cast<std::size_t>(count), std::string());
        accountProblem_ = reading.problem.empty() ? "none saved" : reading.problem;
    } else {
        account_ = *reading.account;
        const auto from = static_cast<std::size_t>(count);
        // Indexes the platform counts beyond the account are added as "", not the session's.
        if (account_.ids.size() < from) {
            account_.ids.resize(from);
        } else if (std::any_of(account_.ids.begin() + static_cast<std::ptrdiff_t>(from),
                               account_.ids.end(),
                               [](const std::string& id) { return id.empty(); })) {
            account_.ids.resize(from);
            log("account", "the platform counts fewer records than the account, and some are "
                           "not ours; new records go at interactions._count");
        } else {
            // The platform counted wrongly: its count comes right again, record
            // by record, with each id as it is.
            for (std::size_t index = from; index < account_.ids.size(); ++index) {
                // The platform counted too few: with count 3 and five ids all the session's, ids 3
                // and 4 are set again and new records start at 5.
                setValue(indexed(static_cast<int>(index), "id"), account_.ids[index]);
            }
        }
    }
    // Only "not attempted" gives a status to set now: "incomplete".
    const std::string start = statusAtStart(status);
    if (!start.empty()) {
        setValue(std::string(lessonStatus), start);
    }
}

void Session::resumed(bool resumedRun, std::string_view problem) {
    // Once a run is started, it stays started.
    runStarted_ = runStarted_ || resumedRun;
    if (resumedRun && !accountProblem_.empty()) {
        log("account", withError("the saved run holds no account of the records; new records "
                                 "go at interactions._count",
                                 accountProblem_));
    }
    // Logged only when a saved run was offered and not taken.
    if (!resumedRun && !stateToResume_.empty()) {
        log("resume",
            withError("the saved run cannot be resumed; a new run starts at question 1", problem));
    }
}

void Session::answerJudged(const quiz::JudgedAnswer& answer, int secondsOfDay) {
    if (!writes()) {
        return;
    }
    runStarted_ = true;
    Interaction record = interaction(answer, secondsOfDay);
    // Indexed by question number minus one.
    std::optional<bool>& last = lastVerdict_.at(static_cast<std::size_t>(answer.question - 1));
    // Before the result every answer is recorded; after it, only a changed verdict, with "c" added
    // to its id.
    if (resultSeen_) {
        if (last == answer.correct) {
            return; // a correction that changes nothing the gradebook shows
        }
        record.id += 'c';
    }
    last = answer.correct;
    waiting_.push_back(std::move(record));
}

void Session::resultShown(int tenths) {
    // The grade is the run's: a correction's new result is not the score.
    if (writes() && !resultSeen_) {
        resultSeen_ = true;
        resultTenths_ = tenths;
    }
}

void Session::writeWaiting(std::string_view runState) {
    // An empty run (the run is over) leaves the last one to write.
    if (!runState.empty()) {
        runState_ = runState;
    }
    auto record = [this](Interaction r) {
        // Each record gets the next record number; its call is filled in by expandRecord.
        steps_.push_back({.call = {},
                          .purpose = Purpose::Record,
                          .record = ++records_,
                          .interaction = std::move(r)});
    };
    // A refused commit's records, at new indexes: a platform that sends only
    // what changed never sends them again where they were.
    for (Interaction& r : recordsToWriteAgain_) {
        record(std::move(r));
    }
    recordsToWriteAgain_.clear();
    for (Interaction& r : waiting_) {
        record(std::move(r));
    }
    waiting_.clear();
    // At the result: score and status, exit "", and suspend data emptied so the run is never
    // resumed; runFinished_ stops any later state.
    if (resultTenths_) {
        const Score s = score(*resultTenths_, masteryScore_);
        resultTenths_.reset();
        runFinished_ = true;
        setValue(std::string(scoreRaw), s.raw);
        setValue("cmi.core.score.min", s.min);
        setValue("cmi.core.score.max", s.max);
        setValue(std::string(lessonStatus), s.status);
        setValue(std::string(coreExit), "");
        setValue(std::string(suspendData), "");
    } else if (runStarted_ && !runFinished_) {
        queue(Call::Kind::Set, std::string(suspendData), {}, Purpose::State);
        setValue(std::string(lessonStatus), "incomplete");
        setValue(std::string(coreExit), "suspend");
    }
    writeAgain();
}

void Session::writeAgain() {
    // A value a refused commit carried that the platform does not hold: first
    // another valid value, committed, then the right one, so that it changed
    // since the last request whatever that request became.
    std::vector<std::pair<std::size_t, std::string>> again;
    // Only values that differ from what the platform last committed are written again; every entry
    // is cleared either way.
    for (std::size_t n = 0; n < toWriteAgain_.size(); ++n) {
        std::optional<std::string>& value = toWriteAgain_.at(n);
        if (value && held_.at(n).value_or(std::string()) != *value) {
            again.emplace_back(n, std::move(*value));
        }
        value.reset();
    }
    if (again.empty()) {
        return;
    }
    for (const auto& [n, value] : again) {
        const std::string before = held_.at(n).value_or(std::string());
        std::string other;
        // A score "0" first becomes "0.1", any other score "0". A status becomes the held one if
        // settable, else "browsed" when the value is "incomplete" and "incomplete" otherwise. So a
        // held "not attempted" with "incomplete" to restore gives "browsed", commit, "incomplete".
        if (writtenTwice.at(n) == scoreRaw) {
            other = value == "0" ? "0.1" : "0";
        } else if (writtenTwice.at(n) == lessonStatus) {
            other = settable(before) ? before : value == "incomplete" ? "browsed" : "incomplete";
        } else {
            other = before; // exit: "" or "suspend", both valid
        }
        setValue(std::string(writtenTwice.at(n)), other);
    }
    // This commit divides the two writes; the right values go with the save's own commit.
    commit();
    for (const auto& [n, value] : again) {
        setValue(std::string(writtenTwice.at(n)), value);
    }
}

void Session::commit() {
    queue(Call::Kind::Commit, {}, {}, Purpose::Commit);
}

void Session::save(std::string_view runState) {
    // With nothing waiting, no result and no refused commit, nothing is written; after a refused
    // commit a save goes on even empty, so writeAgain runs.
    if (!writes() || (waiting_.empty() && !resultTenths_ && !commitRefused_)) {
        return;
    }
    writeWaiting(runState);
    commit();
}

void Session::pageHidden(std::string_view runState, std::int64_t sessionMs) {
    if (!writes()) {
        return;
    }
    writeWaiting(runState);
    // The session time is written at each hide, with the commit after it.
    setValue("cmi.core.session_time", sessionTime(sessionMs));
    commit();
}

void Session::pageLeft(std::string_view runState, std::int64_t sessionMs, bool persisted) {
    pageHidden(runState, sessionMs);
    // LMSFinish only while the session is open and the page is not persisted, even for a session
    // that writes nothing else.
    if (state_ == State::Open && !persisted) {
        queue(Call::Kind::Finish, {}, {}, Purpose::Finish);
    }
}

} // namespace scorm
