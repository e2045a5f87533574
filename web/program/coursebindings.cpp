// What the page's link to a learning platform (scorm.js) asks of the
// program's rules.

#include "quiz/gradebook.h"

#include <emscripten/bind.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

// The gradebook's texts for a session with a learning platform.
std::string gradebookStatusAtStart(std::string current) {
    return quiz::gradebook::statusAtStart(current);
}
std::string gradebookSessionTime(double milliseconds) {
    // NaN and the infinities too are kept within what an integer holds.
    const double kept = milliseconds > 0 ? std::min(milliseconds, 1e15) : 0;
    return quiz::gradebook::sessionTime(static_cast<std::int64_t>(kept));
}
std::string gradebookExit() {
    return std::string(quiz::gradebook::exitAtEnd);
}

} // namespace

// What the page's link to a learning platform asks of the rules when it
// opens and closes a session: the status to open on, the time of an answer,
// the length of the session (milliseconds come as a JavaScript number) and
// how it ends.
EMSCRIPTEN_BINDINGS(memoires_gradebook) {
    emscripten::function("gradebookStatusAtStart", &gradebookStatusAtStart);
    emscripten::function("gradebookClock", &quiz::gradebook::clockTime);
    emscripten::function("gradebookSessionTime", &gradebookSessionTime);
    emscripten::function("gradebookExit", &gradebookExit);
}
