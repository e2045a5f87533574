#pragma once

#include "window/controltable.h"
#include "window/windowview.h"

#include <cstddef>
#include <string>
#include <vector>

// Stands in for a front end: builds its controls from the table as a front
// end does, keeps what each one shows, carries out every view call on it,
// and counts the calls.
class RecordingView : public window::WindowView {
public:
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
    };

    RecordingView() {
        const auto table = window::controlTable();
        controls.resize(table.size());
        for (int row = 0; row < static_cast<int>(table.size()); ++row) {
            const window::ControlRow& built = table[static_cast<std::size_t>(row)];
            Control& control = controls[static_cast<std::size_t>(row)];
            control.caption = window::startCaption(row);
            control.colour = built.colour;
            control.transparent = (built.flags & window::Transparent) != 0;
            control.hint = std::string(built.hint);
        }
    }

    // The control named `name`; the name must be in the table.
    Control& operator[](std::string_view name) { return at(window::rowOf(name).value()); }
    Control& at(int row) { return controls.at(static_cast<std::size_t>(row)); }

    void setCaption(int row, const std::string& caption) override {
        at(row).caption = caption;
        ++calls;
    }
    void setColour(int row, window::Colour colour) override {
        at(row).colour = colour;
        ++calls;
    }
    void setTransparent(int row, bool transparent) override {
        at(row).transparent = transparent;
        ++calls;
    }
    void setVisible(int row, bool visible) override {
        at(row).visible = visible;
        ++calls;
    }
    void setDown(int row, bool down) override {
        at(row).down = down;
        ++calls;
    }
    void setHint(int row, const std::string& hint) override {
        at(row).hint = hint;
        ++calls;
    }
    void setProgress(int row, int position) override {
        at(row).progress = position;
        ++calls;
    }
    void setAccessibleName(int row, const std::string& name) override {
        at(row).name = name;
        ++calls;
    }
    void setAccessibleDescription(int row, const std::string& description) override {
        at(row).description = description;
        ++calls;
    }
    void setSelected(int row, bool selected) override {
        at(row).selected = selected;
        at(row).selectable = true;
        ++calls;
    }
    std::string editText(int row) const override {
        return controls.at(static_cast<std::size_t>(row)).text;
    }
    void setEditText(int row, const std::string& text) override {
        at(row).text = text;
        ++calls;
    }
    void setWindowCaption(const std::string& caption) override {
        windowCaption = caption;
        ++calls;
    }
    void showRefusal(const std::string& title, const std::string& message) override {
        refusals.push_back({title, message});
        ++calls;
    }
    void setTimerInterval(int milliseconds) override {
        timerInterval = milliseconds;
        ++calls;
    }

    std::vector<Control> controls; // by row
    std::string windowCaption;
    std::vector<Refusal> refusals;
    int timerInterval = 0; // 0: never re-armed
    int calls = 0;
};
