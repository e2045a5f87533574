#pragma once

#include <string>
#include <string_view>

namespace text {

// `value` as a JSON string, quotes included: well-formed UTF-8 whatever the
// bytes (malformed ones become the replacement character, as text::decodeAt
// reads them), with quotes, backslashes and control characters escaped, and
// U+2028 and U+2029 too, so that the result may also stand in a script.
std::string jsonString(std::string_view value);

} // namespace text
