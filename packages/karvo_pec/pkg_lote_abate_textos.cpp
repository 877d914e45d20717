// KARVO_PEC.PKG_LOTE_ABATE: the texts of a slaughter lot shown by the order
// detail's lots grid and the slaughter schedule: its pens, the ranchers,
// ranches and observations of the receivings placed in them, and the order's
// own rancher and ranch for a lot without receivings.
#include "package_args.h"

#include "hostdb/routines.h"

namespace hostdb {
namespace {

using packages::joinColumn;
using packages::numberArg;

const QString kSeparador = QStringLiteral(" / ");

// The receivings placed in a lot's pens.
const char* const kRecebimentosDoLote =
    "FROM KARVO_PEC.LOTE_ABATE_CURRAL LC, KARVO_PEC.ITEM_RECEBIMENTO_GADO IR, KARVO_PEC.RECEBIMENTO_GADO R ";
const char* const kLigacao =
    "WHERE LC.ID_LOTE_ABATE = :L AND IR.ID_ITEM_RECEBIMENTO_GADO = LC.ID_ITEM_RECEBIMENTO_GADO "
    "AND R.ID_RECEBIMENTO_GADO = IR.ID_RECEBIMENTO_GADO ";

// CURRAIS(lot[, mode]): the lot's pens, distinct, in their order, joined by ", ".
QVariant currais(CallContext& c) {
    return joinColumn(c.session,
                      "SELECT DISTINCT CURRAL FROM KARVO_PEC.LOTE_ABATE_CURRAL WHERE ID_LOTE_ABATE = :L "
                      "AND CURRAL IS NOT NULL ORDER BY CURRAL",
                      {{"L", numberArg(c.arg(0))}}, QStringLiteral(", "));
}

// NOME_PECUARISTA_LOTE(lot): the owners of those receivings; Null without one.
QVariant nomePecuaristaLote(CallContext& c) {
    return joinColumn(c.session,
                      QStringLiteral("SELECT DISTINCT E.NOME %1, KARVO_VEN.ENTIDADE E %2"
                                     "AND E.ID_ENTIDADE = R.ID_ENTIDADE_PROPRIETARIO ORDER BY E.NOME")
                          .arg(QString::fromLatin1(kRecebimentosDoLote), QString::fromLatin1(kLigacao)),
                      {{"L", numberArg(c.arg(0))}}, kSeparador);
}

// PROPRIEDADE_RURAL_LOTE(lot): the ranches of those receivings.
QVariant propriedadeLote(CallContext& c) {
    return joinColumn(c.session,
                      QStringLiteral("SELECT DISTINCT P.DESCRICAO %1, KARVO_PEC.PROPRIEDADE_RURAL P %2"
                                     "AND P.ID_PROPRIEDADE_RURAL = R.ID_PROPRIEDADE_RURAL ORDER BY P.DESCRICAO")
                          .arg(QString::fromLatin1(kRecebimentosDoLote), QString::fromLatin1(kLigacao)),
                      {{"L", numberArg(c.arg(0))}}, kSeparador);
}

// OBSERVACAO_CURRAIS(lot): what the checkers noted at the receivings placed
// in the lot's pens, each distinct text once in the order of the receivings,
// joined by " / "; Null when none noted anything.
QVariant observacaoCurrais(CallContext& c) {
    auto q = c.session.prepare(QStringLiteral("SELECT R.OBSERVACAO %1%2AND TRIM(R.OBSERVACAO) IS NOT NULL "
                                              "ORDER BY R.ID_RECEBIMENTO_GADO")
                                   .arg(QString::fromLatin1(kRecebimentosDoLote), QString::fromLatin1(kLigacao)));
    q->bind("L", numberArg(c.arg(0)));
    q->execute();
    QStringList textos;
    while (q->next()) {
        const QString t = q->value(0).toString().trimmed();
        if (!textos.contains(t)) textos << t;
    }
    return textos.isEmpty() ? QVariant() : QVariant(textos.join(kSeparador));
}

// NOME_PECUARISTA(order): the order's rancher.
QVariant nomePecuarista(CallContext& c) {
    return c.session.scalar(
        "SELECT E.NOME FROM KARVO_PEC.ORDEM_COMPRA_GADO O, KARVO_VEN.ENTIDADE E WHERE O.ID_ORDEM_COMPRA_GADO = :O "
        "AND E.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO",
        {{"O", numberArg(c.arg(0))}});
}

// PROPRIEDADE_RURAL(order): the order's ranch.
QVariant propriedade(CallContext& c) {
    return c.session.scalar(
        "SELECT P.DESCRICAO FROM KARVO_PEC.ORDEM_COMPRA_GADO O, KARVO_PEC.PROPRIEDADE_RURAL P "
        "WHERE O.ID_ORDEM_COMPRA_GADO = :O AND P.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL",
        {{"O", numberArg(c.arg(0))}});
}

const Registrar registrar{
    {QStringLiteral("KARVO_PEC.PKG_LOTE_ABATE.CURRAIS"), true, 1, 2, {}, currais},
    {QStringLiteral("KARVO_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE"), true, 1, 1, {}, nomePecuaristaLote},
    {QStringLiteral("KARVO_PEC.PKG_LOTE_ABATE.PROPRIEDADE_RURAL_LOTE"), true, 1, 1, {}, propriedadeLote},
    {QStringLiteral("KARVO_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA"), true, 1, 1, {}, nomePecuarista},
    {QStringLiteral("KARVO_PEC.PKG_LOTE_ABATE.OBSERVACAO_CURRAIS"), true, 1, 1, {}, observacaoCurrais},
    {QStringLiteral("KARVO_PEC.PKG_LOTE_ABATE.PROPRIEDADE_RURAL"), true, 1, 1, {}, propriedade},
};

}  // namespace
}  // namespace hostdb
