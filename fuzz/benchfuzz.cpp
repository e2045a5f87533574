// A learner's session on the bench and the questionnaire together, spelled by
// the fuzzer's bytes: clicks on the bit labels and on R and W, answers of any
// bytes at all (invalid UTF-8 included), presses of "valider", clicks on the
// dots and the gesture on the progress bar. After every operation it checks
// what must hold whatever the learner does, and aborts with the reason when
// something does not.
//
// Input format, one operation after another until the bytes run out:
//   op = byte % 10, then its operands:
//   0 address bit  [bit % 6]           5 type one byte    [byte]
//   1 data bit     [bit % 8]           6 erase the last byte
//   2 R                                7 "valider"
//   3 W                                8 dot              [index % 42]
//   4 answer text  [len lo, len hi, bytes...]
//   9 gesture      [flags: bit 0 Shift, bits 1-2 button] [x lo, x hi] (x signed)
// The box takes text only while it is shown, and "valider" is pressed only
// while it is shown, as in the window.
#include "fakearea.h"

#include "bench/memsystem.h"
#include "quiz/questionnaire.h"
#include "quiz/questiontable.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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
    opCount
};

// Everything the learner could see or the engine holds, to prove that an
// operation changed nothing.
struct Snapshot {
    bench::MemSystem bench;
    int questionNum;
    int score;
    bool correctionMode;
    std::array<quiz::DotState, quiz::questionCount> dots;
    std::string text;
    bool answerVisible;
    bool validateVisible;
    std::string label;
    int progress;
    std::string hint;
    std::string caption;

    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(const bench::MemSystem& bench, const quiz::Questionnaire& quiz,
                  const FakeArea& area) {
    Snapshot s{.bench = bench,
               .questionNum = quiz.questionNum(),
               .score = quiz.score(),
               .correctionMode = quiz.correctionMode(),
               .dots = {},
               .text = area.text,
               .answerVisible = area.answerVisible,
               .validateVisible = area.validateVisible,
               .label = area.label,
               .progress = area.progress,
               .hint = area.hint,
               .caption = area.caption};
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

void checkQuestionnaire(const quiz::Questionnaire& quiz, const FakeArea& area,
                        const Snapshot& before) {
    int lime = 0;
    for (int j = 0; j < quiz::questionCount; ++j) {
        lime += quiz.dot(j) == quiz::DotState::Good ? 1 : 0;
        FUZZ_CHECK(area.dots[static_cast<std::size_t>(j)] == quiz.dot(j));
    }
    FUZZ_CHECK(quiz.score() == lime);
    FUZZ_CHECK(quiz.score() >= 0 && quiz.score() <= quiz::questionCount);
    FUZZ_CHECK(quiz.correctionMode() || !before.correctionMode);
    FUZZ_CHECK(area.caption == std::string(FakeArea{}.caption) +
                                   (quiz.correctionMode()
                                        ? std::string(quiz::Questionnaire::correctionCaption)
                                        : std::string()));

    // The box is shown exactly while a question that reads it is on screen,
    // and "valider" is gone after the last question unless correcting.
    const int k = quiz.questionNum();
    const bool onQuestion = k >= 1 && k <= quiz::questionCount;
    FUZZ_CHECK(area.answerVisible ==
               (onQuestion && quiz::QuestionTable::row(k).field != quiz::AnswerField::Hidden));
    if (!quiz.correctionMode()) {
        FUZZ_CHECK(area.validateVisible == (k <= quiz::questionCount));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bench::MemSystem bench;
    FakeArea area;
    quiz::Questionnaire quiz{area, bench};
    quiz.start();
    Input in(data, size);

    for (operationIndex = 0; !in.empty(); ++operationIndex, ++operationsRun.total) {
        const Snapshot before = snapshot(bench, quiz, area);
        const int op = in.byte() % opCount;
        bool refused = false;
        bool validated = false;
        bool movedByDot = false;
        int dotIndex = 0;
        std::string judgedText;

        switch (op) {
        case AddressBit:
            refused = bench.toggleAddressBit(in.byte() % bench::addressBitCount).has_value();
            FUZZ_CHECK(refused == (before.bench.rw() == 0));
            break;
        case DataBit:
            refused = bench.toggleDataBit(in.byte() % bench::dataBitCount).has_value();
            FUZZ_CHECK(refused == (before.bench.rw() == 1));
            break;
        case Read:
            bench.selectRead();
            break;
        case Write:
            bench.selectWrite();
            break;
        case SetText: {
            const std::string_view text = in.bytes(static_cast<std::size_t>(in.word()));
            if (area.answerVisible) {
                area.text.assign(text);
            }
            break;
        }
        case TypeByte: {
            const char typed = static_cast<char>(in.byte());
            if (area.answerVisible) {
                area.text += typed;
            }
            break;
        }
        case Erase:
            if (area.answerVisible && !area.text.empty()) {
                area.text.pop_back();
            }
            break;
        case Validate:
            if (area.validateVisible) {
                const int k = quiz.questionNum();
                if (k >= 1 && k <= quiz::questionCount &&
                    quiz::QuestionTable::row(k).answerCase == quiz::AnswerCase::UpperCased) {
                    judgedText = quiz::QuestionTable::normalise(area.text);
                } else {
                    judgedText = area.text;
                }
                quiz.validateStep(true);
                validated = true;
            }
            break;
        case Dot:
            dotIndex = in.byte() % quiz::questionCount;
            movedByDot = quiz.correctionMode();
            quiz.goToDot(dotIndex * quiz::Questionnaire::dotPitch);
            break;
        case Gesture: {
            const int flags = in.byte();
            const auto button = static_cast<quiz::MouseButton>((flags >> 1) % 4);
            const int x = static_cast<std::int16_t>(in.word());
            const bool entered = quiz.enterCorrection((flags & 1) != 0, button, x);
            FUZZ_CHECK(entered ==
                       (!before.correctionMode && before.questionNum > quiz::questionCount &&
                        (flags & 1) != 0 && button == quiz::MouseButton::Left &&
                        x >= quiz::Questionnaire::correctionMinX));
            break;
        }
        default:
            break;
        }
        area.calls.clear(); // the log is not needed here and would only grow

        const Snapshot after = snapshot(bench, quiz, area);
        checkBench(bench, before.bench);
        checkQuestionnaire(quiz, area, before);
        if (refused) {
            FUZZ_CHECK(after == before);
        }
        // The bench and the questionnaire only meet when an answer is judged,
        // which reads the bench and never changes it.
        if (op >= SetText) {
            FUZZ_CHECK(after.bench == before.bench);
        } else {
            FUZZ_CHECK(after.questionNum == before.questionNum && after.score == before.score &&
                       after.dots == before.dots && after.text == before.text);
        }

        if (movedByDot) {
            FUZZ_CHECK(quiz.questionNum() == dotIndex + 1);
        } else if (validated) {
            FUZZ_CHECK(quiz.questionNum() == before.questionNum + 1);
        } else {
            FUZZ_CHECK(quiz.questionNum() == before.questionNum);
        }

        if (validated) {
            FUZZ_CHECK(area.progress == quiz.score());
            FUZZ_CHECK(area.hint.rfind(std::to_string(quiz.score()) +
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
    return 0;
}
