#pragma once
// The digits of a text and the masks of the KARVO text functions.

#include "package_args.h"

namespace hostdb::packages::karvo {

inline QString digitos(const QVariant& v) {
    const QString text = packages::textArg(v);
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (c >= u'0' && c <= u'9') out.append(c);
    return out;
}

inline QVariant textoOuNulo(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// The digits laid into a mask of '9's; shorter numbers are padded with
// leading zeros (numbers stored as numbers lose them), longer ones are
// returned as they are.
inline QVariant mascara(const QVariant& v, const QString& mask) {
    QString d = digitos(v);
    if (d.isEmpty()) return {};
    const int size = int(mask.count(u'9'));
    if (d.size() > size) return d;
    d = d.rightJustified(size, u'0');
    QString out;
    int i = 0;
    for (QChar m : mask) out.append(m == u'9' ? d.at(i++) : m);
    return out;
}

}  // namespace hostdb::packages::karvo
