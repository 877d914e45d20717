// KARVO_FIS.PKG_CTE.GERAR_NOTA_ENTRADA_CARTA_FRETE: the freight service a
// CT-e's freight letter buys from its subcontractor, as an entry note.
//
// The rule: every letter of the CT-e that no entry note names yet
// (NOTA_ENTRADA.SEQUENCIAL_CARTA_FRETE) gets one, of the CT-e's company,
// from the supplier registered for the subcontractor entity
// (CTE.SUBCONTRATADO_ID_ENTIDADE; the lowest supplier code when several),
// numbered and dated as the CT-e, entered today, worth the letter's
// TOTAL_SUBCONTRATACAO rounded to cents, situation 'N'. A letter that has its
// note gets nothing, so a second call for the same CT-e creates nothing.
// A letter whose subcontractor is missing or not a supplier stops the call.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

QVariant gerarNotaEntradaCartaFrete(CallContext& c) {
    Session& s = c.session;
    const QVariant idCte = packages::numberArg(c.arg(0));
    const Params cte{{QStringLiteral("ID_CTE"), idCte}};
    const QVariant existe = s.scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_FIS.CTE WHERE ID_CTE = :ID_CTE"), cte);
    if (idCte.isNull() || existe.toInt() == 0)
        raiseApplicationError(20031, QString::fromUtf8("CTe %1 não encontrado.").arg(idCte.toString()));
    const QVariant cartas = s.scalar(QStringLiteral(
        "SELECT COUNT(*) FROM KARVO_FIS.CTE_CARTA_FRETE CF WHERE CF.ID_CTE = :ID_CTE"
        "   AND NOT EXISTS (SELECT 1 FROM KARVO_MAT.NOTA_ENTRADA N"
        "                    WHERE N.SEQUENCIAL_CARTA_FRETE = CF.SEQUENCIAL_CARTA_FRETE)"),
        cte);
    if (cartas.toInt() == 0) return {};
    const QVariant subcontratado =
        s.scalar(QStringLiteral("SELECT SUBCONTRATADO_ID_ENTIDADE FROM KARVO_FIS.CTE WHERE ID_CTE = :ID_CTE"), cte);
    if (subcontratado.isNull())
        raiseApplicationError(20032, QString::fromUtf8("O CTe %1 não possui subcontratado para a nota de entrada da "
                                                       "carta frete.")
                                         .arg(idCte.toString()));
    const QVariant fornecedor =
        s.scalar(QStringLiteral("SELECT MIN(CODIGO_FORNECEDOR) FROM KARVO_MAT.FORNECEDOR WHERE ID_ENTIDADE = :E"),
                 {{QStringLiteral("E"), subcontratado}});
    if (fornecedor.isNull())
        raiseApplicationError(20033, QString::fromUtf8("O subcontratado %1 do CTe %2 não está cadastrado como "
                                                       "fornecedor.")
                                         .arg(subcontratado.toString(), idCte.toString()));
    // One statement a note: each note is whole or absent.
    Params p = cte;
    p.push_back({QStringLiteral("F"), fornecedor});
    s.execute(QStringLiteral(
                  "INSERT INTO KARVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE,"
                  "       CODIGO_FORNECEDOR, DATA_EMISSAO, DATA_ENTRADA, VALOR_TOTAL, SITUACAO, SEQUENCIAL_CARTA_FRETE)"
                  " SELECT KARVO_MAT.SQ_NOTA_ENTRADA.NEXTVAL, C.CODIGO_EMPRESA, C.NUMERO_DOCUMENTO, C.SERIE, :F,"
                  "        TRUNC(C.DATA_EMISSAO), TRUNC(SYSDATE), ROUND(NVL(CF.TOTAL_SUBCONTRATACAO, 0), 2), 'N',"
                  "        CF.SEQUENCIAL_CARTA_FRETE"
                  "   FROM KARVO_FIS.CTE C, KARVO_FIS.CTE_CARTA_FRETE CF"
                  "  WHERE C.ID_CTE = :ID_CTE AND CF.ID_CTE = C.ID_CTE"
                  "    AND NOT EXISTS (SELECT 1 FROM KARVO_MAT.NOTA_ENTRADA N"
                  "                     WHERE N.SEQUENCIAL_CARTA_FRETE = CF.SEQUENCIAL_CARTA_FRETE)"
                  "  ORDER BY CF.SEQUENCIAL_CARTA_FRETE"),
              p);
    return {};
}

}  // namespace

namespace packages::karvo_fis {

void registraPkgCteCartaFrete() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_FIS.PKG_CTE.GERAR_NOTA_ENTRADA_CARTA_FRETE"), false, 1, 1, {}, gerarNotaEntradaCartaFrete},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_fis
}  // namespace hostdb
