// A certificate for 127.0.0.1 made when a test starts (a new EC key each
// time), so no private key lives in the tree.
#pragma once

#include <QByteArray>
#include <QSslConfiguration>

namespace fakes {

struct CertificadoTeste {
    QByteArray certificadoPem;
    QByteArray chavePem;

    static CertificadoTeste gera();
    // The server side of a loopback TLS fake.
    QSslConfiguration configuracaoServidor() const;
};

}  // namespace fakes
