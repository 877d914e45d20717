#include "edoc/shared/substituicao_caracteres.h"

namespace edoc {

QString ReplaceCaracteres(const QString& value) {
    static const QString de = QString::fromUtf8("áçéíóúàèìòùâêîôûãõËÜÁÇÉÍÓÚÀÈÌÒÙÂÊÎÔÛÃÕËÜºª");
    static const QString para = QStringLiteral("aceiouaeiouaeiouaoeuACEIOUAEIOUAEIOUAOEU..");
    QString r = value;
    for (QChar& c : r) {
        const qsizetype i = de.indexOf(c);
        if (i >= 0) c = para.at(i);
    }
    return r;
}

}  // namespace edoc
