// KARVO.EXTENSO(value, currency index): an amount in Portuguese words, in the
// words of the index's currency; the rule the financial documents and
// receipts print with (TExtenso).
#include "package_args.h"
#include "karvo/moeda.h"
#include "registro.h"

#include "packages/karvo/extenso.h"

#include <QStringList>

#include <cmath>

namespace {

// Indexed by the number itself up to 19. The accented words are UTF-8, so entries of these tables
// are read with fromUtf8.
const char* const kUnidades[] = {"",         "um",     "dois",      "três",      "quatro",  "cinco",   "seis",
                                 "sete",     "oito",   "nove",      "dez",       "onze",    "doze",    "treze",
                                 "quatorze", "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
// Indexed by the tens digit; 0 and 1 stay empty because numbers below 20 take a whole word from
// kUnidades.
const char* const kDezenas[] = {"",          "",         "vinte",   "trinta",  "quarenta",
                                "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
// "cento" serves 101 to 199 only; exactly 100 is "cem" and is handled in trio.
const char* const kCentenas[] = {"",           "cento",      "duzentos",   "trezentos",  "quatrocentos",
                                 "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};

// 1..999 in words.
QString trio(int n) {
    if (n == 100) return QStringLiteral("cem");
    QStringList partes;
    if (n >= 100) partes << QString::fromUtf8(kCentenas[n / 100]);
    const int resto = n % 100;
    // From 20 on, tens and units are separate words: 342 gives "trezentos e quarenta e dois".
    // Below 20 one word covers both: 115 gives "cento e quinze".
    if (resto >= 20) {
        partes << QString::fromUtf8(kDezenas[resto / 10]);
        if (resto % 10) partes << QString::fromUtf8(kUnidades[resto % 10]);
    } else if (resto > 0) {
        partes << QString::fromUtf8(kUnidades[resto]);
    }
    return partes.join(QStringLiteral(" e "));
}

// A whole number in words, grouped by thousands; "e" joins the last group
// when it is below a hundred or a round hundred ("mil e quinhentos").
QString inteiro(qint64 n) {
    struct Escala {
        qint64 valor;
        const char *singular, *plural;
    };
    const Escala escalas[] = {
        {1000000000LL, "bilhão", "bilhões"}, {1000000LL, "milhão", "milhões"}, {1000LL, "mil", "mil"}, {1LL, "", ""}};
    // grupos and valores grow together, so one index serves both. Empty groups are skipped in
    // both, which makes the last entry the last group that is not zero.
    QStringList grupos;
    QList<int> valores;
    qint64 resto = n;
    for (const Escala& e : escalas) {
        const int g = int(resto / e.valor);
        resto %= e.valor;
        if (g == 0) continue;
        // The units carry no scale word, and one thousand is "mil", not "um mil".
        if (e.valor == 1)
            grupos << trio(g);
        else if (e.valor == 1000 && g == 1)
            grupos << QStringLiteral("mil");
        else
            grupos << trio(g) + ' ' + QString::fromUtf8(g == 1 ? e.singular : e.plural);
        valores << g;
    }
    if (grupos.isEmpty()) return QStringLiteral("zero");
    QString out = grupos.first();
    for (int i = 1; i < grupos.size(); ++i) {
        // 1500 gives "mil e quinhentos" and 1000005 gives "um milhão e cinco", but 1234 gives
        // "mil, duzentos e trinta e quatro", as 234 is neither below 100 nor a round hundred.
        const bool e = i == grupos.size() - 1 && (valores[i] < 100 || valores[i] % 100 == 0);
        out += (e ? QStringLiteral(" e ") : QStringLiteral(", ")) + grupos[i];
    }
    return out;
}

}  // namespace

QString TExtenso::Extenso(double valor) const {
    // Rounding to whole cents before splitting lets the carry reach the units: 1.999 becomes 200
    // cents, "dois reais". The sign is dropped, so -5 reads like 5.
    const qint64 cents = qint64(std::llround(std::abs(valor) * 100.0));
    const qint64 reais = cents / 100;
    const int centavos = int(cents % 100);
    QString out;
    if (reais > 0) {
        out = inteiro(reais);
        // "um milhão de reais": a round million takes "de".
        if (reais >= 1000000 && reais % 1000000 == 0) out += QStringLiteral(" de");
        out += ' ' + (reais == 1 ? moedaSingular : moedaPlural);
    }
    // Without a whole part the cents stand alone: 0.50 gives "cinquenta centavos", and 1.01 gives
    // "um real e um centavo".
    if (centavos > 0) {
        if (!out.isEmpty()) out += QStringLiteral(" e ");
        out += inteiro(centavos) + ' ' + (centavos == 1 ? centavoSingular : centavoPlural);
    }
    // Reached when the amount rounds to no cents at all, such as 0 or 0.004.
    if (out.isEmpty()) out = QStringLiteral("zero ") + moedaPlural;
    return out;
}

namespace hostdb {
namespace {

using packages::Moeda;
using packages::karvo::moedaDoIndice;
using packages::karvo::numero;

QVariant extensoPortugues(CallContext& ctx) {
    // A null amount stays null instead of being written out as zero.
    if (ctx.arg(0).isNull()) return {};
    const Moeda m = moedaDoIndice(
        ctx.session, ctx.arg(1),
        {QStringLiteral("real"), QStringLiteral("reais"), QStringLiteral("centavo"), QStringLiteral("centavos")});
    TExtenso e;
    // Extenso appends these words as they stand, so all four must be set before it is called.
    e.moedaSingular = m.singular;
    e.moedaPlural = m.plural;
    e.centavoSingular = m.centavoSingular;
    e.centavoPlural = m.centavoPlural;
    return e.Extenso(numero(ctx.arg(0)));
}

}  // namespace

namespace packages::karvo {

void registraExtenso() {
    // The currency index may be left out: the routine takes one or two arguments.
    const Routine rotinas[] = {
        {QStringLiteral("KARVO.EXTENSO"), true, 1, 2, {}, extensoPortugues},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo
}  // namespace hostdb
