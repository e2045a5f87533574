#include "window/runstate.h"

#include "window/benchdrawing.h"
#include "window/controltable.h"
#include "window/windowbehaviour.h"

#include "contract/precondition.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace window {

namespace {

constexpr std::string_view versionMark = "RS1";
constexpr std::string_view family = "RS"; // the mark of every version
constexpr std::string_view checkField = ".k";
constexpr std::size_t checkDigits = 8;
constexpr int maxQuestionDigits = 9; // a run presses "valider" fewer times
constexpr std::string_view hexDigits = "0123456789ABCDEF";
constexpr std::string_view dotMarks = "-gb";  // in DotState's order
constexpr std::string_view hintMarks = "012"; // in HintSwitch's order

// CRC-32 as zip and PNG compute it (reflected, polynomial 0xEDB88320): it
// catches any change of up to 32 bits in a row, a cut or a swap.
std::uint32_t crc32(std::string_view text) {
    std::uint32_t crc = 0xFFFFFFFFU;
    for (const char c : text) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
        }
    }
    return ~crc;
}

std::string hex(std::uint32_t value, std::size_t digits) {
    std::string out(digits, '0');
    for (std::size_t i = digits; i-- > 0; value >>= 4) {
        out[i] = hexDigits[value & 0xFU];
    }
    return out;
}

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

std::optional<RunState> parse(std::string_view payload) {
    Cursor in(payload);
    RunState state;
    quiz::Questionnaire::Snapshot& quiz = state.questionnaire;
    bench::MemSystem::Snapshot& bench = state.bench;

    if (!in.take(versionMark) || !in.take(".q")) {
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
    if (!in.take(".h")) {
        return std::nullopt;
    }
    const auto hints = in.mark(hintMarks);
    if (!hints || !in.take(".a")) {
        return std::nullopt;
    }
    state.hints = static_cast<HintSwitch>(*hints);
    for (int bit = bench::addressBitCount; bit-- > 0;) {
        const auto level = in.mark("01");
        if (!level) {
            return std::nullopt;
        }
        bench.address[static_cast<std::size_t>(bit)] = *level;
    }
    if (!in.take(".w")) {
        return std::nullopt;
    }
    const auto rw = in.mark("01");
    if (!rw || !in.take(".m")) {
        return std::nullopt;
    }
    bench.rw = *rw;
    const auto mem1 = in.image();
    if (!mem1 || !in.take(".n")) {
        return std::nullopt;
    }
    const auto mem2 = in.image();
    if (!mem2 || !in.done()) {
        return std::nullopt;
    }
    bench.mem1 = *mem1;
    bench.mem2 = *mem2;
    return state;
}

} // namespace

std::string runStateText(const RunState& state) {
    const quiz::Questionnaire::Snapshot& quiz = state.questionnaire;
    const bench::MemSystem::Snapshot& bench = state.bench;
    std::string text(versionMark);
    text += ".q" + std::to_string(quiz.questionNum);
    text += ".s" + std::to_string(quiz.score);
    text += ".c";
    text += quiz.correctionMode ? '1' : '0';
    text += ".p" + (quiz.resultScore ? std::to_string(*quiz.resultScore) : std::string("-"));
    text += ".d";
    for (const quiz::DotState dot : quiz.dots) {
        text += dotMarks[static_cast<std::size_t>(dot)];
    }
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
    const std::uint32_t check = crc32(text);
    text += std::string(checkField) + hex(check, checkDigits);
    return text;
}

RunStateReading readRunState(std::string_view text) {
    if (text.size() > runStateMaxLength) {
        return {std::nullopt, "too long"};
    }
    if (!text.starts_with(family)) {
        return {std::nullopt, "not a run state"};
    }
    const std::size_t markEnd = text.find('.');
    if (markEnd == std::string_view::npos) {
        return {std::nullopt, "cut or altered (no field)"};
    }
    if (text.substr(0, markEnd) != versionMark) {
        return {std::nullopt, "another version"};
    }
    const std::size_t checkAt =
        text.size() - std::min(text.size(), checkDigits + checkField.size());
    const std::string_view payload = text.substr(0, checkAt);
    if (text.substr(checkAt) != std::string(checkField) + hex(crc32(payload), checkDigits)) {
        return {std::nullopt, "cut or altered (check differs)"};
    }
    const auto state = parse(payload);
    if (!state) {
        return {std::nullopt, "malformed"};
    }
    // One state, one text: a number with a leading zero, say, is no text
    // this program wrote.
    if (runStateText(*state) != text) {
        return {std::nullopt, "not as written"};
    }
    return {state, {}};
}

std::string WindowBehaviour::runState() const {
    RunState state{questionnaire_.snapshot(), bench_.snapshot(), HintSwitch::AsBuilt};
    // The button keeps its layout hint until its first press; after that
    // the rules set one of their two.
    if (!hintsShown_) {
        state.hints = HintSwitch::Off;
    } else if (shown_[rows_.textBtn].hint == hintsOnHint) {
        state.hints = HintSwitch::On;
    }
    return runStateText(state);
}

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
    if (windowCaption_ != caption) {
        windowCaption_ = caption;
        view_.setWindowCaption(windowCaption_);
    }
    const bool restored = questionnaire_.restore(state.questionnaire);
    EXPECTS(restored); // checked just above

    hintsShown_ = state.hints != HintSwitch::Off;
    shown_.down(rows_.textBtn, !hintsShown_);
    const ControlRow& button = controlTable()[static_cast<std::size_t>(rows_.textBtn)];
    shown_.hint(rows_.textBtn, state.hints == HintSwitch::AsBuilt ? std::string(button.hint)
                               : hintsShown_                      ? std::string(hintsOnHint)
                                                                  : std::string(hintsOffHint));
    return true;
}

} // namespace window
