/*
 * Keeps, for each control row, the values last told to the view, and passes a setter on to the
 * WindowView only when its value differs from the kept one. The cache starts from each row as the
 * control table builds it, so a first call with the built value sends nothing. Caption, hint and
 * selection changes then call readingChanged after both the cache and the view hold the new value.
 */
#include "window/viewcache.h"

#include "contract/precondition.h"

#include <cstddef>
#include <utility>

namespace window {

namespace {

// Stores `value` as what the view shows; true when it changed, and the view
// must be told.
template <typename T> bool changes(T& shown, const T& value) {
    // Compares before assigning, so an equal value leaves the cache untouched and reports no
    // change.
    if (shown == value) {
        return false;
    }
    shown = value;
    return true;
}

} // namespace

// Fields not set from the table keep Shown's defaults: visible, not down, progress 0, empty name
// and description, not selected.
ViewCache::ViewCache(WindowView& view, std::function<void(int row)> readingChanged)
    : view_(view), readingChanged_(std::move(readingChanged)) {
    const auto table = controlTable();
    shown_.resize(table.size());
    // What every control shows before the first call: its row as built.
    for (int row = 0; row < static_cast<int>(table.size()); ++row) {
        const ControlRow& control = table[static_cast<std::size_t>(row)];
        Shown& atStart = at(row);
        atStart.caption = startCaption(row);
        atStart.colour = control.colour;
        atStart.transparent = (control.flags & Transparent) != 0;
        // The hint is copied into the cache's own string, which later hint calls compare against
        // and replace.
        atStart.hint = std::string(control.hint);
    }
}

const Shown& ViewCache::operator[](int row) const {
    EXPECTS(row >= 0 && static_cast<std::size_t>(row) < shown_.size());
    return shown_[static_cast<std::size_t>(row)];
}

Shown& ViewCache::at(int row) {
    EXPECTS(row >= 0 && static_cast<std::size_t>(row) < shown_.size());
    return shown_[static_cast<std::size_t>(row)];
}

bool ViewCache::caption(int row, const std::string& text) {
    if (!changes(at(row).caption, text)) {
        return false;
    }
    view_.setCaption(row, text);
    // The callback runs last, so it reads the new caption when it asks the cache for the row.
    readingChanged_(row);
    return true;
}

// Colour changes trigger no callback, as it is not among what readingChanged covers.
bool ViewCache::colour(int row, Colour colour) {
    if (!changes(at(row).colour, colour)) {
        return false;
    }
    view_.setColour(row, colour);
    return true;
}

bool ViewCache::transparent(int row, bool transparent) {
    if (!changes(at(row).transparent, transparent)) {
        return false;
    }
    view_.setTransparent(row, transparent);
    return true;
}

bool ViewCache::visible(int row, bool visible) {
    if (!changes(at(row).visible, visible)) {
        return false;
    }
    view_.setVisible(row, visible);
    return true;
}

bool ViewCache::down(int row, bool down) {
    if (!changes(at(row).down, down)) {
        return false;
    }
    view_.setDown(row, down);
    return true;
}

bool ViewCache::hint(int row, const std::string& hint) {
    if (!changes(at(row).hint, hint)) {
        return false;
    }
    view_.setHint(row, hint);
    readingChanged_(row);
    return true;
}

bool ViewCache::progress(int row, int position) {
    if (!changes(at(row).progress, position)) {
        return false;
    }
    view_.setProgress(row, position);
    return true;
}

bool ViewCache::name(int row, const std::string& name) {
    if (!changes(at(row).name, name)) {
        return false;
    }
    // Name and description never call readingChanged. WindowBehaviour's callback, describe, sets
    // exactly these two, so calling it here would re-enter it.
    view_.setAccessibleName(row, name);
    return true;
}

bool ViewCache::description(int row, const std::string& description) {
    if (!changes(at(row).description, description)) {
        return false;
    }
    view_.setAccessibleDescription(row, description);
    return true;
}

bool ViewCache::selected(int row, bool selected) {
    if (!changes(at(row).selected, selected)) {
        return false;
    }
    view_.setSelected(row, selected);
    readingChanged_(row);
    return true;
}

} // namespace window
