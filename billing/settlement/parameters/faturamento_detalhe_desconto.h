#pragma once
// "Parâmetros para o Acerto": the expense and the advances a settlement
// deducts. The rancher's available advances move into the order's work
// table; "&Ok" recalculates the settlement and saves it.

#include "billing/posting/campos_acerto.h"
#include "billing/settlement/parameters/recalculo_acerto.h"
#include "framework/forms/single_form.h"

#include <QVariant>

#include <functional>

class TDataSet;
class TDataSource;
class TDBGrid;
class TF_FaturamentoDetalhe;
class TGroupBox;
class TNumEdit;
class TQuery;
class TSpeedButton;

namespace billing {

// What the dialog uses of the settlement it works on, as the opener passes it.
struct AcertoDoDesconto {
    TQuery* Q_Acerto = nullptr;  // the settlement row: the header's ("C") or the real view's ("R")
    CamposAcerto* campos = nullptr;  // "C": the header's working values
    QVariant ordem, fornecedor, empresa;
    QString ressarcimento_automatico = QStringLiteral("N");
    double numero_lote = 0;
    // The current producer note of the regular settlement: entry note (Null: none) and value.
    QVariant nota_entrada;
    double valor_nota = 0;
    int acerto_pessoa_juridica = 0;  // "R": the regular settlement's, 0 when it is not open
    double valor_incentivo = 0;  // "R": the regular settlement's, 0 when it is not open
    // "R": the view takes the expense, the ICMS advance and the purchase advance.
    std::function<void(double despesa, double icms, double compra)> copiaValores;
    // "R": before the row is saved (the view's posting mode).
    std::function<void()> antesDeGravar;
    // After a save: the advance list of the opener's item dialog.
    std::function<void()> reabreAdiantamentos;
};

// The header's settlement as "C" reads it; the item dialog's current note
// when it is open, else the settlement's first note.
AcertoDoDesconto descontoDoCabecalho(TF_FaturamentoDetalhe* cabecalho);

}  // namespace billing

class TF_FaturamentoDetalheDesconto : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_FaturamentoDetalheDesconto(QWidget* owner = nullptr);

    QString situacao_lote;  // "C" regular settlement (empty: "C"), "R" real settlement
    double V_Valor_Fundesa = 0;
    QString Adiantamento_compra_gado;  // the key of the advance being added
    QString sql_adiantamento;
    // The settlement; when not set, "C" takes the header's.
    billing::AcertoDoDesconto acerto;

    TQuery* Q_Adiantamento;
    TDataSource* DS_Adiantamento;
    TQuery* Q_TempAdiantamentoNotaEntrada;
    TDataSource* DS_TempAdiantamentoNotaEntrada;
    TDBGrid* DBGrid1;  // "Adiantamentos - Ordem de Compra"
    TDBGrid* DBGrid2;  // "Adiantamentos - Nota Fiscal de Entrada"
    TSpeedButton* SpeedButton2;  // "&Adiciona"
    TSpeedButton* SpeedButton3;  // "&Remove"
    TGroupBox* GroupBox3;  // "Parâmetros para o Acerto"
    TNumEdit* NumEdit1;  // "Despesa"
    TNumEdit* NumEdit2;  // "Adiantamento de ICMS"
    TNumEdit* NumEdit3;  // "Adiantamento de Compra"
    TSpeedButton* B_Ok;

    bool confirmado() const { return confirmado_; }

    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;
    void B_SairClick(QObject* Sender) override;
    void Sair1Click(QObject* Sender) override;
    // "&Ok": the recalculation.
    void B_OkClick(QObject* Sender);
    void SpeedButton2Click(QObject* Sender);
    void SpeedButton3Click(QObject* Sender);
    void Q_TempAdiantamentoNotaEntradaBeforePost(TDataSet* DataSet);
    void Q_TempAdiantamentoNotaEntradaAfterPost(TDataSet* DataSet);

private:
    hostdb::Session& sessao();
    void reabre();
    void atualizaTotais();
    void postaTrabalho();
    billing::parametros::EntradaRecalculo entrada() const;
    // Whether the confirmation ran to its end (a "No" leaves the dialog open).
    bool confirmaC();
    bool confirmaR();
    // Advances are available and none was chosen for the note.
    bool semAdiantamentos();
    bool perguntaSemAdiantamentos();
    // The question of an unchosen advance, asked before the settlement is written.
    bool continuaSemAdiantamentos();
    bool confirmado_ = false;
    bool perguntou_ = false;
};

extern TF_FaturamentoDetalheDesconto* F_FaturamentoDetalheDesconto;
