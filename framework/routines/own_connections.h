#pragma once
// Connections of their own (the webhook and checkout modules): the shared
// connection's parameters they copy, and their transactions.

class TDatabase;

// Copies "SERVER NAME", "USER NAME" and "PASSWORD" (and, when asked,
// "DEFAULT COMPANY") of the shared connection's parameters into `destino`.
void CopiaParametrosConexao(const TDatabase& origem, TDatabase& destino, bool empresaPadrao = false);

enum TNivelIsolamento { niNaoEspecificado, niLeituraSuja, niLeituraConfirmada, niLeituraRepetivel, niSerializavel };

struct TOpcoesTransacao {
    TNivelIsolamento Isolamento = niLeituraConfirmada;
};

// Records the isolation level on the connection and starts a transaction.
// The host database runs every transaction serializable, which satisfies
// any level asked for.
void IniciaTransacao(TDatabase& conexao, const TOpcoesTransacao& opcoes);
void ConfirmaTransacao(TDatabase& conexao);
void DesfazTransacao(TDatabase& conexao);
// The level recorded by the last IniciaTransacao (niNaoEspecificado before).
TNivelIsolamento IsolamentoTransacao(const TDatabase& conexao);
