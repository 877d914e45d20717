// KARVO_FIS.PKG_CTE: freight bills. The words of a CT-e's situation and
// emission form, the database's side of a cancellation or denial, the
// undoing of a CT-e's billing on a trip, and the entry note of a freight letter.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

struct Texto {
    const char* codigo;
    const char* texto;
};

template <size_t N>
QVariant procura(const Texto (&tabela)[N], const QString& codigo) {
    for (const Texto& t : tabela)
        if (codigo == QLatin1String(t.codigo)) return QString::fromUtf8(t.texto);
    return {};
}

// DESCRICAO_SITUACAO(situacao): the words of a situation letter; Null for an unknown one.
QVariant descricaoSituacao(CallContext& c) {
    static const Texto kSituacoes[] = {{"D", "Digitada"},   {"P", "Em processamento"}, {"A", "Autorizada"},
                                       {"C", "Cancelada"},  {"G", "Denegada"},         {"R", "Rejeitada"},
                                       {"X", "Substituída"}};
    return procura(kSituacoes, packages::textArg(c.arg(0)).trimmed().toUpper());
}

// DESCRICAO_FORMA_EMISSAO(forma): the CT-e's emission forms.
QVariant descricaoFormaEmissao(CallContext& c) {
    static const Texto kFormas[] = {{"1", "Normal"},
                                    {"2", "Contingência EPEC"},
                                    {"3", "Contingência NFF"},
                                    {"4", "Contingência EPEC"},
                                    {"5", "Contingência FS-DA"},
                                    {"7", "Contingência SVC-RS"},
                                    {"8", "Contingência SVC-SP"}};
    const QVariant forma = packages::numberArg(c.arg(0));
    if (forma.isNull()) return {};
    return procura(kFormas, forma.toString());
}

// The CT-e's open receivable titles written off as cancelled (type 'N') on
// `data` (Null: today); a title already received stops the call before
// anything changes, with `mensagem` naming it.
void cancelaTitulosDoCte(Session& s, const QVariant& idCte, const QVariant& data, int codigo, const QString& mensagem) {
    const Params cte{{QStringLiteral("ID_CTE"), idCte}};
    const QVariant recebido = s.scalar(
        QStringLiteral("SELECT MIN(CTR.SEQUENCIAL_TITULO_RECEBER) FROM KARVO_FIS.CTE_TITULO_RECEBER CTR"
                       " WHERE CTR.ID_CTE = :ID_CTE"
                       "   AND KARVO_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO(CTR.SEQUENCIAL_TITULO_RECEBER) > 0"),
        cte);
    if (!recebido.isNull()) raiseApplicationError(codigo, mensagem.arg(recebido.toString()));
    Params p = cte;
    p.push_back({QStringLiteral("DATA"), data});
    s.execute(QStringLiteral("UPDATE KARVO_FIN.TITULO_RECEBER T"
                             "   SET T.DATA_BAIXA = TRUNC(NVL(:DATA, SYSDATE)), T.CODIGO_TIPO_BAIXA = 'N',"
                             "       T.VALOR_RECEBIDO = T.VALOR, T.USUARIO_BAIXA = TRIM(USER)"
                             " WHERE T.DATA_BAIXA IS NULL"
                             "   AND T.SEQUENCIAL_TITULO_RECEBER IN (SELECT CTR.SEQUENCIAL_TITULO_RECEBER"
                             "                                         FROM KARVO_FIS.CTE_TITULO_RECEBER CTR"
                             "                                        WHERE CTR.ID_CTE = :ID_CTE)"),
              p);
}

// CANCELAR_CTE(id_cte, data, situacao): situacao 'C' (cancelled) or 'G'
// (denied). Every open receivable title of the CT-e is written off as
// cancelled (type 'N') on the date; a title that was received stops the
// whole call before anything changes.
QVariant cancelarCte(CallContext& c) {
    Session& s = c.session;
    const QString situacao = packages::textArg(c.arg(2)).trimmed().toUpper();
    if (situacao != QLatin1String("C") && situacao != QLatin1String("G"))
        raiseApplicationError(20001, QStringLiteral("Situação inválida para o cancelamento do CTe: ") + situacao);
    cancelaTitulosDoCte(s, packages::numberArg(c.arg(0)), c.arg(1), 20002,
                        QString::fromUtf8("O CTe possui título a receber já recebido (título %1). "
                                          "Estorne o recebimento antes de cancelar o CTe."));
    return {};
}

// The CT-e's billing undone: its link to an order of the trip (`viagem`;
// Null: any trip) and its attachment to the trip directly removed, its open
// receivable titles cancelled. A CT-e without such a link raises.
void desfatura(Session& s, const QVariant& viagem, const QVariant& idCte) {
    if (idCte.isNull()) raiseApplicationError(20004, QStringLiteral("CTe não informado"));
    const Params p{{QStringLiteral("ID_CTE"), idCte}, {QStringLiteral("VIAGEM"), viagem}};
    const QString daViagem = QStringLiteral(" AND (:VIAGEM IS NULL OR VP.ID_CTE_VIAGEM = :VIAGEM)");
    const QVariant ligado = s.scalar(
        QStringLiteral("SELECT COUNT(*) FROM KARVO_FIS.CTE C, KARVO_FIS.CTE_VIAGEM_PEDIDO VP"
                       " WHERE C.ID_CTE = :ID_CTE"
                       "   AND (VP.ID_CTE_VIAGEM_PEDIDO = C.ID_CTE_VIAGEM_PEDIDO OR VP.ID_CTE = C.ID_CTE)") +
            daViagem,
        p);
    if (ligado.toInt() == 0)
        raiseApplicationError(20005, QString::fromUtf8("O CTe %1 não está faturado nesta viagem").arg(idCte.toString()));
    cancelaTitulosDoCte(s, idCte, QVariant(), 20003,
                        QString::fromUtf8("O CTe possui título a receber já recebido (título %1). "
                                          "Estorne o recebimento antes de desfazer o faturamento do CTe."));
    s.execute(QStringLiteral("UPDATE KARVO_FIS.CTE C SET C.ID_CTE_VIAGEM_PEDIDO = NULL"
                             " WHERE C.ID_CTE = :ID_CTE"
                             "   AND EXISTS (SELECT 1 FROM KARVO_FIS.CTE_VIAGEM_PEDIDO VP"
                             "                WHERE VP.ID_CTE_VIAGEM_PEDIDO = C.ID_CTE_VIAGEM_PEDIDO") +
                  daViagem + QStringLiteral(")"),
              p);
    s.execute(QStringLiteral("UPDATE KARVO_FIS.CTE_VIAGEM_PEDIDO VP SET VP.ID_CTE = NULL WHERE VP.ID_CTE = :ID_CTE") +
                  daViagem,
              p);
}

// DESFATURAR_CTE(p_id_viagem, p_id_cte): the CT-e's billing on the trip undone.
QVariant desfaturarCte(CallContext& c) {
    desfatura(c.session, packages::numberArg(c.arg(0)), packages::numberArg(c.arg(1)));
    return {};
}

// DESFATURAR_CTE_ROMANEIO(p_id_viagem, p_id_cte): the same for a CT-e of a
// shipment's trip; 0 (or Null) takes whichever trip the CT-e is billed on.
QVariant desfaturarCteRomaneio(CallContext& c) {
    QVariant viagem = packages::numberArg(c.arg(0));
    if (!viagem.isNull() && viagem.toDouble() == 0) viagem = QVariant();
    desfatura(c.session, viagem, packages::numberArg(c.arg(1)));
    return {};
}

// GERAR_NOTA_ENTRADA_CARTA_FRETE(id_cte): the freight service a CT-e's freight
// letter buys from its subcontractor, as an entry note. The rule: every
// letter of the CT-e that no entry note names yet (NOTA_ENTRADA.
// SEQUENCIAL_CARTA_FRETE) gets one, of the CT-e's company, from the supplier registered for the subcontractor entity
// (CTE.SUBCONTRATADO_ID_ENTIDADE; the lowest supplier code when several),
// numbered and dated as the CT-e, entered today, worth the letter's
// TOTAL_SUBCONTRATACAO rounded to cents, situation 'N'. A letter that has its
// note gets nothing, so a second call for the same CT-e creates nothing.
// A letter whose subcontractor is missing or not a supplier stops the call.
QVariant gerarNotaEntradaCartaFrete(CallContext& c) {
    Session& s = c.session;
    const QVariant idCte = packages::numberArg(c.arg(0));
    const Params cte{{QStringLiteral("ID_CTE"), idCte}};
    const QVariant existe = s.scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_FIS.CTE WHERE ID_CTE = :ID_CTE"), cte);
    if (idCte.isNull() || existe.toInt() == 0)
        raiseApplicationError(20031, QString::fromUtf8("CTe %1 não encontrado.").arg(idCte.toString()));
    const QVariant cartas = s.scalar(QStringLiteral(
        "SELECT COUNT(*) FROM KARVO_FIS.CTE_CARTA_FRETE CF WHERE CF.ID_CTE = :ID_CTE"
        "   AND NOT EXISTS (SELECT 1 FROM KARVO_MAT.NOTA_ENTRADA N"
        "                    WHERE N.SEQUENCIAL_CARTA_FRETE = CF.SEQUENCIAL_CARTA_FRETE)"),
        cte);
    if (cartas.toInt() == 0) return {};
    const QVariant subcontratado =
        s.scalar(QStringLiteral("SELECT SUBCONTRATADO_ID_ENTIDADE FROM KARVO_FIS.CTE WHERE ID_CTE = :ID_CTE"), cte);
    if (subcontratado.isNull())
        raiseApplicationError(20032, QString::fromUtf8("O CTe %1 não possui subcontratado para a nota de entrada da "
                                                       "carta frete.")
                                         .arg(idCte.toString()));
    const QVariant fornecedor =
        s.scalar(QStringLiteral("SELECT MIN(CODIGO_FORNECEDOR) FROM KARVO_MAT.FORNECEDOR WHERE ID_ENTIDADE = :E"),
                 {{QStringLiteral("E"), subcontratado}});
    if (fornecedor.isNull())
        raiseApplicationError(20033, QString::fromUtf8("O subcontratado %1 do CTe %2 não está cadastrado como "
                                                       "fornecedor.")
                                         .arg(subcontratado.toString(), idCte.toString()));
    // One statement a note: each note is whole or absent.
    Params p = cte;
    p.push_back({QStringLiteral("F"), fornecedor});
    s.execute(QStringLiteral(
                  "INSERT INTO KARVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE,"
                  "       CODIGO_FORNECEDOR, DATA_EMISSAO, DATA_ENTRADA, VALOR_TOTAL, SITUACAO, SEQUENCIAL_CARTA_FRETE)"
                  " SELECT KARVO_MAT.SQ_NOTA_ENTRADA.NEXTVAL, C.CODIGO_EMPRESA, C.NUMERO_DOCUMENTO, C.SERIE, :F,"
                  "        TRUNC(C.DATA_EMISSAO), TRUNC(SYSDATE), ROUND(NVL(CF.TOTAL_SUBCONTRATACAO, 0), 2), 'N',"
                  "        CF.SEQUENCIAL_CARTA_FRETE"
                  "   FROM KARVO_FIS.CTE C, KARVO_FIS.CTE_CARTA_FRETE CF"
                  "  WHERE C.ID_CTE = :ID_CTE AND CF.ID_CTE = C.ID_CTE"
                  "    AND NOT EXISTS (SELECT 1 FROM KARVO_MAT.NOTA_ENTRADA N"
                  "                     WHERE N.SEQUENCIAL_CARTA_FRETE = CF.SEQUENCIAL_CARTA_FRETE)"
                  "  ORDER BY CF.SEQUENCIAL_CARTA_FRETE"),
              p);
    return {};
}

}  // namespace

namespace packages::karvo_fis {

void registraPkgCte() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_FIS.PKG_CTE.DESCRICAO_SITUACAO"), true, 1, 1, {}, descricaoSituacao},
        {QStringLiteral("KARVO_FIS.PKG_CTE.DESCRICAO_FORMA_EMISSAO"), true, 1, 1, {}, descricaoFormaEmissao},
        {QStringLiteral("KARVO_FIS.PKG_CTE.CANCELAR_CTE"), false, 3, 3, {}, cancelarCte},
        {QStringLiteral("KARVO_FIS.PKG_CTE.DESFATURAR_CTE"), false, 2, 2, {}, desfaturarCte},
        {QStringLiteral("KARVO_FIS.PKG_CTE.DESFATURAR_CTE_ROMANEIO"), false, 2, 2, {}, desfaturarCteRomaneio},
        {QStringLiteral("KARVO_FIS.PKG_CTE.GERAR_NOTA_ENTRADA_CARTA_FRETE"), false, 1, 1, {}, gerarNotaEntradaCartaFrete},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_fis
}  // namespace hostdb
