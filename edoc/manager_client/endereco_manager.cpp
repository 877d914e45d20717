#include "edoc/manager_client/endereco_manager.h"

namespace edoc {

QString enderecoManager(const QString& host, const QVariant& porta) {
    const QString h = host.trimmed();
    const QString p = porta.toString().trimmed();
    const bool comEsquema = h.startsWith(QLatin1String("https://"), Qt::CaseInsensitive) ||
                            h.startsWith(QLatin1String("http://"), Qt::CaseInsensitive);
    return (comEsquema ? h : QStringLiteral("http://") + h) + u':' + p;
}

}  // namespace edoc
