/*
 * Closes and releases a settlement, with the checks the screen runs around either step. Each check
 * reads the database and returns a text or a flag. Closing and releasing both go through
 * mudaEncerrado, which looks at the current state, posts the webhook and then changes the flag in
 * emTransacao. Closing also writes the missing NF-e rows there, so the flag and those rows stand
 * or fall together. emTransacao lets the same steps run alone or inside a transaction the caller
 * has already opened.
 */
#include "billing/closing/encerramento_acerto.h"

#include "billing/closing/acerto_pecuarista.h"
#include "billing/posting/acerto_valores.h"

#include <hostdb/hostdb.h>

#include <QLocale>

#include <cmath>
#include <vector>

namespace billing {

namespace {

// NULL counts as 0, so a scalar that finds no row also reads as 0 in the checks below.
double n(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
// Rounds to cents, halves away from zero: 33.333 gives 33.33.
double arredonda(double v) { return std::round(v * 100.0) / 100.0; }
// Brazilian format with two decimals: 1234.5 gives 1.234,50.
QString dinheiro(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

// The columns are read by position, so their order must match the reading loop in
// ValidaCaixaDisponivel. PARCELA is what the purchase order planned for the same payment form and
// day: the fixed instalment, or the percentage of the order when the instalment is null or 0. An
// order of 10000.00 with 30 percent and no instalment gives 3000.00. ORDER BY matters too, because
// the check uses up the cash line by line.
const char* const kLinhasCaixa =
    "SELECT FP.VALOR,\n"
    "       (SELECT NVL(SUM(D.VALOR_TOTAL), 0) FROM KARVO_PEC.ACERTO_DEVOLUCAO D WHERE D.ID_ACERTO = A.ID_ACERTO)\n"
    "           VALOR_DEVOLUCAO,\n"
    "       NVL(A.VALOR_LIQUIDO, 0) VALOR_ACERTO, NVL(A.VALOR_FUNRURAL, 0) VALOR_FUNRURAL,\n"
    "       OC.VALOR_TOTAL VALOR_ORDEM_COMPRA,\n"
    "       NVL((SELECT SUM(C.CAIXA_DISPONIVEL) FROM KARVO_PEC.ALCADA_COMPRA_DIARIA C\n"
    "             WHERE C.CODIGO_EMPRESA = OC.CODIGO_EMPRESA AND TRUNC(C.DATA) = TRUNC(FP.DATA)), 0)\n"
    "           CAIXA_DISPONIVEL_ATUAL,\n"
    "       (SELECT NVL(SUM(DECODE(NVL(O.VALOR_PARCELA, 0), 0, OC.VALOR_TOTAL * O.PORCENTAGEM / 100,\n"
    "                              O.VALOR_PARCELA)), 0)\n"
    "          FROM KARVO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA O\n"
    "         WHERE O.ID_ORDEM_COMPRA_GADO = OC.ID_ORDEM_COMPRA_GADO\n"
    "           AND O.CODIGO_FORMA_PAGAMENTO = FP.CODIGO_FORMA_PAGAMENTO\n"
    "           AND TRUNC(O.DATA) = TRUNC(FP.DATA)) PARCELA\n"
    "  FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO FP\n"
    "  JOIN KARVO_PEC.ACERTO A ON A.ID_ACERTO = FP.ID_ACERTO\n"
    "  JOIN KARVO_PEC.ORDEM_COMPRA_GADO OC ON OC.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO\n"
    " WHERE FP.ID_ACERTO = :id_acerto\n"
    "   AND FP.SITUACAO_PAGAMENTO = 'C'\n"
    "   AND OC.CODIGO_EMPRESA = :codigo_empresa\n"
    " ORDER BY FP.DATA, FP.ID_ACERTO_FORMA_PAGAMENTO";

// `passo` in a transaction of its own, or inside the caller's back to the
// savepoint `marca` on failure; `confirmaAberta` commits the caller's too.
template <class F>
auto emTransacao(hostdb::Session& s, const char* marca, bool confirmaAberta, F&& passo) {
    // Read once before the savepoint or the begin, since afterwards a transaction is open in both
    // cases and the two could not be told apart.
    const bool aberta = s.inTransaction();
    if (aberta)
        s.execute(QStringLiteral("SAVEPOINT ") + QLatin1String(marca));
    else
        s.begin();
    // The savepoint and the begin stand outside the try, so a failure to open leaves through its
    // own exception and undoes nothing.
    try {
        // The step has to return a value; a void one would not compile here.
        auto r = passo();
        // The state is asked again because the step may have ended the transaction itself. A
        // transaction opened here is committed; the caller's is committed just when confirmaAberta
        // is set.
        if (s.inTransaction() && (!aberta || confirmaAberta)) s.commit();
        return r;
    } catch (...) {
        // Inside a caller's transaction the work since the savepoint is undone, while the caller's
        // earlier changes stay pending for it to commit or roll back.
        if (aberta)
            s.execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + QLatin1String(marca));
        else if (s.inTransaction())
            s.rollback();
        // The exception goes on to the caller after the undo, so a failure is not mistaken for a
        // false result.
        throw;
    }
}

// Posts the webhook, then changes the flag; inside the caller's transaction
// a failure goes back to a savepoint only. The peer is awaited before
// anything is written, so no other clerk waits on this session's write lock
// meanwhile; a flag changed by another clerk in between is not changed again.
bool mudaEncerrado(hostdb::Session& s, double idAcerto, const QString& sql, int de, const char* operacao,
                   const QString& depois = {}, bool geraNFe = false) {
    // A settlement that is missing or not in state `de` ends here with false, before the webhook
    // is prepared or a transaction opened.
    if (s.scalar(QStringLiteral("SELECT 1 FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :id_acerto AND ENCERRADO = :de"),
                 {{"id_acerto", idAcerto}, {"de", de}})
            .isNull())
        return false;
    // The id passes through qint64 to become plain digits; a double turned straight into text
    // could come out in exponent form.
    EnviaWebhookAcerto(s, PreparaWebhookAcerto(s, QString::number(qint64(idAcerto)), QString::fromLatin1(operacao)));
    // With true as third argument, a successful change also commits whatever the caller had
    // pending in its open transaction.
    return emTransacao(s, "ENCERRAMENTO_ACERTO", true, [&] {
        // The UPDATE repeats the state in its WHERE, so the row count tells whether this session
        // made the change. With 0 rows neither the follow-up statement nor the NF-e step runs, and
        // the result is false.
        const int linhas = s.execute(sql, {{"id_acerto", idAcerto}});
        if (linhas > 0 && !depois.isEmpty()) s.execute(depois, {{"id_acerto", idAcerto}});
        // Runs inside the transaction opened above, so GeraNFeAcerto sets a savepoint of its own
        // and does not commit. If it throws, the flag change is undone as well.
        if (linhas > 0 && geraNFe) GeraNFeAcerto(s, idAcerto);
        return linhas > 0;
    });
}

}  // namespace

// Spreads returns and funrural over the payment lines, then takes each line's net value from the
// available cash in date order. The first line that does not fit gives the warning.
QString ValidaCaixaDisponivel(hostdb::Session& s, double idAcerto, const QVariant& empresa) {
    // A company without a parameter row reads as 0 here, so the check is off for it as well.
    if (n(s.scalar(QStringLiteral("SELECT NVL(ATIVA_ALCADA_COMPRA, 0) FROM KARVO_PEC.PARAMETROS "
                                  " WHERE CODIGO_EMPRESA = :e"),
                   {{"e", empresa}})) != 1)
        return {};
    struct Linha {
        double valor, devolucao, acerto, funrural, ordem, atual, caixa;
    };
    // `caixa` is the day's available cash plus the planned parcel, columns 5 and 6 of the query.
    // `atual` keeps the cash without the parcel, for the message.
    std::vector<Linha> ls;
    auto q = s.prepare(QString::fromUtf8(kLinhasCaixa));
    q->bind("id_acerto", idAcerto);
    q->bind("codigo_empresa", empresa);
    q->execute();
    while (q->next())
        ls.push_back({n(q->value(0)), n(q->value(1)), n(q->value(2)), n(q->value(3)), n(q->value(4)), n(q->value(5)),
                      n(q->value(5)) + n(q->value(6))});
    // Without payment lines there is nothing to compare, and the code below reads ls[0].
    if (ls.empty()) return {};

    // Returns and funrural spread over the lines by value; the rounding
    // difference comes off the first line's share.
    double soma = 0;
    for (const Linha& l : ls) soma += l.valor;
    std::vector<double> dev(ls.size()), fun(ls.size());
    double somaDev = 0, somaFun = 0;
    for (size_t i = 0; i < ls.size(); ++i) {
        // Lines of 600 and 400 with returns of 100 get 60 and 40. A total of 0 would divide by
        // zero, so the shares are then 0 and the correction below puts the whole amount on the
        // first line.
        dev[i] = soma == 0 ? 0 : arredonda(ls[i].valor / soma * ls[i].devolucao);
        fun[i] = soma == 0 ? 0 : arredonda(ls[i].valor / soma * ls[i].funrural);
        somaDev += dev[i];
        somaFun += fun[i];
    }
    // Three equal lines sharing 100.00 get 33.33 each, 99.99 in all. The difference of -0.01 is
    // subtracted from the first share, which becomes 33.34, and the shares add up again.
    dev[0] -= arredonda(somaDev - ls[0].devolucao);
    fun[0] -= arredonda(somaFun - ls[0].funrural);

    // The first line's cash is the starting balance and each accepted line lowers it. With 900 and
    // net lines of 531 and 354, 369 is left after the first and the second fits; with 800, 269 is
    // left and the second is refused.
    double disponivel = ls[0].caixa;
    for (size_t i = 0; i < ls.size(); ++i) {
        const double total = ls[i].valor - dev[i] - fun[i];
        // The small margin keeps binary rounding residue from refusing a line that uses the
        // balance exactly.
        if (total > disponivel + 1e-9)
            return QString::fromUtf8(
                       "Não foi possível encerrar o Acerto porque Valor do Acerto é maior que o Caixa "
                       "Disponível: \nValor Acerto   R$ ") +
                   dinheiro(ls[i].acerto) + QStringLiteral("\nValor Comprado R$ ") + dinheiro(ls[i].ordem) +
                   QString::fromUtf8("\nCaixa Disponivel\u00a0 R$ ") + dinheiro(ls[i].atual);
        disponivel -= total;
    }
    return {};
}

QString ApuracaoFechada(hostdb::Session& s, double idAcerto) {
    if (!LotesApuracaoFechada(s, idAcerto)) return {};
    return QString::fromUtf8(
        "Atenção! Operação não permitida, Data de Abate está fechada na Apuração do Mapa de "
        "Abate SIGSIF. Caso seja necessário reabra a apuração.!");
}

// Finds the electronic documents behind the typed notes and, for a legal person, behind the
// outgoing return note too. The join to NOTA_FISCAL leaves out notes without an electronic row, so
// those cannot block. ORDEM and SEQ fix the row order, which decides the warning when several
// documents block.
NotasAutorizadas VerificarNotasAutorizadas(hostdb::Session& s, int mensagem, double idAcerto) {
    auto q = s.prepare(QStringLiteral(
        "SELECT F.NUMERO_DOCUMENTO, F.ESPECIE, F.SERIE, F.SITUACAO FROM (\n"
        "  SELECT 1 ORDEM, X.ID_ACERTO_NOTA_FISCAL SEQ, X.SEQUENCIAL_NOTA_ENTRADA NOTA, 'E' ES\n"
        "    FROM KARVO_PEC.ACERTO_NOTA_FISCAL X JOIN KARVO_PEC.ACERTO A ON A.ID_ACERTO = X.ID_ACERTO\n"
        "   WHERE X.ID_ACERTO = :id_acerto AND NVL(A.ACERTO_PESSOA_JURIDICA, 0) = 0\n"
        "  UNION ALL\n"
        "  SELECT 2, X.ID_ACERTO_NOTA_FISCAL, X.SEQUENCIAL_NOTA_ENTRADA, 'E'\n"
        "    FROM KARVO_PEC.ACERTO_NOTA_FISCAL X JOIN KARVO_PEC.ACERTO A ON A.ID_ACERTO = X.ID_ACERTO\n"
        "   WHERE X.ID_ACERTO = :id_acerto AND NVL(A.ACERTO_PESSOA_JURIDICA, 0) = 1\n"
        "  UNION ALL\n"
        "  SELECT 3, 0, A.SEQ_NOTA_SAIDA_DEVOLUCAO, 'S' FROM KARVO_PEC.ACERTO A\n"
        "   WHERE A.ID_ACERTO = :id_acerto AND NVL(A.ACERTO_PESSOA_JURIDICA, 0) = 1) S\n"
        "  LEFT JOIN KARVO_MAT.NOTA_ENTRADA NE ON S.ES = 'E' AND NE.SEQUENCIAL_NOTA_ENTRADA = S.NOTA\n"
        "  JOIN KARVO_NFE.NOTA_FISCAL F\n"
        "    ON (S.ES = 'E' AND F.ID_NOTA_FISCAL = NE.ID_NOTA_FISCAL) OR (S.ES = 'S' AND F.SEQUENCIAL_NOTA_SAIDA = S.NOTA)\n"
        " ORDER BY S.ORDEM, S.SEQ"));
    q->bind("id_acerto", idAcerto);
    q->execute();
    // Any authorised, denied or cancelled document blocks, wherever it stands.
    NotasAutorizadas r;
    QString lista;
    const QString fim = QStringLiteral("\n\n");
    while (q->next()) {
        // Trimmed because a blank-padded value would match none of the comparisons below.
        const QString situacao = q->value(3).toString().trimmed();
        QString texto;
        if (situacao == QLatin1String("A"))
            texto = QString::fromUtf8(
                "Atenção! Operação não permitida. Para Liberar o Acerto, cancele as Notas "
                "Fiscais, pois as mesmas estão Autorizadas!");
        else if (situacao == QLatin1String("G"))
            texto = QString::fromUtf8("Atenção! Operação não permitida. Existem notas denegadas!");
        else if (situacao == QLatin1String("C"))
            texto = QString::fromUtf8("Atenção! Operação não permitida. Existem notas canceladas!");
        // The first blocking row fixes the text; later ones just add to the list. With an
        // authorised document first and a cancelled one second, the authorised warning is shown.
        if (!texto.isEmpty() && !r.bloqueia) {
            r.bloqueia = true;
            r.texto = texto + fim;
        }
        // Each document found is listed, including those whose state does not block.
        lista += QStringLiteral("Numero Documento: ") + q->value(0).toString() + QString::fromUtf8(" Espécie: ") +
                 q->value(1).toString() + QString::fromUtf8(" Série: ") + q->value(2).toString() + QLatin1Char('\n');
    }
    // The list is added just for mensagem 1; any other value gives the warning alone.
    if (r.bloqueia && mensagem == 1) r.texto += lista;
    return r;
}

// MAX makes one row with the right enough when several employees share the user name. An unknown
// user yields NULL, which reads as 0, and so has no right.
bool PodeLiberarAcerto(hostdb::Session& s, const QString& usuario) {
    return n(s.scalar(QStringLiteral("SELECT MAX(NVL(LIBERAR_ACERTO, 0)) FROM KARVO_RH.FUNCIONARIO "
                                     " WHERE UPPER(USERNAME) = UPPER(:usuario)"),
                      {{"usuario", usuario.trimmed()}})) == 1;
}

namespace {

// The settlement's own notes without an NF-e row: its entry notes (unless a
// legal person's, typed from the rancher's), its return notes; only notes not
// cancelled, of the electronic kind ("NFE") or of a company that issues NF-e.
const char* const kNotasSemNFe = R"(
SELECT X.ORIGEM, X.SEQUENCIAL
  FROM (SELECT 'FE' ORIGEM, NE.SEQUENCIAL_NOTA_ENTRADA SEQUENCIAL, NE.ESPECIE, NE.SITUACAO, NE.CODIGO_EMPRESA,
               NE.ID_NOTA_FISCAL, 1 ORDEM
          FROM KARVO_PEC.ACERTO A, KARVO_MAT.NOTA_ENTRADA NE
         WHERE A.ID_ACERTO = :id_acerto AND NVL(A.ACERTO_PESSOA_JURIDICA, 0) = 0
           AND (NE.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA
                OR NE.SEQUENCIAL_NOTA_ENTRADA IN (SELECT AN.SEQUENCIAL_NOTA_ENTRADA FROM KARVO_PEC.ACERTO_NOTA_FISCAL AN
                                                   WHERE AN.ID_ACERTO = A.ID_ACERTO AND AN.TIPO_NOTA = 'F'))
        UNION
        SELECT 'DE', NE.SEQUENCIAL_NOTA_ENTRADA, NE.ESPECIE, NE.SITUACAO, NE.CODIGO_EMPRESA, NE.ID_NOTA_FISCAL, 2
          FROM KARVO_PEC.ACERTO A, KARVO_MAT.NOTA_ENTRADA NE
         WHERE A.ID_ACERTO = :id_acerto AND NE.SEQUENCIAL_NOTA_ENTRADA = A.SEQ_NOTA_ENTRADA_DEVOLUCAO
        UNION
        SELECT 'DV', NS.SEQUENCIAL_NOTA_SAIDA, NS.ESPECIE, NS.SITUACAO, NS.CODIGO_EMPRESA,
               (SELECT MAX(F.ID_NOTA_FISCAL) FROM KARVO_NFE.NOTA_FISCAL F
                 WHERE F.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA), 3
          FROM KARVO_PEC.ACERTO A, KARVO_MAT.NOTA_SAIDA NS
         WHERE A.ID_ACERTO = :id_acerto AND NS.SEQUENCIAL_NOTA_SAIDA = A.SEQ_NOTA_SAIDA_DEVOLUCAO) X
 WHERE NVL(X.SITUACAO, ' ') <> 'C'
   AND NOT EXISTS (SELECT 1 FROM KARVO_NFE.NOTA_FISCAL F WHERE F.ID_NOTA_FISCAL = X.ID_NOTA_FISCAL)
   AND (UPPER(TRIM(X.ESPECIE)) = 'NFE'
        OR (SELECT MAX(NVL(P.UTILIZA_NFE, 0)) FROM KARVO_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = X.CODIGO_EMPRESA) = 1)
 ORDER BY X.ORDEM, X.SEQUENCIAL)";

}  // namespace

// Returns how many notes were handled; an error in any of them undoes them all.
int GeraNFeAcerto(hostdb::Session& s, double idAcerto) {
    std::vector<std::pair<QString, QVariant>> notas;
    {
        // The notes are read into a list first, because the procedures below write the rows whose
        // absence this query tests.
        auto q = s.prepare(QString::fromUtf8(kNotasSemNFe));
        q->bind("id_acerto", idAcerto);
        q->execute();
        while (q->next()) notas.emplace_back(q->value(0).toString(), q->value(1));
    }
    // Leaves before a transaction or savepoint is opened.
    if (notas.empty()) return 0;
    // With false, a caller's open transaction is not committed here; when closing a settlement,
    // mudaEncerrado does that.
    return emTransacao(s, "NFE_ACERTO", false, [&] {
        for (const auto& [origem, seq] : notas) {
            s.execute(QStringLiteral("BEGIN KARVO_NFE.PKG_NOTA_FISCAL.GERAR_NFE(:s, :o, 1); END;"),
                      {{"s", seq}, {"o", origem}});
            // The items need the id of the header just written. For origin DV it is found through
            // the outgoing note's number, MAX taking the latest id if there are several; the other
            // origins read it from the entry note.
            const QVariant id = s.scalar(
                origem == QLatin1String("DV")
                    ? QStringLiteral("SELECT MAX(ID_NOTA_FISCAL) FROM KARVO_NFE.NOTA_FISCAL WHERE SEQUENCIAL_NOTA_SAIDA = :s")
                    : QStringLiteral("SELECT ID_NOTA_FISCAL FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :s"),
                {{"s", seq}});
            s.execute(QStringLiteral("BEGIN KARVO_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE(:n); END;"), {{"n", id}});
        }
        return int(notas.size());
    });
}

// Goes from 0 to 1. A NULL in ENCERRADO matches neither 0 nor 1, so such a settlement can be
// neither closed nor released here.
bool EncerraAcerto(hostdb::Session& s, double idAcerto) {
    return mudaEncerrado(s, idAcerto,
                         QStringLiteral("UPDATE KARVO_PEC.ACERTO SET ENCERRADO = 1 "
                                        " WHERE ID_ACERTO = :id_acerto AND ENCERRADO = 0"),
                         0, "I", {}, true);
}

// Goes from 1 to 0. The second statement clears USO_INTERNO in the same transaction, and just when
// the flag really changed.
bool LiberaAcerto(hostdb::Session& s, double idAcerto) {
    return mudaEncerrado(s, idAcerto,
                         QStringLiteral("UPDATE KARVO_PEC.ACERTO SET ENCERRADO = 0 "
                                        " WHERE ID_ACERTO = :id_acerto AND ENCERRADO = 1"),
                         1, "D",
                         QStringLiteral("UPDATE KARVO_MAT.NOTA_ENTRADA SET USO_INTERNO = NULL "
                                        " WHERE SEQUENCIAL_NOTA_ENTRADA = (SELECT SEQUENCIAL_NOTA_ENTRADA "
                                        "   FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :id_acerto)"));
}

// Calling it again for a note that already has a discount does nothing.
void CalculaTFSA(hostdb::Session& s, const QVariant& empresa, const QVariant& notaEntrada, int tfsaUtiliza) {
    if (tfsaUtiliza != 1) return;
    if (n(s.scalar(QStringLiteral("SELECT NVL(DESCONTO_TFSA, 0) FROM KARVO_MAT.NOTA_ENTRADA "
                                  " WHERE SEQUENCIAL_NOTA_ENTRADA = :n"),
                   {{"n", notaEntrada}})) != 0)
        return;
    // The block commits by itself, which also commits anything pending on this session. Call it
    // once the surrounding work may be kept.
    s.execute(QStringLiteral("BEGIN KARVO_PEC.PKG_ACERTO.CALCULAR_TFSA(:n, :e); COMMIT; END;"),
              {{"n", notaEntrada}, {"e", empresa}});
}

}  // namespace billing
