/*
 * Reads, compares and rewrites the bank data kept on an entity's supplier row. mudaFornecedor and
 * gravaFornecedor both start from dadosBancariosFornecedor and compare through
 * DadosBancarios::operator==, so they agree on what counts as a change. gravaFornecedor logs
 * through a sibling session and updates through the caller's, on which it neither begins nor
 * commits a transaction.
 */
#include "purchase/orders/bank_accounts/dados_bancarios_fornecedor.h"

#include "framework/routines/u_karvo_lookups.h"

#include <hostdb/hostdb.h>

#include <stdexcept>

namespace purchase {

namespace {

// Null, empty and blank all become the same empty text, so padding is no difference: "12 " equals
// "12", while "012" does not.
QString texto(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

// The values go in through one arg call, so a "%" sequence inside a value is not expanded again.
// Null parts show as blanks, as in "Agência 12-" for a missing digit.
QString descreve(const DadosBancarios& d) {
    return QStringLiteral("Banco %1 Agência %2-%3 Conta %4-%5 Tipo %6")
        .arg(texto(d.banco), texto(d.agencia), texto(d.digitoAgencia), texto(d.conta), texto(d.digitoConta),
             texto(d.tipoConta));
}

}  // namespace

// Comparing text lets a number from the database equal the same digits typed as a string.
bool DadosBancarios::operator==(const DadosBancarios& o) const {
    return texto(banco) == texto(o.banco) && texto(agencia) == texto(o.agencia) &&
           texto(digitoAgencia) == texto(o.digitoAgencia) && texto(conta) == texto(o.conta) &&
           texto(digitoConta) == texto(o.digitoConta) && texto(tipoConta) == texto(o.tipoConta);
}

// With several supplier rows the one with the lowest CODIGO_FORNECEDOR is read. On false, *dados
// keeps what it held.
bool dadosBancariosFornecedor(hostdb::Session& s, const QVariant& entidade, DadosBancarios* dados) {
    auto q = s.prepare(
        "SELECT CODIGO_BANCO, CODIGO_AGENCIA, DIGITO_AGENCIA, CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_CORRENTE, "
        "TIPO_CONTA FROM KARVO_MAT.FORNECEDOR WHERE ID_ENTIDADE = :E ORDER BY CODIGO_FORNECEDOR");
    q->bind("E", entidade);
    q->execute();
    if (!q->next()) return false;
    *dados = {q->value(0), q->value(1), q->value(2), q->value(3), q->value(4), q->value(5)};
    return true;
}

// A missing supplier row also answers true; gravaFornecedor raises for such an entity.
bool mudaFornecedor(hostdb::Session& s, const QVariant& entidade, const DadosBancarios& novos) {
    DadosBancarios atuais;
    return !dadosBancariosFornecedor(s, entidade, &atuais) || !(atuais == novos);
}

void gravaFornecedor(hostdb::Session& s, const QVariant& entidade, const DadosBancarios& novos, const QString& form,
                     const QString& usuario) {
    DadosBancarios atuais;
    if (!dadosBancariosFornecedor(s, entidade, &atuais))
        throw std::runtime_error(
            QString::fromUtf8("O pecuarista não tem cadastro de fornecedor: os dados bancários não podem ser gravados.")
                .toStdString());
    // Equal data ends here, with neither an audit row nor an update.
    if (atuais == novos) return;
    // The audit row comes first, whatever the audit switch says: no row, no change.
    {
        // If this insert throws, the exception leaves the function before the update on s is
        // reached.
        auto propria = s.openSibling();
        propria->execute(
            "INSERT INTO KARVO.LOG_KARVO (USUARIO, DATA, FORM, ACTION, OBSERVACAO) "
            "VALUES (:USUARIO, SYSDATE, :FORM, 'update', :LOG)",
            {{"USUARIO", usuario.trimmed().isEmpty() ? UsuarioAtual() : usuario.trimmed().toUpper()},
             {"FORM", form},
             {"LOG", QString::fromUtf8("Dados bancários do fornecedor (entidade %1): de %2 para %3")
                         .arg(texto(entidade), descreve(atuais), descreve(novos))}});
    }
    // The new values are bound as they came; the trimming in texto serves only the comparison and
    // the audit text.
    s.execute(
        "UPDATE KARVO_MAT.FORNECEDOR SET CODIGO_BANCO = :BANCO, CONTA_CORRENTE_FORNECEDOR = :CONTA, "
        "CODIGO_AGENCIA = :AGENCIA, DIGITO_CONTA_CORRENTE = :DIGITO_CONTA, DIGITO_AGENCIA = :DIGITO_AGENCIA, "
        "TIPO_CONTA = :TIPO_CONTA WHERE ID_ENTIDADE = :E",
        {{"BANCO", novos.banco},
         {"CONTA", novos.conta},
         {"AGENCIA", novos.agencia},
         {"DIGITO_CONTA", novos.digitoConta},
         {"DIGITO_AGENCIA", novos.digitoAgencia},
         {"TIPO_CONTA", novos.tipoConta},
         {"E", entidade}});
}

}  // namespace purchase
