/*
 * Keeps a window view in memory so that tests can check both what each control ends up showing and
 * the exact order of calls that got it there. The constructor makes one Control per row of the
 * control table and seeds each one's caption, colour, transparency and hint. Each override then
 * updates that row's Control and appends one line to calls through log. Window-wide calls (the
 * window caption, refusals and the timer) are logged with row -1. Tests compare the controls and
 * calls of two views to show that two windows behaved alike.
 */
#pragma once

#include "window/controltable.h"
#include "window/windowview.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// Stands in for a front end: builds its controls from the table as a front
// end does, keeps what each one shows, carries out every view call on it,
// and writes each call down, one line each.
class RecordingView : public window::WindowView {
public:
    // The defaulted equality compares every field, so two controls match only if all their
    // captions, colours, flags, texts and selection agree. Any field added here joins that
    // comparison.
    struct Control {
        std::string caption;
        window::Colour colour = window::Colour::Inherit;
        bool transparent = false;
        bool visible = true;
        bool down = false;
        std::string hint;
        int progress = 0;
        std::string name;
        std::string description;
        bool selected = false;
        bool selectable = false;
        std::string text; // the answer box's

        bool operator==(const Control&) const = default;
    };

    struct Refusal {
        std::string title;
        std::string message;
        std::string reading; // what assistive technology reads of it
    };

    RecordingView() {
        const auto table = window::controlTable();
        controls.resize(table.size());
        for (int row = 0; row < static_cast<int>(table.size()); ++row) {
            const window::ControlRow& built = table[static_cast<std::size_t>(row)];
            Control& control = controls[static_cast<std::size_t>(row)];
            // The starting caption comes from startCaption for the row, not from the row's table
            // entry.
            control.caption = window::startCaption(row);
            control.colour = built.colour;
            control.transparent = (built.flags & window::Transparent) != 0;
            control.hint = std::string(built.hint);
        }
    }

    // The control named `name`; the name must be in the table.
    Control& operator[](std::string_view name) { return at(window::rowOf(name).value()); }
    // vector::at checks bounds, so a row outside the table throws std::out_of_range instead of
    // reading past the end.
    Control& at(int row) { return controls.at(static_cast<std::size_t>(row)); }

    void setCaption(int row, const std::string& caption) override {
        at(row).caption = caption;
        log("caption", row, caption);
    }
    void setColour(int row, window::Colour colour) override {
        at(row).colour = colour;
        // The colour is logged as its integer value. It is also kept as a (row, colour) pair, so
        // colour changes can be checked in order apart from the full log.
        log("colour", row, std::to_string(static_cast<int>(colour)));
        colourCalls.push_back({row, colour});
    }
    void setTransparent(int row, bool transparent) override {
        at(row).transparent = transparent;
        log("transparent", row, transparent ? "1" : "0");
    }
    void setVisible(int row, bool visible) override {
        at(row).visible = visible;
        log("visible", row, visible ? "1" : "0");
    }
    void setDown(int row, bool down) override {
        at(row).down = down;
        log("down", row, down ? "1" : "0");
    }
    void setHint(int row, const std::string& hint) override {
        at(row).hint = hint;
        log("hint", row, hint);
    }
    void setProgress(int row, int position) override {
        at(row).progress = position;
        log("progress", row, std::to_string(position));
    }
    void setAccessibleName(int row, const std::string& name) override {
        at(row).name = name;
        log("name", row, name);
    }
    void setAccessibleDescription(int row, const std::string& description) override {
        at(row).description = description;
        log("description", row, description);
    }
    void setSelected(int row, bool selected) override {
        at(row).selected = selected;
        // Once a row has been given a selection state, it counts as selectable from then on;
        // nothing resets this.
        at(row).selectable = true;
        log("selected", row, selected ? "1" : "0");
    }
    // This reads through controls directly because the method is const and at() is not.
    std::string editText(int row) const override {
        return controls.at(static_cast<std::size_t>(row)).text;
    }
    void setEditText(int row, const std::string& text) override {
        at(row).text = text;
        log("edit", row, text);
    }
    void setWindowCaption(const std::string& caption) override {
        windowCaption = caption;
        log("window", -1, caption);
    }
    bool showRefusal(const std::string& title, const std::string& message,
                     const std::string& reading) override {
        refusals.push_back({title, message, reading});
        log("refusal", -1, title + "|" + message + "|" + reading);
        // This reports false, meaning the dialog is still open, while refusalStaysOpen is set.
        return !refusalStaysOpen;
    }
    void announce(int row, const std::string& text) override {
        announced.push_back({row, text});
        log("announce", row, text);
    }
    void setTimerInterval(int milliseconds) override {
        timerInterval = milliseconds;
        log("timer", -1, std::to_string(milliseconds));
        // Arming the timer also marks it as running, so a stop followed by a new interval reads as
        // running again.
        timerRunning = true;
    }
    void stopTimer() override {
        timerRunning = false;
        log("timer", -1, "stop");
    }

    // As a page's dialog: open after showRefusal returns, until the test
    // closes it through the behaviour.
    bool refusalStaysOpen = false;
    std::vector<Control> controls; // by row
    std::string windowCaption;
    std::vector<Refusal> refusals;
    std::vector<std::pair<int, std::string>> announced; // live region row, text
    std::vector<std::pair<int, window::Colour>> colourCalls;
    int timerInterval = 0;    // 0: never re-armed
    bool timerRunning = true; // the front end starts it with the window
    std::vector<std::string> calls;

private:
    // A call such as setProgress(3, 40) logs "progress 3 40": the kind, the row, and the value,
    // separated by spaces.
    void log(const char* what, int row, const std::string& value) {
        calls.push_back(std::string(what) + " " + std::to_string(row) + " " + value);
    }
};
