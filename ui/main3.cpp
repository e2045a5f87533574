#include "ui/main3.h"

#include "ui/accessibility.h"
#include "ui/artwork.h"
#include "ui/controlfactory.h"
#include "ui/fonts.h"
#include "ui/palette.h"
#include "ui/panelwidget.h"
#include "ui/refusaldialog.h"
#include "ui/schematiclabel.h"
#include "ui/segmentedprogressbar.h"
#include "ui/shapewidget.h"

#include <QEvent>
#include <QHash>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QStringDecoder>
#include <QTimer>
#include <QToolButton>

namespace {

constexpr const char* windowCaption = "Korvalo - Association simple de mémoires";
// The chip-select levels flash: painted for the short interval, hidden for the long.
constexpr int blinkLongMs = 1000;
constexpr int blinkShortMs = 350;

// Every character of the text, a leading U+FEFF included: QString::fromUtf8
// drops one as a byte order mark, and the answer box, written back upper-cased
// before it is judged, must still hold what the learner typed.
QString fromUtf8(const std::string& text) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

QString levelText(bench::Level level) {
    return level ? QStringLiteral("1") : QStringLiteral("0");
}

quiz::MouseButton toQuizButton(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return quiz::MouseButton::Left;
    case Qt::RightButton:
        return quiz::MouseButton::Right;
    case Qt::MiddleButton:
        return quiz::MouseButton::Middle;
    default:
        return quiz::MouseButton::Other;
    }
}

QColor dotColour(quiz::DotState state) {
    switch (state) {
    case quiz::DotState::Good:
        return ui::toQColor(ui::Colour::Lime);
    case quiz::DotState::Bad:
        return ui::toQColor(ui::Colour::Red);
    case quiz::DotState::Unanswered:
        break;
    }
    return ui::toQColor(ui::Colour::Cream);
}

template <typename Widget, std::size_t N>
void collectChildren(QWidget* panel, std::array<Widget*, N>& into) {
    const auto children = panel->findChildren<Widget*>(Qt::FindDirectChildrenOnly);
    Q_ASSERT(children.size() == static_cast<qsizetype>(N));
    for (std::size_t i = 0; i < N; ++i) {
        into[i] = children[static_cast<qsizetype>(i)];
    }
}

} // namespace

TmainFrm::TmainFrm(QWidget* parent)
    : QMainWindow(parent), questionnaire_(*this, bench_, QLocale().decimalPoint().toStdString()) {
    ui::installFontSubstitutions();
    ui::installAccessibleInterfaces();
    setObjectName(QStringLiteral("mainFrm"));
    setWindowTitle(QString::fromUtf8(windowCaption));
    setWindowIcon(ui::appIcon());
    setFont(ui::defaultFont());

    scrollArea_ = new QScrollArea(this);
    scrollArea_->setObjectName(QStringLiteral("clientArea"));
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setFocusPolicy(Qt::NoFocus);
    scrollArea_->setWidgetResizable(true);
    canvas_ = new QWidget;
    canvas_->setObjectName(QStringLiteral("canvas"));
    canvas_->setMinimumSize(layoutSize);
    canvas_->setAutoFillBackground(true);
    QPalette canvasPalette = canvas_->palette();
    canvasPalette.setColor(QPalette::Window, ui::toQColor(ui::Colour::BtnFace));
    canvas_->setPalette(canvasPalette);
    scrollArea_->setWidget(canvas_);
    setCentralWidget(scrollArea_);

    buildControls();

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(blinkLongMs);
    connect(timer_, &QTimer::timeout, this, &TmainFrm::Timer1Timer);
    timer_->start();

    // The restored place and size; the program shows the window maximised.
    move(197, 115);
    resize(layoutSize);
    setTabOrder(repEdt_, validBtn_);
    repEdt_->setFocus();

    FormCreate();
}

TmainFrm::~TmainFrm() = default;

void TmainFrm::buildControls() {
    QHash<QString, QWidget*> byName;
    QHash<QWidget*, QColor> panelColours;
    for (const ui::ControlSpec& spec : ui::controlTable()) {
        QWidget* parent = canvas_;
        QColor inherited = ui::toQColor(ui::Colour::BtnFace);
        if (!spec.parent.empty()) {
            parent = byName.value(
                QString::fromUtf8(spec.parent.data(), static_cast<qsizetype>(spec.parent.size())));
            Q_ASSERT(parent != nullptr);
            inherited = panelColours.value(parent);
        }
        QWidget* widget = ui::createControl(spec, parent, inherited);
        widget->installEventFilter(this);
        byName.insert(widget->objectName(), widget);
        if (auto* panel = qobject_cast<ui::PanelWidget*>(widget)) {
            panelColours.insert(panel, panel->colour());
        }
        wireControl(spec, widget);
    }

    const auto label = [&byName](const char* name) {
        auto* found = qobject_cast<ui::SchematicLabel*>(byName.value(QLatin1String(name)));
        Q_ASSERT(found != nullptr);
        return found;
    };
    for (int bit = 0; bit < bench::addressBitCount; ++bit) {
        addressLevels_[bit] = label(QStringLiteral("a%1").arg(bit).toLatin1().constData());
    }
    for (int bit = 0; bit < bench::dataBitCount; ++bit) {
        dataLevels_[bit] = label(QStringLiteral("d%1").arg(bit).toLatin1().constData());
    }
    rwLevel_ = label("rw");
    readLabel_ = label("r");
    writeLabel_ = label("w");
    dec1_ = label("dec1");
    dec2_ = label("dec2");
    questionLbl_ = label("questionLbl");
    addressBus_ = {byName.value(QStringLiteral("Shape16")),
                   byName.value(QStringLiteral("Shape23"))};
    dataBus_ = byName.value(QStringLiteral("Shape17"));
    // Cells and dots are found as their panel's n-th child.
    collectChildren(byName.value(QStringLiteral("mem1data")), mem1Cells_);
    collectChildren(byName.value(QStringLiteral("mem2data")), mem2Cells_);
    collectChildren(byName.value(QStringLiteral("scorePanl")), dots_);
    repEdt_ = qobject_cast<QLineEdit*>(byName.value(QStringLiteral("repEdt")));
    validBtn_ = qobject_cast<QPushButton*>(byName.value(QStringLiteral("validBtn")));
    progressBar_ =
        qobject_cast<ui::SegmentedProgressBar*>(byName.value(QStringLiteral("ProgressBar2")));
    textBtn_ = qobject_cast<QToolButton*>(byName.value(QStringLiteral("textBtn")));
    Q_ASSERT(repEdt_ && validBtn_ && progressBar_ && textBtn_);
}

void TmainFrm::wireControl(const ui::ControlSpec& spec, QWidget* widget) {
    const int arg = spec.handlerArg;
    switch (spec.handler) {
    case ui::Handler::None:
        break;
    case ui::Handler::AddressBit:
        connect(static_cast<ui::SchematicLabel*>(widget), &ui::SchematicLabel::clicked, this,
                [this, arg] { addressBitClick(arg); });
        break;
    case ui::Handler::DataBit:
        connect(static_cast<ui::SchematicLabel*>(widget), &ui::SchematicLabel::clicked, this,
                [this, arg] { dataBitClick(arg); });
        break;
    case ui::Handler::Read:
        connect(static_cast<ui::SchematicLabel*>(widget), &ui::SchematicLabel::clicked, this,
                &TmainFrm::rClick);
        break;
    case ui::Handler::Write:
        connect(static_cast<ui::SchematicLabel*>(widget), &ui::SchematicLabel::clicked, this,
                &TmainFrm::wClick);
        break;
    case ui::Handler::TextButton:
        connect(static_cast<QToolButton*>(widget), &QToolButton::clicked, this,
                &TmainFrm::textBtnClick);
        break;
    case ui::Handler::Validate:
        connect(static_cast<QPushButton*>(widget), &QPushButton::clicked, this,
                [this, widget] { validBtnClick(widget); });
        break;
    case ui::Handler::Dot:
        connect(static_cast<ui::ShapeWidget*>(widget), &ui::ShapeWidget::pressed, this,
                [this, widget] { correction(widget); });
        break;
    case ui::Handler::ProgressPress:
        connect(static_cast<ui::SegmentedProgressBar*>(widget), &ui::SegmentedProgressBar::pressed,
                this,
                [this, widget](Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint at) {
                    ProgressBar2MouseDown(widget, button, shift, at.x(), at.y());
                });
        break;
    }
}

void TmainFrm::FormCreate() {
    redrawBench();
    questionnaire_.start();
}

void TmainFrm::redrawBench() {
    for (int bit = 0; bit < bench::addressBitCount; ++bit) {
        addressLevels_[bit]->setCaption(levelText(bench_.addressBit(bit)));
    }
    const QColor red = ui::toQColor(ui::Colour::Red);
    const QColor face = ui::toQColor(ui::Colour::BtnFace);
    const QColor navy = ui::toQColor(ui::Colour::Navy);

    rwLevel_->setCaption(levelText(bench_.rw()));
    readLabel_->setColour(bench_.rw() == 1 ? red : face);
    writeLabel_->setColour(bench_.rw() == 0 ? red : face);

    dec1_->setCaption(levelText(bench_.cs1()));
    dec2_->setCaption(levelText(bench_.cs2()));
    dec1_->setColour(bench_.cs1() == 0 ? red : face);
    dec2_->setColour(bench_.cs2() == 0 ? red : face);

    for (int i = 0; i < bench::cellsPerChip; ++i) {
        for (auto [chip, cells] : {std::pair{bench::Chip::Mem1, &mem1Cells_},
                                   std::pair{bench::Chip::Mem2, &mem2Cells_}}) {
            const bool selected = chip == bench_.curMem() && i == bench_.curAddress();
            ui::SchematicLabel* cell = (*cells)[i];
            cell->setColour(selected ? red : navy);
            cell->setSelected(selected);
            cell->setCaption(QString::fromLatin1(bench::cellText(bench_.cell(chip, i))));
        }
    }
    for (int bit = 0; bit < bench::dataBitCount; ++bit) {
        dataLevels_[bit]->setCaption(levelText(bench_.dataBit(bit)));
    }
    // The buses have no caption to read: their names carry their levels.
    for (QWidget* bus : addressBus_) {
        bus->setAccessibleName(ui::addressBusReading(bench_));
    }
    dataBus_->setAccessibleName(ui::dataBusReading(bench_));
}

void TmainFrm::showRefusal(const bench::BenchRejection& refusal) {
    ui::RefusalDialog dialog(fromUtf8(refusal.message), this);
    dialog.exec();
}

void TmainFrm::addressBitClick(int bit) {
    if (const auto refusal = bench_.toggleAddressBit(bit)) {
        showRefusal(*refusal);
        return;
    }
    redrawBench();
}

void TmainFrm::dataBitClick(int bit) {
    if (const auto refusal = bench_.toggleDataBit(bit)) {
        showRefusal(*refusal);
        return;
    }
    redrawBench();
}

void TmainFrm::rClick() {
    bench_.selectRead();
    redrawBench();
}

void TmainFrm::wClick() {
    bench_.selectWrite();
    redrawBench();
}

void TmainFrm::textBtnClick() {
    showHint_ = !showHint_;
    textBtn_->setToolTip(showHint_ ? QStringLiteral("Cacher les bulles de texte explicatif")
                                   : QStringLiteral("Montrer les bulles de texte explicatif"));
}

void TmainFrm::Timer1Timer() {
    dec1_->setTransparent(!dec1_->isTransparent());
    dec2_->setTransparent(!dec2_->isTransparent());
    timer_->setInterval(timer_->interval() == blinkLongMs ? blinkShortMs : blinkLongMs);
}

void TmainFrm::validBtnClick(QObject* sender) {
    questionnaire_.validateStep(sender == validBtn_);
}

void TmainFrm::ProgressBar2MouseDown(QObject*, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                                     int x, int) {
    questionnaire_.enterCorrection(shift.testFlag(Qt::ShiftModifier), toQuizButton(button), x);
}

void TmainFrm::correction(QObject* sender) {
    if (auto* dot = qobject_cast<QWidget*>(sender)) {
        questionnaire_.goToDot(dot->x());
    }
}

bool TmainFrm::eventFilter(QObject* watched, QEvent* event) {
    // With hints off no balloon shows, except the hint button's own.
    if (event->type() == QEvent::ToolTip && !showHint_ && watched != textBtn_) {
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

std::string TmainFrm::answerText() const {
    return repEdt_->text().toStdString();
}

void TmainFrm::setAnswerText(const std::string& text) {
    repEdt_->setText(fromUtf8(text));
}

void TmainFrm::setAnswerVisible(bool visible) {
    repEdt_->setVisible(visible);
}

void TmainFrm::setValidateVisible(bool visible) {
    validBtn_->setVisible(visible);
}

void TmainFrm::setQuestionText(const std::string& text) {
    questionLbl_->setCaption(fromUtf8(text));
}

void TmainFrm::setProgress(int position) {
    progressBar_->setValue(position);
}

void TmainFrm::setProgressHint(const std::string& hint) {
    progressBar_->setToolTip(fromUtf8(hint));
}

void TmainFrm::setDot(int index, quiz::DotState state) {
    dots_[static_cast<std::size_t>(index)]->setFill(dotColour(state));
    dots_[static_cast<std::size_t>(index)]->setAccessibleName(ui::dotReading(index, state));
}

void TmainFrm::appendToCaption(const std::string& suffix) {
    setWindowTitle(windowTitle() + fromUtf8(suffix));
}
