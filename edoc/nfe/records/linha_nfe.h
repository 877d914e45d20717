#pragma once
// A row of the producer-invoice data: values by column name (names match
// without regard to case), already in the text the records carry; and the
// formats those values use.

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

namespace nfe {

class LinhaNFe {
public:
    void set(const QString& nome, const QString& valor) { valores_.insert(nome.toLower(), valor); }
    // One blank for a column the row does not have, as for an absent value.
    QString operator[](const QString& nome) const { return valores_.value(nome.toLower(), QStringLiteral(" ")); }
    bool contem(const QString& nome) const { return valores_.contains(nome.toLower()); }

private:
    QHash<QString, QString> valores_;
};

// Everything one note's records are built from.
struct NotaNFe {
    QString tpnf;
    QString sequencial;
    QString numero;  // the NF-e number of record "B|"
    LinhaNFe cabecalho;
    QList<LinhaNFe> itens;
    QList<LinhaNFe> referenciadas;  // kinds A, DE and DS
    QList<LinhaNFe> titulos;  // kinds F and A
    QString infCplExtra;  // the extra additional information, appended to infCpl
};

// Value formats of the records: a point for decimals, no group separator;
// Null becomes one blank.
namespace fmt {
QString branco(const QVariant& v);  // text, one blank when absent
QString valor(const QVariant& v);  // two decimals
QString quantidade(const QVariant& v);  // four decimals
QString taxa(const QVariant& v);  // two decimals
QString casas(const QVariant& v, int decimais);
QString inteiro(const QVariant& v);  // whole number, truncated
QString data(const QVariant& v);  // YYYY-MM-DD
QString digitos(const QString& t);
QString telefone(const QVariant& v);  // digits; from eleven on, the 2nd to the 11th
QString cep(const QVariant& v);  // without "-"
QString placa(const QVariant& v);  // without "-", blanks and "."
QString semQuebras(const QString& t);  // carriage returns and line feeds removed
// Amounts inside observation texts: "." for thousands, "," for decimals.
QString moeda(const QVariant& v);
bool positivo(const QVariant& v);
}  // namespace fmt

}  // namespace nfe
