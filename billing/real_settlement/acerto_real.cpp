/*
 * Turns the payment forms agreed on an order into the payment lines of a real settlement, and
 * keeps line values, occurrence balance and advance links in step with its net value. Both
 * criaLinhas and recalculaLinhas take their values from rateia, so new and recalculated lines
 * round alike. Nothing is kept in memory between calls: state lives in the tables reached through
 * the session passed in. excluiAcerto opens a transaction when the caller has none; the other
 * writers leave commit and rollback to the caller.
 */
#include "billing/real_settlement/acerto_real.h"

#include <QDateTime>

#include <cmath>

namespace billing::real {

namespace {

double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// Halves go away from zero: 0.125 becomes 0.13 and -0.125 becomes -0.13.
double centavos(double v) { return std::round(v * 100.0) / 100.0; }

// A configuration value as text (empty when unset).
QString configuracao(hostdb::Session& s, const char* coluna) {
    // A column name cannot be a bind variable, so it is put into the SQL text; pass fixed names
    // only, as criaLinhas does.
    return s.scalar(QStringLiteral("SELECT %1 FROM KARVO.CONFIG_KARVO").arg(QLatin1String(coluna))).toString();
}

// A blank configuration value becomes NULL, not 0, so the payment line is stored without a
// commitment.
QVariant empenho(const QString& codigo) {
    return codigo.trimmed().isEmpty() ? QVariant() : QVariant(codigo.trimmed().toLongLong());
}

}  // namespace

// The ID order matters to rateia, which gives the rounding remainder to the last form. A form with
// no DIAS counts as 0 days, which criaLinhas treats as cash.
std::vector<FormaOrdem> formasOrdem(hostdb::Session& s, const QVariant& ordem) {
    auto st = s.prepare(
        "SELECT F.CODIGO_FORMA_PAGAMENTO, F.PORCENTAGEM, NVL(P.DIAS, 0)\n"
        "  FROM KARVO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA F, KARVO_MAT.FORMA_PAGAMENTO P\n"
        " WHERE P.CODIGO_FORMA_PAGAMENTO = F.CODIGO_FORMA_PAGAMENTO AND F.ID_ORDEM_COMPRA_GADO = :O\n"
        " ORDER BY F.ID_FORMA_PAGAMEN_ORDEM_COMPRA");
    st->bind("O", ordem);
    st->execute();
    std::vector<FormaOrdem> out;
    while (st->next()) out.push_back({st->value(0), num(st->value(1)), st->value(2).toInt()});
    return out;
}

// With 10.00 at 33.3333, 33.3333 and 33.3334 percent, the first two shares are 3.33 each and the
// last is 10.00 - 6.66 = 3.34; rounding it alone would give 3.33 and lose a cent. An empty list
// gives an empty result.
std::vector<double> rateia(double liquido, const std::vector<double>& porcentagens) {
    std::vector<double> out;
    double soma = 0, somaPct = 0;
    for (double p : porcentagens) somaPct += p;
    for (size_t i = 0; i < porcentagens.size(); ++i) {
        double v = centavos(porcentagens[i] * liquido / 100.0);
        // The tolerance absorbs the binary error of summed percentages. When they add up to, say,
        // 80, the last share keeps its own rounded value; otherwise it would also swallow the
        // missing 20 percent.
        if (i + 1 == porcentagens.size() && std::abs(somaPct - 100.0) < 1e-9) v = centavos(liquido - soma);
        soma += v;
        out.push_back(v);
    }
    return out;
}

// The settlement row must already be in the database, as the order and the species are both looked
// up through it. An order without payment forms gets no lines.
void criaLinhas(hostdb::Session& s, const QVariant& idAcerto, double liquido, const QDate& base) {
    const std::vector<FormaOrdem> formas = formasOrdem(s, ordemDe(s, idAcerto));
    if (formas.empty()) return;
    std::vector<double> pcts;
    for (const FormaOrdem& f : formas) pcts.push_back(f.porcentagem);
    const std::vector<double> valores = rateia(liquido, pcts);
    const QVariant especie = s.scalar(
        "SELECT P.ESPECIE_NAO_CONTABILIZAR FROM KARVO_PEC.PARAMETROS P, KARVO_PEC.ACERTO A, KARVO_PEC.ORDEM_COMPRA_GADO O\n"
        " WHERE A.ID_ACERTO = :A AND O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO AND P.CODIGO_EMPRESA = O.CODIGO_EMPRESA",
        {{"A", idAcerto}});
    const QVariant vista = empenho(configuracao(s, "EMPENHO_A_VISTA"));
    const QVariant prazo = empenho(configuracao(s, "EMPENHO_A_PRAZO"));
    for (size_t i = 0; i < formas.size(); ++i) {
        // Stored with situation 'R', the one recalculaLinhas looks for later. A form of 30 days on
        // a base of 10 March falls due on 9 April with the term commitment; one of 0 days falls
        // due on the base date with the cash one.
        s.execute(
            "INSERT INTO KARVO_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO_FORMA_PAGAMENTO, ID_ACERTO, CODIGO_FORMA_PAGAMENTO,\n"
            "    SEQUENCIAL_ESPECIE_TITULO, DATA, PERCENTAGEM, VALOR, CODIGO_EMPENHO, SITUACAO_PAGAMENTO)\n"
            "VALUES (KARVO_PEC.SQ_ACERTO_FORMA_PAGAMENTO.NEXTVAL, :A, :F, :E, :D, :P, :V, :C, 'R')",
            {{"A", idAcerto},
             {"F", formas[i].codigo},
             {"E", especie},
             {"D", QDateTime(base.addDays(formas[i].dias), QTime(0, 0))},
             {"P", formas[i].porcentagem},
             {"V", valores[i]},
             {"C", formas[i].dias != 0 ? prazo : vista}});
    }
}

QVariant ordemDe(hostdb::Session& s, const QVariant& idAcerto) {
    return s.scalar("SELECT ID_ORDEM_COMPRA_GADO FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :A", {{"A", idAcerto}});
}

// Lines in other situations keep their value and stay out of the percentage sum, so the remainder
// rule of rateia looks at the 'R' lines alone. A null percentage counts as 0.
void recalculaLinhas(hostdb::Session& s, const QVariant& idAcerto, double liquido) {
    auto st = s.prepare(
        "SELECT ID_ACERTO_FORMA_PAGAMENTO, NVL(PERCENTAGEM, 0) FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO\n"
        " WHERE ID_ACERTO = :A AND SITUACAO_PAGAMENTO = 'R' ORDER BY ID_ACERTO_FORMA_PAGAMENTO");
    st->bind("A", idAcerto);
    st->execute();
    std::vector<QVariant> ids;
    std::vector<double> pcts;
    while (st->next()) {
        ids.push_back(st->value(0));
        pcts.push_back(num(st->value(1)));
    }
    // The rows are already copied into the vectors, so the statement is let go before the same
    // session runs the updates.
    st.reset();
    const std::vector<double> valores = rateia(liquido, pcts);
    for (size_t i = 0; i < ids.size(); ++i)
        s.execute("UPDATE KARVO_PEC.ACERTO_FORMA_PAGAMENTO SET VALOR = :V WHERE ID_ACERTO_FORMA_PAGAMENTO = :L",
                  {{"V", valores[i]}, {"L", ids[i]}});
}

double somaPorcentagens(hostdb::Session& s, const QVariant& idAcerto) {
    return num(s.scalar("SELECT NVL(SUM(PERCENTAGEM), 0) FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO = :A",
                        {{"A", idAcerto}}));
}

void excluiAcerto(hostdb::Session& s, const QVariant& idAcerto) {
    // Joins a transaction the caller has open, or else owns one; only an owned one is committed or
    // rolled back here.
    const bool propria = !s.inTransaction();
    if (propria) s.begin();
    try {
        const hostdb::Params a{{"A", idAcerto}};
        // Has to run first: it finds the lots through ACERTO_LOTE, whose rows the next statement
        // deletes.
        s.execute(
            "UPDATE KARVO_PEC.LOTE_ABATE SET INTEGRAL = 1 WHERE ID_LOTE_ABATE IN\n"
            " (SELECT ID_LOTE_ABATE FROM KARVO_PEC.ACERTO_LOTE WHERE ID_ACERTO = :A)",
            a);
        s.execute("DELETE FROM KARVO_PEC.ACERTO_LOTE WHERE ID_ACERTO = :A", a);
        s.execute("DELETE FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO = :A", a);
        s.execute("DELETE FROM KARVO_PEC.OCORRENCIA_ACERTO WHERE ID_ACERTO = :A", a);
        s.execute("DELETE FROM KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA WHERE ID_ACERTO = :A", a);
        // The settlement goes last, after the rows that carry its ID.
        s.execute("DELETE FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :A", a);
        if (propria) s.commit();
    } catch (...) {
        if (propria && s.inTransaction()) s.rollback();
        // Passed on in both cases, so that a caller with its own transaction can undo it.
        throw;
    }
}

void liberaAcerto(hostdb::Session& s, const QVariant& idAcerto) {
    s.execute("UPDATE KARVO_PEC.ACERTO SET ENCERRADO = 0 WHERE ID_ACERTO = :A", {{"A", idAcerto}});
}

// A null `excluida` becomes -1, because a comparison with NULL would match no row and the balance
// would come out as 0. Types other than 'C' and 'D' add nothing: a credit of 100 and a debit of 30
// give 70.
double saldoOcorrencias(hostdb::Session& s, const QVariant& idAcerto, const QVariant& excluida) {
    return num(
        s.scalar("SELECT NVL(SUM(DECODE(C.TIPO, 'C', O.VALOR, 'D', -O.VALOR, 0)), 0)\n"
                 "  FROM KARVO_PEC.OCORRENCIA_ACERTO O, KARVO_PEC.OCORRENCIA C\n"
                 " WHERE O.ID_ACERTO = :A AND O.ID_OCORRENCIA_ACERTO <> NVL(:X, -1)\n"
                 "   AND C.CODIGO_OCORRENCIA = O.CODIGO_OCORRENCIA",
                 {{"A", idAcerto}, {"X", excluida}}));
}

// With others at 20 and a net value of 100, a debit of 150 gives -130 + 100 = -30 and is refused;
// a debit of 120 gives exactly 0 and fits. A balance of zero or more passes whatever the net value
// is. Any type but "D" counts as a credit.
bool ocorrenciaCabe(double saldoOutras, double valor, const QString& tipo, double liquido) {
    const double saldo = tipo != QLatin1String("D") ? saldoOutras + valor : saldoOutras - valor;
    return !(saldo < 0 && centavos(saldo + liquido) < 0);
}

void gravaAdiantamentos(hostdb::Session& s, const QVariant& ordem, const QVariant& idAcerto) {
    auto st = s.prepare(
        "SELECT CODIGO_EMPENHO, VALOR, ID_ADIANTAMENTO_COMPRA_GADO, NVL(TITULO_PAGAR, 0)\n"
        "  FROM KARVO_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA WHERE ID_ORDEM_COMPRA_GADO = :O");
    st->bind("O", ordem);
    st->execute();
    struct Linha {
        QVariant empenho, valor, id;
        int titulo;
    };
    std::vector<Linha> linhas;
    while (st->next()) linhas.push_back({st->value(0), st->value(1), st->value(2), st->value(3).toInt()});
    st.reset();
    for (const Linha& l : linhas) {
        // The same work column holds two kinds of ID: with TITULO_PAGAR 1 it goes to
        // SEQUENCIAL_TITULO_PAGAR, otherwise to ID_ADIANTAMENTO_COMPRA_GADO.
        if (l.titulo != 1)
            s.execute(
                "INSERT INTO KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA (ID_ADIANTAMENTO_NOTA_ENTRADA,\n"
                "    SEQUENCIAL_NOTA_ENTRADA, VALOR, ID_ACERTO, CODIGO_EMPENHO, ID_ADIANTAMENTO_COMPRA_GADO)\n"
                "VALUES (KARVO_PEC.SQ_ADIANTAMENTO_NOTA_ENTRADA.NEXTVAL, NULL, :V, :A, :E, :I)",
                {{"V", l.valor}, {"A", idAcerto}, {"E", l.empenho}, {"I", l.id}});
        else
            s.execute(
                "INSERT INTO KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA (ID_ADIANTAMENTO_NOTA_ENTRADA,\n"
                "    SEQUENCIAL_NOTA_ENTRADA, VALOR, ID_ACERTO, CODIGO_EMPENHO, SEQUENCIAL_TITULO_PAGAR)\n"
                "VALUES (KARVO_PEC.SQ_ADIANTAMENTO_NOTA_ENTRADA.NEXTVAL, NULL, :V, :A, :E, :I)",
                {{"V", l.valor}, {"A", idAcerto}, {"E", l.empenho}, {"I", l.id}});
    }
    // Without this, the next save of the settlement would insert the same links again.
    s.execute("DELETE FROM KARVO_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA");
}

}  // namespace billing::real
