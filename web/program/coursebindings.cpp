// What the page's link to a learning platform (scorm.js) sees of the
// program: the course link, which decides every call; the page makes them.

#include "courselink.h"

#include <emscripten/bind.h>

EMSCRIPTEN_BINDINGS(memoires_course) {
    emscripten::class_<page::CourseLink>("CourseLink")
        .constructor<page::Program&, emscripten::val>()
        .function("next", &page::CourseLink::next)
        .function("answered", &page::CourseLink::answered)
        .function("resume", &page::CourseLink::resume)
        .function("save", &page::CourseLink::save)
        .function("hidden", &page::CourseLink::hidden)
        .function("left", &page::CourseLink::left)
        .function("notSavingLine", &page::CourseLink::notSavingLine)
        .function("notRecordedLine", &page::CourseLink::notRecordedLine)
        .function("records", &page::CourseLink::records);
}
