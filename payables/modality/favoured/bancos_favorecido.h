#pragma once
// The favoured party's bank on the modality form: the bank's name, the slip
// pages' default bar-code type, the Citibank branch, and the supplier's bank
// data or PIX key written back with an audit row. No widgets.

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace hostdb {
class Session;
}

namespace payables::modalidade {

// NOME of a bank in KARVO_FIN.BANCO; Null when there is none (or no code).
QVariant NomeBancoFavorecido(hostdb::Session& s, const QVariant& codigo);

// A slip page's bank field left: what the row's bar-code type becomes.
struct BancoBoleto {
    bool inalterado = false;  // bank as last seen and a type already set
    QVariant novoCodBanco;    // the form's last seen bank afterwards
    QVariant idTipoCodBar;    // the row's type afterwards
};
// `texto` is the field's text, `banco` the row's CODIGO_BANCO_FORNECEDOR.
BancoBoleto RegraBancoBoleto(hostdb::Session& s, const QString& texto, const QVariant& banco,
                             const QVariant& novoCodBanco, const QVariant& idTipoCodBar);

// The controls beside a slip page's bank field.
struct BotoesBancoBoleto {
    int banco;
    bool cnab240;            // Bradesco: the CNAB 240 page, else the Pag-For one
    const char* busca;       // bank search
    const char* nome;        // the bank's name label
    const char* cadastro;    // "Cadastrar Bancos" beside the field (nullptr: none)
    bool f3Habilitado;       // F3 searches only while the field is enabled
    bool falhaAoUsuario;     // a failing name look-up reaches the user
};
// nullptr for a bank without a slip page.
const BotoesBancoBoleto* BotoesBancoBoletoDe(int banco, bool cnab240);
const QList<BotoesBancoBoleto>& TodosBotoesBancoBoleto();

// "Filial" of the Citibank branch list row whose "Código" is `codigo`; empty
// when none matches.
QString FilialCitibank(hostdb::Session& s, const QString& sqlLista, const QString& codigo);

// Whether the supplier update writes the PIX key (the PIX launch forms of the
// banks that pay by key) rather than the bank account.
bool AtualizaChavePix(int bancoModalidade, const QString& modalidade);

// What the supplier update would write: supplier column to value.
QVariantMap DadosNovosFornecedor(const QVariantMap& linha, bool pix);
// The supplier's stored values of the same columns.
QVariantMap DadosAtuaisFornecedor(hostdb::Session& s, const QVariant& fornecedor, bool pix);
// Whether writing `novos` changes what is stored.
bool DadosFornecedorMudam(const QVariantMap& atuais, const QVariantMap& novos);

// Writes the row's bank account (or key type and key) into the supplier:
// first one audit row of KARVO.LOG_KARVO on `auditoria`, a connection of its
// own, then the update on `s`. Throws when the audit row cannot be written
// (nothing updated), when the supplier does not exist or the update fails.
void AtualizaFornecedorAuditado(hostdb::Session& s, hostdb::Session& auditoria, const QString& usuario,
                                const QString& form, const QVariant& fornecedor, const QVariantMap& linha, bool pix);

}  // namespace payables::modalidade
