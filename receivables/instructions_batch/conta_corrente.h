#pragma once
// The bank account chosen for a change of collection species.

#include <hostdb/hostdb.h>

#include <QString>

class TContaCorrente {
public:
    explicit TContaCorrente(hostdb::Session& sessao) : sessao_(sessao) {}

    double sequencialContaCorrente = 0;  // 0: none
    double numeroConta = 0;
    double codigoBanco = 0;
    QString descricaoConta, nomeBanco, codigoAgencia, nomeAgencia;

    // The account of that key, with its agency and bank; no such account
    // clears every field.
    void carregaDados(double sequencial);
    void limpaDados();
    double getSequencialContaCorrente() const { return sequencialContaCorrente; }

private:
    hostdb::Session& sessao_;
};
