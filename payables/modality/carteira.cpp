/*
 * Works out with read-only queries how much of a title its modality rows may cover, how much they
 * already cover, and whether a row is still free to change. The wallet is built from the net value
 * and the payments made outside a modality, both taken as of the same day. The amounts already in
 * rows leave out those the bank rejected.
 */
#include "payables/modality/carteira.h"

#include <hostdb/clock.h>
#include <hostdb/hostdb.h>

#include <QDateTime>

#include <cmath>

namespace payables::modalidade {

namespace {

// Today at midnight, so that it compares as a plain date with the truncated payment dates in the
// queries.
QVariant hoje() { return QDateTime(hostdb::clock::now().date(), QTime(0, 0)); }

// A row counts as rejected when the bank answered all its items with 'R'.
const char* kRejeitada =
    "EXISTS (SELECT 1 FROM KARVO_FIN.ITEM_PAGAMENTO_ELETRONICO I "
    "         WHERE I.ID_TITULO_PAGAR_MODALIDADE = M.ID_TITULO_PAGAR_MODALIDADE) "
    "AND NOT EXISTS (SELECT 1 FROM KARVO_FIN.ITEM_PAGAMENTO_ELETRONICO I "
    "         WHERE I.ID_TITULO_PAGAR_MODALIDADE = M.ID_TITULO_PAGAR_MODALIDADE AND NVL(I.RETORNO, ' ') <> 'R')";

}  // namespace

// Rounds instead of truncating: 0.29 * 100 is slightly under 29 in a double, and a plain cast
// would give 28.
qint64 Centavos(double valor) { return qint64(std::llround(valor * 100.0)); }

// A title with a settlement date returns 0 before any value is computed.
double ValorLiquidoHoje(hostdb::Session& s, const QVariant& titulo) {
    if (!s.scalar("SELECT DATA_BAIXA FROM KARVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T", {{"T", titulo}})
             .isNull())
        return 0;
    // The updated value is what is left after the payments: they go back in.
    return s.scalar("SELECT NVL(KARVO_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(:T, :HOJE), 0) + "
                    "       NVL(KARVO_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(:T, :HOJE), 0) FROM DUAL",
                    {{"T", titulo}, {"HOJE", hoje()}})
        .toDouble();
}

// Reversals count as negative: a payment of 500 and a reversal of 200 leave 300. TRUNC lets in
// payments made later today, as :HOJE is midnight.
double ValorPagoSemModalidade(hostdb::Session& s, const QVariant& titulo) {
    return s.scalar("SELECT NVL(SUM(CASE WHEN NVL(ESTORNO, 0) <> 0 THEN -VALOR ELSE VALOR END), 0) "
                    "  FROM KARVO_FIN.PAGAMENTO_TITULO "
                    " WHERE SEQUENCIAL_TITULO_PAGAR = :T AND ID_TITULO_PAGAR_MODALIDADE IS NULL "
                    "   AND TRUNC(DATA) <= :HOJE",
                    {{"T", titulo}, {"HOJE", hoje()}})
        .toDouble();
}

// With a net value of 1000 and 300 paid outside a modality, the wallet is 700. The early return
// keeps a settled title at 0, where subtracting its payments would go negative. Rounding to cents
// removes the residue of the subtraction.
double ValorCarteira(hostdb::Session& s, const QVariant& titulo) {
    const double liquido = ValorLiquidoHoje(s, titulo);
    if (liquido == 0) return 0;
    return std::round((liquido - ValorPagoSemModalidade(s, titulo)) * 100.0) / 100.0;
}

// The parentheses after NOT are needed because kRejeitada joins two conditions, and it expects the
// alias M. A row with no items yet is not rejected and counts. NVL on :EXCETO matters too:
// comparing with NULL would drop all rows.
double ValorEmModalidades(hostdb::Session& s, const QVariant& titulo, const QVariant& exceto) {
    return s.scalar(QStringLiteral("SELECT NVL(SUM(M.VALOR), 0) FROM KARVO_FIN.TITULO_PAGAR_MODALIDADE M "
                                   " WHERE M.SEQUENCIAL_TITULO_PAGAR = :T "
                                   "   AND M.ID_TITULO_PAGAR_MODALIDADE <> NVL(:EXCETO, -1) AND NOT (") +
                        QLatin1String(kRejeitada) + ")",
                    {{"T", titulo}, {"EXCETO", exceto}})
        .toDouble();
}

// One item without an 'R' is enough to hold the row, including an item still unanswered, which NVL
// turns into a blank. A null id, a row not yet saved, is free.
bool LinhaComprometida(hostdb::Session& s, const QVariant& idModalidade) {
    if (idModalidade.isNull()) return false;
    return s.scalar("SELECT COUNT(*) FROM KARVO_FIN.PAGAMENTO_TITULO WHERE ID_TITULO_PAGAR_MODALIDADE = :M",
                    {{"M", idModalidade}})
                   .toInt() > 0 ||
           s.scalar("SELECT COUNT(*) FROM KARVO_FIN.ITEM_PAGAMENTO_ELETRONICO "
                    " WHERE ID_TITULO_PAGAR_MODALIDADE = :M AND NVL(RETORNO, ' ') <> 'R'",
                    {{"M", idModalidade}})
                   .toInt() > 0;
}

}  // namespace payables::modalidade
