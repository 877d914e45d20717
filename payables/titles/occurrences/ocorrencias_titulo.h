#pragma once
// Occurrences of a payable title without widgets: an occurrence kind as the
// dialog reads it, the checks before an occurrence is written or deleted,
// the user's right to delete, and the title's rebate kept with them.

#include "payables/titles/rules/titulo_pagar_regras.h"

#include <hostdb/hostdb.h>

#include <QString>
#include <QVariant>

#include <optional>

class TDataSet;

namespace payables {

struct TipoOcorrencia {
    bool existe = false;
    QString descricao;
    QString tipoComplemento;  // "D" date, "C" a title field, "V" none, other: free text
    QString campoModificacao;  // for "C": "U" number, "R" bank number, "G" none
    int temComplemento = 0;
    int permissaoUsuario = 0;
    bool atualizaTitulo = false;
    bool abatimento = false;  // its complement adds up to the title's ABATIMENTO
};
TipoOcorrencia LeTipoOcorrencia(hostdb::Session& s, const QVariant& id);

// The refusal of a kind the user may not use, and of deleting without the right.
QString MensagemSemPermissaoTipo(hostdb::Session& s, const QString& descricao);
QString MensagemSemPermissaoOcorrencia(hostdb::Session& s);

// Before an occurrence is posted.
std::optional<Recusa> VerificaOcorrencia(hostdb::Session& s, TDataSet& ocorrencia);
// The user's rights before deleting an occurrence of the kind.
std::optional<Recusa> DireitoExcluirOcorrencia(hostdb::Session& s, const QVariant& idTipo);
// Before an occurrence is deleted: the fixed-day rule's own occurrences, and
// title-updating ones out of their reverse order of creation.
std::optional<Recusa> VerificaExclusaoOcorrencia(hostdb::Session& s, TDataSet& ocorrencia);

// The stored title's ABATIMENTO becomes the sum of its rebate occurrences.
void AtualizaAbatimento(hostdb::Session& s, const QVariant& chave);

}  // namespace payables
