/*
 * Runs the closing steps of a manual outgoing note by calling database packages and reading back
 * what they left in the tables. The functions share no state beyond the session they are given,
 * and they pass the note's key as a bind variable. Issuing the e-document needs a fixed order: the
 * note's row first, then its items, then the id the package stored. Only the cancellation opens a
 * transaction here; the other functions leave the commit to their caller.
 */
#include "invoices/closing/fechamento_nota_avulsa.h"

#include "invoices/rules/nota_avulsa_regras.h"

#include <vector>

namespace invoices {

using hostdb::Params;

// The package call returns nothing; its findings are rows in NOTA_SAIDA_DIVERGENCIA, so the count
// has to follow the call. A note with three divergence rows gives 3, and 0 means that it may be
// closed.
int ValidaNotaAvulsa(hostdb::Session& s, const QVariant& nota) {
    s.execute(QStringLiteral("BEGIN /*PRG#4488*/ KARVO_MAT.PKG_NOTA_SAIDA.VALIDAR_NOTA_AVULSA(:N); END;"),
              {{QStringLiteral("N"), nota}});
    return s
        .scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_MAT.NOTA_SAIDA_DIVERGENCIA WHERE SEQUENCIAL_NOTA_SAIDA = :N"),
                {{QStringLiteral("N"), nota}})
        .toInt();
}

QVariant GeraNFeNotaAvulsa(hostdb::Session& s, const QVariant& nota) {
    const Params n{{QStringLiteral("N"), nota}};
    // A note without an e-document joins to no row and reads as an empty text, and a document
    // without a status reads as 'D'. Both go on to the generation below, while a status such as
    // 'A' returns the id already on the note.
    const QString situacao =
        s.scalar(QStringLiteral("SELECT NVL(F.SITUACAO, 'D') FROM KARVO_MAT.NOTA_SAIDA NS, KARVO_NFE.NOTA_FISCAL F "
                                "WHERE NS.SEQUENCIAL_NOTA_SAIDA = :N AND F.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL"),
                 n)
            .toString();
    if (!situacao.isEmpty() && situacao != QLatin1String("D"))
        return s.scalar(QStringLiteral("SELECT ID_NOTA_FISCAL FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N"),
                        n);
    s.execute(QStringLiteral("BEGIN /*PRG#4488*/ KARVO_NFE.PKG_NOTA_FISCAL.GERAR_NFE(:N, 'A', 1); END;"), n);
    // The item keys are collected first, and the query goes out of scope before the item package
    // runs, so no cursor stays open on the items while they are processed.
    std::vector<QVariant> itens;
    {
        auto q = s.prepare(QStringLiteral("SELECT SEQUENCIAL_ITEM_NOTA_SERVICO FROM KARVO_MAT.ITEM_NOTA_SERVICO "
                                          "WHERE SEQUENCIAL_NOTA_SAIDA = :N ORDER BY SEQUENCIAL_ITEM_NOTA_SERVICO"));
        q->bind(QStringLiteral("N"), nota);
        q->execute();
        while (q->next()) itens.push_back(q->value(0));
    }
    for (const QVariant& i : itens)
        s.execute(QStringLiteral("BEGIN /*PRG#4488*/ KARVO_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE(:I, 'A', 1); END;"),
                  {{QStringLiteral("I"), i}});
    // The id is read again because a note that had no document got its id from the GERAR_NFE call
    // above.
    return s.scalar(QStringLiteral("SELECT ID_NOTA_FISCAL FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N"), n);
}

// A Null in any of the four keys matches no row, as SQL equality with NULL is not true, and the
// function then returns 0.
int AutorizaNFeForaSistema(hostdb::Session& s, const NotaNFe& nota) {
    return s.execute(QStringLiteral("UPDATE /*PRG#4488*/ KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'A' "
                                    "WHERE SEQUENCIAL_NOTA = :N AND SERIE = :SERIE AND CODIGO_EMPRESA = :EMPRESA "
                                    "AND NUMERO_DOCUMENTO = :NUMERO AND TIPO_DOCUMENTO = 1"),
                     {{QStringLiteral("N"), nota.sequencialNotaSaida},
                      {QStringLiteral("SERIE"), nota.serie},
                      {QStringLiteral("EMPRESA"), nota.codigoEmpresa},
                      {QStringLiteral("NUMERO"), nota.notaSaida}});
}

void RateiaFreteNota(hostdb::Session& s, const QVariant& nota) {
    s.execute(QStringLiteral("BEGIN /*PRG#4488*/ KARVO_MAT.PKG_ITEM_NOTA_SERVICO.RATEIO_VALOR_FRETE(:N); END;"),
              {{QStringLiteral("N"), nota}});
}

QString JustificativaCancelamento() { return QString::fromUtf8("Erro na Digitação da Nota Fiscal"); }

void CancelaNFeSistema(hostdb::Session& s, const QVariant& id, const QDateTime& data) {
    NumaTransacao(s, [&] {
        // Both calls travel in one block, so the acting user is set in the same database session
        // just before the cancellation. The last three binds are passed as Null.
        s.execute(QStringLiteral("BEGIN /*PRG#4488*/ KARVO.PKG_KARVO.SET_USUARIO(USER); "
                                 "KARVO_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE(:id_nota_fiscal, :reimprime_nota, "
                                 ":justificativa, :data_cancelamento, :motivo_cancelamento, :id_recepcao_fisica, "
                                 ":sequencia_pedido_destino); END;"),
                  {{QStringLiteral("id_nota_fiscal"), id},
                   {QStringLiteral("reimprime_nota"), 0},
                   {QStringLiteral("justificativa"), JustificativaCancelamento()},
                   {QStringLiteral("data_cancelamento"), data},
                   {QStringLiteral("motivo_cancelamento"), QVariant()},
                   {QStringLiteral("id_recepcao_fisica"), QVariant()},
                   {QStringLiteral("sequencia_pedido_destino"), QVariant()}});
    });
}

}  // namespace invoices
