#pragma once
// "Detalhes Recebimento" of a conversion: the titles being settled (origin)
// and the new titles that replace them (destination, promissory notes 'NPR'
// by default); OK records the conversion once the new titles add up to the
// origin's gross total. The settlement lives on F_Recebimento_Titulo.

#include "framework/forms/filter.h"

class TDataSet;
class TDataSource;
class TDBGrid;
class TLabel;
class TQuery;
class TUpdateSQL;
class TF_Recebimento_Titulo_Conversao_Detalhe;

class TF_Recebimento_Titulo_Conversao : public TFilter {
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo_Conversao(QWidget* owner = nullptr);
    ~TF_Recebimento_Titulo_Conversao() override;

    double valor_novo_titulo = 0;

    TLabel* lbCliente;
    TDBGrid* DBGrid1;  // origin
    TSpeedButton* b_exclui_origem;
    TLabel* DBText1;  // origin gross total
    TDBGrid* DBGrid2;  // destination
    TSpeedButton* b_adiciona;
    TSpeedButton* b_modifica;
    TSpeedButton* b_exclui;
    TSpeedButton* B_Imprime;
    TLabel* lbTotalTitulo;

    TQuery* Q_Titulo_Destino;
    TUpdateSQL* UpdateSQL1;
    TDataSource* DS_Titulo_Destino;
    TF_Recebimento_Titulo_Conversao_Detalhe* Detalhe;

    void FormShow(QObject* Sender) override;
    void b_exclui_origemClick(QObject* Sender);
    void b_adicionaClick(QObject* Sender);
    void b_modificaClick(QObject* Sender);
    void b_excluiClick(QObject* Sender);
    void B_ImprimeClick(QObject* Sender);
    void Total_Titulo();
    void B_OKClick(QObject* Sender) override;
    void B_CancelaClick(QObject* Sender) override;
    void Cancelar_Operacao();
    // Closed by any other way than OK: what Cancel does.
    void FormClose(QObject* Sender, TCloseAction& Action) override;

    double TotalOrigem() const;
    double TotalDestino() const;

    void Q_Titulo_DestinoBeforeInsert(TDataSet* DataSet);
    void Q_Titulo_DestinoAfterInsert(TDataSet* DataSet);
    void Q_Titulo_DestinoBeforePost(TDataSet* DataSet);

private:
    bool encerrado_ = false;
    void reabreTotal();
};

extern TF_Recebimento_Titulo_Conversao* F_Recebimento_Titulo_Conversao;
