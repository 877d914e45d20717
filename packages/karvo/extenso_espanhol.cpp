// KARVO.EXTENSO_ESPANHOL(value, currency index): an amount in Spanish words, in
// the words of the index's currency.
#include "package_args.h"
#include "karvo/moeda.h"
#include "registro.h"

#include "packages/karvo/extenso.h"

#include <QStringList>

#include <cmath>

namespace {

// Puts an amount into Spanish words layer by layer. trio words a group below a thousand, ateMilhao
// joins two such groups with "mil", and inteiro adds the millions and the word for zero.
// ExtensoEspanhol splits the amount into units and cents and attaches the currency words.
// extensoEspanholBanco feeds it from a database call, with words that moedaDoIndice reads through
// the session, and is registered by registraExtensoEspanhol.
const char* const kAte29[] = {
    "",           "uno",        "dos",        "tres",         "cuatro",      "cinco",      "seis",
    "siete",      "ocho",       "nueve",      "diez",         "once",        "doce",       "trece",
    "catorce",    "quince",     "dieciséis",  "diecisiete",   "dieciocho",   "diecinueve", "veinte",
    "veintiuno",  "veintidós",  "veintitrés", "veinticuatro", "veinticinco", "veintiséis", "veintisiete",
    "veintiocho", "veintinueve"};
const char* const kDezenas[] = {"",          "",        "",        "treinta", "cuarenta",
                                "cincuenta", "sesenta", "setenta", "ochenta", "noventa"};
const char* const kCentenas[] = {"",           "ciento",      "doscientos",  "trescientos", "cuatrocientos",
                                 "quinientos", "seiscientos", "setecientos", "ochocientos", "novecientos"};

// 1..999; `apocope` shortens a final "uno" before a noun or "mil": "un", "veintiún".
QString trio(int n, bool apocope) {
    // Exactly 100 has its own form; the table's "ciento" serves 101 to 199, so 101 gives "ciento
    // uno".
    if (n == 100) return QStringLiteral("cien");
    QStringList partes;
    if (n >= 100) partes << QString::fromUtf8(kCentenas[n / 100]);
    const int resto = n % 100;
    QString fim;
    if (resto >= 30) {
        fim = QString::fromUtf8(kDezenas[resto / 10]);
        if (resto % 10) fim += QStringLiteral(" y ") + QString::fromUtf8(kAte29[resto % 10]);
    } else if (resto > 0) {
        fim = QString::fromUtf8(kAte29[resto]);
    }
    // 21 needs an accent when shortened, so the whole word is replaced; 31 just loses its last
    // letter: "treinta y un".
    if (apocope && resto % 10 == 1 && resto != 11) {
        if (fim.endsWith(QStringLiteral("veintiuno")))
            fim.replace(fim.size() - 9, 9, QString::fromUtf8("veintiún"));
        else if (fim.endsWith(QStringLiteral("uno")))
            fim.chop(1);
    }
    if (!fim.isEmpty()) partes << fim;
    return partes.join(u' ');
}

// Below a million; `apocope` as for trio.
QString ateMilhao(qint64 n, bool apocope) {
    const int milhares = int(n / 1000), resto = int(n % 1000);
    QStringList partes;
    // A single thousand is plain "mil", without "un" before it.
    if (milhares == 1)
        partes << QStringLiteral("mil");
    else if (milhares > 1)
        partes << trio(milhares, true) + QStringLiteral(" mil");
    if (resto > 0) partes << trio(resto, apocope);
    return partes.join(u' ');
}

// n must not be negative, and its count of millions must stay below a million, the range of
// ateMilhao. 2500000 gives "dos millones quinientos mil".
QString inteiro(qint64 n, bool apocope) {
    if (n == 0) return QStringLiteral("cero");
    const qint64 milhoes = n / 1000000, resto = n % 1000000;
    QStringList partes;
    if (milhoes == 1)
        partes << QString::fromUtf8("un millón");
    else if (milhoes > 1)
        partes << ateMilhao(milhoes, true) + QString::fromUtf8(" millones");
    if (resto > 0) partes << ateMilhao(resto, apocope);
    return partes.join(u' ');
}

}  // namespace

namespace hostdb::packages {

QString ExtensoEspanhol(double valor, const Moeda& moeda) {
    // The sign is dropped and rounding comes before the split, so cents carry into units: 1.999
    // becomes 200 cents, "dos reales".
    const qint64 cents = qint64(std::llround(std::abs(valor) * 100.0));
    const qint64 inteiros = cents / 100;
    const int centavos = int(cents % 100);
    QString out;
    if (inteiros > 0) {
        out = inteiro(inteiros, true);
        // Round millions take "de" before the currency: "dos millones de reales", but "un millón
        // quinientos mil reales".
        if (inteiros >= 1000000 && inteiros % 1000000 == 0) out += QStringLiteral(" de");
        out += u' ' + (inteiros == 1 ? moeda.singular : moeda.plural);
    }
    if (centavos > 0) {
        // Without whole units the cents stand alone: 0.50 gives "cincuenta centavos".
        if (!out.isEmpty()) out += QStringLiteral(" con ");
        out += inteiro(centavos, true) + u' ' + (centavos == 1 ? moeda.centavoSingular : moeda.centavoPlural);
    }
    // Still empty only when the amount rounds to zero cents, as 0.004 does.
    if (out.isEmpty()) out = QStringLiteral("cero ") + moeda.plural;
    return out;
}

}  // namespace hostdb::packages

namespace hostdb {
namespace {

using packages::ExtensoEspanhol;
using packages::Moeda;
using packages::karvo::moedaDoIndice;
using packages::karvo::numero;

QVariant extensoEspanholBanco(CallContext& ctx) {
    // A null amount gives Null rather than zero in words, which numero would lead to.
    if (ctx.arg(0).isNull()) return {};
    // A null index reads the row of index 1; these defaults replace blank words one by one.
    const Moeda m = moedaDoIndice(
        ctx.session, ctx.arg(1),
        {QStringLiteral("real"), QStringLiteral("reales"), QStringLiteral("centavo"), QStringLiteral("centavos")});
    return ExtensoEspanhol(numero(ctx.arg(0)), m);
}

}  // namespace

namespace packages::karvo {

void registraExtensoEspanhol() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO.EXTENSO_ESPANHOL"), true, 1, 2, {}, extensoEspanholBanco},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo
}  // namespace hostdb
