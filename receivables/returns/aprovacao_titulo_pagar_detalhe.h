#pragma once
// "Detalhes da Devolução": the title of a returned sales order with its bank
// instructions, the returned items that gave a discount and the agent's
// commission account of the order; the title opens read-only from it.

#include "framework/forms/consult_form.h"

class TDataSource;
class TDBEdit;
class TDBGrid;
class TPageControl;
class TTabSheet;
class TQuery;
class TPopupMenu;
class TMenuItem;

class TF_AprovacaoTituloPagarDetalhe : public TF_Consult_Form {
    Q_OBJECT
public:
    explicit TF_AprovacaoTituloPagarDetalhe(QWidget* owner = nullptr);
    ~TF_AprovacaoTituloPagarDetalhe() override;

    // Set by the opener before showing.
    bool titulo_historico = false;
    QVariant sequencial_titulo_receber, sequencial_pedido;

    TQuery *Q_Detalhes, *Q_Instrucao, *Q_Comissao, *Q_ContaCorrente;
    TDataSource *DS_Detalhes, *DS_Instrucao, *DS_Comissao, *DS_ContaCorrente;
    TDBEdit *DBEdit_Pedido, *DBEdit_NotaFiscal, *DBEdit_Titulo, *DBEdit_Agente;
    TPageControl* PageControl1;
    TTabSheet *TabInstrucoes, *TabItens, *TabContaCorrente;
    TDBGrid *DBGrid_Instrucao, *DBGrid_Comissao, *DBGrid_ContaCorrente;
    TDBEdit *DBEdit_ValorPedido, *DBEdit_ValorComissao, *DBEdit_ExtornoComissao;
    TPopupMenu* PopupMenu1;
    TMenuItem *TituloReceber1, *Pedido1;

    void FormShow(QObject* Sender) override;
    void b_detalheClick(QObject* Sender);
    // "&Pedido": the order shown read-only in the returns' order editor.
    void b_imprimeClick(QObject* Sender);

    // The returns' order editor in its read-only showing (set by the returns
    // screens, which this dialog does not link).
    static inline void (*AbrePedido)(QWidget* owner, const QVariant& pedido) = nullptr;
};

extern TF_AprovacaoTituloPagarDetalhe* F_AprovacaoTituloPagarDetalhe;
