// KARVO.PKG_ERRO: the user's message for a raw database error text.
#include "package_args.h"
#include "registro.h"

#include <QRegularExpression>

namespace hostdb {
namespace {

QVariant lookUp(Session& session, const QString& key) {
    return session.scalar(QStringLiteral("SELECT MENSAGEM FROM KARVO.MENSAGEM_ERRO WHERE CHAVE = :CHAVE"),
                          {{QStringLiteral("CHAVE"), key}});
}

// MENSAGEM_ERRO(text) and MENSAGEM_PKG(text), one rule for both:
// - the first "ORA-nnnnn" in the text names the error; a text without one is
//   returned as it is;
// - an application error (ORA-20000 to ORA-20999) gives its own text: what
//   follows its code, up to the end of the line or the next ORA- code (the
//   call stack), trimmed;
// - otherwise, the name in parentheses after the code (a constraint,
//   "SCHEMA.NAME") is looked up in KARVO.MENSAGEM_ERRO as written, then
//   without its schema; then the code itself ("ORA-00001"), which for a
//   missing column (ORA-01400, ORA-01407) is followed by the column's name;
// - no message found: the text itself. Null or blank text gives Null.
QVariant mensagem(CallContext& ctx) {
    const QString text = packages::textArg(ctx.arg(0));
    if (text.trimmed().isEmpty()) return {};

    static const QRegularExpression oraCode(QStringLiteral("ORA-(\\d{5})"));
    const QRegularExpressionMatch code = oraCode.match(text);
    if (!code.hasMatch()) return text;
    const int number = code.captured(1).toInt();
    const qsizetype after = code.capturedEnd();

    if (number >= 20000 && number <= 20999) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), after);
        const QRegularExpressionMatch next = oraCode.match(text, after);
        if (next.hasMatch() && (end < 0 || next.capturedStart() < end)) end = next.capturedStart();
        QString own = text.mid(after, end < 0 ? -1 : end - after).trimmed();
        if (own.startsWith(QLatin1Char(':'))) own = own.mid(1).trimmed();
        if (!own.isEmpty()) return own;
    }

    static const QRegularExpression named(QStringLiteral("^[^\\n(]*\\(([\"A-Za-z0-9_$#.]+)\\)"));
    const QRegularExpressionMatch name = named.match(text.mid(after));
    QString full;
    if (name.hasMatch()) {
        full = name.captured(1).remove(QLatin1Char('"')).toUpper();
        QVariant found = lookUp(ctx.session, full);
        const qsizetype dot = full.indexOf(QLatin1Char('.'));
        if (found.isNull() && dot > 0) found = lookUp(ctx.session, full.mid(dot + 1));
        if (!found.isNull()) return found;
    }

    const QVariant byCode = lookUp(ctx.session, code.captured(0));
    if (byCode.isNull()) return text;
    // A missing or nulled column is named: "...: SCHEMA.TABLE.COLUMN."
    if ((number == 1400 || number == 1407) && full.count(QLatin1Char('.')) == 2) {
        QString m = byCode.toString().trimmed();
        if (m.endsWith(QLatin1Char('.'))) m.chop(1);
        return QVariant(m + QStringLiteral(": ") + full + QLatin1Char('.'));
    }
    return byCode;
}

}  // namespace

namespace packages::karvo {

void registraPkgErro() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO.PKG_ERRO.MENSAGEM_ERRO"), true, 1, 1, {}, mensagem},
        {QStringLiteral("KARVO.PKG_ERRO.MENSAGEM_PKG"), true, 1, 1, {}, mensagem},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo
}  // namespace hostdb
