#pragma once
// Layout of "Detalhe do Acerto": the top panel with date, rancher and ranch,
// the ICMS statement, the totals panel, the legal-person note group, the
// tabs of payment lines, advances, occurrences and returns, and the tabs of
// the producer notes and the slaughtered lots.

#include "framework/forms/detail_grid5.h"

#include <QList>
#include <QPair>

#include <functional>

class TDataSource;
class TDBDateEdit;
class TDBEdit;
class TDBGrid;
class TDBLookupComboBox;
class TNumEdit;
class TsiLang;

class TCF_ItemFaturamentoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TCF_ItemFaturamentoDetalhe(QWidget* owner = nullptr);

    // Over the header's settlement row.
    TDataSource* DS_Acerto;

    // Top panel.
    TPanel* Panel1;
    TLabel* Label1;  // "Data"
    TDBDateEdit* DBDateEdit1;  // DATA
    TLabel* Label2;  // "Pecuarista"
    TDBEdit* DBEdit1;  // CODIGO_ENTIDADE
    TDBEdit* DBEdit4;  // PROPRIETARIO
    TSpeedButton* SpeedButton12;  // "Pesquisa Pecuarista"
    TLabel* Label3;  // "Propriedade Rural"
    TDBEdit* DBEdit2;  // ID_PROPRIEDADE_RURAL
    TDBEdit* DBEdit5;  // DESCRICAO
    TSpeedButton* SpeedButton9;  // "Pesquisa Propriedade Rural"

    TGroupBox* GroupBox1;  // "Faturamento"
    // "Demonstrativo de ICMS".
    TGroupBox* GroupBox2;
    TDBDateEdit* DBDateEditIcms;  // DATA_ICMS
    TDBEdit* DBEditCidadeIcms;  // CIDADE_ICMS
    TDBEdit* DBEditEspecieIcms;  // ESPECIE_ICMS
    TDBEdit* DBEditSerieIcms;  // SERIE_ICMS
    TDBEdit* DBEditDocumentoIcms;  // DOCUMENTO_ICMS

    // Totals panel: each value line with its caption.
    TPanel* Panel_Totais;
    QList<QPair<TLabel*, TDBEdit*>> LinhasTotais;  // "Valor Negociado" to "Total Pagar"
    TDBEdit* DBEditAliquotaFunrural;
    TDBEdit* DBEditAliquotaFundeinfra;
    TLabel* Label_Ressarcimento;
    TDBEdit* DBEdit_Ressarcimento;
    TLabel* Label_Aliquota;  // the Funrural aliquot, followed by "%"
    TLabel* Label_Percentual;
    TSpeedButton* B_CalcularTFSA;  // "Calcular &TFSA" / "Desfazer &TFSA"
    TSpeedButton* btnFundepec;  // "Calc. FUNDEPEC", shown by Ctrl+F12

    // "NF de Terceiros (NFe, NF Modelo 1, NFPe) / NFe Própria".
    TGroupBox* GroupBox_NotasPJ;
    TDBGrid* DBGrid_NotasPJ;
    TSpeedButton* SpeedButton17;  // "Inclui NF PJ / NFe"
    TSpeedButton* SpeedButton19;  // "Exclui NF PJ / NFe"
    // The legal-person note fields: hidden, they carry values.
    TEdit* edtNotaEntrada;
    TEdit* edtEspecie;
    TEdit* edtSerie;
    TCheckBox* CheckBoxComplemento;  // "Complemento"
    TEdit* edtNotaComplemento;
    TEdit* edtEspecieComplemento;
    TEdit* edtSerieComplemento;
    TNumEdit* edtValorNotas;
    TNumEdit* edtValorComplemento;
    QList<QWidget*> CamposNotaPJ;  // the fields and their labels

    TPageControl* PageControl1;
    TTabSheet* TS_Pagamento;
    TDBGrid* DBGrid_Pagamento;
    TSpeedButton* B_IncluiPagamento;  // "Inclui Pagamento"
    TSpeedButton* B_AlteraPagamento;  // "Altera Pagamento"
    TSpeedButton* B_ExcluiPagamento;  // "Exclui Pagamento"
    TSpeedButton* btnDisponibilidadeCaixa;  // "Disponibilidade Caixa"
    TTabSheet* TS_Adiantamentos;
    TDBGrid* DBGrid_Adiantamentos;
    TSpeedButton* SpeedButton3;  // "Inclui Adiantamento"
    TSpeedButton* SpeedButton8;  // "Exclui Adiantamentos"
    TTabSheet* TS_Ocorrencias;
    TDBGrid* DBGrid_Ocorrencias;
    TSpeedButton* SpeedButton7;  // "Inclui Ocorrência"
    TSpeedButton* SpeedButton10;  // "Exclui Ocorrência"
    TSpeedButton* SpeedButton11;  // the third occurrence button, no action
    TTabSheet* TS_Devolucoes;
    TDBGrid* DBGrid5;
    TSpeedButton* SpeedButton13;  // "Inclui Devolução"
    TSpeedButton* SpeedButton15;  // "Altera Devolução"
    TSpeedButton* SpeedButton14;  // "Exclui Devolução"
    TPanel* pnlDevolucaoFinanceira;  // "Financeiro"
    TDBLookupComboBox* cmbDevolucaoFinanceiraDefault;  // the settlement's DEVOLUCAO_FINANCEIRA

    TPanel* Panel_NaoGeraFinanceiro;  // "Operação configurada para não gerar Financeiro"

    TPageControl* PageControl2;
    TTabSheet* TS_DocumentosReferenciados;
    TDBGrid* cxGrid2;  // producer notes
    TSpeedButton* SpeedButton18;  // link a producer note
    TSpeedButton* SpeedButton20;  // unlink it
    TTabSheet* TS_LotesAbatidos;
    TDBGrid* DBGrid_Lotes;
    TSpeedButton* SpeedButton4;  // "Inclui Item na Oferta"
    TSpeedButton* SpeedButton6;  // "Exclui Item da Oferta"

    // Menus: "Atalhos" on the form's menu; payment entries on PopupMenu2
    // (Adiciona1, Modifica1, Exclui1); the lot entries here.
    TMenuItem* Atalhos1;
    TPopupMenu* PopupMenu3;
    TMenuItem* Adiciona2;
    TMenuItem* Modifica2;
    TMenuItem* Exclui2;

    TsiLang* siLang_F_ItemFaturamentoDetalhe;

protected:
    // The handlers an item dialog gives its commands.
    struct Comandos {
        TNotifyEvent pesquisaPecuarista, pesquisaPropriedade;  // SpeedButton12, SpeedButton9
        TNotifyEvent saidaPecuarista, saidaPropriedade;  // DBEdit1, DBEdit2
        TNotifyEvent incluiLote, excluiLote;  // SpeedButton4, SpeedButton6
        TNotifyEvent pagamento;  // the three payment buttons, told apart by the sender
        TNotifyEvent incluiAdiantamento, excluiAdiantamentos;  // SpeedButton3, SpeedButton8
        TNotifyEvent incluiOcorrencia, excluiOcorrencia;  // SpeedButton7, SpeedButton10
        std::function<void()> pesquisaOcorrencia;
    };
    // Wires the commands as both item dialogs have them: F3 in the rancher or
    // ranch code clicks its search, the lot and payment menu entries click
    // their buttons, each only while that button is enabled; F3 and the code
    // column's button search the occurrence code; occurrences are drawn
    // debits red, credits blue, a selected cell of the focused grid white.
    void ligaComandos(const Comandos& c);
    // The same, to the handlers both dialogs name alike; the payment buttons
    // to `pagamento`.
    template <class Dialogo>
    void ligaComandos(Dialogo* d, void (Dialogo::*pagamento)(QObject*)) {
        ligaComandos({.pesquisaPecuarista = [d](QObject* s) { d->SpeedButton12Click(s); },
                      .pesquisaPropriedade = [d](QObject* s) { d->SpeedButton9Click(s); },
                      .saidaPecuarista = [d](QObject* s) { d->DBEdit1Exit(s); },
                      .saidaPropriedade = [d](QObject* s) { d->DBEdit2Exit(s); },
                      .incluiLote = [d](QObject* s) { d->SpeedButton4Click(s); },
                      .excluiLote = [d](QObject* s) { d->SpeedButton6Click(s); },
                      .pagamento = [d, pagamento](QObject* s) { (d->*pagamento)(s); },
                      .incluiAdiantamento = [d](QObject* s) { d->SpeedButton3Click(s); },
                      .excluiAdiantamentos = [d](QObject* s) { d->SpeedButton8Click(s); },
                      .incluiOcorrencia = [d](QObject* s) { d->SpeedButton7Click(s); },
                      .excluiOcorrencia = [d](QObject* s) { d->SpeedButton10Click(s); },
                      .pesquisaOcorrencia = [d] { d->PesquisaOcorrencia(); }});
    }
};
