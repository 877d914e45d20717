#pragma once
// "Modalidade de Pagamento": the editor of one payment-modality row of a
// payable title, on the page of its paying bank; the row belongs to the
// title editor's row set.

#include "framework/forms/detail_grid2.h"

#include <QVariant>

#include <functional>

class TDataSet;
class TDataSource;
class TDBEdit;
class TDBGrid;
class QVBoxLayout;
class TPageControl;
class TQuery;
class TTabSheet;

namespace serial {
class Porta;
struct Configuracao;
}
namespace payables::modalidade {
struct Exibicao;
struct ControlesBanco;
struct ControlesBoleto;
enum class ListaLancamento;
}

class TF_Titulo_Pagar_Detalhe_Modalidade : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Modalidade(QWidget* owner = nullptr);
    ~TF_Titulo_Pagar_Detalhe_Modalidade() override;

    // What the opener hands over before each use: its row set, the title's
    // row, whether the title's entry note is closed and the return mode.
    TQuery* Linhas = nullptr;
    TDataSet* Titulo = nullptr;
    bool v_nota_entrada_fechado = false;
    int utiliza_devolucao = 0;

    QString leiaute_pagfor;
    QVariant NovoCodBanco;
    QString V_ModalidadePagamento;
    QString SQL_TipoDocUnb, SQL_FilialCitiBank, SQL_Boleto;

    TDataSource* DS_Modalidade;
    // The launch forms, DOC purposes, service complements and TED purposes of the
    // paying bank (Banrisul, Safra, Sofisa and Sicoob).
    TQuery* Q_ModalidadePagFor;
    TQuery* Q_FinalidadeDocPagto;
    TQuery* Q_CompTipoServicoPagto;
    TQuery* Q_FinalidadeTedPagto;
    TDataSource* DS_ModalidadePagFor;
    TDataSource* DS_FinalidadeDocPagto;
    TDataSource* DS_CompTipoServicoPagto;
    TDataSource* DS_FinalidadeTedPagto;
    TDataSource* DS_Grid;
    TQuery* Q_Grid;
    TQuery* Q_ParametroPerifericos;
    TQuery* Q_EmpresaLocal;
    serial::Porta* ComPortLeitor;

    TPageControl* PageControl1;
    TDBEdit* DBEdit1;  // amount
    TDBEdit* DBEdit2;  // paying bank
    TDBEdit* DBText2;
    TSpeedButton* SpeedButton6;
    TSpeedButton* SpeedButton7;
    TSpeedButton* B_AtualizaCadForn;
    TSpeedButton* B_Leitor;

    void FormShow(QObject* Sender) override;
    void B_GravaClick(QObject* Sender) override;
    void Grava() override;

    void MostraTabBanco();
    void AtualizaTelaModalidade();
    void AjustaModalidadeBB();
    void AbreLeitorCodigoBarras();
    void AbreListasBancoModalidade();
    // A fixed launch-form list changed to `item` (-1: none).
    void EscolheFormaLancamento(payables::modalidade::ListaLancamento lista, int item);
    // The change of the Banrisul, Safra, Sofisa and Sicoob launch-form look-ups.
    void FormaLancamentoBancoChange(QObject* Sender);
    // The bills page of the paying bank read as bar code ("B") or typeable line.
    void AjustaLeiauteContasTributos(const QString& modo);
    bool VencimentoNoCodigoBarras(const QString& codigo) const;
    // The INSS payment code of a tax page: its exit, its search, F3.
    void CodigoPagamentoInssExit(QObject* Sender);
    void CodigoPagamentoInssClick(QObject* Sender);
    // "Pagamento de FGTS" changed.
    void PagamentoFgtsChange(QObject* Sender);
    void rgpBanrisulCamaraCompensacaoClick(QObject* Sender);
    void psqCodPagGPSUnbClick(QObject* Sender);
    void psqTipoDocUnbClick(QObject* Sender);
    // The row's favoured account written into the title's supplier, on its own.
    // Bank slips: the slip page's code cut into the row by the bank's field map,
    // the grid of the slip's fields, and the grid's values written back.
    void SetarCodBarraBoleto();
    void MontaGridCamposBoleto();
    void SetaValorCampoBoleto(bool todosCampos);
    void DBEdit2Exit(QObject* Sender);
    void SpeedButton6Click(QObject* Sender);
    // The favoured bank's name for the account pages' bank edits.
    void BancoFornecedorExit(QObject* Sender);
    // The favoured bank's search for a bank edit of the account pages.
    void BuscaBancoFornecedor(TDBEdit* edit);
    // The bank search itself: true when a bank was chosen into the row.
    bool EscolheBancoFornecedor(TDBEdit* edit);
    // "Cadastrar Bancos": the bank registry, shown for one use.
    void cadBancoClick(QObject* Sender);

    // The slip page's bank field left: the bank's name and its default bar-code type.
    void BancoBoletoExit(const payables::modalidade::ControlesBoleto* c, QWidget* campo);
    // The Citibank branch: its label, its search.
    void dbeFilialCitiBankExit(QObject* Sender);
    void psqFilialCitiBankClick(QObject* Sender);
    // A PIX key field left: its test and upper case; false when refused.
    bool TestaChavePix(QWidget* campo);
    // "&Atualizar Fornecedor": the row's account or PIX key into the title's supplier.
    void B_AtualizaCadFornClick(QObject* Sender);
    // "&Leitor": the reader's port set by hand; a reading from it; the lamps.
    void B_LeitorClick(QObject* Sender);
    void ComDataPacketLeitorPacket(const QString& pacote);
    void AtualizaLampadas();
    // The port's set-up dialog: true when the settings were chosen.
    std::function<bool(QWidget*, serial::Configuracao&)> ConfiguraPorta;

    // Focus for a refused check: the amount, or the launch form.
    void FocaCampo(const QString& coluna);
    // The visible bank page (nullptr: none).
    TTabSheet* PaginaVisivel() const;

private:
    void monta();
    void ligaFavorecido();
    bool lampadaAcesa_ = false;
    void montaPaginaBanco(TTabSheet* pagina, const payables::modalidade::ControlesBanco& c,
                          const std::function<void(QObject*)>& pessoaFisica);
    void montaContasTributos(QWidget* pai, QVBoxLayout* v, int banco);
    void ligaTributos();
    void ligaBoletos();
    void montaBoleto(QWidget* pai, QVBoxLayout* v, const payables::modalidade::ControlesBoleto& c);
    void montaBancoBoleto(QWidget* linha, const payables::modalidade::ControlesBoleto& c);
    void mostraNomesBancoBoleto();
    const payables::modalidade::ControlesBoleto* boletoAtual() const;
    int leiauteBoleto(const payables::modalidade::ControlesBoleto& c) const;
    bool gravandoGrade_ = false;
    void refrescaBancoSantander();
    void pixFornecedor();
    void aplica(const payables::modalidade::Exibicao& x);
    void valores(const QVariantMap& v);
    void bloqueiaNota(bool bloqueia);
    void bloqueiaFavorecido(bool bloqueia);
    void defaultsFornecedor();
    void limpaContaPix();
    bool editando() const;
    QVariant titulo(const char* coluna) const;
    QList<QWidget*> adiante_;  // actions whose screens come later: disabled
    bool notaBloqueada_ = false;
    bool favorecidoBloqueado_ = false;
};

extern TF_Titulo_Pagar_Detalhe_Modalidade* F_Titulo_Pagar_Detalhe_Modalidade;
