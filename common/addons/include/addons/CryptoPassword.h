#pragma once
// Password forms of the AES modes: a 32-byte key is derived from the password
// and an 8-byte salt by PBKDF2-HMAC-SHA-256 over 20000 iterations, used once
// and wiped. The decrypting forms read map data; the encrypting forms are the
// editors' side and produce the salt, vector or nonce and tag that the
// decrypting forms take. Builds on CryptoAes.h.

#include "addons/CryptoAes.h"

inline constexpr uint32_t kPasswordIterations = 20000;
inline constexpr size_t kPasswordKeyLength = 32;
inline constexpr size_t kPasswordSaltLength = 8;

// Returns the first failing status, else CryptoOk; plainText is empty on failure.
CryptoStatus DecryptWithPasswordCbc(const uint8_t* password, size_t passwordLength,
                                    const CryptoBytes& salt, const CryptoBytes& iv,
                                    const CryptoBytes& cipherText, CryptoBytes& plainText);
CryptoStatus DecryptWithPasswordGcm(const uint8_t* password, size_t passwordLength,
                                    const CryptoBytes& salt, const CryptoBytes& nonce,
                                    const CryptoBytes& cipherText, const CryptoBytes& tag,
                                    CryptoBytes& plainText, const CryptoBytes& associatedData = {});

// Draw a fresh salt and vector or nonce; cipherText (and tag) are empty on failure.
CryptoStatus EncryptWithPasswordCbc(const uint8_t* password, size_t passwordLength,
                                    const CryptoBytes& plainText, CryptoBytes& salt, CryptoBytes& iv,
                                    CryptoBytes& cipherText);
CryptoStatus EncryptWithPasswordGcm(const uint8_t* password, size_t passwordLength,
                                    const CryptoBytes& plainText, CryptoBytes& salt,
                                    CryptoBytes& nonce, CryptoBytes& cipherText, CryptoBytes& tag,
                                    const CryptoBytes& associatedData = {});
