#pragma once
// The rules of a receivable title's observation rows and collection
// comments, without widgets: which observation rows are kept, and who may
// change or delete a comment.

#include <hostdb/hostdb.h>

#include <QString>
#include <QVariant>

namespace receivables {

// An observation row is written only with its day and its value.
bool ObservacaoCompleta(const QVariant& dia, const QVariant& valor);

// Only the comment's author changes it.
bool PodeAlterarComentario(const QString& autor, const QString& usuario);

// From the company's sales parameters: the author deletes his own comment
// with BO_PERMITE_USUARIO_EXCLUIR; a listed collection user of the company
// deletes any with BO_PERMITE_OUTROS_EXCLUIR. No parameter row, no deletion.
bool PodeExcluirComentario(hostdb::Session& s, const QVariant& empresa, const QString& autor, const QString& usuario);

inline const QString kComentarioSoDoAutor = QString::fromUtf8(
    "Não foi possível alterar o comentário. Apenas o usuário de criação poderá altera-lo!");
inline const QString kComentarioSemExclusao = QString::fromUtf8(
    "Não foi possível excluir o comentário. Por favor, verifique os parametros de \"Crédito e Cobrança\" nos "
    "Parâmetros de Vendas!");

}  // namespace receivables
