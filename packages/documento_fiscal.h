#pragma once
// What the fiscal-document functions of several schemas share: the digits of
// a text, a state's IBGE code, a note's operation codes and ICMS totals.

#include "package_args.h"

#include <QDate>
#include <QHash>
#include <QStringList>

#include <cmath>

namespace hostdb::packages {

inline QString digitos(const QString& t) {
    QString out;
    for (QChar c : t)
        if (c.isDigit()) out += c;
    return out;
}

// The modulo-11 check digit of an access key's digits (weights 2 to 9 from the right).
inline QString modulo11(const QString& d) {
    int soma = 0, peso = 2;
    for (qsizetype i = d.size() - 1; i >= 0; --i) {
        soma += (d.at(i).unicode() - '0') * peso;
        peso = peso >= 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return QString::number(resto <= 1 ? 0 : 11 - resto);
}

int ufIbge(const QString& uf);

// An access key by the NF-e rule: the state's code, the emission's year and
// month, the CNPJ, the model, series, number, emission form, the code's
// last eight digits and the modulo-11 digit.
inline QString chaveAcesso(const QString& uf, const QDate& emissao, const QString& cnpj, const char* modelo,
                           const QString& serieTexto, qlonglong numero, int formaEmissao, qlonglong codigo) {
    QString serie = digitos(serieTexto);
    if (serie.isEmpty()) serie = QStringLiteral("1");
    const QString corpo = QString::number(ufIbge(uf)).rightJustified(2, QLatin1Char('0')) +
                          emissao.toString(QStringLiteral("yyMM")) +
                          digitos(cnpj).rightJustified(14, QLatin1Char('0')).right(14) + QLatin1String(modelo) +
                          serie.rightJustified(3, QLatin1Char('0')).right(3) +
                          QString::number(numero).rightJustified(9, QLatin1Char('0')).right(9) +
                          QString::number(formaEmissao).right(1) +
                          QString::number(codigo).rightJustified(8, QLatin1Char('0')).right(8);
    return corpo + modulo11(corpo);
}

inline int ufIbge(const QString& uf) {
    static const QHash<QString, int> codigos = {
        {"RO", 11}, {"AC", 12}, {"AM", 13}, {"RR", 14}, {"PA", 15}, {"AP", 16}, {"TO", 17}, {"MA", 21}, {"PI", 22},
        {"CE", 23}, {"RN", 24}, {"PB", 25}, {"PE", 26}, {"AL", 27}, {"SE", 28}, {"BA", 29}, {"MG", 31}, {"ES", 32},
        {"RJ", 33}, {"SP", 35}, {"PR", 41}, {"SC", 42}, {"RS", 43}, {"MS", 50}, {"MT", 51}, {"GO", 52}, {"DF", 53}};
    return codigos.value(uf.trimmed().toUpper(), 0);
}

// CONCATENA_CFOP_ENTRADA / CONCATENA_CFOP_SAIDA(note): the distinct operation
// codes of the note's tax rows, each as the whole code, a blank and the
// operation's name, joined by " / " in code order; Null without rows.
inline QVariant concatenaCfop(Session& s, const QVariant& nota, bool saida) {
    const QString sql =
        QStringLiteral(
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

// ICMS totals of a note from its ICMS tax rows (tax type 1): the substitution
// rows (taxation type 5 on an outgoing note, 2 on an entry note) and the
// note's own ICMS (an outgoing note's exempt rows in neither). Entry notes
// sum BASE_CALCULO and IMPOSTO_CREDITADO, outgoing notes BASE_CALCULO and
// IMPOSTO_DEBITADO; 0 without rows.
inline QVariant totalIcms(Session& s, const QVariant& nota, bool saida, bool substituicao, bool valor) {
    const QString coluna = valor ? (saida ? QStringLiteral("IMPOSTO_DEBITADO") : QStringLiteral("IMPOSTO_CREDITADO"))
                                 : QStringLiteral("BASE_CALCULO");
    const QString tabela = saida ? QStringLiteral("KARVO_FIS.TRIBUTACAO_SAIDA")
                                 : QStringLiteral("KARVO_MAT.TRIBUTACAO_ENTRADA");
    const QString chave = saida ? QStringLiteral("SEQUENCIAL_NOTA_SAIDA") : QStringLiteral("SEQUENCIAL_NOTA_ENTRADA");
    // Outgoing lines classify substitution as 5 (2 is exempt); entry lines as 2.
    const QString filtro = saida ? (substituicao ? QStringLiteral("NVL(CODIGO_TIPO_TRIBUTACAO, 1) = 5")
                                                 : QStringLiteral("NVL(CODIGO_TIPO_TRIBUTACAO, 1) NOT IN (2, 5)"))
                                 : (substituicao ? QStringLiteral("NVL(CODIGO_TIPO_TRIBUTACAO, 1) = 2")
                                                 : QStringLiteral("NVL(CODIGO_TIPO_TRIBUTACAO, 1) <> 2"));
    return s.scalar(QStringLiteral("SELECT NVL(SUM(%1), 0) FROM %2 WHERE %3 = :n AND CODIGO_TIPO_IMPOSTO = 1 AND %4")
                        .arg(coluna, tabela, chave, filtro),
                    {{QStringLiteral("n"), nota}});
}

inline QVariant inteiro(const QVariant& v) {
    if (v.isNull()) return {};
    return QVariant(qlonglong(std::trunc(v.toDouble())));
}

}  // namespace hostdb::packages
