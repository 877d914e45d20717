/*
 * Answers who may touch a comment and which observation rows are complete; only the deletion rule
 * reads the database.
 */
#include "receivables/comments/comentarios_titulo.h"

namespace receivables {

bool ObservacaoCompleta(const QVariant& dia, const QVariant& valor) {
    // Blank text counts as missing, but a value of 0 is complete.
    return !dia.isNull() && !dia.toString().trimmed().isEmpty() && !valor.isNull() &&
           !valor.toString().trimmed().isEmpty();
}

bool PodeAlterarComentario(const QString& autor, const QString& usuario) {
    // A comment without author belongs to nobody, even when the user name is empty too.
    return !autor.isEmpty() && autor == usuario;
}

bool PodeExcluirComentario(hostdb::Session& s, const QVariant& empresa, const QString& autor, const QString& usuario) {
    // The user is matched in the join, not in WHERE, so an unlisted user still gets the company's
    // switches.
    auto q = s.prepare(
        "SELECT NVL(P.BO_PERMITE_USUARIO_EXCLUIR, 0), NVL(P.BO_PERMITE_OUTROS_EXCLUIR, 0), U.USUARIO "
        "  FROM KARVO_VEN.PARAMETROS P "
        "  LEFT JOIN KARVO_VEN.PARAMETROS_USUARIO_COBRANCA U "
        "    ON U.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND U.USUARIO = :USUARIO "
        " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA");
    q->bind("USUARIO", usuario);
    q->bind("CODIGO_EMPRESA", empresa);
    q->execute();
    if (!q->next()) return false;
    if (q->value(0).toInt() == 1 && !autor.isEmpty() && autor == usuario) return true;
    return q->value(1).toInt() == 1 && !q->value(2).isNull() && q->value(2).toString() == usuario;
}

}  // namespace receivables
