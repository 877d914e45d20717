#pragma once
// "Instruções": bank-collection instructions for many open receivable titles
// at once. The user finds titles, chooses an instruction (with its
// complement, or a new collection species and account), gathers one row per
// title in an in-memory list and confirms it. In a return of goods the
// opener sets `devolucao` and the return's context before showing.
// "Detalhes Instrução" asks for the complement, date and observation.

#include "receivables/instructions_batch/conta_corrente.h"
#include "receivables/instructions_batch/instrucoes_lote.h"
#include "receivables/instructions/regras_instrucao.h"

#include "framework/forms/filter.h"
#include "framework/forms/single_form.h"

#include <hostdb/hostdb.h>

#include <memory>
#include <vector>

class QRadioButton;
class TCheckBox;
class TColumn;
class TComboBox;
class TDataSource;
class TDBDateEdit;
class TDBEdit;
class TDBGrid;
class TDBLookupComboBox;
class TDBMemo;
class TDateEdit;
class TEdit;
class TGroupBox;
class TLabel;
class TPanel;
class TQuery;
class TF_Instrucao_Titulo;

class TF_Instrucao_Titulo_Detalhe : public TFilter {
    Q_OBJECT
public:
    explicit TF_Instrucao_Titulo_Detalhe(QWidget* owner);

    TDBEdit* DBEdit1;  // COMPLEMENTO
    TDBDateEdit* AdrockDBDateTimeEdit1;  // DATA
    TDBMemo* DBMemo1;  // OBSERVACAO
    TPopupMenu* PopupMenu1;
    TMenuItem* OK1;
    TMenuItem* Cancela1;

    void FormShow(QObject* Sender) override;
    void B_OKClick(QObject* Sender) override;

private:
    TF_Instrucao_Titulo* tela_;
};

class TF_Instrucao_Titulo : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Instrucao_Titulo(QWidget* owner = nullptr);
    ~TF_Instrucao_Titulo() override;

    // Returns mode and the return being made; set by the opener before showing.
    bool devolucao = false;
    receivables::lote::ContextoDevolucao contextoDevolucao;

    TQuery* Q_Titulo;
    TDataSource* DS_Titulo;
    TQuery* Q_Instrucao;
    TDataSource* DS_Instrucao;
    TQuery* Q_Empresa;
    TDataSource* DS_Empresa;
    TQuery* Q_Parametro;
    TQuery* Q_Parametros_Financeiro;
    TQuery* Q_Auxiliar;

    TEdit* Edit_Instrucao;
    TLabel* Lb_Instrucao;
    TSpeedButton* b_instrucao;
    TEdit* Edit_Especie;
    TLabel* Lb_Especie;
    TSpeedButton* b_especie;

    TPanel* pnlContaCorrente;
    TEdit* EdtEmpresaLocal;
    TSpeedButton* b_pesquisaEmpresaLocal;
    TLabel* lblDescricaoEmpresaLocal;
    TEdit* EdtContaCorrente;
    TSpeedButton* b_pesquisaContaCorrente;
    TLabel* lblDescricaoContaCorrente;
    TLabel* lblDescricaoBanco;
    TLabel* lblDescricaoAgencia;

    TGroupBox* GroupBox1;  // " Títulos "
    TComboBox* ComboBox1;
    TComboBox* ComboBox2;
    TEdit* Word_Search;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;
    TDBLookupComboBox* DBLookupComboBox1;
    TCheckBox* CheckBox1;  // "Período"
    TDateEdit* AdrockDateTimeEdit1;
    TDateEdit* AdrockDateTimeEdit2;
    QRadioButton* RadioButton1;  // "Vencimento"
    QRadioButton* RadioButton2;  // "Emissão"
    TCheckBox* CheckBox2;  // "Todos os Títulos de Pastas Fechadas"
    TCheckBox* cbEspecie;
    TEdit* edEspecie;
    TSpeedButton* SpeedButton1;
    TLabel* lbEspecie;
    TSpeedButton* B_Pesquisa;
    TSpeedButton* SpeedButton2;  // "Pesquisar e &Incluir"
    TSpeedButton* b_seleciona;

    TDBGrid* DBGrid1;
    TDBGrid* DBGrid2;
    TSpeedButton* b_adiciona;
    TSpeedButton* b_remove;
    TSpeedButton* b_confirmar;
    TLabel* Label6;  // the total
    TPopupMenu* PopupMenu1;
    TMenuItem* Adiciona1;
    TPopupMenu* PopupMenu2;
    TMenuItem* Remove1;

    TF_Instrucao_Titulo_Detalhe* F_Detalhe = nullptr;
    std::unique_ptr<TContaCorrente> contaCorrenteSelecionada;

    // The sum of the listed rows' values, and the instructions this opening
    // confirmed in a return (what "No" at closing takes back).
    double valor_total = 0;
    const std::vector<qint64>& instrucoesConfirmadas() const { return confirmadas_; }

    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void FormDestroy(QObject* Sender) override;
    void FormCloseQuery(QObject* Sender, bool& CanClose) override;

    QString Predicado(const QString& operador, const QString& valor);
    void Montar_SQL_Titulo();
    void Atualiza_Dados();
    double Truncar(double valor) { return receivables::lote::Truncar(valor); }
    void ordenarPorColuna(TColumn* Column);
    void pesquisarEmpresaLocal(bool pesquisar);
    bool selecionarContaCorrente(bool pesquisar);

    void B_PesquisaClick(QObject* Sender);
    void SpeedButton2Click(QObject* Sender);
    void b_selecionaClick(QObject* Sender);
    void b_adicionaClick(QObject* Sender);
    void b_removeClick(QObject* Sender);
    void b_confirmarClick(QObject* Sender);
    void b_instrucaoClick(QObject* Sender);
    void Edit_InstrucaoExit(QObject* Sender);
    void b_especieClick(QObject* Sender);
    void Edit_EspecieExit(QObject* Sender);
    void CheckBox1Click(QObject* Sender);
    void CheckBox2Click(QObject* Sender);
    void cbEspecieClick(QObject* Sender);
    void SpeedButton1Click(QObject* Sender);
    void edEspecieExit(QObject* Sender);

    // The selected rows of the title grid.
    int titulosSelecionados() const;

private:
    hostdb::Session& sessao();
    QString sql_anterior_titulo, sql_apos_pesquisa, sql_apos_pesquisa2, filtro_pesquisar_incluir;
    hostdb::Params parametrosPesquisa_;  // the bound value of the last search's condition
    QString sqlDevolucao_;  // the title query the return handed over
    std::vector<qint64> confirmadas_;
    QString tipoComplemento_;  // of the instruction being added

    QString textoBase() const;
    // The instruction of a code, refused with its message (and aborted) when
    // there is none or the user may not use it.
    receivables::TipoInstrucao leInstrucao(const QString& codigo);
    receivables::lote::Condicao condicao();
    std::vector<qint64> chavesListadas();
    void parametros(TQuery* q, const hostdb::Params& extra);
    void abreTitulos(const QString& sql, const hostdb::Params& extra);
    void preparaComplemento(bool temComplemento, const QString& tipo);
    void preencheLinha(const QVariant& data, const QVariant& complemento, const QVariant& observacao, bool especie);
    void atualizaBotoes();
    void limpaConta();
};

extern TF_Instrucao_Titulo* F_Instrucao_Titulo;

namespace receivables {
// The returns process's opening of the screen: returns mode with the return's
// context, the returned order's titles, the search switched off and the code
// the return's kind and extent propose. The caller's transaction holds what
// the screen writes.
void InstrucoesDevolucao(QWidget* owner, const lote::ContextoDevolucao& devolucao);
}  // namespace receivables
