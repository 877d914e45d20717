// KARVO_FIN.PKG_BAIXA_RECEBER: what a receivable title received, derived from
// its receipt rows. The settlement screens write only receipts (invoice
// receipts, bank receipts, cheque receipts and their links, conversion items);
// triggers on those tables call DERIVA for every title a write touched, so a
// title's VALOR_RECEBIDO, DATA_BAIXA, CODIGO_TIPO_BAIXA and USUARIO_BAIXA
// always follow its receipts, whoever wrote them.
//
// The rule:
// - received = the gross values (VALOR_BRUTO) of the title's invoice receipts,
//   bank receipts and cheque receipts that are linked to a cheque;
// - the title is settled when it has a receipt and the received value reaches
//   its VALOR, or when its latest receipt is of a type 'N' (a cancellation
//   settles whatever it took off);
// - a settled title takes the date and type of its latest receipt and the
//   acting user; an open one has none of them.
// A title without any receipt row keeps what it had (titles settled before
// their receipts were kept); its receipt being removed leaves it open with 0.
//
// An invoice receipt made by the receivables (ORIGEM_LANCAMENTO 'LTR' or Null)
// carries its net value in VALOR too, which the payables read.
//
// An origin item of a conversion made by the settlement (ORIGEM not 'B', a
// slip's) records an invoice receipt of the item's type, or else of the
// first receivable type 'V', for the origin title's open value on the
// conversion's date: the title is settled and the settled list shows the
// conversion.
//
// Removing a conversion item removes what the conversion made: the origin
// title's receipts of a type 'V' and the destination title when nothing was
// received on it.
#include "package_args.h"
#include "registro.h"

#include "platform/hostdb/sqlite/sqlite3.h"

#include <QRegularExpression>

#include <cmath>

namespace hostdb {
namespace {

const Params titulo(const QVariant& v) { return {{QStringLiteral("T"), packages::numberArg(v)}}; }

// The receipts of one title: gross value, date and type, latest last.
const char* const kRecebimentos =
    "SELECT VALOR_BRUTO, DATA, CODIGO_TIPO_BAIXA, DATA_CRIACAO FROM ( "
    " SELECT NVL(VALOR_BRUTO, 0) VALOR_BRUTO, DATA, CODIGO_TIPO_BAIXA, DATA_CRIACAO "
    "   FROM KARVO_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = :T "
    " UNION ALL "
    " SELECT NVL(VALOR_BRUTO, 0), DATA, CODIGO_TIPO_BAIXA, DATA_CRIACAO "
    "   FROM KARVO_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = :T "
    " UNION ALL "
    " SELECT NVL(R.VALOR_BRUTO, 0), R.DATA, R.CODIGO_TIPO_BAIXA, R.DATA_CRIACAO "
    "   FROM KARVO_FIN.RECEBIMENTO_TITULO_CHEQUE R WHERE R.SEQUENCIAL_TITULO_RECEBER = :T "
    "    AND EXISTS (SELECT 1 FROM KARVO_FIN.LINK_RECEBIMENTO_CHEQUE L "
    "                 WHERE L.ID_RECEBIMENTO_TITULO_CHEQUE = R.ID_RECEBIMENTO_TITULO_CHEQUE)) "
    " ORDER BY DATA, DATA_CRIACAO";

// DERIVA(titulo): the title's received value and settlement state from its
// receipts (the rule above); Null.
QVariant deriva(CallContext& c) {
    Session& s = c.session;
    const Params t = titulo(c.arg(0));
    if (t[0].second.isNull()) return {};
    auto q = s.prepare(QString::fromLatin1(kRecebimentos));
    q->bind(QStringLiteral("T"), t[0].second);
    q->execute();
    double recebido = 0;
    int linhas = 0;
    QVariant data, tipo;
    while (q->next()) {
        recebido += q->value(0).toDouble();
        data = q->value(1);
        tipo = q->value(2);
        ++linhas;
    }
    if (linhas == 0) return {};
    const bool cancelamento =
        s.scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_FIN.TIPO_BAIXA WHERE CODIGO_TIPO_BAIXA = :B AND TIPO = 'N'"),
                 {{QStringLiteral("B"), tipo}})
            .toInt() > 0;
    const double valor =
        s.scalar(QStringLiteral("SELECT NVL(VALOR, 0) FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T"), t)
            .toDouble();
    const double recebidoCentavos = std::round(recebido * 100) / 100;
    const bool baixado = cancelamento || recebidoCentavos >= valor - 0.005;
    s.execute(QStringLiteral("UPDATE KARVO_FIN.TITULO_RECEBER "
                             "   SET VALOR_RECEBIDO = :V, DATA_BAIXA = :D, CODIGO_TIPO_BAIXA = :B, "
                             "       USUARIO_BAIXA = DECODE(:D, NULL, NULL, USER) "
                             " WHERE SEQUENCIAL_TITULO_RECEBER = :T"),
              {{QStringLiteral("V"), recebidoCentavos},
               {QStringLiteral("D"), baixado ? data : QVariant()},
               {QStringLiteral("B"), baixado ? tipo : QVariant()},
               t[0]});
    return {};
}

// REABRE(titulo): DERIVA, and a title whose every receipt went is open with 0.
QVariant reabre(CallContext& c) {
    const Params t = titulo(c.arg(0));
    if (t[0].second.isNull()) return {};
    const QVariant resta = c.session.scalar(
        QStringLiteral("SELECT COUNT(*) FROM (") + QString::fromLatin1(kRecebimentos) + QStringLiteral(")"), t);
    if (resta.toInt() > 0) return deriva(c);
    c.session.execute(QStringLiteral("UPDATE KARVO_FIN.TITULO_RECEBER "
                                     "   SET VALOR_RECEBIDO = 0, DATA_BAIXA = NULL, CODIGO_TIPO_BAIXA = NULL, "
                                     "       USUARIO_BAIXA = NULL "
                                     " WHERE SEQUENCIAL_TITULO_RECEBER = :T"),
                      t);
    return {};
}

// DESFAZ_CONVERSAO(origem, destino): what a removed conversion item made.
QVariant desfazConversao(CallContext& c) {
    Session& s = c.session;
    const QVariant origem = packages::numberArg(c.arg(0));
    const QVariant destino = packages::numberArg(c.arg(1));
    if (!origem.isNull())
        s.execute(QStringLiteral("DELETE FROM KARVO_FIN.RECEBIMENTO_FATURA "
                                 " WHERE SEQUENCIAL_TITULO_RECEBER = :T "
                                 "   AND CODIGO_TIPO_BAIXA IN (SELECT CODIGO_TIPO_BAIXA FROM KARVO_FIN.TIPO_BAIXA "
                                 "                              WHERE TIPO = 'V')"),
                  {{QStringLiteral("T"), origem}});
    if (!destino.isNull()) {
        const Params d{{QStringLiteral("T"), destino}};
        const int usos = s.scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_FIN.ITEM_CONVERSAO_RECEBER "
                                                 " WHERE SEQUENCIAL_TITULO_DESTINO = :T"),
                                  d)
                             .toInt();
        const int recebimentos =
            s.scalar(QStringLiteral("SELECT COUNT(*) FROM (") + QString::fromLatin1(kRecebimentos) + QStringLiteral(")"), d)
                .toInt();
        if (usos == 0 && recebimentos == 0)
            s.execute(QStringLiteral("DELETE FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T "
                                     "   AND NVL(VALOR_RECEBIDO, 0) = 0"),
                      d);
    }
    return {};
}

// RECEBE_CONVERSAO(item): the origin title's receipt of a conversion item
// (the rule above), then its state derived; Null.
QVariant recebeConversao(CallContext& c) {
    Session& s = c.session;
    const Params item{{QStringLiteral("I"), packages::numberArg(c.arg(0))}};
    auto q = s.prepare(QStringLiteral(
        "SELECT I.SEQUENCIAL_TITULO_ORIGEM, I.ORIGEM, "
        "       NVL(I.CODIGO_TIPO_BAIXA, (SELECT MIN(CODIGO_TIPO_BAIXA) FROM KARVO_FIN.TIPO_BAIXA "
        "                                  WHERE TIPO = 'V' AND RECEBER = 1)), "
        "       NVL(TRUNC(CV.DATA), TRUNC(SYSDATE)), "
        "       NVL(T.VALOR, 0) - NVL(T.VALOR_RECEBIDO, 0) "
        "  FROM KARVO_FIN.ITEM_CONVERSAO_RECEBER I "
        "  JOIN KARVO_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_ORIGEM "
        "  LEFT JOIN KARVO_FIN.CONVERSAO_TITULO_RECEBER CV ON CV.SEQUENCIAL_CONVERSAO = I.SEQUENCIAL_CONVERSAO "
        " WHERE I.SEQUENCIAL_ITEM_CONVERSAO = :I"));
    q->bind(QStringLiteral("I"), item[0].second);
    q->execute();
    if (!q->next()) return {};
    const QVariant origem = q->value(0);
    const bool daLiquidacao = q->value(1).toString() != QLatin1String("B");
    const QVariant tipo = q->value(2), data = q->value(3);
    const double aberto = std::round(q->value(4).toDouble() * 100) / 100;
    q.reset();
    if (daLiquidacao && aberto > 0) {
        if (tipo.isNull() || tipo.toString().isEmpty())
            throw Error(20001, QString::fromUtf8("Não há tipo de baixa de conversão para receber o título."));
        s.execute(QStringLiteral("INSERT INTO KARVO_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, "
                                 "    VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA, "
                                 "    ORIGEM_LANCAMENTO, USUARIO) "
                                 "VALUES (:T, :B, :V, :V, 0, 0, 0, 0, :D, 'LTR', USER)"),
                  {{QStringLiteral("T"), origem}, {QStringLiteral("B"), tipo}, {QStringLiteral("V"), aberto},
                   {QStringLiteral("D"), data}});
        return {};  // the receipt's own trigger derived the title
    }
    std::vector<QVariant> args{origem};
    CallContext d{s, args};
    return deriva(d);
}

void exec(sqlite3* db, const QString& sql) {
    char* erro = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &erro) != SQLITE_OK) {
        const QString texto = QString::fromUtf8(erro ? erro : "trigger");
        sqlite3_free(erro);
        throw Error(6550, texto);
    }
}

// One trigger per event: `corpo` runs with NEW and OLD as SQLite gives them.
void gatilho(sqlite3* db, const char* tabela, const char* evento, const QString& corpo) {
    const QString nome = QStringLiteral("\"karvo_baixa_%1:%2\"").arg(QString::fromLatin1(evento).toLower(), QLatin1String(tabela));
    exec(db, QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(nome));
    // Rows put back as they were (foreign keys off: a restore, a raw copy) fire nothing.
    exec(db, QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON \"%3\" "
                            "WHEN (SELECT foreign_keys FROM pragma_foreign_keys) = 1 BEGIN %4 END")
                 .arg(nome, QLatin1String(evento), QLatin1String(tabela), corpo));
}

QString chama(const char* rotina, const QString& args) {
    return QStringLiteral("SELECT karvo_call('KARVO_FIN.PKG_BAIXA_RECEBER.%1', %2);").arg(QLatin1String(rotina), args);
}

// A key column that inserts may leave out takes the next value of its
// sequence: the column's default is changed in place (a default changes
// nothing stored, so the table need not be rebuilt).
void chaveDaSequencia(sqlite3* db, const char* tabela, const char* coluna, const char* sequencia) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT sql FROM main.sqlite_master WHERE type = 'table' AND name = ?1", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, tabela, -1, SQLITE_STATIC);
    QString sql;
    if (sqlite3_step(st) == SQLITE_ROW) sql = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    const QRegularExpression definicao(QStringLiteral("(\\b%1\\s+NUMBER\\(\\d+\\))\\s+NOT NULL").arg(QLatin1String(coluna)),
                                       QRegularExpression::CaseInsensitiveOption);
    if (sql.isEmpty() || !definicao.match(sql).hasMatch()) throw Error(942, QStringLiteral("%1: no key column %2").arg(QLatin1String(tabela), QLatin1String(coluna)));
    sql.replace(definicao, QStringLiteral("\\1 DEFAULT (karvo_nextval('%1')) NOT NULL").arg(QLatin1String(sequencia)));
    int versao = 0;
    sqlite3_prepare_v2(db, "PRAGMA main.schema_version", -1, &st, nullptr);
    if (sqlite3_step(st) == SQLITE_ROW) versao = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    exec(db, QStringLiteral("PRAGMA writable_schema = ON"));
    sqlite3_prepare_v2(db, "UPDATE main.sqlite_master SET sql = ?1 WHERE type = 'table' AND name = ?2", -1, &st, nullptr);
    const QByteArray texto = sql.toUtf8();
    sqlite3_bind_text(st, 1, texto.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, tabela, -1, SQLITE_STATIC);
    const int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    exec(db, QStringLiteral("PRAGMA writable_schema = OFF"));
    if (rc != SQLITE_DONE) throw Error(6550, QString::fromUtf8(sqlite3_errmsg(db)));
    exec(db, QStringLiteral("PRAGMA main.schema_version = %1").arg(versao + 1));
}

// INSTALA: the invoice receipt's key from its sequence and the triggers of
// the receipt tables (run once by the schema).
QVariant instala(CallContext& c) {
    sqlite3* db = c.session.handle();
    chaveDaSequencia(db, "KARVO_FIN.RECEBIMENTO_FATURA", "SEQUENCIAL_RECEBIMENTO_FATURA", "KARVO_FIN.SQ_RECEBIMENTO_FATURA");
    for (const char* t : {"KARVO_FIN.RECEBIMENTO_FATURA", "KARVO_FIN.RECEBIMENTO_TITULO",
                          "KARVO_FIN.RECEBIMENTO_TITULO_CHEQUE"}) {
        QString valor;
        if (QLatin1String(t) == QLatin1String("KARVO_FIN.RECEBIMENTO_FATURA"))
            valor = QStringLiteral("UPDATE \"KARVO_FIN.RECEBIMENTO_FATURA\" SET VALOR = VALOR_LIQUIDO "
                                   " WHERE rowid = NEW.rowid AND COALESCE(ORIGEM_LANCAMENTO, 'LTR') = 'LTR' AND SEQUENCIAL_TITULO_RECEBER IS NOT NULL "
                                   "   AND VALOR_LIQUIDO IS NOT NULL AND VALOR IS NOT VALOR_LIQUIDO;");
        gatilho(db, t, "INSERT", valor + chama("DERIVA", QStringLiteral("NEW.SEQUENCIAL_TITULO_RECEBER")));
        gatilho(db, t, "UPDATE",
                valor + chama("REABRE", QStringLiteral("OLD.SEQUENCIAL_TITULO_RECEBER")) +
                    chama("DERIVA", QStringLiteral("NEW.SEQUENCIAL_TITULO_RECEBER")));
        gatilho(db, t, "DELETE", chama("REABRE", QStringLiteral("OLD.SEQUENCIAL_TITULO_RECEBER")));
    }
    const QString titulosDoRecebimento =
        QStringLiteral("(SELECT SEQUENCIAL_TITULO_RECEBER FROM \"KARVO_FIN.RECEBIMENTO_TITULO_CHEQUE\" "
                       "  WHERE ID_RECEBIMENTO_TITULO_CHEQUE = %1.ID_RECEBIMENTO_TITULO_CHEQUE)");
    gatilho(db, "KARVO_FIN.LINK_RECEBIMENTO_CHEQUE", "INSERT", chama("DERIVA", titulosDoRecebimento.arg("NEW")));
    gatilho(db, "KARVO_FIN.LINK_RECEBIMENTO_CHEQUE", "UPDATE",
            chama("REABRE", titulosDoRecebimento.arg("OLD")) + chama("DERIVA", titulosDoRecebimento.arg("NEW")));
    gatilho(db, "KARVO_FIN.LINK_RECEBIMENTO_CHEQUE", "DELETE", chama("REABRE", titulosDoRecebimento.arg("OLD")));
    gatilho(db, "KARVO_FIN.ITEM_CONVERSAO_RECEBER", "INSERT", chama("DERIVA", QStringLiteral("NEW.SEQUENCIAL_TITULO_ORIGEM")));
    gatilho(db, "KARVO_FIN.ITEM_CONVERSAO_RECEBER", "DELETE",
            chama("DESFAZ_CONVERSAO", QStringLiteral("OLD.SEQUENCIAL_TITULO_ORIGEM, OLD.SEQUENCIAL_TITULO_DESTINO")));
    return {};
}

// INSTALA_CONVERSAO: an origin item's insert records its receipt.
QVariant instalaConversao(CallContext& c) {
    gatilho(c.session.handle(), "KARVO_FIN.ITEM_CONVERSAO_RECEBER", "INSERT",
            chama("RECEBE_CONVERSAO", QStringLiteral("NEW.SEQUENCIAL_ITEM_CONVERSAO")));
    return {};
}

}  // namespace

namespace packages::karvo_fin {

void registraPkgBaixaReceber() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_FIN.PKG_BAIXA_RECEBER.DERIVA"), true, 1, 1, {}, deriva},
        {QStringLiteral("KARVO_FIN.PKG_BAIXA_RECEBER.REABRE"), true, 1, 1, {}, reabre},
        {QStringLiteral("KARVO_FIN.PKG_BAIXA_RECEBER.DESFAZ_CONVERSAO"), true, 2, 2, {}, desfazConversao},
        {QStringLiteral("KARVO_FIN.PKG_BAIXA_RECEBER.INSTALA"), false, 0, 0, {}, instala},
        {QStringLiteral("KARVO_FIN.PKG_BAIXA_RECEBER.RECEBE_CONVERSAO"), true, 1, 1, {}, recebeConversao},
        {QStringLiteral("KARVO_FIN.PKG_BAIXA_RECEBER.INSTALA_CONVERSAO"), false, 0, 0, {}, instalaConversao},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_fin
}  // namespace hostdb
