/*
 * Saves a quiz run in progress as one line of text and reads it back. runStateText writes the
 * answered questions' verdicts, the hint switch, the address and read/write levels and both memory
 * images, then a check over everything before it. readRunState accepts that RS2 layout and the
 * older RS1 layout. It refuses a text that is too long, fails its check, does not parse, is no run
 * in progress, or differs from what writing its state would give. WindowBehaviour::runState and
 * resume build on these, and resume checks everything before it changes the window.
 */
#include "window/runstate.h"

#include "window/benchdrawing.h"
#include "window/controltable.h"
#include "window/windowbehaviour.h"

#include "contract/precondition.h"
#include "text/check.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace window {

namespace {

constexpr std::string_view versionMark = "RS2";
constexpr std::string_view previousMark = "RS1"; // still read
// The check is the text's last checkField.size() + checkDigits characters: ".k" and the CRC-32
// text of everything before it.
constexpr std::string_view checkField = ".k";
constexpr std::size_t checkDigits = 8;
// Nine decimal digits stay below the largest int, so Cursor::number cannot overflow.
constexpr int maxQuestionDigits = 9; // a run presses "valider" fewer times
constexpr std::string_view hexDigits = "0123456789ABCDEF";
constexpr std::string_view dotMarks = "-gb";    // in DotState's order
constexpr std::string_view verdictMarks = "gb"; // good, bad
constexpr std::string_view hintMarks = "012";   // in HintSwitch's order

// Fills from the last digit backwards, four bits at a time; higher digits are dropped, so
// hex(0x1AB, 2) gives "AB".
std::string hex(std::uint32_t value, std::size_t digits) {
    std::string out(digits, '0');
    for (std::size_t i = digits; i-- > 0; value >>= 4) {
        out[i] = hexDigits[value & 0xFU];
    }
    return out;
}

// Two capital digits per byte with no separator, the form Cursor::image reads back.
std::string imageText(const bench::MemSystem::Image& image) {
    std::string out;
    for (const bench::Byte byte : image) {
        out += hex(byte, 2);
    }
    return out;
}

// Reads a text from the front, field by field; every read that fails leaves
// the reading failed.
class Cursor {
public:
    explicit Cursor(std::string_view text) : rest_(text) {}

    bool take(std::string_view literal) {
        if (!rest_.starts_with(literal)) {
            return false;
        }
        rest_.remove_prefix(literal.size());
        return true;
    }

    // 1 to maxDigits decimal digits.
    std::optional<int> number(int maxDigits) {
        int value = 0;
        int digits = 0;
        while (!rest_.empty() && rest_.front() >= '0' && rest_.front() <= '9') {
            // More than maxDigits digits fails the number instead of stopping early. Leading zeros
            // pass here; readRunState's final comparison refuses them.
            if (++digits > maxDigits) {
                return std::nullopt;
            }
            value = value * 10 + (rest_.front() - '0');
            rest_.remove_prefix(1);
        }
        if (digits == 0) {
            return std::nullopt;
        }
        return value;
    }

    // The index in `marks` of the next character.
    std::optional<int> mark(std::string_view marks) {
        if (rest_.empty()) {
            return std::nullopt;
        }
        const std::size_t at = marks.find(rest_.front());
        if (at == std::string_view::npos) {
            return std::nullopt;
        }
        rest_.remove_prefix(1);
        return static_cast<int>(at);
    }

    // Every byte of the image needs two digits; lower-case hexadecimal is not in hexDigits and
    // fails.
    std::optional<bench::MemSystem::Image> image() {
        bench::MemSystem::Image out{};
        for (bench::Byte& byte : out) {
            const auto high = mark(hexDigits);
            const auto low = mark(hexDigits);
            if (!high || !low) {
                return std::nullopt;
            }
            byte = static_cast<bench::Byte>(*high * 16 + *low);
        }
        return out;
    }

    bool done() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

// The hint switch and the bench: the fields after the questionnaire's, the
// same in both versions.
void appendBenchFields(std::string& text, const RunState& state) {
    const bench::MemSystem::Snapshot& bench = state.bench;
    text += ".h";
    text += hintMarks[static_cast<std::size_t>(state.hints)];
    text += ".a";
    for (int bit = bench::addressBitCount; bit-- > 0;) {
        text += bench.address[static_cast<std::size_t>(bit)] != 0 ? '1' : '0';
    }
    text += ".w";
    text += bench.rw != 0 ? '1' : '0';
    text += ".m" + imageText(bench.mem1);
    text += ".n" + imageText(bench.mem2);
}

// The bench fields must end the payload: after mem2, any character left over fails. Fields already
// read stay in `state`, which the caller discards on failure.
bool parseBenchFields(Cursor& in, RunState& state) {
    bench::MemSystem::Snapshot& bench = state.bench;
    if (!in.take(".h")) {
        return false;
    }
    const auto hints = in.mark(hintMarks);
    if (!hints || !in.take(".a")) {
        return false;
    }
    state.hints = static_cast<HintSwitch>(*hints);
    for (int bit = bench::addressBitCount; bit-- > 0;) {
        const auto level = in.mark("01");
        if (!level) {
            return false;
        }
        bench.address[static_cast<std::size_t>(bit)] = *level;
    }
    if (!in.take(".w")) {
        return false;
    }
    const auto rw = in.mark("01");
    if (!rw || !in.take(".m")) {
        return false;
    }
    bench.rw = *rw;
    const auto mem1 = in.image();
    if (!mem1 || !in.take(".n")) {
        return false;
    }
    const auto mem2 = in.image();
    if (!mem2 || !in.done()) {
        return false;
    }
    bench.mem1 = *mem1;
    bench.mem2 = *mem2;
    return true;
}

// Example: "RS2.dgbg" then the bench fields gives dots Good, Bad, Good, score 2 and questionNum 4.
// Marks stop at the first other character or after questionCount of them; a fully answered quiz
// gives questionCount + 1, which inProgress refuses.
std::optional<RunState> parse(std::string_view payload) {
    Cursor in(payload);
    RunState state;
    quiz::Questionnaire::Snapshot& quiz = state.questionnaire;
    if (!in.take(versionMark) || !in.take(".d")) {
        return std::nullopt;
    }
    int answered = 0;
    while (answered < quiz::questionCount) {
        const auto mark = in.mark(verdictMarks);
        if (!mark) {
            break;
        }
        const bool good = *mark == 0;
        quiz.dots[static_cast<std::size_t>(answered++)] =
            good ? quiz::DotState::Good : quiz::DotState::Bad;
        quiz.score += good ? 1 : 0;
    }
    quiz.questionNum = answered + 1;
    if (!parseBenchFields(in, state)) {
        return std::nullopt;
    }
    return state;
}

// The previous version: the questionnaire's fields in full.
std::string previousText(const RunState& state) {
    const quiz::Questionnaire::Snapshot& quiz = state.questionnaire;
    std::string text(previousMark);
    text += ".q" + std::to_string(quiz.questionNum);
    text += ".s" + std::to_string(quiz.score);
    text += ".c";
    text += quiz.correctionMode ? '1' : '0';
    text += ".p" + (quiz.resultScore ? std::to_string(*quiz.resultScore) : std::string("-"));
    text += ".d";
    for (const quiz::DotState dot : quiz.dots) {
        text += dotMarks[static_cast<std::size_t>(dot)];
    }
    appendBenchFields(text, state);
    return text;
}

// Reads exactly one mark per dot. An RS1 text in correction mode or with a result score parses
// here, but inProgress refuses it afterwards.
std::optional<RunState> parsePrevious(std::string_view payload) {
    Cursor in(payload);
    RunState state;
    quiz::Questionnaire::Snapshot& quiz = state.questionnaire;
    if (!in.take(previousMark) || !in.take(".q")) {
        return std::nullopt;
    }
    const auto questionNum = in.number(maxQuestionDigits);
    if (!questionNum || !in.take(".s")) {
        return std::nullopt;
    }
    const auto score = in.number(2);
    if (!score || !in.take(".c")) {
        return std::nullopt;
    }
    const auto correction = in.mark("01");
    if (!correction || !in.take(".p")) {
        return std::nullopt;
    }
    quiz.questionNum = *questionNum;
    quiz.score = *score;
    quiz.correctionMode = *correction == 1;
    // "-" stands for no result score; otherwise one or two digits.
    if (!in.take("-")) {
        quiz.resultScore = in.number(2);
        if (!quiz.resultScore) {
            return std::nullopt;
        }
    }
    if (!in.take(".d")) {
        return std::nullopt;
    }
    for (quiz::DotState& dot : quiz.dots) {
        const auto mark = in.mark(dotMarks);
        if (!mark) {
            return std::nullopt;
        }
        dot = static_cast<quiz::DotState>(*mark);
    }
    if (!parseBenchFields(in, state)) {
        return std::nullopt;
    }
    return state;
}

// The check covers everything written before it, the version mark included.
std::string withCheck(std::string text) {
    text += std::string(checkField) + text::crc32Text(text);
    return text;
}

} // namespace

// Example with questionNum 3: dots 0 and 1 must be answered, dots 2 onward Unanswered, and score
// must equal the number of Good dots. Correction mode, a result score or a question number outside
// 1 to questionCount is never in progress.
bool inProgress(const quiz::Questionnaire::Snapshot& snapshot) {
    if (snapshot.correctionMode || snapshot.resultScore || snapshot.questionNum < 1 ||
        snapshot.questionNum > quiz::questionCount) {
        return false;
    }
    int good = 0;
    for (int j = 0; j < quiz::questionCount; ++j) {
        const quiz::DotState dot = snapshot.dots[static_cast<std::size_t>(j)];
        if ((dot == quiz::DotState::Unanswered) != (j >= snapshot.questionNum - 1)) {
            return false;
        }
        good += dot == quiz::DotState::Good ? 1 : 0;
    }
    return good == snapshot.score;
}

// Only the first questionNum - 1 dots are written, as g or b, so the questionnaire is rebuilt from
// its verdicts alone.
std::string runStateText(const RunState& state) {
    const quiz::Questionnaire::Snapshot& quiz = state.questionnaire;
    EXPECTS(inProgress(quiz));
    std::string text(versionMark);
    text += ".d";
    for (int j = 0; j < quiz.questionNum - 1; ++j) {
        text += quiz.dots[static_cast<std::size_t>(j)] == quiz::DotState::Good ? 'g' : 'b';
    }
    appendBenchFields(text, state);
    return withCheck(std::move(text));
}

// The check is tested before parsing, so a cut text is reported as such. inProgress is tested
// before runStateText runs on the parsed state, since runStateText requires it.
RunStateReading readRunState(std::string_view text) {
    if (text.size() > runStateMaxLength) {
        return {std::nullopt, "too long"};
    }
    if (!text.starts_with(runStateFamily)) {
        return {std::nullopt, "not a run state"};
    }
    const std::size_t markEnd = text.find('.');
    if (markEnd == std::string_view::npos) {
        return {std::nullopt, "cut or altered (no field)"};
    }
    const std::string_view mark = text.substr(0, markEnd);
    if (mark != versionMark && mark != previousMark) {
        return {std::nullopt, "another version"};
    }
    // min keeps a text shorter than the check from underflowing; the payload is then empty and the
    // comparison fails.
    const std::size_t checkAt =
        text.size() - std::min(text.size(), checkDigits + checkField.size());
    const std::string_view payload = text.substr(0, checkAt);
    if (text.substr(checkAt) != std::string(checkField) + text::crc32Text(payload)) {
        return {std::nullopt, "cut or altered (check differs)"};
    }
    const bool previous = mark == previousMark;
    const auto state = previous ? parsePrevious(payload) : parse(payload);
    if (!state) {
        return {std::nullopt, "malformed"};
    }
    if (!inProgress(state->questionnaire)) {
        return {std::nullopt, "not a run in progress"};
    }
    // One state, one text: a number with a leading zero, say, is no text
    // this program wrote.
    if ((previous ? withCheck(previousText(*state)) : runStateText(*state)) != text) {
        return {std::nullopt, "not as written"};
    }
    return {state, {}};
}

// The switch stays AsBuilt when hints are shown and the button's hint is anything other than
// hintsOnHint.
std::string WindowBehaviour::runState() const {
    RunState state{questionnaire_.snapshot(), bench_.snapshot(), HintSwitch::AsBuilt};
    if (!inProgress(state.questionnaire)) {
        return {}; // the run is over: nothing to resume
    }
    // The button keeps its layout hint until its first press; after that
    // the rules set one of their two.
    if (!hintsShown_) {
        state.hints = HintSwitch::Off;
    } else if (shown_[rows_.textBtn].hint == hintsOnHint) {
        state.hints = HintSwitch::On;
    }
    return runStateText(state);
}

// On failure, resumeProblem_ holds the reason and the window is left as it was.
bool WindowBehaviour::resume(std::string_view text) {
    resumeProblem_ = {};
    if (!created_) {
        resumeProblem_ = "window not created";
        return false;
    }
    const RunStateReading reading = readRunState(text);
    if (!reading.state) {
        resumeProblem_ = reading.problem;
        return false;
    }
    const RunState& state = *reading.state;
    const auto bench = bench::MemSystem::restored(state.bench);
    if (!bench) {
        resumeProblem_ = "bench level not 0 or 1";
        return false;
    }
    if (const auto problem = quiz::Questionnaire::unreachable(state.questionnaire)) {
        resumeProblem_ = *problem;
        return false;
    }

    // Every check is behind: from here on nothing fails, so the window is
    // never left half restored.
    bench_ = *bench;
    drawBench(bench_, rows_, shown_);
    // What the questionnaire shows only once it has moved goes back to the
    // layout first, so that a window that had moved shows the state alone.
    const ControlRow& bar = controlTable()[static_cast<std::size_t>(rows_.progressBar)];
    shown_.hint(rows_.progressBar, std::string(bar.hint));
    // Set only when it differs, so an unchanged caption makes no call on the view.
    if (windowCaption_ != caption) {
        windowCaption_ = caption;
        view_.setWindowCaption(windowCaption_);
    }
    const bool restored = questionnaire_.restore(state.questionnaire);
    EXPECTS(restored); // checked just above

    // The text button stays down while hints are off. Its hint is the row's own for AsBuilt, and
    // otherwise the on or off hint.
    hintsShown_ = state.hints != HintSwitch::Off;
    shown_.down(rows_.textBtn, !hintsShown_);
    const ControlRow& button = controlTable()[static_cast<std::size_t>(rows_.textBtn)];
    shown_.hint(rows_.textBtn, state.hints == HintSwitch::AsBuilt ? std::string(button.hint)
                               : hintsShown_                      ? std::string(hintsOnHint)
                                                                  : std::string(hintsOffHint));
    return true;
}

} // namespace window
