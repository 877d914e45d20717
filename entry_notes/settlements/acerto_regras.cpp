/*
 * Holds the calculations and look-ups behind a payment line; they keep no state between calls.
 * LeFormaPagamento reads the form, and its days then feed both VencimentoDaForma and
 * EmpenhoDaForma.
 */
#include "entry_notes/settlements/acerto_regras.h"

#include <cfenv>
#include <cmath>

namespace entry_notes::acerto {

// 0.125 to 2 decimals becomes 12.5, then 12, giving 0.12; 0.135 becomes 13.5, then 14, giving
// 0.14.
double Redonda(double valor, unsigned char casas) {
    const double escala = std::pow(10.0, casas);
    // A product such as 0.125 * 100 may land a hair off the half; cents are decided on the printed digits.
    const double x = std::round(valor * escala * 1e6) / 1e6;
    // nearbyint follows the current rounding mode, so half-to-even is set for this call and the
    // former mode restored for other code.
    const int modo = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(x);
    std::fesetround(modo);
    return r / escala;
}

FormaPagamento LeFormaPagamento(hostdb::Session& s, const QVariant& codigo) {
    FormaPagamento f;
    auto q = s.prepare("SELECT DESCRICAO, DIAS FROM KARVO_MAT.FORMA_PAGAMENTO WHERE CODIGO_FORMA_PAGAMENTO = :C");
    q->bind("C", codigo);
    q->execute();
    if (!q->next()) return f;
    f.existe = true;
    f.descricao = q->value(0).toString();
    if (!q->value(1).isNull()) f.dias = q->value(1).toInt();
    return f;
}

QString VencimentoDaForma(const QDate& hoje, int dias) { return hoje.addDays(dias).toString("dd/MM/yyyy"); }

QVariant EmpenhoDaForma(bool compraTransferencia, std::optional<int> dias, const QVariant& empenhoTransferencia,
                        const QVariant& empenhoPrazo, const QVariant& empenhoVista) {
    if (compraTransferencia) return empenhoTransferencia;
    // 10 days still take the cash item, 11 the term item; a form without days counts as cash.
    return dias && *dias > 10 ? empenhoPrazo : empenhoVista;
}

std::optional<QString> LinhaComTituloPago(hostdb::Session& s, const QVariant& titulo) {
    if (titulo.isNull()) return std::nullopt;
    const QVariant pago = s.scalar(
        "SELECT KARVO_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_PAGAR, SYSDATE) + "
        "       DECODE(T.DATA_BAIXA, NULL, 0, 1) FROM KARVO_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :T",
        {{"T", titulo}});
    // The query adds 1 when DATA_BAIXA is set, so a title closed with nothing paid is refused too.
    // Null means that no such title exists, and the line may change.
    if (pago.isNull() || pago.toDouble() <= 0) return std::nullopt;
    return QString::fromUtf8("O título a pagar desta forma de pagamento já foi pago: a linha não pode ser alterada "
                             "nem excluída!");
}

}  // namespace entry_notes::acerto
