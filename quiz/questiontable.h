#pragma once

#include "bench/memsystem.h"
#include "quiz/questionarea.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quiz {

inline constexpr int questionCount = 42;

// How the answer box comes with a question.
enum class AnswerField {
    Empty,      // shown and cleared
    PrefilledA, // shown holding the single letter "A"
    Hidden,     // hidden; whatever it held stays in it, unread
};

// Whether a typed answer is compared as typed or after upper-casing a..z.
enum class AnswerCase { Exact, UpperCased };

// None, one or two texts, any of which is a right answer.
class AcceptedAnswers {
public:
    constexpr AcceptedAnswers() = default;
    constexpr AcceptedAnswers(std::string_view only) : texts_{only, {}}, count_(1) {}
    constexpr AcceptedAnswers(std::string_view first, std::string_view second)
        : texts_{first, second}, count_(2) {}

    constexpr std::span<const std::string_view> list() const {
        return {texts_.data(), static_cast<std::size_t>(count_)};
    }
    // When empty, the answer box is not read at all.
    constexpr bool empty() const { return count_ == 0; }

private:
    std::array<std::string_view, 2> texts_{};
    int count_ = 0;
};

// A byte that one cell must hold; `index` is local to its chip ($00..$1F).
struct CellCondition {
    bench::Chip chip = bench::Chip::Mem1;
    int index = 0;
    bench::Byte value = 0;
};

// What the bench must show when a question is judged: every condition present
// must hold. An empty check always holds.
struct BenchCheck {
    static constexpr int maxCells = 5;

    // All six address levels, as a number whose bit i is the level of Ai
    // (so the written form 001011, A5 first, is 0b001011).
    std::optional<int> address;
    std::optional<bench::Level> a5;
    std::optional<bench::Level> rw;
    std::array<CellCondition, maxCells> cells{};
    int cellCount = 0;

    constexpr std::span<const CellCondition> cellConditions() const {
        return {cells.data(), static_cast<std::size_t>(cellCount)};
    }
    // Reads the bench only.
    bool holds(const bench::MemSystem& bench) const;
};

// One question of the run.
struct QuestionDef {
    int number = 0;        // 1..42
    std::string_view text; // UTF-8, shown as is in questionLbl
    AnswerField field = AnswerField::Empty;
    AcceptedAnswers accepted;
    AnswerCase answerCase = AnswerCase::Exact;
    BenchCheck check;
};

// The fixed questionnaire: 42 constant rows and the texts shown after them.
class QuestionTable {
public:
    static constexpr std::string_view resultPrefix = "Votre résultat : ";
    static constexpr std::string_view resultSuffix = " %";
    // Shown when "valider" is pressed once more after the result.
    static constexpr std::string_view afterEndText =
        "Essayez d'utiliser cet utilitaire de formation intelligemment svp ...";

    // k = 1..42.
    static const QuestionDef& row(int k);

    // Sets the answer box for question k (shown and cleared, shown holding
    // "A", or hidden with its text left alone), then the question label.
    static void presentQuestion(int k, QuestionArea& area);

    // Good when the text matches an accepted answer (if the question has any;
    // upper-cased first where the question says so) and the bench check holds.
    // The text may be any bytes; nothing is changed.
    static bool judge(int k, std::string_view answerText, const bench::MemSystem& bench);

    // Upper-cases the ASCII letters a..z; every other byte, including those of
    // accented letters in UTF-8, is left as it is.
    static std::string normalise(std::string_view text);
};

} // namespace quiz
