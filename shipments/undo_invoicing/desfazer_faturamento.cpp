/*
 * Undoes billing through the database packages and, for typed notes, gives the retained ICMS-ST
 * units back with plain SQL. For a row the order is package, units, control rows, notification,
 * commit. The CT-e undo stands apart, because its PL/SQL blocks commit by themselves.
 */
#include "shipments/undo_invoicing/desfazer_faturamento.h"

#include "integrations/notifica_reclassificacao.h"

#include <hostdb/hostdb.h>

namespace edoc::desfazer {

// Adds to each origin row the sum the note drew from it: two control rows of 3 and 2 units with
// the same origin give it back 5. A null balance counts as 0, and the IN clause keeps other
// origins untouched.
void devolverIcmsStRetido(hostdb::Session& s, double nota) {
    s.execute(QStringLiteral(
                  "UPDATE KARVO_VEN.CONTROLE_ICMSST_RETIDO O\n"
                  "   SET UNIDADES_DISPONIVEIS = NVL(UNIDADES_DISPONIVEIS, 0) +\n"
                  "       (SELECT NVL(SUM(C.UNIDADES), 0) FROM KARVO_VEN.CONTROLE_ICMSST_RETIDO C\n"
                  "         WHERE C.SEQUENCIAL_NOTA_SAIDA = :nota AND C.ID_CONTROLE_ORIGEM = O.ID_CONTROLE_ICMSST_RETIDO)\n"
                  " WHERE O.ID_CONTROLE_ICMSST_RETIDO IN (SELECT C.ID_CONTROLE_ORIGEM FROM KARVO_VEN.CONTROLE_ICMSST_RETIDO C\n"
                  "                                        WHERE C.SEQUENCIAL_NOTA_SAIDA = :nota)"),
              {{QStringLiteral("nota"), nota}});
}

void excluirControleIcmsStRetido(hostdb::Session& s, double nota) {
    s.execute(QStringLiteral("DELETE FROM KARVO_VEN.CONTROLE_ICMSST_RETIDO WHERE SEQUENCIAL_NOTA_SAIDA = :nota"),
              {{QStringLiteral("nota"), nota}});
}

void desfazerFaturamentoLinha(hostdb::Session& s, const LinhaDesfazer& l) {
    // A transaction already open is joined, and the commit or rollback below then ends it with
    // whatever it already holds.
    if (!s.inTransaction()) s.begin();
    try {
        s.execute(QStringLiteral("BEGIN KARVO_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(:seq_romaneio, :sequencial_pedido); END;"),
                  {{QStringLiteral("seq_romaneio"), l.sequencial_romaneio},
                   {QStringLiteral("sequencial_pedido"), l.sequencial_pedido}});
        if (!l.reentrega &&
            s.scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_VEN.CONTROLE_ICMSST_RETIDO WHERE SEQUENCIAL_NOTA_SAIDA = :nota"),
                     {{QStringLiteral("nota"), l.sequencial_nota_saida}})
                    .toInt() > 0) {
            // The units go back before the delete, because the update reads the very rows the
            // delete removes.
            devolverIcmsStRetido(s, l.sequencial_nota_saida);
            excluirControleIcmsStRetido(s, l.sequencial_nota_saida);
        }
        // Told last, so that a failure of the package leaves the peer unaware.
        integracao::notificarReclassificacao(s, QString::number(l.sequencial_romaneio, 'f', 0), QStringLiteral("D"));
        s.commit();
    } catch (...) {
        // Asked only while a transaction is still open; the bare throw then passes on the original
        // exception with its type.
        if (s.inTransaction()) s.rollback();
        throw;
    }
}

// COMMIT is part of the block, so the caller cannot roll this back. For a shipment id_viagem is
// ignored and 0 is sent in its place.
void desfaturarCTe(hostdb::Session& s, bool romaneio, double id_viagem, double id_cte) {
    if (romaneio)
        s.execute(QStringLiteral("BEGIN KARVO_FIS.PKG_CTE.DESFATURAR_CTE_ROMANEIO(0, :p_id_cte); COMMIT; END;"),
                  {{QStringLiteral("p_id_cte"), id_cte}});
    else
        s.execute(QStringLiteral("BEGIN KARVO_FIS.PKG_CTE.DESFATURAR_CTE(:p_id_viagem, :p_id_cte); COMMIT; END;"),
                  {{QStringLiteral("p_id_viagem"), id_viagem}, {QStringLiteral("p_id_cte"), id_cte}});
}

}  // namespace edoc::desfazer
