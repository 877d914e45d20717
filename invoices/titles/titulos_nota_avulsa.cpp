/*
 * Deletes a receivable title of a manual note and compares the sum of a note's titles with its
 * total. Both functions work on the caller's session and keep no state between calls. Refusals
 * leave as a RecusaNota exception, while a mismatch of totals is only returned as text for the
 * caller to show.
 */
#include "invoices/titles/titulos_nota_avulsa.h"

#include "invoices/rules/nota_avulsa_regras.h"

#include <data/format.h>

namespace invoices {

void ExcluiTituloNota(hostdb::Session& s, const QVariant& titulo) {
    const hostdb::Params t{{QStringLiteral("T"), titulo}};
    // The receipt of a settled title would go with it.
    if (!s.scalar(QStringLiteral("SELECT DATA_BAIXA FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T"),
                  t)
             .isNull())
        throw RecusaNota(RecusaNota::Tipo::Aviso,
                         QString::fromUtf8("A exclusão do título não será permitida, pois ele já foi baixado."));
    NumaTransacao(s, [&] {
        // The links go first, so no link row is left naming a title that is gone.
        s.execute(QStringLiteral("DELETE /*PRG#4488*/ FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER "
                                 "WHERE SEQUENCIAL_TITULO_RECEBER = :T"),
                  t);
        s.execute(QStringLiteral("DELETE /*PRG#4488*/ FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T"),
                  t);
    });
}

std::optional<QString> AvisoTotalTitulos(hostdb::Session& s, const QVariant& nota, const QVariant& valorTotal) {
    // NVL turns the sum of a note without titles into 0, so such a note still gets the warning
    // when its total is not zero.
    const double soma = s.scalar(QStringLiteral("SELECT NVL(SUM(T.VALOR), 0) FROM KARVO_FIN.TITULO_RECEBER T, "
                                                "KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER R "
                                                "WHERE R.SEQUENCIAL_NOTA_SAIDA = :N "
                                                "AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER"),
                                 {{QStringLiteral("N"), nota}})
                             .toDouble();
    const QString formato = QStringLiteral("##,###,###,##0.00");
    const QString textoSoma = ::FormatFloat(formato, soma);
    const QString textoTotal = ::FormatFloat(formato, valorTotal.toDouble());
    // Comparing the formatted texts ignores differences too small to be displayed: 1500.00 and
    // 1500.004 agree, 1500.00 and 1500.01 do not.
    if (textoSoma == textoTotal) return std::nullopt;
    return QString::fromUtf8("AVISO: O valor total das duplicatas ( %1 ) não confere com o total da nota ( %2 ) !")
        .arg(textoSoma, textoTotal);
}

}  // namespace invoices
