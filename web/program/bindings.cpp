// What the page's script sees of the program: the drawing read out as JSON,
// and the program itself, which draws through the page's object and takes
// the user's events. Nothing here decides anything.

#include "drawingjson.h"
#include "program.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

EMSCRIPTEN_BINDINGS(memoires) {
    emscripten::function("controlTable", &page::controlTableJson);
    emscripten::function("shortcuts", &page::shortcutsJson);
    emscripten::function("colours", &page::coloursJson);
    emscripten::function("drawing", &page::drawingJson);
    emscripten::class_<page::Program>("Program")
        .constructor<emscripten::val, std::string>()
        .function("start", &page::Program::start)
        .function("click", &page::Program::click)
        .function("mouseDown", &page::Program::mouseDown)
        .function("tick", &page::Program::tick)
        .function("reduceMotion", &page::Program::reduceMotion)
        .function("refusalClosed", &page::Program::refusalClosed)
        .function("press", &page::Program::press)
        .function("shortcut", &page::Program::shortcut)
        .function("balloon", &page::Program::balloon)
        .function("windowCaption", &page::Program::windowCaption)
        .function("timerInterval", &page::Program::timerInterval);
}
