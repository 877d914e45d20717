#pragma once
// The generation-5 look-up driven by a parameter record: the search of
// TF_PesquisaGlobal5, rows limited to active or inactive ones by a flag
// column, and several rows ticked and handed back as a list of texts.

#include "framework/search/dialogo_pesquisa.h"

#include <QVariant>

#include <optional>

class TcxGrid;
class TcxGridDBColumn;
class TcxGridDBTableView;
class TUpdateSQL;

struct TParametrosPesquisa {
    QString Sql;
    QVariant ResultField = 1;
    QVariant DefaultField = 2;
    QVariant DefaultOperator = 3;
    QString nomeCampoAtivo;
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
};

class TF_PesquisaGlobal5Report : public fw::DialogoPesquisaColunas {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget* owner = nullptr);

    static constexpr int ColunasDados = 9;

    TParametrosPesquisa parametrosPesquisa;

    TUpdateSQL* UpdateSQL1;
    TPanel* Panel_Ativo;
    TCheckBox* CB_Ativos;
    TCheckBox* CB_Inativos;
    TPanel* Panel_Selecao;
    TSpeedButton* B_SelecionarTodos;
    TSpeedButton* B_DesmarcarTodos;
    TSpeedButton* B_InverterSelecao;
    TcxGrid* cxGrid1;
    TcxGridDBTableView* cxGrid1DBTableView1;
    TcxGridDBColumn* cxGrid1DBTableView1SEL;
    TcxGridDBColumn* cxGrid1DBTableView1Column[ColunasDados];
    TcxGridDBColumn* cxGrid1DBTableView1ATIVO;

    // The texts of column ResultField of the chosen rows; no list on cancel
    // or when the dialog could not open. The parameters are back at their
    // defaults afterwards.
    std::optional<QStringList> Open();

    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;
    void Pesquisar() override;
    void B_SelecionarTodosClick(QObject* Sender);
    void B_DesmarcarTodosClick(QObject* Sender);
    void B_InverterSelecaoClick(QObject* Sender);
    void GridDblClick(QObject* Sender);

protected:
    void focaGrade() override;

private:
    void MontaConsulta();
    void LimpaParametros();
    void textoConsulta();
    void ligaGrade();
    // Sets SEL of every row: 1, 0, or -1 for the opposite.
    void marca(int valor);
    QStringList escolhidos();
    bool painelAtivo() const;
    bool mostrando_ = false;
};

extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;
