#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Lets assistive technology read and work the window as its rules say
// (window/readings.h, window/shortcuts.h): the schematic's labels read as the
// rules name them, the memory cells say which is selected, every control a
// mouse user can click offers a press action that does what the click does,
// with its shortcut as key binding, the question label is a live region, and
// the wires, which carry no name, stay out of the tree. Call
// installAccessibleInterfaces() once before building the controls.
namespace ui {

// What the press actions ask of the window that holds the controls.
class PressTarget {
public:
    virtual bool pressable(const QWidget* control) const = 0;
    // Does what a click on the control does; a refusal's dialog included.
    virtual void press(QWidget* control) = 0;
    virtual QString pressDescription(const QWidget* control) const = 0;
    virtual QStringList keyBindings(const QWidget* control) const = 0;

protected:
    ~PressTarget() = default;
};

void installAccessibleInterfaces();

} // namespace ui
