#pragma once
// The NF-e road through the document manager: the selected notes stamped in
// processing (numbered when they have no number or key), assembled as TX2 and
// sent as one batch; the batch consulted and each note's outcome written back
// (authorised, denied, rejected and discarded, left in processing); the
// resolve of notes left in processing; the mode asked of the manager and the
// count of EPEC notes still pending. No widgets.

#include "edoc/shared/forma_emissao.h"
#include "edoc/nfe/component/notas_nfe.h"
#include "framework/routines/edoc_records.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>
#include <vector>

namespace hostdb {
class Session;
}

namespace edoc::manager {

class ClienteManager;

inline constexpr int kMaximoNotasLote = 50;

// A failure of the road; its text is what the console writes in red.
class ErroEnvioNFe : public std::runtime_error {
public:
    explicit ErroEnvioNFe(const QString& m) : std::runtime_error(m.toStdString()) {}
    QString mensagem() const { return QString::fromUtf8(what()); }
};

// A row of the selection, refreshed after its stamp.
struct NotaLote {
    double id_nota_fiscal = 0;
    int tipo_documento = 1;  // 0 entry, 1 outgoing
    int forma_emissao = 1;
    QString numero_documento;
    QString serie;
    QString chave_acesso;
    bool noLote = false;  // stamped and assembled into the batch
};

enum class CorLog { Preto, Vermelho, Verde };

// What the console lends the road.
struct ConsoleEnvio {
    std::function<void(const QString&, CorLog)> log;
    // The note's TX2 and its key; raises on a failed check or a blank key.
    std::function<QStringList(double id, QString& chave)> montarTX2;
    // The mode chosen on the console and its contingency reason.
    std::function<TFormaEmissao()> modoAtual;
    std::function<QString()> motivoContingencia;
    // The note's outcome as the console shows it.
    std::function<void(const TRetornoManager&)> exibirRetorno;
    // Number, series and key of a note re-read after its stamp.
    std::function<void(const NotaLote&)> numeracaoAtualizada;
    // Whether the manager numbers NF-e itself.
    std::function<bool()> numeracaoAutomatica;
    // The words of a situation code.
    std::function<QString(const QString&)> descricaoSituacao;
    // A note the manager reports cancelled: the cancellation written back.
    std::function<void(const TRetornoManager&)> setarSituacaoNFeCancelada;
    // The consult's delimiter (the company's).
    QString delimitador = QStringLiteral("|");
};

// The manager's text for a mode: "FS-DA" → "FSDA", "SVC-AN" → "SVCAN", "SVC-RS" → "SVCRS".
QString textoModoManager(const QString& modo);
// Whether a reply acknowledges the note in the contingency `modo`.
bool contingenciaReconhecida(const QString& modo, const QString& resposta);

class EnvioNFeManager {
public:
    EnvioNFeManager(hostdb::Session& s, ClienteManager& manager, ConsoleEnvio console);
    // The settings the console refreshes before each use; the object itself stays.
    ConsoleEnvio& console() { return console_; }

    // The batch; `abaOrdemCompra` refuses entry and return notes together
    // (false: the message was shown, nothing sent). Notes found out of
    // typing are left out with a red line. `retorno` gets the last outcome.
    bool enviarLoteNFe(std::vector<NotaLote>& selecao, bool abaOrdemCompra, TRetornoManager& retorno);
    // Steps before the send: each note stamped, checked, re-read and
    // assembled into `lote` after its number and format; the batch number.
    double montarLoteNFe(std::vector<NotaLote>& selecao, QStringList& lote);
    // One note sent alone after a discard ("ignorarmodo=true").
    TRetornoManager enviarNFe(double id, const QString& chave);
    void interpretarRetornoEnvio(double id, const QString& chave, TRetornoManager& retorno, bool consultar,
                                 const QString& modo, const QString& resposta);
    void atualizarSituacaoNFe(const TRetornoManager& retorno, bool reenviar);
    void consultarNFe(const QString& chave, TRetornoManager& retorno, double id);
    // Logs its own failure in red; `retorno` as far as it got.
    void resolverNFe(double id, const QString& chave, TRetornoManager& retorno);
    void descartarNFe(const QString& chave);
    // "NumLote=" and the next batch number.
    double adicionarNumeroLote(QStringList& lista);

    // The writes, each committed by itself.
    // D → P only: false (nothing written) when the note left typing meanwhile.
    // Stamps the console's mode on a note in normal form, and numbers a note
    // without number or key, in the same block.
    bool carimbarNFeProcessamento(NotaLote& nota);
    void setarNFeProcessamento(double id);
    void setarNFeAutorizada(const TRetornoManager& r);
    void setarNFeDigitacao(double id);
    void setarNFeDenegada(double id);
    void gravarXmlNFe(const TRetornoManager& r);
    void setarFormaEmissao(double id, int forma);
    void validarRegraTransportadora(double id);
    // Number, series and key as the database holds them.
    void atualizarNumeracaoNota(NotaLote& nota);

    // Asks the manager for the mode; the reply's text after its first delimiter.
    QString alterarModoNFe(const QString& descricao);
    // Statements run by the last batch, HTTP aside.
    int instrucoes() const { return instrucoes_; }

private:
    void log(const QString& t, CorLog c = CorLog::Preto) const;
    QString modoDescricao() const;
    // Posts the batch and reads its consult.
    QString enviaEConsulta(const QStringList& lote, double numeroLote);

    hostdb::Session& s_;
    ClienteManager& manager_;
    ConsoleEnvio console_;
    int instrucoes_ = 0;
    edoc::nfe::NotasNFe notas_;
};

}  // namespace edoc::manager
