#pragma once
// "Inutilização CTe": voids a range of CT-e numbers of one series for one
// carrier that issues transport documents, at the tax authority through the
// document manager, records the voiding with its protocol and lists the
// carrier's earlier voidings.

#include "framework/forms/detail_grid5.h"

#include <functional>

class TComboBox;
class TDataSource;
class TDBEdit;
class TDBGrid;
class TLabel;
class TNumEdit;
class TQuery;
class TUpdateSQL;

// The component console's own voiding routine (kept, never called here).
using TEventoInutilizacao = std::function<void(double idEntidade, double codigoEmpresa)>;

namespace edoc {
// The manager's reply: protocol, the status word dropped, the rest as text.
struct RetornoInutilizacao {
    QString protocolo;
    QString texto;
};
// Accepted: no "EXCEPTION" (that case), no "REJEICAO" (any case), and "|102|".
bool inutilizacaoAprovada(const QString& retorno);
// The failure text of a refused reply: what follows its second comma.
QString motivoRecusa(const QString& retorno);
RetornoInutilizacao leRetornoInutilizacao(const QString& retorno);
}  // namespace edoc

class TF_Inutilizacao_CTe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_Inutilizacao_CTe(QWidget* owner = nullptr);

    TQuery *Q_inutilizacaoCTe, *Q_Inutilizacoes, *Q_Empresa, *Q_BuscaEntidade;
    TUpdateSQL* U_inutilizacaoCTe;
    TDataSource *DS_inutilizacaoCTe, *DS_Inutilizacoes;
    TDBEdit *edtSerie, *edtFaixaInicial, *edtFaixaFinal, *edtMotivo;
    TComboBox* cbEmpresa;
    TNumEdit* edtEmitente;
    TSpeedButton* sbEmitente;
    TLabel* lblNomeEmitente;
    TDBGrid* grdInutilizacoes;

    QString ServerURL;  // the manager's address, set before the request
    TEventoInutilizacao vInutilizarCTe;

    void fncSetEmitente(double pEmitente);
    void gerenciaChamadaInutilizacao(double id_entidade, double codigoEmpresa);
    void setarProtocolo(const QString& numero_protocolo);
    void setarRetorno(const QString& retorno_edoc);
    void inutiliza();
    void validaException(const QString& retorno);
    void validaRetornoInutilizacao(const QString& retorno);
    void atualizaGrid();
    void setarEmitenteDefault();
    QVariant empresaEscolhida() const;

    void FormShow(QObject* Sender) override;
    void B_GravaClick(QObject* Sender) override;
    void edtEmitenteExit(QObject* Sender);
    void sbEmitenteClick(QObject* Sender);
    void cbEmpresaChange(QObject* Sender);

private:
    void novaLinha();
    void EnviarInutilizacao(const QString& inicial, const QString& final_, const QVariant& empresa,
                            const QString& serie, const QString& motivo);
    [[noreturn]] void recusa(const QString& texto, TMsgDlgType tipo);
    // The approved reply, in the integration log, before the row.
    void registraAprovacao(const QString& retorno);

    double vEmitente = 0;
    QVariant emitentePadrao_;
    QString protocolo_, retorno_;
    QList<QVariant> empresas_;
};
