// The point of sale's stand-alone functions: DESCRICAO_SITUACAO, SO_NUMERO and
// FORMAT_DATE_PDV.
#include "package_args.h"
#include "registro.h"

#include <QDateTime>

namespace hostdb {
namespace {

// DESCRICAO_SITUACAO(situacao): the words of a coupon's situation letter
// (compared upper-cased and trimmed); Null for Null, the letter itself for
// one that has no words.
QVariant descricaoSituacao(CallContext& ctx) {
    const QString s = packages::textArg(ctx.arg(0)).trimmed().toUpper();
    if (s.isEmpty()) return {};
    static const struct {
        const char* letra;
        const char* descricao;
    } kDescricoes[] = {{"D", "Em Digitação"}, {"P", "Processamento"},  {"A", "Autorizada"},
                       {"C", "Cancelada"},    {"G", "Denegada"},       {"R", "Registrada"},
                       {"B", "Não Transmitida"}, {"X", "Rejeitada"},   {"E", "Encerrada"}};
    for (const auto& d : kDescricoes)
        if (s == QLatin1String(d.letra)) return QString::fromUtf8(d.descricao);
    return s;
}

// SO_NUMERO(texto): the digits of the text in their order; Null when it has none.
QVariant soNumero(CallContext& ctx) {
    const QString t = packages::textArg(ctx.arg(0));
    QString digitos;
    for (const QChar c : t)
        if (c >= u'0' && c <= u'9') digitos += c;
    if (digitos.isEmpty()) return {};
    return digitos;
}

// FORMAT_DATE_PDV(texto): a date and time written "dd/mm/yyyy hh24:mi:ss"
// (the time, or its seconds, may be left out) as a date; Null for Null;
// ORA-01843 for a text that is no such date.
QVariant formatDatePdv(CallContext& ctx) {
    const QVariant v = ctx.arg(0);
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDateTime) return v;
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    const QString t = v.toString().trimmed();
    if (t.isEmpty()) return {};
    for (const char* formato : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy"}) {
        const QDateTime d = QDateTime::fromString(t, QLatin1String(formato));
        if (d.isValid()) return d;
    }
    throw Error(1843, QStringLiteral("not a valid month"));
}

}  // namespace

namespace packages::karvo_pdv {

void registraRotinasPdv() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_PDV.DESCRICAO_SITUACAO"), true, 1, 1, {}, descricaoSituacao},
        {QStringLiteral("KARVO_PDV.SO_NUMERO"), true, 1, 1, {}, soNumero},
        {QStringLiteral("KARVO_PDV.FORMAT_DATE_PDV"), true, 1, 1, {}, formatDatePdv},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_pdv
}  // namespace hostdb
