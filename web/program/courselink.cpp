/*
 * Connects a Program's run to a SCORM session for the page. The constructor makes this object the
 * behaviour's report target, and judged answers and shown results then flow into the session. The
 * page drains the session's queued calls through next() and feeds each reply back through
 * answered(). Resuming, saving, hiding and leaving each hand the behaviour's current run state to
 * the session.
 */
#include "courselink.h"

#include "window/pagemessages.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <utility>

namespace page {

namespace {

// Log, and any value outside the listed cases, falls through to "log".
const char* kindName(scorm::Call::Kind kind) {
    switch (kind) {
    case scorm::Call::Kind::Initialize:
        return "initialize";
    case scorm::Call::Kind::Get:
        return "get";
    case scorm::Call::Kind::Set:
        return "set";
    case scorm::Call::Kind::Commit:
        return "commit";
    case scorm::Call::Kind::Finish:
        return "finish";
    case scorm::Call::Kind::Log:
        break;
    }
    return "log";
}

// Milliseconds come as a JavaScript number: NaN and the infinities too are
// kept within what an integer holds.
std::int64_t milliseconds(double value) {
    // A NaN fails the comparison and gives 0. Infinity is capped, so 1e400 becomes 1e15, which
    // keeps the cast defined.
    return static_cast<std::int64_t>(value > 0 ? std::min(value, 1e15) : 0);
}

// The learner's time of day, in seconds after midnight.
int secondsOfDay() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The clamp holds a leap second at 86399: 23:59:60 would otherwise give 86400.
    return std::clamp(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec, 0, 86399);
}

} // namespace

CourseLink::CourseLink(Program& program, val judged)
    : program_(program), judged_(std::move(judged)) {
    // From here on the behaviour reports through this object. The destructor undoes this so the
    // behaviour holds no pointer to a destroyed link.
    program_.behaviour().reportTo(this);
}

CourseLink::~CourseLink() {
    program_.behaviour().reportTo(nullptr);
}

val CourseLink::next() {
    const std::optional<scorm::Call> call = session_.next();
    if (!call) {
        return val::null();
    }
    val out = val::object();
    out.set("kind", kindName(call->kind));
    out.set("element", call->element);
    out.set("value", call->value);
    return out;
}

bool CourseLink::resume() {
    const std::string& state = session_.stateToResume();
    // An empty kept state skips the behaviour's resume entirely. Either way, the session is told
    // the outcome and the behaviour's resume problem.
    const bool resumed = !state.empty() && program_.behaviour().resume(state);
    session_.resumed(resumed, program_.behaviour().resumeProblem());
    return resumed;
}

void CourseLink::save() {
    session_.save(program_.behaviour().runState());
}

void CourseLink::hidden(double sessionMs) {
    session_.pageHidden(program_.behaviour().runState(), milliseconds(sessionMs));
}

void CourseLink::left(double sessionMs, bool persisted) {
    session_.pageLeft(program_.behaviour().runState(), milliseconds(sessionMs), persisted);
}

std::string CourseLink::notSavingLine() const {
    return session_.notSaving() ? std::string(window::notSavingMessage) : std::string();
}

std::string CourseLink::notRecordedLine() const {
    switch (session_.notRecorded()) {
    case scorm::NotRecorded::Finished:
        return std::string(window::finishedAttemptMessage);
    case scorm::NotRecorded::Preview:
        return std::string(window::previewMessage);
    case scorm::NotRecorded::Refused:
        return std::string(window::sessionRefusedMessage);
    case scorm::NotRecorded::No:
        break;
    }
    return {};
}

bool CourseLink::records() const {
    return session_.notRecorded() == scorm::NotRecorded::No;
}

void CourseLink::answerJudged(const quiz::JudgedAnswer& answer) {
    session_.answerJudged(answer, secondsOfDay());
    // The session records the answer before the page's function runs, so the save that function
    // prompts includes it.
    judged_();
}

void CourseLink::resultShown(int tenths) {
    session_.resultShown(tenths);
}

} // namespace page
