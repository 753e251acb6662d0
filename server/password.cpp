// Argon2id through libsodium, the hashing threads, and SHA-256 for session tokens.
#include "server/password.h"

#include <openssl/evp.h>
#include <sodium.h>

#include <stdexcept>

namespace server {

PasswordHasher::PasswordHasher(PasswordCost c, size_t count, size_t queued) : cost(c), maxQueued(queued) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
    unsigned char secret[24];
    randombytes_buf(secret, sizeof secret);
    dummyHash = Hash(std::string(reinterpret_cast<const char*>(secret), sizeof secret));
    for (size_t i = 0; i < std::max<size_t>(count, 1); ++i)
        threads.emplace_back([this] { Run(); });
}

PasswordHasher::~PasswordHasher() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    for (auto& thread : threads)
        thread.join();
}

std::string PasswordHasher::Hash(const std::string& password) const {
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), cost.passes,
                              size_t(cost.memoryKib) * 1024, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("password hashing ran out of memory");
    return out;
}

bool PasswordHasher::Verify(const std::string& encoded, const std::string& password) {
    if (encoded.empty() || encoded.size() >= crypto_pwhash_STRBYTES) return false;
    return crypto_pwhash_str_verify(encoded.c_str(), password.data(), password.size()) == 0;
}

bool PasswordHasher::NeedsRehash(const std::string& encoded) const {
    return crypto_pwhash_str_needs_rehash(encoded.c_str(), cost.passes, size_t(cost.memoryKib) * 1024) != 0;
}

bool PasswordHasher::Submit(std::function<void()> job) {
    {
        std::lock_guard lock(mutex);
        if (stopping || queue.size() >= maxQueued) return false;
        queue.push_back(std::move(job));
    }
    wake.notify_one();
    return true;
}

void PasswordHasher::Run() {
    while (true) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            if (queue.empty()) return;  // stopping with nothing left
            job = std::move(queue.front());
            queue.pop_front();
        }
        job();
    }
}

std::string Sha256Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out += HEX[digest[i] >> 4];
        out += HEX[digest[i] & 15];
    }
    return out;
}

}  // namespace server
