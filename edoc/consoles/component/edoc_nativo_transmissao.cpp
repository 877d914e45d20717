// The component console's NF-e lot: its record builder, component and
// callbacks put together once per console.
#include "edoc/consoles/component/edoc_nativo.h"

#include "secrets/secret.h"

#include <data/query.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>

edoc::nfe::TransmissaoNFe& TF_eDoc_Nativo::transmissaoNFe() {
    TQuery q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    hostdb::Session& sessao = q.session();
    const QString banco = sessao.path();

    // Built once; the environment and the user may have changed, so they are
    // refreshed on each call (a build in progress keeps its builder).
    if (!montadorTX2NFe_) {
        edoc::tx2::ConsoleTX2 tx2;
        tx2.log = [this](const QString& t, bool vermelho) { exibirLog(t, vermelho ? clRed : clBlack); };
        // The technical responsible's code is stored encrypted like the manager's password.
        tx2.decifrar = [banco](const QString& guardado) { return edoc::decryptSecret(edoc::secretKey(banco), guardado); };
        tx2.fcpSTSeparado = true;
        montadorTX2NFe_ = std::make_unique<edoc::tx2::MontadorTX2NFe>(tx2);
    }
    montadorTX2NFe_->console().rotuloAmbiente = lblAmbiente->Caption();
    montadorTX2NFe_->console().entidadeUsuario = idEntidadeUsuario;
    if (transmissaoNFe_) return *transmissaoNFe_;
    componenteNFe_ = std::make_unique<edoc::nfe::ComponenteNFeDfe>(*spdNFe);

    edoc::nfe::ConsoleNFe c;
    c.log = [this](const QString& t, edoc::nfe::CorLog cor) {
        exibirLog(t, cor == edoc::nfe::CorLog::Vermelho ? clRed : cor == edoc::nfe::CorLog::Verde ? clGreen : clBlack);
    };
    c.montarTX2 = [this](double id) {
        TNFe nfe;
        nfe.id_nota = int(id);
        try {
            montadorTX2NFe_->montarTX2NFe(nfe);
        } catch (const edoc::tx2::ParadaSilenciosa&) {
            throw edoc::nfe::EnvioInterrompido(QString());
        }
        return nfe.NFe;
    };
    c.modoAtual = [this] {
        const TFormaEmissao f = formaEmissaoSelecionada();
        return edoc::nfe::FormaEmissao{f.codigo, f.descricao};
    };
    c.gravarModo = [this](double id, const edoc::nfe::FormaEmissao& f) { gravarFormaEmissao(id, f.codigo); };
    c.atualizarSelecao = [this](std::vector<edoc::nfe::NotaSelecionada>&) {
        atualizarNumeracaoNota(Q_NFeSelecionada->Active() ? Q_NFeSelecionada : datasetAtual());
    };
    c.registrarRetorno = [this](const TRetornoManager& r, const QString& rotulo) { registrarRetornoNoLog(r, rotulo); };
    c.validaException = [this](const QString& retorno) { validaException(retorno); };
    c.cancelar = [this](const TRetornoManager& r) {
        setarSituacaoNFeCancelada(r.id_documento, r.protocoloCancelamento, r.dataCancelamento, r.xmlDestinatario);
    };
    transmissaoNFe_ = std::make_unique<edoc::nfe::TransmissaoNFe>(sessao, *componenteNFe_, std::move(c));
    return *transmissaoNFe_;
}
