#pragma once
// Fixed-point decimal numbers for the price-list figures: 24 decimal places
// in a 128-bit integer (values up to 10^14), products and quotients worked in
// 256 bits, so sums and products of money, heads and rates stay exact as the
// database's NUMBER keeps them, and quotients are rounded at the 24th place
// (half away from zero).

#include <QString>
#include <QVariant>

namespace billing::recalc {

class Decimal {
public:
    static constexpr int kCasas = 24;

    Decimal() = default;
    Decimal(int v);  // NOLINT(google-explicit-constructor): whole numbers read naturally in formulas
    // A database value: its shortest decimal form, Null as 0.
    static Decimal of(const QVariant& v);
    // "1234.5", "-0.05"; throws on anything else.
    static Decimal parse(const QString& text);

    Decimal operator+(const Decimal& o) const;
    Decimal operator-(const Decimal& o) const;
    Decimal operator*(const Decimal& o) const;
    // Throws ORA-01476 for a zero divisor, as the database does.
    Decimal operator/(const Decimal& o) const;
    Decimal operator-() const;
    Decimal& operator+=(const Decimal& o) { return *this = *this + o; }
    Decimal& operator-=(const Decimal& o) { return *this = *this - o; }

    bool operator==(const Decimal& o) const { return v_ == o.v_; }
    bool operator!=(const Decimal& o) const { return v_ != o.v_; }
    bool operator<(const Decimal& o) const { return v_ < o.v_; }
    bool operator>(const Decimal& o) const { return v_ > o.v_; }
    bool isZero() const { return v_ == 0; }

    // Cut to `casas` decimals toward zero.
    Decimal trunc(int casas) const;
    // Rounded to `casas` decimals, halves away from zero (the database's ROUND).
    Decimal round(int casas) const;

    QString toString() const;  // shortest form: "865.5", "-0.01", "0"
    double toDouble() const;
    // For binding: the shortest decimal text, which the database reads exactly.
    QVariant toVariant() const { return toString(); }

private:
    __int128 v_ = 0;  // value x 10^24
};

inline Decimal trunc2(const Decimal& x) { return x.trunc(2); }
inline Decimal round2(const Decimal& x) { return x.round(2); }

}  // namespace billing::recalc
