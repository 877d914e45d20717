// KARVO_NFE.PKG_NOTA_FISCAL: the electronic note's writes.
#include "package_args.h"
#include "registro.h"

#include <hostdb/clock.h>

namespace hostdb {
namespace {

// SETARFORMAEMISSAO(p_id_nota, p_forma_emissao, p_justificativa): the note's
// FORMA_EMISSAO. A contingency mode (anything but 1) also records the reason
// and the time it was chosen; mode 1 clears both. An unknown note raises
// ORA-20001. The caller's block commits.
QVariant setarFormaEmissao(CallContext& c) {
    const QVariant nota = packages::numberArg(c.arg(0));
    const QVariant forma = packages::numberArg(c.arg(1));
    const bool normal = !forma.isNull() && forma.toInt() == 1;
    const QVariant justificativa = normal ? QVariant() : c.arg(2);
    const QVariant data = normal ? QVariant() : QVariant(hostdb::clock::now());
    if (c.session.execute(QStringLiteral("UPDATE KARVO_NFE.NOTA_FISCAL SET FORMA_EMISSAO = :F, "
                                         "       JUSTIFICATIVA_CONTINGENCIA = :J, DATA_CONTINGENCIA = :D "
                                         " WHERE ID_NOTA_FISCAL = :N"),
                          {{QStringLiteral("F"), forma},
                           {QStringLiteral("J"), justificativa},
                           {QStringLiteral("D"), data},
                           {QStringLiteral("N"), nota}}) == 0)
        raiseApplicationError(20001,
                              QStringLiteral("SETARFORMAEMISSAO: nota fiscal %1 não existe").arg(c.arg(0).toString()));
    return {};
}


// DENEGAR_NFE_FACADE(p_id_nota): the note denied by the authority: the
// e-document in 'G' and the outgoing or incoming note it issues in 'R'
// (denied). An unknown note raises ORA-20001. The caller's block commits.
QVariant denegarNfeFacade(CallContext& c) {
    const QVariant nota = packages::numberArg(c.arg(0));
    const hostdb::Params p{{QStringLiteral("N"), nota}};
    if (c.session.execute(QStringLiteral("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'G' WHERE ID_NOTA_FISCAL = :N"),
                          p) == 0)
        raiseApplicationError(20001,
                              QStringLiteral("DENEGAR_NFE_FACADE: nota fiscal %1 não existe").arg(c.arg(0).toString()));
    c.session.execute(QStringLiteral("UPDATE KARVO_MAT.NOTA_SAIDA SET SITUACAO = 'R' WHERE ID_NOTA_FISCAL = :N "
                                     "OR SEQUENCIAL_NOTA_SAIDA = (SELECT SEQUENCIAL_NOTA_SAIDA FROM KARVO_NFE.NOTA_FISCAL "
                                     "WHERE ID_NOTA_FISCAL = :N AND NVL(TIPO_DOCUMENTO, 1) = 1)"),
                      p);
    c.session.execute(QStringLiteral("UPDATE KARVO_MAT.NOTA_ENTRADA SET SITUACAO = 'R' WHERE ID_NOTA_FISCAL = :N"), p);
    return {};
}

// VALIDAREGRATRANSPORTADORA(p_id_nota): a note that names a carrier must
// give its CNPJ or CPF, unless the carrier is foreign (state "EX"); else
// ORA-20002 naming the carrier. An unknown note raises ORA-20001.
QVariant validaRegraTransportadora(CallContext& c) {
    const QVariant nota = packages::numberArg(c.arg(0));
    const QVariant falta = c.session.scalar(
        QStringLiteral("SELECT NVL(MAX(CASE WHEN TRIM(TRANSP_NOME) IS NOT NULL AND TRIM(TRANSP_CNPJ) IS NULL "
                       "AND NVL(TRANSP_UF, ' ') <> 'EX' THEN TRANSP_NOME END), '-') || '|' || COUNT(*) "
                       "FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :N"),
        {{QStringLiteral("N"), nota}});
    const QStringList partes = falta.toString().split(QLatin1Char('|'));
    if (partes.value(1) == QLatin1String("0"))
        raiseApplicationError(
            20001, QStringLiteral("VALIDAREGRATRANSPORTADORA: nota fiscal %1 não existe").arg(c.arg(0).toString()));
    if (partes.value(0) != QLatin1String("-"))
        raiseApplicationError(20002, QStringLiteral("A transportadora %1 da nota não tem CNPJ nem CPF informado.")
                                         .arg(partes.value(0).trimmed()));
    return {};
}

// LINHA_DIGITAVEL_NOTA(p_id_nota): the typeable line of the slip of the
// note's first open title (not written off, earliest due date) that has a
// slip; empty without one.
QVariant linhaDigitavelNota(CallContext& c) {
    auto q = c.session.prepare(
        QStringLiteral("SELECT T.LINHA_DIGITAVEL_BOLETO FROM KARVO_NFE.NOTA_FISCAL N, KARVO_FIN.TITULO_RECEBER T "
                       "WHERE N.ID_NOTA_FISCAL = :N AND T.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA "
                       "AND T.DATA_BAIXA IS NULL AND EXISTS (SELECT 1 FROM KARVO_FIN.TITULO_RECEBER_BOLETO B "
                       "WHERE B.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER) "
                       "ORDER BY T.DATA_VENCIMENTO, T.SEQUENCIAL_TITULO_RECEBER"));
    q->bind(QStringLiteral("N"), packages::numberArg(c.arg(0)));
    q->execute();
    return q->next() ? QVariant(q->value(0).toString()) : QVariant(QString());
}

}  // namespace

namespace packages::karvo_nfe {

void registraPkgNotaFiscal() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_NFE.PKG_NOTA_FISCAL.SETARFORMAEMISSAO"), false, 3, 3, {}, setarFormaEmissao},
        {QStringLiteral("KARVO_NFE.PKG_NOTA_FISCAL.DENEGAR_NFE_FACADE"), false, 1, 1, {}, denegarNfeFacade},
        {QStringLiteral("KARVO_NFE.PKG_NOTA_FISCAL.VALIDAREGRATRANSPORTADORA"), false, 1, 1, {}, validaRegraTransportadora},
        {QStringLiteral("KARVO_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA"), true, 1, 1, {}, linhaDigitavelNota},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_nfe
}  // namespace hostdb
