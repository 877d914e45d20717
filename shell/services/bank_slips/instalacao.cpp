/*
 * Adapts the PlugBoleto routines to two caller interfaces, one passing its queries by pointer and
 * the other by reference. A single object implements both and holds no data, so each call goes
 * straight on to the free function of the same name. instala() gives that object to the receivable
 * titles and to the e-document consoles, and must run before either side can reach the routines
 * through it.
 */
#include "shell/services/bank_slips/instalacao.h"

#include "edoc/consoles/shared/criacao_console.h"
#include "integrations/bank_slips/plug_boleto.h"
#include "receivables/slips/boleto_titulo.h"

#include <data/query.h>

#include <memory>

namespace integracao::boletos {

namespace {

class ClientePlugBoleto final : public receivables::slips::BoletoApi, public edoc::ServicoPlugBoleto {
public:
    void IncluiBoletosPlugBoleto(TQuery* titulos, TQuery* observacaoBanco, QTextEdit* painel) override {
        // The queries are dereferenced without a test, so they must not be null; painel is handed
        // on as it came.
        boletos::IncluiBoletosPlugBoleto(*titulos, *observacaoBanco, painel);
    }
    void BaixaBoletosPlugBoleto(TQuery* titulos, const QString& sistemaOrigem, const QString& justificativa,
                                const QString& origem) override {
        boletos::BaixaBoletosPlugBoleto(*titulos, sistemaOrigem, justificativa, origem);
    }
    void ImprimeBoletosPlugBoleto(TQuery* titulos, const QString& acao, const QString& pasta,
                                  QTextEdit* painel) override {
        boletos::ImprimeBoletosPlugBoleto(*titulos, acao, pasta, painel);
    }
    void DescartaBoletoPlugBoleto(TQuery* titulos, const QString& idIntegracao) override {
        boletos::DescartaBoletoPlugBoleto(*titulos, idIntegracao);
    }

    void IncluiBoletosPlugBoleto(TQuery& titulos, TQuery& observacaoBanco, QTextEdit* painel) override {
        // The boletos:: qualifier selects the namespace function; unqualified, the name would
        // resolve to this override and recurse.
        boletos::IncluiBoletosPlugBoleto(titulos, observacaoBanco, painel);
    }
    void BaixaBoletosPlugBoleto(TQuery& titulos, const QString& sistemaOrigem, const QString& justificativa,
                                const QString& origem) override {
        boletos::BaixaBoletosPlugBoleto(titulos, sistemaOrigem, justificativa, origem);
    }
    void ImprimeBoletosPlugBoleto(TQuery& titulos, const QString& acao, const QString& pasta,
                                  QTextEdit* painel) override {
        boletos::ImprimeBoletosPlugBoleto(titulos, acao, pasta, painel);
    }
    void DescartaBoletoPlugBoleto(TQuery& titulos, const QString& idIntegracao) override {
        boletos::DescartaBoletoPlugBoleto(titulos, idIntegracao);
    }
};

}  // namespace

void instala() {
    // The static pointer keeps the object alive up to static destruction, which the raw pointer
    // given to setBoletoApi needs. Calling instala() again registers the same object.
    static const std::shared_ptr<ClientePlugBoleto> cliente = std::make_shared<ClientePlugBoleto>();
    receivables::slips::setBoletoApi(cliente.get());
    edoc::defineServicoPlugBoleto(cliente);
}

}  // namespace integracao::boletos
