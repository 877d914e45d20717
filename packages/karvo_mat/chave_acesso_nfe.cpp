// KARVO_MAT.CHAVE_ACESSO_NFE: the access key of a note.
#include "package_args.h"
#include "documento_fiscal.h"
#include "registro.h"

#include <QDate>

namespace hostdb {
namespace {

using packages::numberArg;
using packages::textArg;

// CHAVE_ACESSO_NFE(sequential, note type): the 44-digit access key of an
// outgoing ('S') or entry ('E', 'EG') note: the company's state, the
// emission's year and month, the company's CNPJ, model 55, series, number,
// the emission form of the note's NF-e row (1 without one), the sequential's
// last eight digits and the modulo-11 check digit. Null when the note does
// not exist.
QVariant chaveAcessoNfe(CallContext& c) {
    const QVariant seq = numberArg(c.arg(0));
    const QString tipo = textArg(c.arg(1)).trimmed().toUpper();
    if (seq.isNull()) return {};
    const bool saida = tipo == QLatin1String("S");
    const QString sql =
        saida ? QStringLiteral(
                    "SELECT E.UF, E.CGC, N.DATA_EMISSAO, N.SERIE, N.NOTA_SAIDA, NVL(F.FORMA_EMISSAO, 1) "
                    "FROM KARVO_MAT.NOTA_SAIDA N "
                    "JOIN KARVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA "
                    "LEFT JOIN KARVO_NFE.NOTA_FISCAL F ON F.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL "
                    "WHERE N.SEQUENCIAL_NOTA_SAIDA = :s")
              : QStringLiteral(
                    "SELECT E.UF, E.CGC, N.DATA_EMISSAO, N.SERIE, N.NOTA_ENTRADA, NVL(F.FORMA_EMISSAO, 1) "
                    "FROM KARVO_MAT.NOTA_ENTRADA N "
                    "JOIN KARVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA "
                    "LEFT JOIN KARVO_NFE.NOTA_FISCAL F ON F.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL "
                    "WHERE N.SEQUENCIAL_NOTA_ENTRADA = :s");
    auto st = c.session.prepare(sql);
    st->bind(QStringLiteral("s"), seq);
    st->execute();
    if (!st->next()) return {};
    return packages::chaveAcesso(st->value(0).toString(), st->value(2).toDate(), st->value(1).toString(), "55",
                                 st->value(3).toString(), st->value(4).toLongLong(), st->value(5).toInt(),
                                 seq.toLongLong());
}

}  // namespace

namespace packages::karvo_mat {

void registraChaveAcessoNfe() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_MAT.CHAVE_ACESSO_NFE"), true, 2, 2, {}, chaveAcessoNfe},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_mat
}  // namespace hostdb
