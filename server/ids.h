// Random identifiers and tokens: URL-safe, never containing "-" (a challenge message splits at "-").
#pragma once

#include <string>

namespace server {

/// `length` characters of [A-Za-z0-9] from the system's cryptographic generator. Thread-safe.
std::string RandomAlphanumeric(size_t length);
/// `length` decimal digits, the first not 0 (social ids look like Facebook ids).
std::string RandomDigits(size_t length);
/// `length` characters of upper-case letters and digits without look-alikes (friend codes).
std::string RandomCode(size_t length);

}  // namespace server
