#pragma once
// The cryptographic groundwork shared by the game and the editors: status
// codes, key derivation, hashing, random bytes and wiping. The AES modes sit
// on top of this in CryptoAes.h and the password forms in CryptoPassword.h.
// Every operation reports only through its returned status and its outputs;
// nothing is logged or shown, so no key, password or plain text reaches a log.

#include <cstddef>
#include <cstdint>
#include <vector>

using CryptoBytes = std::vector<uint8_t>;

// Zero means success, so callers may test a status like a flag and pass on the
// first non-zero one.
enum CryptoStatus : uint32_t {
  CryptoOk = 0,
  // A length the algorithm cannot take (key, vector, nonce, tag, cipher text),
  // a missing buffer or an iteration count of zero.
  CryptoInvalidParameter = 1,
  // The data did not decrypt: a CBC padding check or a GCM tag check failed,
  // which is what a wrong key, vector, nonce, tag, associated data or a
  // changed cipher text looks like.
  CryptoDecryptFailed = 2,
  // The crypto library refused an operation it should have accepted.
  CryptoLibraryError = 3,
  // The system's random source could not deliver.
  CryptoRandomFailed = 4,
};

inline constexpr size_t kAesBlockLength = 16;
inline constexpr size_t kSha256Length = 32;

// PBKDF2 with HMAC-SHA-256: fills key[0..keyLength) from the password and salt.
CryptoStatus DeriveKeyPbkdf2(const uint8_t* password, size_t passwordLength, const uint8_t* salt,
                             size_t saltLength, uint32_t iterations, uint8_t* key, size_t keyLength);

// The SHA-256 digest of data; digest becomes 32 bytes, or empty on failure.
CryptoStatus Sha256(const uint8_t* data, size_t length, CryptoBytes& digest);

// Fills the buffer from the system's cryptographic random source.
CryptoStatus GenerateRandomBytes(uint8_t* buffer, size_t length);

// Overwrites memory that held a key or plain text in a way the compiler cannot
// drop as a dead store.
void WipeBytes(void* data, size_t length);
void WipeBytes(CryptoBytes& bytes);

// Wipes a buffer when the scope ends, on every return path.
class WipeOnExit {
 public:
  WipeOnExit(void* data, size_t length) : data(data), length(length) {}
  ~WipeOnExit() { WipeBytes(data, length); }
  WipeOnExit(const WipeOnExit&) = delete;
  WipeOnExit& operator=(const WipeOnExit&) = delete;

 private:
  void* data;
  size_t length;
};
