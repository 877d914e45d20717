// The document manager as tests see it: routes under "/ManagerAPIWeb/"
// answering from a per-test script or from the request, refusing requests
// without its cookie.
#pragma once

#include "tests/fakes/http_server.h"

#include <QNetworkCookie>

#include <functional>

namespace fakes {

class DocumentManager {
public:
    DocumentManager();

    HttpServer& server() { return server_; }
    QUrl baseUrl() const { return server_.baseUrl(); }

    // `subpath` is below "/ManagerAPIWeb/", e.g. "nfe/conscad"; wildcards as in HttpServer.
    void answer(const QByteArray& method, const QString& subpath, const Answer& answer);
    // A route whose answer is made from the request; later ones win, and win over `answer`.
    void answer(const QByteArray& method, const QString& subpath, std::function<Answer(const RecordedRequest&)> make);
    // From now on a request under "/ManagerAPIWeb/" without this cookie gets 401.
    void expectCookie(const QNetworkCookie& cookie) { cookie_ = cookie; }

    const QList<RecordedRequest>& requests() const { return server_.requests(); }

    static QString prefix() { return QStringLiteral("/ManagerAPIWeb/"); }

    // The replies a working manager gives, delimited by "|".
    // "nfe/status": environment, mode and the two services' texts, lines ended by CR LF.
    static QByteArray status(const QString& ambiente, const QString& modo,
                             const QString& sefaz = QStringLiteral("107 - Servico em Operacao"),
                             const QString& scan = QStringLiteral("Desativado"));
    // "nfe/modo?getconfig": name=value lines.
    static QByteArray modo(const QString& modoOperacao);
    // An error reply: "EXCEPTION|<name>|<text>".
    static QByteArray excecao(const QString& nome, const QString& texto);
    // Answers "nfe/status", "nfe/modo" and "nfe/modo?GETVENCIMENTOCERTIFICADO" as a manager in homologation, normal mode.
    void emOperacao(int diasCertificado = 200);

private:
    struct Dinamica {
        QByteArray method;
        QString pattern;
        std::function<Answer(const RecordedRequest&)> make;
    };
    HttpServer server_;
    QNetworkCookie cookie_;
    QList<Dinamica> dinamicas_;
};

}  // namespace fakes
