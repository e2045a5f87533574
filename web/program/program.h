#pragma once

#include "pageview.h"

#include "quiz/questionnaire.h"
#include "window/windowbehaviour.h"

#include <emscripten/val.h>

#include <string>
#include <utility>

namespace page {

// The program behind the page: its view and its rules, in that order so the
// view outlives the rules that call it.
class Program {
public:
    Program(val page, std::string decimalSeparator)
        : view_(std::move(page)), behaviour_(view_, std::move(decimalSeparator)) {}

    void start() { behaviour_.FormCreate(); }
    void click(int row, int pressNumber) { behaviour_.click(row, pressNumber); }
    // button: 0 left, 1 middle, 2 right, as the page's pointer events number them.
    void mouseDown(int row, int button, bool shift, bool control, bool alt, int x, int y) {
        behaviour_.mouseDown(row, toButton(button), {shift, control, alt}, x, y);
    }
    void tick() { behaviour_.Timer1Timer(); }
    // The system's wish for less motion, at start and whenever it changes.
    void reduceMotion(bool reduce) { behaviour_.pauseBlink(reduce); }
    void refusalClosed() { behaviour_.refusalClosed(); }
    // Assistive technology's press action, and a shortcut by its index.
    void press(int row) { behaviour_.press(row); }
    void shortcut(int index) { behaviour_.shortcut(index); }
    std::string balloon(int row) const { return behaviour_.balloon(row); }
    std::string windowCaption() const { return behaviour_.windowCaption(); }
    int timerInterval() const { return behaviour_.timerInterval(); }
    // The rules themselves, for the course link (courselink.h).
    window::WindowBehaviour& behaviour() { return behaviour_; }

private:
    static quiz::MouseButton toButton(int button) {
        switch (button) {
        case 0:
            return quiz::MouseButton::Left;
        case 1:
            return quiz::MouseButton::Middle;
        case 2:
            return quiz::MouseButton::Right;
        default:
            return quiz::MouseButton::Other;
        }
    }

    PageView view_;
    window::WindowBehaviour behaviour_;
};

} // namespace page
