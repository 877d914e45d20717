/*
 * Holds the rules for the collection instructions of a receivable title: the statements that read
 * and write them, the checks before saving or deleting, and their effect on the title's rebate.
 * Most rules start from LeTipoInstrucao, which reads the instruction type and the user's
 * permission afresh on each call. The checks return a Recusa to be shown, or nothing when the step
 * may go on. AplicaEfeitoInstrucao changes the title and must be called once for each insertion or
 * deletion, with the matching exclusao.
 */
#include "receivables/instructions/regras_instrucao.h"

#include <data/data.h>

#include <QLocale>
#include <QRegularExpression>

#include <stdexcept>

namespace receivables {

namespace sql {

// The outer joins keep instructions that are in no remittance or return yet. For approvals of type
// 'V' and 'A' the user is taken from the row with the latest date; MAX around the user leaves one
// value when two rows share that date, since a subquery giving two rows would make the whole query
// fail.
const char* const kInstrucoesTitulo = R"SQL(SELECT /*PRG #4050*/ IT.DATA, IT.DATA_CRIACAO, IT.CODIGO_INSTRUCAO_COBRANCA,
       IT.USUARIO, IT.COMPLEMENTO, IT.SEQUENCIAL_INSTRUCAO_RECEBER, IT.SEQUENCIAL_TITULO_RECEBER,
       IT.USUARIO_CRIACAO USERNAME, IT.SITUACAO_APROVACAO, IT.ID_BOLETIM_OCORRENCIA_DEV, IT.OBSERVACAO,
       SUBSTR(IT.OBSERVACAO, 1, 250) OBSERVACAO_MOSTRAR, IC.DESCRICAO, IC.NECESSITA_APROVACAO, IC.CAMPO_MODIFICACAO,
       R.NUMERO_REMESSA, R.DATA DATA_REMESSA, RT.DATA DATA_RETORNO, IT.SEQUENCIAL_RETORNO,
       (SELECT MAX(A.USUARIO) FROM KARVO_FIN.TITULO_PAGAR_APROVACAO A
         WHERE A.SEQUENCIAL_INSTRUCAO_RECEBER = IT.SEQUENCIAL_INSTRUCAO_RECEBER AND A.TIPO = 'V'
           AND A.DATA = (SELECT MAX(B.DATA) FROM KARVO_FIN.TITULO_PAGAR_APROVACAO B
                          WHERE B.SEQUENCIAL_INSTRUCAO_RECEBER = IT.SEQUENCIAL_INSTRUCAO_RECEBER AND B.TIPO = 'V'))
           USUARIO_VISTO,
       (SELECT TO_CHAR(MAX(A.DATA), 'DD/MM/YYYY HH24:MI:SS') FROM KARVO_FIN.TITULO_PAGAR_APROVACAO A
         WHERE A.SEQUENCIAL_INSTRUCAO_RECEBER = IT.SEQUENCIAL_INSTRUCAO_RECEBER AND A.TIPO = 'V') DATA_VISTO,
       (SELECT MAX(A.USUARIO) FROM KARVO_FIN.TITULO_PAGAR_APROVACAO A
         WHERE A.SEQUENCIAL_INSTRUCAO_RECEBER = IT.SEQUENCIAL_INSTRUCAO_RECEBER AND A.TIPO = 'A'
           AND A.DATA = (SELECT MAX(B.DATA) FROM KARVO_FIN.TITULO_PAGAR_APROVACAO B
                          WHERE B.SEQUENCIAL_INSTRUCAO_RECEBER = IT.SEQUENCIAL_INSTRUCAO_RECEBER AND B.TIPO = 'A'))
           USUARIO_APROVACAO,
       (SELECT TO_CHAR(MAX(A.DATA), 'DD/MM/YYYY HH24:MI:SS') FROM KARVO_FIN.TITULO_PAGAR_APROVACAO A
         WHERE A.SEQUENCIAL_INSTRUCAO_RECEBER = IT.SEQUENCIAL_INSTRUCAO_RECEBER AND A.TIPO = 'A') DATA_APROVACAO
  FROM KARVO_FIN.INSTRUCAO_TITULO IT
  JOIN KARVO_FIN.INSTRUCAO_COBRANCA IC ON IC.CODIGO_INSTRUCAO_COBRANCA = IT.CODIGO_INSTRUCAO_COBRANCA
  LEFT JOIN KARVO_FIN.REMESSA R ON R.SEQUENCIAL_REMESSA = IT.SEQUENCIAL_REMESSA
  LEFT JOIN KARVO_FIN.RETORNO RT ON RT.SEQUENCIAL_RETORNO = IT.SEQUENCIAL_RETORNO
 WHERE IT.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL
 ORDER BY IT.DATA_CRIACAO, IT.SEQUENCIAL_INSTRUCAO_RECEBER)SQL";

// ID_INSTRUCAO_TITULO, ORIGEM 'M' (typed) and the creating user are the
// table's own columns of a typed instruction.
const char* const kInsereInstrucao = R"SQL(INSERT INTO KARVO_FIN.INSTRUCAO_TITULO (ID_INSTRUCAO_TITULO,
  SEQUENCIAL_INSTRUCAO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, SEQUENCIAL_TITULO_RECEBER, DATA, USUARIO, COMPLEMENTO,
  OBSERVACAO, DATA_CRIACAO, ORIGEM, USUARIO_CRIACAO)
VALUES (:SEQUENCIAL_INSTRUCAO_RECEBER, :SEQUENCIAL_INSTRUCAO_RECEBER, :CODIGO_INSTRUCAO_COBRANCA,
  :SEQUENCIAL_TITULO_RECEBER, :DATA, :USUARIO, :COMPLEMENTO, :OBSERVACAO, :DATA_CRIACAO, 'M', USER))SQL";

// Only the observation of a stored instruction can change; code, date and complement stay as
// inserted. The key is bound under its OLD_ name, the value the row had before the edit.
const char* const kAlteraInstrucao = "UPDATE KARVO_FIN.INSTRUCAO_TITULO SET OBSERVACAO = :OBSERVACAO "
                                     "WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :OLD_SEQUENCIAL_INSTRUCAO_RECEBER";
const char* const kExcluiInstrucao = "DELETE FROM KARVO_FIN.INSTRUCAO_TITULO "
                                     "WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :OLD_SEQUENCIAL_INSTRUCAO_RECEBER";

}  // namespace sql

namespace {

// Null, empty and blank text all count as not filled in.
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }
// A column the dataset doesn't have reads as null, so the rules also work with datasets that carry
// fewer columns.
QVariant campo(TDataSet& d, const char* nome) {
    TField* f = d.FindField(nome);
    return f ? f->Value() : QVariant();
}
// Gives null for anything but a whole number: " 12 " becomes 12, "1A" becomes null. Typed text
// thus never reaches the numeric comparison in the database, where it would raise a conversion
// error.
QVariant codigoNumerico(const QVariant& v) {
    bool ok = false;
    const qlonglong n = v.toString().trimmed().toLongLong(&ok);
    return ok ? QVariant(n) : QVariant();
}
const char* kDevolucaoFinanceira = "Esta instrução foi gerada através da uma devolução financeira, utilize este programa "
                                   "(Devolução Financeira) para efetuar a manutenção da instrução.";

}  // namespace

TipoInstrucao LeTipoInstrucao(hostdb::Session& s, const QVariant& codigo, bool soTitulo) {
    TipoInstrucao t;
    const QVariant c = codigoNumerico(codigo);
    // Without a usable code the default TipoInstrucao goes back and no query is run.
    if (c.isNull()) return t;
    auto q = s.prepare(QString::fromUtf8(
                           "SELECT DESCRICAO, NVL(CAMPO_MODIFICACAO, ' '), NVL(TIPO_COMPLEMENTO, ' '), "
                           "       NVL(COMPLEMENTO, 0), KARVO_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(CODIGO_INSTRUCAO_COBRANCA), "
                           "       NVL(ATUALIZA_TITULO, 0), NVL(NECESSITA_APROVACAO, 0) "
                           "  FROM KARVO_FIN.INSTRUCAO_COBRANCA WHERE CODIGO_INSTRUCAO_COBRANCA = :C") +
                       (soTitulo ? QStringLiteral(" AND VISIVEL_TITULO_RECEBER = 1") : QString()));
    q->bind("C", c);
    q->execute();
    if (!q->next()) return t;
    // Reached only when a row was found; an unknown code, or with soTitulo one not visible for
    // receivable titles, leaves the defaults.
    t.existe = true;
    t.descricao = q->value(0).toString();
    // A null column arrives as one blank and is trimmed to empty. Trimming and upper case let the
    // rules compare with plain letters such as "A", "S" and "I".
    t.campoModificacao = q->value(1).toString().trimmed().toUpper();
    t.tipoComplemento = q->value(2).toString().trimmed().toUpper();
    t.complemento = q->value(3).toInt() == 1;
    // Any value but 0 permits; a null answer reads as 0 and refuses.
    t.permitido = q->value(4).toInt() != 0;
    t.atualizaTitulo = q->value(5).toInt() == 1;
    t.necessitaAprovacao = q->value(6).toInt() == 1;
    return t;
}

QString MensagemSemPermissao(hostdb::Session& s, const QString& descricao) {
    return QString::fromUtf8("Operação não permitida! Usuário: \"") + s.user().trimmed() +
           QString::fromUtf8("\", não tem permissão na instrução de cobrança: \"") + descricao +
           QString::fromUtf8("\".  Por favor, verifique");
}

QString MensagemSemPermissaoExclusao(hostdb::Session& s) {
    return QString::fromUtf8("Operação não permitida! Usuário: \"") + s.user().trimmed() +
           QString::fromUtf8("\", não tem permissão na instrução de cobrança.  Por favor, verifique!");
}

std::optional<Recusa> DireitoExcluirInstrucao(hostdb::Session& s, const QVariant& codigo) {
    const QVariant pode = s.scalar("SELECT NVL(PERMITE_EXCLUIR_INSTRUCOES, 0) FROM KARVO_RH.FUNCIONARIO "
                                   " WHERE USERNAME = :U",
                                   {{"U", s.user().trimmed()}});
    // The switch itself is never null because of the NVL, so null means that the user has no
    // employee row, which refuses as well.
    if (pode.isNull() || pode.toInt() == 0)
        return Recusa{Recusa::Informacao, QString::fromUtf8("Usuário não possui permissão para excluir a Instrução !")};
    // Both rights are needed: the employee's switch and the permission on this instruction type.
    if (!LeTipoInstrucao(s, codigo, false).permitido)
        return Recusa{Recusa::Informacao, MensagemSemPermissaoExclusao(s)};
    return std::nullopt;
}

std::optional<Recusa> VerificaExclusaoInstrucao(hostdb::Session& s, TDataSet& instrucao) {
    const TipoInstrucao t = LeTipoInstrucao(s, campo(instrucao, "CODIGO_INSTRUCAO_COBRANCA"), false);
    // Instructions that update the title come off in reverse order of creation. With two of them
    // created at 10:00 and 11:00, deleting the first is refused because the latest date is 11:00.
    // Types that don't update the title are left out of the maximum and can be deleted in any
    // order.
    if (t.atualizaTitulo) {
        const QVariant ultima = s.scalar(
            "SELECT MAX(IT.DATA_CRIACAO) FROM KARVO_FIN.INSTRUCAO_TITULO IT, KARVO_FIN.INSTRUCAO_COBRANCA IC "
            " WHERE IC.CODIGO_INSTRUCAO_COBRANCA = IT.CODIGO_INSTRUCAO_COBRANCA AND IC.ATUALIZA_TITULO = 1 "
            "   AND IT.SEQUENCIAL_TITULO_RECEBER = :T",
            {{"T", campo(instrucao, "SEQUENCIAL_TITULO_RECEBER")}});
        if (ultima.toDateTime() != campo(instrucao, "DATA_CRIACAO").toDateTime())
            return Recusa{Recusa::Erro,
                          QString::fromUtf8("Exclusão Não Permitida! As instruções que estão configuradas para atualizar "
                                            "dados do titulo devem ser excluídas de acordo com a ordem de criação das "
                                            "mesmas, a última criada deverá ser a primeira a ser excluída.")};
    }
    // An instruction born from a financial return is refused whatever its type, as it is
    // maintained in that program.
    if (!vazio(campo(instrucao, "ID_BOLETIM_OCORRENCIA_DEV")))
        return Recusa{Recusa::Erro, QString::fromUtf8(kDevolucaoFinanceira)};
    return std::nullopt;
}

// Runs the checks in a fixed order and returns the first refusal. Where a field is at fault, its
// name goes along in the Recusa. pedeComplemento is decided by the caller; the type's own
// complemento flag is not consulted here.
std::optional<Recusa> VerificaInstrucao(hostdb::Session& s, TDataSet& instrucao, bool pedeComplemento) {
    if (vazio(campo(instrucao, "CODIGO_INSTRUCAO_COBRANCA")))
        return Recusa{Recusa::Erro,
                      QString::fromUtf8("É necessário informar uma instrução de cobrança! Por Favor verifique! ."),
                      "CODIGO_INSTRUCAO_COBRANCA"};
    const TipoInstrucao t = LeTipoInstrucao(s, campo(instrucao, "CODIGO_INSTRUCAO_COBRANCA"), false);
    if (!t.permitido) return Recusa{Recusa::Informacao, MensagemSemPermissao(s, t.descricao)};
    if (t.campoModificacao == "I")
        return Recusa{Recusa::Simples,
                      QString::fromUtf8("ATENÇÃO: Instrução que altera a espécie de cobrança do titulo deverá ser "
                                        "cadastrada a partir do programa específico para inclusão de instruções -> "
                                        "\"Cadastro de Instruções\""),
                      {}, QString::fromUtf8(".:: Atenção ::.")};
    // The dataset is changed here, so it must accept writes when this is called. The display
    // column gets the full observation, where the query gives only its first 250 characters, and
    // keeps it even if a later check refuses.
    if (TField* m = instrucao.FindField("OBSERVACAO_MOSTRAR")) m->setValue(campo(instrucao, "OBSERVACAO"));
    if (!vazio(campo(instrucao, "ID_BOLETIM_OCORRENCIA_DEV")))
        return Recusa{Recusa::Erro, QString::fromUtf8(kDevolucaoFinanceira)};
    if (pedeComplemento && campo(instrucao, "COMPLEMENTO").isNull())
        return Recusa{Recusa::Erro,
                      QString::fromUtf8("É necessário preencher o complemento para esta instrução! Por Favor verifique! ."),
                      "COMPLEMENTO"};
    return std::nullopt;
}

BotoesInstrucao EstadoBotoesInstrucao(TDataSet& instrucao, bool consulta, bool aprovacaoPagamento) {
    BotoesInstrucao b;
    // With no current row the default button states are returned.
    if (!instrucao.Active() || instrucao.IsEmpty()) return b;
    // An instruction that already went out in a remittance or came from a return can't be deleted,
    // nor can any in consultation mode.
    b.exclui = vazio(campo(instrucao, "SEQUENCIAL_RETORNO")) && vazio(campo(instrucao, "NUMERO_REMESSA")) && !consulta;
    // Where payment approval is in force, an instruction that needs approval can be modified until
    // it is approved ('A').
    if (aprovacaoPagamento && campo(instrucao, "NECESSITA_APROVACAO").toInt() == 1)
        b.modifica = campo(instrucao, "SITUACAO_APROVACAO").toString() != "A";
    else
        b.modifica = true;
    return b;
}

// Reads a typed amount: "R$ 1.234,56" loses the symbol and the blank, then the dot, and the comma
// becomes a point, giving 1234.56. Text without a comma is taken as it stands, so "50.25" gives
// 50.25.
std::optional<double> ValorComplemento(const QString& texto) {
    QString t = texto.trimmed();
    t.remove(QStringLiteral("R$")).remove(' ');
    if (t.isEmpty()) return std::nullopt;
    // The Brazilian form: dots group thousands, the comma is the decimal point.
    if (t.contains(',')) t = t.remove('.').replace(',', '.');
    // Digits are required on both sides of the point, so "12," and ",5" are refused, as are
    // exponents and a plus sign.
    static const QRegularExpression numero(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    if (!numero.match(t).hasMatch()) return std::nullopt;
    return t.toDouble();
}

void AplicaEfeitoInstrucao(hostdb::Session& s, const QVariant& titulo, const QVariant& codigo,
                           const QVariant& complemento, bool exclusao) {
    const TipoInstrucao t = LeTipoInstrucao(s, codigo, false);
    // Only types that update the title and modify 'A' or 'S' touch the rebate; the others return
    // without reading the complement, which may then be any text.
    if (!t.atualizaTitulo || (t.campoModificacao != "A" && t.campoModificacao != "S")) return;
    const std::optional<double> v = ValorComplemento(complemento.toString());
    // A complement that isn't an amount raises an error, on deletion too, rather than leave the
    // rebate silently unchanged.
    if (!v)
        throw std::runtime_error(QString::fromUtf8("O complemento da instrução \"%1\" deve ser um valor: \"%2\".")
                                     .arg(t.descricao, complemento.toString())
                                     .toStdString());
    // 'A' adds on insertion and subtracts on deletion; 'S' does the reverse. With a complement of
    // 50, inserting an 'A' gives +50 and deleting it -50, so the pair cancels out; inserting an
    // 'S' gives -50.
    const double sinal = (t.campoModificacao == "A") != exclusao ? 1 : -1;
    // A null rebate counts as 0. No transaction is opened or committed here, so the caller can
    // keep this change together with the instruction's own insert or delete.
    s.execute("UPDATE KARVO_FIN.TITULO_RECEBER SET ABATIMENTO = ROUND(NVL(ABATIMENTO, 0) + :V, 2) "
              " WHERE SEQUENCIAL_TITULO_RECEBER = :T",
              {{"V", sinal * *v}, {"T", titulo}});
}

}  // namespace receivables
