#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scorm {

// What a session wrote where in cmi.interactions: the id of the record at
// each index, "" for one that is not the session's; the next index is their
// number. A platform may count its records wrongly when it opens (one
// counts them in the alphabetical order of their keys, another counts the
// distinct indexes it holds): the account lets the next session know where
// its own records end, so that it never writes a new record over an old one.
struct Account {
    std::vector<std::string> ids;
    // Raised at each state written: a platform that sends only what changed
    // since its last request, even one that failed, sends the next state.
    int saveNumber = 0;

    bool operator==(const Account&) const = default;
};

// Nothing beyond this many records is accounted for: the state then goes
// without its account, well within the 4,096 characters a platform keeps.
inline constexpr std::size_t accountLimit = 1000;

// The value of cmi.suspend_data: the program's run (window::runStateText,
// letters, digits, "." and "-"), then the account, checked as a whole:
//
//   <run>.j<ids>.u<save number>.l<8 hex>
//
// <ids> holds one entry an index: the question's two digits, "c" after them
// for a correction ("05c" for q05c), "00" for a record not the session's;
// ".l" is the CRC-32 of everything before it. A run without an account (as
// the previous release saved it) is the run alone.
std::string savedState(std::string_view run, const Account& account);

struct SavedStateReading {
    std::string run;                // "" when the text holds none
    std::optional<Account> account; // none in a state saved without one
    std::string_view problem;       // why an account was there but not read
};

SavedStateReading readSavedState(std::string_view text);

} // namespace scorm
