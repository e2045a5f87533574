#include "ui/accessibility.h"

#include "ui/panelwidget.h"
#include "ui/schematiccanvas.h"
#include "ui/schematiclabel.h"
#include "ui/shapewidget.h"
#include "ui/text.h"
#include "window/readings.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace ui {

namespace {

PressTarget* pressTargetOf(const QWidget* control) {
    return dynamic_cast<PressTarget*>(control->window());
}

// A control a mouse user clicks: its one action, "press", does what the
// click does. The press runs once the screen reader's call has returned, so
// that a refusal's dialog does not hold the call while it waits.
// (QAccessibleWidget is already an action interface, with no action for
// these controls, which take no focus.)
class PressableAccessible : public QAccessibleWidget {
public:
    PressableAccessible(QWidget* control, QAccessible::Role role)
        : QAccessibleWidget(control, role) {}

    QStringList actionNames() const override {
        const PressTarget* target = pressTargetOf(widget());
        if (target && target->pressable(widget())) {
            return {pressAction()};
        }
        return {};
    }

    QString localizedActionName(const QString& name) const override {
        return name == pressAction() ? qstr(window::pressActionName) : QString();
    }

    QString localizedActionDescription(const QString& name) const override {
        const PressTarget* target = pressTargetOf(widget());
        return name == pressAction() && target ? target->pressDescription(widget()) : QString();
    }

    void doAction(const QString& name) override {
        if (name != pressAction()) {
            return;
        }
        QTimer::singleShot(0, widget(), [control = QPointer<QWidget>(widget())] {
            if (control) {
                if (PressTarget* target = pressTargetOf(control)) {
                    target->press(control);
                }
            }
        });
    }

    QStringList keyBindingsForAction(const QString& name) const override {
        const PressTarget* target = pressTargetOf(widget());
        return name == pressAction() && target ? target->keyBindings(widget()) : QStringList();
    }
};

// A schematic label reads as the name the window's rules gave it; a memory
// cell is selectable, and the selected one says so. The live region is a
// notification, which screen readers speak when it shows anew.
class SchematicLabelAccessible : public PressableAccessible {
public:
    explicit SchematicLabelAccessible(SchematicLabel* label)
        : PressableAccessible(label, QAccessible::StaticText) {}

    // Asked each time: the label may be named after its interface is made.
    QAccessible::Role role() const override {
        return window::isLiveRegion(widget()->objectName().toStdString())
                   ? QAccessible::Notification
                   : QAccessible::StaticText;
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return static_cast<const SchematicLabel*>(widget())->caption();
        }
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        const auto& label = *static_cast<const SchematicLabel*>(widget());
        state.selectable = label.isSelectable();
        state.selected = label.isSelected();
        return state;
    }
};

// The hint button: pressed, it flips the hints and stays down while they are
// off. It has no toggle action of its own: the rules decide whether it is down.
class HintButtonAccessible : public PressableAccessible {
public:
    explicit HintButtonAccessible(QAbstractButton* button)
        : PressableAccessible(button, QAccessible::PushButton) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        const auto* button = static_cast<const QAbstractButton*>(widget());
        state.checkable = button->isCheckable();
        state.checked = button->isChecked();
        return state;
    }
};

// A surface the drawing lies on (the canvas, a panel). Its wires and bars
// are drawing only: a shape the rules give no name (the buses, the inverter
// and the score dots have one) is left out of the tree.
class DrawingAccessible : public QAccessibleWidget {
public:
    explicit DrawingAccessible(QWidget* surface, QAccessible::Role role)
        : QAccessibleWidget(surface, role) {}

    int childCount() const override { return static_cast<int>(shown().size()); }

    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> children = shown();
        if (index < 0 || index >= children.size()) {
            return nullptr;
        }
        return QAccessible::queryAccessibleInterface(children.at(index));
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child || !child->object() || !child->object()->isWidgetType()) {
            return -1;
        }
        return static_cast<int>(shown().indexOf(static_cast<QWidget*>(child->object())));
    }

private:
    QList<QWidget*> shown() const {
        QList<QWidget*> children;
        for (QObject* object : widget()->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (!child || child->isWindow()) {
                continue;
            }
            if (qobject_cast<ShapeWidget*>(child) && child->accessibleName().isEmpty()) {
                continue;
            }
            children.append(child);
        }
        return children;
    }
};

bool is(const QString& className, const QMetaObject& type) {
    return className == QLatin1String(type.className());
}

QAccessibleInterface* schematicInterfaces(const QString& className, QObject* object) {
    if (is(className, SchematicLabel::staticMetaObject)) {
        return new SchematicLabelAccessible(static_cast<SchematicLabel*>(object));
    }
    if (is(className, ShapeWidget::staticMetaObject)) {
        return new PressableAccessible(static_cast<QWidget*>(object), QAccessible::Graphic);
    }
    if (is(className, SchematicCanvas::staticMetaObject)) {
        return new DrawingAccessible(static_cast<QWidget*>(object), QAccessible::Pane);
    }
    if (is(className, PanelWidget::staticMetaObject)) {
        return new DrawingAccessible(static_cast<QWidget*>(object), QAccessible::Grouping);
    }
    // "valider": its press is the window's, like the bench's controls'.
    if (is(className, QPushButton::staticMetaObject)) {
        auto* button = static_cast<QPushButton*>(object);
        if (pressTargetOf(button)) {
            return new PressableAccessible(button, QAccessible::PushButton);
        }
    }
    // The one tool button is the hint button.
    if (is(className, QToolButton::staticMetaObject)) {
        auto* button = static_cast<QToolButton*>(object);
        if (pressTargetOf(button)) {
            return new HintButtonAccessible(button);
        }
    }
    return nullptr;
}

} // namespace

void installAccessibleInterfaces() {
    // Qt ignores a factory installed twice.
    QAccessible::installFactory(schematicInterfaces);
}

} // namespace ui
