#pragma once
// "Título Pagar Detalhe": the editor of one payable title, the current row of
// the list's query; its set-up on showing decides what the opening may edit.

#include "framework/forms/detail_grid2.h"

class TDBComboBox;
class TDBDateEdit;
class TDBEdit;
class TDBMemo;
class TDBRadioGroup;
class TF_Titulo_Pagar;
class THistoricoPagamento;
class TOrigemTitulo;
class TConversaoTitulo;
class THistoricosTitulo;
class TValoresTitulo;
class TVinculosTitulo;
class TPageControl;
class TTabSheet;
class TF_GerarParcelasContasPagar;
class TQuery;

namespace payables {
class PaginaAnexos;
class PaginaCusto;
class PaginaOcorrencias;
}  // namespace payables
namespace payables::modalidade {
class PaginaModalidade;
}

class TF_Titulo_Pagar_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe(QWidget* owner = nullptr);

    TF_Titulo_Pagar* Lista = nullptr;

    bool AtivaOuDesativa = true;
    bool v_nota_entrada_fechado = false;
    bool AdiantamentoFornecedorDetalhe = false;
    int gerou_parcela = 0;
    bool altera_distribuicao = false;
    int plano_contas_unificado = 0;
    QString numero;

    TPanel* Panel_Cabecalho;
    TDBEdit* DBText1;
    TDBEdit* DBEdit20;
    TSpeedButton* b_Empresa;
    TDBEdit* DBText2;
    TDBEdit* DBEdit15;
    TSpeedButton* B_Especie;
    TDBEdit* DBText3;
    TDBEdit* DBEdit1;
    TDBEdit* DBEdit2;
    TSpeedButton* b_Fornecedor;
    TDBEdit* DBText4;
    TDBEdit* DBText25;
    TDBEdit* DBEdit13;
    TSpeedButton* B_Local;
    TDBEdit* DBText16;
    TDBEdit* DBEdit18;
    TSpeedButton* B_Contrato;
    TDBEdit* dbdtDocumento;
    TSpeedButton* b_Matricula;
    TDBRadioGroup* RG_Origem;
    TDBEdit* DBText32;
    TPageControl* PageControl1;
    TTabSheet* TabSheet1;
    TDBDateEdit* DBDateEdit1;
    TDBDateEdit* DBDateEdit2;
    TDBDateEdit* DBDateEdit3;
    TDBEdit* DBEdit7;
    TDBEdit* AdrockDBCalcEdit4;
    TDBComboBox* DBComboBox1;
    TDBDateEdit* DBDateEdit4;
    TDBEdit* DBEdit14;
    TDBEdit* DBEdit11;
    TDBEdit* DBEdit4;
    TSpeedButton* b_indice;
    TDBEdit* DBText_Indice;
    TDBEdit* DBEdit16;
    TDBEdit* DBEdit8;
    TDBEdit* dbMultaPerc;
    TDBEdit* DBEdit9;
    TDBEdit* dbMoraPerc;
    TDBEdit* DBText_ValorAtualizado;
    TDBEdit* DBEdit10;
    TSpeedButton* b_Banco;
    TDBEdit* DBText_Banco;
    TDBEdit* DBText_Abatimento;
    TDBEdit* DBEdit12;
    TDBEdit* DBEdit_TaxaBoleto;
    TDBMemo* DBMemo_Observacao;
    TDBMemo* DBMemo_ObservacaoPagFor;
    TSpeedButton* b_parcela;
    // The values and currency, the payment history, the origin and its linked records.
    TValoresTitulo* Valores = nullptr;
    THistoricoPagamento* Historico = nullptr;
    TOrigemTitulo* Origem = nullptr;
    TVinculosTitulo* Vinculos = nullptr;
    TConversaoTitulo* Conversao = nullptr;
    // Cancelled electronic payments and settlements, advance titles, approvals.
    THistoricosTitulo* Historicos = nullptr;
    payables::modalidade::PaginaModalidade* Modalidade = nullptr;

    // The cost split, occurrences and attachments pages, and the instalments dialog.
    payables::PaginaCusto* Custo = nullptr;
    payables::PaginaOcorrencias* Ocorrencias = nullptr;
    payables::PaginaAnexos* Anexos = nullptr;
    TF_GerarParcelasContasPagar* F_GerarParcelasContasPagar = nullptr;

    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;
    void B_GravaClick(QObject* Sender) override;
    void B_NovoClick(QObject* Sender) override;

    // The editing rights of the opening.
    void AtivaDesativaControle();
    // Re-reads the title from the database into the list's row; writes nothing.
    void RecarregaTitulo();
    bool TemCusto() const;
    // Posts the dataset, applies and commits its cache, and edits again.
    void Gravar(TQuery* q);
    void GeraCustoTituloPagar();
    // False (after its message) when a title that must be split is not split to the cent.
    bool Verifica_Rateio();
    void ZeraParcelaGerada();
    void PageControl1Change(QObject* Sender);
    void AtualizaDataEmissao();
    void FocaCampo(const QString& coluna);
    // After a write and when editing begins: the company rule and the origin items.
    void AposGravar();
    void ItensOrigem();

    // Exit handlers of the header's coded fields.
    void DBEdit20Exit(QObject* Sender);
    void DBEdit15Exit(QObject* Sender);
    void DBEdit2Exit(QObject* Sender);
    void DBEdit13Exit(QObject* Sender);
    void DBEdit1Exit(QObject* Sender);
    void b_EmpresaClick(QObject* Sender);
    void B_EspecieClick(QObject* Sender);
    void b_FornecedorClick(QObject* Sender);
    void b_indiceClick(QObject* Sender);
    void b_BancoClick(QObject* Sender);
    void DBEdit10Exit(QObject* Sender);

private:
    bool editando() const;
    void regraEmpresa();
    void camposPrincipais(bool habilita, bool empresa = true);
    void camposDesconto(bool habilita);
    void paginaNotaEntrada();
    // The minimum due period refuses closing; true when it may close.
    bool prazoMinimoPermite();
};

extern TF_Titulo_Pagar_Detalhe* F_Titulo_Pagar_Detalhe;
