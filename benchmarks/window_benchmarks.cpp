// The window's speed, measured inside the process on Qt's offscreen platform:
// start-up to the first full frame against a window of plain Qt widgets, each
// handler with the redraw it causes, and a whole run of the questionnaire
// engine. Run by hand; docs/PERFORMANCE.md gives the commands and figures.
#include "plainwidgetwindow.h"

#include "quiz/questionnaire.h"
#include "quiz/questiontable.h"
#include "ui/main3.h"
#include "ui/shapewidget.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Counts the paint events a window's widgets receive while it is installed on
// the application: proof that a measured step really redraws.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& window) : window_(window) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~PaintCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
    int count() const { return count_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == &window_) {
            ++count_;
        }
        return false;
    }

private:
    QWidget& window_;
    int count_ = 0;
};

// Shows a window maximised, as the program does, and runs the event loop
// until its first frame has been painted into the offscreen backing store.
// The pass that paints it returns only once the whole frame is painted.
void showAndPaintFirstFrame(QWidget& window) {
    PaintCounter paints(window);
    window.showMaximized();
    const auto start = Clock::now();
    while (paints.count() == 0) {
        QCoreApplication::processEvents();
        if (secondsSince(start) > 10.0) {
            std::abort(); // no frame in ten seconds: nothing here would mean anything
        }
    }
}

// Paints what a handler marked dirty, as the event loop's next update request
// would: posted events first (layout, deferred updates), then the backing
// store's sync of the dirty region. With wholeWindow every widget of the
// window is painted again instead, into a pixmap: the bound a handler would
// reach if it invalidated everything.
void redraw(QWidget& window, bool wholeWindow) {
    QCoreApplication::sendPostedEvents();
    if (wholeWindow) {
        benchmark::DoNotOptimize(window.grab());
        return;
    }
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(&window, &request);
}

void destroy(std::unique_ptr<QWidget> window) {
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// ---- Start-up ------------------------------------------------------------

// TmainFrm against the plain-widget window, interleaved in one run so that
// both see the same machine load; the order alternates. The benchmark's time
// is TmainFrm's; the counters give both means and their ratio.
void StartUpToFirstFrame(benchmark::State& state) {
    double mainFrmSeconds = 0;
    double baselineSeconds = 0;
    const auto timeOne = [](auto make, double& total) {
        const auto start = Clock::now();
        std::unique_ptr<QWidget> window = make();
        showAndPaintFirstFrame(*window);
        const double elapsed = secondsSince(start);
        total += elapsed;
        destroy(std::move(window));
        return elapsed;
    };
    const auto makeMainFrm = [] {
        return std::unique_ptr<QWidget>(new TmainFrm);
    };
    const auto makeBaseline = [] {
        return perf::makeBaselineWindow();
    };
    bool mainFrmFirst = true;
    for (auto _ : state) {
        double elapsed = 0;
        if (mainFrmFirst) {
            elapsed = timeOne(makeMainFrm, mainFrmSeconds);
            timeOne(makeBaseline, baselineSeconds);
        } else {
            timeOne(makeBaseline, baselineSeconds);
            elapsed = timeOne(makeMainFrm, mainFrmSeconds);
        }
        mainFrmFirst = !mainFrmFirst;
        state.SetIterationTime(elapsed);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["mainFrm_ms"] = 1e3 * mainFrmSeconds / n;
    state.counters["baseline_ms"] = 1e3 * baselineSeconds / n;
    state.counters["ratio"] = mainFrmSeconds / baselineSeconds;
    state.counters["widgets"] = perf::baselineWidgetCount();
}
BENCHMARK(StartUpToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- Handlers with their redraw -------------------------------------------

std::unique_ptr<TmainFrm> shownWindow() {
    auto window = std::make_unique<TmainFrm>();
    showAndPaintFirstFrame(*window);
    return window;
}

// Times `step` and the redraw it causes. The first call is a check, untimed:
// a step that paints nothing would measure only half of what a click costs.
template <typename Step> class RedrawTimer {
public:
    RedrawTimer(benchmark::State& state, QWidget& window, Step step)
        : state_(state), window_(&window), step_(step) {}

    void setWindow(QWidget& window) { window_ = &window; }

    bool check() {
        PaintCounter paints(*window_);
        step_();
        redraw(*window_, wholeWindow());
        state_.counters["widgets_painted"] = paints.count();
        if (paints.count() == 0) {
            state_.SkipWithError("the step painted nothing");
            return false;
        }
        return true;
    }

    void timeOnce() {
        const auto start = Clock::now();
        step_();
        redraw(*window_, wholeWindow());
        state_.SetIterationTime(secondsSince(start));
    }

private:
    bool wholeWindow() const { return state_.range(0) != 0; }

    benchmark::State& state_;
    QWidget* window_;
    Step step_;
};

void redrawArgs(benchmark::internal::Benchmark* b) {
    b->ArgName("whole_window")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
}

// Label40Click: A5 flips, the chip selects follow and all 64 cells are
// recoloured (one leaves red, one turns red).
void HandlerA5(benchmark::State& state) {
    auto window = shownWindow();
    RedrawTimer timer(state, *window, [&] { window->addressBitClick(5); });
    if (!timer.check()) {
        return;
    }
    for (auto _ : state) {
        timer.timeOnce();
    }
}
BENCHMARK(HandlerA5)->Apply(redrawArgs);

// d3Click in write phase: the bit goes to the bus and into the selected cell.
void HandlerDataBitWrite(benchmark::State& state) {
    auto window = shownWindow();
    window->wClick();
    if (window->bench().rw() != 0) {
        state.SkipWithError("not in write phase");
        return;
    }
    RedrawTimer timer(state, *window, [&] { window->dataBitClick(3); });
    if (!timer.check()) {
        return;
    }
    for (auto _ : state) {
        timer.timeOnce();
    }
}
BENCHMARK(HandlerDataBitWrite)->Apply(redrawArgs);

// The answer each question accepts, or nothing for a bench-only question, so
// a run has both good and bad answers and the progress bar moves.
std::string firstAccepted(int k) {
    const auto accepted = quiz::QuestionTable::row(k).accepted.list();
    return accepted.empty() ? std::string() : std::string(accepted.front());
}

void typeAnswer(TmainFrm& window, int k) {
    auto* box = window.findChild<QLineEdit*>(QStringLiteral("repEdt"));
    box->setText(QString::fromStdString(firstAccepted(k)));
    redraw(window, false);
}

// validBtnClick: judge, score the dot, move the bar and its hint, present the
// next question. A fresh window (untimed) replaces one whose run is over, so
// every timed step is one of questions 1 to 42.
void HandlerValidateStep(benchmark::State& state) {
    auto window = shownWindow();
    const auto validBtn = [&] {
        return window->findChild<QPushButton*>(QStringLiteral("validBtn"));
    };
    RedrawTimer timer(state, *window, [&] { window->validBtnClick(validBtn()); });
    if (!timer.check()) {
        return;
    }
    for (auto _ : state) {
        if (window->questionnaire().questionNum() > quiz::questionCount) {
            destroy(std::move(window));
            window = shownWindow();
            timer.setWindow(*window);
        }
        typeAnswer(*window, window->questionnaire().questionNum());
        timer.timeOnce();
    }
}
BENCHMARK(HandlerValidateStep)->Apply(redrawArgs);

// correction: once the run is over and the gesture made, a click on a dot
// reopens its question; the dots are visited in turn.
void HandlerCorrectionDotJump(benchmark::State& state) {
    auto window = shownWindow();
    auto* validBtn = window->findChild<QPushButton*>(QStringLiteral("validBtn"));
    for (int k = 1; k <= quiz::questionCount; ++k) {
        typeAnswer(*window, k);
        window->validBtnClick(validBtn);
    }
    window->ProgressBar2MouseDown(nullptr, Qt::LeftButton, Qt::ShiftModifier, 330, 5);
    if (!window->questionnaire().correctionMode()) {
        state.SkipWithError("correction mode did not open");
        return;
    }
    const auto dots = window->findChild<QWidget*>(QStringLiteral("scorePanl"))
                          ->findChildren<ui::ShapeWidget*>(Qt::FindDirectChildrenOnly);
    qsizetype next = 0;
    RedrawTimer timer(state, *window, [&] {
        window->correction(dots.at(next));
        next = (next + 1) % dots.size();
    });
    if (!timer.check()) {
        return;
    }
    for (auto _ : state) {
        timer.timeOnce();
    }
}
BENCHMARK(HandlerCorrectionDotJump)->Apply(redrawArgs);

// Timer1Timer: one flip of the chip-select blink; the idle cost is this
// times the ticks (two every 1.35 s).
void HandlerBlinkTick(benchmark::State& state) {
    auto window = shownWindow();
    RedrawTimer timer(state, *window, [&] { window->Timer1Timer(); });
    if (!timer.check()) {
        return;
    }
    for (auto _ : state) {
        timer.timeOnce();
    }
}
BENCHMARK(HandlerBlinkTick)->Apply(redrawArgs);

// ---- The questionnaire engine alone -----------------------------------------

// The question area reduced to stored values: what remains is the engine.
class PlainArea final : public quiz::QuestionArea {
public:
    std::string answer;
    std::string question;
    std::string hint;
    std::string caption;
    int progress = 0;
    bool answerVisible = true;
    bool validateVisible = true;
    std::array<quiz::DotState, quiz::questionCount> dots{};

    std::string answerText() const override { return answer; }
    void setAnswerText(const std::string& text) override { answer = text; }
    void setAnswerVisible(bool visible) override { answerVisible = visible; }
    void setValidateVisible(bool visible) override { validateVisible = visible; }
    void setQuestionText(const std::string& text) override { question = text; }
    void setProgress(int position) override { progress = position; }
    void setProgressHint(const std::string& text) override { hint = text; }
    void setDot(int index, quiz::DotState state) override {
        dots[static_cast<std::size_t>(index)] = state;
    }
    void appendToCaption(const std::string& suffix) override { caption += suffix; }
};

// Questions 1 to 42 and the result, on a fresh bench each time.
void QuestionnaireRun(benchmark::State& state) {
    int score = 0;
    for (auto _ : state) {
        bench::MemSystem bench;
        PlainArea area;
        quiz::Questionnaire questionnaire(area, bench);
        questionnaire.start();
        for (int k = 1; k <= quiz::questionCount; ++k) {
            area.answer = firstAccepted(k);
            questionnaire.validateStep(true);
        }
        score = questionnaire.score();
        benchmark::DoNotOptimize(area.question);
    }
    state.counters["score"] = score;
}
BENCHMARK(QuestionnaireRun)->Unit(benchmark::kMicrosecond);

QtMessageHandler defaultHandler = nullptr;

// The offscreen platform warns at every window shown that it cannot pass size
// hints on; that says nothing about what is measured and would drown the table.
void quietSizeHints(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!message.contains(QLatin1String("propagateSizeHints"))) {
        defaultHandler(type, context, message);
    }
}

} // namespace

int main(int argc, char** argv) {
    // Measured without a display unless told otherwise.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    defaultHandler = qInstallMessageHandler(quietSizeHints);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
