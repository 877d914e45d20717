#pragma once
// What follows the NF-e of a shipment in both consoles: the carrier's e-mails,
// the trip-monitoring and traceability sends, the Supplier Pay steps, each writing its progress through the console's log. The
// selected notes are those of selection key 1 of the session (the shipments
// of key 14 for the monitoring screen's send).

#include "edoc/shared/log_retorno.h"

#include <QString>

#include <functional>
#include <vector>

class TQuery;

namespace hostdb {
class Session;
}

namespace edoc::romaneio {

enum class Cor { Preto, Verde, Vermelho };

struct ConsoleRomaneio {
    std::function<void(const QString& texto, Cor cor)> log;
    // The note back to processing ('P', the current user transmitting);
    // by default the NF-e processing write.
    std::function<void(double id_nota_fiscal)> setarNFeProcessamento;
    // The user's text of a database error; by default the text itself.
    std::function<QString(const QString&)> traduzir;
};

class IntegracoesRomaneio;

// One note of the console's selection.
struct NotaSelecionada {
    QString situacao;
    double id_nota_fiscal = 0;
    int codigo_empresa = 0;
};

// The notes of a console's selection (SITUACAO, ID_NOTA_FISCAL, CODIGO_EMPRESA).
std::vector<NotaSelecionada> notasSelecionadas(TQuery* selecao);

// "Monitoramento" of a console: the trip XML of the ticked notes' shipments
// (the selection `notas`, which filled key 1); without a ticked note, or with
// no shipment of theirs ready to go, the clerk is told so and nothing is sent.
void enviarMonitoramentoSelecionadas(IntegracoesRomaneio& integracoes, TQuery* notas, int codigoEmpresa,
                                     const std::function<void(const QString&)>& aviso);

class IntegracoesRomaneio {
public:
    IntegracoesRomaneio(hostdb::Session& s, ConsoleRomaneio console);

    // Queues one e-mail per shipment (or group of ten notes) and carrier
    // address for the shipments of the authorised notes given.
    void EnviarEmailTransportadora(const std::vector<NotaSelecionada>& notas);

    // The monitoring screen's send of the ready shipments of key 14.
    void enviarMonitoramentoViagens(int codigoEmpresa);
    // The trip XML of the ready shipments of key 1, and its cancellation;
    // the send answers how many shipments it handed to the service.
    int enviarXMLMonitoramentoViagem(int codigoEmpresa);
    void cancelarXMLMonitoramentoViagem(int codigoEmpresa);
    // The traceability documents of the shipments of key 1's authorised notes.
    void enviarXMLSafeTrace(int codigoEmpresa);
    // After the send: the trip XML and traceability as the console's flags
    // say, then the monitoring screen's send when the company's sales
    // parameters use it (layout 'T' or 'A').
    void enviarIntegracoesTransporte(int codigoEmpresa, bool utilizaSistemaMonitoramento,
                                     bool utilizaIntegracaoSafeTrace);

    // Raises the translated error, which stops the send.
    void validarPreAutorizacoesSupplierPay();
    void enviarFaturamentoSupplierPay();
    void solicitarBoletosSupplierPay();
    // Ends only a transaction it started; raises the translated error.
    void cancelarFaturamentoSupplierPay(double id_nota_fiscal);

private:
    void log(const QString& texto, Cor cor) const;
    void processamento(double id);
    QString traduz(const QString& texto) const;
    void passoSupplierPay(const char* rotulo, const char* rotina, const char* ok, bool voltaProcessamento);

    hostdb::Session& s_;
    ConsoleRomaneio c_;
};

// The console's small database services.
// True when the company informs ICMS collection guides and the order has one.
bool existeGuiaRecolhimento(hostdb::Session& s, double codigo_empresa, double id_ordem_compra);
// The same for the order of the settlement whose entry note a note is
// (ORIGEM 'FE'); false for any other note.
bool existeGuiaRecolhimentoNota(hostdb::Session& s, const QString& origem, const QVariant& sequencial_nota,
                                double codigo_empresa);
// True when a slaughter lot of the order's settlements lies in a closed
// inspection apuration (not in situation 'A').
bool apuracaoSigSifFechada(hostdb::Session& s, double id_ordem_compra);
// The coupon to 'B' on the point-of-sale connection, committed.
void setarNFCeNaoTransmitida(hostdb::Session& pdv, double id_cupom);
// Some order item of the shipment came in as another product.
bool romaneioComReclassificacao(hostdb::Session& s, double sequencial_romaneio);
// The units the note's controls used are available again on their entries.
void restaurarControleICMSSTRetido(hostdb::Session& s, double sequencial_nota_saida);
// The note's retained ICMS-ST controls deleted, in the caller's transaction.
void excluirControleICMSSTRetido(hostdb::Session& s, double sequencial_nota_saida);

}  // namespace edoc::romaneio
