/*
 * Checks a cattle purchase settlement and its entry note, and removes settlements together with
 * the notes, titles and links that hang on them. The checks return a bool and mostly explain a
 * refusal in a message box, so they need a user at the screen. Paid payable titles are the main
 * obstacle: one lookup feeds both the yes/no checks and the removal by purchase order, which skips
 * a settlement that has them. The check on advances can itself start that removal when the user
 * agrees. Both removals work in a transaction and pass exceptions on to the caller.
 */
#include "billing/settlement/acerto_rotinas.h"

#include "billing/posting/acerto_valores.h"
#include "billing/posting/lancamento_acerto.h"

#include <ui/consts.h>
#include <ui/services.h>

#include <QDate>
#include <QDateTime>

#include <algorithm>

namespace billing {

namespace {

const QString kAtencao = QStringLiteral("Atenção");

}  // namespace

// Sits between the unnamed namespaces on purpose: it keeps external linkage and can be called from
// other source files, while the helpers around it are local to this one.
void aviso(const QString& texto) { Application.MessageBox(texto, kAtencao, MB_ICONWARNING | MB_OK); }

namespace {

// Only a Yes counts as consent; every other result of the box reads as a refusal.
bool pergunta(const QString& texto) {
    return Application.MessageBox(texto, kAtencao, MB_ICONWARNING | MB_YESNO) == IDYES;
}

// One paid title as the warning lists it: the title's key and its payment date, both kept as the
// database returned them.
struct TituloBaixado {
    QVariant chave;
    QVariant dataBaixa;
};

// Every query passed in must select the payment date first and the title key second; the two are
// swapped here into the order of the struct's fields. An empty list means that no paid title was
// found.
QList<TituloBaixado> titulos(hostdb::Session& session, const QString& sql, const hostdb::Params& params) {
    QList<TituloBaixado> out;
    auto q = session.prepare(sql);
    for (const auto& [nome, valor] : params) q->bind(nome, valor);
    q->execute();
    while (q->next()) out.append({q->value(1), q->value(0)});
    return out;
}

// The paid titles of the settlement's payment lines; a line with a
// return-occurrence history does not count.
QList<TituloBaixado> titulosBaixadosAcerto(hostdb::Session& session, double ID_Acerto) {
    return titulos(session,
                   QStringLiteral("SELECT /*PRG# 3321*/ T.DATA_BAIXA, T.SEQUENCIAL_TITULO_PAGAR "
                                  "FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO AFP, KARVO_FIN.TITULO_PAGAR T "
                                  "WHERE AFP.ID_ACERTO = :ID_ACERTO "
                                  "AND T.SEQUENCIAL_TITULO_PAGAR = AFP.SEQUENCIAL_TITULO_PAGAR "
                                  "AND T.DATA_BAIXA IS NOT NULL AND AFP.ID_HISTORICO_OCORRENCIA_DEV IS NULL "
                                  "ORDER BY T.SEQUENCIAL_TITULO_PAGAR"),
                   {{QStringLiteral("ID_ACERTO"), ID_Acerto}});
}

// The driver may hand the date over as a date or as a date with time; the time part is dropped. A
// value that yields no valid date is shown as its raw text, so the title still appears in the
// warning.
QString dataBaixa(const QVariant& v) {
    const QDate d = v.userType() == QMetaType::QDate ? v.toDate() : v.toDateTime().date();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : v.toString();
}

void avisaTitulosBaixados(const QList<TituloBaixado>& baixados) {
    QString texto = QStringLiteral(
        "Atenção!\n\nO Acerto não pode ser modificado. Existem títulos a pagar baixados.\n"
        "Chave     Data Baixa\n");
    // The key goes through a 64-bit integer because a double printed directly would turn to
    // exponent form from seven digits on: 1234567 would read 1.23457e+06.
    for (const TituloBaixado& t : baixados)
        texto += QString::number(qint64(t.chave.toDouble())) + QStringLiteral("    ") + dataBaixa(t.dataBaixa) +
                 QLatin1Char('\n');
    aviso(texto);
}

}  // namespace

// Returns true when the settlement is blocked, that is, when at least one of its payment lines has
// a paid title. Alertar decides only whether the user is told: 1 shows the list, any other value
// answers silently.
bool TituloBaixadoAcerto(hostdb::Session& session, quint8 Alertar, double ID_Acerto) {
    const QList<TituloBaixado> baixados = titulosBaixadosAcerto(session, ID_Acerto);
    if (baixados.isEmpty()) return false;
    if (Alertar == 1) avisaTitulosBaixados(baixados);
    return true;
}

// Same contract as the check by settlement, but starting from the note. Titles of origin 'A' and
// titles tied to the note as advances do not block it, even when paid. The NVL matters: a title
// with a null origin would otherwise fail the <> test and be missed.
bool TituloBaixadoNota(hostdb::Session& session, quint8 Alertar, double SeqNota) {
    const QList<TituloBaixado> baixados = titulos(
        session,
        QStringLiteral("SELECT /*3331*/ T.DATA_BAIXA, T.SEQUENCIAL_TITULO_PAGAR FROM KARVO_FIN.TITULO_PAGAR T "
                       "WHERE T.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND T.DATA_BAIXA IS NOT NULL "
                       "AND NVL(T.ORIGEM, ' ') <> 'A' AND NOT EXISTS (SELECT 1 FROM "
                       "KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA AN WHERE AN.SEQUENCIAL_NOTA_ENTRADA = :NOTA "
                       "AND AN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR) "
                       "ORDER BY T.SEQUENCIAL_TITULO_PAGAR"),
        {{QStringLiteral("NOTA"), SeqNota}});
    if (baixados.isEmpty()) return false;
    if (Alertar == 1) avisaTitulosBaixados(baixados);
    return true;
}

// Passes only for a category that exists and has IMPRIME_NOTA_DEVOLUCAO equal to 1; each refusal
// shows its own warning. The checks run from the cheapest on, so the database is not asked about a
// blank or malformed code.
bool ValidaCategoriaEntrada(hostdb::Session& session, const QVariant& categoria) {
    bool ok = false;
    // A null or blank value becomes an empty string, which fails to convert. The conversion
    // follows the C locale: " 12 " gives 12 after trimming, while "12,5" is refused.
    const double codigo = categoria.toString().trimmed().toDouble(&ok);
    if (!ok || codigo <= 0) {
        aviso(QStringLiteral(
            "Atenção!\nPor Favor Informe uma Categoria de Entrada! (Detalhes do Faturamento de Entrada)"));
        return false;
    }
    auto q = session.prepare(
        QStringLiteral("SELECT /*PRG# 3321*/ NVL(IMPRIME_NOTA_DEVOLUCAO, 0) FROM KARVO_MAT.CATEGORIA_NOTA_ENTRADA "
                       "WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA"));
    q->bind(QStringLiteral("CATEGORIA"), codigo);
    q->execute();
    if (!q->next()) {
        aviso(QStringLiteral(
            "Atenção!\nPor Favor Informe uma Categoria de Entrada Válida! (Detalhes do Faturamento de Entrada)"));
        return false;
    }
    // A null flag was turned into 0 by the query, so it is refused like an unmarked option.
    if (q->value(0).toInt() != 1) {
        aviso(
            QStringLiteral("Atenção!\nPor Favor Informe uma Categoria de Entrada Válida! A opção Imprime Nota deve "
                           "estar Marcada. "));
        return false;
    }
    return true;
}

// Only code 99 needs a description; any other code, the empty one included, passes without looking
// at the text. With 99, "" and "X" are refused, "outros" is refused, and "Vale" passes.
bool ValidaCodFormaPgtoSefaz(const QString& vCodPgto, const QString& vNomePgto) {
    if (vCodPgto != QLatin1String("99")) return true;
    bool valido = true;
    if (vNomePgto.isEmpty()) {
        aviso(
            QStringLiteral("Atenção! Quando selecionado o Meio de Pagamento Sefaz igual a 99 - Outros, é necessário "
                           "informar a Descrição do Meio de Pagamento na aba NF-e! Por favor, verifique!"));
        valido = false;
    } else if (vNomePgto.length() < 2) {  // an empty description has its own warning
        aviso(
            QStringLiteral("Atenção! A Descrição do Meio de Pagamento deverá ter no mínimo 2 posições e deverá ser "
                           "diferente de \"OUTROS\"! Por favor, verifique!"));
        valido = false;
    }
    // Compared on an upper-case copy, so the case typed does not matter. The whole text must
    // match: "Outros meios" passes. A text caught by the length tests above cannot match here, so
    // the user sees at most one warning.
    const QString maiusculo = vNomePgto.toUpper();
    if (maiusculo == QLatin1String("OUTROS") || maiusculo == QLatin1String("OUTRAS")) {
        aviso(
            QStringLiteral("Atenção! A Descrição do Meio de Pagamento deverá ser diferente de \"OUTROS\"! Por favor, "
                           "verifique!"));
        valido = false;
    }
    return valido;
}

namespace {

// FORMA_PGTO_SEFAZ and DESC_MEIO_PAGAMENTO_SEFAZ of the row of `tabela` whose
// `chave` column is `valor`; false without the row.
bool formaPgtoSefaz(hostdb::Session& session, const char* tabela, const char* chave, const QVariant& valor,
                    QString& codigo, QString& descricao) {
    // Table and column names cannot be bound as parameters, so they are put into the text, and the
    // callers here pass fixed literals for them. The value itself is bound.
    auto q = session.prepare(QStringLiteral("SELECT /*PRG# 3321*/ FORMA_PGTO_SEFAZ, DESC_MEIO_PAGAMENTO_SEFAZ FROM %1 "
                                            "WHERE %2 = :CHAVE")
                                 .arg(QLatin1String(tabela), QLatin1String(chave)));
    q->bind(QStringLiteral("CHAVE"), valor);
    q->execute();
    const bool achou = q->next();
    // Both outputs are overwritten even when the row is missing, so nothing from an earlier lookup
    // stays in the caller's variables.
    codigo = achou ? q->value(0).toString() : QString();
    descricao = achou ? q->value(1).toString() : QString();
    return achou;
}

}  // namespace

// An unknown category falls back to code 99 with an empty description. ValidaCodFormaPgtoSefaz
// refuses that pair until a description is entered. A category that exists with a null code keeps
// an empty code; the fallback is for a missing row only.
void FormaPgtoSefazCategoria(hostdb::Session& session, const QVariant& categoria, QString& codigo, QString& descricao) {
    if (!formaPgtoSefaz(session, "KARVO_MAT.CATEGORIA_NOTA_ENTRADA", "SEQUENCIAL_CATEGORIA_ENTRADA", categoria, codigo,
                        descricao))
        codigo = QStringLiteral("99");
}

// Has no fallback, unlike the lookup by category: when the note is missing, both outputs come back
// empty.
void FormaPgtoSefazNotaEntrada(hostdb::Session& session, const QVariant& notaEntrada, QString& codigo,
                               QString& descricao) {
    formaPgtoSefaz(session, "KARVO_MAT.NOTA_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA", notaEntrada, codigo, descricao);
}

// Puts together the number, series and species for a new entry note of the company. Without a
// parameter row the number is still filled in, and series and species keep the values a new
// TNotaEntrada starts with.
TNotaEntrada proximoNumeroNotaEntradaEspecieSerie(hostdb::Session& session, const QVariant& codigoEmpresa) {
    TNotaEntrada nota;
    nota.numero_nota = ProximoNumeroNF(session, codigoEmpresa);
    auto q = session.prepare(
        QStringLiteral("SELECT /*PRG# 3321*/ SERIE_MATERIA_PRIMA, ESPECIE_MATERIA_PRIMA FROM KARVO_VEN.PARAMETROS "
                       "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    q->bind(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    q->execute();
    if (q->next()) {
        nota.serie = q->value(0).toString();
        nota.especie = q->value(1).toString();
    }
    return nota;
}

// True means the caller may go on. Three cases pass without comparing amounts: a settlement in
// situation 'C', one with no lots, and one for which GeraFinanceiro does not return 1.
bool ValidaValorTitulosPagar(hostdb::Session& session, quint8 Alertar, const AcertoTitulos& acerto) {
    if (acerto.situacao == QLatin1String("C")) return true;
    const hostdb::Params id{{QStringLiteral("ID_ACERTO"), acerto.ID_Acerto}};
    if (session
            .scalar(QStringLiteral("SELECT /*PRG# 3321*/ COUNT(*) FROM KARVO_PEC.ACERTO_LOTE "
                                   "WHERE ID_ACERTO = :ID_ACERTO"),
                    id)
            .toInt() == 0)
        return true;

    if (GeraFinanceiro(session, acerto.codigoEmpresa, acerto.categoria) != 1) return true;

    // Counts only the payment lines whose situation is 'C'. Each amount is rounded to two decimals
    // before the sum, so that the comparison works on the cents a user would see.
    const double titulos = Redonda(
        2, numero(session.scalar(QStringLiteral("SELECT /*PRG# 3321*/ SUM(VALOR) FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO "
                                                "WHERE ID_ACERTO = :ID_ACERTO AND SITUACAO_PAGAMENTO LIKE 'C'"),
                                 id)));
    // Debit occurrences, like returns and FUNRURAL, explain why the titles may be lower than the
    // net value, so they are added to the titles' side. Occurrences of other types are left out.
    const double debitos = Redonda(
        2,
        numero(session.scalar(QStringLiteral("SELECT /*PRG# 3321*/ SUM(OA.VALOR) FROM KARVO_PEC.OCORRENCIA_ACERTO OA, "
                                             "KARVO_PEC.OCORRENCIA O WHERE OA.ID_ACERTO = :ID_ACERTO "
                                             "AND O.CODIGO_OCORRENCIA = OA.CODIGO_OCORRENCIA AND O.TIPO = 'D'"),
                              id)));
    const double devolucoes = Redonda(
        2, numero(session.scalar(QStringLiteral("SELECT /*PRG# 3321*/ SUM(VALOR_TOTAL) FROM KARVO_PEC.ACERTO_DEVOLUCAO "
                                                "WHERE ID_ACERTO = :ID_ACERTO"),
                                 id)));
    // Example: titles 900.00, returns 50.00, debits 30.00 and FUNRURAL 20.00 make 100000 cents,
    // which covers a net value of 1000.00. With titles of 899.99 the sum is 99999 and the check
    // fails. A sum above the net value passes.
    const double liquido = Redonda(2, acerto.valorLiquido);
    const double funrural = Redonda(2, acerto.valorFunrural);
    // Compared in cents: the sum of rounded values carries binary noise.
    if (qRound64((titulos + devolucoes + debitos + funrural) * 100) >= qRound64(liquido * 100)) return true;

    const QString texto = QStringLiteral("O Valor dos Títulos a Pagar está menor que o Valor Total da Nota!");
    // Here Alertar softens the outcome: with 1 the user may choose to continue despite the
    // shortfall, with any other value the shortfall is a plain refusal.
    if (Alertar != 1) {
        aviso(texto);
        return false;
    }
    return pergunta(texto + QStringLiteral("\nDeseja continuar?"));
}

// Requires the commitment to exist and to belong to a group of type 'D'. Because of the join, a
// commitment whose group row is missing gives no row and is reported as not configured.
bool ValidaEmpenhoTransferencia(hostdb::Session& session, double CodigoEmpenho) {
    auto q = session.prepare(
        QStringLiteral("SELECT /*PRG# 3321*/ G.TIPO FROM KARVO_GER.EMPENHO E, KARVO_GER.GRUPO_EMPENHO G "
                       "WHERE E.CODIGO_EMPENHO = :CODIGO_EMPENHO AND G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO"));
    q->bind(QStringLiteral("CODIGO_EMPENHO"), CodigoEmpenho);
    q->execute();
    const QString verifique = QStringLiteral("\nVerique o cadastro de Parâmetro Compra de Gado, Aba Geral.");
    if (!q->next()) {
        aviso(QStringLiteral("ATENÇÃO: O Empenho Transferência não Configurado.") + verifique);
        return false;
    }
    if (q->value(0).toString() != QLatin1String("D")) {
        aviso(QStringLiteral("ATENÇÃO: O Empenho Transferência não pertence a um Grupo do Tipo 'D'espesa.") +
              verifique);
        return false;
    }
    return true;
}

namespace {

// What a removal needs to know of a settlement, read before anything is deleted. The list of notes
// holds from none to two entries, since null note columns are not added.
struct Acerto {
    QVariant id;
    QVariantList notas;  // the entry note and the complement note it has
};

// Advance titles that may point at a note: the order's advances and any
// advance deducted on the note. They are let go of the note, never deleted.
const QString kTitulosAdiantamento = QStringLiteral(
    "(SELECT NVL(SEQUENCIAL_TITULO_PAGAR, 0) FROM KARVO_PEC.ADIANTAMENTO_COMPRA_GADO "
    "WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO "
    "UNION SELECT NVL(SEQUENCIAL_TITULO_PAGAR, 0) FROM KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA "
    "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA)");

// The paid titles that removing the settlement would delete: those of its
// payment lines and those of its notes but for the advance titles.
QList<TituloBaixado> titulosBaixadosRemocao(hostdb::Session& session, const Acerto& a, const QVariant& idOrdemCompra) {
    // The advance titles are excluded with NOT IN, and that is why their subquery turns null keys
    // into 0: a single null in the list would make NOT IN true for no row, and paid titles of the
    // notes would go unnoticed.
    QList<TituloBaixado> baixados = titulosBaixadosAcerto(session, a.id.toDouble());
    // A title may be on a payment line and also point at the note. It is added only if its key is
    // not yet in the list, so the warning shows it once.
    for (const QVariant& nota : a.notas)
        for (const TituloBaixado& t :
             titulos(session,
                     QStringLiteral("SELECT /*PRG# 3321*/ T.DATA_BAIXA, T.SEQUENCIAL_TITULO_PAGAR "
                                    "FROM KARVO_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_NOTA_ENTRADA = :NOTA "
                                    "AND T.DATA_BAIXA IS NOT NULL AND T.SEQUENCIAL_TITULO_PAGAR NOT IN ") +
                         kTitulosAdiantamento + QStringLiteral(" ORDER BY T.SEQUENCIAL_TITULO_PAGAR"),
                     {{QStringLiteral("NOTA"), nota}, {QStringLiteral("ID_ORDEM_COMPRA_GADO"), idOrdemCompra}}))
            if (std::none_of(baixados.cbegin(), baixados.cend(),
                             [&](const TituloBaixado& b) { return b.chave.toDouble() == t.chave.toDouble(); }))
                baixados.append(t);
    return baixados;
}

// Removes one settlement with its lines, its notes and their items, advance
// links, titles, due dates and tax rows; the titles of the order's advances
// are only let go of the note.
void excluiAcerto(hostdb::Session& session, const Acerto& a, const QVariant& idOrdemCompra) {
    // The order below matters. Rows that refer to a note go before the note, and the settlement
    // row goes last. The function opens no transaction of its own and relies on the caller's,
    // since a failure halfway would leave the settlement partly removed.
    const hostdb::Params acerto{{QStringLiteral("ID_ACERTO"), a.id}};
    session.execute(QStringLiteral("DELETE /*PRG# 3321*/ FROM KARVO_PEC.ACERTO_LOTE WHERE ID_ACERTO = :ID_ACERTO"),
                    acerto);
    session.execute(
        QStringLiteral("DELETE /*PRG# 3321*/ FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO = :ID_ACERTO"),
        acerto);
    for (const QVariant& nota : a.notas) {
        const hostdb::Params doNota{{QStringLiteral("NOTA"), nota}};
        // Let go of the advance titles while the note's advance links still tell them.
        session.execute(QStringLiteral("UPDATE /*PRG# 3321*/ KARVO_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL "
                                       "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND SEQUENCIAL_TITULO_PAGAR IN ") +
                            kTitulosAdiantamento,
                        {{QStringLiteral("NOTA"), nota}, {QStringLiteral("ID_ORDEM_COMPRA_GADO"), idOrdemCompra}});
        // Must come after the update above, whose subquery reads these links. Were they deleted
        // first, an advance known only through them would still point at the note and be deleted
        // with its titles.
        session.execute(QStringLiteral("DELETE /*PRG# 3321*/ FROM KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA "
                                       "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
                        doNota);
        session.execute(
            QStringLiteral(
                "DELETE /*PRG# 3321*/ FROM KARVO_PEC.ITEM_ESPECIE_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
            doNota);
        // Deletes by note, so the advance titles released above, whose note is now null, are out
        // of its reach.
        session.execute(
            QStringLiteral("DELETE /*PRG# 3321*/ FROM KARVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
            doNota);
        session.execute(
            QStringLiteral(
                "DELETE /*PRG# 3321*/ FROM KARVO_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
            doNota);
        session.execute(
            QStringLiteral(
                "DELETE /*PRG# 3321*/ FROM KARVO_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
            doNota);
    }
    session.execute(
        QStringLiteral("DELETE /*PRG# 3321*/ FROM KARVO_PEC.ACERTO_NOTA_FISCAL WHERE ID_ACERTO = :ID_ACERTO"), acerto);
    // A second pass over the notes, because the rows linking them to the settlement are deleted
    // for all notes at once, between the two loops.
    for (const QVariant& nota : a.notas)
        session.execute(
            QStringLiteral("DELETE /*PRG# 3321*/ FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
            {{QStringLiteral("NOTA"), nota}});
    session.execute(
        QStringLiteral("DELETE /*PRG# 3321*/ FROM KARVO_PEC.OCORRENCIA_ACERTO WHERE ID_ACERTO = :ID_ACERTO"), acerto);
    session.execute(QStringLiteral("DELETE /*PRG# 3321*/ FROM KARVO_PEC.ACERTO_DEVOLUCAO WHERE ID_ACERTO = :ID_ACERTO"),
                    acerto);
    session.execute(QStringLiteral("DELETE /*PRG# 3321*/ FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :ID_ACERTO"), acerto);
}

}  // namespace

// Removes all settlements of the order except those with paid titles, and returns the ids of the
// ones kept. With settlements 10, 11 and 12 and a paid title on 11, it removes 10 and 12 and
// returns 11. An empty result means nothing was held back, which includes an order without
// settlements.
QList<double> ExcluiAcerto(hostdb::Session& session, const QVariant& idOrdemCompra) {
    // Read before begin, while it still tells whether the caller had a transaction open. If so, an
    // error is only passed on, and undoing the work is left to the caller.
    const bool proprio = !session.inTransaction();
    session.begin();
    QList<double> mantidos;
    try {
        // The settlements are read in full first, and the inner block ends the query's scope
        // before the deletes start on the same table.
        QList<Acerto> acertos;
        {
            auto q = session.prepare(QStringLiteral(
                "SELECT /*PRG# 3321*/ ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_NOTA_COMPLEMENTO "
                "FROM KARVO_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO ORDER BY ID_ACERTO"));
            q->bind(QStringLiteral("ID_ORDEM_COMPRA_GADO"), idOrdemCompra);
            q->execute();
            while (q->next()) {
                Acerto a{q->value(0), {}};
                // Columns 1 and 2 are the entry note and the complement note; a settlement without
                // a complement yields a single note.
                for (int i : {1, 2})
                    if (!q->value(i).isNull()) a.notas.append(q->value(i));
                acertos.append(a);
            }
        }
        for (const Acerto& a : acertos) {
            // A paid title is a payment record: its settlement stays whole.
            const QList<TituloBaixado> baixados = titulosBaixadosRemocao(session, a, idOrdemCompra);
            // Each settlement is judged on its own: one that is kept gets its warning and the loop
            // goes on with the next.
            if (!baixados.isEmpty()) {
                mantidos.append(a.id.toDouble());
                avisaTitulosBaixados(baixados);
                continue;
            }
            excluiAcerto(session, a, idOrdemCompra);
        }
        session.commit();
    } catch (...) {
        if (proprio) session.rollback();
        throw;
    }
    return mantidos;
}

// Removes one settlement by its id, with its notes taken from three places: the settlement row,
// its note links and the caller's extra list. Returns false, with nothing changed, when the
// settlement does not exist; other failures come out as exceptions. It begins, commits and rolls
// back only a transaction it opened itself.
bool ExcluiAcertoNovo(hostdb::Session& session, const QVariant& idAcerto, const QVariant& idOrdemCompra,
                      const QList<double>& outrasNotas) {
    const hostdb::Params acerto{{QStringLiteral("ID_ACERTO"), idAcerto}};
    const bool proprio = !session.inTransaction();
    if (proprio) session.begin();
    try {
        QList<double> notas;
        {
            auto q = session.prepare(
                QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_NOTA_COMPLEMENTO "
                               "FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :ID_ACERTO"));
            q->bind(QStringLiteral("ID_ACERTO"), idAcerto);
            q->execute();
            if (!q->next()) {
                if (proprio) session.rollback();
                return false;
            }
            // Values that are not positive are dropped here and in the two sources below, so a 0
            // standing for no note never reaches the note removal.
            for (int i : {0, 1})
                if (numero(q->value(i)) > 0) notas.append(numero(q->value(i)));
        }
        {
            auto q = session.prepare(QStringLiteral(
                "SELECT SEQUENCIAL_NOTA_ENTRADA FROM KARVO_PEC.ACERTO_NOTA_FISCAL WHERE ID_ACERTO = :ID_ACERTO"));
            q->bind(QStringLiteral("ID_ACERTO"), idAcerto);
            q->execute();
            while (q->next())
                if (numero(q->value(0)) > 0) notas.append(numero(q->value(0)));
        }
        for (double n : outrasNotas)
            if (n > 0) notas.append(n);
        // Sorting comes first because unique drops only neighbouring duplicates. Notes 501 and 502
        // on the settlement, 502 and 503 in the links and 501 from the caller become 501, 502,
        // 503, and each is removed once.
        std::sort(notas.begin(), notas.end());
        notas.erase(std::unique(notas.begin(), notas.end()), notas.end());

        // Called while the settlement's payment lines, note links and notes are still in place;
        // they are deleted further down.
        session.execute(QStringLiteral("BEGIN KARVO_FIN.PKG_TITULO_PAGAR.EXCLUI_TITULOS_ACERTO(:ID_ACERTO); END;"),
                        acerto);
        for (double n : notas) Q_Exclui_Nota(session, n, 0, idOrdemCompra);
        for (const char* tabela : {"KARVO_PEC.ACERTO_LOTE", "KARVO_PEC.ACERTO_FORMA_PAGAMENTO",
                                   "KARVO_PEC.OCORRENCIA_ACERTO", "KARVO_PEC.ACERTO_NOTA_FISCAL"})
            session.execute(QStringLiteral("DELETE FROM %1 WHERE ID_ACERTO = :ID_ACERTO").arg(QLatin1String(tabela)),
                            acerto);
        // Producer notes outlive the settlement: they are only detached from it, before the row
        // they refer to is deleted.
        session.execute(
            QStringLiteral("UPDATE KARVO_PEC.NOTA_FISCAL_PRODUTOR SET ID_ACERTO = NULL WHERE ID_ACERTO = :ID_ACERTO"),
            acerto);
        session.execute(QStringLiteral("DELETE FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :ID_ACERTO"), acerto);
        if (proprio) session.commit();
    } catch (...) {
        if (proprio) session.rollback();
        throw;
    }
    return true;
}

// Returns false only when the order has advances, the gross value is positive, no advance was
// deducted on any of the order's settlement notes, and the company's parameter makes the deduction
// mandatory. For example, advances of 5000 and a gross value of 80000 with 0 deducted fail if the
// parameter is 1. Any positive deduction is enough; it need not cover the whole advance.
bool VerificaAdiantamentoAcerto(hostdb::Session& session, const QVariant& idOrdemCompra, const QVariant& codigoEmpresa,
                                double valorBruto) {
    const hostdb::Params ordem{{QStringLiteral("ID_ORDEM_COMPRA_GADO"), idOrdemCompra}};
    const double adiantamentos = numero(
        session.scalar(QStringLiteral("SELECT /*PRG# 3321*/ SUM(VALOR) FROM KARVO_PEC.ADIANTAMENTO_COMPRA_GADO "
                                      "WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"),
                       ordem));
    if (adiantamentos <= 0) return true;
    if (valorBruto <= 0) return true;
    const double descontados = numero(session.scalar(
        QStringLiteral("SELECT /*PRG# 3321*/ SUM(ANE.VALOR) FROM KARVO_PEC.ACERTO A, KARVO_PEC.ACERTO_NOTA_FISCAL ANF, "
                       "KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA ANE WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO "
                       "AND ANF.ID_ACERTO = A.ID_ACERTO AND ANE.SEQUENCIAL_NOTA_ENTRADA = ANF.SEQUENCIAL_NOTA_ENTRADA"),
        ordem));
    if (descontados > 0) return true;
    const QVariant obrigatorio = session.scalar(
        QStringLiteral("SELECT /*PRG# 3321*/ OBRIGATORIO_DESC_ADIANTAMENTO FROM KARVO_PEC.PARAMETROS "
                       "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        {{QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa}});
    if (numero(obrigatorio) != 1) return true;
    // The answer does not change the result, which is false either way. Yes also removes the
    // order's settlements, not just the current one, apart from those that ExcluiAcerto keeps for
    // their paid titles.
    if (pergunta(QStringLiteral("ATENÇÃO: Esta Ordem de Compra possui Adiantamento e o(s) Acerto(s) não possui(em). "
                                "Deseja Cancelar?")))
        ExcluiAcerto(session, idOrdemCompra);
    return false;
}

}  // namespace billing
