#pragma once
// The point-of-sale coupon operations both consoles carry: the manager set-up
// of a terminal's company, service status and emission modes, the coupon log
// and situation writes, consult, resolve, discard and XML recovery of a
// coupon, the terminals' emission type and its log, and the consoles' small
// checks and calls by key. No widgets: what a console shows goes through
// `InterfaceConsolePDV`, the tape through `FitaCupom`.

#include "edoc/manager_client/cliente_manager.h"
#include "edoc/shared/forma_emissao.h"
#include "edoc/coupons/nfce/tipos_pdv.h"
#include "framework/routines/edoc_records.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace hostdb {
class Session;
class Statement;
}  // namespace hostdb

class TSAT;

namespace edoc::pdv {

// The colours of the tape's and the console log's lines.
enum class CorFita { Preto, Verde, Vermelho };

// The coupon tape of the caller: lines appended, the content saved as it stands.
class FitaCupom {
public:
    virtual ~FitaCupom() = default;
    virtual void adicionarLinha(const QString& linha) = 0;
    virtual QString conteudo() const = 0;
    // The attributes of the lines appended from now on.
    virtual void definirEstilo(CorFita cor, bool negrito) {
        (void)cor;
        (void)negrito;
    }
};

// A tape of plain lines (karvo-pdv, tests).
class FitaTexto : public FitaCupom {
public:
    void adicionarLinha(const QString& linha) override { linhas << linha; }
    QString conteudo() const override { return linhas.join(u'\n'); }
    QStringList linhas;
};

// What the console shows and asks; the defaults show nothing and answer No.
class InterfaceConsolePDV {
public:
    virtual ~InterfaceConsolePDV() = default;
    virtual void erro(const QString& texto) { (void)texto; }
    virtual void informacao(const QString& texto) { (void)texto; }
    virtual void aviso(const QString& texto) { (void)texto; }
    virtual bool confirmar(const QString& texto) {
        (void)texto;
        return false;
    }
    virtual bool abrirArquivo(const QString& caminho) {
        (void)caminho;
        return false;
    }
    virtual void processarMensagens() {}
    // The console's expired-certificate check of a status reply: True (the
    // warning shown) when it carries "CERTIFICADO VENCIDO EM".
    virtual bool verificarCertificadoVencido(const QString& retorno);
    // The environment label and the FS-DA entry of the mode list (CT-e mode).
    virtual void definirAmbiente(const QString& texto) { (void)texto; }
    virtual void selecionarModoFSDA() {}
    // The caption of the environment label; empty when there is none.
    virtual QString ambiente() { return {}; }
    // A line of the console's progress log, and the log emptied.
    virtual void exibirLog(const QString& texto, CorFita cor) {
        (void)texto;
        (void)cor;
    }
    virtual void limparProgresso() {}
    // Hands the file to the desktop's print, without a window.
    virtual bool imprimirArquivo(const QString& caminho) {
        (void)caminho;
        return false;
    }
};

// The silent end of an operation (the console's Abort): no message follows it.
class AbortoSilencioso : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

class CuponsPDV {
public:
    // `compartilhada`: the shared connection "Data_Base"; `pdv`: the
    // point-of-sale connection (Global_Library's); `dbPath`: the database
    // whose settings hold the manager's key and time-out.
    CuponsPDV(hostdb::Session& compartilhada, hostdb::Session& pdv, const QString& dbPath,
              InterfaceConsolePDV* console = nullptr);
    ~CuponsPDV();
    CuponsPDV(const CuponsPDV&) = delete;
    CuponsPDV& operator=(const CuponsPDV&) = delete;

    // Manager set-up and status.
    void setarParametrosEDocNFCe(int empresa, TTipoConexao tipoConexao, double Sequencial_PDV,
                                 TOrigemEnvio_Log Origem_Envio_log);
    TStatusNFCe ConsultarStatusNFCe(FitaCupom* mmFita);
    TStatusNFCe ConsultarStatusNFe(FitaCupom* mmFita);
    void CarregarMotivosContingenciaNFCe(QStringList& Combo);

    // Coupon log and situation writes.
    void RegistrarLogNFCe(const QString& Ocorrencia, FitaCupom* mmFita, double idCupom);
    void marcarCupomProcessamento(double idCupom);
    void marcarCupomDigitacao(double idCupom);
    void marcarCupomDenegado(double idCupom);
    void marcarCupomAutorizado(const TRetornoManager& retorno);
    void aplicarSituacaoCupom(const TRetornoManager& retorno, FitaCupom* mmFita, TTipoEnvioNFCe TipoEnvio);

    // Consult, resolve, discard and XML recovery.
    TRetornoManager ConsultarNFCe(double id_Cupom, const QString& chave_Acesso, FitaCupom* mmFita,
                                  TTipoEnvioNFCe TipoEnvio);
    QString ResolverNFCe(double id_cupom, const QString& chave_Acesso, FitaCupom* mmFita, TTipoEnvioNFCe TipoEnvio);
    void DescartarNFCe(double id_cupom, const QString& chave_Acesso, FitaCupom* mmFita, TTipoEnvioNFCe TipoEnvio);
    // Returns the file written, empty when none.
    QString RecuperarXMLNFCe(const QString& chave_acesso, FitaCupom* mmFita, double id_Cupom, TTipoEnvioNFCe TipoEnvio);
    QString resolverNoManager(const QString& chave, TTipoEnvioNFCe tipo);
    QString descartarNoManager(const QString& chave, TTipoEnvioNFCe tipo);
    QString consultarXmlAutorizado(const QString& chave, TTipoEnvioNFCe tipo);

    // Reply reading and look-ups.
    TRetornoManager processarRetornoNFCe(const QString& chave, const QString& retorno, double id_documento, bool nfe,
                                         const QString& modo);
    TRetornoManager lerRetornoConsultaCupom(const QString& retorno, double id_documento);
    void adicionarCamposTX2FD(QStringList& lista, const hostdb::Statement& consulta) const;
    double empresaDoCupom(double idCupom);
    double empresaDaNota(double idNota);
    QString descricaoSituacaoCupom(const QString& situacao);
    QString modeloDocumentoCupom(double idCupom);

    // Emission modes and manager status.
    bool verificarManagerAtivoNFCe();
    QString ConsultaFormaEmissaoNFCE();
    QString ConsultaFormaEmissaoNFE();
    void SetarModoManagerNFCe(const QString& modo);
    void AlterarModoNFeParametros(const QString& modo);
    QString ConsultarStatusNFeParametros();
    QString retornaModoCTe();
    void AtualizarTipoEmissaoPDVs(const QString& TipoEmissao, TTipoConexao TipoConexao, double Codigo_Empresa,
                                  const QString& Motivo_Contingencia, const QDateTime& Data_Contingencia);
    void InserirLogTipoEmissao(double SequencialPDV, const QString& TipoEmissao, double IdUsuario,
                               double CodigoEmpresa, const QString& Motivo, const QString& Usuario,
                               const QString& ContingenciaForma, TTipoConexao TipoConexao);

    // Console checks and calls by key.
    bool cteComTituloRecebido(double id_cte);
    bool VerificaBO(double AID_NFe);
    bool semTitulosEmAberto();
    void consultarAutorizacaoPorChave(const QString& chave, bool nfe, TRetornoManager& retorno, double id_documento);
    void enviarEmailPorChave(const QString& email, const QString& chave, QString& retorno, bool nfe);

    // Coupon TX2.
    void montarTX2NFCe(TNFCe& cupom);
    void gravarTX2Cupom(const TNFCe& cupom);
    void adicionarItensTX2NFCe(QStringList& lista, FitaCupom* mmFita, double idCupom);
    void adicionarPagamentosTX2NFCe(QStringList& lista, double idCupom);
    void adicionarEmailTX2NFCe(QStringList& lista, FitaCupom* mmFita, TTipoEnvioNFCe TipoEnvio, double idCupom);
    double categoriaPedidoCupom(double idCupom);
    QString cnpjIntermediadorCategoriaPDV(double categoria);
    QString perfilCategoriaPDV(double categoria);

    // Send, re-send and the coupon's writes around them.
    bool EnviarNFCe(double idCupom, FitaCupom* mmFita, const TFormaEmissao& FormaEmissaoSelecionada,
                    TTipoEnvioNFCe TipoEnvio);
    double GerarNFCeNumeroLote(TTipoEnvioNFCe TipoEnvio);
    bool validarSituacaoCupom(const QVariantMap& cupom, const QString& operacao, const TFormaEmissao& forma);
    TRetornoManager enviarCupomComoNFCe(double idCupom, FitaCupom* mmFita, const TFormaEmissao& forma,
                                        TTipoEnvioNFCe TipoEnvio);
    TRetornoManager enviarCupomComoNFe(double idCupom, FitaCupom* mmFita, const TFormaEmissao& forma,
                                       TTipoEnvioNFCe TipoEnvio);
    bool ReenviarNFCe(double idCupom, FitaCupom* mmFita, const TFormaEmissao& FormaEmissaoSelecionada,
                      const QString& UserName, TTipoEnvioNFCe TipoEnvio, int docPendente);
    void TratarRejeicaoManagerNFCe(const QString& retorno, double idCupom);
    void atualizarDataEmissaoCupom(double idCupom);
    void GravarXMLRetornoSefaz(const QString& XMLEnvio_RetornadoSEFAZ, const QString& RetornoSEFAZ, double id_cupom);
    void registrarCancelamentoCupom(double idCupom, const QString& data, const QString& motivo, const QString& usuario);
    TRetornoManager lerRetornoCancelamentoNFCe(const QString& retorno) const;
    void lerRetornoInutilizacaoNFCe(const QString& retorno, TRetornoManager& r) const;
    void validarRetornoInutilizacaoNFCe(const QString& retorno) const;
    QDateTime fDataServidor();
    QDateTime ServerDate();
    // Q_NFCe: the coupon's SITUACAO, CHAVE_ACESSO, NUMERO_CUPOM, CRIACAO_USER,
    // TIPO_EMISSAO_NFCE and SITUACAO_CUPOM_IGNORADO; empty without a row.
    QVariantMap abrirCupom(double idCupom);

    // Cancellation and number voiding (cancelamento_cupom.cpp). The
    // cancellation's database side is one transaction on the point-of-sale
    // connection, opened once the manager's consult answered "C"; its
    // failures show the error box and end in AbortoSilencioso.
    void CancelarNFCe(double id_Cupom, const QString& chave_Acesso, const QString& Justificativa, FitaCupom* mmFita,
                      const QString& UserName, TTipoEnvioNFCe TipoEnvio);
    TRetornoManager InutilizarNFCe(const QString& Serie, const QString& NotaIni, const QString& NotaFin,
                                   const QString& motivo, bool MostrarExcecao, TTipoEnvioNFCe TipoEnvio);
    bool caixaFechadoCupom(double idCupom);
    TRetornoManager cancelarNoManager(const QString& chave, const QString& justificativa, TTipoEnvioNFCe tipo,
                                      double idCupom);
    void gravarProtocoloCancelamentoCupom(const QString& chave, const QString& protocolo, double idCupom);
    QString inutilizarNoManager(const QString& serie, const QString& numeroInicial, const QString& numeroFinal,
                                const QString& motivo, TTipoEnvioNFCe tipo);
    // Q_Cancelamento_NFCe: CANCELAMENTO_DATA, SITUACAO, CANCELAMENTO_MOTIVO,
    // NUMERO_CUPOM, DATA_EMISSAO, CHAVE_ACESSO, ID_CUPOM; empty without a row.
    QVariantMap abrirCancelamentoCupom(double idCupom);
    // The confirmed cancellation's record, in a transaction left open for the
    // caller's commit; the protocol's block, when there is one, commits it.
    void registrarCancelamentoConfirmado(double idCupom, const QString& data, const QString& motivo,
                                         const QString& usuario, const QString& chaveCupom,
                                         const std::optional<QString>& protocolo);

    // A coupon as a CF-e through the SAT class (cfe_sat.cpp): the send never
    // raises (its failure comes back in descricaoRetorno); the re-send asks
    // the SAT first; the cancellation is recorded as CancelarNFCe's is.
    TRetornoManager EnviarCFeSAT(double id_Cupom, FitaCupom* mmFita, const TFormaEmissao& FormaEmissaoSelecionada,
                                 TTipoEnvioNFCe TipoEnvio);
    bool ReenviarCFe(double idCupom, FitaCupom* mmFita, const TFormaEmissao& FormaEmissaoSelecionada,
                     const QString& UserName, TTipoEnvioNFCe TipoEnvio);
    void CancelarCFe(double id_Cupom, const QString& chave_Acesso, const QString& Justificativa, FitaCupom* mmFita,
                     const QString& UserName, TTipoEnvioNFCe TipoEnvio);
    // The console's own CF-e send, when it has one: the re-send calls it
    // instead of EnviarCFeSAT, with its result record.
    std::function<void(double, FitaCupom*, const TFormaEmissao&, TTipoEnvioNFCe, TRetornoManager&)> envioCFeConsole;

    // Printing, preview and e-mail; files go to the private temporary folder.
    QString ImprimirNFe_NFCeManagerEdoc(const QString& ID_CUPOM, const QString& chave_acesso, TTipoEnvioNFCe TipoEnvio,
                                        const QString& TipoImpressao);
    void ImprimirNFCe(const QString& chave_acesso, FitaCupom* mmFita);
    void PreviewNFCe(const QString& chave_acesso, FitaCupom* mmFita);
    void EnviarEmailNFCe(double idCupom, const QString& Emails, const QString& Chave_Acesso, FitaCupom* mmFita,
                         TTipoEnvioNFCe TipoEnvio);

    // State of the last set-up.
    const QString& ServerURL() const { return serverUrl_; }
    const QString& delimitador() const { return delimitador_; }
    TTipoConexao FtipoConexao = TTipoConexao::tcBDE;
    TOrigemEnvio_Log fOrigemEnvioNota = TOrigemEnvio_Log::oePDV;
    bool exceptionStandBy = false;
    // The last row of Q_Parametros_NFCe_DBE (empty when it returned none).
    const QVariantMap& Q_Parametros_NFCe_DBE() const { return parametrosNFCe_; }

    edoc::manager::ClienteManager& manager() { return *manager_; }

private:
    hostdb::Session& sessao(TTipoConexao tipo) { return tipo == TTipoConexao::tcDBE ? pdv_ : compartilhada_; }
    QVariantMap abreParametrosNFCe(int empresa, double sequencialPdv);
    void validaException(const QString& retorno) const;
    void escreveSituacao(double idCupom, const QString& situacao, const QString& erro);
    QString kindPath(TTipoEnvioNFCe tipo) const;
    // The authorised XML in the manager's own bytes, without its CDATA wrapper.
    QByteArray xmlAutorizadoBruto(const QString& chave, TTipoEnvioNFCe tipo);

    hostdb::Session& compartilhada_;
    hostdb::Session& pdv_;
    QString dbPath_;
    InterfaceConsolePDV padrao_;
    InterfaceConsolePDV* console_;
    std::unique_ptr<edoc::manager::ClienteManager> manager_;
    QString serverUrl_;
    QString delimitador_;
    QVariantMap parametrosNFCe_;
    bool parametrosAbertos_ = false;
    int empresaParametros_ = 0;
    double pdvParametros_ = 0;
    QString pastaXml_;
    QVariantMap cupomAtual_;
    double idCupomAtual_ = -1;
    QVariantMap cancelamentoAtual_;  // the last row of Q_Cancelamento_NFCe
    double idCancelamentoAtual_ = -1;
    // What a cancellation's peer answered: whether it confirmed, its text, and
    // the key and protocol to record (no protocol: none is stored).
    struct Confirmacao {
        bool confirmado = false;
        QString texto;
        QString chave;
        std::optional<QString> protocolo;
    };
    // The cash-closing check, the peer asked by `pedir`, and the record of what
    // it confirmed; failures show the error box and give True (abort).
    bool cancelarConfirmando(double idCupom, FitaCupom* mmFita, const QString& documento, const QString& justificativa,
                             const QString& usuario, const std::function<Confirmacao()>& pedir);
    // The SAT object of one operation, on this engine's connections.
    std::unique_ptr<TSAT> criarSAT(double idCupom);
    // The key's PDF from the address the manager answered, into the private folder.
    QString baixarPdfCupom(const QString& endereco, const QString& chave);
    QString ambienteManager(TTipoEnvioNFCe tipo);
    void estilo(FitaCupom* fita, CorFita cor, bool negrito);
    // `envioIlegivel`: what the red line says instead when the send's own
    // reply could not be read.
    void desfechoEnvio(const TRetornoManager& r, const TFormaEmissao& forma, FitaCupom* mmFita, double idCupom,
                       const QString& autorizado, const QString& chave, TTipoEnvioNFCe tipo,
                       const QString& envioIlegivel = {});
};

}  // namespace edoc::pdv
