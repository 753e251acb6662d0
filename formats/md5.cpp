// MD5 digests through OpenSSL EVP.
#include "formats/md5.h"

#include <openssl/evp.h>

#include <memory>

namespace formats {

// Hashes a byte string in one pass through an OpenSSL digest context, which a unique_ptr frees on
// return, and turns raw bytes into hex text. Md5Hex joins the two steps by viewing the digest
// array as characters for ToHex.
Md5Digest Md5(std::string_view bytes) {
    Md5Digest digest{};
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    unsigned int length = 0;
    if (ctx && EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) == 1 &&
        EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size()) == 1) {
        EVP_DigestFinal_ex(ctx.get(), digest.data(), &length);
    }
    return digest;
}

std::string ToHex(std::string_view bytes) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes) {
        // The high half goes first, so byte 0xAF becomes "af".
        out += DIGITS[(uint8_t(c) >> 4) & 15];
        out += DIGITS[uint8_t(c) & 15];
    }
    return out;
}

std::string Md5Hex(std::string_view bytes) {
    Md5Digest d = Md5(bytes);
    return ToHex(std::string_view(reinterpret_cast<const char*>(d.data()), d.size()));
}

}  // namespace formats
