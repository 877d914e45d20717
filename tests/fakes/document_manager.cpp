#include "tests/fakes/document_manager.h"

#include <QDateTime>
#include <QRegularExpression>

namespace fakes {

namespace {

// As the server's routes: '*' any run of characters, '?' one.
bool casa(const QString& pattern, const QString& path) {
    QString re = QRegularExpression::escape(pattern);
    re.replace(QStringLiteral("\\*"), QStringLiteral(".*"));
    re.replace(QStringLiteral("\\?"), QStringLiteral("."));
    return QRegularExpression(QRegularExpression::anchoredPattern(re)).match(path).hasMatch();
}

}  // namespace

DocumentManager::DocumentManager() {
    server_.setGate([this](const RecordedRequest& request) -> std::optional<Answer> {
        if (!request.path.startsWith(prefix())) return std::nullopt;
        if (!cookie_.name().isEmpty()) {
            bool assinado = false;
            const QList<QNetworkCookie> sent =
                QNetworkCookie::parseCookies(request.header("Cookie").replace("; ", "\n"));
            for (const auto& c : sent) assinado = assinado || (c.name() == cookie_.name() && c.value() == cookie_.value());
            if (!assinado) return Answer{401, {}, "not signed in", 0};
        }
        for (auto it = dinamicas_.crbegin(); it != dinamicas_.crend(); ++it) {
            if (!it->method.isEmpty() && it->method != request.method) continue;
            if (casa(it->pattern, request.path)) return it->make(request);
        }
        return std::nullopt;
    });
}

void DocumentManager::answer(const QByteArray& method, const QString& subpath, const Answer& answer) {
    server_.route(method, prefix() + subpath, answer);
}

void DocumentManager::answer(const QByteArray& method, const QString& subpath,
                             std::function<Answer(const RecordedRequest&)> make) {
    dinamicas_.append({method, prefix() + subpath, std::move(make)});
}

QByteArray DocumentManager::status(const QString& ambiente, const QString& modo, const QString& sefaz,
                                   const QString& scan) {
    return (QStringLiteral("[Status]\r\nAMBIENTE=") + ambiente + QStringLiteral("|\r\nMODOATUAL=") + modo +
            QStringLiteral("|\r\nSCAN=\r\n  ") + scan + QStringLiteral("|\r\nNORMAL=\r\n  ") + sefaz +
            QString::fromUtf8("|\r\n[Estatística]\r\nEnviadas=0\r\n"))
        .toUtf8();
}

QByteArray DocumentManager::modo(const QString& modoOperacao) {
    return (QStringLiteral("[Config]\r\nModoOperacao=") + modoOperacao + QStringLiteral("\r\nNumeroAutomatico=0\r\n"))
        .toUtf8();
}

QByteArray DocumentManager::excecao(const QString& nome, const QString& texto) {
    return (QStringLiteral("EXCEPTION|") + nome + u'|' + texto).toUtf8();
}

void DocumentManager::emOperacao(int diasCertificado) {
    answer("GET", "nfe/status", Answer{200, {{"Content-Type", "text/plain; charset=utf-8"}},
                                       status(QString::fromUtf8("Homologação"), QStringLiteral("Normal")), 0});
    answer("GET", "*/modo", [diasCertificado](const RecordedRequest& r) {
        if (r.rawQuery.toUpper().startsWith("GETVENCIMENTOCERTIFICADO"))
            return Answer{200, {}, QDateTime::currentDateTime().addDays(diasCertificado).toString("dd/MM/yyyy HH:mm:ss").toUtf8(), 0};
        if (r.rawQuery.toLower() == "getconfig") return Answer{200, {}, modo(QStringLiteral("NORMAL")), 0};
        const QString m = r.queryValue(QStringLiteral("Modo"));
        if (!m.isEmpty()) return Answer{200, {}, ("OK|" + m).toUtf8(), 0};
        return Answer{200, {}, modo(QStringLiteral("NORMAL")), 0};
    });
}

}  // namespace fakes
