#pragma once

#include "window/controltable.h"

#include <string>

namespace window {

// What the window's behaviour asks of a front end. A control is given by its
// row in controlTable(); texts are UTF-8. Each call mirrors one change onto
// one control: the front end draws, it decides nothing. The behaviour calls
// the setters of a control's look and readings only when the value changes;
// setEditText and setTimerInterval come whenever the rules set them, and
// setSelected once for every cell at start.
class WindowView {
public:
    virtual ~WindowView() = default;

    virtual void setCaption(int row, const std::string& caption) = 0; // labels
    virtual void setColour(int row, Colour colour) = 0;         // a label's box, a shape's fill
    virtual void setTransparent(int row, bool transparent) = 0; // labels
    virtual void setVisible(int row, bool visible) = 0;
    virtual void setDown(int row, bool down) = 0;               // the speed button
    virtual void setHint(int row, const std::string& hint) = 0; // the balloon's text
    virtual void setProgress(int row, int position) = 0;        // the progress bar

    // What assistive technology reads; nothing of it is painted.
    virtual void setAccessibleName(int row, const std::string& name) = 0;
    virtual void setAccessibleDescription(int row, const std::string& description) = 0;
    virtual void setSelected(int row, bool selected) = 0; // memory cells

    // The answer box: whatever the user typed, as UTF-8.
    virtual std::string editText(int row) const = 0;
    virtual void setEditText(int row, const std::string& text) = 0;

    virtual void setWindowCaption(const std::string& caption) = 0;

    // The modal error dialog of a refused click: one OK button, both default
    // and cancel, centred on the screen. Assistive technology reads it as an
    // alert saying `reading`: the message without its line break. Where the
    // toolkit can wait, returns true once the dialog is closed; elsewhere
    // returns false at once, and the front end calls
    // WindowBehaviour::refusalClosed() when the user closes it.
    virtual bool showRefusal(const std::string& title, const std::string& message,
                             const std::string& reading) = 0;

    // Has assistive technology say `text` now, the new content of the live
    // region `row` (window/readings.h), without moving the focus.
    virtual void announce(int row, const std::string& text) = 0;

    // (Re)arms the one timer: its next tick comes `milliseconds` from now.
    // Every tick re-arms it, so a single-shot timer does.
    virtual void setTimerInterval(int milliseconds) = 0;
    // Stops it: no tick comes until it is armed again.
    virtual void stopTimer() = 0;
};

} // namespace window
