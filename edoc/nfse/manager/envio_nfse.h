#pragma once
// The NFS-e work through the document manager: the batch send of the ticked
// notes and the reading of each reply line, the consults by handle,
// integration id and RPS, the resolve, the discard, the situation each
// answer leaves on the note and the e-mail of a note to its taker. What it
// shows goes through the console's callbacks. No widgets.

#include "edoc/nfse/records/nfse.h"
#include "framework/routines/edoc_records.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace hostdb {
class Session;
}

namespace edoc::manager {
class ClienteManager;
}

namespace edoc::nfse {

class RegistroNFSe;

// What the console lends the work.
struct ConsoleNFSe {
    LogNFSe log;
    // The printer line of a record ("IMPRESSORA=…"), empty for none.
    std::function<QString()> impressora;
    // "Informe Chave NFSe" for the RPS number, shown modally.
    std::function<void(const QString& numero)> informarChave;
    // Ticks the selection again in the grid after a failed line or note.
    std::function<void()> remarcar;
    // The console's cancellation record of a note the manager says is cancelled.
    std::function<void(const TRetornoManager&)> setarSituacaoNFeCancelada;
    // The operation buttons back, the extras with them (an e-mail pass that failed).
    std::function<void()> habilitarBotoes;
    QString delimitador = QStringLiteral("|");
    // The company's city as stored, and its CNPJ (digits).
    QString cidade;
    QString cnpj;
};

// The fields the three consults ask for, in their order.
extern const char* const kCamposConsulta;

// A consult reply line read by its own fields (protocol, integration id,
// reason, situation, e-mail flag, addresses, dates, RPS number and series,
// cancellation protocol); the manager's words become letters.
TRetornoManager lerLinhaConsultaNFSe(const QString& linha, const QString& delimitador);

// The warning of the e-mail re-send, empty when it may go on: only
// authorised or cancelled notes, at least one.
QString verificaSelecaoReenviarEmailNFSe(const std::vector<NFSeSelecionada>& selecao);

class NFSeManager {
public:
    NFSeManager(hostdb::Session& s, manager::ClienteManager& cliente, ConsoleNFSe console);
    ~NFSeManager();

    RegistroNFSe& registro() { return *registro_; }
    ConsoleNFSe& console() { return console_; }

    // Each note to P, its record built and added, the batch posted; each
    // reply line in its own error scope.
    void enviarLoteNFSe(const std::vector<NFSeSelecionada>& selecao);
    // Each note consulted by integration id, then by RPS; applied or put back in typing.
    void resolverNFSe(const std::vector<NFSeSelecionada>& selecao);

    QString consultarNFSePorHandle(const QString& handle);
    QString consultarNFSePorIntegracao(double id_nota_fiscal);
    // The number must be digits and the series a plain one, else ErroNFSe and no request.
    QString consultarNFSePorRps(const QString& numero, const QString& serie);
    // A line reporting an RPS already known: the consult of that RPS.
    QString tratarNFSeJaExistente(const QString& linha);
    QString buscarHandleNFSe(double id_nota_fiscal);
    void descartarNFSe(double id_nota_fiscal);
    TRetornoManager lerRetornoNFSe(const QString& linha) const;
    void aplicarSituacaoNFSe(const TRetornoManager& r);
    static bool nfseEncontrada(const QString& retorno);
    void registrarRetornoNoLog(const TRetornoManager& r, const QString& rotulo);

    // One request per billing address of the taker; a failure is logged red
    // and ends this note's pass.
    void enviarEmailNFSe(double id_nota_fiscal, const QString& nome_dest, const QString& numero_documento,
                         double id_entidade_dest);

private:
    void log(const QString& t, CorLog c = CorLog::Preto) const;
    void validaException(const QString& retorno) const;
    QString consulta(const QString& filtro, const QString& visao = QStringLiteral("visao"));
    // One reply line of a send, read and applied.
    void tratarLinhaEnvio(QString linha, const QString& ultimoNumero, bool& fim);

    hostdb::Session& s_;
    manager::ClienteManager& cliente_;
    ConsoleNFSe console_;
    std::unique_ptr<RegistroNFSe> registro_;
};

}  // namespace edoc::nfse
