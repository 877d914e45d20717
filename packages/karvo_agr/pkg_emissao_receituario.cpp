// KARVO_AGR.PKG_EMISSAO_RECEITUARIO.IMPRIME_RECEITUARIO(agronomist, note):
// issues the agronomic prescriptions of one outgoing note. Rule: one
// prescription per item of the note whose base product (the product of the
// same material with the material's unit and box quantity 1) has a
// prescription for the culture of the note order's item on that base
// product (the lowest prescription id when there are several), and that has
// none yet; each is numbered from KARVO_AGR.SQ_NUMERO_RECEITA, dated today
// and signed under the agronomist's open registration (ENCERRADO 0, the
// latest). An agronomist without an open registration refuses (ORA-20001)
// before anything is written. Runs in the caller's transaction.
#include "package_args.h"
#include "registro.h"

#include <QList>

namespace hostdb {
namespace {

using packages::numberArg;

QVariant imprimeReceituario(CallContext& c) {
    const QVariant agronomo = numberArg(c.arg(0));
    const QVariant nota = numberArg(c.arg(1));
    const QVariant art = c.session.scalar(QStringLiteral("SELECT MAX(ID_AGRONOMO_ART) FROM KARVO_AGR.AGRONOMO_ART "
                                                         "WHERE ID_AGRONOMO = :A AND ENCERRADO = 0"),
                                          {{QStringLiteral("A"), agronomo}});
    if (art.isNull())
        raiseApplicationError(20001, QString::fromUtf8("O agrônomo %1 não possui ART aberta para assinar receitas.")
                                         .arg(agronomo.toString()));
    auto q = c.session.prepare(QStringLiteral(
        "SELECT I.ID_ITEM_SAIDA_PRODUTO, MIN(R.ID_RECEITUARIO) FROM KARVO_VEN.ITEM_SAIDA_PRODUTO I "
        "JOIN KARVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA "
        "JOIN KARVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
        "JOIN KARVO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL "
        "JOIN KARVO_VEN.PRODUTO PP ON PP.CODIGO_MATERIAL = M.CODIGO_MATERIAL "
        " AND PP.CODIGO_UNIDADE_MEDIDA = M.CODIGO_UNIDADE_MEDIDA AND PP.QUANTIDADE_CAIXA = 1 "
        "JOIN KARVO_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO "
        " AND IP.SEQUENCIAL_PRODUTO = PP.SEQUENCIAL_PRODUTO "
        "JOIN KARVO_AGR.RECEITUARIO R ON R.SEQUENCIAL_PRODUTO = PP.SEQUENCIAL_PRODUTO AND R.ID_CULTURA = IP.ID_CULTURA "
        "WHERE I.SEQUENCIAL_NOTA_SAIDA = :N AND NOT EXISTS (SELECT 1 FROM KARVO_AGR.EMISSAO_RECEITUARIO E "
        " WHERE E.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO) "
        "GROUP BY I.ID_ITEM_SAIDA_PRODUTO ORDER BY I.ID_ITEM_SAIDA_PRODUTO"));
    q->bind(QStringLiteral("N"), nota);
    q->execute();
    QList<std::pair<QVariant, QVariant>> itens;
    while (q->next()) itens.append({q->value(0), q->value(1)});
    for (const auto& [item, receituario] : itens)
        c.session.execute(
            QStringLiteral("INSERT INTO KARVO_AGR.EMISSAO_RECEITUARIO (ID_EMISSAO_RECEITUARIO, ID_ITEM_SAIDA_PRODUTO, "
                           "ID_RECEITUARIO, ID_AGRONOMO_ART, NUMERO_RECEITA, DATA_EMISSAO, USUARIO) VALUES "
                           "(KARVO_AGR.SQ_EMISSAO_RECEITUARIO.NEXTVAL, :I, :R, :ART, KARVO_AGR.SQ_NUMERO_RECEITA.NEXTVAL, "
                           "TRUNC(SYSDATE), USER)"),
            {{QStringLiteral("I"), item}, {QStringLiteral("R"), receituario}, {QStringLiteral("ART"), art}});
    return {};
}

}  // namespace

namespace packages::karvo_agr {

void registraPkgEmissaoReceituario() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_AGR.PKG_EMISSAO_RECEITUARIO.IMPRIME_RECEITUARIO"), false, 2, 2, {}, imprimeReceituario},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_agr
}  // namespace hostdb
