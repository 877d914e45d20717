/*
 * Does the arithmetic of Decimal on a signed 128-bit integer that holds the value times 10^24.
 * Addition and subtraction work on it directly, while products and quotients go through a 256-bit
 * intermediate and one bitwise division, on magnitudes, with the sign put back afterwards.
 * Database values enter through of() and parse(), and leave as text or as a double made from that
 * text.
 */
#include "billing/recalculation/decimal.h"

#include <hostdb/hostdb.h>

#include <cstdint>
#include <stdexcept>

namespace billing::recalc {

namespace {

using I128 = __int128;
using U128 = unsigned __int128;

constexpr I128 pow10(int n) {
    I128 r = 1;
    for (int i = 0; i < n; ++i) r *= 10;
    return r;
}

constexpr I128 kUm = pow10(Decimal::kCasas);

U128 abs128(I128 v) { return v < 0 ? U128(-v) : U128(v); }

// A 256-bit unsigned product, for the products and quotients of two values
// of 24 decimal places.
struct U256 {
    U128 hi = 0, lo = 0;
};

U256 multiplica(U128 a, U128 b) {
    // Mask of the low 64 bits: each factor is split into two halves, whose four partial products
    // fit 128 bits each.
    const U128 m = ~std::uint64_t(0);
    const U128 a0 = a & m, a1 = a >> 64, b0 = b & m, b1 = b >> 64;
    const U128 p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    // Adds three terms below 2^64, so it can't overflow; what exceeds 64 bits is carried into hi.
    const U128 meio = (p00 >> 64) + (p01 & m) + (p10 & m);
    U256 r;
    r.lo = (p00 & m) | (meio << 64);
    r.hi = p11 + (p01 >> 64) + (p10 >> 64) + (meio >> 64);
    return r;
}

// n / d rounded half away from zero; the quotient must fit 127 bits.
U128 divide(U256 n, U128 d) {
    U128 q = 0, r = 0;
    for (int i = 255; i >= 0; --i) {
        // Keeps the bit that the shift pushes out of r. When it is set the true remainder exceeds
        // d, and the wrapped subtraction below still gives the right result.
        const bool alto = (r >> 127) != 0;
        r = (r << 1) | ((i >= 128 ? (n.hi >> (i - 128)) : (n.lo >> i)) & 1);
        q <<= 1;
        if (alto || r >= d) {
            r -= d;
            q |= 1;
        }
    }
    // Same test as 2r >= d, without the overflow of doubling. For 5 / 2, q is 2 and r is 1, so 1
    // >= 1 rounds up to 3.
    if (r >= d - r) ++q;
    return q;
}

I128 comSinal(U128 u, bool negativo) { return negativo ? -I128(u) : I128(u); }

// a / b rounded half away from zero.
I128 divRound(I128 a, I128 b) {
    return comSinal(divide(U256{0, abs128(a)}, abs128(b)), (a < 0) != (b < 0));
}

}  // namespace

Decimal::Decimal(int v) : v_(I128(v) * kUm) {}

Decimal Decimal::parse(const QString& texto) {
    QString t = texto.trimmed();
    bool negativo = false;
    if (t.startsWith('-')) {
        negativo = true;
        t.remove(0, 1);
    } else if (t.startsWith('+')) {
        t.remove(0, 1);
    }
    // An exponent must be read because of() may hand over text such as "1e-05".
    int expoente = 0;
    const int e = t.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive);
    if (e >= 0) {
        bool ok = false;
        expoente = t.mid(e + 1).toInt(&ok);
        if (!ok) throw std::invalid_argument(("not a number: " + texto).toStdString());
        t.truncate(e);
    }
    const int ponto = t.indexOf('.');
    QString inteira = ponto >= 0 ? t.left(ponto) : t;
    QString fracao = ponto >= 0 ? t.mid(ponto + 1) : QString();
    // Refuses "", "-" and "."; "5." and ".5" pass.
    if ((inteira + fracao).isEmpty()) throw std::invalid_argument(("not a number: " + texto).toStdString());
    for (QChar c : inteira + fracao)
        if (!c.isDigit()) throw std::invalid_argument(("not a number: " + texto).toStdString());
    // Move the point by the exponent, then keep twelve places (rounded).
    QString digitos = inteira + fracao;
    // Decimal places left after the exponent: "1.5e-3" has 1 + 3 = 4, so mantissa 15 is scaled by
    // 10^20, which is 0.0015.
    int casas = int(fracao.size()) - expoente;
    I128 mantissa = 0;
    for (QChar c : digitos) mantissa = mantissa * 10 + (c.unicode() - '0');
    Decimal d;
    if (casas <= kCasas) {
        d.v_ = mantissa * pow10(kCasas - casas);
    } else {
        // Places beyond the 24th are rounded, not cut.
        d.v_ = divRound(mantissa, pow10(casas - kCasas));
    }
    if (negativo) d.v_ = -d.v_;
    return d;
}

Decimal Decimal::of(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return {};
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: {
        Decimal d;
        d.v_ = I128(v.toLongLong()) * kUm;
        return d;
    }
    case QMetaType::Double:
        // Fifteen significant digits: the decimal the database stored.
        return parse(QString::number(v.toDouble(), 'g', 15));
    default:
        return parse(v.toString());
    }
}

Decimal Decimal::operator+(const Decimal& o) const {
    Decimal d;
    d.v_ = v_ + o.v_;
    return d;
}

Decimal Decimal::operator-(const Decimal& o) const {
    Decimal d;
    d.v_ = v_ - o.v_;
    return d;
}

Decimal Decimal::operator-() const {
    Decimal d;
    d.v_ = -v_;
    return d;
}

Decimal Decimal::operator*(const Decimal& o) const {
    Decimal d;
    // Both factors carry 10^24, so the product carries 10^48; dividing by 10^24 once brings it
    // back to scale.
    d.v_ = comSinal(divide(multiplica(abs128(v_), abs128(o.v_)), U128(kUm)), (v_ < 0) != (o.v_ < 0));
    return d;
}

Decimal Decimal::operator/(const Decimal& o) const {
    if (o.v_ == 0) throw hostdb::Error(1476, QStringLiteral("divisor is equal to zero"));
    Decimal d;
    // The dividend is scaled up first, or the two scales would cancel and leave a whole number.
    d.v_ = comSinal(divide(multiplica(abs128(v_), U128(kUm)), abs128(o.v_)), (v_ < 0) != (o.v_ < 0));
    return d;
}

Decimal Decimal::trunc(int casas) const {
    // One unit of the last place kept: 10^22 for two decimals. `casas` must lie between 0 and 24.
    const I128 passo = pow10(kCasas - casas);
    Decimal d;
    d.v_ = v_ / passo * passo;  // integer division cuts toward zero
    return d;
}

Decimal Decimal::round(int casas) const {
    const I128 passo = pow10(kCasas - casas);
    Decimal d;
    // 2.345 to two places gives 2.35, and -2.345 gives -2.35.
    d.v_ = divRound(v_, passo) * passo;
    return d;
}

QString Decimal::toString() const {
    const bool negativo = v_ < 0;
    U128 u = abs128(v_);
    const U128 inteira = u / U128(kUm);
    U128 fracao = u % U128(kUm);
    QString s;
    if (inteira == 0) {
        s = QStringLiteral("0");
    } else {
        for (U128 i = inteira; i > 0; i /= 10) s.prepend(QChar('0' + int(i % 10)));
    }
    if (fracao != 0) {
        QString f;
        // Writes all 24 digits so that leading zeros survive: 0.05 gives "05" followed by zeros,
        // which are then chopped.
        for (int i = 0; i < kCasas; ++i) {
            f.prepend(QChar('0' + int(fracao % 10)));
            fracao /= 10;
        }
        while (f.endsWith('0')) f.chop(1);
        s += '.' + f;
    }
    return negativo ? '-' + s : s;
}

// Goes through the exact text, so there is no floating-point division by 10^24.
double Decimal::toDouble() const { return toString().toDouble(); }

}  // namespace billing::recalc
