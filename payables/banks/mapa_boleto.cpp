/*
 * Reads and writes the field map of bank slips through the session it is given, keeping no state
 * between calls. Rows belong to a bank and to a kind, TIPO 0 or 1, and the copy works on whole
 * kinds of one bank at a time. Errors from the session reach the caller as exceptions.
 */
#include "payables/banks/mapa_boleto.h"

#include <hostdb/hostdb.h>

#include <QList>
#include <QVariantList>

namespace payables::bancos {

namespace {

// The kinds of a copy as a condition on TIPO.
QString tipos(bool barras, bool linha) {
    // With both flags false this would yield TIPO = 1, so CopiaConfigBoleto returns before calling
    // it in that case.
    if (barras && linha) return "TIPO IN (0, 1)";
    return barras ? "TIPO = 0" : "TIPO = 1";
}

}  // namespace

qint64 ProximaOrdemConfigBoleto(hostdb::Session& s) {
    // MAX over an empty table gives NULL, which is told apart here from a highest order of 0,
    // whose successor is 1.
    const QVariant v = s.scalar("SELECT MAX(ORDEM) FROM KARVO_FIN.CONFIG_BOLETO");
    return v.isNull() ? 0 : v.toLongLong() + 1;
}

bool CampoTituloPagar(hostdb::Session& s, const QString& nome) {
    if (nome.trimmed().isEmpty()) return false;
    // The dictionary view holds unquoted names in upper case, so " valor " is looked up as VALOR.
    return s.scalar("SELECT COUNT(*) FROM ALL_TAB_COLUMNS WHERE OWNER = 'KARVO_FIN' AND TABLE_NAME = 'TITULO_PAGAR' "
                    "AND COLUMN_NAME = :NOME",
                    {{"NOME", nome.trimmed().toUpper()}})
               .toInt() > 0;
}

int LinhasConfigBoleto(hostdb::Session& s, int banco, int tipo) {
    return s.scalar("SELECT COUNT(*) FROM KARVO_FIN.CONFIG_BOLETO WHERE CODIGO_BANCO = :B AND (:T = -1 OR TIPO = :T)",
                    {{"B", banco}, {"T", tipo}})
        .toInt();
}

int CopiaConfigBoleto(hostdb::Session& s, int origem, int destino, bool barras, bool linha) {
    if (!barras && !linha) return 0;
    const QString onde = tipos(barras, linha);
    // Must be read before begin. When the caller already had a transaction open, commit and
    // rollback are left to it.
    const bool propria = !s.inTransaction();
    s.begin();
    try {
        s.execute("DELETE FROM KARVO_FIN.CONFIG_BOLETO WHERE CODIGO_BANCO = :D AND " + onde, {{"D", destino}});
        // The new keys are drawn in reading order, so ties in ORDEM keep their relative order in
        // the copy.
        auto q = s.prepare("SELECT ORDEM, NOME_CAMPO, POSICAO, TAMANHO, DESCRICAO, TIPO FROM KARVO_FIN.CONFIG_BOLETO "
                           " WHERE CODIGO_BANCO = :O AND " + onde + " ORDER BY TIPO, ORDEM, SEQUENCIAL_CONFIG_BOLETO");
        q->bind("O", origem);
        q->execute();
        QList<QVariantList> linhas;
        while (q->next()) linhas.append({q->value(0), q->value(1), q->value(2), q->value(3), q->value(4), q->value(5)});
        // The rows are all in memory by now, so the query on this same table is closed before the
        // inserts start.
        q.reset();
        for (const QVariantList& l : linhas)
            s.execute("INSERT INTO KARVO_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ORDEM, CODIGO_BANCO, NOME_CAMPO, "
                      "POSICAO, TAMANHO, DESCRICAO, TIPO) VALUES (KARVO_FIN.SQ_CONFIG_BOLETO.NEXTVAL, :ORDEM, :D, :NOME, "
                      ":POSICAO, :TAMANHO, :DESCRICAO, :TIPO)",
                      {{"ORDEM", l[0]}, {"D", destino}, {"NOME", l[1]}, {"POSICAO", l[2]}, {"TAMANHO", l[3]},
                       {"DESCRICAO", l[4]}, {"TIPO", l[5]}});
        const int n = int(linhas.size());
        if (propria) s.commit();
        return n;
    } catch (...) {
        if (propria) s.rollback();
        throw;
    }
}

}  // namespace payables::bancos
