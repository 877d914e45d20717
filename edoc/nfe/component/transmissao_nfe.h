#pragma once
// The NF-e batch through the NF-e component: the selected notes put in
// processing and checked, their TX2 joined, converted, signed and sent, the
// receipt queried and every protocol applied to its note.

#include "edoc/nfe/component/notas_nfe.h"
#include "framework/routines/edoc_records.h"

#include <QString>
#include <QStringList>

#include <data/dataset.h>

#include <functional>
#include <vector>

namespace edoc::nfe {

// What the console relies on of the NF-e component.
class ComponenteNFe {
public:
    virtual ~ComponenteNFe() = default;
    // The batch TX2 as the authority's XML of the layout version ("pl_009").
    virtual QString ConverterLoteParaXml(const QString& tx2, const QString& versao) = 0;
    virtual QString AssinarNota(const QString& xml) = 0;
    // The send return text (its receipt number and status).
    virtual QString EnviarNF(const QString& lote, const QString& xml) = 0;
    virtual QString ConsultarRecibo(const QString& recibo) = 0;
    // The authority's situation of one note by its access key.
    virtual QString ConsultarNF(const QString& chave) {
        throw ErroTransmissao(QStringLiteral("Consulta da NF-e ") + chave + QStringLiteral(" não disponível"));
    }
    // Where the component leaves each authorised note as key + "-nfe.xml".
    virtual QString DiretorioXmlDestinatario() const = 0;
};

// A row of the selection.
struct NotaSelecionada {
    double id_nota_fiscal = 0;
    int tipo_documento = 1;  // 1 outgoing, 0 incoming
    int forma_emissao = 1;
    QString numero_documento;
    QString chave_acesso;
};

struct FormaEmissao {
    int codigo = 1;
    QString descricao;
};

enum class CorLog { Preto, Vermelho, Verde };

// The console's side of a send.
struct ConsoleNFe {
    std::function<void(const QString&, CorLog)> log;
    // The note's TX2 (raises on a failed check or a missing key).
    std::function<QStringList(double id)> montarTX2;
    std::function<FormaEmissao()> modoAtual;
    // Stores the mode on the note.
    std::function<void(double id, const FormaEmissao&)> gravarModo;
    // Refreshes number, series and key of the selected notes.
    std::function<void(std::vector<NotaSelecionada>&)> atualizarSelecao;
    // Writes an applied return to the log with its label.
    std::function<void(const TRetornoManager&, const QString& rotulo)> registrarRetorno;
    // Applies a cancellation return; without it the return is logged red.
    std::function<void(const TRetornoManager&)> cancelar;
    // Raises an exception text inside an answer.
    std::function<void(const QString&)> validaException;
};

// The mixed selection of the purchase-order tab, refused before any write.
class ErroSelecao : public ErroTransmissao {
public:
    using ErroTransmissao::ErroTransmissao;
};

// The component refused the lot before anything was sent (a required field
// without value, a document outside its schema): the notes keep their
// situation and the console shows it as the component's error.
class RecusaComponente : public ErroTransmissao {
public:
    using ErroTransmissao::ErroTransmissao;
};

// A check that already logged why and put the note back in typing: the send
// ends without a dialog.
class EnvioInterrompido : public ErroTransmissao {
public:
    using ErroTransmissao::ErroTransmissao;
};

// The return normalised for a note: key parts, EPEC mark, situation letter
// and description; `sefaz.situacao` holds the numeric status. `saida` is
// filled as far as it got when it raises.
void montarRetornoDocumento(const TRetornoManager& sefaz, double id,
                            const std::function<QString(const QString&)>& descricaoSituacao, TRetornoManager& saida);

class TransmissaoNFe {
public:
    TransmissaoNFe(hostdb::Session& s, ComponenteNFe& componente, ConsoleNFe console);

    // Refused before any write: an outgoing and an incoming note together on
    // the purchase-order tab.
    static bool selecaoMista(const std::vector<NotaSelecionada>& selecao);

    TRetornoManager enviarLoteNFe(std::vector<NotaSelecionada> selecao, bool abaOrdemCompra);
    TRetornoManager enviarNFeUnica(const QString& id);
    // `saida` is handed back also when it raises.
    void processarRetornoManager(double id, const TRetornoManager& sefaz, const QString& modo, TRetornoManager& saida);
    void aplicarRetornoNFe(const TRetornoManager& retorno, bool reenviar);

    // The stored XML (arquivo_nfe) of the notes from the dataset's current row
    // to its end sent as one lot; each protocol applied to the note of its key
    // (id_nota_fiscal, chave_acesso). A lot not received (status other than
    // 103) ends silently; failures raise ErroTransmissao.
    void enviar_nfeEpec_completo(TDataSet& notas);

    NotasNFe& notas() { return notas_; }

private:
    QString xmlDoDestinatario(const QString& chave) const;
    QString envia(const QString& tx2);
    void log(const QString& texto, CorLog cor = CorLog::Preto) const;

    ComponenteNFe& componente_;
    ConsoleNFe console_;
    NotasNFe notas_;
};

}  // namespace edoc::nfe
