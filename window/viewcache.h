#pragma once

#include "window/controltable.h"
#include "window/windowview.h"

#include <functional>
#include <string>
#include <vector>

namespace window {

// What the view shows of one control, as last told.
struct Shown {
    std::string caption;
    Colour colour = Colour::Inherit;
    bool transparent = false;
    bool visible = true;
    bool down = false;
    std::string hint;
    int progress = 0;
    std::string name;
    std::string description;
    bool selected = false;
};

// A cache of what the view shows, in front of the view: a setter reaches
// the front end only when its value changes, so a click that changes nothing
// on screen costs no call across to it (the page pays for each). Each setter
// returns whether it told the view.
class ViewCache {
public:
    // `readingChanged` runs after a change that alters what assistive
    // technology reads of the row (its caption, hint or selection).
    ViewCache(WindowView& view, std::function<void(int row)> readingChanged);

    const Shown& operator[](int row) const;

    bool caption(int row, const std::string& text);
    bool colour(int row, Colour colour);
    bool transparent(int row, bool transparent);
    bool visible(int row, bool visible);
    bool down(int row, bool down);
    bool hint(int row, const std::string& hint);
    bool progress(int row, int position);
    bool name(int row, const std::string& name);
    bool description(int row, const std::string& description);
    bool selected(int row, bool selected);

private:
    Shown& at(int row);

    WindowView& view_;
    std::function<void(int)> readingChanged_;
    std::vector<Shown> shown_; // by row
};

} // namespace window
