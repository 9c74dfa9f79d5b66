#pragma once
// What the dialogs store from their fields, so that everything stored reads
// back from the campaign file as it was shown: the file keeps an id as one
// word, ends a scenario name at a slash, joins a text's lines with blanks
// and drops white space before a title.

#include <cstdint>
#include <string>

// A field holds no more than a data line may.
inline constexpr std::size_t kFieldLimit = 10239;

// The id without any white space (a pasted id may carry blanks).
std::string StoredId(const std::string& field);
// The scenario name without slashes or line breaks.
std::string StoredScenario(const std::string& field);
// A free text with every line break turned into one blank.
std::string StoredText(const std::string& field);
// A one-line value (map, campaign title): line breaks become blanks, leading
// white space goes.
std::string StoredLine(const std::string& field);
// A situation title or choice name: like StoredLine, and an empty result
// keeps the old value.
std::string StoredName(const std::string& field, const std::string& old);
// The payoff as the C library reads a number (leading white space, a sign,
// digits up to the first non-digit, 0 without digits), held at the limits
// of a 32-bit integer instead of overflowing.
std::int32_t StoredPayoff(const std::string& field);
