// Client address parsing: address blocks and the forwarding headers of reverse proxies.
#include "server/client_address.h"

#include <utility>  // before Asio: Boost 1.74 with GCC 12 needs it

#include <boost/asio/ip/address.hpp>

#include <algorithm>
#include <charconv>

namespace server {
namespace {

std::optional<std::array<uint8_t, 16>> AddressBytes(std::string_view text) {
    boost::system::error_code ec;
    auto address = boost::asio::ip::make_address(std::string(text), ec);
    if (ec) return std::nullopt;
    if (address.is_v4())
        return boost::asio::ip::make_address_v6(boost::asio::ip::v4_mapped, address.to_v4()).to_bytes();
    return address.to_v6().to_bytes();
}

bool Contains(const Cidr& block, const std::array<uint8_t, 16>& bytes) {
    int bits = block.prefix;
    for (size_t i = 0; i < 16 && bits > 0; ++i, bits -= 8) {
        uint8_t mask = bits >= 8 ? 0xff : uint8_t(0xff << (8 - bits));
        if ((block.bytes[i] & mask) != (bytes[i] & mask)) return false;
    }
    return true;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// One "for=" value or X-Forwarded-For entry to a bare address: quotes, brackets and a port go.
// No value for anything else (including RFC 7239's "unknown" and obfuscated names).
std::optional<std::string> NodeAddress(std::string_view node) {
    node = Trim(node);
    if (node.size() >= 2 && node.front() == '"' && node.back() == '"') node = node.substr(1, node.size() - 2);
    if (!node.empty() && node.front() == '[') {
        size_t close = node.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        node = node.substr(1, close - 1);
    } else if (node.find(':') != node.rfind(':')) {
        // Several colons without brackets: a bare IPv6 address (as X-Forwarded-For carries it).
    } else if (size_t colon = node.find(':'); colon != std::string_view::npos) {
        node = node.substr(0, colon);
    }
    if (!AddressBytes(node)) return std::nullopt;
    return std::string(node);
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        parts.push_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

// The "for=" node of each element of a Forwarded header, in order; empty views for elements without.
std::vector<std::string_view> ForwardedFor(std::string_view header) {
    std::vector<std::string_view> nodes;
    for (std::string_view element : Split(header, ',')) {
        std::string_view node;
        for (std::string_view pair : Split(element, ';')) {
            pair = Trim(pair);
            if (pair.size() > 4 && (pair[0] == 'f' || pair[0] == 'F') && (pair[1] == 'o' || pair[1] == 'O') &&
                (pair[2] == 'r' || pair[2] == 'R') && pair[3] == '=')
                node = pair.substr(4);
        }
        nodes.push_back(node);
    }
    return nodes;
}

}  // namespace

std::optional<Cidr> ParseCidr(std::string_view text) {
    text = Trim(text);
    size_t slash = text.find('/');
    auto bytes = AddressBytes(text.substr(0, slash));
    if (!bytes) return std::nullopt;
    bool v4 = text.substr(0, slash).find(':') == std::string_view::npos;
    Cidr block{*bytes, 128};
    if (slash != std::string_view::npos) {
        std::string_view digits = text.substr(slash + 1);
        int prefix = -1;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), prefix);
        if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || prefix < 0 ||
            prefix > (v4 ? 32 : 128))
            return std::nullopt;
        block.prefix = v4 ? 96 + prefix : prefix;
    }
    return block;
}

bool InAnyCidr(std::string_view address, const std::vector<Cidr>& blocks) {
    auto bytes = AddressBytes(address);
    if (!bytes) return false;
    for (const Cidr& block : blocks)
        if (Contains(block, *bytes)) return true;
    return false;
}

std::string LimitKey(std::string_view address) {
    boost::system::error_code ec;
    auto parsed = boost::asio::ip::make_address(std::string(address), ec);
    if (ec || parsed.is_v4()) return std::string(address);
    boost::asio::ip::address_v6 v6 = parsed.to_v6();
    if (v6.is_v4_mapped())
        return boost::asio::ip::make_address_v4(boost::asio::ip::v4_mapped, v6).to_string();
    auto bytes = v6.to_bytes();
    std::fill(bytes.begin() + 8, bytes.end(), uint8_t(0));
    return boost::asio::ip::address_v6(bytes).to_string() + "/64";
}

std::string ClientAddress(const std::string& peer, std::string_view forwarded, std::string_view xForwardedFor,
                          const std::vector<Cidr>& trusted) {
    if (trusted.empty() || !InAnyCidr(peer, trusted)) return peer;
    std::vector<std::string_view> chain;
    if (!Trim(forwarded).empty())
        chain = ForwardedFor(forwarded);
    else if (!Trim(xForwardedFor).empty())
        chain = Split(xForwardedFor, ',');
    std::string client = peer;
    for (size_t i = chain.size(); i-- > 0;) {
        auto address = NodeAddress(chain[i]);
        // A hop we cannot read ends the walk: what lies before it is unverifiable.
        if (!address) break;
        client = *address;
        if (!InAnyCidr(client, trusted)) break;
    }
    return client;
}

}  // namespace server
