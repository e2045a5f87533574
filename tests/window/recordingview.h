#pragma once

#include "window/windowview.h"

#include <map>
#include <string>
#include <vector>

// A front end that draws nothing: it writes down every call the window's
// rules make, one line each, and keeps the answer box's text.
class RecordingView : public window::WindowView {
public:
    std::vector<std::string> calls;
    std::map<int, window::Colour> colours; // last colour each row was told
    std::string answer;

    void setCaption(int row, const std::string& caption) override { log("caption", row, caption); }
    void setColour(int row, window::Colour colour) override {
        colours[row] = colour;
        log("colour", row, std::to_string(static_cast<int>(colour)));
        colourCalls.push_back({row, colour});
    }
    void setTransparent(int row, bool transparent) override {
        log("transparent", row, transparent ? "1" : "0");
    }
    void setVisible(int row, bool visible) override {
        shown[row] = visible;
        log("visible", row, visible ? "1" : "0");
    }
    void setDown(int row, bool down) override { log("down", row, down ? "1" : "0"); }
    void setHint(int row, const std::string& hint) override { log("hint", row, hint); }
    void setProgress(int row, int position) override {
        log("progress", row, std::to_string(position));
    }
    void setAccessibleName(int row, const std::string& name) override {
        names[row] = name;
        log("name", row, name);
    }
    void setAccessibleDescription(int row, const std::string& description) override {
        log("description", row, description);
    }
    void setSelected(int row, bool selected) override {
        log("selected", row, selected ? "1" : "0");
    }
    std::string editText(int) const override { return answer; }
    void setEditText(int row, const std::string& text) override {
        answer = text;
        log("edit", row, text);
    }
    void setWindowCaption(const std::string& caption) override { log("window", -1, caption); }
    void showRefusal(const std::string& title, const std::string& message,
                     const std::string& reading) override {
        log("refusal", -1, title + "|" + message + "|" + reading);
        refusals.push_back(reading);
    }
    void announce(int row, const std::string& text) override {
        log("announce", row, text);
        announced.push_back({row, text});
    }
    void setTimerInterval(int milliseconds) override {
        log("timer", -1, std::to_string(milliseconds));
    }

    std::map<int, std::string> names;
    std::map<int, bool> shown; // last visibility each row was told
    std::vector<std::pair<int, window::Colour>> colourCalls;
    std::vector<std::string> refusals;
    std::vector<std::pair<int, std::string>> announced;

private:
    void log(const char* what, int row, const std::string& value) {
        calls.push_back(std::string(what) + " " + std::to_string(row) + " " + value);
    }
};
