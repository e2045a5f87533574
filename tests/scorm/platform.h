#pragma once

// A learning platform's SCORM 1.2 run-time as far as a session meets it,
// with the rules of each player the package meets as options. Written from
// what each player is seen to do, never from its code.
#include "scorm/session.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace scormtest {

// How a player counts the records it holds when it opens an attempt.
enum class Count {
    InOrder,      // the indexes 0, 1, 2 ... held without a gap
    Alphabetical, // the keys in alphabetical order (_0, _1, _10 ... _19, _2 ...):
                  // a key equal to the count so far raises it by one, a
                  // larger one sets it to that key less one
    Distinct,     // the number of distinct indexes held
};

struct Player {
    const char* name;
    Count count;
    // Each request carries only the elements whose value differs from the
    // last one sent, marked sent while the request is built: what a failed
    // request carried is never sent again. Otherwise every commit sends
    // every value, those of a failed one included.
    bool sendsOnlyChanged;
};

// The suite's own run-time, the platform's mobile app, its web player.
inline const Player players[] = {
    {"suite", Count::InOrder, false},
    {"app", Count::Alphabetical, false},
    {"web", Count::Distinct, true},
};

class Platform {
public:
    explicit Platform(const Player& player) : player_(player) {}

    // What the platform's server holds of the attempt, kept between two
    // launches.
    std::map<std::string, std::string> store{{"cmi.core.lesson_status", "not attempted"}};

    // What the next launch gives besides the store.
    std::string entry = "ab-initio";
    std::string mode = "normal";
    std::string masteryScore;

    // Answers a test can change.
    std::string initializeAnswer = "true";
    bool interactionsImplemented = true;    // else 401 to every record
    std::vector<std::string> commitAnswers; // the next commits', "true" once used up
    std::set<std::string> refuseOnce;       // elements refused (the next set of each only)
    std::function<void()> duringCall;       // run inside the next call, once

    std::vector<std::string> calls;   // each call, one line
    std::vector<std::string> console; // the session's log lines

    // A new launch of the attempt: the run-time starts from the store.
    void launch();

    // Makes every call the session hands out, in order.
    void serve(scorm::Session& session);

    // The calls from `from` on, that is those of one event.
    std::vector<std::string> callsFrom(std::size_t from) const;

    // The stored records' ids and responses, by index.
    std::map<int, std::string> storedIds() const;
    std::string stored(int index, const std::string& field) const;

    int count() const { return count_; }

private:
    std::pair<std::string, std::string> make(const scorm::Call& call);
    std::optional<std::string> refusal(const std::string& element, const std::string& value);
    void send(bool accepted);

    Player player_;
    std::map<std::string, std::string> values_;   // the run-time's
    std::map<std::string, std::string> lastSent_; // what the web player last sent
    int count_ = 0;
    bool initialized_ = false;
};

} // namespace scormtest
