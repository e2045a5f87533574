/*
 * Implements the window view by forwarding each drawing, text, accessibility and timer change to
 * the page's JavaScript object, addressed by control row. Colours are passed as the names
 * colourName gives. Only editText reads back from the page, and it does so synchronously.
 * showRefusal leaves its dialog to the page and reports it as still open.
 */
#pragma once

#include "drawingjson.h"

#include "window/drawing.h"
#include "window/windowbehaviour.h"
#include "window/windowview.h"

#include <emscripten/val.h>

#include <string>
#include <utility>

namespace page {

using emscripten::val;

// Every view call goes to the method of the same name on the page's object.
class PageView final : public window::WindowView {
public:
    // The page object is held for the view's lifetime, and every call goes through it.
    explicit PageView(val page) : page_(std::move(page)) {}

    void setCaption(int row, const std::string& caption) override {
        page_.call<void>("setCaption", row, caption);
    }
    void setColour(int row, window::Colour colour) override {
        page_.call<void>("setColour", row, std::string(colourName(colour)));
    }
    void setTransparent(int row, bool transparent) override {
        page_.call<void>("setTransparent", row, transparent);
    }
    void setVisible(int row, bool visible) override {
        page_.call<void>("setVisible", row, visible);
    }
    void setDown(int row, bool down) override { page_.call<void>("setDown", row, down); }
    void setHint(int row, const std::string& hint) override {
        page_.call<void>("setHint", row, hint);
    }
    // With the width it fills: how far a bar fills is the drawing's rule.
    void setProgress(int row, int position) override {
        // The row must index the control table. Its width lets the drawing's rule compute the
        // filled width in pixels, which is passed alongside the raw position.
        const int barWidth = window::controlTable()[static_cast<std::size_t>(row)].width;
        page_.call<void>("setProgress", row, position,
                         window::progressFilledWidth(barWidth, position));
    }
    void setAccessibleName(int row, const std::string& name) override {
        page_.call<void>("setAccessibleName", row, name);
    }
    void setAccessibleDescription(int row, const std::string& description) override {
        page_.call<void>("setAccessibleDescription", row, description);
    }
    void setSelected(int row, bool selected) override {
        page_.call<void>("setSelected", row, selected);
    }
    std::string editText(int row) const override {
        // The page's returned value is converted to std::string, so the program sees whatever the
        // edit holds at that moment.
        return page_.call<std::string>("editText", row);
    }
    void setEditText(int row, const std::string& text) override {
        page_.call<void>("setEditText", row, text);
    }
    void setWindowCaption(const std::string& caption) override {
        page_.call<void>("setWindowCaption", caption);
    }
    // The page's dialog stays open after this returns; the page tells the
    // program when it closes.
    bool showRefusal(const std::string& title, const std::string& message,
                     const std::string& reading) override {
        // The button's caption comes from the behaviour, so the page does not choose its own
        // label.
        page_.call<void>("showRefusal", title, message, reading,
                         std::string(window::WindowBehaviour::refusalButton));
        // False means the refusal is not yet dismissed; the page's later refusalClosed call on the
        // program reports the close.
        return false;
    }
    void announce(int row, const std::string& text) override {
        page_.call<void>("announce", row, text);
    }
    void setTimerInterval(int milliseconds) override {
        page_.call<void>("setTimerInterval", milliseconds);
    }
    void stopTimer() override { page_.call<void>("stopTimer"); }

private:
    val page_;
};

} // namespace page
