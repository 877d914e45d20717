/*
 * Builds a self-signed P-256 certificate in memory with OpenSSL and hands it on as PEM text, which
 * configuracaoServidor() reads back into Qt's types. gera() fills the fields, adds the extensions
 * and signs last, because the signature covers all that was set before it. A failure while making
 * the key, adding an extension or signing throws std::runtime_error.
 */
#include "tests/fakes/certificado_teste.h"

#include <QSslCertificate>
#include <QSslKey>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>

namespace fakes {

namespace {

template <class T, void (*F)(T*)>
struct Libera {
    void operator()(T* p) const { F(p); }
};

QByteArray textoBio(BIO* b) {
    char* dados = nullptr;
    // The pointer refers to memory the BIO owns, with no terminating NUL, so the bytes are copied
    // by length.
    const long n = BIO_get_mem_data(b, &dados);
    return QByteArray(dados, int(n));
}

void extensao(X509* c, int nid, const char* valor) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The certificate is its own issuer and subject here. "hash" is computed from its public key,
    // so the key must be set before extensao() is called.
    X509V3_set_ctx(&ctx, c, c, nullptr, nullptr, 0);
    X509_EXTENSION* e = X509V3_EXT_conf_nid(nullptr, &ctx, nid, valor);
    if (!e || !X509_add_ext(c, e, -1)) throw std::runtime_error("test certificate: extension");
    // X509_add_ext stores a copy, so this one is still ours to free.
    X509_EXTENSION_free(e);
}

}  // namespace

CertificadoTeste CertificadoTeste::gera() {
    std::unique_ptr<EVP_PKEY, Libera<EVP_PKEY, EVP_PKEY_free>> chave(EVP_EC_gen("P-256"));
    std::unique_ptr<X509, Libera<X509, X509_free>> c(X509_new());
    if (!chave || !c) throw std::runtime_error("test certificate: key");
    // The field counts from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(c.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(c.get()), 1);
    X509_gmtime_adj(X509_getm_notBefore(c.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(c.get()), 86400L * 30);
    X509_set_pubkey(c.get(), chave.get());
    X509_NAME* nome = X509_get_subject_name(c.get());
    X509_NAME_add_entry_by_txt(nome, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(c.get(), nome);
    extensao(c.get(), NID_basic_constraints, "critical,CA:TRUE");
    extensao(c.get(), NID_subject_key_identifier, "hash");
    // A client that connects by IP address checks it against an IP entry here.
    extensao(c.get(), NID_subject_alt_name, "IP:127.0.0.1");
    if (!X509_sign(c.get(), chave.get(), EVP_sha256())) throw std::runtime_error("test certificate: sign");

    CertificadoTeste r;
    std::unique_ptr<BIO, Libera<BIO, BIO_free_all>> b(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509(b.get(), c.get());
    r.certificadoPem = textoBio(b.get());
    std::unique_ptr<BIO, Libera<BIO, BIO_free_all>> k(BIO_new(BIO_s_mem()));
    PEM_write_bio_PrivateKey(k.get(), chave.get(), nullptr, nullptr, 0, nullptr, nullptr);
    r.chavePem = textoBio(k.get());
    return r;
}

QSslConfiguration CertificadoTeste::configuracaoServidor() const {
    QSslConfiguration c = QSslConfiguration::defaultConfiguration();
    c.setLocalCertificate(QSslCertificate(certificadoPem));
    c.setPrivateKey(QSslKey(chavePem, QSsl::Ec));
    c.setPeerVerifyMode(QSslSocket::VerifyNone);
    return c;
}

}  // namespace fakes
