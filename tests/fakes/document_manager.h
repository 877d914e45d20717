// The document manager as tests see it: routes under "/ManagerAPIWeb/"
// answering from a per-test script, refusing requests without its cookie.
#pragma once

#include "tests/fakes/http_server.h"

#include <QNetworkCookie>

namespace fakes {

class DocumentManager {
public:
    DocumentManager();

    HttpServer& server() { return server_; }
    QUrl baseUrl() const { return server_.baseUrl(); }

    // `subpath` is below "/ManagerAPIWeb/", e.g. "nfe/conscad"; wildcards as in HttpServer.
    void answer(const QByteArray& method, const QString& subpath, const Answer& answer);
    // From now on a request under "/ManagerAPIWeb/" without this cookie gets 401.
    void expectCookie(const QNetworkCookie& cookie) { cookie_ = cookie; }

    const QList<RecordedRequest>& requests() const { return server_.requests(); }

    static QString prefix() { return QStringLiteral("/ManagerAPIWeb/"); }

private:
    HttpServer server_;
    QNetworkCookie cookie_;
};

}  // namespace fakes
