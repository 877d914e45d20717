#pragma once
// The A1 certificate: a PKCS#12 file with the key and its certificate.

#include <QByteArray>
#include <QDateTime>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>

#include <stdexcept>

namespace dfe {

class CertificadoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CertificadoA1 {
    QByteArray certificadoPem;
    QByteArray chavePem;  // kept in memory only
    QSslCertificate certificado;
    QSslKey chave;
    QDateTime vencimento;  // the certificate's end, UTC

    bool vazio() const { return certificadoPem.isEmpty(); }
};

// Opens the file with the password. A missing or unreadable file, or a wrong
// password, throws a message naming the file; the password never appears.
CertificadoA1 carregaPkcs12(const QString& arquivo, const QString& senha);

// A certificate with its key, both PEM.
struct ParCertificado {
    QByteArray certificadoPem;
    QByteArray chavePem;
};

struct OpcoesCertificado {
    bool autoridade = false;  // may sign others
    QString ip;  // subject alternative name of a server
    const ParCertificado* emissor = nullptr;  // none: self-signed
    bool curvaEliptica = false;  // P-256 instead of RSA 2048 (fast; not for signing XML)
    // The RSA key comes from this file when it exists, else is made and kept
    // there (0600) for the next one; empty: a new key.
    QString arquivoChave;
};

ParCertificado criaCertificado(const QString& nomeComum, const QDateTime& inicio, const QDateTime& fim,
                               const OpcoesCertificado& opcoes = {});
// Writes the pair as a PKCS#12 file (mode 0600).
void gravaPkcs12(const QString& arquivo, const QString& senha, const ParCertificado& par, const QString& nome);
// Writes bytes to a file readable by its owner only (written aside, then renamed).
void gravaArquivoPrivado(const QString& arquivo, const QByteArray& bytes);

// A self-signed A1 (RSA) in `arquivo` (0600), valid from `inicio` to `fim`.
void criaPkcs12Autoassinado(const QString& arquivo, const QString& senha, const QString& nomeComum,
                            const QDateTime& inicio, const QDateTime& fim, const QString& arquivoChave = {});

}  // namespace dfe
