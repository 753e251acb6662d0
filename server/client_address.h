// The client's address behind trusted proxies: Forwarded / X-Forwarded-For only from a trusted peer.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

/// An address block; IPv4 is kept as IPv4-mapped IPv6 so both families compare alike.
struct Cidr {
    std::array<uint8_t, 16> bytes{};
    int prefix = 128;
};

/// "ADDRESS" or "ADDRESS/PREFIX" (IPv4 or IPv6); no value when malformed.
std::optional<Cidr> ParseCidr(std::string_view text);

/// Whether the address text lies in one of the blocks (false when it is not an address).
bool InAnyCidr(std::string_view address, const std::vector<Cidr>& blocks);

/// The key per-address limits count an address under: an IPv6 address stands for its /64 (one
/// subscriber usually holds a whole /64, so its other addresses are the same client), written as
/// "2001:db8:1:2::/64"; IPv4 (also IPv4-mapped IPv6) and text that is no address stay as they are.
std::string LimitKey(std::string_view address);

/// The client's address for a request from `peer`. Only when the peer is in `trusted` are the
/// headers read: `forwarded` (RFC 7239, its "for=" values) first, else `xForwardedFor`. The chain is
/// walked from the nearest hop back, past trusted proxies; the first other address is the client.
/// Anything malformed, or no header, gives the peer.
std::string ClientAddress(const std::string& peer, std::string_view forwarded, std::string_view xForwardedFor,
                          const std::vector<Cidr>& trusted);

}  // namespace server
