/*
 * Encrypts and decrypts data under a password instead of a ready key. Each call turns password and
 * salt into an AES key with PBKDF2, uses that key for one CBC or GCM operation and has it wiped on
 * the way out. Encryption draws a new salt and returns it beside the IV or nonce; decryption must
 * be given the same values back, or it derives a different key.
 */
#include "addons/CryptoPassword.h"

#include <array>

namespace {

using PasswordKey = std::array<uint8_t, kPasswordKeyLength>;

CryptoStatus DeriveFromPassword(const uint8_t* password, size_t passwordLength,
                                const CryptoBytes& salt, PasswordKey& key) {
  // Both directions go through this one call, so they agree on iteration count and key length.
  // Changing either constant makes data encrypted earlier undecryptable with its password.
  return DeriveKeyPbkdf2(password, passwordLength, salt.data(), salt.size(), kPasswordIterations,
                         key.data(), key.size());
}

CryptoStatus FreshSalt(CryptoBytes& salt) {
  // A new salt for each encryption gives the same password a different key every time.
  salt.assign(kPasswordSaltLength, 0);
  return GenerateRandomBytes(salt.data(), salt.size());
}

}  // namespace

CryptoStatus DecryptWithPasswordCbc(const uint8_t* password, size_t passwordLength,
                                    const CryptoBytes& salt, const CryptoBytes& iv,
                                    const CryptoBytes& cipherText, CryptoBytes& plainText) {
  plainText.clear();
  PasswordKey key{};
  // Set up before the derivation, so the guard covers the early return as well as the normal one.
  WipeOnExit wipe(key.data(), key.size());
  if (CryptoStatus status = DeriveFromPassword(password, passwordLength, salt, key)) return status;
  return DecryptAesCbc(key.data(), key.size(), cipherText.data(), cipherText.size(), iv, plainText);
}

CryptoStatus DecryptWithPasswordGcm(const uint8_t* password, size_t passwordLength,
                                    const CryptoBytes& salt, const CryptoBytes& nonce,
                                    const CryptoBytes& cipherText, const CryptoBytes& tag,
                                    CryptoBytes& plainText, const CryptoBytes& associatedData) {
  // Cleared first, so a failed derivation cannot leave the result of an earlier call to be taken
  // for this one's. The input vectors must be separate from the output.
  plainText.clear();
  PasswordKey key{};
  WipeOnExit wipe(key.data(), key.size());
  if (CryptoStatus status = DeriveFromPassword(password, passwordLength, salt, key)) return status;
  return DecryptAesGcm(key.data(), key.size(), cipherText.data(), cipherText.size(), nonce, tag,
                       plainText, associatedData);
}

CryptoStatus EncryptWithPasswordCbc(const uint8_t* password, size_t passwordLength,
                                    const CryptoBytes& plainText, CryptoBytes& salt, CryptoBytes& iv,
                                    CryptoBytes& cipherText) {
  cipherText.clear();
  // The salt has to be filled before the key is derived from it. It is an output the caller stores
  // next to the ciphertext; it need not be secret.
  if (CryptoStatus status = FreshSalt(salt)) return status;
  PasswordKey key{};
  WipeOnExit wipe(key.data(), key.size());
  if (CryptoStatus status = DeriveFromPassword(password, passwordLength, salt, key)) return status;
  return EncryptAesCbc(key.data(), key.size(), plainText.data(), plainText.size(), iv, cipherText);
}

CryptoStatus EncryptWithPasswordGcm(const uint8_t* password, size_t passwordLength,
                                    const CryptoBytes& plainText, CryptoBytes& salt,
                                    CryptoBytes& nonce, CryptoBytes& cipherText, CryptoBytes& tag,
                                    const CryptoBytes& associatedData) {
  cipherText.clear();
  tag.clear();
  if (CryptoStatus status = FreshSalt(salt)) return status;
  PasswordKey key{};
  WipeOnExit wipe(key.data(), key.size());
  if (CryptoStatus status = DeriveFromPassword(password, passwordLength, salt, key)) return status;
  // Salt, nonce and tag are all needed for decryption. The associated data is not part of the
  // ciphertext, so the caller must be able to supply it again unchanged.
  return EncryptAesGcm(key.data(), key.size(), plainText.data(), plainText.size(), nonce, cipherText,
                       tag, associatedData);
}
