/*
 * Reads occurrence kinds and decides whether an occurrence may be written or deleted. The checks
 * hand back a Recusa with message, severity and sometimes the field to focus, or nullopt when the
 * step may go on, so the caller shows the message and stops the operation. VerificaOcorrencia and
 * VerificaExclusaoOcorrencia both load the kind through LeTipoOcorrencia and take the occurrence
 * from the current row of the dataset. AtualizaAbatimento is the one function here that writes,
 * and it works on the stored title rather than on a loaded dataset.
 */
#include "payables/titles/occurrences/ocorrencias_titulo.h"

#include <data/data.h>

namespace payables {

namespace {

// A column the dataset lacks gives an invalid QVariant, which vazio() treats like a null, so the
// checks need no separate test for it.
QVariant campo(TDataSet& d, const char* nome) {
    TField* f = d.FindField(QString::fromLatin1(nome));
    return f ? f->Value() : QVariant();
}
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }
QString aspas(const QString& s) { return "\"" + s + "\""; }

}  // namespace

// A blank id or one without a row returns the defaults, so existe must be tested before
// permissaoUsuario: its default 0 otherwise reads as a refusal. The values are taken by position,
// so the order of the SELECT list and the indexes 0 to 6 must change together.
TipoOcorrencia LeTipoOcorrencia(hostdb::Session& s, const QVariant& id) {
    TipoOcorrencia t;
    if (vazio(id)) return t;
    auto q = s.prepare(QStringLiteral(
        "SELECT O.TIPO_COMPLEMENTO, O.DESCRICAO, O.CAMPO_MODIFICACAO, NVL(O.COMPLEMENTO, 0), "
        "       KARVO_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(O.ID_OCORRENCIA_PAGAR), NVL(O.ATUALIZA_TITULO, 0), "
        "       CASE WHEN ") + kOcorrenciaAbatimento +
                       " THEN 1 ELSE 0 END FROM KARVO_FIN.OCORRENCIA_PAGAR O WHERE O.ID_OCORRENCIA_PAGAR = :K");
    q->bind("K", id);
    q->execute();
    if (!q->next()) return t;
    t.existe = true;
    t.tipoComplemento = q->value(0).toString();
    t.descricao = q->value(1).toString();
    t.campoModificacao = q->value(2).toString();
    t.temComplemento = q->value(3).toInt();
    t.permissaoUsuario = q->value(4).toInt();
    t.atualizaTitulo = q->value(5).toInt() == 1;
    t.abatimento = q->value(6).toInt() == 1;
    return t;
}

QString MensagemSemPermissaoTipo(hostdb::Session& s, const QString& descricao) {
    return "Operação não permitida! Usuário: " + aspas(s.user()) + ", não tem permissão na oocorrencia a pagar: " +
           aspas(descricao) + ".  Por favor, verifique!";
}

QString MensagemSemPermissaoOcorrencia(hostdb::Session& s) {
    return "Operação não permitida! Usuário: " + aspas(s.user()) +
           ", não tem permissão na Ocorrência à pagar.  Por favor, verifique!";
}

std::optional<Recusa> VerificaOcorrencia(hostdb::Session& s, TDataSet& o) {
    const TipoOcorrencia t = LeTipoOcorrencia(s, campo(o, "ID_OCORRENCIA_PAGAR"));
    if (t.existe && t.permissaoUsuario == 0)
        return Recusa{Recusa::Erro, MensagemSemPermissaoTipo(s, t.descricao), "ID_OCORRENCIA_PAGAR"};
    // The complement is mandatory whatever the kind; for kinds that take none the dialog stores
    // "." to satisfy this test.
    const QVariant complemento = campo(o, "COMPLEMENTO");
    if (vazio(complemento))
        return Recusa{Recusa::Aviso, QStringLiteral("Por Favor informe o Complemento!"), "ID_OCORRENCIA_PAGAR"};
    // A rebate's complement is summed as a number at every save of the title.
    if (t.abatimento) {
        bool ok = false;
        complemento.toString().trimmed().toDouble(&ok);
        if (!ok)
            return Recusa{Recusa::Aviso,
                          QStringLiteral("O Complemento desta ocorrência é o valor do abatimento: informe um número "
                                         "com ponto decimal!"),
                          "COMPLEMENTO"};
    }
    return std::nullopt;
}

std::optional<Recusa> DireitoExcluirOcorrencia(hostdb::Session& s, const QVariant& idTipo) {
    const QVariant pode = s.scalar("SELECT PERMITE_EXCLUIR_OCORRENCIA FROM KARVO_RH.FUNCIONARIO WHERE USERNAME = :U",
                                   {{"U", s.user().trimmed().toUpper()}});
    // A null flag counts as no right, just like 0. This general right comes first; the right on
    // the kind itself is asked for after it.
    if (pode.isNull() || pode.toInt() == 0)
        return Recusa{Recusa::Informacao, QStringLiteral("Usuário não possui permissão para excluir a Ocorrência !")};
    if (s.scalar("SELECT KARVO_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(:K) FROM DUAL", {{"K", idTipo}}).toInt() == 0)
        return Recusa{Recusa::Erro, MensagemSemPermissaoOcorrencia(s)};
    return std::nullopt;
}

std::optional<Recusa> VerificaExclusaoOcorrencia(hostdb::Session& s, TDataSet& o) {
    // The three marks must hold together: a linked entry note, origin "A" and an observation
    // starting with "(CVF)". A row with two of them goes on to the order check.
    if (!vazio(campo(o, "SEQUENCIAL_NOTA_ENTRADA")) && campo(o, "ORIGEM").toString() == "A" &&
        campo(o, "OBSERVACAO").toString().startsWith("(CVF)"))
        return Recusa{Recusa::Erro,
                      QStringLiteral("Operação não Permitida. A Ocorrência foi gerada automaticamente conforme Regra "
                                     "de Vencimento em dias Fixo. Por favor verifique.")};
    const TipoOcorrencia t = LeTipoOcorrencia(s, campo(o, "ID_OCORRENCIA_PAGAR"));
    // Kinds that do not update the title may be deleted in any order, and the MAX below leaves
    // them out too.
    if (!t.atualizaTitulo) return std::nullopt;
    const QVariant ultima = s.scalar(
        "SELECT MAX(H.DATA_CRIACAO) FROM KARVO_FIN.HISTORICO_OCORRENCIA H, KARVO_FIN.OCORRENCIA_PAGAR O "
        " WHERE H.SEQUENCIAL_TITULO_PAGAR = :T AND O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR "
        "   AND O.ATUALIZA_TITULO = 1",
        {{"T", campo(o, "SEQUENCIAL_TITULO_PAGAR")}});
    // With updating occurrences created at 10:00 and 10:05, the maximum is 10:05: deleting the
    // 10:00 one is refused until the other is gone. This relies on DATA_CRIACAO keeping its value
    // after the insert.
    if (!ultima.isNull() && ultima.toDateTime() != campo(o, "DATA_CRIACAO").toDateTime())
        return Recusa{Recusa::Erro,
                      QStringLiteral("Exclusão Não Permitida! As instruções que estão configuradas para atualizar "
                                     "dados do titulo devem ser excluídas de acordo com a ordem de criação das "
                                     "mesmas, a última criada deverá ser a primeira a ser excluída.")};
    return std::nullopt;
}

// The rebate is set to a freshly computed total instead of being adjusted by a difference, so
// running it twice gives the same result.
void AtualizaAbatimento(hostdb::Session& s, const QVariant& chave) {
    s.execute("UPDATE KARVO_FIN.TITULO_PAGAR SET ABATIMENTO = :A WHERE SEQUENCIAL_TITULO_PAGAR = :T",
              {{"A", AbatimentoOcorrencias(s, chave)}, {"T", chave}});
}

}  // namespace payables
