#include "ui/accessibility.h"

#include "ui/panelwidget.h"
#include "ui/schematiclabel.h"
#include "ui/shapewidget.h"

#include <QAccessibleWidget>
#include <QWidget>

#include <optional>

namespace ui {

namespace {

QString text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// What a control that shows no hint of its own is read with, beside its
// caption. The level labels show a bare "0" or "1": their prefix says which
// line it is. Controls without a caption get a name from their role.
struct Reading {
    std::string_view control;
    std::string_view prefix;      // labels: read before the caption, " : " between
    std::string_view name;        // a name for a control that has no caption
    std::string_view description; // for a control that shows no hint
};

// clang-format off
constexpr Reading readings[] = {
    {"a0", "A0", "", ""},
    {"a1", "A1", "", ""},
    {"a2", "A2", "", ""},
    {"a3", "A3", "", ""},
    {"a4", "A4", "", ""},
    {"a5", "A5", "", ""},
    {"d0", "D0", "", "niveau logique de D0"},
    {"d1", "D1", "", "niveau logique de D1"},
    {"d2", "D2", "", "niveau logique de D2"},
    {"d3", "D3", "", "niveau logique de D3"},
    {"d4", "D4", "", "niveau logique de D4"},
    {"d5", "D5", "", "niveau logique de D5"},
    {"d6", "D6", "", "niveau logique de D6"},
    {"d7", "D7", "", "niveau logique de D7"},
    {"rw", "R/W", "", ""},
    {"dec1", "CS de Mem1", "", ""},
    {"dec2", "CS de Mem2", "", ""},
    {"Label41", "", "", "sépare R et W"},
    {"Label1", "", "", "légende du bus d'adresse"},
    {"Label2", "", "", "légende du bus de données"},
    {"Label42", "", "", "broche A0 de Mem1"},
    {"Label43", "", "", "broche A4 de Mem1"},
    {"Label108", "", "", "A5 vers le Chip Select de Mem1"},
    {"Label110", "", "", "broche A0 de Mem2"},
    {"Label111", "", "", "broche A4 de Mem2"},
    {"Label109", "", "", "A5 vers l'inverseur"},
    {"Label114", "", "", "entrée lecture écriture de Mem1"},
    {"Label115", "", "", "entrée lecture écriture de Mem2"},
    {"questionLbl", "", "", "texte de la question"},
    {"mem1top", "", "", "boîtier de la mémoire Mem1"},
    {"mem2top", "", "", "boîtier de la mémoire Mem2"},
    {"mem1ad", "", "Mem1, numéros de cases", ""},
    {"mem2ad", "", "Mem2, numéros de cases", ""},
    {"mem1data", "", "Mem1, contenu des cases", "les 32 cases de 8 bits de Mem1"},
    {"mem2data", "", "Mem2, contenu des cases", "les 32 cases de 8 bits de Mem2"},
    {"scorePanl", "", "Réponses aux questions", ""},
    {"ProgressBar2", "", "Bonnes réponses", ""},
    {"repEdt", "", "Réponse", "zone où taper la réponse à la question"},
    {"validBtn", "", "", "valide la réponse"},
    {"textBtn", "", "Bulles de texte explicatif", ""},
    {"Shape16", "", "Bus d'adresse", ""},
    {"Shape23", "", "Bus d'adresse", ""},
    {"Shape17", "", "Bus de données", ""},
    {"Shape34", "", "Inverseur", ""},
};
// clang-format on

const Reading* findReading(std::string_view control) {
    for (const Reading& reading : readings) {
        if (reading.control == control) {
            return &reading;
        }
    }
    return nullptr;
}

constexpr const char* cellDescription = "contenu de la case, du bit 7 au bit 0";

// The chip whose cell column `panel` is, or nothing for any other holder.
std::optional<bench::Chip> cellColumnChip(std::string_view panel) {
    if (panel == "mem1data") {
        return bench::Chip::Mem1;
    }
    if (panel == "mem2data") {
        return bench::Chip::Mem2;
    }
    return std::nullopt;
}

QString chipName(bench::Chip chip) {
    return chip == bench::Chip::Mem1 ? QStringLiteral("Mem1") : QStringLiteral("Mem2");
}

// The number of the child just added to `holder`: cells and dots are their
// panel's children in order.
template <typename Widget> int lastChildIndex(QWidget* holder) {
    return static_cast<int>(holder->findChildren<Widget*>(Qt::FindDirectChildrenOnly).size()) - 1;
}

QString bits(const std::string& levels) {
    return QString::fromLatin1(levels.data(), static_cast<qsizetype>(levels.size()));
}

// A schematic label reads as its caption, after its prefix when it has one;
// a memory cell also says whether it is the selected one.
class SchematicLabelAccessible : public QAccessibleWidget {
public:
    explicit SchematicLabelAccessible(SchematicLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override {
        if (kind != QAccessible::Name) {
            return QAccessibleWidget::text(kind);
        }
        const SchematicLabel& label = *static_cast<const SchematicLabel*>(widget());
        if (!label.accessibleName().isEmpty()) {
            return label.accessibleName();
        }
        QString name = label.readingPrefix().isEmpty()
                           ? label.caption()
                           : label.readingPrefix() + QStringLiteral(" : ") + label.caption();
        if (label.isSelected()) {
            name += QStringLiteral(", sélectionnée");
        }
        return name;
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

void describeControl(const ControlSpec& spec, QWidget* widget) {
    QWidget* holder = spec.parent.empty() ? nullptr : widget->parentWidget();
    const Reading* reading = findReading(spec.name);
    QString description = reading ? text(reading->description) : QString();

    if (auto* label = qobject_cast<SchematicLabel*>(widget)) {
        if (reading) {
            label->setReadingPrefix(text(reading->prefix));
        }
        if (const auto chip = cellColumnChip(spec.parent)) {
            const int cell = lastChildIndex<SchematicLabel>(holder);
            const QString number =
                QString::number(cell, 16).toUpper().rightJustified(2, QLatin1Char('0'));
            label->setReadingPrefix(QStringLiteral("%1, case %2").arg(chipName(*chip), number));
            label->setSelectable(true);
            description = QString::fromUtf8(cellDescription);
        }
    } else if (auto* panel = qobject_cast<PanelWidget*>(widget);
               panel && !panel->caption().isEmpty()) {
        widget->setAccessibleName(panel->caption());
    } else if (qobject_cast<ShapeWidget*>(widget) && spec.handler == Handler::Dot) {
        widget->setAccessibleName(
            dotReading(lastChildIndex<ShapeWidget>(holder), quiz::DotState::Unanswered));
    }
    if (reading && !reading->name.empty()) {
        widget->setAccessibleName(text(reading->name));
    }

    // A control with a hint of its own is described by it, read live from
    // its tooltip so that a hint that changes (the hint button's, the
    // progress bar's score) is read as it is now. The others show their
    // holder's hint, or none.
    if (spec.hint.empty()) {
        if (description.isEmpty() && holder != nullptr) {
            description = holder->toolTip();
        }
        widget->setAccessibleDescription(description);
    }
}

QString addressBusReading(const bench::MemSystem& bench) {
    std::string levels;
    for (int bit = bench::addressBitCount - 1; bit >= 0; --bit) {
        levels += bench.addressBit(bit) ? '1' : '0';
        if (bit > 0) {
            levels += ' ';
        }
    }
    return QStringLiteral("Bus d'adresse : ") + bits(levels);
}

QString dataBusReading(const bench::MemSystem& bench) {
    return QStringLiteral("Bus de données : ") + bits(bench::cellText(bench.dataByte()));
}

QString dotReading(int index, quiz::DotState state) {
    QString answer;
    switch (state) {
    case quiz::DotState::Unanswered:
        answer = QStringLiteral("sans réponse");
        break;
    case quiz::DotState::Good:
        answer = QStringLiteral("bonne réponse");
        break;
    case quiz::DotState::Bad:
        answer = QStringLiteral("mauvaise réponse");
        break;
    }
    return QStringLiteral("Question %1 : %2").arg(index + 1).arg(answer);
}

} // namespace ui
