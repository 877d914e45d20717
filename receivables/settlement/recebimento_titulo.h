#pragma once
// "Liquidação de Títulos": open titles gathered by key, number, client,
// period, bank number or representative, settled by the typed settlement type
// ("&Baixar"); the settlements of a period listed, cancelled, a title taken
// out of a bank movement, a line's accounts changed ("Títulos Liquidados").
// The dialogs read and change the screen's datasets through
// F_Recebimento_Titulo while it is open.

#include "framework/forms/single_form.h"

#include <QDate>
#include <QString>
#include <QVariant>

class TComboBox;
class TDataSet;
class TDataSource;
class TDateEdit;
class TDBGrid;
class TDBLookupComboBox;
class TEdit;
class TLabel;
class TPageControl;
class TQuery;
class TTabSheet;
class TUpdateSQL;

class TF_Recebimento_Titulo : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo(QWidget* owner = nullptr);
    ~TF_Recebimento_Titulo() override;

    TPageControl* PageControl1;
    TTabSheet* TabSheet1;  // "Títulos Pendentes"
    TTabSheet* TabSheet2;  // "Títulos Liquidados"

    TDBLookupComboBox* DBLookupComboBox1;  // "&Local"
    TDBLookupComboBox* DBLookupComboBox3;  // "&Empresa"
    TDateEdit* DataBase;
    TComboBox* ComboBox1;  // "&Critério"
    TEdit* Edit1;  // key
    TEdit* Edit4;  // title number or bank number
    TEdit* Edit2;  // client or representative
    TSpeedButton* b_cliente;
    TLabel* Label2;
    TEdit* Edit_Mes;
    TLabel* Label_Mes;
    TDateEdit* DateEdit1;
    TDateEdit* DateEdit2;
    TSpeedButton* b_executa;
    TEdit* Edit3;  // settlement type
    TSpeedButton* b_tipobaixa;
    TLabel* Label4;
    TSpeedButton* b_detalhes;
    TSpeedButton* b_baixar;
    TDBGrid* DBGrid3;

    TDateEdit* AdrockDateTimeEdit1;
    TDateEdit* AdrockDateTimeEdit2;
    TDBLookupComboBox* DBLookupComboBox2;
    TSpeedButton* SpeedButton1;
    TSpeedButton* b_cancelar;
    TSpeedButton* B_Imprime;
    TDBGrid* DBGrid1;
    TSpeedButton* SpeedButton2;
    TSpeedButton* b_modifica;
    TDBGrid* DBGrid2;
    TLabel* Label_ValorTotal;
    TLabel* Label_Quantidade;

    TQuery* Q_Local;
    TQuery* Q_Empresa;
    TQuery* Q_Titulo_Aberto;
    TQuery* Q_Recebimento_Titulo;
    TUpdateSQL* Upd_Recebimento_Titulo;
    TUpdateSQL* Upd_Recebimento_Titulo2;
    TUpdateSQL* Upd_Recebimento_Titulo3;
    TUpdateSQL* Upd_Recebimento_Titulo4;
    TQuery* Q_Tipo_Baixa;
    TQuery* Q_Baixa;
    TQuery* Q_Recebimento;
    TQuery* Q_Recebimento_Titulo_Cheque;
    TQuery* Q_Recebimento_Fatura;
    TQuery* Q_Recebimento_Conversao;
    // The cheques of the receipt by cheques (those above :ultima_sequence of the base date).
    TQuery* Q_Cheque_Pre;
    TUpdateSQL* UpdateSQL3;
    TDataSource* DS_Cheque_Pre;
    TDataSource* DS_Local;
    TDataSource* DS_Empresa;
    TDataSource* DS_Titulo_Aberto;
    TDataSource* DS_Recebimento_Titulo;
    TDataSource* DS_Tipo_Baixa;
    TDataSource* DS_Baixa;
    TDataSource* DS_Detalhe;

    QString v_tipo_baixa;
    double v_total_cheques_inserido = 0;
    // Keys drawn for this receipt's new cheques: Cancel deletes only these.
    QVariantList cheques_novos;
    int permite_cancelar = 0;
    bool devolucao = false;
    bool devolucao_integral = false;
    // Return mode: the open-title query of the returns process, used instead
    // of the design one (EMPRESA, LOCAL, DATA_BASE; client and month appended).
    QString sql_devolucao;

    // The local company: the open title's in return mode, else "&Local"'s.
    QVariant EmpresaLocal() const;
    // Re-runs the open-title list with the current criterion.
    void Reativa_Sql(QObject* Sender);

    void FormShow(QObject* Sender) override;
    void ComboBox1Change(QObject* Sender);
    void Edit1Exit(QObject* Sender);
    void Edit4Exit(QObject* Sender);
    void Edit2Exit(QObject* Sender);
    void b_clienteClick(QObject* Sender);
    void b_executaClick(QObject* Sender);
    // False (after its message) when the type may not be used.
    bool Edit3Exit(QObject* Sender);
    void b_tipobaixaClick(QObject* Sender);
    void b_detalhesClick(QObject* Sender);
    void b_baixarClick(QObject* Sender);
    void DataBaseEnter(QObject* Sender);
    void DataBaseExit(QObject* Sender);
    void PageControl1Change(QObject* Sender);
    void SpeedButton1Click(QObject* Sender);
    void b_cancelarClick(QObject* Sender);
    void SpeedButton2Click(QObject* Sender);
    void b_modificaClick(QObject* Sender);
    void Q_Recebimento_TituloBeforePost(TDataSet* DataSet);
    void Q_Cheque_PreBeforeInsert(TDataSet* DataSet);
    void Q_Cheque_PreAfterInsert(TDataSet* DataSet);
    void Q_Cheque_PreBeforePost(TDataSet* DataSet);
    // The promissory notes of the conversion of the settled row.
    void B_ImprimeClick(QObject* Sender);

    // Opens the work rows' query over the design text with a line appended.
    void AbreLinhasTrabalho(const QString& linha);

private:
    void abreTitulos(const QString& linha);
    void acrescentaChave(const QVariant& chave, TEdit* edit);
    void baixaFatura();
    void baixaBanco();
    void baixaCheque();
    // The default work rows of the marked titles (or the current one), the
    // work-row view opened over them; the total of their net values.
    double entregaLinhas();
    // Shows a hand-over dialog modally, releases it and gives the work-row
    // view its design text back.
    void mostraDialogo(TForm* f);
    void baixaConversao();
    void Q_Titulo_AbertoAfterOpen(TDataSet* DataSet);
    void Q_BaixaAfterOpen(TDataSet* DataSet);
    void Q_BaixaAfterScroll(TDataSet* DataSet);
    TQuery* detalheAtual() const;
    QVariant valorBaixa(const char* campo) const;

    QString sql_anterior;
    QString sql_anterior_titulo;
    QString sql_anterior_cheque;
    QString clausula_in_titulo;
    QDate v_data_base;
};

extern TF_Recebimento_Titulo* F_Recebimento_Titulo;
