#pragma once
// "Detalhes da Nota Fiscal de Entrada": the record editor of one entry note,
// the current row of the note list's MainTable. Edits the header with its
// look-ups and checks; saves it with its ICMS/IPI taxation in one
// transaction; its items and taxes are typed in their dialogs and the note's
// values follow them; its due dates are payable titles and its settlements
// are typed in their dialog. The note print comes with its own screen.

#include "framework/forms/detail_grid5.h"

class TCheckBox;
class TDataSource;
class TField;
class TDBCheckBox;
class TDBDateEdit;
class TDBEdit;
class TDBGrid;
class TDBMemo;
class TLabel;
class TPageControl;
class TPanel;
class TQuery;
class TTabSheet;
class TGroupBox;
class TComboBox;
class TUpdateSQL;
class TF_NotaEntradaDetalheTributacao;
class TVencimentosNota;
class TAcertosNota;

class TF_NotaEntradaDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_NotaEntradaDetalhe(QWidget* owner = nullptr);
    ~TF_NotaEntradaDetalhe() override;

    // Header fields with their look-up buttons.
    TDBEdit* DBEdit1;  // CODIGO_FORNECEDOR
    TSpeedButton* SpeedButton8;
    TDBEdit* DBEdit2;  // SEQUENCIAL_CATEGORIA_ENTRADA
    TSpeedButton* SpeedButton1;
    TDBEdit* DBEdit3;  // ESPECIE
    TDBEdit* DBEdit4;  // SERIE
    TDBEdit* DBEdit25;  // NOTA_ENTRADA
    TDBEdit* DBEdit_Documento;  // DOCUMENTO
    TDBEdit* DBEdit_NumeroComplemento;  // NUMERO_COMPLEMENTO
    TLabel* Label_Complemento;  // "a"
    TDBDateEdit* DBDateEdit1;  // DATA_EMISSAO
    TDBDateEdit* DBDateEdit2;  // DATA_ENTRADA
    TDBEdit* DBEdit11;  // CODIGO_EMPENHO
    TSpeedButton* SpeedButton3;
    TLabel* Label_Empenho;
    TDBEdit* DBEdit12;  // CODIGO_OBJETO_CUSTO
    TSpeedButton* SpeedButton2;
    TDBEdit* DBEdit27;  // SEQUENCIAL_TRANSPORTADORA
    TSpeedButton* SpeedButton4;
    TDBEdit* DBEdit28;  // ID_PROPRIEDADE_RURAL
    TSpeedButton* SpeedButton5;
    TDBEdit* DBEdit34;  // ID_ORDEM_COMPRA_GADO
    TSpeedButton* b_ordem_compra;
    TDBEdit* DBEdit35;  // CODIGO_INDICE
    TSpeedButton* b_moeda;
    TDBEdit* DBEdit37;  // CODIGO_CONDICAO_PAGAMENTO
    TSpeedButton* SpeedButton28;
    TDBEdit* DBEdit_Placa;  // PLACA_VEICULO
    // The note's values; leaving the first four recomputes VALOR_TOTAL.
    TDBEdit* DBEdit5;  // TOTAL_PRODUTOS
    TDBEdit* DBEdit6;  // DESCONTOS
    TDBEdit* DBEdit7;  // FRETE
    TDBEdit* DBEdit8;  // DESPESAS_ACESSORIAS
    TDBEdit* DBEdit_ValorIpi;  // VALOR_IPI
    TDBMemo* DBMemo1;  // OBSERVACOES
    TDBMemo* DBMemo2;  // OBSERVACOES_ADICIONAIS
    TGroupBox* GroupBox_Obs1;
    TGroupBox* GroupBox_Obs2;
    TGroupBox* GroupBox_INAC;
    TCheckBox* DBCheckBox2;  // "Devolução"
    TCheckBox* DBCheckBox3;  // "Condenação"
    TDBCheckBox* DBCheckBox5;  // "Acerto Pessoa Jurídica"
    TPanel* Panel_PessoaJuridica;
    TDBCheckBox* DBCheckBox_BaseIcms;  // "Imprime Base ICMS p/ Tributação Outras"
    TLabel* Label_Empresa;

    TPageControl* PageControl1;
    TTabSheet* TabSheet1;  // "Corpo da Nota"
    TTabSheet* TabSheet2;  // "Itens" (description items)
    TTabSheet* TabSheet5;  // "Itens" (species items)
    TTabSheet* TabSheet3;  // "Tributação ICMS/IPI"
    TTabSheet* TabSheet4;  // "Outras Tributações"
    TTabSheet* TabSheet6;  // "Acerto"
    TDBGrid* DBGrid1;  // species items
    TDBGrid* DBGrid2;  // due dates
    TDBGrid* DBGrid3;  // description items
    TDBGrid* DBGrid4;  // ICMS/IPI
    TDBGrid* DBGrid5;  // other taxes
    TDBGrid* DBGrid6;  // settlements
    TSpeedButton* SpeedButton13;  // description items: add, change, delete
    TSpeedButton* SpeedButton14;
    TSpeedButton* SpeedButton15;
    TSpeedButton* SpeedButton6;  // species items: add, change, delete
    TSpeedButton* SpeedButton9;
    TSpeedButton* SpeedButton23;
    TSpeedButton* SpeedButton20;  // other taxes: add, change, delete
    TSpeedButton* SpeedButton21;
    TSpeedButton* SpeedButton22;
    TComboBox* Edit1;  // "Natureza Operação"
    TSpeedButton* SpeedButton7;  // "Consulta Natureza Operação"
    TLabel* Label19;  // the nature's name
    TSpeedButton* SpeedButton16;  // ICMS/IPI: add, change, delete, run
    TSpeedButton* SpeedButton17;
    TSpeedButton* SpeedButton18;
    TSpeedButton* SpeedButton19;
    TSpeedButton* SpeedButton24;  // promissory-note prints
    TSpeedButton* SpeedButton25;
    // The due dates' actions and the promissory notes.
    TVencimentosNota* Vencimentos = nullptr;
    // The purchase text of the rural promissory note.
    QString compra_ref;
    // The settlements of the note; novo_acerto while the dialog takes a new one.
    TAcertosNota* Acertos = nullptr;
    bool novo_acerto = false;
    TSpeedButton* SpeedButton27;  // Uruguay taxation

    TQuery* Q_ItemNota;
    TQuery* Q_ItemEspecieNota;
    TQuery* Q_Tributacao;
    TQuery* Q_Outra_Tributacao;
    TQuery* Q_Titulo_Pagar;
    TQuery* Q_Acerto;
    TQuery* Q_Consulta_Acerto;
    TQuery* Q_Parametros;
    TQuery* Q_OutrosImpostos;
    TUpdateSQL* Upd_ItemNota;
    TUpdateSQL* Upd_ItemEspecieNota;
    TUpdateSQL* UpdateSQL2;
    TUpdateSQL* Upd_Outra_Tributacao;
    // Kept while the editor lives.
    TF_NotaEntradaDetalheTributacao* TributacaoDialogo = nullptr;
    QString codigo_pais;
    bool integracao_inac = false;

    int utiliza_nfe = 0;
    int tipo_ambiente = 0;
    QString serie_inicial, especie_inicial;
    double nota_inicial = 0;
    bool servico_impressa = false;
    // The editor opened read-only (closed settlement, printed, cancelled or denied note).
    bool somente_leitura = false;

    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;
    void B_GravaClick(QObject* Sender) override;
    void B_NovoClick(QObject* Sender) override;
    // 1 for an automatic note (species items), 0 for a service note; the
    // save runs it inside its own transaction, without a commit.
    void GerarTributacao(int automatica, bool confirma);
    void RecalculaNumeroNota();

    // Items: the dialog of the sender's action, then the note's values and taxes.
    void SpeedButton13Click(QObject* Sender);
    void SpeedButton6Click(QObject* Sender);
    // The note's values from its items, settlements and other taxes.
    void CalculaValores();
    // VALOR_TOTAL from the header values.
    void Valor_Total();
    // Regenerates the ICMS/IPI rows.
    void SpeedButton19Click(QObject* Sender);
    void SpeedButton16Click(QObject* Sender);
    void SpeedButton17Click(QObject* Sender);
    void SpeedButton18Click(QObject* Sender);
    void SpeedButton20Click(QObject* Sender);
    void SpeedButton7Click(QObject* Sender);
    void SpeedButton27Click(QObject* Sender);
    void Edit1Exit();
    bool ValidaNaturezaOperacao();
    void calcula_outras_tributacoes(const QVariant& nota);
    // A note being inserted or edited is saved before a sub-record is added.
    void GravaSubRegistro();
    void PageControl1Change();
    void ReabreOutraTributacao();
    void DBCheckBox5Click();
    void DBCheckBox2Click(TCheckBox* Sender);
    void HabilitarCategoria();
    // The cost-object field and its look-up, free or fixed by the account.
    void LiberaObjetoCusto(bool livre);
    // TIPO as the two boxes give it: 'D', 'C' or empty.
    QVariant TipoDevolucao() const;

    // Exits of the coded fields.
    void DBEdit1Exit();
    void DBEdit2Exit();
    void DBEdit3Exit();
    void DBEdit11Exit();
    void DBEdit12Exit();
    void DBEdit25Exit();
    void DBEdit27Exit();
    void DBEdit28Exit();
    void DBEdit34Exit();
    void DBEdit35Exit();
    void DBEdit37Exit();

private:
    void montaItens();
    void montaTributos();
    void ligaItensETributos();
    void habilitaItens();
    void GravaNota();
    TField* campo(const char* nome) const;
    bool editando() const;
    bool servico() const;
    void abre(TQuery* q);
    void pesquisa(TSpeedButton* botao, TDBEdit* edit, const QString& sql, int resultado, bool palavras,
                  int campoPadrao, int operador);
    void recusa(const QString& texto, int tipo, QWidget* foco);
};

extern TF_NotaEntradaDetalhe* F_NotaEntradaDetalhe;
