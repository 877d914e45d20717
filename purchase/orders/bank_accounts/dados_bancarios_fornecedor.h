#pragma once
// The rancher's supplier bank data (KARVO_MAT.FORNECEDOR), which accounts
// payable falls back to when paying: changed only inside the caller's
// transaction, after the login confirmation, and after an audit row with the
// old and the new account that is written on a connection of its own.

#include <QString>
#include <QVariant>

class QWidget;

namespace hostdb {
class Session;
}

namespace purchase {

struct DadosBancarios {
    QVariant banco, agencia, digitoAgencia, conta, digitoConta, tipoConta;
    bool operator==(const DadosBancarios& o) const;
};

// The owner's stored supplier bank data; false when the owner is no supplier.
bool dadosBancariosFornecedor(hostdb::Session& s, const QVariant& entidade, DadosBancarios* dados);
// Whether saving `novos` would change the owner's stored supplier bank data.
bool mudaFornecedor(hostdb::Session& s, const QVariant& entidade, const DadosBancarios& novos);
// Writes `novos` as the owner's supplier bank data when they differ: first the
// audit row (raises when it cannot be written), then the update. An owner
// without a supplier row raises. The caller has asked the login.
// `usuario`: who confirmed the change with a password (empty: the session's user).
void gravaFornecedor(hostdb::Session& s, const QVariant& entidade, const DadosBancarios& novos, const QString& form,
                     const QString& usuario = {});

}  // namespace purchase
