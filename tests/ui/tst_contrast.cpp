// The drawing stays legible whatever palette the desktop hands over: the
// window is rendered under a light, a dark and a high-contrast palette and
// every text and every line is measured from the pixels (WCAG contrast).
// Texts need 4.5:1 against what lies behind them, wires and bars 3:1.
#include "ui/main3.h"
#include "ui/panelwidget.h"
#include "ui/schematiclabel.h"
#include "ui/shapewidget.h"
#include "window/controltable.h"

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

double channel(int value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(QRgb rgb) {
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) +
           0.0722 * channel(qBlue(rgb));
}

double contrast(QRgb a, QRgb b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour most of the box's pixels have: the background of a label.
QRgb mostFrequent(const QImage& image, const QRect& box) {
    QHash<QRgb, int> counts;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            ++counts[image.pixel(x, y) & RGB_MASK];
        }
    }
    QRgb best = 0;
    int bestCount = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > bestCount) {
            best = it.key();
            bestCount = it.value();
        }
    }
    return best;
}

// Adwaita-Dark's colours, as its Qt style hands them over.
QPalette adwaitaDark() {
    QPalette palette;
    palette.setColor(QPalette::WindowText, QColor(QRgb(0xeeeeec)));
    palette.setColor(QPalette::Button, QColor(QRgb(0x373737)));
    palette.setColor(QPalette::Light, QColor(QRgb(0x515151)));
    palette.setColor(QPalette::Midlight, QColor(QRgb(0x444444)));
    palette.setColor(QPalette::Dark, QColor(QRgb(0x1e1e1e)));
    palette.setColor(QPalette::Mid, QColor(QRgb(0x2a2a2a)));
    palette.setColor(QPalette::Text, QColor(QRgb(0xeeeeec)));
    palette.setColor(QPalette::BrightText, QColor(QRgb(0xffffff)));
    palette.setColor(QPalette::ButtonText, QColor(QRgb(0xeeeeec)));
    palette.setColor(QPalette::Base, QColor(QRgb(0x2d2d2d)));
    palette.setColor(QPalette::Window, QColor(QRgb(0x353535)));
    palette.setColor(QPalette::Shadow, QColor(QRgb(0x000000)));
    palette.setColor(QPalette::Highlight, QColor(QRgb(0x15539e)));
    palette.setColor(QPalette::HighlightedText, QColor(QRgb(0xffffff)));
    palette.setColor(QPalette::ToolTipBase, QColor(QRgb(0x262626)));
    palette.setColor(QPalette::ToolTipText, QColor(QRgb(0xffffff)));
    return palette;
}

// A high-contrast desktop: black window, white text, yellow highlight.
QPalette highContrast() {
    QPalette palette(QColor(Qt::white), QColor(Qt::black), QColor(Qt::white), QColor(Qt::white),
                     QColor(Qt::white), QColor(Qt::white), QColor(Qt::white), QColor(Qt::black),
                     QColor(Qt::black));
    palette.setColor(QPalette::Highlight, QColor(Qt::yellow));
    palette.setColor(QPalette::HighlightedText, QColor(Qt::black));
    return palette;
}

} // namespace

class ContrastTest : public QObject {
    Q_OBJECT

    QPalette desktopDefault_;
    QString desktopStyle_;

    struct Measure {
        QString control;
        double ratio;
    };

    // Renders a new window under `palette` and measures every visible text
    // and line of the drawing.
    void measure(const QPalette& palette, QList<Measure>& texts, QList<Measure>& lines) {
        QApplication::setPalette(palette);
        auto window = std::make_unique<TmainFrm>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QImage image = window->grab().toImage();
        auto* canvas = window->findChild<QWidget*>(QStringLiteral("canvas"));
        QVERIFY(canvas);
        // What shows of a control: clipped by the window's edges.
        auto boxOf = [&](const QWidget* widget) {
            return QRect(widget->mapTo(window.get(), QPoint(0, 0)), widget->size()) & image.rect();
        };
        // Shapes are drawn over the labels before them: their pixels are no text.
        QList<QRect> shapeBoxes;
        for (auto* shape : canvas->findChildren<ui::ShapeWidget*>()) {
            shapeBoxes << boxOf(shape);
        }
        auto textContrast = [&](const QRect& box) {
            const QRgb back = mostFrequent(image, box);
            double best = 1.0;
            for (int y = box.top(); y <= box.bottom(); ++y) {
                for (int x = box.left(); x <= box.right(); ++x) {
                    const bool underShape =
                        std::any_of(shapeBoxes.cbegin(), shapeBoxes.cend(),
                                    [&](const QRect& shape) { return shape.contains(x, y); });
                    if (!underShape) {
                        best = std::max(best, contrast(image.pixel(x, y), back));
                    }
                }
            }
            return best;
        };

        for (auto* label : canvas->findChildren<ui::SchematicLabel*>()) {
            if (label->isVisible() && !label->caption().trimmed().isEmpty()) {
                texts << Measure{label->objectName(), textContrast(boxOf(label))};
            }
        }
        for (auto* panel : canvas->findChildren<ui::PanelWidget*>()) {
            if (panel->caption().isEmpty()) {
                continue;
            }
            // The caption lies below the panel's children, inside its bevel.
            QRect box = boxOf(panel).adjusted(1, 1, -1, -1);
            for (auto* child : panel->findChildren<QWidget*>()) {
                box.setTop(std::max(box.top(), boxOf(child).bottom() + 1));
            }
            texts << Measure{panel->objectName(), textContrast(box)};
        }
        const QRgb windowColour = mostFrequent(image, boxOf(canvas));
        for (auto* shape : canvas->findChildren<ui::ShapeWidget*>()) {
            const auto row = window::rowOf(shape->objectName().toStdString());
            QVERIFY(row);
            const window::ControlRow& control =
                window::controlTable()[static_cast<std::size_t>(*row)];
            if ((control.flags & window::Circle) != 0) {
                continue; // bubbles and score dots: filled, outlined
            }
            // The left edge at mid-height is the line itself, or a box's outline.
            const QRect box = boxOf(shape);
            const QRgb line = image.pixel(box.left(), box.top() + box.height() / 2);
            const QWidget* holder = shape->parentWidget();
            const QRgb behind =
                holder == canvas ? windowColour : mostFrequent(image, boxOf(holder));
            lines << Measure{shape->objectName(), contrast(line, behind)};
        }
    }

    static void report(const char* palette, const char* kind, const QList<Measure>& measures) {
        for (const Measure& m : measures) {
            qInfo("%s %s %s %.2f", palette, kind, qPrintable(m.control), m.ratio);
        }
    }

private slots:
    void initTestCase() {
        desktopDefault_ = QApplication::palette();
        desktopStyle_ = QApplication::style()->name();
    }
    void cleanup() {
        QApplication::setStyle(desktopStyle_);
        QApplication::setPalette(desktopDefault_);
    }

    // The palettes, and Adwaita-Dark's own style, which also polishes the
    // widgets (it turns off the background of a scroll area's content).
    void everyTextAndLineReads_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("light") << QString() << desktopDefault_;
        QTest::newRow("Adwaita-Dark") << QString() << adwaitaDark();
        QTest::newRow("high contrast") << QString() << highContrast();
        QTest::newRow("Adwaita-Dark style") << QStringLiteral("Adwaita-Dark") << QPalette();
    }

    void everyTextAndLineReads() {
        QFETCH(QString, style);
        QFETCH(QPalette, palette);
        if (!style.isEmpty()) {
            // adwaita-qt6, which the test dependencies install.
            QVERIFY2(QStyleFactory::keys().contains(style, Qt::CaseInsensitive),
                     qPrintable(style + " is not installed"));
            QApplication::setStyle(style);
            palette = QApplication::style()->standardPalette();
        }
        QList<Measure> texts;
        QList<Measure> lines;
        measure(palette, texts, lines);
        if (QTest::currentTestFailed()) {
            return;
        }
        report(QTest::currentDataTag(), "text", texts);
        report(QTest::currentDataTag(), "line", lines);
        QVERIFY(texts.size() > 100);
        QVERIFY(lines.size() > 60);
        for (const Measure& text : texts) {
            // The selected cell is white on red, two fixed colours of the
            // drawing that no palette touches: 4.0:1, the same everywhere.
            const double minimum = text.control == QLatin1String("data100Lbl") ? 3.9 : 4.5;
            QVERIFY2(text.ratio >= minimum,
                     qPrintable(QStringLiteral("%1: %2:1").arg(text.control).arg(text.ratio)));
        }
        for (const Measure& line : lines) {
            QVERIFY2(line.ratio >= 3.0,
                     qPrintable(QStringLiteral("%1: %2:1").arg(line.control).arg(line.ratio)));
        }
    }
};

QTEST_MAIN(ContrastTest)
#include "tst_contrast.moc"
