/*
 * Loads A1 certificates from PKCS#12 files and creates new X.509 certificates, writing the
 * resulting keys to files only their owner can read. Between steps, keys and certificates travel
 * as PEM bytes: criaCertificado() returns them, gravaPkcs12() parses them again and packs them,
 * and gravaArquivoPrivado() puts the result on disk. OpenSSL objects sit in unique_ptr aliases, so
 * a throw halfway still releases them. Failures detected here are thrown as CertificadoError.
 */
#include "dfe/certificado.h"

#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace dfe {

namespace {

// Turns an OpenSSL free function into a stateless deleter. unique_ptr skips the deleter for a null
// pointer, so a failed OpenSSL call can be wrapped first and tested afterwards.
template <class T, void (*F)(T*)>
struct Free {
    void operator()(T* p) const { F(p); }
};
using Bio = std::unique_ptr<BIO, Free<BIO, BIO_free_all>>;
using Key = std::unique_ptr<EVP_PKEY, Free<EVP_PKEY, EVP_PKEY_free>>;
using Cert = std::unique_ptr<X509, Free<X509, X509_free>>;
using P12 = std::unique_ptr<PKCS12, Free<PKCS12, PKCS12_free>>;

// Frees the certificates in the stack as well as the stack itself.
void freeStack(STACK_OF(X509) * s) { sk_X509_pop_free(s, X509_free); }

QByteArray bioBytes(BIO* bio) {
    char* data = nullptr;
    // The pointer refers to the BIO's own buffer, so the bytes are copied out here and stay valid
    // after the BIO is freed.
    const long n = BIO_get_mem_data(bio, &data);
    return QByteArray(data, int(n));
}

// Gives a UTC date-time, or an invalid QDateTime when the time is missing or malformed. The null
// test matters because ASN1_TIME_to_tm() answers a null time with the current time.
QDateTime asn1Time(const ASN1_TIME* t) {
    struct tm tm {};
    if (!t || ASN1_TIME_to_tm(t, &tm) != 1) return {};
    // struct tm counts years from 1900 and months from 0: tm_year 125 with tm_mon 0 is January
    // 2025.
    return QDateTime(QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday), QTime(tm.tm_hour, tm.tm_min, tm.tm_sec),
                     Qt::UTC);
}

// Picks the key for a new certificate. An elliptic curve key is made afresh on each call and
// arquivoChave plays no part in it; an RSA key is read back from arquivoChave when possible, so
// certificates issued later keep the same key.
Key loadOrMakeKey(const OpcoesCertificado& o) {
    if (o.curvaEliptica) {
        Key key(EVP_EC_gen("P-256"));
        if (!key) throw CertificadoError("Não foi possível gerar a chave do certificado");
        return key;
    }
    if (!o.arquivoChave.isEmpty()) {
        QFile f(o.arquivoChave);
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray pem = f.readAll();
            // The memory BIO reads the buffer in place without copying, so pem has to outlive it.
            Bio bio(BIO_new_mem_buf(pem.constData(), int(pem.size())));
            if (Key k{PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr)}) return k;
        }
    }
    // Reached when no key file is named, or when it could not be opened or parsed. The new key is
    // then stored at that path for the next call.
    Key key(EVP_RSA_gen(2048));
    if (!key) throw CertificadoError("Não foi possível gerar a chave do certificado");
    if (!o.arquivoChave.isEmpty()) {
        Bio out(BIO_new(BIO_s_mem()));
        PEM_write_bio_PrivateKey(out.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr);
        gravaArquivoPrivado(o.arquivoChave, bioBytes(out.get()));
    }
    return key;
}

Key readKey(const QByteArray& pem) {
    Bio bio(BIO_new_mem_buf(pem.constData(), int(pem.size())));
    Key k(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
    if (!k) throw CertificadoError("Chave PEM ilegível");
    return k;
}

Cert readCert(const QByteArray& pem) {
    Bio bio(BIO_new_mem_buf(pem.constData(), int(pem.size())));
    Cert c(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
    if (!c) throw CertificadoError("Certificado PEM ilegível");
    return c;
}

// Builds one extension from OpenSSL's configuration syntax, such as "critical,CA:TRUE". The
// context carries issuer and subject for extensions whose value derives from them; nodb says there
// is no configuration database behind it.
void addExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    if (X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value)) {
        // X509_add_ext() stores a copy, so the local extension still has to be freed; -1 appends
        // it after the others.
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }
}

}  // namespace

CertificadoA1 carregaPkcs12(const QString& arquivo, const QString& senha) {
    QFile f(arquivo);
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile())
        throw CertificadoError(QStringLiteral("Certificado digital não encontrado: %1").arg(arquivo).toStdString());
    if (!f.open(QIODevice::ReadOnly))
        throw CertificadoError(QStringLiteral("Certificado digital ilegível: %1").arg(arquivo).toStdString());
    const QByteArray der = f.readAll();
    Bio in(BIO_new_mem_buf(der.constData(), int(der.size())));
    P12 p12(d2i_PKCS12_bio(in.get(), nullptr));
    if (!p12) {
        // OpenSSL's error queue belongs to the thread. Emptying it keeps this failure from being
        // reported by some later, unrelated OpenSSL call.
        ERR_clear_error();
        throw CertificadoError(
            QStringLiteral("O arquivo %1 não é um certificado digital A1 (PKCS#12)").arg(arquivo).toStdString());
    }
    EVP_PKEY* pkey = nullptr;
    X509* x509 = nullptr;
    STACK_OF(X509)* ca = nullptr;
    QByteArray pass = senha.toUtf8();
    const int ok = PKCS12_parse(p12.get(), pass.constData(), &pkey, &x509, &ca);
    // Wipes the local UTF-8 copy of the password before the result is checked, so the failing path
    // clears it too.
    OPENSSL_cleanse(pass.data(), size_t(pass.size()));
    // Ownership is taken before ok is tested, so whatever the parse handed over is released even
    // when the function throws.
    Key key(pkey);
    Cert cert(x509);
    if (ca) freeStack(ca);
    if (ok != 1 || !key || !cert) {
        ERR_clear_error();
        throw CertificadoError(
            QStringLiteral("Senha do certificado digital incorreta ou certificado inválido: %1").arg(arquivo).toStdString());
    }
    CertificadoA1 c;
    Bio certOut(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509(certOut.get(), cert.get());
    c.certificadoPem = bioBytes(certOut.get());
    Bio keyOut(BIO_new(BIO_s_mem()));
    // No cipher is passed, so the PEM needs no passphrase when QSslKey reads it below.
    PEM_write_bio_PrivateKey(keyOut.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    c.chavePem = bioBytes(keyOut.get());
    c.certificado = QSslCertificate(c.certificadoPem, QSsl::Pem);
    c.chave = QSslKey(c.chavePem, QSsl::Rsa, QSsl::Pem, QSsl::PrivateKey);
    c.vencimento = asn1Time(X509_get0_notAfter(cert.get()));
    return c;
}

// Replaces path in one step: the bytes go to a temporary file in the same directory, which is then
// renamed over the target. On failure the temporary file is removed and the old target stays as it
// was.
void gravaArquivoPrivado(const QString& path, const QByteArray& bytes) {
    // The process id keeps two processes writing the same path from sharing a temporary file.
    const QString tmp = path + QStringLiteral(".tmp.%1").arg(::getpid());
    const QByteArray native = QFile::encodeName(tmp);
    // The mode given to open() applies only when the file is created. The fchmod() that follows
    // covers a leftover temporary file with wider permissions.
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw CertificadoError(QStringLiteral("Não foi possível gravar o arquivo %1").arg(path).toStdString());
    ::fchmod(fd, 0600);
    qsizetype done = 0;
    bool ok = true;
    while (ok && done < bytes.size()) {
        // write() may accept fewer bytes than asked, so the loop resumes at done; an interruption
        // by a signal (EINTR) is simply retried.
        const ssize_t w = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (w > 0)
            done += w;
        else if (errno != EINTR)
            ok = false;
    }
    ::close(fd);
    if (!ok || ::rename(native.constData(), QFile::encodeName(path).constData()) != 0) {
        ::unlink(native.constData());
        throw CertificadoError(QStringLiteral("Não foi possível gravar o arquivo %1").arg(path).toStdString());
    }
}

// Issues a certificate signed by o.emissor, or by its own key when there is none. Subject, dates,
// public key and extensions must all be in place before X509_sign(), because the signature covers
// them.
ParCertificado criaCertificado(const QString& nomeComum, const QDateTime& inicio, const QDateTime& fim,
                               const OpcoesCertificado& o) {
    Key key = loadOrMakeKey(o);
    Cert cert(X509_new());
    // X.509 versions are stored from zero, so 2 means v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    unsigned char serial[16];
    RAND_bytes(serial, sizeof serial);
    // Clearing the top bit leaves a 127-bit serial number whose encoding cannot be taken for
    // negative.
    serial[0] &= 0x7f;
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
    BN_free(bn);
    ASN1_TIME_set(X509_getm_notBefore(cert.get()), time_t(inicio.toSecsSinceEpoch()));
    ASN1_TIME_set(X509_getm_notAfter(cert.get()), time_t(fim.toSecsSinceEpoch()));
    X509_set_pubkey(cert.get(), key.get());
    // This name belongs to the certificate: entries added to it change the subject directly, and
    // it must not be freed.
    X509_NAME* name = X509_get_subject_name(cert.get());
    const QByteArray cn = nomeComum.toUtf8();
    X509_NAME_add_entry_by_txt(name, "C", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("BR"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(cn.constData()), -1,
                               -1, 0);
    Cert issuerCert = o.emissor ? readCert(o.emissor->certificadoPem) : Cert();
    Key issuerKey = o.emissor ? readKey(o.emissor->chavePem) : Key();
    // For a self-signed certificate the issuer is cert itself, so its subject must already be
    // filled in before the next line copies it as issuer name.
    X509* issuer = o.emissor ? issuerCert.get() : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(issuer));
    addExtension(cert.get(), issuer, NID_basic_constraints, o.autoridade ? "critical,CA:TRUE" : "critical,CA:FALSE");
    addExtension(cert.get(), issuer, NID_key_usage,
                 o.autoridade ? "critical,keyCertSign,cRLSign" : "critical,digitalSignature,keyEncipherment");
    // Only end certificates get the TLS server and client purposes; an authority is limited to
    // signing certificates and revocation lists.
    if (!o.autoridade) addExtension(cert.get(), issuer, NID_ext_key_usage, "serverAuth,clientAuth");
    if (!o.ip.isEmpty()) addExtension(cert.get(), issuer, NID_subject_alt_name, ("IP:" + o.ip.toLatin1()).constData());
    // X509_sign() returns the signature size, and 0 on failure.
    if (X509_sign(cert.get(), o.emissor ? issuerKey.get() : key.get(), EVP_sha256()) <= 0)
        throw CertificadoError("Não foi possível assinar o certificado");
    ParCertificado par;
    Bio certOut(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509(certOut.get(), cert.get());
    par.certificadoPem = bioBytes(certOut.get());
    Bio keyOut(BIO_new(BIO_s_mem()));
    PEM_write_bio_PrivateKey(keyOut.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    par.chavePem = bioBytes(keyOut.get());
    return par;
}

// Packs one key and its certificate, with no chain, under the password and the friendly name nome.
// PKCS12_create() refuses a key that does not match the certificate.
void gravaPkcs12(const QString& arquivo, const QString& senha, const ParCertificado& par, const QString& nome) {
    Key key = readKey(par.chavePem);
    Cert cert = readCert(par.certificadoPem);
    QByteArray pass = senha.toUtf8();
    const QByteArray n = nome.toUtf8();
    // The five zeros leave the encryption algorithms, iteration counts and key type at OpenSSL's
    // defaults.
    P12 p12(PKCS12_create(pass.constData(), n.constData(), key.get(), cert.get(), nullptr, 0, 0, 0, 0, 0));
    OPENSSL_cleanse(pass.data(), size_t(pass.size()));
    if (!p12) throw CertificadoError("Não foi possível montar o certificado");
    Bio out(BIO_new(BIO_s_mem()));
    i2d_PKCS12_bio(out.get(), p12.get());
    gravaArquivoPrivado(arquivo, bioBytes(out.get()));
}

// Sets only arquivoChave and leaves the other options at their defaults. nomeComum serves both as
// the certificate's CN and as the friendly name in the PKCS#12 file.
void criaPkcs12Autoassinado(const QString& arquivo, const QString& senha, const QString& nomeComum,
                            const QDateTime& inicio, const QDateTime& fim, const QString& arquivoChave) {
    OpcoesCertificado o;
    o.arquivoChave = arquivoChave;
    gravaPkcs12(arquivo, senha, criaCertificado(nomeComum, inicio, fim, o), nomeComum);
}

}  // namespace dfe
