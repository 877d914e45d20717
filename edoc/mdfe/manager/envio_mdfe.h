#pragma once
// The MDF-e work through the document manager: the batch send of the ticked
// manifests and the query of each returned key, the service status, the
// single query, resolve, discard and mode change; the cancellation, closing
// and driver events; e-mail and XML export; and applying a return to the
// row. What it shows goes through the console's callbacks. No widgets.

#include "edoc/shared/forma_emissao.h"
#include "edoc/mdfe/records/mdfe.h"
#include "framework/routines/edoc_records.h"

#include <QDateTime>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace hostdb {
class Session;
}

namespace edoc::manager {
class ClienteManager;
}

namespace edoc::mdfe {

class MontadorTX2MDFe;
class SituacoesMDFe;

// What the console lends the work.
struct ConsoleMDFe {
    LogMDFe log;
    std::function<TFormaEmissao()> formaEmissao;
    std::function<QDateTime()> dataServidor;
    // The manager numbers MDF-e itself.
    std::function<bool()> numeracaoAutomatica;
    std::function<QString(const QString&)> descricaoSituacao;
    // The manager set up for a CNPJ (null: the company's own).
    std::function<void(const QVariant& cnpj)> configurarManager;
    // A warning box; an error box.
    std::function<void(const QString&)> aviso;
    std::function<void(const QString&)> erro;
    QString delimitador = QStringLiteral("|");
};

// The service-status reply as the tab shows it.
struct StatusMDFe {
    QString ambiente;
    QString modo;  // "Normal" selects the first mode
    QString sefaz;
};
StatusMDFe lerStatusServicoMDFe(const QString& retorno);

// A driver picked for the manifests.
struct CondutorMDFe {
    QVariant id_entidade;
    QString cpf;
    QString nome;
};
// The employee's driver data; none when the code is unknown.
std::optional<CondutorMDFe> dadosCondutorMDFe(hostdb::Session& s, const QVariant& codigo);
// The search of drivers: code, CPF and name of the employees whose function
// is the drivers' one.
QString sqlPesquisaCondutor();

// The billing addresses ('FA') of the manifest's recipients and issuer
// (:ID_MDFE), one a row, in order.
QString sqlDestinatariosMDFe();

// A key fit to travel in a query string: 44 digits.
bool chaveValida(const QString& chave);

class MDFeManager {
public:
    MDFeManager(hostdb::Session& s, manager::ClienteManager& cliente, MontadorTX2MDFe& montador, ConsoleMDFe console);
    // The settings the console refreshes before each use; the object itself stays.
    ConsoleMDFe& console() { return console_; }
    ~MDFeManager();

    SituacoesMDFe& situacoes() { return *situacoes_; }

    // The reply of the status request, its exception raised.
    QString statusServico();
    // The batch of the ticked manifests; the last return applied.
    TRetornoManager enviarLoteMDFe(const std::vector<MDFeSelecionado>& selecao);
    TRetornoManager consultarMDFe(const QString& chave, double id_mdfe);
    void descartarMDFe(const QString& chave);
    // Logs its own failure in red and returns what it has.
    TRetornoManager resolverMDFe(double id_mdfe, const QString& chave);
    // The reply's text to log; raises the manager's exception.
    QString alterarModoMDFe(const QString& modo);

    // The return applied to the row ("D" only with `permiteDigitacao`, which
    // also discards the manifest at the manager); the XML first.
    void setarSituacaoMDFe(const TRetornoManager& r, bool permiteDigitacao);
    void setarSituacaoMDFeCancelado(const QString& chave, double id_mdfe);
    void gravarXmlMDFe(const TRetornoManager& r);
    // Empty on any failure.
    QString buscarXmlCancelamentoMDFe(const QString& chave);

    // One manifest cancelled with the justification; false when refused.
    bool cancelarMDFe(double id_mdfe, const QString& justificativa);
    // The status code; raises the message unless it is "135".
    QString validaRetornoCancelamentoMDFe(const QString& resposta, double id_mdfe, const QString& justificativa);
    bool encerrarMDFe(double id_mdfe);
    // The driver added to one authorised manifest; false when refused.
    bool inserirCondutorMDFe(const MDFeSelecionado& mdfe, const CondutorMDFe& condutor);
    void gravarCondutorMDFe(const CondutorMDFe& condutor, double id_mdfe);

    // One request per recipient; a failure is logged red and ends this manifest.
    void enviarEmailMDFe(const QString& chave, double id_mdfe, const QString& numero);
    // folder + "/" + key + ".xml"; raises after the error box.
    void exportarXmlMDFe(const QString& chave, const QString& pasta);

private:
    void log(const QString& t, CorLog c = CorLog::Preto) const;
    void registraRetorno(const QString& texto);
    QString get(const QString& caminho);
    QString post(const QString& caminho, const QStringList& campos);
    void validaException(const QString& resposta) const;
    TRetornoManager processarRetornoManager(double id, const QString& chave, bool resolve, const QString& modo,
                                            const QString& resposta);
    // Runs `corpo` in a transaction of its own when none is open.
    void transacao(const std::function<void()>& corpo);

    hostdb::Session& s_;
    manager::ClienteManager& cliente_;
    MontadorTX2MDFe& montador_;
    ConsoleMDFe console_;
    std::unique_ptr<SituacoesMDFe> situacoes_;
};

}  // namespace edoc::mdfe
