#pragma once
// "Notas Faturadas": the outgoing notes of one shipment, coloured by their
// situation, with the shipment's value and weight; the hub from which they
// are released for a new print, un-billed, given volumes and body
// observations, deleted and cancelled. The forms it opens find it through
// F_Nota_Faturada. The manual-invoice list also creates it unshown, without a
// shipment, to borrow its print fields.

#include "shipments/context/contexto_romaneio.h"
#include "shipments/notes/print/dados_impressao_nota.h"
#include "shipments/notes/rules/notas_romaneio_regras.h"

#include "framework/forms/list_screen.h"

#include <QHash>
#include <QList>

#include <functional>

class TDataSource;
class TLabel;
class TPanel;
class TQuery;
class TUpdateSQL;
class TF_Nota_Faturada_Volumes;
class TF_Faturamento_Nota_Saida;
class TF_Receituarios;
class TRDprint;

class TCF_Nota_Faturada : public fw::ListScreen<TF_EntryGrid2> {
    Q_OBJECT
public:
    explicit TCF_Nota_Faturada(QWidget* owner = nullptr);

    TQuery* Q_Nota_Fiscal;
    TDataSource* DS_Nota_Fiscal;
    TUpdateSQL* Upd_Nota_Fiscal;
    TQuery *Q_Total, *Q_Peso_Romaneio, *Q_Parametros, *Q_ItemPedidoLote, *Q_Distribuido, *Q_VerificaDistribuicao,
        *Q_VerificaRurezadu, *Q_Romaneio, *Q_VerificaBExcluir;

    TSpeedButton *B_Desfazer, *B_Nota_Fiscal, *B_Boleto, *B_Duplicata, *B_Seleciona_Todos, *B_Alterar_Volumes,
        *B_Gerar_CTRC, *B_Alterar_Obs, *B_Liberar_Notas, *B_Ordem_Entrega, *B_Adiciona, *B_Modifica, *B_Excluir,
        *B_Cancela, *B_Receituario;
    TMenuItem *Adiciona2, *Modifica2, *Exclui2, *Cancela2, *NotaFiscal2, *Boleto2, *SelecionarTodos2, *Duplicata2,
        *Legenda2;

    TPanel* Panel_Rodape;
    TLabel *Label_Quantidade, *Label_Valor_Total, *Label_Peso_Total;
    TLabel *Lb_Gerada, *Lb_Impressa, *Lb_Cancelada, *Lb_Denegada;
};

// The print datasets and components of TDadosImpressaoNota are the form's own.
class TF_Nota_Faturada : public TCF_Nota_Faturada, public TDadosImpressaoNota {
    Q_OBJECT
public:
    explicit TF_Nota_Faturada(QWidget* owner = nullptr);
    ~TF_Nota_Faturada() override;

    // Read by the other shipment forms and the print routines.
    int utiliza_nfe = 0, tipo_ambiente = 0, tipo_emissor = 0, num = 0, novo_registro = 0;
    QString sql_impressao, sql_generico, clausula_in, extenso, texto1, texto2, texto3, sql_impressao_duplicata, v_aux,
        forma_faturamento, CondEspeciais, SQL_Exportacao, SQL_Somas;
    double sequencial_romaneio = 0, numero_nota_inicial = 0, controla_formulario = 0, v_numero_aux = 0,
           numero_nota = 0;
    bool VerificouCondEspeciais = false;

    TF_Nota_Faturada_Volumes* F_Nota_Faturada_Volumes = nullptr;
    TF_Faturamento_Nota_Saida* F_Faturamento_Nota_Saida = nullptr;
    TF_Receituarios* F_Receituarios = nullptr;
    // The prescriptions to print (selection list 0) and their text print.
    TQuery* Q_Receituario;
    TRDprint* RDReceituario;

    // The NF-e generation of a run: the note keys, their count and the first
    // form number (-1 for none). By default a TF_NFe form shown without
    // waiting runs gerarNFe with note type "F" and emitter function 1.
    std::function<void(QList<int>& nronf, int count, double nfini)> GeraNFe;

    // Reopens the list on the shipment, back on the note it stood on, and the total.
    void Ativa_Query(const QVariant& romaneio);
    // Reopens the shipment's weight.
    void CalculaPeso();

    // What showing fixed for the row rule, and the actions' states it set last.
    const shipments::TelaNotas& tela() const { return tela_; }
    shipments::AcoesNota acoes() const { return acoes_; }

    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void FormDestroy(QObject* Sender) override;
    void Q_Nota_FiscalAfterScroll(TDataSet* DataSet);
    void Q_Nota_FiscalBeforeInsert(TDataSet* DataSet);
    void Q_Nota_FiscalNewRecord(TDataSet* DataSet);
    void Q_Nota_FiscalBeforePost(TDataSet* DataSet);
    void Q_Nota_FiscalAfterPost(TDataSet* DataSet);
    void B_DesfazerClick(QObject* Sender);
    void B_Seleciona_TodosClick(QObject* Sender);
    void B_Alterar_VolumesClick(QObject* Sender);
    void B_Alterar_ObsClick(QObject* Sender);
    void B_Liberar_NotasClick(QObject* Sender);
    void B_ExcluirClick(QObject* Sender);
    void B_AdicionaClick(QObject* Sender);
    void B_ModificaClick(QObject* Sender);
    void B_CancelaClick(QObject* Sender);
    void B_Gerar_CTRCClick(QObject* Sender);
    void B_Nota_FiscalClick(QObject* Sender);
    void B_DuplicataClick(QObject* Sender);
    void B_Ordem_EntregaClick(QObject* Sender);
    void B_BoletoClick(QObject* Sender);
    void B_ReceituarioClick(QObject* Sender);
    // Prints the prescriptions of selection list 0 on the pre-printed forms.
    void Imprime_Receituario();
    // The freight generation over the selected notes, shown modally.
    void GerarFrete();
    void legendaCtrc();

private:
    shipments::ContextoRomaneio& ctx() const { return shipments::ContextoAtual(); }
    QString ramoDa(const QVariant& empresa);
    void mostraRodape();
    void aplicaAcoes();
    void registraAuditoria(const QString& texto, const char* acao);
    QString dataServidor() const;
    // The print actions' handlers, menu items and datasets.
    void ligaImpressao();
    // The document without fiscal value of selection list 0; its notes become
    // 'I' once it reached a printer or a file.
    void documentoSemValidade();
    // Runs the configured print routine; a missing one shows `falha`.
    void executaRotina(const char* configuracao, const QString& falha);

    bool Permite_Cancelar = false;
    int faturamento_manual = 0;
    shipments::TelaNotas tela_;
    shipments::AcoesNota acoes_;
    QHash<QString, QString> ramos_;
};

extern TF_Nota_Faturada* F_Nota_Faturada;
