#pragma once
// "Detalhes do Acerto - Notas Fiscais": types one new note of the item
// dialog's settlement into its notes query (a producer note of the seller,
// its complement or an own NF-e), with the species lines of a complement or
// own note; and the editor of one such line.

#include "framework/forms/detail_grid5.h"

#include <QDate>
#include <QString>
#include <QVariant>

class TDataSource;
class TDBDateEdit;
class TDBEdit;
class TDBGrid;
class TDBLookupComboBox;
class TDBRadioGroup;
class TGroupBox;
class TPanel;
class TQuery;
class TUpdateSQL;
class TF_ItemFaturamentoDetalhe;
class TF_ItemFaturamentoDetalheNotasFiscais;

class TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento(TF_ItemFaturamentoDetalheNotasFiscais* owner);

    TDataSource* DS_Especie;
    TDBEdit* DBEditEspecie;
    TSpeedButton* b_especie;  // "Consulta Categoria Entrada"
    TDBEdit* DBEditDescricaoEspecie;
    TDBEdit* DBEditQuantidade;
    TLabel* LabelValorUnitario;
    TDBEdit* DBEditValorUnitario;
    TDBEdit* DBEditValorTotal;

    int complemento = 0;  // "Categoria NF Complemento" of the note's category

    void FormShow(QObject* Sender) override;
    void FormCloseQuery(QObject* Sender, bool& CanClose) override;
    void B_GravaClick(QObject* Sender) override;
    void DBEditEspecieExit(QObject* Sender);
    void b_especieClick(QObject* Sender);
    void CalculaValorTotal(TQuery* q);
    // The species of the settlement's lots and the company's early-slaughter
    // species; one species when `especie` is not 0 (then opened).
    TQuery* PesquisaEspecie(int especie);
    bool ValidaQuantidade();

private:
    TF_ItemFaturamentoDetalheNotasFiscais* notas_;
    TQuery* Q_PesquisaEspecie;
    QVariant antes_[3];  // quantity, unit value, total before the edit
};

class TF_ItemFaturamentoDetalheNotasFiscais : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_ItemFaturamentoDetalheNotasFiscais(QWidget* owner = nullptr);

    TF_ItemFaturamentoDetalhe* item() const { return item_; }
    TQuery* nota() const;

    TDataSource* DS_AcertoNotaFiscal;
    TDBRadioGroup* cxDBRadioTipoNota;     // TIPO_NOTA: J, C, P
    TLabel* LabelNumeroNota;
    TDBEdit* DBEditNumeroNota;
    TSpeedButton* b_NumeroNota;           // "Pesquisa nota fiscal de produtor"
    TDBEdit* DBEditSerie;
    TDBEdit* DBEditEspecie;
    TDBLookupComboBox* DBLookupComboBox1;  // MODELO_DOCUMENTO_FISCAL
    TPanel* PanelChave;
    TDBEdit* DBEdit10ChaveAcesso;
    TPanel* PanelDatas;
    TDBDateEdit* DBDateEmissao;
    TDBDateEdit* DBDateEntrada;
    TPanel* PanelIcms;
    TDBEdit* DBEditBaseCalculo;
    TDBEdit* DBEditAliquota;
    TDBEdit* DBEditValor;
    TPanel* PanelCategoria;
    TDBEdit* DBEditCategoria;
    TSpeedButton* b_CategoriaEntrada;
    TDBEdit* DBEditDescricaoCategoria;
    TPanel* PanelCategoriaComplemento;
    TDBEdit* DBEditCategoriaComplemento;
    TSpeedButton* btnCategoriaComplemento;
    TDBEdit* DBEditDescricaoCategoriaComplemento;
    TGroupBox* GroupBoxEspecies;          // "Espécies que serão complementadas" / "Itens"
    TDBGrid* cxGrdEspeciesComplemento;
    TSpeedButton* b_adicionaEspecie;      // "Novo Acerto"
    TSpeedButton* b_alteraEspecie;        // "Altera Acerto"
    TSpeedButton* b_excluiEspecie;        // "Exclui Acerto"
    TLabel* LabelTotalEspecies;           // the lines' footer sums

    TQuery* Q_documentoFiscal;
    TDataSource* DS_documentoFiscal;
    TQuery* Q_AcertoEspecieComplemento;
    TDataSource* DS_AcertoEspecieComplemento;
    TUpdateSQL* Upd_AcertoEspecieComplemento;
    TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento* F_Especie;

    // State of one run of the editor.
    bool saiu = false;           // left through "&Sair"
    bool gravouAntes = false;    // the row was saved ahead of its first line
    QString chaveProdutor;       // key of the producer note last picked

    void FormShow(QObject* Sender) override;
    void FormCloseQuery(QObject* Sender, bool& CanClose) override;
    void B_GravaClick(QObject* Sender) override;
    void B_NovoClick(QObject* Sender) override;
    void B_SairClick(QObject* Sender) override;
    void cxDBRadioTipoNotaClick(QObject* Sender);
    void b_NumeroNotaClick(QObject* Sender);
    void DBLookupComboBox1CloseUp(QObject* Sender);
    void DBEdit10ChaveAcessoExit(QObject* Sender);
    void DBEditBaseCalculoEnter(QObject* Sender);
    void DBEditValorEnter(QObject* Sender);
    void b_CategoriaEntradaClick(QObject* Sender);
    void DBEditCategoriaExit(QObject* Sender);
    void btnCategoriaComplementoClick(QObject* Sender);
    void DBEditCategoriaComplementoExit(QObject* Sender);
    void b_adicionaEspecieClick(QObject* Sender);
    void b_alteraEspecieClick(QObject* Sender);
    void b_excluiEspecieClick(QObject* Sender);
    bool ValidaTotalEspecies();
    // The producer note's model, key and species.
    void atualizaNotafiscalProdutor(double id_nota_fiscal_produtor, double modelo_documento,
                                    const QString& chave_Acesso, const QString& especie);
    TQuery* qPesquisaCategoriaEntrada(int sequencial_categoria);
    TQuery* qPesquisaCategoriaComplemento(int sequencial_categoria);
    void ReabreEspecies();
    // The issue date shown in the editor.
    QDate dataEmissao() const;

private:
    QString tipo() const;
    QString tituloEspecies() const;
    // Saves the row in one transaction with its producer note, entry note,
    // NF-e row and Funrural spread; the row's cache is settled only after.
    void gravaNota();
    void totaisEspecies();

    TF_ItemFaturamentoDetalhe* item_;
    double totalLinhas_ = 0;
    TQuery* Q_CategoriaEntrada;
    TQuery* Q_CategoriaComplemento;
};
