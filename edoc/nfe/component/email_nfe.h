#pragma once
// The NF-e mailed to its recipient's billing addresses ('FA'), one mail an
// address with the note's XML and its DANFE, over the company's SMTP
// settings; the temporary files go to the user's private folder.

#include "edoc/nfe/component/transmissao_nfe.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace hostdb {
class Session;
}

namespace edoc::nfe {

struct ConsoleEmail {
    std::function<void(const QString&, CorLog)> log;
    // Enables the operation buttons and their extras again after a failure.
    std::function<void()> habilitarBotoes;
    // The stored SENHA_EMAIL in clear, for the mail only.
    std::function<QString(const QString&)> decifrar;
    QString pastaTemporaria;  // empty: the user's private folder
    QString caFile;  // extra CA certificates of the SMTP server
    int timeoutMs = 30000;
};

// A row of the selected notes as the e-mail run reads it.
struct NotaEmail {
    QString chave_acesso;
    double id_nota_fiscal = 0;
    double id_entidade_dest = 0;
    QString numero_documento;
    QString nome_dest;
    int codigo_empresa = 0;
    QString situacao;
    QString arquivo_nfe;
};

class EmailNFe {
public:
    EmailNFe(hostdb::Session& s, ConsoleEmail console);

    // Raises when the files cannot be written or the DANFE not made; a
    // failing mail is a red line (with messages) and ends this note's mailing.
    void enviarEmailNFe(const QString& chave, double idNota, double entidade, const QString& numero,
                        const QString& nome, int empresa, const QStringList& xml, bool mostrarMensagens);
    // Right after an authorisation only the authorised notes, silently.
    void gerenciaReenvioemails(const std::vector<NotaEmail>& notas, bool pEnviandoAposAutorizacao);

private:
    void log(const QString& t, CorLog c, bool mostrar) const;

    hostdb::Session& s_;
    ConsoleEmail console_;
};

}  // namespace edoc::nfe
