#pragma once
// "Título a Pagar": the payable titles of the companies the user may see, by
// state, with the search, the editor on a title, deletion, the listing and
// the cheque request. Other screens drive it unshown to insert a title.

#include "framework/forms/entry_grid2.h"

#include <QPrinter>

class TCheckBox;
class TComboBox;
class TDataSet;
class TDataSource;
class TDBGrid;
class TDBLookupComboBox;
class TEdit;
class TF_Titulo_Pagar_Detalhe;
class TF_Titulo_Pagar_DataPagamento;
class TQuery;
class TUpdateSQL;
class QRadioButton;
struct TCellStyle;

class TF_Titulo_Pagar : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar(QWidget* owner = nullptr);
    ~TF_Titulo_Pagar() override;

    TQuery* Q_TituloPagar;
    TDataSource* DS_TituloPagar;
    TUpdateSQL* UpdateTituloPagar;
    TQuery* Q_Empresa;
    TDataSource* DS_Empresa;
    TQuery* Q_BloqueiaAlteracaoTitulo;
    TDBLookupComboBox* Combo_Empresa;
    TCheckBox* CheckBox_Abertos;
    TCheckBox* CheckBox_Liquidados;
    TCheckBox* CheckBox_Vencidos;
    TCheckBox* CheckBox_PagFor;
    TComboBox* ComboBox1;  // search field
    TComboBox* ComboBox2;  // operator
    QRadioButton* RB_Maiusculas;
    QRadioButton* RB_Minusculas;
    QRadioButton* RB_Identico;
    TEdit* Word_Search;
    TSpeedButton* B_Pesquisa;
    TSpeedButton* B_Recibo;
    TSpeedButton* b_solicitacao;
    TDBGrid* DBGrid1;
    TF_Titulo_Pagar_Detalhe* Detalhe;
    // The payment receipts and their date.
    TF_Titulo_Pagar_DataPagamento* DataPagamento;

    // Public fields other screens drive the list through.
    QString sql_titulo_pagar;
    QString v_origem = "O";
    bool titulo = false;
    int utiliza_devolucao = 0;
    QVariant v_EmpresaDevolucao, v_ClienteDevolucao;
    double v_ValorDevolucao = 0;
    bool v_CadastroContrato = false;
    double v_ValorContrato = 0;
    bool vCapitalGiro = false;

    // The printer of the cheque request (through the printer dialog).
    QPrinter Printer;

    bool habilitarDataEmissao(TDataSet* dataSet);
    // After a change or deletion commits: KARVO.LOG_KARVO when auditing is on.
    void Registra_Log_Karvo(QString& log, const QString& action, const QString& form);

    void FormShow(QObject* Sender) override;
    void B_NovoClick(QObject* Sender);
    void B_AlteraClick(QObject* Sender) override;
    void B_ExcluiClick(QObject* Sender) override;
    void B_PrintClick(QObject* Sender) override;
    // Puts the "PagFor" column back to its width.
    void DBGrid1MouseUp();
    void B_PesquisaClick(QObject* Sender);
    void b_solicitacaoClick(QObject* Sender);
    void Combo_EmpresaCloseUp(QObject* Sender);
    void ComboBox1Change(QObject* Sender);
    void DBGrid1DrawColumnCell(QObject* Sender, int Row, TColumn* Column, unsigned State, TCellStyle& Style);

    void Q_TituloPagarBeforeOpen(TDataSet* DataSet);
    void Q_TituloPagarAfterOpen(TDataSet* DataSet);
    void Q_TituloPagarAfterInsert(TDataSet* DataSet);
    void Q_TituloPagarBeforePost(TDataSet* DataSet);
    void Q_TituloPagarAfterPost(TDataSet* DataSet);
    void Q_TituloPagarAfterEdit(TDataSet* DataSet);
    void Q_TituloPagarBeforeDelete(TDataSet* DataSet);

    // The keys of the grid's selected rows.
    QList<qint64> ChavesSelecionadas();

private:
    void parametrosPesquisa();
    // Shows the message of a search value that does not convert.
    bool valorValido();
    QVariant chaveExcluida_;
    bool pagforLigado_ = false;
};

extern TF_Titulo_Pagar* F_Titulo_Pagar;

namespace report {
class DataPipeline;
class Document;
}  // namespace report
// The cheque request laid out over the rows of its query.
void MontaSolicitacaoCheque(report::Document& documento, report::DataPipeline& dados);
