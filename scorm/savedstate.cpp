/*
 * Builds and reads the text kept in cmi.suspend_data. savedState appends the account's entries and
 * its save number to the run, then a CRC-32 of everything written so far. readSavedState splits
 * the run off at the first ".j" and checks the trailing CRC before it parses anything. It then
 * decodes two-digit entries and the save number. Any failure keeps the run but gives no account,
 * and names the problem instead.
 */
#include "scorm/savedstate.h"

#include "contract/precondition.h"
#include "quiz/questiontable.h"
#include "text/check.h"

namespace scorm {

namespace {

constexpr std::string_view accountField = ".j"; // no run field starts with "j"
constexpr std::string_view saveField = ".u";
constexpr std::string_view checkField = ".l";
// The exact length the reader requires of the text after ".l"; anything longer or shorter counts
// as cut or altered.
constexpr std::size_t checkDigits = 8;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// "q05c" as "05c"; "" as "00". Any other id is none a session writes.
std::string entry(std::string_view id) {
    // A record that is not the session's is written "00"; the reader turns question 0 without "c"
    // back into "".
    if (id.empty()) {
        return "00";
    }
    EXPECTS(id.size() >= 3 && id.front() == 'q');
    return std::string(id.substr(1));
}

} // namespace

std::string savedState(std::string_view run, const Account& account) {
    std::string text(run);
    text += accountField;
    for (const std::string& id : account.ids) {
        text += entry(id);
    }
    text += saveField;
    text += std::to_string(account.saveNumber);
    // The check covers the run as well as the account, so an altered run is also caught; it is
    // taken before ".l" is added, just as the reader takes it over text.substr(0, checkAt).
    const std::string check = text::crc32Text(text);
    text += checkField;
    text += check;
    return text;
}

SavedStateReading readSavedState(std::string_view text) {
    const std::size_t at = text.find(accountField);
    if (at == std::string_view::npos) {
        // With no ".j" the whole text is the run, with no account and no problem, which is how a
        // state saved without one reads.
        return {std::string(text), std::nullopt, {}};
    }
    SavedStateReading out{std::string(text.substr(0, at)), std::nullopt, {}};
    // The last ".l" is the check: it must come after ".j" and be followed by exactly checkDigits
    // characters that equal the CRC of everything before it.
    const std::size_t checkAt = text.rfind(checkField);
    if (checkAt == std::string_view::npos || checkAt < at ||
        text.size() - checkAt != checkField.size() + checkDigits ||
        text.substr(checkAt + checkField.size()) != text::crc32Text(text.substr(0, checkAt))) {
        out.problem = "its account is cut or altered (check differs)";
        return out;
    }
    std::string_view rest =
        text.substr(at + accountField.size(), checkAt - at - accountField.size());
    Account account;
    // Entries start with a digit and the loop stops at the first other character, which must begin
    // ".u"; "05c00.u3" reads as q05c, then "", then save number 3.
    while (!rest.empty() && isDigit(rest.front())) {
        if (rest.size() < 2 || !isDigit(rest[1])) {
            out.problem = "its account is malformed";
            return out;
        }
        const int question = (rest[0] - '0') * 10 + (rest[1] - '0');
        const bool correction = rest.size() > 2 && rest[2] == 'c';
        // Question 0 is allowed only without "c", and any other must lie within
        // quiz::questionCount; "00c" or "99" are rejected.
        if (question == 0 ? correction : question > quiz::questionCount) {
            out.problem = "its account names no question";
            return out;
        }
        account.ids.push_back(question == 0
                                  ? std::string()
                                  : "q" + std::string(rest.substr(0, 2)) + (correction ? "c" : ""));
        rest.remove_prefix(correction ? 3 : 2);
    }
    // The save number needs 1 to 9 digits, so it always fits in an int (at most 999999999), and an
    // account longer than accountLimit is one savedState never writes.
    if (!rest.starts_with(saveField) || rest.size() == saveField.size() ||
        rest.size() > saveField.size() + 9 || account.ids.size() > accountLimit) {
        out.problem = "its account is malformed";
        return out;
    }
    int number = 0;
    for (const char c : rest.substr(saveField.size())) {
        if (!isDigit(c)) {
            out.problem = "its account is malformed";
            return out;
        }
        number = number * 10 + (c - '0');
    }
    account.saveNumber = number;
    out.account = std::move(account);
    return out;
}

} // namespace scorm
