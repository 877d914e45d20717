/*
 * Cuts a cheque reader's packet into fields by fixed positions, maps a parameter row to serial
 * port settings, compares two amounts as formatted text, and writes or deletes cheque receipts.
 * The parsing, settings and comparison functions touch no database and keep nothing between calls.
 * The two that write work on the caller's session and run their statements through emTransacao, so
 * each ends in one commit or, when something throws, in a rollback.
 */
#include "receivables/settlement/cheques/regras_cheque.h"

#include <data/format.h>

#include <QRegularExpression>

#include <vector>

namespace receivables::cheques {

namespace {

// Joins a transaction that is already open on the session and still commits or rolls it back, so a
// caller's pending work shares the fate of corpo's statements.
template <typename F>
void emTransacao(hostdb::Session& s, F&& corpo) {
    if (!s.inTransaction()) s.begin();
    try {
        corpo();
        s.commit();
    } catch (...) {
        // A failed statement or commit may already have ended the transaction, hence the check
        // before rolling back.
        if (s.inTransaction()) s.rollback();
        throw;
    }
}

// The framework's routine that drops these characters, kept here so that the engine
// links no widgets.
QString semMarcas(const QString& texto) {
    static const QString marcas = QString::fromUtf8("!:<>?Çç");
    QString r;
    for (QChar c : texto)
        if (!marcas.contains(c)) r += c;
    return r;
}

// An empty text fails as well, since the pattern needs at least one digit.
bool digitos(const QString& t) {
    static const QRegularExpression so(QStringLiteral("^[0-9]+$"));
    return so.match(t).hasMatch();
}

}  // namespace

std::optional<LinhaCheque> DecodificaPacote(const QString& pacote) {
    LinhaCheque l;
    l.linha = semMarcas(pacote);
    l.banco = l.linha.mid(0, 3);
    l.agencia = l.linha.mid(3, 4);
    l.cheque = l.linha.mid(11, 6);
    l.conta = l.linha.mid(23, 6);
    // mid() returns an empty text past the end, so a cleaned line of 11 characters or fewer has no
    // cheque number and yields nothing. Agency and account are passed on as cut.
    if (!digitos(l.banco) || !digitos(l.cheque)) return std::nullopt;
    return l;
}

serial::Configuracao ConfiguracaoPadrao() {
    serial::Configuracao c;
    c.porta = QStringLiteral("COM2");
    c.velocidade = 2400;
    c.bitsDados = 7;
    c.bitsParada = 1;
    c.paridade = serial::Paridade::Nenhuma;
    c.fluxo = serial::Fluxo::Nenhum;
    c.inicio = kInicioPacote;
    c.fim = kFimPacote;
    return c;
}

serial::Configuracao ConfiguracaoLeitor(const QVariantMap& p, serial::Configuracao c) {
    c.porta = p.value(QStringLiteral("PORTA_LEITOR")).toString();
    const int baud = p.value(QStringLiteral("BITS_SEGUNDOS_LEITOR")).toInt();
    // toInt() gives 0 for a missing or unreadable value, which is not in the list, so the current
    // rate stays.
    if (baud == 2400 || baud == 4800 || baud == 9600 || baud == 14400 || baud == 19200 || baud == 38400) c.velocidade = baud;
    const int dados = p.value(QStringLiteral("BITS_DADOS_LEITOR")).toInt();
    if (dados >= 5 && dados <= 8) c.bitsDados = dados;
    const double parada = p.value(QStringLiteral("BITS_PARADA_LEITOR")).toDouble();
    // A missing value reads as 0 and therefore also selects two stop bits.
    c.bitsParada = parada == 1 ? 1 : parada == 1.5 ? 1.5 : 2;
    const QString paridade = p.value(QStringLiteral("PARIDADE_LEITOR")).toString();
    // The texts are compared with case and accent. "Ímpar" goes through fromUtf8 because a Latin-1
    // reading would turn its first letter into two characters.
    c.paridade = paridade == QLatin1String("Nenhum")       ? serial::Paridade::Nenhuma
                 : paridade == QLatin1String("Par")         ? serial::Paridade::Par
                 : paridade == QString::fromUtf8("Ímpar")   ? serial::Paridade::Impar
                 : paridade == QLatin1String("Marca")       ? serial::Paridade::Marca
                                                            : serial::Paridade::Espaco;
    const QString fluxo = p.value(QStringLiteral("CONTROLE_FLUXO_LEITOR")).toString();
    if (fluxo == QLatin1String("Nenhum")) c.fluxo = serial::Fluxo::Nenhum;
    else if (fluxo == QLatin1String("Hardware")) c.fluxo = serial::Fluxo::Hardware;
    else if (fluxo == QLatin1String("Software")) c.fluxo = serial::Fluxo::Software;
    c.inicio = kInicioPacote;
    c.fim = kFimPacote;
    return c;
}

// Rounding to two decimals hides binary residue: 0.1 + 0.2 and 0.3 both print as 0.30 and match,
// while 10.00 and 10.01 differ.
bool TotaisIguais(double a, double b) {
    return FormatFloat(QStringLiteral(",##0.00"), a) == FormatFloat(QStringLiteral(",##0.00"), b);
}

void GravaRecebimentos(hostdb::Session& s, const QVariantList& cheques) {
    emTransacao(s, [&] {
        auto q = s.prepare(QStringLiteral(
            "SELECT SEQUENCIAL_TITULO_RECEBER, CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, "
            "       ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2 "
            "  FROM WORK_RECEBIMENTO ORDER BY SEQUENCIAL_TITULO_RECEBER"));
        q->execute();
        // The work rows are copied to memory first, so that the cursor can be released before the
        // inserts run on the same session.
        std::vector<std::vector<QVariant>> linhas;
        while (q->next()) {
            std::vector<QVariant> l;
            for (int i = 0; i < 13; ++i) l.push_back(q->value(i));
            linhas.push_back(std::move(l));
        }
        q.reset();
        // Parameter names in the order of the SELECT list above; the two must change together, as
        // values are paired by index.
        static const char* const nomes[] = {"TIT", "CA1", "TIPO", "BRUTO", "LIQ", "A1", "A2",
                                            "D1",  "D2",  "DATA", "CA2",  "CD1",   "CD2"};
        for (const auto& l : linhas) {
            const QVariant id = s.scalar(QStringLiteral("SELECT KARVO_FIN.SQ_RECEBIMENTO_TITULO_CHEQUE.NEXTVAL FROM DUAL"));
            hostdb::Params p{{QStringLiteral("ID"), id}};
            for (int i = 0; i < 13; ++i) {
                QVariant v = l[size_t(i)];
                // Index 9 is DATA, the one column whose null is kept, since 0 is no date.
                if (i != 9 && v.isNull()) v = 0;
                p.emplace_back(QString::fromLatin1(nomes[i]), v);
            }
            s.execute(QStringLiteral(
                          "INSERT INTO KARVO_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, "
                          "    SEQUENCIAL_TITULO_RECEBER, CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, "
                          "    ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA, CONTA_ACRESCIMO2, CONTA_DESCONTO1, "
                          "    CONTA_DESCONTO2) "
                          "VALUES (:ID, :TIT, :CA1, :TIPO, :BRUTO, :LIQ, :A1, :A2, :D1, :D2, :DATA, :CA2, :CD1, :CD2)"),
                      p);
            // Two work rows and three cheques give two receipts and six links. The id fetched
            // above ties each link to its receipt.
            for (const QVariant& cheque : cheques)
                s.execute(QStringLiteral("INSERT INTO KARVO_FIN.LINK_RECEBIMENTO_CHEQUE (ID_LINK_RECEBIMENTO_CHEQUE, "
                                         "    ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_CHEQUE_PRE) "
                                         "VALUES (KARVO_FIN.SQ_LINK_RECEBIMENTO_CHEQUE.NEXTVAL, :ID, :CHEQUE)"),
                          {{QStringLiteral("ID"), id}, {QStringLiteral("CHEQUE"), cheque}});
        }
    });
}

void ExcluiCheques(hostdb::Session& s, const QVariantList& cheques) {
    // Leaves before emTransacao, so an empty list does not commit a transaction the caller has
    // open.
    if (cheques.isEmpty()) return;
    emTransacao(s, [&] {
        for (const QVariant& c : cheques)
            s.execute(QStringLiteral("DELETE FROM KARVO_FIN.CHEQUE_PRE WHERE SEQUENCIAL_CHEQUE_PRE = :C"),
                      {{QStringLiteral("C"), c}});
    });
}

}  // namespace receivables::cheques
