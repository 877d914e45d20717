#pragma once
// The after-life of an authorised document at the document manager: NF-e
// (and NF-S-e) and CT-e cancelled with the dialog's justification and the
// cancellation written back, the XML of authorised or cancelled documents
// saved into a folder, and their e-mail sent again to each 'FA' address of the
// receiver. No widgets: warnings, errors and log lines go through the console.

#include "edoc/nfe/manager/envio_nfe_manager.h"
#include "framework/routines/edoc_records.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <stdexcept>

namespace hostdb {
class Session;
}
namespace edoc::cte {
class SituacoesCTe;
}

namespace edoc::manager {

class ClienteManager;

// A failure whose message the console shows or logs; the work it belongs to
// was rolled back.
class ErroCancelamento : public std::runtime_error {
public:
    explicit ErroCancelamento(const QString& m) : std::runtime_error(m.toStdString()) {}
    QString mensagem() const { return QString::fromUtf8(what()); }
};

// What the cancellation dialog handed over (`dadosCancelamento`).
struct DadosCancelamento {
    QString justificativa;
    QString motivo = QStringLiteral("D");
    int reimprime = 0;
    int id_recepcao_produto = 0;
    int sequencial_pedido_destino = 0;
    bool confirmado = false;
    // The dialog listed several documents with reader items: reception and
    // destination come from each selection row.
    bool variosDocumentosComLeitor = false;
};

// One row of the console's selection.
struct DocumentoSelecionado {
    double id = 0;
    QString chave;
    QString numero;
    QString serie;
    QString situacao;
    QVariant id_recepcao_produto;  // the row's, edited by the dialog
    QVariant sequencial_pedido_destino;
    QString destinatario;  // e-mail re-send: the receiver's name and entity
    double id_entidade = 0;
};

struct ConsoleCancelamento {
    std::function<void(const QString&, CorLog)> log;
    std::function<void(const QString&)> aviso;  // a warning box
    std::function<void(const QString&)> erro;  // an error box
    // The outcome at the manager (`consultarNFe`, `consultarCTe`).
    std::function<void(const QString& chave, TRetornoManager&, double id)> consultarNFe;
    std::function<void(const QString& chave, TRetornoManager&, double id)> consultarCTe;
    // After a committed NF-e cancellation: the payment checkout's own cancel.
    std::function<void(double id)> cancelarSupplierPay;
    std::function<void()> habilitarBotoes;
    // The stored cancellation event in a CT-e consult's reply.
    std::function<QString(const QString&)> extrairXmlEventoCTe;
    // A live MDF-e carries the note (id_cte 0) or the CT-e (id_nota_fiscal 0); `descricao` its situation.
    std::function<bool(double id_nota_fiscal, double id_cte, QString* descricao)> possuiMDFeAtivo;
    QString delimitador = QStringLiteral("|");
    // The company's manager group and CNPJ, its city (NF-S-e) and whether it uses NF-e.
    QString grupo;
    QString cnpj;
    QString cidade;
    bool utilizaNFe = true;
};

// Whether `chave` is an access key (44 digits): the only name an export file takes.
bool chaveValida(const QString& chave);
// `conteudo` written to `arquivo` whole or not at all.
void gravaArquivoInteiro(const QString& arquivo, const QByteArray& conteudo);
// A form value as the manager decodes it.
QString codificaCampo(const QString& valor);

class CancelamentoManager {
public:
    CancelamentoManager(hostdb::Session& s, ClienteManager& manager, edoc::cte::SituacoesCTe& situacoesCTe,
                        ConsoleCancelamento console);

    DadosCancelamento dados;
    // The settings the console refreshes before each use; the object itself stays.
    ConsoleCancelamento& console() { return console_; }
    QString mensagemCancelamento;  // the last NF-e reply's message
    QString mensagemCancelamentoCTe;  // the last CT-e reply's message

    // NF-e (and NF-S-e with `nfse`): the checks, 'P' committed by itself, the
    // database cancellation and the request in one transaction, committed
    // only when the manager answers it cancelled. A refusal or a failure
    // consults the note and writes 'A' back while it is still authorised.
    void cancelarNFe(const DocumentoSelecionado& nota, bool nfse);
    TRetornoManager validaRetornoCancelamento(const QString& retorno, const QString& chave, double id);
    void setarSituacaoNFeCancelada(const QString& chave, const QString& protocolo, const QString& data, double id);
    QString buscarXmlCancelamento(const QString& chave);
    void cancelarNFeBanco(double id, const QVariant& data, const DocumentoSelecionado* linha);

    // CT-e: the same road with the CT-e's checks and its status reply.
    void cancelarCTe(double id_cte);
    QString validaRetornoCancelamentoCTe(const QString& retorno, double id_cte);
    void setarSituacaoCTeCancelado(const QString& chave, const QString& tipo, double id_cte);
    QString buscarXmlCancelamentoCTe(const QString& chave);
    void cancelarCTeBanco(double id_cte, const QString& data);

    // "<caminho>/<chave>.xml" (NF-S-e: "<caminho>/<numero>.xml").
    void exportarXmlNFe(const DocumentoSelecionado& nota, const QString& caminho, bool nfse);
    void exportarXmlCTe(const QString& chave, const QString& caminho);

    // One request per 'FA' address of the entity; the first failure skips the rest.
    void enviarEmailNFe(const QString& chave, const QString& destinatario, const QString& numero, double id_entidade);
    void enviarEmailCTe(const QString& chave, const QString& destinatario, const QString& numero, double id_entidade);

    // The 'FA' addresses of an entity.
    QStringList emails(double id_entidade);

private:
    void log(const QString& t, CorLog c = CorLog::Preto) const;
    void aviso(const QString& t) const;
    void justificativaPadrao(const QString& sql, double id);
    // 'A' written back when the manager still has the note authorised.
    void reverterAutorizada(const QString& chave, double id, bool cte);
    void enviarEmail(const char* rota, const QString& assunto, const QString& texto, const QString& chave,
                     const QString& destinatario, const QString& numero, double id_entidade, const QString& vazio,
                     const QString& sufixo);

    hostdb::Session& s_;
    ClienteManager& manager_;
    edoc::cte::SituacoesCTe& situacoesCTe_;
    ConsoleCancelamento console_;
};

}  // namespace edoc::manager
