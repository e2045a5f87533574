// A learner's session on the whole window, spelled by the fuzzer's bytes and
// played through the window's rules on a recording view, as a front end
// would: clicks on the bit labels and on R and W, answers of any bytes at all
// (invalid UTF-8 included), presses of "valider", clicks on the dots, the
// gesture on the progress bar, clicks and presses on any control, ticks of
// the blink's timer. After every operation it checks what must hold whatever
// the learner does, in the model and on screen alike, and aborts with the
// reason when something does not.
//
// Input format, one operation after another until the bytes run out. An
// operation byte below 240 picks op = byte % 10, then its operands:
//   0 address bit  [bit % 6]           5 type one byte    [byte]
//   1 data bit     [bit % 8]           6 erase the last byte
//   2 R                                7 "valider"
//   3 W                                8 dot              [index % 42]
//   4 answer text  [len lo, len hi, bytes...]
//   9 gesture      [flags: bit 0 Shift, bits 1-2 button] [x lo, x hi] (x signed)
// From 240 on, op = (byte - 240) % 6:
//   0 click any control   [row lo, row hi] [press number: bit 0 + 1]
//   1 press any control   [row lo, row hi] [flags as for 9] [x lo, x hi]
//   2 a tick of the timer
//   3 the hint button
//   4 a screen reader's press action on any control [row lo, row hi]
//   5 a keyboard shortcut [index]
// The box takes text only while it is shown, and "valider" is pressed only
// while it is shown, as in the window.
//
// Before the first operation the whole input is offered to resume(), as a
// host offers the text it kept: anything but a whole, valid text of a run
// in progress must change nothing; a text that resumes must be the one the
// window would write (a text of the previous version: the same state). A
// seed that is such a text lets the fuzzer mutate a kept run (and then plays
// its bytes as operations from that state).
// Every judged answer is also told to a report sink that writes it in a
// learning platform's words: whatever bytes were typed, the response is a
// start of them, cut between two characters to what the platform keeps.
// After the last operation the run's text, kept only while the run is in
// progress, must resume on a fresh window showing the same, and the text
// with one byte changed or cut must not.
#include "recordingview.h"

#include "bench/memsystem.h"
#include "quiz/questionnaire.h"
#include "quiz/questiontable.h"
#include "quiz/runreport.h"
#include "scorm/datamodel.h"
#include "text/utf8.h"
#include "window/controltable.h"
#include "window/runstate.h"
#include "window/shortcuts.h"
#include "window/windowbehaviour.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

namespace {

int operationIndex = 0;

// All operations run in this process, for the figures the fuzz script prints.
struct OperationCount {
    std::uint64_t total = 0;
    ~OperationCount() {
        std::fprintf(stderr, "stat::operations_run: %llu\n",
                     static_cast<unsigned long long>(total));
    }
} operationsRun;

[[noreturn]] void broken(const char* what, int line) {
    std::fprintf(stderr, "benchfuzz.cpp:%d: after operation %d: %s\n", line, operationIndex, what);
    std::abort();
}

#define FUZZ_CHECK(cond) ((cond) ? static_cast<void>(0) : broken("does not hold: " #cond, __LINE__))

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return pos_ >= size_; }
    // 0 once the bytes have run out.
    std::uint8_t byte() { return empty() ? 0 : data_[pos_++]; }
    int word() { return byte() | (byte() << 8); }
    // Up to n bytes, fewer at the end of the input.
    std::string_view bytes(std::size_t n) {
        n = std::min(n, size_ - std::min(pos_, size_));
        const std::string_view taken(reinterpret_cast<const char*>(data_) + pos_, n);
        pos_ += n;
        return taken;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

enum Op {
    AddressBit,
    DataBit,
    Read,
    Write,
    SetText,
    TypeByte,
    Erase,
    Validate,
    Dot,
    Gesture,
    opCount,
    // Operation bytes from 240 on.
    ClickAny = opCount,
    PressAny,
    Tick,
    HintButton,
    ReaderPress,
    KeyShortcut,
};

constexpr int firstExtraOpByte = 240;
constexpr int extraOpCount = 6;

int row(std::string_view name) {
    return window::rowOf(name).value();
}

// The rows the checks read, looked up once.
struct Rows {
    std::array<int, bench::addressBitCount> addressLevels{};
    std::array<int, bench::dataBitCount> dataLevels{};
    int rw = row("rw");
    int r = row("r");
    int w = row("w");
    int dec1 = row("dec1");
    int dec2 = row("dec2");
    int repEdt = row("repEdt");
    int validBtn = row("validBtn");
    int progressBar = row("ProgressBar2");
    int textBtn = row("textBtn");
    std::span<const int> mem1Cells = window::childrenOf(row("mem1data"));
    std::span<const int> mem2Cells = window::childrenOf(row("mem2data"));
    std::span<const int> dots = window::childrenOf(row("scorePanl"));

    Rows() {
        for (int bit = 0; bit < bench::addressBitCount; ++bit) {
            addressLevels[static_cast<std::size_t>(bit)] = row("a" + std::to_string(bit));
        }
        for (int bit = 0; bit < bench::dataBitCount; ++bit) {
            dataLevels[static_cast<std::size_t>(bit)] = row("d" + std::to_string(bit));
        }
    }
};

const Rows& rows() {
    static const Rows looked;
    return looked;
}

// The first control whose click runs `handler` with `arg`.
int clickedBy(window::Handler handler, int arg) {
    const auto table = window::controlTable();
    for (int r = 0; r < static_cast<int>(table.size()); ++r) {
        if (table[static_cast<std::size_t>(r)].handler == handler &&
            table[static_cast<std::size_t>(r)].handlerArg == arg) {
            return r;
        }
    }
    std::abort();
}

quiz::MouseButton buttonOf(int flags) {
    return static_cast<quiz::MouseButton>((flags >> 1) % 4);
}

// Everything the engine holds, and how many changes the view was told of,
// to prove that an operation changed nothing.
struct Snapshot {
    bench::MemSystem bench;
    int questionNum;
    int score;
    bool correctionMode;
    std::array<quiz::DotState, quiz::questionCount> dots;
    bool hintsShown;
    bool blinkPaused;
    int timerInterval;
    std::string text;
    int viewCalls;

    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(const window::WindowBehaviour& window, const RecordingView& view) {
    const quiz::Questionnaire& quiz = window.questionnaire();
    Snapshot s{.bench = window.bench(),
               .questionNum = quiz.questionNum(),
               .score = quiz.score(),
               .correctionMode = quiz.correctionMode(),
               .dots = {},
               .hintsShown = window.hintsShown(),
               .blinkPaused = window.blinkPaused(),
               .timerInterval = window.timerInterval(),
               .text = view.controls[static_cast<std::size_t>(rows().repEdt)].text,
               .viewCalls = static_cast<int>(view.calls.size())};
    for (int j = 0; j < quiz::questionCount; ++j) {
        s.dots[static_cast<std::size_t>(j)] = quiz.dot(j);
    }
    return s;
}

// No accepted answer is longer than eight characters or holds anything but
// printable ASCII, so such a text can never be right.
bool plainlyWrong(std::string_view text) {
    return text.size() > 8 || std::any_of(text.begin(), text.end(), [](char c) {
               return static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E;
           });
}

void checkBench(const bench::MemSystem& bench, const bench::MemSystem& before) {
    int cell = 0;
    for (int bit = 0; bit < 5; ++bit) {
        cell |= bench.addressBit(bit) << bit;
    }
    FUZZ_CHECK(bench.curAddress() == cell);
    FUZZ_CHECK(bench.curMem() == (bench.addressBit(5) ? bench::Chip::Mem2 : bench::Chip::Mem1));
    FUZZ_CHECK(bench.cs1() == bench.addressBit(5));
    FUZZ_CHECK(bench.cs2() == 1 - bench.addressBit(5));
    FUZZ_CHECK(bench.dataByte() == bench.cell(bench.curMem(), bench.curAddress()));
    for (const bench::Chip chip : {bench::Chip::Mem1, bench::Chip::Mem2}) {
        for (int i = 0; i < bench::cellsPerChip; ++i) {
            if (chip != before.curMem() || i != before.curAddress()) {
                FUZZ_CHECK(bench.cell(chip, i) == before.cell(chip, i));
            }
        }
    }
}

// What the view shows of the bench is the bench: every level, the phase,
// the chip selects, every cell and the one red cell, as drawn and as read.
void checkBenchView(const bench::MemSystem& bench, RecordingView& view) {
    const auto level = [](bench::Level l) {
        return std::string(l ? "1" : "0");
    };
    const Rows& at = rows();
    for (int bit = 0; bit < bench::addressBitCount; ++bit) {
        const RecordingView::Control& shown =
            view.at(at.addressLevels[static_cast<std::size_t>(bit)]);
        FUZZ_CHECK(shown.caption == level(bench.addressBit(bit)));
        FUZZ_CHECK(shown.name.size() == 6 && shown.name.back() == shown.caption[0]);
    }
    for (int bit = 0; bit < bench::dataBitCount; ++bit) {
        FUZZ_CHECK(view.at(at.dataLevels[static_cast<std::size_t>(bit)]).caption ==
                   level(bench.dataBit(bit)));
    }
    FUZZ_CHECK(view.at(at.rw).caption == level(bench.rw()));
    FUZZ_CHECK((view.at(at.r).colour == window::Colour::Red) == (bench.rw() == 1));
    FUZZ_CHECK((view.at(at.w).colour == window::Colour::Red) == (bench.rw() == 0));
    FUZZ_CHECK(view.at(rows().dec1).caption == level(bench.cs1()));
    FUZZ_CHECK(view.at(rows().dec2).caption == level(bench.cs2()));
    FUZZ_CHECK((view.at(rows().dec1).colour == window::Colour::Red) == (bench.cs1() == 0));
    FUZZ_CHECK((view.at(rows().dec2).colour == window::Colour::Red) == (bench.cs2() == 0));
    for (const bench::Chip chip : {bench::Chip::Mem1, bench::Chip::Mem2}) {
        const auto cells =
            window::childrenOf(row(chip == bench::Chip::Mem1 ? "mem1data" : "mem2data"));
        for (int i = 0; i < bench::cellsPerChip; ++i) {
            const RecordingView::Control& cell = view.at(cells[static_cast<std::size_t>(i)]);
            const bool selected = chip == bench.curMem() && i == bench.curAddress();
            FUZZ_CHECK(cell.caption == bench::cellText(bench.cell(chip, i)));
            FUZZ_CHECK(cell.colour == (selected ? window::Colour::Red : window::Colour::Navy));
            FUZZ_CHECK(cell.selected == selected);
            FUZZ_CHECK(cell.name.find(cell.caption) != std::string::npos);
        }
    }
}

void checkQuestionnaire(const window::WindowBehaviour& window, RecordingView& view,
                        const Snapshot& before) {
    const quiz::Questionnaire& quiz = window.questionnaire();
    const auto dots = rows().dots;
    int lime = 0;
    for (int j = 0; j < quiz::questionCount; ++j) {
        lime += quiz.dot(j) == quiz::DotState::Good ? 1 : 0;
        const window::Colour shown = view.at(dots[static_cast<std::size_t>(j)]).colour;
        switch (quiz.dot(j)) {
        case quiz::DotState::Good:
            FUZZ_CHECK(shown == window::Colour::Lime);
            break;
        case quiz::DotState::Bad:
            FUZZ_CHECK(shown == window::Colour::Red);
            break;
        case quiz::DotState::Unanswered:
            FUZZ_CHECK(shown == window::Colour::Cream);
            break;
        }
    }
    FUZZ_CHECK(quiz.score() == lime);
    FUZZ_CHECK(quiz.score() >= 0 && quiz.score() <= quiz::questionCount);
    FUZZ_CHECK(quiz.correctionMode() || !before.correctionMode);
    FUZZ_CHECK(window.windowCaption() ==
               std::string(window::WindowBehaviour::caption) +
                   (quiz.correctionMode() ? std::string(quiz::Questionnaire::correctionCaption)
                                          : std::string()));

    // The box is shown exactly while a question that reads it is on screen,
    // and "valider" is gone after the last question unless correcting.
    const int k = quiz.questionNum();
    const bool onQuestion = k >= 1 && k <= quiz::questionCount;
    FUZZ_CHECK(view.at(rows().repEdt).visible ==
               (onQuestion && quiz::QuestionTable::row(k).field != quiz::AnswerField::Hidden));
    if (!quiz.correctionMode()) {
        FUZZ_CHECK(view.at(rows().validBtn).visible == (k <= quiz::questionCount));
    }
}

// The blink: both levels flip together, the short interval while painted;
// paused, painted with no timer running; with hints off no balloon shows but
// the hint button's.
void checkBlinkAndHints(const window::WindowBehaviour& window, RecordingView& view, int probe) {
    FUZZ_CHECK(view.at(rows().dec1).transparent == view.at(rows().dec2).transparent);
    FUZZ_CHECK(view.timerRunning == !window.blinkPaused());
    FUZZ_CHECK(!window.blinkPaused() || !view.at(rows().dec1).transparent);
    FUZZ_CHECK(window.timerInterval() == (view.at(rows().dec1).transparent
                                              ? window::WindowBehaviour::blinkLongMs
                                              : window::WindowBehaviour::blinkShortMs));
    FUZZ_CHECK(view.at(rows().textBtn).down == !window.hintsShown());
    if (!window.hintsShown() && probe != rows().textBtn) {
        FUZZ_CHECK(window.balloon(probe).empty());
    }
}

// What a run kept as text and resumed on a fresh window shows: the same as
// the live window on every control, but for the blink, which only keeps
// time, and the answer box's text, which is kept as the question on screen
// presents it (a run's text is taken as an answer is judged).
void checkResumed(const window::WindowBehaviour& live, const RecordingView& liveView) {
    const std::string text = live.runState();
    // Only a run in progress is kept.
    FUZZ_CHECK(text.empty() == !window::inProgress(live.questionnaire().snapshot()));
    if (text.empty()) {
        return;
    }
    RecordingView view;
    window::WindowBehaviour resumed{view, ","};
    resumed.FormCreate();
    FUZZ_CHECK(resumed.resume(text));
    FUZZ_CHECK(resumed.runState() == text);
    for (int r = 0; r < static_cast<int>(view.controls.size()); ++r) {
        RecordingView::Control shown = liveView.controls[static_cast<std::size_t>(r)];
        const RecordingView::Control& again = view.controls[static_cast<std::size_t>(r)];
        if (r == rows().dec1 || r == rows().dec2) {
            shown.transparent = again.transparent;
        }
        if (r == rows().repEdt) {
            // The box as its question presents it: what was typed since is
            // not kept.
            const int k = live.questionnaire().questionNum();
            const bool prefilled =
                k >= 1 && k <= quiz::questionCount &&
                quiz::QuestionTable::row(k).field == quiz::AnswerField::PrefilledA;
            FUZZ_CHECK(!again.visible || again.text == (prefilled ? "A" : ""));
            shown.text = again.text;
        }
        FUZZ_CHECK(shown == again);
        FUZZ_CHECK(live.balloon(r) == resumed.balloon(r));
    }
    FUZZ_CHECK(view.windowCaption == liveView.windowCaption);
    FUZZ_CHECK(resumed.hintsShown() == live.hintsShown());
    FUZZ_CHECK(resumed.bench() == live.bench());
    FUZZ_CHECK(resumed.questionnaire().snapshot() == live.questionnaire().snapshot());
    FUZZ_CHECK(resumed.questionnaire().resultPct() == live.questionnaire().resultPct());

    // Damaged, it is refused, and the window stays as it is.
    const std::size_t calls = view.calls.size();
    std::string changed = text;
    changed[text.size() / 2] ^= 0x04;
    FUZZ_CHECK(!resumed.resume(changed));
    FUZZ_CHECK(!resumed.resume(std::string_view(text).substr(0, text.size() - 1)));
    FUZZ_CHECK(view.calls.size() == calls);
    FUZZ_CHECK(resumed.runState() == text);
}

} // namespace

namespace {

// Checks each judged answer's interaction as a platform would receive it.
class PlatformWords final : public quiz::RunReport {
public:
    void answerJudged(const quiz::JudgedAnswer& answer) override {
        const scorm::Interaction record = scorm::interaction(answer, 0);
        const std::string full = answer.typed && !answer.bench.empty()
                                     ? answer.text + "; " + answer.bench
                                     : (answer.typed ? answer.text : answer.bench);
        FUZZ_CHECK(full.starts_with(record.response));
        FUZZ_CHECK(text::cutToUtf16(record.response, scorm::textLimit) == record.response);
        FUZZ_CHECK(record.response == full ||
                   text::cutToUtf16(full, scorm::textLimit) == record.response);
        FUZZ_CHECK(!record.patterns.empty());
    }
    void resultShown(int tenths) override { FUZZ_CHECK(tenths >= 0 && tenths <= 1000); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RecordingView view;
    window::WindowBehaviour window{view, ","};
    window.FormCreate();
    PlatformWords platform;
    window.reportTo(&platform);
    const quiz::Questionnaire& quiz = window.questionnaire();
    const int rowCount = static_cast<int>(window::controlTable().size());
    std::string& text = view.at(rows().repEdt).text;
    Input in(data, size);

    {
        const std::string_view kept(reinterpret_cast<const char*>(data), size);
        const std::string fresh = window.runState();
        view.calls.clear(); // those of FormCreate
        const Snapshot before = snapshot(window, view);
        const bool resumed = window.resume(kept);
        if (resumed) {
            // Kept again in the current version: the same state.
            const auto keptState = window::readRunState(kept).state;
            FUZZ_CHECK(keptState.has_value());
            FUZZ_CHECK(window::readRunState(window.runState()).state == keptState);
            FUZZ_CHECK(kept.starts_with("RS1") || window.runState() == kept);
            checkBenchView(window.bench(), view);
            checkQuestionnaire(window, view, before);
            checkBlinkAndHints(window, view, 0);
        } else {
            FUZZ_CHECK(!window.resumeProblem().empty());
            FUZZ_CHECK(view.calls.empty());
            FUZZ_CHECK(window.runState() == fresh);
            FUZZ_CHECK(snapshot(window, view) == before);
        }
        view.calls.clear();
    }

    for (operationIndex = 0; !in.empty(); ++operationIndex, ++operationsRun.total) {
        view.calls.clear(); // only this operation's calls are counted
        const Snapshot before = snapshot(window, view);
        const std::size_t refusalsBefore = view.refusals.size();
        const int opByte = in.byte();
        const int op = opByte >= firstExtraOpByte
                           ? opCount + (opByte - firstExtraOpByte) % extraOpCount
                           : opByte % opCount;
        bool validated = false;
        bool movedByDot = false;
        int dotIndex = 0;
        int probe = 0;
        std::string judgedText;

        switch (op) {
        case AddressBit:
            window.click(
                clickedBy(window::Handler::AddressBit, in.byte() % bench::addressBitCount));
            FUZZ_CHECK((view.refusals.size() > refusalsBefore) == (before.bench.rw() == 0));
            break;
        case DataBit:
            window.click(clickedBy(window::Handler::DataBit, in.byte() % bench::dataBitCount));
            FUZZ_CHECK((view.refusals.size() > refusalsBefore) == (before.bench.rw() == 1));
            break;
        case Read:
            window.click(rows().r);
            break;
        case Write:
            window.click(rows().w);
            break;
        case SetText: {
            const std::string_view typed = in.bytes(static_cast<std::size_t>(in.word()));
            if (view.at(rows().repEdt).visible) {
                text.assign(typed);
            }
            break;
        }
        case TypeByte: {
            const char typed = static_cast<char>(in.byte());
            if (view.at(rows().repEdt).visible) {
                text += typed;
            }
            break;
        }
        case Erase:
            if (view.at(rows().repEdt).visible && !text.empty()) {
                text.pop_back();
            }
            break;
        case Validate:
            if (view.at(rows().validBtn).visible) {
                const int k = quiz.questionNum();
                if (k >= 1 && k <= quiz::questionCount &&
                    quiz::QuestionTable::row(k).answerCase == quiz::AnswerCase::UpperCased) {
                    judgedText = quiz::QuestionTable::normalise(text);
                } else {
                    judgedText = text;
                }
                window.click(rows().validBtn);
                validated = true;
            }
            break;
        case Dot:
            dotIndex = in.byte() % quiz::questionCount;
            movedByDot = quiz.correctionMode();
            window.mouseDown(rows().dots[static_cast<std::size_t>(dotIndex)],
                             quiz::MouseButton::Left, {}, 1, 1);
            break;
        case Gesture: {
            const int flags = in.byte();
            const auto button = buttonOf(flags);
            const int x = static_cast<std::int16_t>(in.word());
            window.mouseDown(rows().progressBar, button, {(flags & 1) != 0, false, false}, x, 0);
            FUZZ_CHECK(
                quiz.correctionMode() ==
                (before.correctionMode ||
                 (before.questionNum > quiz::questionCount && (flags & 1) != 0 &&
                  button == quiz::MouseButton::Left && x >= quiz::Questionnaire::correctionMinX)));
            break;
        }
        case ClickAny: {
            const int clicked = in.word() % rowCount;
            const int pressNumber = (in.byte() & 1) + 1;
            const auto handler = window::controlTable()[static_cast<std::size_t>(clicked)].handler;
            // A hidden button takes no click; the dots and the bar take presses.
            if (handler != window::Handler::Validate || view.at(rows().validBtn).visible) {
                window.click(clicked, pressNumber);
            }
            probe = clicked;
            break;
        }
        case PressAny: {
            const int pressed = in.word() % rowCount;
            const int flags = in.byte();
            const int x = static_cast<std::int16_t>(in.word());
            const auto handler = window::controlTable()[static_cast<std::size_t>(pressed)].handler;
            movedByDot = handler == window::Handler::Dot && quiz.correctionMode();
            if (movedByDot) {
                dotIndex = window::controlTable()[static_cast<std::size_t>(pressed)].left /
                           quiz::Questionnaire::dotPitch;
            }
            window.mouseDown(pressed, buttonOf(flags), {(flags & 1) != 0, (flags & 8) != 0, false},
                             x, 0);
            probe = pressed;
            break;
        }
        case Tick:
            window.Timer1Timer();
            break;
        case ReaderPress: {
            const int pressed = in.word() % rowCount;
            // A screen reader offers the action only where it is pressable.
            if (window.pressable(pressed)) {
                movedByDot = window::controlTable()[static_cast<std::size_t>(pressed)].handler ==
                                 window::Handler::Dot &&
                             quiz.correctionMode();
                if (movedByDot) {
                    dotIndex = window::controlTable()[static_cast<std::size_t>(pressed)].left /
                               quiz::Questionnaire::dotPitch;
                }
                window.press(pressed);
            }
            probe = pressed;
            break;
        }
        case KeyShortcut:
            window.shortcut(in.byte() % static_cast<int>(window::shortcutTable().size()));
            break;
        case HintButton:
            window.click(rows().textBtn);
            FUZZ_CHECK(window.hintsShown() != before.hintsShown);
            break;
        default:
            break;
        }

        const Snapshot after = snapshot(window, view);
        const bool refused = view.refusals.size() > refusalsBefore;
        FUZZ_CHECK(view.refusals.size() - refusalsBefore <= 1);
        checkBench(window.bench(), before.bench);
        checkBenchView(window.bench(), view);
        checkQuestionnaire(window, view, before);
        checkBlinkAndHints(window, view, probe);
        // A refusal shows its dialog and changes nothing: the view is told
        // of nothing else.
        if (refused) {
            FUZZ_CHECK(after.viewCalls == before.viewCalls + 1);
            Snapshot unchanged = before;
            unchanged.viewCalls = after.viewCalls;
            FUZZ_CHECK(after == unchanged);
        }
        // The bench and the questionnaire only meet when an answer is judged,
        // which reads the bench and never changes it.
        const bool benchOp =
            op <= Write || op == ClickAny || op == ReaderPress || op == KeyShortcut;
        if (!benchOp) {
            FUZZ_CHECK(after.bench == before.bench);
        }
        if (op <= Write) {
            FUZZ_CHECK(after.questionNum == before.questionNum && after.score == before.score &&
                       after.dots == before.dots);
        }

        if (movedByDot) {
            FUZZ_CHECK(quiz.questionNum() == dotIndex + 1);
        } else if (validated) {
            FUZZ_CHECK(quiz.questionNum() == before.questionNum + 1);
        } else if (op != ClickAny && op != ReaderPress) {
            FUZZ_CHECK(quiz.questionNum() == before.questionNum);
        }

        if (validated) {
            FUZZ_CHECK(view.at(rows().progressBar).progress == quiz.score());
            FUZZ_CHECK(view.at(rows().progressBar)
                           .hint.rfind(std::to_string(quiz.score()) +
                                           std::string(quiz::Questionnaire::hintMiddle),
                                       0) == 0);
            const int k = before.questionNum;
            if (k >= 1 && k <= quiz::questionCount) {
                // Scored: the dot of the judged question shows the verdict.
                FUZZ_CHECK(quiz.dot(k - 1) != quiz::DotState::Unanswered);
                if (!quiz::QuestionTable::row(k).accepted.empty() && plainlyWrong(judgedText)) {
                    FUZZ_CHECK(quiz.dot(k - 1) == quiz::DotState::Bad);
                }
            } else {
                FUZZ_CHECK(after.score == before.score && after.dots == before.dots);
            }
        }
    }
    checkResumed(window, view);
    return 0;
}
