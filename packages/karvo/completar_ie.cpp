// KARVO.COMPLETAR_IE: a state registration completed to its state's length.
#include "package_args.h"
#include "documento_fiscal.h"
#include "registro.h"

namespace hostdb {
namespace {

using packages::digitos;
using packages::textArg;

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
        {"AC", 13}, {"AL", 9},  {"AP", 9},  {"AM", 9},  {"BA", 9}, {"CE", 9}, {"DF", 13}, {"ES", 9}, {"GO", 9},
        {"MA", 9},  {"MT", 11}, {"MS", 9},  {"MG", 13}, {"PA", 9}, {"PB", 9}, {"PR", 10}, {"PE", 9}, {"PI", 9},
        {"RJ", 8},  {"RN", 9},  {"RS", 10}, {"RO", 14}, {"RR", 9}, {"SC", 9}, {"SP", 12}, {"SE", 9}, {"TO", 11}};
    const int n = tamanhos.value(textArg(c.arg(1)).trimmed().toUpper(), 0);
    return n > d.size() ? d.rightJustified(n, QLatin1Char('0')) : d;
}

}  // namespace

namespace packages::karvo {

void registraCompletarIe() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO.COMPLETAR_IE"), true, 1, 3, {}, completarIe},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo
}  // namespace hostdb
