#pragma once

#include "program.h"

#include "quiz/runreport.h"
#include "scorm/session.h"

#include <emscripten/val.h>

#include <string>

namespace page {

// The program's side of the page's link to a learning platform (scorm.js):
// the run's reports go to a SCORM session, whose calls the page makes one at
// a time. `judged` is the page's function to call when an answer has been
// judged, so that it saves once the dot is painted.
class CourseLink final : private quiz::RunReport {
public:
    CourseLink(Program& program, val judged);
    ~CourseLink() override;
    CourseLink(const CourseLink&) = delete;
    CourseLink& operator=(const CourseLink&) = delete;

    // The next call as {kind, element, value} (kind: "initialize", "get",
    // "set", "commit", "finish" or "log"), or null when none is left.
    val next();
    void answered(const std::string& result, const std::string& error) {
        session_.answered(result, error);
    }
    // Right after the program's start: the run the platform kept, resumed
    // when it is whole and valid. Whether it was.
    bool resume();
    void save();
    void hidden(double sessionMs);
    void left(double sessionMs, bool persisted);
    // The learner's lines under the window, "" for none: the platform not
    // saving (a status), the run not recorded.
    std::string notSavingLine() const;
    std::string notRecordedLine() const;
    // Whether the platform records the run: then it holds the answers up to
    // its last accepted save.
    bool records() const;

private:
    void answerJudged(const quiz::JudgedAnswer& answer) override;
    void resultShown(int tenths) override;

    Program& program_;
    val judged_;
    scorm::Session session_;
};

} // namespace page
