#include "tests/fakes/document_manager.h"

namespace fakes {

DocumentManager::DocumentManager() {
    server_.setGate([this](const RecordedRequest& request) -> std::optional<Answer> {
        if (cookie_.name().isEmpty() || !request.path.startsWith(prefix())) return std::nullopt;
        const QList<QNetworkCookie> sent = QNetworkCookie::parseCookies(request.header("Cookie").replace("; ", "\n"));
        for (const auto& c : sent)
            if (c.name() == cookie_.name() && c.value() == cookie_.value()) return std::nullopt;
        return Answer{401, {}, "not signed in", 0};
    });
}

void DocumentManager::answer(const QByteArray& method, const QString& subpath, const Answer& answer) {
    server_.route(method, prefix() + subpath, answer);
}

}  // namespace fakes
