/*
 * Reads the answers file once, on first use, into a map from question number to Answer, and hands
 * out entries by number. Anything after # on a line is dropped. Each remaining non-blank line is a
 * question number followed by name=value fields, and parse turns each field into part of the
 * Answer. A malformed number, an unknown field, a duplicate or a missing question stops the
 * program through broken, with the file name and line. addressHolding searches both chips' start
 * images for a byte that exactly one cell holds.
 */
#include "answers.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace answers {

namespace {

constexpr const char* path = MEMBENCH_ANSWERS_FILE;
constexpr int questions = 42;
constexpr int mem2Base = bench::cellsPerChip; // system address of Mem2 $00

[[noreturn]] void broken(int line, const std::string& why) {
    std::fprintf(stderr, "%s:%d: %s\n", path, line, why.c_str());
    std::abort();
}

// Decimal, 0x hexadecimal or 0b binary; nothing else, not even a sign.
std::optional<int> number(const std::string& text) {
    int base = 10;
    std::size_t start = 0;
    if (text.starts_with("0x")) {
        base = 16;
        start = 2;
    } else if (text.starts_with("0b")) {
        base = 2;
        start = 2;
    }
    // Refuses an empty string, a bare prefix and anything longer than eight digits.
    if (start == text.size() || text.size() - start > 8) {
        return std::nullopt;
    }
    int value = 0;
    for (std::size_t i = start; i < text.size(); ++i) {
        const char c = text[i];
        // 16 marks a character that is not a digit, so it fails the base check below in every
        // base.
        int digit = 16;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        }
        if (digit >= base) {
            return std::nullopt;
        }
        // For example, 0b101 accumulates as 1, then 2, then 5.
        value = value * base + digit;
    }
    return value;
}

// number accepts no sign, so it never yields a negative value and only the upper bound needs
// checking.
int inRange(int line, const std::string& text, int last) {
    const std::optional<int> value = number(text);
    if (!value || *value > last) {
        broken(line, "not a number from 0 to " + std::to_string(last) + ": " + text);
    }
    return *value;
}

Answer parse(int line, std::istringstream& fields) {
    Answer answer;
    std::string field;
    fields >> field;
    // The first field is the question number. Only its upper bound is checked here; load rejects
    // 0.
    answer.k = inRange(line, field, questions);
    while (fields >> field) {
        const std::size_t equals = field.find('=');
        if (equals == std::string::npos) {
            broken(line, "a field is name=value: " + field);
        }
        const std::string name = field.substr(0, equals);
        const std::string value = field.substr(equals + 1);
        if (name == "type") {
            answer.text = value;
        } else if (name == "address") {
            // System addresses run from 0 to 2 * mem2Base - 1, with Mem2's cells starting at
            // mem2Base.
            answer.address = inRange(line, value, 2 * mem2Base - 1);
        } else if (name == "holding") {
            // holding names the byte instead of its address, and the one cell holding it becomes
            // the address. A byte that no cell or several cells hold is refused.
            answer.address = addressHolding(static_cast<bench::Byte>(inRange(line, value, 0xFF)));
            if (*answer.address < 0) {
                broken(line, "no single cell of the start images holds " + value);
            }
        } else if (name == "a5") {
            answer.a5 = inRange(line, value, 1);
        } else if (name == "phase" && (value == "read" || value == "write")) {
            answer.phase = value == "read" ? Phase::Read : Phase::Write;
        } else if (name == "write" && value.find(':') != std::string::npos) {
            std::istringstream addresses(value.substr(0, value.find(':')));
            for (std::string address; std::getline(addresses, address, ',');) {
                answer.writeAddresses.push_back(inRange(line, address, 2 * mem2Base - 1));
            }
            answer.writeValue =
                static_cast<bench::Byte>(inRange(line, value.substr(value.find(':') + 1), 0xFF));
        } else {
            broken(line, "unknown field: " + field);
        }
    }
    return answer;
}

std::map<int, Answer> load() {
    std::ifstream file(path);
    if (!file) {
        broken(0, "cannot be read");
    }
    std::map<int, Answer> all;
    int line = 0;
    for (std::string text; std::getline(file, text);) {
        ++line;
        std::istringstream fields(text.substr(0, text.find('#')));
        // Skips lines that are blank or hold only a comment.
        if (fields >> std::ws; fields.eof()) {
            continue;
        }
        Answer answer = parse(line, fields);
        const int k = answer.k;
        // emplace fails for a second line with the same number, which is refused like question 0.
        if (k < 1 || !all.emplace(k, std::move(answer)).second) {
            broken(line, "question " + std::to_string(k) + " has no place here");
        }
    }
    // Numbers are unique and lie in 1..42, so exactly 42 entries means every question has its
    // line.
    if (all.size() != questions) {
        broken(line, "not one line for each of the 42 questions");
    }
    return all;
}

} // namespace

const Answer& answer(int k) {
    // The static local is built on the first call only, so the file is read once per run.
    static const std::map<int, Answer> all = load();
    const auto found = all.find(k);
    if (found == all.end()) {
        broken(0, "no question " + std::to_string(k));
    }
    return found->second;
}

// Counts every match over both chips and keeps the system address of the last one, adding mem2Base
// for a Mem2 cell. For example, 0xFF is held only by Mem2 cell 5, giving 32 + 5 = 37. 0x00 is held
// by many cells, so it gives -1.
int addressHolding(bench::Byte value) {
    int found = -1;
    int hits = 0;
    for (const bench::Chip chip : {bench::Chip::Mem1, bench::Chip::Mem2}) {
        const bench::MemSystem::Image& image = bench::MemSystem::initialImage(chip);
        for (int i = 0; i < bench::cellsPerChip; ++i) {
            if (image[static_cast<std::size_t>(i)] == value) {
                found = i + (chip == bench::Chip::Mem2 ? mem2Base : 0);
                ++hits;
            }
        }
    }
    return hits == 1 ? found : -1;
}

} // namespace answers
