/*
 * Reads one bank account with its agency and bank into plain fields, or clears them when the key
 * finds nothing.
 */
#include "receivables/instructions_batch/conta_corrente.h"

void TContaCorrente::carregaDados(double sequencial) {
    auto q = sessao_.prepare(QStringLiteral(
        "SELECT CC.NUMERO_CONTA, CC.NOME, AG.CODIGO_BANCO, BA.NOME, AG.CODIGO_AGENCIA, AG.NOME\n"
        "  FROM KARVO_FIN.CONTA_CORRENTE CC\n"
        "  JOIN KARVO_FIN.AGENCIA AG ON AG.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA\n"
        "  JOIN KARVO_FIN.BANCO BA ON BA.CODIGO_BANCO = AG.CODIGO_BANCO\n"
        " WHERE CC.SEQUENCIAL_CONTA_CORRENTE = :K"));
    q->bind("K", sequencial);
    q->execute();
    // The joins are inner ones, so an account whose agency or bank row is missing also counts as
    // not found.
    if (!q->next()) {
        limpaDados();
        return;
    }
    numeroConta = q->value(0).toDouble();
    descricaoConta = q->value(1).toString();
    codigoBanco = q->value(2).toDouble();
    nomeBanco = q->value(3).toString();
    codigoAgencia = q->value(4).toString();
    nomeAgencia = q->value(5).toString();
    // Set last, after a row was read, so a value above zero tells callers that an account is
    // loaded.
    sequencialContaCorrente = sequencial;
}

void TContaCorrente::limpaDados() {
    sequencialContaCorrente = numeroConta = codigoBanco = 0;
    descricaoConta.clear();
    nomeBanco.clear();
    codigoAgencia.clear();
    nomeAgencia.clear();
}
