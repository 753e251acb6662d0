// Identifier generation over OpenSSL's RAND_bytes.
#include "server/ids.h"

#include <openssl/rand.h>

#include <stdexcept>
#include <string_view>
#include <vector>

namespace server {
namespace {

std::string Pick(size_t length, std::string_view alphabet) {
    std::string out;
    out.reserve(length);
    // Rejection sampling keeps every character equally likely.
    const unsigned limit = 256 - 256 % unsigned(alphabet.size());
    std::vector<unsigned char> bytes(length * 2 + 16);
    while (out.size() < length) {
        if (RAND_bytes(bytes.data(), int(bytes.size())) != 1) throw std::runtime_error("RAND_bytes failed");
        for (unsigned char b : bytes) {
            if (b >= limit) continue;
            out += alphabet[b % alphabet.size()];
            if (out.size() == length) break;
        }
    }
    return out;
}

}  // namespace

std::string RandomAlphanumeric(size_t length) {
    return Pick(length, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
}

std::string RandomDigits(size_t length) {
    if (length == 0) return {};
    return Pick(1, "123456789") + Pick(length - 1, "0123456789");
}

std::string RandomCode(size_t length) {
    return Pick(length, "ABCDEFGHJKLMNPQRSTUVWXYZ23456789");
}

}  // namespace server
