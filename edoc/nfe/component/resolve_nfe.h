#pragma once
// Notes left in processing settled with the authority through the NF-e
// component: a whole lot by its receipt when the user agrees, else each note
// by its key, or back to typing when it has none.

#include "edoc/nfe/component/transmissao_nfe.h"

#include <functional>
#include <vector>

namespace edoc::nfe {

// A row of the selected notes (Q_NFeSelecionada).
struct NotaResolve {
    double id_nota_fiscal = 0;
    QString chave_acesso;
    QString situacao;
    QString numero_recibo;
    QString arquivo_nfe;
    QString numero_documento;
};

struct ConsoleResolve {
    std::function<void(const QString&, CorLog)> log;
    std::function<void()> limparLog;
    std::function<void(const QString&)> aviso;
    std::function<bool(const QString&)> confirmar;
    std::function<bool()> modoNormal;
    std::function<QString()> modoAtual;  // the mode's name for the contingency reading
    // The selection check for the resolve ('R').
    std::function<bool()> validarSelecao;
    // Re-ticks the processed notes in the grid.
    std::function<void()> remarcar;
};

class ResolveNFe {
public:
    ResolveNFe(hostdb::Session& s, ComponenteNFe& componente, TransmissaoNFe& transmissao, ConsoleResolve console);

    // The selected notes from the current one to the end; false when the
    // mode or the selection refused them, so that nothing follows the resolve.
    bool resolverNFeFacade(const std::vector<NotaResolve>& notas);
    // The normalised return of one note asked by its key.
    TRetornoManager consultarNFe(const QString& chave, double id);
    // Completes, applies and logs one note's return.
    TRetornoManager resolverNFe(double id, const QString& chave, TRetornoManager retorno);

private:
    bool resolverLote(const std::vector<NotaResolve>& notas);
    void gravarXml(double id, const QString& chave);
    void log(const QString& t, CorLog c = CorLog::Preto) const;

    hostdb::Session& s_;
    ComponenteNFe& componente_;
    TransmissaoNFe& transmissao_;
    ConsoleResolve console_;
};

}  // namespace edoc::nfe
