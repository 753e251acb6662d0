// Fuzz target: strict Base64 decoding of both alphabets, and the round trip of whatever decodes.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "formats/base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto bytes = formats::DecodeBase64(text)) {
        if (formats::EncodeBase64(*bytes) != text)
            std::abort();  // strict decoding accepts canonical text only
    }
    if (auto bytes = formats::DecodeBase64Url(text)) {
        if (formats::EncodeBase64Url(*bytes) != text) std::abort();
    }
    if (formats::DecodeBase64(formats::EncodeBase64(text)) != text) std::abort();
    return 0;
}
