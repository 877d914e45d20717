#pragma once
// The MDF-e work of the component console through its MDF-e component: the
// send run (one request per MDF-e, in grid order), the query and resolve of
// one MDF-e, the cancellation and closing events, and the e-mail of the XML
// with the DAMDFE. What it shows goes through the console's callbacks; the
// situation writes are the MDF-e tab's own. No widgets.

#include "edoc/shared/forma_emissao.h"
#include "edoc/mdfe/records/mdfe.h"
#include "framework/routines/edoc_records.h"

#include <QDateTime>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace hostdb {
class Session;
}

namespace edoc::mdfe {

class ComponenteMDFe;
class MontadorTX2MDFe;
class SituacoesMDFe;

struct ConsoleTransporteMDFe {
    LogMDFe log;
    // The chosen MDF-e mode ("NORMAL" or "CONTINGENCIA") with its reason.
    std::function<TFormaEmissao()> formaEmissao;
    std::function<QDateTime()> dataServidor;
    // Raises the manager's or component's exception text of an answer.
    std::function<void(const QString& resposta)> validaException;
    // The return completed for the document (the authority's code in
    // `sefaz.situacao`), `modo` the mode's name or empty.
    std::function<void(double id, const TRetornoManager& sefaz, const QString& modo, TRetornoManager& saida)>
        processarRetornoManager;
    std::function<QString(const QString& situacao)> descricaoSituacao;
    // The ticked MDF-e read again after a send.
    std::function<std::vector<MDFeSelecionado>()> selecionarMDFe;
    std::function<void(const QString&)> aviso;
    std::function<void(const QString&)> erro;
    std::function<void()> habilitarBotoes;
    // The folder of the e-mail's XML and PDF (the console's temporary folder).
    std::function<QString()> pastaTemporaria;
};

// Decrypts a stored mail password.
using Decifrador = std::function<QString(const QString&)>;

class TransporteMDFe {
public:
    TransporteMDFe(hostdb::Session& s, ComponenteMDFe& componente, MontadorTX2MDFe& montador,
                   ConsoleTransporteMDFe console, Decifrador decifrar);
    ~TransporteMDFe();

    // `numerosGrade`: the numbers the grid shows, in its order; each found
    // among the ticked is sent in a request of its own. The first error
    // raises; the MDF-e now authorised are e-mailed after a normal end.
    TRetornoManager transmitirMDFes(const QStringList& numerosGrade, const std::vector<MDFeSelecionado>& selecao);
    TRetornoManager consultarMDFe(const QString& chave, double id_mdfe);
    // Logs its own failure in red.
    TRetornoManager resolverMDFe(double id_mdfe, const QString& chave);
    // The event with the confirmed dialog's justification; the database side
    // in one transaction, committed only when the authority registers it.
    void cancelarMDFe(double id_mdfe, bool confirmado, const QString& justificativa);
    void validaRetornoCancelamentoMDFe(const QString& p_numero_protocolo, const QString& p_codigo_retorno_sefaz,
                                       QString& codigo, const QString& pDataCancelamento, double id_mdfe,
                                       const QString& p_justificativa_cancelamento,
                                       const QString& p_mensagem_cancelamento);
    void encerrarMDFe(double id_mdfe);
    // From the first row; after an authorisation only the "A" ones, silently.
    void gerenciaReenvioEmailsMDFe(const std::vector<MDFeSelecionado>& selecao, bool pEnviandoAposAutorizacao);
    void enviarEmailMDFe(const QString& chave, double id_mdfe, bool logar, const QStringList& xml, int codigo_empresa,
                         const QString& numero);
    // The return applied to the row; "D" only with `permiteDigitacao`.
    void setarSituacaoMDFe(const TRetornoManager& r, bool permiteDigitacao);

private:
    void log(const QString& t, CorLog c = CorLog::Preto) const;

    hostdb::Session& s_;
    ComponenteMDFe& componente_;
    MontadorTX2MDFe& montador_;
    ConsoleTransporteMDFe console_;
    Decifrador decifrar_;
    std::unique_ptr<SituacoesMDFe> situacoes_;
};

}  // namespace edoc::mdfe
