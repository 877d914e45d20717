// KARVO_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO: a receivable title's our-number.
#include "package_args.h"

#include "hostdb/routines.h"

namespace hostdb {
namespace {

// GERANOSSONUMERO(titulo): a title whose NUMERO_TITULO_BANCO is empty or "."
// takes the next NUMERO_BOLETO of its bank (TIPO_NUMERACAO_BOLETO 'B', the
// default) or of its account ('C': the title's, else the bank's default
// account); a numbered title keeps its number. The block runs as one
// transaction and its first statement takes the write lock, so two sessions
// never hand out one number.
QVariant geraNossoNumero(CallContext& c) {
    Session& s = c.session;
    const Params titulo{{QStringLiteral("T"), packages::numberArg(c.arg(0))}};
    if (s.execute(QStringLiteral("UPDATE KARVO_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = NUMERO_TITULO_BANCO "
                                 " WHERE SEQUENCIAL_TITULO_RECEBER = :T"),
                  titulo) == 0)
        raiseApplicationError(20001, QStringLiteral("GERANOSSONUMERO: título a receber %1 não existe")
                                         .arg(c.arg(0).toString()));
    auto st = s.prepare(QStringLiteral(
        "SELECT TRIM(T.NUMERO_TITULO_BANCO), T.CODIGO_BANCO, NVL(B.TIPO_NUMERACAO_BOLETO, 'B'), "
        "       NVL(T.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE), B.CODIGO_BANCO "
        "  FROM KARVO_FIN.TITULO_RECEBER T, KARVO_FIN.BANCO B "
        " WHERE B.CODIGO_BANCO (+) = T.CODIGO_BANCO AND T.SEQUENCIAL_TITULO_RECEBER = :T"));
    st->bind(QStringLiteral("T"), titulo[0].second);
    st->execute();
    st->next();
    const QString atual = st->value(0).toString();
    if (!atual.isEmpty() && atual != QLatin1String(".")) return {};
    if (st->value(4).isNull())
        raiseApplicationError(20002, QStringLiteral("GERANOSSONUMERO: o título %1 não tem banco").arg(c.arg(0).toString()));
    const bool porConta = st->value(2).toString() == QLatin1String("C");
    const Params dono = porConta ? Params{{QStringLiteral("K"), st->value(3)}} : Params{{QStringLiteral("K"), st->value(1)}};
    if (porConta && st->value(3).isNull())
        raiseApplicationError(20003, QStringLiteral("GERANOSSONUMERO: o título %1 não tem conta corrente").arg(c.arg(0).toString()));
    const QString tabela = porConta ? QStringLiteral("KARVO_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = :K")
                                    : QStringLiteral("KARVO_FIN.BANCO WHERE CODIGO_BANCO = :K");
    s.execute(QStringLiteral("UPDATE ") + tabela.section(' ', 0, 0) +
                  QStringLiteral(" SET NUMERO_BOLETO = NVL(NUMERO_BOLETO, 0) + 1 ") + tabela.section(' ', 1),
              dono);
    const QVariant numero = s.scalar(QStringLiteral("SELECT NUMERO_BOLETO FROM ") + tabela, dono);
    s.execute(QStringLiteral("UPDATE KARVO_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = :N "
                             " WHERE SEQUENCIAL_TITULO_RECEBER = :T"),
              {{QStringLiteral("N"), QString::number(numero.toLongLong())}, titulo[0]});
    return {};
}

const Registrar registrar{
    {QStringLiteral("KARVO_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO"), false, 1, 1, {}, geraNossoNumero},
};

}  // namespace
}  // namespace hostdb
