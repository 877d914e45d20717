#pragma once
// The consoles' endorsement run: every CT-e of a selection (a cancelled one
// as the cancellation) and then the pending cancellations are handed to the
// insurer's client; each result is logged and written, in one transaction
// per CT-e, to its insurance rows, the trip orders' insurance rows and the
// endorsement numbers of the MDF-e that carry it.

#include "edoc/cte/records/cte.h"
#include "integrations/clientes/averbacao.h"

#include <QDateTime>
#include <QString>

#include <functional>

class TQuery;

namespace hostdb {
class Session;
}

namespace edoc::seguro {

// The red line of a run without a registered insurer client.
QString semClienteAverbacao();

// What the run needs of its console.
struct ConsoleAverbacao {
    edoc::cte::LogCTe log;
    // Ticks the query's CT-e again in the console's grid.
    std::function<void(TQuery* selecao)> remarcarSelecaoCTe;
    // The refresh of the CT-e service status before a run that asks for it
    // (the manager console's; empty in the component console).
    std::function<void()> atualizarStatusCTe;
    // The server's date and time, for a result without a date.
    std::function<QDateTime()> dataServidor;
    // The company the console works on: only its pending cancellations are
    // retried. Empty or 0: the session's current company.
    std::function<int()> empresa;
};

class AverbacaoCTe {
public:
    // `Q_CTeSelecionado`: the console's query of the CT-e in selection key 1.
    AverbacaoCTe(hostdb::Session& session, TQuery* Q_CTeSelecionado, ConsoleAverbacao console);

    // The run: the status refresh when `atualizarStatus` and the query has
    // rows, the query's CT-e, the pending cancellations, then the re-tick of
    // the pending ones (key 1 now holds them). Errors are logged in red
    // after the re-tick and do not propagate.
    void averbarSeguroCTe(TQuery* ctes, bool atualizarStatus);
    // Each row from the first; a CT-e without the XML its operation sends is
    // logged and skipped; the first error raises.
    void processarAverbacoesCTe(TQuery* ctes);
    // One CT-e's result, whole or not at all.
    void gravarRetornoAverbacao(const TXMLAverbacao& retorno, bool cancelamento, double id_cte);
    // Key 1 replaced by the console company's cancelled CT-e whose endorsement
    // cancellation is pending at an insurer that retries them;
    // Q_CTeSelecionado reopened on them.
    TQuery* selecionarCTeAverbacaoPendente();

private:
    bool temXmlParaEnvio(double id_cte, bool cancelamento);

    hostdb::Session& session_;
    TQuery* selecionado_;
    ConsoleAverbacao console_;
};

}  // namespace edoc::seguro
