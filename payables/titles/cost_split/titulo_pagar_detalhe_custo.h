#pragma once
// "Distribuição Financeira": the cost split page of the payable-title editor
// (its rows, totals, buttons and apportionment table) and the dialog that
// edits one row of it.

#include "framework/forms/detail_grid2.h"

#include <QObject>
#include <QString>

class QLabel;
class TColumn;
class TDataSource;
class TDBEdit;
class TDBGrid;
class TDBMemo;
class TDataSet;
class TEdit;
class TF_Titulo_Pagar_Detalhe;
class TGroupBox;
class TLabel;
class TPanel;
class TQuery;
class TTabSheet;
class TUpdateSQL;

namespace payables {
enum class AcaoDistribuicao;
struct Recusa;
// Shows a refusal in the message box of its kind.
void MostraRecusa(const Recusa& r);
}

class TF_Titulo_Pagar_Detalhe_Custo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Titulo_Pagar_Detalhe_Custo(TF_Titulo_Pagar_Detalhe* editor, TDataSource* custo, TDataSource* total);

    TLabel* DBText13;  // "Distribuído"
    TLabel* DBText12;  // "A Distribuir"
    TDBEdit* DBEdit1;
    TGroupBox* GroupBox1;
    TDBEdit* DBEdit2;
    TSpeedButton* b_objeto;
    TDBEdit* DBText1;
    TLabel* Label_Empenho;
    TDBEdit* DBEdit3;
    TSpeedButton* b_empenho;
    TDBEdit* DBText2;
    TLabel* L_Conta_Contabil;
    TDBMemo* DBMemo1;
    TPanel* Panelhistorico;
    TDBEdit* DBEdit4;
    TSpeedButton* btn_historico;
    TDBEdit* DBText4;

    int plano_contas_unificado = 0;

    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;
    void B_GravaClick(QObject* Sender) override;
    void verifica_conta_contabil(const QVariant& codigoEmpenho);
    // The totals of the title, as the page shows them.
    void MostraTotais(const QString& distribuido, const QString& aDistribuir);
    void DBEdit3Exit(QObject* Sender);
    void DBEdit2Exit(QObject* Sender);
    void DBEdit4Exit(QObject* Sender);
    void b_objetoClick(QObject* Sender);
    void b_empenhoClick(QObject* Sender);
    void btn_historicoClick(QObject* Sender);

private:
    TQuery* custo() const;
    TDataSet* titulo() const;
    bool unificado() const { return plano_contas_unificado == 1; }
    void objetoEditavel(bool on);
    TF_Titulo_Pagar_Detalhe* editor_;
    int possuiObjetoCusto_ = 0;
};

namespace payables {

// The page's datasets, controls and handlers, built into the editor's page.
class PaginaCusto : public QObject {
    Q_OBJECT
public:
    PaginaCusto(TF_Titulo_Pagar_Detalhe* editor, TTabSheet* pagina);

    TQuery* Q_Custo_Titulo_Pagar;
    TUpdateSQL* Upd_Custo_Titulo_Pagar;
    TDataSource* DS_Custo_Titulo_Pagar;
    TQuery* Q_Total_Custo;
    TDataSource* DS_Total_Custo;
    TDBGrid* DBGrid2;
    TColumn* ColunaEmpenho = nullptr;
    TLabel* L_ValorTitulo;
    TLabel* L_Distribuido;
    TLabel* L_ADistribuir;
    TSpeedButton* b_adiciona;
    TSpeedButton* b_modifica;
    TSpeedButton* b_exclui;
    TPanel* Panel12;
    TEdit* Edit2;
    TSpeedButton* SpeedButton4;
    TSpeedButton* SpeedButton5;
    TLabel* Label44;
    TF_Titulo_Pagar_Detalhe_Custo* F_Titulo_Pagar_Detalhe_Custo;

    // Opens the title's rows and totals.
    void Abre();
    void ReabreTotal();
    bool TemLinhas() const;
    // The editor's operations over the split.
    void GeraCustoTituloPagar();
    // False (after the message) when a title that must be split is not split to the cent.
    bool Verifica_Rateio();
    // Whether the user may do it; shows the refusal.
    bool VerificaPermissaoDistribuicao(AcaoDistribuicao acao);

    void b_adicionaClick(QObject* Sender);
    void b_modificaClick(QObject* Sender);
    void b_excluiClick(QObject* Sender);
    void SpeedButton4Click(QObject* Sender);
    void SpeedButton5Click(QObject* Sender);

private:
    TDataSet* titulo() const;
    bool devolucao() const;
    QVariant chave() const;
    bool valorMudou() const;
    void totais();
    TF_Titulo_Pagar_Detalhe* editor_;
};

}  // namespace payables
