/*
 * Picks the number of an entry note, and cancels, copies or deletes notes with what hangs on them.
 * Numbering takes two steps: ProximoNumeroNF proposes, then ReservaNumero, in the transaction that
 * writes the note, locks, tests the proposal and records the outcome in NUMERACAO_NOTA_ENTRADA for
 * later proposals to count. The cancelling and deleting functions work inside emTransacao; where
 * titles are to be deleted they first refuse on a paid one, then detach those of advances.
 * CancelaNotaAcerto can instead copy the note, number the copy through ReservaNumero and move the
 * settlement's rows to it.
 */
#include "packages/karvo_mat/nota_entrada_regras.h"

#include <hostdb/routines.h>

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace entry_notes {

namespace {

// Null counts as 0, so an unset parameter reads as switched off; a fraction is cut, 1.9 giving 1.
int inteiro(const QVariant& v) { return v.isNull() ? 0 : int(v.toDouble()); }

// A transaction of our own unless the caller holds one.
template <class Fn>
void emTransacao(hostdb::Session& s, Fn&& fn) {
    // Only the call that opened the transaction ends it. Inside a caller's transaction an error is
    // just passed on, and the statements already run stay pending until that caller rolls back.
    const bool propria = !s.inTransaction();
    if (propria) s.begin();
    try {
        fn();
        if (propria) s.commit();
    } catch (...) {
        if (propria) s.rollback();
        throw;
    }
}

// The keys go into the SQL text because the length of an IN list varies. Passing each through a
// number lets only digits and a sign reach the statement: 15 and 22 give "15,22", a null gives
// "0". An empty list gives an empty text, which is no valid IN list, so callers must rule it out
// first.
QString lista(const QList<QVariant>& notas) {
    QStringList l;
    for (const QVariant& n : notas) l << QString::number(qint64(n.toDouble()));
    return l.join(',');
}

// The numbers of the listed notes that have a paid title, joined by ", ".
QString notasComTituloPago(hostdb::Session& s, const QString& chaves) {
    // A title is paid once DATA_BAIXA is filled. DISTINCT names a note once even when several of
    // its titles are paid.
    auto q = s.prepare(
        QStringLiteral("SELECT DISTINCT N.NOTA_ENTRADA FROM KARVO_MAT.NOTA_ENTRADA N, KARVO_FIN.TITULO_PAGAR T "
                       "WHERE T.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA "
                       "AND T.DATA_BAIXA IS NOT NULL AND N.SEQUENCIAL_NOTA_ENTRADA IN (%1) "
                       "ORDER BY 1")
            .arg(chaves));
    q->execute();
    QStringList numeros;
    while (q->next()) numeros << q->value(0).toString();
    return numeros.join(QStringLiteral(", "));
}

// Has to run before the first change, since a caller's open transaction is not rolled back here.
// One paid title refuses the whole list.
void recusaTituloPago(hostdb::Session& s, const QString& chaves, const QString& acao) {
    const QString pagas = notasComTituloPago(s, chaves);
    if (!pagas.isEmpty())
        hostdb::raiseApplicationError(
            -20601, QStringLiteral("Nota(s) %1 com título pago: não é possível %2.").arg(pagas, acao));
}

// Titles of advances deducted on the notes keep living without the note.
void desligaAdiantamentos(hostdb::Session& s, const QString& chaves) {
    // Must run before the notes' titles are deleted by SEQUENCIAL_NOTA_ENTRADA, or the advances
    // would go with them, and before rows of ADIANTAMENTO_NOTA_ENTRADA are deleted, as the first
    // subquery finds titles through them. AND binds tighter than OR, so the note filter is
    // repeated on both sides; without it the second half would detach advance titles of other
    // notes. The single arg fills every %1.
    s.execute(QStringLiteral("UPDATE KARVO_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL "
                             "WHERE SEQUENCIAL_NOTA_ENTRADA IN (%1) AND SEQUENCIAL_TITULO_PAGAR IN "
                             "(SELECT SEQUENCIAL_TITULO_PAGAR FROM KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA "
                             "WHERE SEQUENCIAL_NOTA_ENTRADA IN (%1) AND SEQUENCIAL_TITULO_PAGAR IS NOT NULL) "
                             "OR SEQUENCIAL_NOTA_ENTRADA IN (%1) AND SEQUENCIAL_TITULO_PAGAR IN "
                             "(SELECT SEQUENCIAL_TITULO_PAGAR FROM KARVO_PEC.ADIANTAMENTO_COMPRA_GADO "
                             "WHERE SEQUENCIAL_TITULO_PAGAR IS NOT NULL)")
                  .arg(chaves));
}

// The key of a counter in NUMERACAO_NOTA_ENTRADA. Series "1" with species "nfe" gives "S:1:NFE";
// otherwise species and series are ignored and the company counts under "P:" plus its cattle
// series. The prefix keeps the two schemes apart, and the upper case matches the UPPER comparisons
// of the queries.
QString chaveReserva(const ParametrosNota& p, bool porSerie, const QString& especie, const QString& serie) {
    return porSerie ? QStringLiteral("S:") + serie + QLatin1Char(':') + especie.toUpper()
                    : QStringLiteral("P:") + p.seriePecuaria;
}

// Callers take a null result as nothing reserved yet under this key.
QVariant reservado(hostdb::Session& s, const QVariant& empresa, const QString& chave) {
    return s.scalar(QStringLiteral("SELECT ULTIMO_NUMERO FROM KARVO_MAT.NUMERACAO_NOTA_ENTRADA "
                                   "WHERE CODIGO_EMPRESA = :E AND CHAVE = :CHAVE"),
                    {{QStringLiteral("E"), empresa}, {QStringLiteral("CHAVE"), chave}});
}

// Both conditions are needed: METODO_C, or a CONTROLA_NUMERACAO_NOTA of 0 or null, leads to the
// single count on the cattle series.
bool porSerie(const ParametrosNota& p) {
    return p.calculoFaturamento != QLatin1String("METODO_C") && p.controlaNumeracao != 0;
}

}  // namespace

ParametrosNota LeParametrosNota(hostdb::Session& s, const QVariant& empresa) {
    // Starting from DUAL with a LEFT JOIN yields a row even for a company without
    // KARVO_VEN.PARAMETROS, so the two subselects still arrive; the missing columns become empty
    // texts and zeros. CALCULO_FATURAMENTO is read without a company filter and holds for all of
    // them.
    auto q = s.prepare(QStringLiteral(
        "SELECT V.ESPECIE_MATERIA_PRIMA, V.SERIE_MATERIA_PRIMA, V.ESPECIE_DEV_MATERIA_PRIMA, V.SERIE_DEV_MATERIA_PRIMA, "
        "V.CONTROLA_NUMERACAO_NOTA, V.UTILIZA_NFE, V.IDENTIFICACAO_AMBIENTE_NFE, "
        "(SELECT CALCULO_FATURAMENTO FROM KARVO.CONFIG_KARVO), "
        "(SELECT SERIE FROM KARVO_PEC.PARAMETROS P WHERE P.CODIGO_EMPRESA = :E) "
        "FROM DUAL LEFT JOIN KARVO_VEN.PARAMETROS V ON V.CODIGO_EMPRESA = :E"));
    q->bind(QStringLiteral("E"), empresa);
    q->execute();
    ParametrosNota p;
    if (q->next()) {
        p.especieMateriaPrima = q->value(0).toString();
        p.serieMateriaPrima = q->value(1).toString();
        p.especieDevMateriaPrima = q->value(2).toString();
        p.serieDevMateriaPrima = q->value(3).toString();
        p.controlaNumeracao = inteiro(q->value(4));
        p.utilizaNfe = inteiro(q->value(5));
        p.tipoAmbiente = inteiro(q->value(6));
        p.calculoFaturamento = q->value(7).toString();
        p.seriePecuaria = q->value(8).toString();
    }
    return p;
}

double AjustaNumero(double numero) {
    // Rounded to an integer first, because a double of this size could print as 1e+06 and hide its
    // zeros. 1000000 becomes 1000001, while 500000 has only six digits and stays.
    const QString texto = QString::number(qint64(std::llround(numero)));
    if (texto.size() > 6 && texto.endsWith(QStringLiteral("000000"))) return numero + 1;
    return numero;
}

double ProximoNumeroNF(hostdb::Session& s, const QVariant& empresa, const QString& tipoNota) {
    const ParametrosNota p = LeParametrosNota(s, empresa);
    // Here GERAR_NUMERO_NFE keeps the count, by kind, in NUMERACAO_NFE, and the reservations below
    // are not consulted. Each call advances that count, so asking twice gives two numbers. An
    // empty kind counts as 'NE'.
    if (p.utilizaNfe == 1 && p.tipoAmbiente == 1)
        return s
            .scalar(QStringLiteral("SELECT KARVO_MAT.GERAR_NUMERO_NFE(:E, :T) FROM DUAL"),
                    {{QStringLiteral("E"), empresa},
                     {QStringLiteral("T"), tipoNota.isEmpty() ? QStringLiteral("NE") : tipoNota}})
            .toDouble();
    const bool dem = tipoNota == QLatin1String("DEM");
    const QString especie = dem ? p.especieDevMateriaPrima : p.especieMateriaPrima;
    const QString serie = dem ? p.serieDevMateriaPrima : p.serieMateriaPrima;
    double numero = 0;
    if (porSerie(p)) {
        // Outgoing notes and the entry notes of origin F or D share one sequence per species and
        // series, so the highest of both counts. With neither, the first number is 1.
        numero = s.scalar(QStringLiteral("SELECT NVL(MAX(N), 0) + 1 FROM ("
                                         "SELECT NOTA_SAIDA N FROM KARVO_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = :E "
                                         "AND UPPER(ESPECIE) = UPPER(:ESPECIE) AND SERIE = :SERIE "
                                         "UNION ALL SELECT NOTA_ENTRADA N FROM KARVO_MAT.NOTA_ENTRADA "
                                         "WHERE CODIGO_EMPRESA = :E AND UPPER(ESPECIE) = UPPER(:ESPECIE) "
                                         "AND SERIE = :SERIE AND ORIGEM IN ('F','D'))"),
                          {{QStringLiteral("E"), empresa},
                           {QStringLiteral("ESPECIE"), especie},
                           {QStringLiteral("SERIE"), serie}})
                     .toDouble();
    } else {
        // Only notes of the latest issue date count: with 10 and 11 on that date and 15 on an
        // earlier one, the proposal is 12.
        numero = s.scalar(QStringLiteral("SELECT NVL(MAX(NOTA_ENTRADA + 1), 0) FROM KARVO_MAT.NOTA_ENTRADA "
                                         "WHERE CODIGO_EMPRESA = :E AND SERIE = :SERIE AND ORIGEM IN ('F','D') "
                                         "AND DATA_EMISSAO = (SELECT MAX(DATA_EMISSAO) FROM KARVO_MAT.NOTA_ENTRADA "
                                         "WHERE CODIGO_EMPRESA = :E AND SERIE = :SERIE AND ORIGEM IN ('F','E','D'))"),
                          {{QStringLiteral("E"), empresa}, {QStringLiteral("SERIE"), p.seriePecuaria}})
                     .toDouble();
        // 0 tells the caller there is no note to continue from; reservations are not looked at in
        // that case.
        if (numero == 0) return 0;
    }
    const QVariant ultimo = reservado(s, empresa, chaveReserva(p, porSerie(p), especie, serie));
    // A number reserved but not yet on a note must not be proposed again: with 41 from the notes
    // and 42 reserved, the result is 43.
    if (!ultimo.isNull()) numero = std::max(numero, ultimo.toDouble() + 1);
    return numero;
}

double ReservaNumero(hostdb::Session& s, const QVariant& empresa, const QString& especie, const QString& serie,
                     double proposta) {
    // Comes before any read: a second session waits here until the first one's transaction ends,
    // and then sees its note and reservation. Tested without the lock, the same number could look
    // free to both. The lock lasts as long as the caller's transaction, so keep that short.
    s.execute(QStringLiteral("LOCK TABLE KARVO_MAT.NOTA_ENTRADA IN EXCLUSIVE MODE"));
    const ParametrosNota p = LeParametrosNota(s, empresa);
    const QString chave = chaveReserva(p, porSerie(p), especie, serie);
    const QVariant ultimo = reservado(s, empresa, chave);
    double numero = proposta;
    // Every number up to the last reserved one is taken, even if no note carries it, so gaps are
    // not refilled: with 50 reserved, 48 is refused. NVL makes an empty series or species equal to
    // another empty one.
    auto tomado = [&](double n) {
        if (!ultimo.isNull() && n <= ultimo.toDouble()) return true;
        return s.scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_MAT.NOTA_ENTRADA WHERE CODIGO_EMPRESA = :E "
                                       "AND NOTA_ENTRADA = :N AND NVL(SERIE, ' ') = NVL(:SERIE, ' ') "
                                       "AND UPPER(NVL(ESPECIE, ' ')) = UPPER(NVL(:ESPECIE, ' '))"),
                        {{QStringLiteral("E"), empresa},
                         {QStringLiteral("N"), n},
                         {QStringLiteral("SERIE"), serie},
                         {QStringLiteral("ESPECIE"), especie}})
                   .toInt() > 0;
    };
    if (tomado(numero)) {
        const double maximo =
            s.scalar(
                 QStringLiteral(
                     "SELECT NVL(MAX(NOTA_ENTRADA), 0) FROM KARVO_MAT.NOTA_ENTRADA WHERE CODIGO_EMPRESA = :E "
                     "AND NVL(SERIE, ' ') = NVL(:SERIE, ' ') AND UPPER(NVL(ESPECIE, ' ')) = UPPER(NVL(:ESPECIE, ' '))"),
                 {{QStringLiteral("E"), empresa},
                  {QStringLiteral("SERIE"), serie},
                  {QStringLiteral("ESPECIE"), especie}})
                .toDouble();
        // One above both the notes and the reservations, so no second test is needed, and
        // AjustaNumero only moves it up: a maximum of 999999 leads to 1000000 and then 1000001. A
        // null reservation counts as 0. A proposal that was free skips this adjustment.
        numero = AjustaNumero(std::max(maximo, ultimo.toDouble()) + 1);
    }
    const hostdb::Params grava{
        {QStringLiteral("E"), empresa}, {QStringLiteral("CHAVE"), chave}, {QStringLiteral("N"), numero}};
    // The first reservation under a key creates its row; later ones may only raise it, so the
    // counter does not go back. It is written in the caller's transaction, and a rollback frees
    // the number again.
    if (ultimo.isNull())
        s.execute(QStringLiteral("INSERT INTO KARVO_MAT.NUMERACAO_NOTA_ENTRADA (CODIGO_EMPRESA, CHAVE, ULTIMO_NUMERO) "
                                 "VALUES (:E, :CHAVE, :N)"),
                  grava);
    else if (numero > ultimo.toDouble())
        s.execute(QStringLiteral("UPDATE KARVO_MAT.NUMERACAO_NOTA_ENTRADA SET ULTIMO_NUMERO = :N "
                                 "WHERE CODIGO_EMPRESA = :E AND CHAVE = :CHAVE"),
                  grava);
    return numero;
}

void CancelaNotas(hostdb::Session& s, const QList<QVariant>& notas) {
    // Without keys the IN list would be empty and the statements invalid.
    if (notas.isEmpty()) return;
    const QString chaves = lista(notas);
    emTransacao(s, [&] {
        recusaTituloPago(s, chaves, QStringLiteral("cancelar"));
        // Detached first, so that the DELETE by note below no longer reaches the titles of
        // advances.
        desligaAdiantamentos(s, chaves);
        s.execute(
            QStringLiteral("DELETE FROM KARVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA IN (%1)").arg(chaves));
        s.execute(
            QStringLiteral("UPDATE KARVO_MAT.NOTA_ENTRADA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_ENTRADA IN (%1)")
                .arg(chaves));
    });
}

QVariant CancelaNotaAcerto(hostdb::Session& s, const QVariant& nota, int resposta) {
    const QString chave = lista({nota});
    QVariant nova;
    emTransacao(s, [&] {
        // Any answer but 1 cancels without a copy. Titles are deleted on this path, hence the
        // check for paid ones; with 1 they move to the copy instead.
        if (resposta != 1) {
            recusaTituloPago(s, chave, QStringLiteral("cancelar"));
            desligaAdiantamentos(s, chave);
            s.execute(
                QStringLiteral("DELETE FROM KARVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = %1").arg(chave));
            s.execute(
                QStringLiteral("UPDATE KARVO_MAT.NOTA_ENTRADA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_ENTRADA = %1")
                    .arg(chave));
            // Leaves only the lambda: emTransacao still commits, and nova stays null for the
            // caller.
            return;
        }
        // The copy: every column of the row, then its own key, password, number and state.
        auto q = s.prepare(QStringLiteral("SELECT * FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N"));
        q->bind(QStringLiteral("N"), nota);
        q->execute();
        if (!q->next()) hostdb::raiseApplicationError(-20602, QStringLiteral("Nota de entrada não encontrada!"));
        QStringList colunas;
        // Names come from the result itself, so a column added to the table is copied without a
        // change here. One that must differ in the copy needs its own troca below.
        for (int i = 0; i < q->columnCount(); ++i) colunas << q->column(i).name;
        const QVariant empresa = q->value(int(colunas.indexOf(QStringLiteral("CODIGO_EMPRESA"))));
        const QString especie = q->value(int(colunas.indexOf(QStringLiteral("ESPECIE")))).toString();
        const QString serie = q->value(int(colunas.indexOf(QStringLiteral("SERIE")))).toString();
        q.reset();
        nova = s.scalar(QStringLiteral("SELECT KARVO_MAT.SQ_NOTA_ENTRADA.NEXTVAL FROM DUAL"));
        // The highest number plus one is only a proposal, read before the lock; ReservaNumero
        // tests it again under the lock. With 30 the highest note and 33 reserved, 31 is refused
        // and the copy gets 34.
        const double numero = ReservaNumero(
            s, empresa, especie, serie,
            s.scalar(QStringLiteral("SELECT NVL(MAX(NOTA_ENTRADA), 0) + 1 FROM KARVO_MAT.NOTA_ENTRADA "
                                    "WHERE CODIGO_EMPRESA = :E AND NVL(SERIE, ' ') = NVL(:S, ' ') "
                                    "AND UPPER(NVL(ESPECIE, ' ')) = UPPER(NVL(:P, ' '))"),
                     {{QStringLiteral("E"), empresa}, {QStringLiteral("S"), serie}, {QStringLiteral("P"), especie}})
                .toDouble());
        // Each column starts out selecting itself, and troca replaces an entry at its position, so
        // both lists stay aligned for the INSERT. The replacements are SQL text, which is why 'F'
        // carries its own quotes. A column the table lacks is skipped.
        QStringList valores = colunas;
        auto troca = [&](const char* coluna, const QString& valor) {
            const int i = int(colunas.indexOf(QLatin1String(coluna)));
            if (i >= 0) valores[i] = valor;
        };
        troca("SEQUENCIAL_NOTA_ENTRADA", QStringLiteral(":NOVA"));
        troca("NOTA_ENTRADA", QStringLiteral(":NUMERO"));
        troca("SENHA", QStringLiteral("KARVO_MAT.SQ_SENHA_NOTA.NEXTVAL"));
        troca("SITUACAO", QStringLiteral("'F'"));
        troca("USO_INTERNO", QStringLiteral("NULL"));
        troca("ID_NOTA_FISCAL", QStringLiteral("NULL"));
        const hostdb::Params p{
            {QStringLiteral("N"), nota}, {QStringLiteral("NOVA"), nova}, {QStringLiteral("NUMERO"), numero}};
        // The copy is inserted before the rows below are pointed at its key.
        s.execute(QStringLiteral("INSERT INTO KARVO_MAT.NOTA_ENTRADA (%1) SELECT %2 FROM KARVO_MAT.NOTA_ENTRADA "
                                 "WHERE SEQUENCIAL_NOTA_ENTRADA = :N")
                      .arg(colunas.join(','), valores.join(',')),
                  p);
        // What the settlement hangs on the note moves to the copy.
        for (const char* tabela :
             {"KARVO_PEC.ITEM_ESPECIE_NOTA", "KARVO_MAT.TRIBUTACAO_ENTRADA", "KARVO_FIN.TITULO_PAGAR",
              "KARVO_MAT.VENCIMENTOS_NOTA", "KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA", "KARVO_PEC.ACERTO_FORMA_PAGAMENTO",
              "KARVO_PEC.ACERTO_NOTA_FISCAL", "KARVO_PEC.ACERTO"})
            s.execute(QStringLiteral("UPDATE %1 SET SEQUENCIAL_NOTA_ENTRADA = :NOVA WHERE SEQUENCIAL_NOTA_ENTRADA = :N")
                          .arg(QLatin1String(tabela)),
                      p);
        // The old note keeps its row and number. Its titles have already moved, so none are left
        // to delete here.
        s.execute(QStringLiteral("UPDATE KARVO_MAT.NOTA_ENTRADA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_ENTRADA = :N"),
                  p);
    });
    return nova;
}

void ExcluiNota(hostdb::Session& s, const QVariant& nota) {
    const QString chave = lista({nota});
    emTransacao(s, [&] {
        recusaTituloPago(s, chave, QStringLiteral("excluir"));
        // Before the loop, which deletes both the advance links this step reads and the titles
        // still tied to the note.
        desligaAdiantamentos(s, chave);
        for (const char* tabela :
             {"KARVO_PEC.ITEM_ESPECIE_NOTA", "KARVO_MAT.ITEM_NOTA", "KARVO_PEC.ITEM_DESCRICAO_NOTA",
              "KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA",
              "KARVO_PEC.ACERTO_NOTA_FISCAL", "KARVO_PEC.ACERTO_FORMA_PAGAMENTO", "KARVO_MAT.VENCIMENTOS_NOTA",
              "KARVO_FIN.TITULO_PAGAR", "KARVO_MAT.TRIBUTACAO_ENTRADA"})
            s.execute(
                QStringLiteral("DELETE FROM %1 WHERE SEQUENCIAL_NOTA_ENTRADA = %2").arg(QLatin1String(tabela), chave));
        // The settlement itself outlives the note, so its two references, here and in the next
        // statement, are emptied rather than its row deleted.
        s.execute(QStringLiteral(
                      "UPDATE KARVO_PEC.ACERTO SET SEQUENCIAL_NOTA_ENTRADA = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = %1")
                      .arg(chave));
        s.execute(QStringLiteral("UPDATE KARVO_PEC.ACERTO SET SEQUENCIAL_NOTA_COMPLEMENTO = NULL "
                                 "WHERE SEQUENCIAL_NOTA_COMPLEMENTO = %1")
                      .arg(chave));
        // Last, once the tables above no longer refer to the note. The counter in
        // NUMERACAO_NOTA_ENTRADA is left alone, so a number reserved there is not handed out again
        // by ReservaNumero.
        s.execute(QStringLiteral("DELETE FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = %1").arg(chave));
    });
}

}  // namespace entry_notes
