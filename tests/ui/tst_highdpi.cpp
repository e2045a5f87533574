// The window at the screen scale factor QT_SCALE_FACTOR (ctest runs this at
// 1, 1.5 and 2): every text drawn inside its control, no two controls
// overlapping unless the drawing itself lays them over each other, and the
// layout whole at 792 x 571 device-independent pixels.
#include "quiz/questiontable.h"
#include "ui/fonts.h"
#include "ui/main3.h"
#include "ui/palette.h"
#include "ui/schematiclabel.h"
#include "window/controltable.h"

#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

QString str(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The box a row gives its control on the drawing, relative to the canvas.
QRect drawnBox(const window::ControlRow& controlRow) {
    QRect box(controlRow.left, controlRow.top, controlRow.width, controlRow.height);
    if (!controlRow.parent.empty()) {
        for (const window::ControlRow& holder : window::controlTable()) {
            if (holder.name == controlRow.parent) {
                box.translate(holder.left, holder.top);
            }
        }
    }
    return box;
}

// Where the ink of `text` falls when drawn in `box` with `flags`, as the
// controls draw it, at `scale` device pixels per device-independent pixel:
// in device-independent pixels, in the same coordinates as `box`. Drawn on a
// wide margin so that ink spilling out of the box is seen, not clipped.
QRectF inkRect(const QFont& font, const QString& text, int flags, const QRect& box, qreal scale) {
    constexpr int margin = 40;
    const QRect padded = box.adjusted(-margin, -margin, margin, margin);
    QImage image(padded.size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.translate(-padded.topLeft());
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(box, flags | Qt::TextDontClip, text);
    }
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Faint antialiasing fringes do not count as ink.
            if (qAlpha(line[x]) > 64) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) {
        return {};
    }
    return QRectF(left / scale, top / scale, (right - left + 1) / scale, (bottom - top + 1) / scale)
        .translated(padded.topLeft());
}

// The row of the table that builds the control `name`.
const window::ControlRow& rowOf(std::string_view name) {
    const auto table = window::controlTable();
    return *std::find_if(table.begin(), table.end(),
                         [name](const window::ControlRow& row) { return row.name == name; });
}

} // namespace

class HighDpiTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TmainFrm> window_;
    QWidget* canvas_ = nullptr;
    qreal scale_ = 1;

    QWidget* control(std::string_view name) const {
        auto* found = window_->findChild<QWidget*>(str(name));
        if (!found) {
            qFatal("no control %s", qPrintable(str(name)));
        }
        return found;
    }

    // The part of a control's box that holds its drawing and must stay clear
    // of its neighbours, in its own coordinates. A label fitted to its text
    // is as tall as its face's line, and the faces that stand in for the
    // drawing's have lines up to two pixels taller than the rows the drawing
    // reserves: those extra rows, below the letters, must hold no ink (the
    // text check sees to it), so a fitted label counts as no taller than its
    // row.
    QRect reserved(const window::ControlRow& controlRow) const {
        QWidget* widget = control(controlRow.name);
        const auto* label = qobject_cast<ui::SchematicLabel*>(widget);
        if (label && !label->isFixedSize()) {
            return QRect(0, 0, widget->width(), std::min(widget->height(), controlRow.height));
        }
        return widget->rect();
    }

    QRect reservedOnCanvas(const window::ControlRow& controlRow) const {
        QWidget* widget = control(controlRow.name);
        return reserved(controlRow).translated(widget->mapTo(canvas_, QPoint(0, 0)));
    }

    // `text` drawn with `flags` in `drawnIn` leaves all its ink in `inside`.
    void expectInkInside(const QString& what, const QFont& font, const QString& text, int flags,
                         const QRect& drawnIn, const QRect& inside) {
        const QRectF ink = inkRect(font, text, flags, drawnIn, scale_);
        QVERIFY2(!ink.isEmpty(), qPrintable(what + ": nothing drawn"));
        QVERIFY2(QRectF(inside).contains(ink),
                 qPrintable(QStringLiteral("%1: ink %2,%3 to %4,%5 out of %6,%7 to %8,%9")
                                .arg(what)
                                .arg(ink.left())
                                .arg(ink.top())
                                .arg(ink.right())
                                .arg(ink.bottom())
                                .arg(inside.left())
                                .arg(inside.top())
                                .arg(inside.right() + 1)
                                .arg(inside.bottom() + 1)));
    }

private slots:
    void initTestCase() {
        bool given = false;
        scale_ = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&given);
        QVERIFY2(given, "run with QT_SCALE_FACTOR set to the factor under test");
        window_ = std::make_unique<TmainFrm>();
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QCOMPARE(window_->devicePixelRatio(), scale_);
        canvas_ = window_->findChild<QWidget*>(QStringLiteral("canvas"));
        QVERIFY(canvas_ != nullptr);
    }
    void cleanupTestCase() { window_.reset(); }

    void theLayoutIsWholeAtThisScale() {
        QCOMPARE(canvas_->minimumSize(), TmainFrm::layoutSize);
        QRect reach;
        for (const window::ControlRow& controlRow : window::controlTable()) {
            reach |= reservedOnCanvas(controlRow);
        }
        QCOMPARE(reach.right() + 1, TmainFrm::layoutSize.width());
        QCOMPARE(reach.bottom() + 1, TmainFrm::layoutSize.height());
        QVERIFY(reach.left() >= 0 && reach.top() >= 0);

        // Rendered at this scale, in device pixels: Mem1's selected cell $00
        // in red, its cell $02 in navy, "A0" on white.
        const QImage shot = canvas_->grab().toImage();
        QCOMPARE(shot.size(), canvas_->size() * scale_);
        const auto pixel = [&](int x, int y) {
            return shot.pixelColor(QPointF(x * scale_, y * scale_).toPoint());
        };
        QCOMPARE(pixel(144 + 8 + 1, 122 + 4 + 1), ui::toQColor(window::Colour::Red));
        QCOMPARE(pixel(144 + 8 + 1, 122 + 16 + 12), ui::toQColor(window::Colour::Navy));
        QCOMPARE(pixel(8, 30), ui::toQColor(window::Colour::White));
    }

    void everyTextIsDrawnInsideItsControl_data() {
        QTest::addColumn<QString>("name");
        for (const window::ControlRow& controlRow : window::controlTable()) {
            if (!controlRow.caption.empty() && controlRow.name != "questionLbl") {
                QTest::newRow(str(controlRow.name).toUtf8().constData()) << str(controlRow.name);
            }
        }
    }

    void everyTextIsDrawnInsideItsControl() {
        QFETCH(QString, name);
        const window::ControlRow& controlRow = rowOf(name.toStdString());
        QWidget* widget = control(controlRow.name);
        if (auto* label = qobject_cast<ui::SchematicLabel*>(widget)) {
            expectInkInside(name, label->font(), label->caption(), int(label->alignment()),
                            label->rect(), reserved(controlRow));
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const QRect contents =
                button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            expectInkInside(name, button->font(), button->text(), Qt::AlignCenter, contents,
                            contents);
        } else {
            // A chip's caption, centred across and down in its panel.
            expectInkInside(name, ui::makeFont(controlRow.font), str(controlRow.caption),
                            Qt::AlignCenter, widget->rect(), widget->rect());
        }
    }

    // The question label wraps every question within its box; the answer
    // box holds a line of its tallest letters.
    void questionsAndAnswersFit() {
        auto* label = window_->findChild<ui::SchematicLabel*>(QStringLiteral("questionLbl"));
        for (int k = 1; k <= quiz::questionCount; ++k) {
            expectInkInside(QStringLiteral("question %1").arg(k), label->font(),
                            str(quiz::QuestionTable::row(k).text),
                            int(label->alignment()) | Qt::TextWordWrap, label->rect(),
                            label->rect());
        }
        auto* answer = window_->findChild<QLineEdit*>(QStringLiteral("repEdt"));
        QStyleOptionFrame option;
        option.initFrom(answer);
        option.lineWidth = answer->hasFrame() ? 1 : 0;
        const QRect text =
            answer->style()->subElementRect(QStyle::SE_LineEditContents, &option, answer);
        expectInkInside(QStringLiteral("answer box"), answer->font(), QStringLiteral("ÉÀgjpq|$"),
                        Qt::AlignLeft | Qt::AlignVCenter, text, text);
    }

    // Controls overlap only where the drawing itself lays one over another
    // (its boxes at 96 dpi), and stay inside the panel that holds them: a
    // label fitted to a wider text, or a box grown at this scale, must not
    // run into a neighbour nor be cut off by its panel.
    void noControlRunsIntoAnother() {
        const auto table = window::controlTable();
        QStringList unexpected;
        for (const window::ControlRow& controlRow : table) {
            if (!controlRow.parent.empty() && !reservedOnCanvas(rowOf(controlRow.parent))
                                                   .contains(reservedOnCanvas(controlRow))) {
                unexpected << str(controlRow.name) + " out of " + str(controlRow.parent);
            }
        }
        for (std::size_t i = 0; i < table.size(); ++i) {
            for (std::size_t j = i + 1; j < table.size(); ++j) {
                const window::ControlRow& a = table[i];
                const window::ControlRow& b = table[j];
                if (a.name == b.parent || b.name == a.parent) {
                    continue; // a panel holds its children
                }
                if (reservedOnCanvas(a).intersects(reservedOnCanvas(b)) &&
                    !drawnBox(a).intersects(drawnBox(b))) {
                    unexpected << str(a.name) + " & " + str(b.name);
                }
            }
        }
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(", ")));
    }
};

QTEST_MAIN(HighDpiTest)
#include "tst_highdpi.moc"
