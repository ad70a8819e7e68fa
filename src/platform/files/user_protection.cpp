/*
 * Seals a byte block for the current user with libsodium's secretbox under the key from
 * LoadUserKey, and opens it again. A block is the magic tag, then a random nonce, then the
 * secretbox output (MAC followed by ciphertext), so 10 plain bytes become 8 + 24 + 16 + 10 = 58
 * bytes. Protecting may create the key file; unprotecting only reads it.
 */
#include "platform/files/user_protection.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/files/user_key.h"

namespace {

// The zero byte makes a block that cannot be unprotected read as the short text "PVSEAL1".
constexpr std::array<std::uint8_t, 8> kMagic = {'P', 'V', 'S', 'E', 'A', 'L', '1', 0};
// The nonce sits right after the tag, and unprotecting reads it back from that same offset.
constexpr std::size_t kHeaderSize = kMagic.size() + crypto_secretbox_NONCEBYTES;

}  // namespace

Bytes ProtectForUser(const Bytes& plain) {
    if (sodium_init() < 0) {
        return {};
    }
    // With create set, the first protection makes the key file, and a key file of the wrong size
    // is replaced, after which blocks sealed under it no longer open.
    const std::optional<UserKey> key = LoadUserKey(true);
    if (!key) {
        return {};
    }
    Bytes blob(kHeaderSize + crypto_secretbox_MACBYTES + plain.size());
    std::copy(kMagic.begin(), kMagic.end(), blob.begin());
    unsigned char* nonce = blob.data() + kMagic.size();
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    static const unsigned char kNothing = 0;
    // With no plain bytes, a pointer to a real byte is passed so the call is never handed the data
    // of an empty buffer.
    const unsigned char* message = plain.empty() ? &kNothing : plain.data();
    if (crypto_secretbox_easy(blob.data() + kHeaderSize, message, plain.size(), nonce,
                              key->data()) != 0) {
        return {};
    }
    return blob;
}

std::optional<Bytes> UnprotectForUser(const Bytes& blob) {
    // The size check comes first so that cipherSize less the MAC below cannot wrap; a block
    // without the tag is refused before libsodium is initialised.
    if (blob.size() < kHeaderSize + crypto_secretbox_MACBYTES ||
        !std::equal(kMagic.begin(), kMagic.end(), blob.begin()) || sodium_init() < 0) {
        return std::nullopt;
    }
    // Without create, opening a block never makes a key; with no key file, nothing opens.
    const std::optional<UserKey> key = LoadUserKey(false);
    if (!key) {
        return std::nullopt;
    }
    const std::size_t cipherSize = blob.size() - kHeaderSize;
    Bytes plain(cipherSize - crypto_secretbox_MACBYTES);
    unsigned char scratch = 0;
    unsigned char* out = plain.empty() ? &scratch : plain.data();
    if (crypto_secretbox_open_easy(out, blob.data() + kHeaderSize, cipherSize,
                                   blob.data() + kMagic.size(), key->data()) != 0) {
        return std::nullopt;
    }
    return plain;
}
