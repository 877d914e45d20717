// KARVO_PEC.PKG_ACERTO: the state funds, the TFSA fee and the early-slaughter
// item of a settlement. Rates are the company's (KARVO_PEC.PARAMETROS); none
// of these commit, the callers' blocks do where they must.
#include "package_args.h"

#include "hostdb/routines.h"

namespace hostdb {
namespace {

const QString kE = QStringLiteral("E");
const QString kA = QStringLiteral("A");
const QString kN = QStringLiteral("N");

// A fund of the settlement: value = ROUND(gross value x the company's rate /
// 100, 2); `aliquota` the settlement's rate column written with it, if any.
void calculaFundo(CallContext& c, const char* valor, const char* taxa, const char* aliquota) {
    const QVariant acerto = packages::numberArg(c.arg(0));
    const QVariant empresa = packages::numberArg(c.arg(1));
    const QString rate = QStringLiteral("NVL((SELECT P.%1 FROM KARVO_PEC.PARAMETROS P WHERE P.CODIGO_EMPRESA = :E), 0)")
                             .arg(QLatin1String(taxa));
    QString set = QStringLiteral("%1 = ROUND(NVL(VALOR_BRUTO, 0) * %2 / 100, 2)").arg(QLatin1String(valor), rate);
    if (aliquota) set += QStringLiteral(", %1 = %2").arg(QLatin1String(aliquota), rate);
    c.session.execute(QStringLiteral("UPDATE KARVO_PEC.ACERTO SET ") + set + QStringLiteral(" WHERE ID_ACERTO = :A"),
                      {{kE, empresa}, {kA, acerto}});
}

// Undoing a fund: its value (and rate column) back to 0.
void desfazFundo(CallContext& c, const char* valor, const char* aliquota) {
    QString set = QStringLiteral("%1 = 0").arg(QLatin1String(valor));
    if (aliquota) set += QStringLiteral(", %1 = 0").arg(QLatin1String(aliquota));
    c.session.execute(QStringLiteral("UPDATE KARVO_PEC.ACERTO SET ") + set + QStringLiteral(" WHERE ID_ACERTO = :A"),
                      {{kA, packages::numberArg(c.arg(0))}});
}

// The Fundepec keeps its rate: the lot valuation writes it.
QVariant calcularFundepec(CallContext& c) {
    return calculaFundo(c, "VALOR_FUNDEPEC", "ALIQUOTA_FUNDEPEC", nullptr), QVariant();
}
QVariant desfazerFundepec(CallContext& c) { return desfazFundo(c, "VALOR_FUNDEPEC", nullptr), QVariant(); }
QVariant calcularFundeinfra(CallContext& c) {
    return calculaFundo(c, "VALOR_FUNDEINFRA", "ALIQUOTA_FUNDEINFRA", "ALIQUOTA_FUNDEINFRA"), QVariant();
}
QVariant desfazerFundeinfra(CallContext& c) {
    return desfazFundo(c, "VALOR_FUNDEINFRA", "ALIQUOTA_FUNDEINFRA"), QVariant();
}
QVariant calcularFundesa(CallContext& c) {
    return calculaFundo(c, "VALOR_FUNDESA", "ALIQUOTA_FUNDESA", nullptr), QVariant();
}
QVariant desfazerFundesa(CallContext& c) { return desfazFundo(c, "VALOR_FUNDESA", nullptr), QVariant(); }

// DESFAZER_TFSA(note, company): removes the TFSA occurrences (ORIGEM 'A') of
// the note's settlement notes and sets the note's DESCONTO_TFSA back to 0.
QVariant desfazerTfsa(CallContext& c) {
    const QVariant nota = packages::numberArg(c.arg(0));
    c.session.execute(QStringLiteral("DELETE FROM KARVO_PEC.OCORRENCIA_ACERTO WHERE ORIGEM = 'A' "
                                     "AND ID_ACERTO_NOTA_FISCAL IN (SELECT F.ID_ACERTO_NOTA_FISCAL "
                                     "FROM KARVO_PEC.ACERTO_NOTA_FISCAL F WHERE F.SEQUENCIAL_NOTA_ENTRADA = :N)"),
                      {{kN, nota}});
    c.session.execute(QStringLiteral("UPDATE KARVO_MAT.NOTA_ENTRADA SET DESCONTO_TFSA = 0 "
                                     "WHERE SEQUENCIAL_NOTA_ENTRADA = :N"),
                      {{kN, nota}});
    return {};
}

// CALCULAR_TFSA(note, company): DESCONTO_TFSA = ROUND(the note's VALOR_TOTAL
// x the company's ALIQUOTA_TFSA / 100, 2), and the same amount as a debit
// occurrence (CODIGO_OCORRENCIA_TFSA, ORIGEM 'A') on the note's settlement
// note. A fee calculated before is replaced. ORA-20001 without a rate, an
// occurrence code or a settlement of the note.
QVariant calcularTfsa(CallContext& c) {
    Session& s = c.session;
    const QVariant nota = packages::numberArg(c.arg(0));
    const QVariant empresa = packages::numberArg(c.arg(1));
    auto q = s.prepare(QStringLiteral(
        "SELECT ROUND(NVL(N.VALOR_TOTAL, 0) * NVL(P.ALIQUOTA_TFSA, 0) / 100, 2), P.CODIGO_OCORRENCIA_TFSA, "
        "(SELECT MIN(F.ID_ACERTO_NOTA_FISCAL) FROM KARVO_PEC.ACERTO_NOTA_FISCAL F "
        "  WHERE F.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA), "
        "(SELECT MIN(F.ID_ACERTO) FROM KARVO_PEC.ACERTO_NOTA_FISCAL F "
        "  WHERE F.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA) "
        "FROM KARVO_MAT.NOTA_ENTRADA N, KARVO_PEC.PARAMETROS P "
        "WHERE N.SEQUENCIAL_NOTA_ENTRADA = :N AND P.CODIGO_EMPRESA = :E"));
    q->bind(kN, nota);
    q->bind(kE, empresa);
    q->execute();
    if (!q->next())
        raiseApplicationError(20001, QStringLiteral("Nota de Entrada não encontrada para o cálculo da TFSA!"));
    const QVariant valor = q->value(0), codigo = q->value(1), notaAcerto = q->value(2), acerto = q->value(3);
    q.reset();
    if (valor.toDouble() <= 0 || codigo.isNull() || acerto.isNull())
        raiseApplicationError(20001, QStringLiteral("TFSA não configurada nos parâmetros da empresa!"));
    desfazerTfsa(c);
    s.execute(
        QStringLiteral("INSERT INTO KARVO_PEC.OCORRENCIA_ACERTO (ID_OCORRENCIA_ACERTO, ID_ACERTO, DATA, "
                       "CODIGO_OCORRENCIA, OBSERVACAO, VALOR, ID_ACERTO_NOTA_FISCAL, ORIGEM) VALUES "
                       "(KARVO_PEC.SQ_OCORRENCIA_ACERTO.NEXTVAL, :A, TRUNC(SYSDATE), :C, 'TFSA', :V, :F, 'A')"),
        {{kA, acerto}, {QStringLiteral("C"), codigo}, {QStringLiteral("V"), valor}, {QStringLiteral("F"), notaAcerto}});
    s.execute(QStringLiteral("UPDATE KARVO_MAT.NOTA_ENTRADA SET DESCONTO_TFSA = :V WHERE SEQUENCIAL_NOTA_ENTRADA = :N"),
              {{QStringLiteral("V"), valor}, {kN, nota}});
    return {};
}

// GERA_ITEM_PRECOCE(company, settlement, note, lot): the lot's incentive as a
// species item of the note (species ID_ESPECIE_GADO_NOVILHO, one unit,
// INCENTIVO_PRECOCE 1, the lot recorded), and the lot's incentive marked used.
// Nothing for a lot that does not qualify, whose incentive is used, or when
// the company pays no incentive.
QVariant geraItemPrecoce(CallContext& c) {
    Session& s = c.session;
    const QVariant empresa = packages::numberArg(c.arg(0));
    const QVariant nota = packages::numberArg(c.arg(2));
    const QVariant lote = packages::numberArg(c.arg(3));
    auto q = s.prepare(QStringLiteral(
        "SELECT ROUND(L.VALOR_INCENTIVO, 2), P.ID_ESPECIE_GADO_NOVILHO, NVL(P.UNIDADE_MEDIDA_NOTA_ENTRADA, 'CB') "
        "FROM KARVO_PEC.LOTE_ABATE L, KARVO_PEC.PARAMETROS P "
        "WHERE L.ID_LOTE_ABATE = :L AND P.CODIGO_EMPRESA = :E AND NVL(P.UTILIZA_NOVILHO_PRECOCE, 0) = 1 "
        "AND NVL(L.VALOR_INCENTIVO, 0) > 0 AND NVL(L.EH_NOVILHO_PRECOCE, 0) = 1 AND NVL(L.INCENTIVO_UTILIZADO, 0) <> 1"));
    q->bind(QStringLiteral("L"), lote);
    q->bind(kE, empresa);
    q->execute();
    if (!q->next()) return {};
    const QVariant valor = q->value(0), especie = q->value(1), unidade = q->value(2);
    q.reset();
    s.execute(QStringLiteral("INSERT INTO KARVO_PEC.ITEM_ESPECIE_NOTA (ID_ITEM_ESPECIE_NOTA, SEQUENCIAL_NOTA_ENTRADA, "
                             "ID_ESPECIE_GADO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, CODIGO_UNIDADE_MEDIDA, "
                             "INCENTIVO_PRECOCE, ID_LOTE_ABATE) VALUES (KARVO_PEC.SQ_ITEM_ESPECIE_NOTA.NEXTVAL, :N, "
                             ":ESP, 1, :V, :V, :U, 1, :L)"),
              {{kN, nota},
               {QStringLiteral("ESP"), especie},
               {QStringLiteral("V"), valor},
               {QStringLiteral("U"), unidade},
               {QStringLiteral("L"), lote}});
    s.execute(QStringLiteral("UPDATE KARVO_PEC.LOTE_ABATE SET INCENTIVO_UTILIZADO = 1 WHERE ID_LOTE_ABATE = :L"),
              {{QStringLiteral("L"), lote}});
    return {};
}

const Registrar registrar{
    {QStringLiteral("KARVO_PEC.PKG_ACERTO.CALCULAR_FUNDEPEC"), false, 2, 2, {}, calcularFundepec},
    {QStringLiteral("KARVO_PEC.PKG_ACERTO.DESFAZER_FUNDEPEC"), false, 2, 2, {}, desfazerFundepec},
    {QStringLiteral("KARVO_PEC.PKG_ACERTO.CALCULAR_FUNDEINFRA"), false, 2, 2, {}, calcularFundeinfra},
    {QStringLiteral("KARVO_PEC.PKG_ACERTO.DESFAZER_FUNDEINFRA"), false, 2, 2, {}, desfazerFundeinfra},
    {QStringLiteral("KARVO_PEC.PKG_ACERTO.CALCULAR_FUNDESA"), false, 2, 2, {}, calcularFundesa},
    {QStringLiteral("KARVO_PEC.PKG_ACERTO.DESFAZER_FUNDESA"), false, 2, 2, {}, desfazerFundesa},
    {QStringLiteral("KARVO_PEC.PKG_ACERTO.CALCULAR_TFSA"), false, 2, 2, {}, calcularTfsa},
    {QStringLiteral("KARVO_PEC.PKG_ACERTO.DESFAZER_TFSA"), false, 2, 2, {}, desfazerTfsa},
    {QStringLiteral("KARVO_PEC.PKG_ACERTO.GERA_ITEM_PRECOCE"), false, 4, 4, {}, geraItemPrecoce},
};

}  // namespace
}  // namespace hostdb
