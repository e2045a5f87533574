#include "ui/accessibility.h"

#include "ui/schematiclabel.h"

#include <QAccessibleWidget>

namespace ui {

namespace {

// A schematic label reads as the name the window's rules gave it; a memory
// cell is selectable, and the selected one says so.
class SchematicLabelAccessible : public QAccessibleWidget {
public:
    explicit SchematicLabelAccessible(SchematicLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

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

QAccessibleInterface* schematicInterfaces(const QString& className, QObject* object) {
    if (className == QLatin1String(SchematicLabel::staticMetaObject.className())) {
        return new SchematicLabelAccessible(static_cast<SchematicLabel*>(object));
    }
    return nullptr;
}

} // namespace

void installAccessibleInterfaces() {
    // Qt ignores a factory installed twice.
    QAccessible::installFactory(schematicInterfaces);
}

} // namespace ui
