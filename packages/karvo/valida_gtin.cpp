// KARVO.VALIDA_GTIN: whether a code is a GTIN.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

// VALIDA_GTIN(code): 1 when the code is 8, 12, 13 or 14 digits whose last is
// the GS1 check digit of the others (weights 3 and 1 from the right), else 0.
QVariant validaGtin(CallContext& ctx) {
    const QVariant v = ctx.arg(0);
    const QString codigo = v.isNull() ? QString() : v.toString().trimmed();
    if (codigo.size() != 8 && codigo.size() != 12 && codigo.size() != 13 && codigo.size() != 14) return 0;
    for (QChar c : codigo)
        if (c < u'0' || c > u'9') return 0;
    int soma = 0;
    for (qsizetype i = codigo.size() - 2, peso = 3; i >= 0; --i, peso = 4 - peso) soma += (codigo[i].unicode() - u'0') * peso;
    return (10 - soma % 10) % 10 == codigo.back().unicode() - u'0' ? 1 : 0;
}

}  // namespace

namespace packages::karvo {

void registraValidaGtin() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO.VALIDA_GTIN"), true, 1, 1, {}, validaGtin},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo
}  // namespace hostdb
