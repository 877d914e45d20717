#pragma once
// The NF-e, CT-e and MDF-e components: each holds its settings (from an INI
// file of ours: environment, endpoints per state and service, contingency
// endpoints, folders, time-out; never a secret), opens the company's A1
// certificate, signs and talks SOAP 1.2 over HTTPS to the authority with the
// certificate as client certificate.
//
// INI layout:
//   [Geral]  Ambiente=1|2 (production, homologation), TimeOut=ms,
//            DiretorioLog, DiretorioLogErro, DiretorioXmlDestinatario,
//            DiretorioEsquemas, DiretorioTemplates, DiretorioTemporario,
//            AutoridadesConfiaveis=PEM file of extra trusted authorities,
//            ValidarEsquemaAntesEnvio=true|false (schemas of DiretorioEsquemas)
//   [Homologacao] / [Producao] / [HomologacaoContingencia] / [ProducaoContingencia]
//            <UF>.<Servico>=https URL, e.g. SP.NFeStatusServico4=https://...
//            (the national environment's services under the state "AN")

#include "dfe/certificado.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSslCertificate>
#include <QString>

#include <functional>
#include <stdexcept>

class QSettings;

namespace dfe {

enum TAmbiente { akProducao = 1, akHomologacao = 2 };
// The operating mode: normal, or a contingency service of the state, whose
// endpoints are the INI's contingency sections. Each component names its own
// modes (the MDF-e component has only these two).
enum TModoOperacao { moNormal = 0, moContingencia = 1 };

// A failed call: one text naming the service and the endpoint.
class DfeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A document or event outside its schema, refused before it was sent.
class EsquemaError : public DfeError {
public:
    using DfeError::DfeError;
};

// Decrypts the stored certificate password; the component keeps it as stored.
using DecifradorSenha = std::function<QString(const QString& armazenada)>;

class TspdComponente {
public:
    virtual ~TspdComponente() = default;

    // Reads the file; a missing or unreadable file throws.
    void LoadConfig(const QString& arquivo);

    bool AtualizarArquivoServidores = false;
    QString CNPJ;
    QString UF;
    QString CaminhoCertificado;
    QString SenhaCertificado;  // as stored (encrypted)
    TAmbiente Ambiente = akHomologacao;
    int ModoOperacao = moNormal;  // the component's own mode numbers
    int TimeOut = 0;  // ms; 0 takes the transport's default
    QString DiretorioLog;
    QString DiretorioLogErro;
    QString DiretorioXmlDestinatario;
    QString DiretorioEsquemas;
    // Every document and event is checked against its schema before it is
    // sent (the schemas want the signature, so the signed text is checked);
    // one that fails throws DfeError with the first message and nothing is
    // sent. Without DiretorioEsquemas nothing is checked (said once in the log).
    bool ValidarEsquemaAntesEnvio = true;
    QString DiretorioTemplates;
    QString DiretorioTemporario;
    QList<QSslCertificate> AutoridadesConfiaveis;

    void setDecifradorSenha(DecifradorSenha d) { decifrador_ = std::move(d); }
    // The time the component stamps on what it builds itself (the system's by default).
    void setRelogio(std::function<QDateTime()> r) { relogio_ = std::move(r); }
    // The end of the certificate's validity (opens it).
    QDateTime VencimentoCertificado();
    // The endpoint of a service for the state, environment and mode; empty when none.
    QString endereco(const QString& servico) const;
    QString arquivoConfig() const { return arquivoConfig_; }

protected:
    // The [Geral] settings of a component's own, read after the common ones.
    virtual void lerConfig(QSettings&) {}
    // Signs `elemento` of the XML with the certificate.
    QString assinar(const QString& xml, const QString& elemento);
    // Posts the message and answers the result element; failures throw DfeError.
    QString chamar(const QString& servico, const QByteArray& mensagem, const QString& elementoDados,
                   const QString& namespaceWsdl, const QByteArray& cabecalho = {});
    // The same to the service of another state (`uf`, "AN" the national environment).
    QString chamarEm(const QString& uf, bool contingencia, const QString& servico, const QByteArray& mensagem,
                     const QString& elementoDados, const QString& namespaceWsdl, const QByteArray& cabecalho = {});
    // Whether the mode's services are those of the contingency sections.
    virtual bool emContingencia() const { return ModoOperacao != moNormal; }
    QDateTime agora() const { return relogio_ ? relogio_() : QDateTime::currentDateTime(); }
    const CertificadoA1& certificado();
    QString codigoUF() const;  // IBGE code of UF, empty when unknown
    QByteArray tpAmb() const { return QByteArray::number(int(Ambiente)); }
    // The schema check of a message about to be sent; `documento` names it in the error.
    void confereEsquema(const QByteArray& xml, const QString& documento);

private:
    QMap<QString, QString> enderecos_;  // "<Secao>/<UF>.<Servico>"
    QString arquivoConfig_;
    DecifradorSenha decifrador_;
    std::function<QDateTime()> relogio_;
    CertificadoA1 certificado_;
    QString certificadoDe_;  // path and stored password it was opened with
    bool avisouSemEsquemas_ = false;
};

class TspdNFe : public TspdComponente {
public:
    // SVC-AN and SVC-RS are the contingency sections' services; in EPEC the
    // state's own services stay and the events go to the national environment.
    enum TModoOperacaoNFe { moNormal = 0, moSVCAN = 1, moSVCRS = 2, moEPEC = 3 };
    // retConsStatServ of NFeStatusServico4.
    QString StatusDoServico();
    // Every infNFe of the text (one NFe or several one after the other) signed.
    QString AssinarNota(const QString& aXmlNota);
    // Sends the signed notes (NFe elements one after the other) as the lot
    // to NFeAutorizacao4 (asynchronous); the retEnviNFe answer. The notes are
    // kept by their keys until their receipt is read.
    // In EPEC, unless `aIgnorarModo`, each note's EPEC event (110140) goes
    // signed instead to the national environment's NFeRecepcaoEvento4 (state
    // "AN"), 20 a lot; the answer is then a lot received (103) whose receipt
    // the component answers itself: one protocol a note, 124 with "EPEC
    // RECEBIDO" for a registered event (the note left as key + "-nfe.xml",
    // the event as key + "-epec.xml"), else the refusal's status and reason.
    QString EnviarNF(const QString& aNumLote, const QString& aXmlNotas, bool aIgnorarModo = false);
    // retConsReciNFe of NFeRetAutorizacao4. For every protocol of a kept note
    // that the authority authorised or denied, key + "-nfe.xml" (the note and
    // its protocol, nfeProc) is written to DiretorioXmlDestinatario.
    QString ConsultarRecibo(const QString& aNumRecibo);
    // retConsSitNFe of NFeConsultaProtocolo4 for one access key.
    QString ConsultarNF(const QString& aChave);
    // The cancellation event (110111) of an authorised note, signed, sent to
    // NFeRecepcaoEvento4; the retEnvEvento answer. `aDataHoraEvento` has no
    // zone: `aFusoHorario` ("-04:00") is appended. An event the authority
    // registers (135, 136, 155) is left as key + "-caneve.xml" (procEventoNFe)
    // in DiretorioXmlDestinatario.
    QString CancelarNFeEvento(const QString& aNotaID, const QString& aNumProtocolo, const QString& aJustificativa,
                              const QString& aDataHoraEvento, int aSequenciaEvento, const QString& aFusoHorario,
                              const QString& aIdLote);
    // The voiding of a number range, signed, sent to NFeInutilizacao4; the
    // retInutNFe answer. `aId` is unused (the component builds the Id).
    QString InutilizarNF(const QString& aId, const QString& aAno, const QString& aCNPJ, const QString& aModelo,
                         const QString& aSerie, const QString& aNFIni, const QString& aNFFin,
                         const QString& aJustificativa);

protected:
    bool emContingencia() const override { return ModoOperacao == moSVCAN || ModoOperacao == moSVCRS; }

private:
    QString enviarEPEC(const QString& aNumLote, const QList<QByteArray>& notas);

    QMap<QString, QByteArray> enviadas_;  // key -> signed NFe
    QMap<QString, QByteArray> recibosEPEC_;  // receipt -> its answer (retConsReciNFe)
    int lotesEPEC_ = 0;
};

class TspdCTe : public TspdComponente {
public:
    enum TModoOperacaoCTe { moNormal = 0, moFSDA = 1, moSVCRS = 2, moSVCSP = 3, moEPEC = 4, moNFF = 5 };
    // retConsStatServCTe of CTeStatusServicoV4.
    QString StatusDoServico();
    QString AssinarCTe(const QString& aXmlCTe);
    // The cancellation event (110111) of an authorised CT-e, signed, sent to
    // CTeRecepcaoEventoV4; the retEventoCTe answer. `aDataHoraEvento` carries its zone.
    QString CancelarCTEvento(const QString& aChaveCTe, const QString& aNumProtocolo, const QString& aJustificativa,
                             const QString& aDataHoraEvento, const QString& aSequenciaEvento);
    QString AssinarCT(const QString& aXmlCTe) { return AssinarCTe(aXmlCTe); }
    // retCTe of CTeRecepcaoSincV4: the signed CTe goes GZip-compressed in
    // Base64. An authorised CT-e (protocol 100, 150) is written as key +
    // "-cte.xml" (the CT-e and its protocol, cteProc) to DiretorioXmlTomadorServico.
    QString EnviarCTSincrono(const QString& aXmlCTe);
    // retConsSitCTe of CTeConsultaV4 for one access key.
    QString ConsultarCT(const QString& aChave);

    QString DiretorioXmlTomadorServico;  // INI [Geral] DiretorioXmlTomadorServico

protected:
    void lerConfig(QSettings& ini) override;
};

class TspdMDFe : public TspdComponente {
public:
    // retConsStatServMDFe of MDFeStatusServico.
    QString StatusDoServicoMDFe();
    QString AssinarMDFe(const QString& aXmlMDFe);
    // retMDFe of MDFeRecepcaoSinc: the signed MDFe goes GZip-compressed in
    // Base64. An authorised MDF-e (protocol 100) is written as key +
    // "-mdfe.xml" (the MDF-e and its protocol, mdfeProc) to DiretorioXmlDestinatario.
    QString EnviarMDFeSincrono(const QString& aXmlMDFe);
    // retConsSitMDFe of MDFeConsulta for one access key.
    QString ConsultarMDFe(const QString& aChaveMDFe);
    // The cancellation (110111) and closing (110112) events, signed, sent to
    // MDFeRecepcaoEvento; the retEventoMDFe answer. `aDHEvento` has no zone:
    // `aFusoHorario` ("-03:00") is appended; an empty sequence is 1.
    QString CancelarMDFe(const QString& aChaveMDFe, const QString& aNumProtocolo, const QString& aJustificativa,
                         const QString& aDHEvento, const QString& aSequenciaEvento, const QString& aFusoHorario);
    // `aDataEncerramento` "yyyy-mm-dd" (or "dd/mm/yyyy"); `aEncPorTerceiro`
    // not empty adds the third party's flag.
    QString EncerrarMDFe(const QString& aChaveMDFe, const QString& aNumProtocolo, const QString& aDHEvento,
                         const QString& aSequenciaEvento, const QString& aDataEncerramento,
                         const QString& aCodUFEncerramento, const QString& aCodMunicipioEncerramento,
                         const QString& aFusoHorario, const QString& aEncPorTerceiro);
    // The driver inclusion event (110114) of an authorised MDF-e; the CPF
    // as digits.
    QString IncluirCondutorMDFe(const QString& aChaveMDFe, const QString& aDHEvento, const QString& aSequenciaEvento,
                                const QString& aNomeCondutor, const QString& aCPFCondutor, const QString& aFusoHorario);

private:
    QString evento(const QByteArray& chave, const QByteArray& tipo, const QString& aSequenciaEvento,
                   const QString& aDHEvento, const QString& aFusoHorario, const QByteArray& detalhe);
};

}  // namespace dfe
