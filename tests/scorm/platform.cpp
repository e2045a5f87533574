/*
 * Fakes a SCORM 1.2 run-time for tests: store is what persists between launches, launch copies it
 * into the session's values and sets the interaction count by the player's Count rule, and serve
 * answers each call a Session produces through make. Initialize must come before any Set; Set
 * checks elements through refusal and writes only session values, which Commit or Finish pass to
 * store through send. Every call is recorded in calls, and duringCall, refuseOnce and
 * commitAnswers inject one-off behaviour.
 */
#include "platform.h"

#include <algorithm>
#include <cstdlib>
#include <regex>

namespace scormtest {

namespace {

using Kind = scorm::Call::Kind;

const std::string interactions = "cmi.interactions.";

// The index of a record's element, if it is one.
std::optional<int> indexOf(const std::string& element) {
    // The _count element is not a record; for others stoi reads the digits after the prefix and
    // stops at the next dot, so cmi.interactions.12.id gives 12.
    if (!element.starts_with(interactions) || element == interactions + "_count") {
        return std::nullopt;
    }
    return std::stoi(element.substr(interactions.size()));
}

std::string fieldOf(const std::string& element) {
    // Everything after the dot that ends the index: cmi.interactions.3.correct_responses.0.pattern
    // gives correct_responses.0.pattern, hence the suffix check for patterns.
    const std::size_t dot = element.find('.', interactions.size());
    return element.substr(dot + 1);
}

bool matches(const std::string& value, const char* pattern) {
    return std::regex_match(value, std::regex(pattern));
}

// Characters, as a browser counts them for texts of this suite.
std::size_t length(const std::string& value) {
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so each encoded character
    // counts once.
    return static_cast<std::size_t>(
        std::count_if(value.begin(), value.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

bool isScore(const std::string& value) {
    // One to three digits and an optional fraction, then a range check: 100.5 passes the pattern
    // but not 0 to 100.
    if (!matches(value, R"(\d{1,3}(\.\d+)?)")) {
        return false;
    }
    const double number = std::strtod(value.c_str(), nullptr);
    return number >= 0 && number <= 100;
}

// Scores are kept as numbers: "2.40" is "2.4".
bool sameValue(const std::string& element, const std::string& a, const std::string& b) {
    if (element.starts_with("cmi.core.score.") && isScore(a) && isScore(b)) {
        return std::strtod(a.c_str(), nullptr) == std::strtod(b.c_str(), nullptr);
    }
    return a == b;
}

} // namespace

void Platform::launch() {
    // Each launch restarts from what was stored: the session's values and the last-sent copy both
    // equal store, and Initialize is needed again.
    values_ = store;
    lastSent_ = store;
    initialized_ = false;
    std::set<int> held;
    for (const auto& [element, value] : store) {
        if (const auto index = indexOf(element)) {
            held.insert(*index);
        }
    }
    count_ = 0;
    switch (player_.count) {
    case Count::InOrder:
        // InOrder stops at the first gap: held 0, 1 and 3 give 2.
        while (held.contains(count_)) {
            ++count_;
        }
        break;
    case Count::Alphabetical: {
        std::vector<std::string> keys;
        for (const int index : held) {
            keys.push_back(std::to_string(index));
        }
        // Indices sorted as text: held 0, 1, 2 and 10 sort as 0, 1, 10, 2; 0 and 1 raise the count
        // to 2, 10 jumps it to 9, and 2 then changes nothing, giving 9.
        std::sort(keys.begin(), keys.end());
        for (const std::string& key : keys) {
            const int n = std::stoi(key);
            if (n == count_) {
                ++count_;
            } else if (n > count_) {
                count_ = n - 1;
            }
        }
        break;
    }
    case Count::Distinct:
        // Held 0, 1 and 3 give 3.
        count_ = static_cast<int>(held.size());
        break;
    }
}

void Platform::serve(scorm::Session& session) {
    while (const std::optional<scorm::Call> call = session.next()) {
        if (call->kind == Kind::Log) {
            console.push_back(call->value);
            continue;
        }
        const auto [answer, error] = make(*call);
        if (duringCall) {
            // The hook runs once, after the answer is made and before the session sees it; it is
            // cleared first, so a hook that sets a new one keeps it for a later call.
            const std::function<void()> hook = std::move(duringCall);
            duringCall = nullptr;
            hook();
        }
        session.answered(answer, error);
    }
}

std::vector<std::string> Platform::callsFrom(std::size_t from) const {
    return {calls.begin() + static_cast<std::ptrdiff_t>(from), calls.end()};
}

// Read from store, so only ids a commit or finish has passed on appear.
std::map<int, std::string> Platform::storedIds() const {
    std::map<int, std::string> out;
    for (const auto& [element, value] : store) {
        if (const auto index = indexOf(element); index && fieldOf(element) == "id") {
            out[*index] = value;
        }
    }
    return out;
}

std::string Platform::stored(int index, const std::string& field) const {
    const auto at = store.find(interactions + std::to_string(index) + "." + field);
    return at == store.end() ? std::string() : at->second;
}

// Why the run-time refuses to set `element` to `value`: its error, or none.
std::optional<std::string> Platform::refusal(const std::string& element, const std::string& value) {
    // A queued refusal answers one set of that element and is then removed.
    if (refuseOnce.erase(element) != 0) {
        return "101 General exception";
    }
    const auto index = indexOf(element);
    if (index) {
        if (!interactionsImplemented) {
            return "401 Not implemented";
        }
        // An index past the count is refused; one equal to it opens the next record below.
        if (*index > count_) {
            return "201 Invalid argument error";
        }
        const std::string field = fieldOf(element);
        bool valid = true;
        if (field == "id") {
            valid = !value.empty() && value.size() <= 255 &&
                    std::all_of(value.begin(), value.end(),
                                [](char c) { return c >= 0x21 && c <= 0x7E; });
        } else if (field == "type") {
            valid = matches(value, "true-false|choice|fill-in|matching|performance|sequence|"
                                   "likert|numeric");
        } else if (field == "student_response" || field.ends_with(".pattern")) {
            valid = length(value) <= 255;
        } else if (field == "result") {
            valid = matches(value, R"(correct|wrong|unanticipated|neutral|-?\d+(\.\d+)?)");
        } else if (field == "time") {
            valid = matches(value, R"(\d\d:\d\d:\d\d(\.\d{1,2})?)");
        }
        if (!valid) {
            return "405 Incorrect data type";
        }
        if (*index == count_) {
            ++count_; // a new record, even where one is held: only what is written replaces
        }
        return std::nullopt;
    }
    // Outside interactions only the listed elements are writable; any other name, known or not, is
    // read only.
    bool valid = true;
    if (element == "cmi.core.lesson_status") {
        valid = matches(value, "passed|completed|failed|incomplete|browsed");
    } else if (element == "cmi.core.exit") {
        // The leading empty alternative lets exit be set to the empty text.
        valid = matches(value, "|time-out|suspend|logout");
    } else if (element.starts_with("cmi.core.score.")) {
        valid = value.empty() || isScore(value);
    } else if (element == "cmi.suspend_data") {
        valid = value.size() <= 4096;
    } else if (element == "cmi.core.session_time") {
        valid = matches(value, R"(\d{2,4}:\d\d:\d\d(\.\d{1,2})?)");
    } else {
        return "403 Element is read only";
    }
    return valid ? std::nullopt : std::optional<std::string>("405 Incorrect data type");
}

void Platform::send(bool accepted) {
    // With sendsOnlyChanged, values equal to the last sent ones are skipped, and lastSent_ is
    // updated even when the request is refused, so a refused value is not sent again unless it
    // changes.
    for (const auto& [element, value] : values_) {
        if (player_.sendsOnlyChanged) {
            const auto last = lastSent_.find(element);
            if (last != lastSent_.end() && sameValue(element, last->second, value)) {
                continue;
            }
            lastSent_[element] = value; // marked before the request goes
        }
        if (accepted) {
            store[element] = value;
        }
    }
}

std::pair<std::string, std::string> Platform::make(const scorm::Call& call) {
    const bool blank = call.element.empty() && call.value.empty(); // the argument ""
    switch (call.kind) {
    case Kind::Initialize:
        calls.push_back("initialize");
        // Fails on a non-blank argument, a second Initialize, or when initializeAnswer is anything
        // but true.
        if (!blank || initialized_ || initializeAnswer != "true") {
            return {"false", "101 General exception"};
        }
        initialized_ = true;
        return {"true", ""};
    case Kind::Get: {
        calls.push_back("get " + call.element);
        // These four come from the platform's own fields, not the session values; Get needs no
        // Initialize.
        if (call.element == interactions + "_count") {
            return {std::to_string(count_), ""};
        }
        if (call.element == "cmi.core.entry") {
            return {entry, ""};
        }
        if (call.element == "cmi.core.lesson_mode") {
            return {mode, ""};
        }
        if (call.element == "cmi.student_data.mastery_score") {
            return {masteryScore, ""};
        }
        const auto at = values_.find(call.element);
        std::string value = at == values_.end() ? std::string() : at->second;
        // A numeric score comes back as %g prints it: 2.40 reads as 2.4.
        if (call.element.starts_with("cmi.core.score.") && isScore(value)) {
            char text[32];
            std::snprintf(text, sizeof text, "%g", std::strtod(value.c_str(), nullptr));
            value = text;
        }
        return {value, ""};
    }
    case Kind::Set:
        calls.push_back("set " + call.element + "=" + call.value);
        if (!initialized_) {
            return {"false", "301 Not initialized"};
        }
        if (const auto error = refusal(call.element, call.value)) {
            return {"false", *error};
        }
        values_[call.element] = call.value;
        return {"true", ""};
    case Kind::Commit: {
        calls.push_back("commit");
        std::string answer = "true";
        // Each commit consumes the next queued answer, even when the checks below turn it to
        // false.
        if (!commitAnswers.empty()) {
            answer = commitAnswers.front();
            commitAnswers.erase(commitAnswers.begin());
        }
        if (!blank || !initialized_) {
            answer = "false";
        }
        send(answer == "true");
        return {answer, answer == "true" ? "" : "101 General exception"};
    }
    case Kind::Finish:
        calls.push_back("finish");
        if (!blank || !initialized_) {
            return {"false", "301 Not initialized"};
        }
        send(true);
        initialized_ = false; // opened again by a reloaded frame, with the launch's entry
        return {"true", ""};
    case Kind::Log:
        break;
    }
    return {"", ""};
}

} // namespace scormtest
