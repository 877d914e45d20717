/*
 * Encrypts and decrypts short texts with AES-256-GCM through OpenSSL's EVP calls, keeping no state
 * between calls. A caller gets the key from secretKey and passes it to encryptSecret or
 * decryptSecret, which both check its length before use. The nonce and the tag travel inside the
 * stored text, so the key is the one other thing needed to read it back.
 */
#include "secrets/secret.h"

#include "hostdb/hostdb.h"

#include <QSettings>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>

namespace edoc {

namespace {

constexpr int kNonce = 12;
constexpr int kTag = 16;

using Ctx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The cipher reads 32 bytes through a bare pointer, so a shorter key would be read past its end.
void checkKey(const QByteArray& key) {
    if (key.size() != 32) throw std::runtime_error("Chave de criptografia inválida");
}

const unsigned char* u(const QByteArray& b) { return reinterpret_cast<const unsigned char*>(b.constData()); }
unsigned char* u(QByteArray& b) { return reinterpret_cast<unsigned char*>(b.data()); }

}  // namespace

QString encryptSecret(const QByteArray& key, const QString& plain) {
    checkKey(key);
    const QByteArray in = plain.toUtf8();
    QByteArray nonce(kNonce, '\0'), out(in.size(), '\0'), tag(kTag, '\0');
    // A new nonce for each call: GCM loses its protection when one key meets the same nonce twice.
    if (RAND_bytes(u(nonce), kNonce) != 1) throw std::runtime_error("RAND_bytes failed");
    Ctx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int len = 0, fin = 0;
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, u(key), u(nonce)) != 1 ||
        EVP_EncryptUpdate(ctx.get(), u(out), &len, u(in), static_cast<int>(in.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), u(out) + len, &fin) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTag, tag.data()) != 1)
        throw std::runtime_error("Falha ao cifrar a senha");
    // An 8-byte text gives 12 + 8 + 16 = 36 bytes, stored as 48 base64 characters.
    return QString::fromLatin1((nonce + out + tag).toBase64());
}

QString decryptSecret(const QByteArray& key, const QString& stored) {
    checkKey(key);
    const QByteArray all = QByteArray::fromBase64(stored.toLatin1());
    // Exactly 28 bytes passes: that is an encrypted empty text.
    if (all.size() < kNonce + kTag) throw std::runtime_error("Senha cifrada inválida");
    const QByteArray nonce = all.left(kNonce);
    QByteArray tag = all.right(kTag);
    const QByteArray in = all.mid(kNonce, all.size() - kNonce - kTag);
    QByteArray out(in.size(), '\0');
    Ctx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int len = 0, fin = 0;
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, u(key), u(nonce)) != 1 ||
        EVP_DecryptUpdate(ctx.get(), u(out), &len, u(in), static_cast<int>(in.size())) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTag, tag.data()) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), u(out) + len, &fin) != 1)
        throw std::runtime_error("Senha cifrada inválida");
    // Reached only after EVP_DecryptFinal_ex has matched the tag; until then out holds unverified
    // bytes.
    return QString::fromUtf8(out);
}

QByteArray secretKey(const QString& dbPath) {
    const QSettings settings(hostdb::settingsPath(dbPath), QSettings::IniFormat);
    // A missing entry decodes to an empty array and fails the length check below.
    const QByteArray key = QByteArray::fromBase64(settings.value(kSecretKeySetting).toByteArray());
    if (key.size() != 32) throw std::runtime_error("Chave de criptografia não configurada");
    return key;
}

}  // namespace edoc
