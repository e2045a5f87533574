#include "scorm/session.h"

#include "contract/precondition.h"

#include <algorithm>

#include <utility>

namespace scorm {

namespace {

constexpr std::string_view prefix = "SCORM: ";

// What the session reads when it opens, in this order; the last one read
// closes the opening.
constexpr std::string_view lessonMode = "cmi.core.lesson_mode";
constexpr std::string_view lessonStatus = "cmi.core.lesson_status";
constexpr std::string_view entry = "cmi.core.entry";
constexpr std::string_view suspendData = "cmi.suspend_data";
constexpr std::string_view masteryScore = "cmi.student_data.mastery_score";
constexpr std::string_view interactionCount = "cmi.interactions._count";

// A count the platform gives: digits only, and few enough to be a count.
std::optional<int> countOf(std::string_view text) {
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

std::string withError(std::string line, std::string_view error) {
    if (!error.empty()) {
        line += " (";
        line += error;
        line += ")";
    }
    return line;
}

} // namespace

Session::Session() {
    queue(Call::Kind::Initialize, {}, {}, Purpose::Initialize);
}

void Session::queue(Call::Kind kind, std::string element, std::string value, Purpose purpose) {
    steps_.push_back({.call = {kind, std::move(element), std::move(value)},
                      .purpose = purpose,
                      .record = 0,
                      .interaction = std::nullopt});
}

void Session::logOnce(const std::string& key, const std::string& line) {
    if (std::find(logged_.begin(), logged_.end(), key) == logged_.end()) {
        logged_.push_back(key);
        steps_.insert(steps_.begin(), {.call = {Call::Kind::Log, {}, std::string(prefix) + line},
                                       .purpose = Purpose::None,
                                       .record = 0,
                                       .interaction = std::nullopt});
    }
}

std::optional<Call> Session::next() {
    EXPECTS(!asked_);
    if (steps_.empty()) {
        return std::nullopt;
    }
    Step step = std::move(steps_.front());
    steps_.erase(steps_.begin());
    Call call = step.call;
    if (call.kind != Call::Kind::Log) {
        asked_ = std::move(step);
    }
    return call;
}

void Session::answered(std::string_view result, std::string_view error) {
    EXPECTS(asked_);
    const Step step = std::move(*asked_);
    asked_.reset();
    const bool accepted = result == "true";
    switch (step.purpose) {
    case Purpose::Initialize:
        if (accepted) {
            state_ = State::Open;
            for (const std::string_view element :
                 {lessonMode, lessonStatus, entry, suspendData, masteryScore, interactionCount}) {
                queue(Call::Kind::Get, std::string(element), {}, Purpose::Read);
            }
        } else {
            state_ = State::Off;
            steps_.clear();
            logOnce("initialize", withError("the platform refused to open the session; the "
                                            "page runs as with no platform",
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
    case Purpose::Count:
        writeRecord(step, result);
        break;
    case Purpose::RecordId:
    case Purpose::RecordField:
        if (!accepted) {
            // The rest of a refused record is not written; the next one goes
            // on at its own index.
            while (!steps_.empty() && steps_.front().purpose == Purpose::RecordField &&
                   steps_.front().record == step.record) {
                steps_.erase(steps_.begin());
            }
            logOnce("record " + std::to_string(step.record),
                    withError("the platform refused " + step.call.element + " = \"" +
                                  step.call.value + "\"; the record is left out",
                              error));
        } else if (step.purpose == Purpose::RecordId) {
            // The index of an interaction the platform took.
            const std::string_view element = step.call.element;
            const std::size_t from = std::string_view("cmi.interactions.").size();
            if (const auto index = countOf(element.substr(from, element.find('.', from) - from))) {
                nextIndex_ = *index + 1;
            }
        }
        break;
    case Purpose::Commit:
        if (!accepted) {
            logOnce("commit", withError("the platform refused to commit; tried again at the next "
                                        "answer and when the page is hidden",
                                        error));
        }
        break;
    case Purpose::Finish:
        state_ = State::Off;
        break;
    case Purpose::None:
        break;
    }
}

void Session::afterOpening() {
    review_ = lessonMode_ == "review";
    nextIndex_ = countOf(countAtStart_).value_or(0);
    stateToResume_ = entry_ == "resume" ? suspendData_ : std::string();
    const std::string status = statusAtStart(lessonStatus_);
    if (writes() && !status.empty()) {
        queue(Call::Kind::Set, std::string(lessonStatus), status);
    }
}

void Session::resumed(bool resumedRun) {
    runStarted_ = runStarted_ || resumedRun;
    if (!resumedRun && !stateToResume_.empty()) {
        logOnce("resume", "the saved run cannot be resumed (damaged, or from another version); "
                          "a new run starts at question 1");
    }
}

void Session::answerJudged(const quiz::JudgedAnswer& answer, int secondsOfDay) {
    if (writes()) {
        runStarted_ = true;
        waiting_.push_back(interaction(answer, secondsOfDay));
    }
}

void Session::resultShown(int tenths) {
    if (writes()) {
        resultTenths_ = tenths;
    }
}

void Session::writeRecord(const Step& count, std::string_view answer) {
    const int index = countOf(answer).value_or(nextIndex_);
    const Interaction& record = *count.interaction;
    const std::string at = "cmi.interactions." + std::to_string(index) + ".";
    std::vector<Step> fields;
    auto field = [&](const std::string& name, const std::string& value) {
        fields.push_back({.call = {Call::Kind::Set, at + name, value},
                          .purpose = fields.empty() ? Purpose::RecordId : Purpose::RecordField,
                          .record = count.record,
                          .interaction = std::nullopt});
    };
    field("id", record.id);
    field("type", record.type);
    field("student_response", record.response);
    field("result", record.result);
    field("time", record.time);
    for (std::size_t n = 0; n < record.patterns.size(); ++n) {
        field("correct_responses." + std::to_string(n) + ".pattern", record.patterns[n]);
    }
    steps_.insert(steps_.begin(), fields.begin(), fields.end());
}

void Session::writeWaiting(std::string_view runState) {
    for (Interaction& record : waiting_) {
        steps_.push_back({.call = {Call::Kind::Get, std::string(interactionCount), {}},
                          .purpose = Purpose::Count,
                          .record = ++records_,
                          .interaction = std::move(record)});
    }
    waiting_.clear();
    if (resultTenths_) {
        const Score s = score(*resultTenths_, masteryScore_);
        resultTenths_.reset();
        runFinished_ = true;
        queue(Call::Kind::Set, "cmi.core.score.raw", s.raw);
        queue(Call::Kind::Set, "cmi.core.score.min", s.min);
        queue(Call::Kind::Set, "cmi.core.score.max", s.max);
        queue(Call::Kind::Set, std::string(lessonStatus), s.status);
        queue(Call::Kind::Set, "cmi.core.exit", "");
        queue(Call::Kind::Set, std::string(suspendData), "");
    } else if (runStarted_ && !runFinished_) {
        queue(Call::Kind::Set, std::string(suspendData), std::string(runState));
        queue(Call::Kind::Set, std::string(lessonStatus), "incomplete");
        queue(Call::Kind::Set, "cmi.core.exit", "suspend");
    }
}

void Session::commit() {
    queue(Call::Kind::Commit, {}, {}, Purpose::Commit);
}

void Session::save(std::string_view runState) {
    if (!writes() || (waiting_.empty() && !resultTenths_)) {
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
    queue(Call::Kind::Set, "cmi.core.session_time", sessionTime(sessionMs));
    commit();
}

void Session::pageLeft(std::string_view runState, std::int64_t sessionMs, bool persisted) {
    pageHidden(runState, sessionMs);
    if (state_ == State::Open && !persisted) {
        queue(Call::Kind::Finish, {}, {}, Purpose::Finish);
    }
}

} // namespace scorm
