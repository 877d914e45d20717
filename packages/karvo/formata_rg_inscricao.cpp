// KARVO.FORMATA_RG_INSCRICAO: a registration number in groups of digits.
#include "package_args.h"
#include "registro.h"

#include <QStringList>

namespace hostdb {
namespace {

// FORMATA_RG_INSCRICAO(texto): the digits of a registration number in groups
// of three from the left, joined by "."; other texts as they are.
QVariant formataRgInscricao(CallContext& c) {
    if (c.arg(0).isNull()) return {};
    const QString texto = c.arg(0).toString().trimmed();
    QString digitos;
    for (QChar ch : texto)
        if (ch.isDigit()) digitos += ch;
    if (digitos.isEmpty()) return texto;
    QStringList grupos;
    for (int i = 0; i < digitos.size(); i += 3) grupos << digitos.mid(i, 3);
    return grupos.join('.');
}

}  // namespace

namespace packages::karvo {

void registraFormataRgInscricao() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO.FORMATA_RG_INSCRICAO"), true, 1, 3, {}, formataRgInscricao},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo
}  // namespace hostdb
