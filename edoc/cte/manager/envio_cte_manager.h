#pragma once
// The CT-e road through the document manager: the ticked CT-e stamped with
// the console's mode and set in processing, assembled as TX2 and sent, in
// one batch answered by a batch consult for the older layouts or one request
// per CT-e answered by a key consult for layout 4.00; each outcome applied to
// the CT-e row; the resolve of CT-e left in processing; the discard at the
// manager and the stored XML. No widgets: what it shows goes through the
// console's callbacks.

#include "edoc/cte/records/cte.h"
#include "edoc/shared/forma_emissao.h"
#include "framework/routines/edoc_records.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace hostdb {
class Session;
}

namespace edoc::cte {
class SituacoesCTe;
}

namespace edoc::manager {

class ClienteManager;
class MontadorTX2CTe;

class ErroEnvioCTe : public std::runtime_error {
public:
    explicit ErroEnvioCTe(const QString& m) : std::runtime_error(m.toStdString()) {}
    QString mensagem() const { return QString::fromUtf8(what()); }
};

// A CT-e to send, in the order it goes.
struct CTeEnvio {
    double id_cte = 0;
    QString numero_documento;
    QString chave_acesso;
};

// What the console lends the road.
struct ConsoleCTe {
    edoc::cte::LogCTe log;
    std::function<TFormaEmissao()> formaEmissao;
    std::function<QString()> motivoContingencia;
    std::function<QDateTime()> dataServidor;
    // The checks before a CT-e is built; false: its faults were logged.
    std::function<bool(const QString& numero, double id_cte)> validarCamposCTe;
    // The manager numbers CT-e itself.
    std::function<bool()> numeracaoAutomatica;
    // The tax authority's service paralysed (logged by it).
    std::function<bool(const QString& resposta)> servicoParalisado;
    std::function<QString(const QString&)> descricaoSituacao;
    QString delimitador = QStringLiteral("|");
    // The company's `versao_cte_modal`: "4.00" sends one CT-e a request.
    QString versaoCteModal;
};

class EnvioCTeManager {
public:
    EnvioCTeManager(hostdb::Session& s, ClienteManager& manager, MontadorTX2CTe& montador, ConsoleCTe console);
    // The settings the console refreshes before each use; the object itself stays.
    ConsoleCTe& console() { return console_; }
    ~EnvioCTeManager();

    // Sends the CT-e; `retorno` gets the last outcome read. Any failure
    // leaves as ErroEnvioCTe with its message.
    void enviarCTe(const std::vector<CTeEnvio>& selecao, TRetornoManager& retorno);
    // Logs its own failure in red and returns.
    void resolverCTe(double id_cte, const QString& chave, TRetornoManager& retorno);

    void consultarCTe(const QString& chave, TRetornoManager& retorno, double id_cte);
    // The outcome of a send: read from `resposta`, or consulted by key.
    void interpretarRetornoEnvio(double id, const QString& chave, TRetornoManager& retorno, bool consultar,
                                 const QString& modo, const QString& resposta);
    // The XML first, then the row by the outcome's situation; 'D' discards
    // and types again only with `descartar`.
    void atualizarSituacaoCTe(const TRetornoManager& retorno, bool descartar);
    // "não foi encontrad" in the refusal: nothing to discard.
    void descartarCTe(const QString& chave);
    void gravarXmlCTe(const TRetornoManager& retorno);

    edoc::cte::SituacoesCTe& situacoes() { return *situacoes_; }

private:
    void log(const QString& t, edoc::cte::CorLog c = edoc::cte::CorLog::Preto) const;
    void exibirRetorno(const TRetornoManager& r) const;
    void setarFormaEmissao(TCTe& cte);
    // The mode written on the CT-e again after a failure, its own failure ignored.
    void reescreverForma(double id_cte);
    void enviarLote(const std::vector<CTeEnvio>& selecao, TRetornoManager& retorno);
    void enviarUmPorUm(const std::vector<CTeEnvio>& selecao, TRetornoManager& retorno);

    hostdb::Session& s_;
    ClienteManager& manager_;
    MontadorTX2CTe& montador_;
    ConsoleCTe console_;
    std::unique_ptr<edoc::cte::SituacoesCTe> situacoes_;
};

}  // namespace edoc::manager
