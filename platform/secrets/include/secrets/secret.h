// Stored secrets that must be sent to a peer: AES-256-GCM under a key kept in
// the database's settings file, never in the database itself.
#pragma once

#include <QByteArray>
#include <QString>

namespace edoc {

// The settings entry holding the key (base64 of 32 bytes).
inline constexpr const char* kSecretKeySetting = "edoc/key";

// base64(nonce | ciphertext | tag).
QString encryptSecret(const QByteArray& key, const QString& plain);
// Throws std::runtime_error when the key is wrong or the text was altered.
QString decryptSecret(const QByteArray& key, const QString& stored);
// The key of the database at `dbPath`; throws when it is missing or malformed.
QByteArray secretKey(const QString& dbPath);

}  // namespace edoc
