#pragma once
// The bank instructions of one receivable title: the instruction row's
// checks before it is written or deleted, the types the title detail may
// use, the buttons a row allows, and the change an instruction makes to its
// title. No widgets: a refusal comes back as a Recusa.

#include "receivables/titles/rules/titulo_receber_regras.h"

#include <hostdb/hostdb.h>

#include <QString>
#include <QVariant>

#include <optional>

class TDataSet;

namespace receivables {

namespace sql {
// The title's instructions (parameter SEQUENCIAL) and the update object's
// statements: an insert, a change of the observation, a delete.
extern const char* const kInstrucoesTitulo;
extern const char* const kInsereInstrucao;
extern const char* const kAlteraInstrucao;
extern const char* const kExcluiInstrucao;
}  // namespace sql

struct TipoInstrucao {
    bool existe = false;
    QString descricao, campoModificacao, tipoComplemento;
    bool complemento = false;      // the type takes a complement
    bool permitido = false;        // PERMISSAO_USUARIO of the session's user
    bool atualizaTitulo = false;
    bool necessitaAprovacao = false;
};
// The type of a code; `soTitulo`: only the types offered to the title detail.
TipoInstrucao LeTipoInstrucao(hostdb::Session& s, const QVariant& codigo, bool soTitulo);

// "Operação não permitida! ..." for a type the user may not use (with its
// description) or, without one, for a deletion.
QString MensagemSemPermissao(hostdb::Session& s, const QString& descricao);
QString MensagemSemPermissaoExclusao(hostdb::Session& s);

// Before the delete runs: the employee's right and the type's permission.
std::optional<Recusa> DireitoExcluirInstrucao(hostdb::Session& s, const QVariant& codigo);
// The row's own delete checks: title-changing instructions go last-in,
// first-out; one made by a financial return is kept.
std::optional<Recusa> VerificaExclusaoInstrucao(hostdb::Session& s, TDataSet& instrucao);
// The post checks, in order (campo: the column whose edit takes the focus).
// `pedeComplemento`: the dialog's complement box can take the focus.
std::optional<Recusa> VerificaInstrucao(hostdb::Session& s, TDataSet& instrucao, bool pedeComplemento);

struct BotoesInstrucao {
    bool exclui = false, modifica = false;
};
BotoesInstrucao EstadoBotoesInstrucao(TDataSet& instrucao, bool consulta, bool aprovacaoPagamento);

// The database's side effect of an instruction on its title, in the write's
// transaction: a type with ATUALIZA_TITULO 1 and CAMPO_MODIFICACAO 'A' adds
// its complement (a number, "1.234,56" or "1234.56") to the title's
// ABATIMENTO, 'S' subtracts it; a deletion takes the change back. A
// complement that is no number is refused (std::runtime_error).
void AplicaEfeitoInstrucao(hostdb::Session& s, const QVariant& titulo, const QVariant& codigo,
                           const QVariant& complemento, bool exclusao);
// A complement as a number; nullopt when it is none.
std::optional<double> ValorComplemento(const QString& texto);

}  // namespace receivables
