// Stand-alone text functions of schema KARVO: digits of a text, the
// Brazilian tax-number masks and the registration-number groups.
#include "package_args.h"

#include "hostdb/routines.h"

namespace hostdb {
namespace {

QString digitos(const QVariant& v) {
    const QString text = packages::textArg(v);
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (c >= u'0' && c <= u'9') out.append(c);
    return out;
}

QVariant textoOuNulo(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// The digits laid into a mask of '9's; shorter numbers are padded with
// leading zeros (numbers stored as numbers lose them), longer ones are
// returned as they are.
QVariant mascara(const QVariant& v, const QString& mask) {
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

// SO_NUMERO(text): the digits of the text; Null when it has none.
QVariant soNumero(CallContext& ctx) { return textoOuNulo(digitos(ctx.arg(0))); }

// FORMATA_CPF(text) "999.999.999-99" and FORMATA_CNPJ(text) "99.999.999/9999-99".
QVariant formataCpf(CallContext& ctx) { return mascara(ctx.arg(0), QStringLiteral("999.999.999-99")); }
QVariant formataCnpj(CallContext& ctx) { return mascara(ctx.arg(0), QStringLiteral("99.999.999/9999-99")); }

// FORMATA_RG_INSCRICAO(texto): the digits of a registration number in groups
// of three from the left, joined by "."; other texts as they are.
QVariant formataRgInscricao(CallContext& c) {
    if (c.arg(0).isNull()) return {};
    const QString texto = c.arg(0).toString().trimmed();
    QString digitos;
    for (QChar ch : texto)
        if (ch.isDigit()) digitos += ch;
    if (digitos.isEmpty()) return texto;
    QStringList grupos;
    for (int i = 0; i < digitos.size(); i += 3) grupos << digitos.mid(i, 3);
    return grupos.join('.');
}

const Registrar registrar{
    {QStringLiteral("KARVO.SO_NUMERO"), true, 1, 1, {}, soNumero},
    {QStringLiteral("KARVO.FORMATA_CPF"), true, 1, 1, {}, formataCpf},
    {QStringLiteral("KARVO.FORMATA_CNPJ"), true, 1, 1, {}, formataCnpj},
    {QStringLiteral("KARVO.FORMATA_RG_INSCRICAO"), true, 1, 1, {}, formataRgInscricao},
};

}  // namespace
}  // namespace hostdb
