// The consoles' small database services: the cancellation guards of a
// purchase order, the coupon's not-transmitted
// mark, and the shipment's reclassification and retained ICMS-ST.
#include "shipments/after_send/integracoes_romaneio.h"

#include <hostdb/hostdb.h>

namespace edoc::romaneio {

// The company parameter is a gate: unless it is 1, the answer is false before the guides are read,
// even if the order has some. A null parameter reads as 0 and gives false too.
bool existeGuiaRecolhimento(hostdb::Session& s, double codigo_empresa, double id_ordem_compra) {
    const QVariant informa = s.scalar(
        QStringLiteral("SELECT NVL(INFORMAR_GUIA_RECOLHIMENTO, 0) FROM KARVO_PEC.PARAMETRO_ORDEM_COMPRA_GADO "
                       "WHERE CODIGO_EMPRESA = :codigo_empresa"),
        {{QStringLiteral("codigo_empresa"), codigo_empresa}});
    if (informa.toInt() != 1) return false;
    // COUNT over the column skips nulls, so a guide row whose NUMERO_GUIA is still empty does not
    // count. An order with two such rows and no numbered one gives 0, hence false.
    return s.scalar(QStringLiteral("SELECT COUNT(NUMERO_GUIA) FROM KARVO_PEC.ORDEM_COMPRA_GUIA_REC_ICMS "
                                   "WHERE ID_ORDEM_COMPRA_GADO = :id_ordem_compra"),
                    {{QStringLiteral("id_ordem_compra"), id_ordem_compra}})
               .toLongLong() > 0;
}

// Answers the same question starting from an entry note: it finds the purchase order through the
// settlement and hands over to existeGuiaRecolhimento. An origin other than "FE" is false at once,
// with no query.
bool existeGuiaRecolhimentoNota(hostdb::Session& s, const QString& origem, const QVariant& sequencial_nota,
                                double codigo_empresa) {
    if (origem != QLatin1String("FE")) return false;
    // MIN reduces several orders to one. If the note's settlements point to orders 40 and 52, only
    // order 40 is checked for guides.
    const QVariant ordem = s.scalar(
        QStringLiteral("SELECT MIN(A.ID_ORDEM_COMPRA_GADO) FROM KARVO_PEC.ACERTO A "
                       "JOIN KARVO_PEC.ACERTO_NOTA_FISCAL AN ON AN.ID_ACERTO = A.ID_ACERTO "
                       "WHERE AN.SEQUENCIAL_NOTA_ENTRADA = :nota"),
        {{QStringLiteral("nota"), sequencial_nota}});
    return !ordem.isNull() && existeGuiaRecolhimento(s, codigo_empresa, ordem.toDouble());
}

// Walks from the order through its settlements to the slaughter lots, and one lot in a closed
// assessment is enough for true. Closed means that the closing date is filled and the status is
// not 'A'. A null status counts as 'A', so such an assessment does not close the lot, even with a
// closing date.
bool apuracaoSigSifFechada(hostdb::Session& s, double id_ordem_compra) {
    return s.scalar(QStringLiteral("SELECT COUNT(LA.ID_LOTE_ABATE) FROM KARVO_PEC.ACERTO A "
                                   "JOIN KARVO_PEC.ACERTO_LOTE AL ON AL.ID_ACERTO = A.ID_ACERTO "
                                   "JOIN KARVO_PEC.LOTE_ABATE LA ON LA.ID_LOTE_ABATE = AL.ID_LOTE_ABATE "
                                   "WHERE A.ID_ORDEM_COMPRA_GADO = :id_ordem_compra "
                                   "AND EXISTS (SELECT 1 FROM KARVO_PCP.SIGSIF_APURACAO_ABATE SA "
                                   "JOIN KARVO_PCP.SIGSIF_APURACAO_ABATE_LOTE SL "
                                   "ON SL.ID_APURACAO_ABATE = SA.ID_APURACAO_ABATE "
                                   "WHERE SL.ID_LOTE_ABATE = LA.ID_LOTE_ABATE AND SA.DATA_ABATE = LA.DATA "
                                   "AND SA.FECHAMENTO_DATA IS NOT NULL AND NVL(SA.SITUACAO, 'A') <> 'A')"),
                    {{QStringLiteral("id_ordem_compra"), qint64(id_ordem_compra)}})
               .toLongLong() > 0;
}

// Sets the status whatever the coupon held before. It neither begins nor ends a transaction, so
// that stays with whoever owns the session passed in.
void setarNFCeNaoTransmitida(hostdb::Session& pdv, double id_cupom) {
    try {
        pdv.execute(QStringLiteral("UPDATE KARVO_PDV.CUPOM SET SITUACAO = 'B' WHERE ID_CUPOM = :id_cupom"),
                    {{QStringLiteral("id_cupom"), id_cupom}});
    } catch (const hostdb::Error& e) {
        // The database error leaves as a std::runtime_error with the Portuguese heading, a
        // carriage return and the original message. A caller must therefore catch the standard
        // type, since a handler for hostdb::Error will not see it. Exceptions of other types pass
        // through unchanged.
        throw std::runtime_error((QString::fromUtf8("Problemas ao setar a situação da NFCe para Não Transmitido") +
                                  QStringLiteral("\r") + e.message())
                                     .toStdString());
    }
}

// The query selects the constant 1, so a null result can only mean that no row matched. The joins
// are inner: an item without an entry current account, or whose material has no item type, drops
// out. ROWNUM stops at the first match because only existence matters.
bool romaneioComReclassificacao(hostdb::Session& s, double sequencial_romaneio) {
    return !s.scalar(QStringLiteral("SELECT 1 FROM KARVO_VEN.PEDIDO P "
                                    "JOIN KARVO_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
                                    "JOIN KARVO_VEN.CONTA_CORRENTE_PRODUTO CC "
                                    "ON CC.SEQ_CONTA_CORRENTE = IP.SEQ_CONTA_CORRENTE_ENTRADA "
                                    "JOIN KARVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = CC.SEQUENCIAL_PRODUTO "
                                    "JOIN KARVO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = PR.CODIGO_MATERIAL "
                                    "JOIN KARVO_FIS.TIPO_ITEM_EFD TE ON TE.ID_TIPO_ITEM_EFD = M.ID_TIPO_ITEM_EFD "
                                    "WHERE P.SEQUENCIAL_ROMANEIO = :sequencial_romaneio "
                                    "AND EXISTS (SELECT 1 FROM KARVO_VEN.ITEM_PEDIDO_LOTE L "
                                    "JOIN KARVO_VEN.PRODUTO LP ON LP.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO "
                                    "WHERE L.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO) AND ROWNUM <= 1"),
                     {{QStringLiteral("sequencial_romaneio"), sequencial_romaneio}})
                .isNull();
}

// Gives back what this exit note had taken from each entry and material, by writing the recomputed
// balance to a control of another note. It finds the pairs through the note's own controls, so it
// must run before excluirControleICMSSTRetido; afterwards the first query finds nothing to
// restore.
void restaurarControleICMSSTRetido(hostdb::Session& s, double sequencial_nota_saida) {
    auto q = s.prepare(QStringLiteral(
        "SELECT C.ID_CONTROLE_ICMSST_RETIDO, C.SEQUENCIAL_NOTA_ENTRADA, C.CODIGO_MATERIAL "
        "FROM KARVO_VEN.CONTROLE_ICMSST_RETIDO C JOIN KARVO_MAT.ITEM_ENTRADA N "
        "ON N.SEQUENCIAL_NOTA_ENTRADA = C.SEQUENCIAL_NOTA_ENTRADA AND N.CODIGO_MATERIAL = C.CODIGO_MATERIAL "
        "WHERE C.SEQUENCIAL_NOTA_SAIDA = :nota ORDER BY C.ID_CONTROLE_ICMSST_RETIDO"));
    q->bind(QStringLiteral("nota"), sequencial_nota_saida);
    q->execute();
    // The pairs are read in full and the statement released before the loop, which prepares a
    // query and may run an update on the same table for each pair.
    std::vector<std::pair<QVariant, QVariant>> controles;
    while (q->next()) controles.emplace_back(q->value(1), q->value(2));
    q.reset();
    // The control with the lowest id decides for the whole list: if its entry number is zero or
    // negative, nothing is restored.
    if (controles.empty() || controles.front().first.toDouble() <= 0) return;
    for (const auto& [entrada, material] : controles) {
        // What the entry has left once the other notes' controls are counted.
        auto o = s.prepare(QStringLiteral(
            "SELECT C.ID_CONTROLE_ICMSST_RETIDO, "
            "MAX(N.QUANTIDADE) OVER () - SUM(NVL(C.UNIDADES_UTILIZADAS, 0)) OVER () QUANTIDADE "
            "FROM KARVO_VEN.CONTROLE_ICMSST_RETIDO C JOIN KARVO_MAT.ITEM_ENTRADA N "
            "ON N.SEQUENCIAL_NOTA_ENTRADA = C.SEQUENCIAL_NOTA_ENTRADA AND N.CODIGO_MATERIAL = C.CODIGO_MATERIAL "
            "WHERE C.SEQUENCIAL_NOTA_ENTRADA = :entrada AND C.CODIGO_MATERIAL = :material "
            "AND C.SEQUENCIAL_NOTA_SAIDA <> :nota ORDER BY C.ID_CONTROLE_ICMSST_RETIDO"));
        o->bind(QStringLiteral("entrada"), entrada);
        o->bind(QStringLiteral("material"), material);
        o->bind(QStringLiteral("nota"), sequencial_nota_saida);
        o->execute();
        // The empty OVER () repeats the same total on each row, so the first row supplies both the
        // balance and the lowest control id. With 100 units entered and other notes using 30 and
        // 20, that row receives 50. No row means that no other note draws on this entry, so there
        // is no control to update.
        if (!o->next()) continue;
        const QVariant id = o->value(0);
        const double quantidade = o->value(1).toDouble();
        o.reset();
        // A balance of zero or less writes nothing, and the control keeps the value it had.
        if (quantidade > 0)
            s.execute(QStringLiteral("UPDATE KARVO_VEN.CONTROLE_ICMSST_RETIDO SET UNIDADES_DISPONIVEIS = :q "
                                     "WHERE ID_CONTROLE_ICMSST_RETIDO = :id"),
                      {{QStringLiteral("q"), quantidade}, {QStringLiteral("id"), id}});
    }
}

// Removes the note's controls without adjusting any balance; that part is done by
// restaurarControleICMSSTRetido, which needs these rows still in place.
void excluirControleICMSSTRetido(hostdb::Session& s, double sequencial_nota_saida) {
    s.execute(QStringLiteral("DELETE FROM KARVO_VEN.CONTROLE_ICMSST_RETIDO WHERE SEQUENCIAL_NOTA_SAIDA = :P_NOTA_SAIDA"),
              {{QStringLiteral("P_NOTA_SAIDA"), sequencial_nota_saida}});
}

}  // namespace edoc::romaneio
