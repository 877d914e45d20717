// The routines the producer-invoice records call: the access key of a note,
// the IBGE code of a state, the completed state registration, the operation
// codes and ICMS totals of entry and outgoing notes, the natures of a cattle
// entry note and the value of an index on a day.
#include "package_args.h"

#include "hostdb/routines.h"

#include <QDate>
#include <QDateTime>
#include <QHash>

#include <cmath>

namespace hostdb {
namespace {

using packages::numberArg;
using packages::textArg;

QVariant scalarOf(Session& s, const QString& sql, const Params& p) { return s.scalar(sql, p); }

QString digitos(const QString& t) {
    QString out;
    for (QChar c : t)
        if (c.isDigit()) out += c;
    return out;
}

int ufIbge(const QString& uf) {
    static const QHash<QString, int> codigos = {
        {"RO", 11}, {"AC", 12}, {"AM", 13}, {"RR", 14}, {"PA", 15}, {"AP", 16}, {"TO", 17}, {"MA", 21}, {"PI", 22},
        {"CE", 23}, {"RN", 24}, {"PB", 25}, {"PE", 26}, {"AL", 27}, {"SE", 28}, {"BA", 29}, {"MG", 31}, {"ES", 32},
        {"RJ", 33}, {"SP", 35}, {"PR", 41}, {"SC", 42}, {"RS", 43}, {"MS", 50}, {"MT", 51}, {"GO", 52}, {"DF", 53}};
    return codigos.value(uf.trimmed().toUpper(), 0);
}

// CODIGO_UF_IBGE(uf): the state's two-digit IBGE code; Null for anything
// that is not a Brazilian state (a foreign "EX" included).
QVariant codigoUfIbge(CallContext& c) {
    const int codigo = ufIbge(textArg(c.arg(0)));
    return codigo ? QVariant(codigo) : QVariant();
}

// COMPLETAR_IE(registration, state, person type): "ISENTO" stays as it is;
// otherwise the registration's digits, left-padded with zeros to the length
// of the state's registrations (digits as they are for an unknown state).
// Null without digits.
QVariant completarIe(CallContext& c) {
    const QString ie = textArg(c.arg(0)).trimmed();
    if (ie.compare(QLatin1String("ISENTO"), Qt::CaseInsensitive) == 0) return QStringLiteral("ISENTO");
    const QString d = digitos(ie);
    if (d.isEmpty()) return {};
    static const QHash<QString, int> tamanhos = {
        {"AC", 13}, {"AL", 9},  {"AP", 9},  {"AM", 9},  {"BA", 9},  {"CE", 9},  {"DF", 13}, {"ES", 9},  {"GO", 9},
        {"MA", 9},  {"MT", 11}, {"MS", 9},  {"MG", 13}, {"PA", 9},  {"PB", 9},  {"PR", 10}, {"PE", 9},  {"PI", 9},
        {"RJ", 8},  {"RN", 9},  {"RS", 10}, {"RO", 14}, {"RR", 9},  {"SC", 9},  {"SP", 12}, {"SE", 9},  {"TO", 11}};
    const int n = tamanhos.value(textArg(c.arg(1)).trimmed().toUpper(), 0);
    return n > d.size() ? d.rightJustified(n, QLatin1Char('0')) : d;
}

QString modulo11(const QString& d) {
    int soma = 0, peso = 2;
    for (qsizetype i = d.size() - 1; i >= 0; --i) {
        soma += (d.at(i).unicode() - '0') * peso;
        peso = peso >= 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return QString::number(resto <= 1 ? 0 : 11 - resto);
}

// CHAVE_ACESSO_NFE(sequential, note type): the 44-digit access key of an
// outgoing ('S') or entry ('E', 'EG') note: the company's state, the
// emission's year and month, the company's CNPJ, model 55, series, number,
// emission type 1, the sequential's last eight digits and the modulo-11 check
// digit. Null when the note does not exist.
QVariant chaveAcessoNfe(CallContext& c) {
    const QVariant seq = numberArg(c.arg(0));
    const QString tipo = textArg(c.arg(1)).trimmed().toUpper();
    if (seq.isNull()) return {};
    const bool saida = tipo == QLatin1String("S");
    const QString sql = saida ? QStringLiteral(
                                    "SELECT E.UF, E.CGC, N.DATA_EMISSAO, N.SERIE, N.NOTA_SAIDA FROM KARVO_MAT.NOTA_SAIDA N "
                                    "JOIN KARVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA "
                                    "WHERE N.SEQUENCIAL_NOTA_SAIDA = :s")
                              : QStringLiteral(
                                    "SELECT E.UF, E.CGC, N.DATA_EMISSAO, N.SERIE, N.NOTA_ENTRADA FROM KARVO_MAT.NOTA_ENTRADA N "
                                    "JOIN KARVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA "
                                    "WHERE N.SEQUENCIAL_NOTA_ENTRADA = :s");
    auto st = c.session.prepare(sql);
    st->bind(QStringLiteral("s"), seq);
    st->execute();
    if (!st->next()) return {};
    const QDate emissao = st->value(2).toDate();
    QString serie = digitos(st->value(3).toString());
    if (serie.isEmpty()) serie = QStringLiteral("1");
    const QString corpo = QString::number(ufIbge(st->value(0).toString())).rightJustified(2, QLatin1Char('0')) +
                          emissao.toString(QStringLiteral("yyMM")) +
                          digitos(st->value(1).toString()).rightJustified(14, QLatin1Char('0')).right(14) +
                          QStringLiteral("55") + serie.rightJustified(3, QLatin1Char('0')).right(3) +
                          QString::number(st->value(4).toLongLong()).rightJustified(9, QLatin1Char('0')).right(9) +
                          QStringLiteral("1") + QString::number(seq.toLongLong()).rightJustified(8, QLatin1Char('0')).right(8);
    return corpo + modulo11(corpo);
}

// CONCATENA_CFOP_ENTRADA / CONCATENA_CFOP_SAIDA(note): the distinct operation
// codes of the note's tax rows, each as the whole code, a blank and the
// operation's name, joined by " / " in code order; Null without rows.
QVariant concatenaCfop(Session& s, const QVariant& nota, bool saida) {
    const QString sql = QStringLiteral(
                            "SELECT DISTINCT TRUNC(T.CODIGO_NATUREZA_OPERACAO) || ' ' || O.NOME, T.CODIGO_NATUREZA_OPERACAO "
                            "FROM %1 T LEFT JOIN KARVO_MAT.NATUREZA_OPERACAO O ON O.CODIGO_NATUREZA_OPERACAO = "
                            "T.CODIGO_NATUREZA_OPERACAO AND O.OPERACAO = '%3' WHERE T.%2 = :n AND "
                            "T.CODIGO_NATUREZA_OPERACAO IS NOT NULL ORDER BY T.CODIGO_NATUREZA_OPERACAO")
                            .arg(saida ? QStringLiteral("KARVO_FIS.TRIBUTACAO_SAIDA") : QStringLiteral("KARVO_MAT.TRIBUTACAO_ENTRADA"),
                                 saida ? QStringLiteral("SEQUENCIAL_NOTA_SAIDA") : QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"),
                                 saida ? QStringLiteral("S") : QStringLiteral("E"));
    auto st = s.prepare(sql);
    st->bind(QStringLiteral("n"), nota);
    st->execute();
    QStringList partes;
    while (st->next()) {
        const QString p = st->value(0).toString().trimmed();
        if (!partes.contains(p)) partes << p;
    }
    if (partes.isEmpty()) return {};
    return partes.join(QStringLiteral(" / "));
}
QVariant concatenaCfopEntrada(CallContext& c) { return concatenaCfop(c.session, numberArg(c.arg(0)), false); }
QVariant concatenaCfopSaida(CallContext& c) { return concatenaCfop(c.session, numberArg(c.arg(0)), true); }

// ICMS totals of a note from its ICMS tax rows (tax type 1): rows of taxation
// type 2 are the substitution, all others the note's own ICMS. Entry notes
// sum BASE_CALCULO and IMPOSTO_CREDITADO, outgoing notes BASE_CALCULO and
// VALOR; 0 without rows.
QVariant totalIcms(Session& s, const QVariant& nota, bool saida, bool substituicao, bool valor) {
    const QString coluna = valor ? (saida ? QStringLiteral("VALOR") : QStringLiteral("IMPOSTO_CREDITADO"))
                                 : QStringLiteral("BASE_CALCULO");
    const QString tabela = saida ? QStringLiteral("KARVO_FIS.TRIBUTACAO_SAIDA") : QStringLiteral("KARVO_MAT.TRIBUTACAO_ENTRADA");
    const QString chave = saida ? QStringLiteral("SEQUENCIAL_NOTA_SAIDA") : QStringLiteral("SEQUENCIAL_NOTA_ENTRADA");
    const QString filtro = substituicao ? QStringLiteral("NVL(CODIGO_TIPO_TRIBUTACAO, 1) = 2")
                                        : QStringLiteral("NVL(CODIGO_TIPO_TRIBUTACAO, 1) <> 2");
    return scalarOf(s,
                    QStringLiteral("SELECT NVL(SUM(%1), 0) FROM %2 WHERE %3 = :n AND CODIGO_TIPO_IMPOSTO = 1 AND %4")
                        .arg(coluna, tabela, chave, filtro),
                    {{QStringLiteral("n"), nota}});
}

// NATUREZA_DEVOLUCAO(entry note): the return operation of the company's cattle
// parameters for the note's state: inside the company's state
// NATUREZA_DEV_DENTRO_ESTADO, else NATUREZA_DEV_FORA_ESTADO.
QVariant naturezaDevolucao(CallContext& c) {
    return scalarOf(c.session,
                    QStringLiteral("SELECT DECODE(N.UF, E.UF, P.NATUREZA_DEV_DENTRO_ESTADO, P.NATUREZA_DEV_FORA_ESTADO) "
                                   "FROM KARVO_MAT.NOTA_ENTRADA N JOIN KARVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = "
                                   "N.CODIGO_EMPRESA JOIN KARVO_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = N.CODIGO_EMPRESA "
                                   "WHERE N.SEQUENCIAL_NOTA_ENTRADA = :n"),
                    {{QStringLiteral("n"), numberArg(c.arg(0))}});
}

QVariant inteiro(const QVariant& v) {
    if (v.isNull()) return {};
    return QVariant(qlonglong(std::trunc(v.toDouble())));
}

// F_NATUREZA_OPERACAO(entry note): the note's own operation code, else the
// highest of its entry tax rows, as a whole number; Null without either.
QVariant fNaturezaOperacao(CallContext& c) {
    return inteiro(scalarOf(c.session,
                            QStringLiteral("SELECT NVL(N.CODIGO_NATUREZA_OPERACAO, (SELECT MAX(T.CODIGO_NATUREZA_OPERACAO) "
                                           "FROM KARVO_MAT.TRIBUTACAO_ENTRADA T WHERE T.SEQUENCIAL_NOTA_ENTRADA = "
                                           "N.SEQUENCIAL_NOTA_ENTRADA)) FROM KARVO_MAT.NOTA_ENTRADA N "
                                           "WHERE N.SEQUENCIAL_NOTA_ENTRADA = :n"),
                            {{QStringLiteral("n"), numberArg(c.arg(0))}}));
}

// CODIGO_NATUREZA(outgoing note): the highest operation code of its outgoing
// tax rows as a whole number; Null without rows.
QVariant codigoNatureza(CallContext& c) {
    return inteiro(scalarOf(c.session,
                            QStringLiteral("SELECT MAX(CODIGO_NATUREZA_OPERACAO) FROM KARVO_FIS.TRIBUTACAO_SAIDA "
                                           "WHERE SEQUENCIAL_NOTA_SAIDA = :n"),
                            {{QStringLiteral("n"), numberArg(c.arg(0))}}));
}

// VALOR_INDICE(index, day): the index's latest value on or before the day;
// 1 when the index has none (or no index is given).
QVariant valorIndice(CallContext& c) {
    const QVariant indice = numberArg(c.arg(0));
    if (indice.isNull()) return 1;
    QVariant dia = c.arg(1);
    if (dia.isNull()) dia = QDateTime(QDate(9999, 12, 31), QTime(0, 0));
    const QVariant v = scalarOf(c.session,
                                QStringLiteral("SELECT VALOR FROM KARVO_FIN.VALOR_INDICE WHERE CODIGO_INDICE = :i AND DATA = "
                                               "(SELECT MAX(DATA) FROM KARVO_FIN.VALOR_INDICE WHERE CODIGO_INDICE = :i "
                                               "AND DATA <= :d)"),
                                {{QStringLiteral("i"), indice}, {QStringLiteral("d"), dia}});
    return v.isNull() ? QVariant(1) : v;
}

const Registrar registrar{
    {QStringLiteral("KARVO.CODIGO_UF_IBGE"), true, 1, 1, {}, codigoUfIbge},
    {QStringLiteral("KARVO.COMPLETAR_IE"), true, 1, 3, {}, completarIe},
    {QStringLiteral("KARVO_MAT.CHAVE_ACESSO_NFE"), true, 2, 2, {}, chaveAcessoNfe},
    {QStringLiteral("KARVO_MAT.CONCATENA_CFOP_ENTRADA"), true, 1, 1, {}, concatenaCfopEntrada},
    {QStringLiteral("KARVO_VEN.CONCATENA_CFOP_SAIDA"), true, 1, 1, {}, concatenaCfopSaida},
    {QStringLiteral("KARVO_MAT.F_BASE_ICMS"), true, 1, 1, {},
     [](CallContext& c) { return totalIcms(c.session, numberArg(c.arg(0)), false, false, false); }},
    {QStringLiteral("KARVO_MAT.F_VALOR_ICMS"), true, 1, 1, {},
     [](CallContext& c) { return totalIcms(c.session, numberArg(c.arg(0)), false, false, true); }},
    {QStringLiteral("KARVO_FIS.BASE_ICMS_SUBSTITUICAO_ENTR"), true, 1, 1, {},
     [](CallContext& c) { return totalIcms(c.session, numberArg(c.arg(0)), false, true, false); }},
    {QStringLiteral("KARVO_FIS.VALOR_ICMS_SUBSTITUICAO_ENTR"), true, 1, 1, {},
     [](CallContext& c) { return totalIcms(c.session, numberArg(c.arg(0)), false, true, true); }},
    {QStringLiteral("KARVO_FIS.BASE_ICMS"), true, 1, 1, {},
     [](CallContext& c) { return totalIcms(c.session, numberArg(c.arg(0)), true, false, false); }},
    {QStringLiteral("KARVO_FIS.VALOR_ICMS"), true, 1, 1, {},
     [](CallContext& c) { return totalIcms(c.session, numberArg(c.arg(0)), true, false, true); }},
    {QStringLiteral("KARVO_FIS.BASE_ICMS_SUBSTITUICAO"), true, 1, 1, {},
     [](CallContext& c) { return totalIcms(c.session, numberArg(c.arg(0)), true, true, false); }},
    {QStringLiteral("KARVO_FIS.VALOR_ICMS_SUBSTITUICAO"), true, 1, 1, {},
     [](CallContext& c) { return totalIcms(c.session, numberArg(c.arg(0)), true, true, true); }},
    {QStringLiteral("KARVO_MAT.NATUREZA_DEVOLUCAO"), true, 1, 1, {}, naturezaDevolucao},
    {QStringLiteral("KARVO_MAT.F_NATUREZA_OPERACAO"), true, 1, 1, {}, fNaturezaOperacao},
    {QStringLiteral("KARVO_VEN.CODIGO_NATUREZA"), true, 1, 1, {}, codigoNatureza},
    {QStringLiteral("KARVO_FIN.VALOR_INDICE"), true, 1, 2, {}, valorIndice},
};

}  // namespace
}  // namespace hostdb
