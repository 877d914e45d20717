/*
 * Turns open titles into rows of WORK_RECEBIMENTO, turns those rows into receipts, and takes
 * settlements back. LinhaPadrao computes a row from a title and the parameters LeParametros read,
 * and InsereLinhaTrabalho stores it. GravaRecebimentoFatura and GravaMovimentoBancario read the
 * work table, not a LinhaTrabalho, so the table must be filled before either runs and edits made
 * to it in between count. GravaMovimentoBancario, CancelaBaixa and RetiraTituloMovimento run
 * inside emTransacao; the other writers neither begin nor commit, so their caller owns the
 * transaction.
 */
#include "receivables/settlement/rules/liquidacao.h"

#include <QRegularExpression>

#include <cmath>

namespace receivables::liquidacao {

namespace {

// Rounds to cents, halves away from zero. The 1e-9 nudge lifts values that binary storage leaves
// just below a half: 1.005 * 100 comes out as 100.49999999999999 and would round to 100, but with
// the nudge it rounds to 101, giving 1.01.
double centavos(double v) { return std::round(v * 100 + (v >= 0 ? 1e-9 : -1e-9)) / 100; }
// A Null flag counts as no, and so does a number other than 1.
bool sim(const QVariant& v) { return !v.isNull() && v.toInt() == 1; }

// An account of an amount: kept only while the amount is not 0.
QVariant contaSeValor(const QVariant& conta, double valor) { return valor == 0 ? QVariant() : conta; }

// Runs `corpo` in a transaction of its own when none is active; a failure
// rolls back whatever transaction is active and goes on to the caller.
template <class F>
auto emTransacao(hostdb::Session& s, bool confirma, F&& corpo) {
    // `confirma` also decides over a transaction the caller already had open: true commits it
    // along with the caller's earlier work, false leaves it open. With false, even a transaction
    // begun here stays open, and the caller must end it.
    if (!s.inTransaction()) s.begin();
    try {
        // A void body has no result to hold, so it needs its own branch; `auto r` would not
        // compile for it.
        if constexpr (std::is_void_v<decltype(corpo())>) {
            corpo();
            if (confirma) s.commit();
        } else {
            // The result is held until the commit is done, so a commit that throws reaches the
            // catch below and no result gets out.
            auto r = corpo();
            if (confirma) s.commit();
            return r;
        }
    } catch (...) {
        // The check avoids a rollback when the transaction is already gone by the time the error
        // arrives here.
        if (s.inTransaction()) s.rollback();
        throw;
    }
}

}  // namespace

// Blanks at the ends are trimmed before the test, so " 12804 " gives 12804, while "-5", "12.5" and
// an empty text give nullopt. Ten digits reach 9999999999, which is beyond a 32-bit int but fits a
// qlonglong, so the conversion cannot overflow.
std::optional<qlonglong> InteiroValido(const QString& texto) {
    static const QRegularExpression inteiro(QStringLiteral("^[0-9]{1,10}$"));
    const QString t = texto.trimmed();
    if (!inteiro.match(t).hasMatch()) return std::nullopt;
    return t.toLongLong();
}

// nullopt means the company has no row in PARAMETROS. Missing accounts alone do not cause it: the
// outer joins keep the row and NVL turns the absent number into 0, which CodigoConta later reads
// as no account.
std::optional<ParametrosRecebimento> LeParametros(hostdb::Session& s, const QVariant& empresa) {
    auto q = s.prepare(QStringLiteral(
        "SELECT NVL(A1.CONTA, 0), NVL(A2.CONTA, 0), NVL(D1.CONTA, 0), NVL(D2.CONTA, 0), "
        "       P.REC_ACRESCIMO1_MULTA, P.REC_ACRESCIMO1_MORA, P.REC_ACRESCIMO2_MULTA, P.REC_ACRESCIMO2_MORA, "
        "       P.REC_DESCONTO1_DESCONTO_ATE, P.REC_DESCONTO2_DESCONTO_ATE, "
        "       P.REC_DESCONTO1_ABATIMENTO, P.REC_DESCONTO2_ABATIMENTO "
        "  FROM KARVO_FIN.PARAMETROS P "
        "  LEFT JOIN KARVO_FIS.CONTA_CONTABIL A1 ON A1.CODIGO_CONTA_CONTABIL = P.REC_ACRESCIMO1 "
        "  LEFT JOIN KARVO_FIS.CONTA_CONTABIL A2 ON A2.CODIGO_CONTA_CONTABIL = P.REC_ACRESCIMO2 "
        "  LEFT JOIN KARVO_FIS.CONTA_CONTABIL D1 ON D1.CODIGO_CONTA_CONTABIL = P.REC_DESCONTO1 "
        "  LEFT JOIN KARVO_FIS.CONTA_CONTABIL D2 ON D2.CODIGO_CONTA_CONTABIL = P.REC_DESCONTO2 "
        " WHERE P.CODIGO_EMPRESA = :EMPRESA"));
    q->bind(QStringLiteral("EMPRESA"), empresa);
    q->execute();
    if (!q->next()) return std::nullopt;
    ParametrosRecebimento p;
    // The positions follow the SELECT list: 0 to 3 the accounts, 4 to 7 the fine and interest
    // flags, 8 and 9 the early discount, 10 and 11 the abatement. A column added in the middle
    // shifts those after it.
    p.contaAcrescimo1 = q->value(0);
    p.contaAcrescimo2 = q->value(1);
    p.contaDesconto1 = q->value(2);
    p.contaDesconto2 = q->value(3);
    p.acrescimo1Multa = sim(q->value(4));
    p.acrescimo1Mora = sim(q->value(5));
    p.acrescimo2Multa = sim(q->value(6));
    p.acrescimo2Mora = sim(q->value(7));
    p.desconto1Ate = sim(q->value(8));
    p.desconto2Ate = sim(q->value(9));
    p.desconto1Abatimento = sim(q->value(10));
    p.desconto2Abatimento = sim(q->value(11));
    return p;
}

LinhaTrabalho LinhaPadrao(const TituloAberto& t, const ParametrosRecebimento& p, const QDate& base, const QVariant& tipo,
                          bool devolucaoIntegral) {
    LinhaTrabalho l;
    l.titulo = t.chave;
    l.tipo = tipo;
    l.data = base;
    // Title, type and date are set above this exit, so a whole return still carries them while the
    // amounts and accounts keep their defaults.
    if (devolucaoIntegral) return l;
    l.liquido = centavos(t.valorAtualizado);
    l.bruto = centavos(t.valorAberto);
    l.contaAcrescimo1 = p.contaAcrescimo1;
    l.contaAcrescimo2 = p.contaAcrescimo2;
    l.contaDesconto1 = p.contaDesconto1;
    l.contaDesconto2 = p.contaDesconto2;
    // With diasAtraso at 0 or below, fine and interest are ignored even if the title brings them.
    // For a late title with a fine of 4.00 and interest of 1.50, both flagged for the first
    // addition, acrescimo1 becomes 5.50.
    if (t.diasAtraso > 0) {
        if (p.acrescimo1Multa) l.acrescimo1 += t.multa;
        if (p.acrescimo1Mora) l.acrescimo1 += t.mora;
        if (p.acrescimo2Multa) l.acrescimo2 += t.multa;
        if (p.acrescimo2Mora) l.acrescimo2 += t.mora;
    }
    // The discount date itself still earns the discount, and a title without a valid date gets
    // none. The percentage applies to the rounded gross: 200.00 at 5 gives 10.00.
    if (t.dataDesconto.isValid() && base <= t.dataDesconto) {
        const double d = l.bruto * t.desconto / 100;
        if (p.desconto1Ate) l.desconto1 += d;
        if (p.desconto2Ate) l.desconto2 += d;
    }
    // The abatement depends on neither lateness nor the discount date. It adds to an early
    // discount already in the same field: 10.00 plus 3.00 gives 13.00.
    if (p.desconto1Abatimento) l.desconto1 += t.abatimento;
    if (p.desconto2Abatimento) l.desconto2 += t.abatimento;
    // Rounding waits until the parts are summed: 1.004 + 1.004 gives 2.01, while rounding each
    // part first would give 2.00.
    l.acrescimo1 = centavos(l.acrescimo1);
    l.acrescimo2 = centavos(l.acrescimo2);
    l.desconto1 = centavos(l.desconto1);
    l.desconto2 = centavos(l.desconto2);
    return l;
}

// Searches accounts whose codigo_empresa is the given company, or is the codigo_empresa of a
// filial row that has the given company as codigo_empresa_filial. MIN makes the query return one
// row in either case: the lowest code when several accounts share the number, Null when none has
// it.
QVariant CodigoConta(hostdb::Session& s, const QVariant& numero, const QVariant& empresa) {
    // Null, blank and "0" leave without a query. The number is otherwise compared as trimmed text.
    if (numero.isNull() || numero.toString().trimmed().isEmpty() || numero.toString().trimmed() == QLatin1String("0"))
        return {};
    return s.scalar(QStringLiteral("SELECT MIN(CODIGO_CONTA_CONTABIL) FROM KARVO_FIS.CONTA_CONTABIL "
                                   " WHERE CONTA = :CONTA "
                                   "   AND (    (codigo_empresa = :EMPRESA) "
                                   "         OR (codigo_empresa IN (SELECT e.codigo_empresa "
                                   "                                  FROM karvo_fis.filial e "
                                   "                                 WHERE e.codigo_empresa_filial = :EMPRESA)))"),
                    {{QStringLiteral("CONTA"), numero.toString().trimmed()}, {QStringLiteral("EMPRESA"), empresa}});
}

// `movimento` and `cheque` go in as 1 unless the caller sets them; GravaMovimentoBancario later
// overwrites the movement key. OBSERVACAO is not filled by this insert.
void InsereLinhaTrabalho(hostdb::Session& s, const LinhaTrabalho& l, const QVariant& empresa) {
    // Resolves the number to a code, then drops the code when its amount is 0, so the column is
    // stored as Null. The test against 0 is exact, so amounts should arrive rounded to cents, as
    // LinhaPadrao leaves them.
    auto conta = [&](const QVariant& numero, double valor) {
        return contaSeValor(CodigoConta(s, numero, empresa), valor);
    };
    s.execute(QStringLiteral(
                  "INSERT INTO WORK_RECEBIMENTO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CHEQUE_PRE, "
                  "    SEQUENCIAL_TITULO_RECEBER, CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, "
                  "    ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA, CONTA_ACRESCIMO2, CONTA_DESCONTO1, "
                  "    CONTA_DESCONTO2) "
                  "VALUES (:MOV, :CHQ, :TIT, :CA1, :TIPO, :BRUTO, :LIQ, :A1, :A2, :D1, :D2, TRUNC(:DATA), :CA2, :CD1, :CD2)"),
              {{QStringLiteral("MOV"), l.movimento},
               {QStringLiteral("CHQ"), l.cheque},
               {QStringLiteral("TIT"), l.titulo},
               {QStringLiteral("CA1"), conta(l.contaAcrescimo1, l.acrescimo1)},
               {QStringLiteral("TIPO"), l.tipo},
               {QStringLiteral("BRUTO"), l.bruto},
               {QStringLiteral("LIQ"), l.liquido},
               {QStringLiteral("A1"), l.acrescimo1},
               {QStringLiteral("A2"), l.acrescimo2},
               {QStringLiteral("D1"), l.desconto1},
               {QStringLiteral("D2"), l.desconto2},
               {QStringLiteral("DATA"), QDateTime(l.data, QTime(0, 0))},
               {QStringLiteral("CA2"), conta(l.contaAcrescimo2, l.acrescimo2)},
               {QStringLiteral("CD1"), conta(l.contaDesconto1, l.desconto1)},
               {QStringLiteral("CD2"), conta(l.contaDesconto2, l.desconto2)}});
}

// Key 1 is emptied first, because rows left from an earlier call would otherwise be checked too.
// The new rows stay in the table after the call, so other code that uses key 1 must fill it anew.
// An empty `chaves` gives an empty result.
QStringList TitulosProibidos(hostdb::Session& s, const QVariant& tipo, const QVariantList& chaves) {
    s.execute(QStringLiteral("DELETE FROM KARVO.CLAUSULA_IN WHERE CHAVE = 1"));
    for (const QVariant& c : chaves)
        s.execute(QStringLiteral("INSERT INTO KARVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, :N)"), {{QStringLiteral("N"), c}});
    // A row in TIPO_BAIXA_ESPECIE_COBRANCA is a prohibition: a title comes back when its species
    // is listed together with this type. A title with a Null species does not join and therefore
    // counts as allowed.
    auto q = s.prepare(QStringLiteral(
        "SELECT DISTINCT tr.sequencial_titulo_receber, tb.codigo_tipo_baixa, tb.id_especie_cobranca, tr.numero_titulo "
        "  FROM KARVO_FIN.TITULO_RECEBER tr, KARVO_FIN.TIPO_BAIXA_ESPECIE_COBRANCA tb "
        " WHERE tb.id_especie_cobranca = tr.id_especie_cobranca "
        "   AND tb.codigo_tipo_baixa = :TIPO "
        "   AND tr.sequencial_titulo_receber IN (SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = 1) "
        " ORDER BY tr.numero_titulo"));
    q->bind(QStringLiteral("TIPO"), tipo.toString().trimmed());
    q->execute();
    QStringList numeros;
    while (q->next()) numeros << q->value(3).toString();
    return numeros;
}

QString MensagemProibidos(const QStringList& numeros) {
    return QString::fromUtf8("O tipo de baixa selecionado não é permitido para a espécie de cobrança do(s) título(s): ") +
           numeros.join(QStringLiteral(", ")) + QStringLiteral("!");
}

// The copy happens inside the database. Null amounts and accounts become 0, while type, date and
// remark are copied as they stand.
void GravaRecebimentoFatura(hostdb::Session& s, const QVariant& titulo) {
    const int n = s.execute(
        QStringLiteral("INSERT INTO KARVO_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, CONTA_ACRESCIMO1, "
                       "    CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, "
                       "    DATA, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2, OBSERVACAO) "
                       "SELECT SEQUENCIAL_TITULO_RECEBER, NVL(CONTA_ACRESCIMO1, 0), CODIGO_TIPO_BAIXA, "
                       "       NVL(VALOR_BRUTO, 0), NVL(VALOR_LIQUIDO, 0), NVL(ACRESCIMO1, 0), NVL(ACRESCIMO2, 0), "
                       "       NVL(DESCONTO1, 0), NVL(DESCONTO2, 0), DATA, NVL(CONTA_ACRESCIMO2, 0), "
                       "       NVL(CONTA_DESCONTO1, 0), NVL(CONTA_DESCONTO2, 0), OBSERVACAO "
                       "  FROM WORK_RECEBIMENTO WHERE SEQUENCIAL_TITULO_RECEBER = :T AND ROWNUM = 1"),
        {{QStringLiteral("T"), titulo}});
    // ROWNUM = 1 caps the copy at one row, so another count means the title has no work row. 1403
    // is Oracle's "no data found"; without this check a missing row would pass as a successful
    // settlement.
    if (n != 1)
        throw hostdb::Error(1403, QString::fromUtf8("Título %1 sem linha de recebimento").arg(titulo.toString()));
}

// VALOR is the net of the whole work table, with no filter, so the table must hold just the rows
// of this settlement. Two rows with nets of 100.00 and 50.00 give one movement of 150.00 and two
// receipts.
QVariant GravaMovimentoBancario(hostdb::Session& s, const MovimentoBanco& m) {
    return emTransacao(s, true, [&] {
        const QVariant chave =
            m.chave.isNull() ? s.scalar(QStringLiteral("SELECT KARVO_FIN.SQ_MOVIMENTO_BANCARIO.NEXTVAL FROM DUAL")) : m.chave;
        const QVariant total = s.scalar(QStringLiteral("SELECT NVL(SUM(VALOR_LIQUIDO), 0) FROM WORK_RECEBIMENTO"));
        const QVariant data = QDateTime(m.data, QTime(0, 0));
        // The movement goes in before its receipts, since they refer to it by key.
        s.execute(QStringLiteral("INSERT INTO KARVO_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, "
                                 "    SEQUENCIAL_CONTA_CORRENTE, DATA, CODIGO_HISTORICO, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, "
                                 "    ORIGEM, VALOR, CODIGO_EMPRESA) "
                                 "VALUES (:K, :CONTA, TRUNC(:DATA), :HIST, :ESP, :DOC, 'R', ROUND(:VALOR, 2), :EMPRESA)"),
                  {{QStringLiteral("K"), chave},
                   {QStringLiteral("CONTA"), m.contaCorrente},
                   {QStringLiteral("DATA"), data},
                   {QStringLiteral("HIST"), m.historico},
                   {QStringLiteral("ESP"), m.especie},
                   {QStringLiteral("DOC"), m.documento},
                   {QStringLiteral("VALOR"), total},
                   {QStringLiteral("EMPRESA"), m.empresa}});
        // Without a WHERE, all work rows take the movement's key and date, replacing dates the
        // rows had of their own. This must come before the SELECT below, which carries both
        // columns into the receipts.
        s.execute(QStringLiteral("UPDATE work_recebimento "
                                 "SET work_recebimento.sequencial_movimento_bancario = :movimento, "
                                 "    work_recebimento.data = :data"),
                  {{QStringLiteral("movimento"), chave}, {QStringLiteral("data"), data}});
        auto q = s.prepare(QStringLiteral(
            "SELECT SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, "
            "       VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA, CONTA_ACRESCIMO2, "
            "       CONTA_DESCONTO1, CONTA_DESCONTO2 FROM WORK_RECEBIMENTO ORDER BY SEQUENCIAL_TITULO_RECEBER"));
        q->execute();
        // The rows are read into memory first, so the inserts start only after the fetch has
        // ended.
        std::vector<std::vector<QVariant>> linhas;
        while (q->next()) {
            std::vector<QVariant> l;
            for (int i = 0; i < 14; ++i) l.push_back(q->value(i));
            linhas.push_back(std::move(l));
        }
        // These names must keep the order of the SELECT columns above, since the loop pairs them
        // by index.
        static const char* const nomes[] = {"MOV", "TIT", "CA1", "TIPO", "BRUTO", "LIQ", "A1",
                                            "A2",  "D1",  "D2",  "DATA", "CA2",   "CD1", "CD2"};
        for (const auto& l : linhas) {
            hostdb::Params p;
            for (int i = 0; i < 14; ++i) {
                QVariant v = l[size_t(i)];
                // Position 10 is DATA, which is left alone because 0 is not a date.
                if (i != 10 && v.isNull()) v = 0;  // numbers: an empty account is 0
                p.emplace_back(QString::fromLatin1(nomes[i]), v);
            }
            s.execute(QStringLiteral(
                          "INSERT INTO KARVO_FIN.RECEBIMENTO_TITULO(SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER,"
                          "CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO,"
                          "ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA, CONTA_ACRESCIMO2,"
                          "CONTA_DESCONTO1, CONTA_DESCONTO2) VALUES(:MOV, :TIT, :CA1, :TIPO, :BRUTO, :LIQ, :A1, :A2, "
                          ":D1, :D2, :DATA, :CA2, :CD1, :CD2)"),
                      p);
        }
        return chave;
    });
}

// The first non-zero key wins in this order, so a row with both a title and a movement key is a
// Fatura. Null converts to 0: Null, 57, Null gives Movimento, and three empty keys give Conversao.
Tipo TipoDaLinha(const QVariant& titulo, const QVariant& movimento, const QVariant& cheque) {
    if (titulo.toLongLong() != 0) return Tipo::Fatura;
    if (movimento.toLongLong() != 0) return Tipo::Movimento;
    if (cheque.toLongLong() != 0) return Tipo::Cheque;
    return Tipo::Conversao;
}

// `chave` is read according to `tipo`: for Fatura it is the receipt's own key, not the title's;
// otherwise it is the movement, cheque or conversion key. In the delete branches a key that
// matches no row is not reported.
void CancelaBaixa(hostdb::Session& s, Tipo tipo, const QVariant& chave, bool devolucao) {
    emTransacao(s, !devolucao, [&] {
        switch (tipo) {
        case Tipo::Fatura:
            s.execute(QStringLiteral("delete from karvo_fin.recebimento_fatura"
                                     " where sequencial_recebimento_fatura = :sequencial_recebimento_fatura"),
                      {{QStringLiteral("sequencial_recebimento_fatura"), chave}});
            break;
        case Tipo::Movimento:
            // The receipts carry the movement's key, so they go first; the other order would leave
            // them pointing at a deleted movement or fail on a foreign key.
            s.execute(QStringLiteral("delete from karvo_fin.recebimento_titulo"
                                     " where sequencial_movimento_bancario = :sequencial_movimento_bancario"),
                      {{QStringLiteral("sequencial_movimento_bancario"), chave}});
            s.execute(QStringLiteral("delete from karvo_fin.movimento_bancario"
                                     " where sequencial_movimento_bancario = :sequencial_movimento_bancario"),
                      {{QStringLiteral("sequencial_movimento_bancario"), chave}});
            break;
        case Tipo::Cheque:
            // Undoing a cheque is left to the database package; this branch deletes no rows
            // itself.
            s.execute(QStringLiteral("BEGIN karvo_fin.pkg_cheque_pre.excluir(:sequencial_cheque_pre); END;"),
                      {{QStringLiteral("sequencial_cheque_pre"), chave}});
            break;
        case Tipo::Conversao:
            // Items go before the conversion whose key they carry, as with the receipts of a
            // movement.
            s.execute(QStringLiteral(" delete from karvo_fin.item_conversao_receber i "
                                     "  where i.sequencial_conversao = :sequencial_conversao"),
                      {{QStringLiteral("sequencial_conversao"), chave}});
            s.execute(QStringLiteral(" delete from karvo_fin.conversao_titulo_receber c "
                                     "  where c.sequencial_conversao = :sequencial_conversao"),
                      {{QStringLiteral("sequencial_conversao"), chave}});
            break;
        }
    });
}

// Suppose a movement holds receipts of 100.00 and 50.00. Taking out the title of 50.00 leaves
// VALOR at 100.00 and returns false; taking out the other then finds no receipts, deletes the
// movement and returns true.
bool RetiraTituloMovimento(hostdb::Session& s, const QVariant& movimento, const QVariant& titulo, bool devolucao) {
    return emTransacao(s, !devolucao, [&] {
        // mt[0] is the movement and mt[1] the title. The statements below pick their parameters by
        // these positions, so the order must stay.
        const hostdb::Params mt{{QStringLiteral("movimento_bancario"), movimento}, {QStringLiteral("titulo"), titulo}};
        s.execute(QStringLiteral("DELETE FROM KARVO_FIN.RECEBIMENTO_TITULO RT "
                                 "WHERE RT.SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento_bancario "
                                 "AND RT.SEQUENCIAL_TITULO_RECEBER = :titulo"),
                  mt);
        // Clears the title's settlement fields before REABRE runs. The receipt must already be
        // deleted by then, or it would still count as one the title holds.
        s.execute(QStringLiteral("UPDATE KARVO_FIN.TITULO_RECEBER "
                                 "SET VALOR_RECEBIDO=0, CODIGO_TIPO_BAIXA=NULL, DATA_BAIXA=NULL, USUARIO_BAIXA=NULL "
                                 "WHERE SEQUENCIAL_TITULO_RECEBER = :titulo"),
                  {mt[1]});
        // The receipts the title still holds decide its state.
        s.scalar(QStringLiteral("SELECT KARVO_FIN.PKG_BAIXA_RECEBER.REABRE(:titulo) FROM DUAL"), {mt[1]});
        const hostdb::Params m{mt[0]};
        auto q = s.prepare(QStringLiteral("SELECT COUNT(*) CONTADOR, SUM(VALOR_LIQUIDO) VALOR FROM KARVO_FIN.RECEBIMENTO_TITULO "
                                          " WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento_bancario"));
        q->bind(QStringLiteral("movimento_bancario"), movimento);
        q->execute();
        // An aggregate without GROUP BY returns exactly one row, so next() needs no test. With no
        // receipts left the SUM is Null, but the branch for a count of 0 leaves before using it.
        q->next();
        const int contador = q->value(0).toInt();
        const QVariant valor = q->value(1);
        if (contador <= 0) {
            s.execute(QStringLiteral("DELETE FROM KARVO_FIN.MOVIMENTO_BANCARIO "
                                     "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento_bancario"),
                      m);
            return true;
        }
        s.execute(QStringLiteral("UPDATE KARVO_FIN.MOVIMENTO_BANCARIO SET VALOR=:valor "
                                 "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento_bancario"),
                  {{QStringLiteral("valor"), valor}, m[0]});
        return false;
    });
}

}  // namespace receivables::liquidacao
