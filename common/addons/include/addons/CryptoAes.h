#pragma once
// AES in the two modes that protect map data: CBC with PKCS#7 padding and GCM
// with a 12-byte nonce and a 16-byte tag. Keys are 16, 24 or 32 bytes. The
// game only decrypts; the encrypting forms serve the editors and produce
// exactly what the decrypting forms take. Builds on Crypto.h.

#include "addons/Crypto.h"

inline constexpr size_t kGcmNonceLength = 12;
inline constexpr size_t kGcmTagLength = 16;

// Decrypts and removes the padding. On failure plainText is left empty.
CryptoStatus DecryptAesCbc(const uint8_t* key, size_t keyLength, const uint8_t* cipherText,
                           size_t cipherLength, const CryptoBytes& iv, CryptoBytes& plainText);

// Decrypts and checks the tag over the cipher text and the associated data
// (none when empty). A tag shorter than 16 bytes is refused, since a short tag
// makes forgery cheap. On failure plainText is left empty.
CryptoStatus DecryptAesGcm(const uint8_t* key, size_t keyLength, const uint8_t* cipherText,
                           size_t cipherLength, const CryptoBytes& nonce, const CryptoBytes& tag,
                           CryptoBytes& plainText, const CryptoBytes& associatedData = {});

// Encrypts with a fresh random vector, returned in iv. The cipher text is 1 to
// 16 bytes longer than the plain text. On failure cipherText is left empty.
CryptoStatus EncryptAesCbc(const uint8_t* key, size_t keyLength, const uint8_t* plainText,
                           size_t plainLength, CryptoBytes& iv, CryptoBytes& cipherText);

// Encrypts with a fresh random nonce, returned in nonce; the tag becomes 16
// bytes. On failure cipherText and tag are left empty.
CryptoStatus EncryptAesGcm(const uint8_t* key, size_t keyLength, const uint8_t* plainText,
                           size_t plainLength, CryptoBytes& nonce, CryptoBytes& cipherText,
                           CryptoBytes& tag, const CryptoBytes& associatedData = {});

// The same encryptions with a vector or nonce chosen by the caller, for
// known-answer checks. A GCM nonce must never be used twice with one key.
CryptoStatus EncryptAesCbcWithIv(const uint8_t* key, size_t keyLength, const uint8_t* plainText,
                                 size_t plainLength, const CryptoBytes& iv, CryptoBytes& cipherText);
CryptoStatus EncryptAesGcmWithNonce(const uint8_t* key, size_t keyLength, const uint8_t* plainText,
                                    size_t plainLength, const CryptoBytes& nonce,
                                    CryptoBytes& cipherText, CryptoBytes& tag,
                                    const CryptoBytes& associatedData = {});
