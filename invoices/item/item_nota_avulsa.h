#pragma once
// The item of a manual outgoing note ("Detalhes Serviços") without widgets:
// the item row, the form's state fields and the state of every control by
// its name. The form reflects `campos`; field exits, the product entry, the
// tax situations and the recalculation of values run here. A refused exit
// raises RecusaNota (Silenciosa when it shows nothing) naming the control
// that keeps the focus; the row keeps what was written before the refusal.

#include "invoices/rules/nota_avulsa_regras.h"

#include <hostdb/hostdb.h>

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <utility>

namespace invoices {

// How a control is painted: typed fields in the window colour, computed or
// forbidden ones in the inactive-border or menu colour.
enum class CorCampo { Janela, BordaInativa, Menu };

// A look-up of the form: the dialog, the field that takes the focus first,
// the column the chosen code goes to and the query (its WordSearch parameter
// filled from the typed words when `palavra`).
struct PesquisaItem {
    enum class Dialogo { Global, Global5 };
    PesquisaItem(Dialogo d, QString campo_, QString coluna_, QString sql_, int resultado_, bool palavra_)
        : dialogo(d), campo(std::move(campo_)), coluna(std::move(coluna_)), sql(std::move(sql_)),
          resultado(resultado_), palavra(palavra_) {}
    Dialogo dialogo = Dialogo::Global;
    QString campo, coluna, sql;
    int resultado = 1;  // the column handed back, 1-based
    bool palavra = false;
    QVariantMap parametros;  // the query's other parameters
};

struct EstadoCampo {
    bool habilitado = true;
    bool visivel = true;
    CorCampo cor = CorCampo::Janela;
    QString legenda;
};

// What the note and the detail form hand over.
struct ContextoItem {
    // The note header (KARVO_MAT.NOTA_SAIDA columns, upper case).
    QVariantMap nota;
    double nfeTransferenciaIcms = 0;  // the detail's NFE_transferencia_icms
    int validaCfop = 0;  // the detail's valida_cfop: 1 checks the CFOP against the states
    bool editando = true;  // the detail's item dataset is in edit or insert
    bool inserindo = false;  // ... and inserting a new row
};

class ItemNotaAvulsa {
public:
    explicit ItemNotaAvulsa(hostdb::Session& s);
    virtual ~ItemNotaAvulsa() = default;

    NotaLinha item;
    ContextoItem ctx;
    QMap<QString, EstadoCampo> campos;
    // The complement tax page's control: "abas" or "botoes", and its page.
    QString estiloComplemento = QStringLiteral("abas");
    QString paginaComplemento;
    QString paginaImpostos;  // the tax page brought to the front
    QString paginaPatrimonio;  // the asset sub-page in front
    // The retained-ST formats of `cxFormato` (Q_ICMSST): a blank first row,
    // then the view's codes and texts.
    QList<QPair<QVariant, QString>> formatosIcmsSt;
    QString foco;  // the control that takes the focus

    // Public state fields.
    double valorTotalProdutosNota = 0;
    int v_lancar_item_valor_total = 0;
    int v_nota_complementar = 0;
    double nota_servico_eletronica = 0;
    int v_controle_patrimonial = 0;
    QString operacao_controle_patrimonial, metodo_pis_cofins, v_operacao;
    QString old_produto, old_cfop;
    double v_base_cheia = 0, vicmsDiferidoGrupoICMS = 0, V_aliquota_ICMS = 0;
    int v_grupo_icms_possui_excecao_base_pis_cofins = 0, v_grupo_icms_deduz_icms_base_pis = 0,
        v_grupo_icms_deduz_icms_base_cofins = 0, v_grupo_icms_deduz_fecp_base_pis = 0,
        v_grupo_icms_deduz_fecp_base_cofins = 0;
    int v_empresa_deduz_icms_pis = 0, v_empresa_deduz_icms_cofins = 0, v_empresa_deduz_fecp_base_pis = 0,
        v_empresa_deduz_fecp_base_cofins = 0;
    int V_exige_beneficio_fiscal_icms = 0;
    double old_aliquota_desoneracao = 0, old_reducao_base_icms = 0, old_adRemICMSReten = 0, old_adRemICMSRet = 0,
           New_adRemICMSReten = 0, New_adRemICMSRet = 0;
    int V_TributacaoMonofasica = 0;
    bool V_CSTTributacaoMonofasica = false;
    int V_SomaIpiBaseCalculoIcms = 0;
    // Fiscal-benefit state.
    int V_PossuiResolucaoSefaz_33 = 0, V_CodigoTipoTributacao = 0, V_Diferimento = 0, V_CodigoTipoReducao = 0,
        V_MotivoReducaoAdRem = 0;
    double V_AliquotaBeneficioFiscal = 0, V_ReducaoBeneficioFiscal = 0, V_AliquotaAdRemICMS = 0,
           V_AliquotaReducaoAdRemICMS = 0, V_AliquotaAdRemICMSRetencao = 0, V_AliquotaICMSDiferido = 0,
           V_AliquotaDestino = 0, V_AliquotaAdRemICMSRetidoAnteriormente = 0, V_IndiceMistura = 0;
    QString V_CodigoSituacaoTributaria, V_CodigoAjusteIcmsDesonerado;
    // Which discount field was typed last: "VALOR", "PERC" or none yet.
    QString campoDesconto;
    double new_peso = 0, old_peso = 0, new_quantidade = 0, old_quantidade = 0, new_unitario = 0, old_unitario = 0;
    QString situacaoTributariaICMSAnterior;
    // The installation (Q_ConfigKarvo) and the recipient (Q_Entidade).
    int codigoPaisEmpresa = 0;
    QVariant moedaNacional;
    int indicadorEntidade = 9, consumidorFinalEntidade = 0, naoContribuinteEntidade = 0;
    bool entidadeAberta = false;
    void AbreEntidade();  // Q_Entidade

    // The show sequence, on the item the detail opened.
    void Mostra();

    static double Truncar(double Valor);
    static double RedondaValores(double Vr, int Casas);
    // Rounds in the database: no decimals for an amount in guaranis on a
    // Paraguayan installation, else two.
    double ArredondaValorMoeda(double valor);

    void Valor_Total();
    void Valor_Unitario();
    void verifica_situacao(const QString& situacao_icms, const QString& situacao_ipi, const QString& situacao_pis,
                           const QString& situacao_cofins);
    void HabilitaBaseManual();
    void ConfiguraAbasIVA(bool iva);

    // Product entry.
    void TipoClick(const QString& tipo);  // 'P' or 'S'
    bool ValidaProdutoServico();
    double NaturezaOperacaoGrupoIcms(bool comProduto);
    void EntraCodigo();
    void SaiCodigo();

    // Field exits of the value, rate and situation fields, by column or
    // control name.
    void EntraCampo(const QString& nome);
    void SaiCampo(const QString& nome);
    void chkLiberadaBaseClick(const QString& nome);
    void SituacaoIpiSai();  // DBEdit18 / DBEdit48
    void SituacaoPisSai();  // DBEdit29
    void SituacaoCofinsSai();  // DBEdit40
    void DBEdit43Exit();
    void edtRubroExit(const QString& texto);
    // The look-up behind a button (F3 in its field clicks it); none for a
    // button that has no look-up.
    std::optional<PesquisaItem> Pesquisa(const QString& botao) const;
    // The button F3 clicks in a field; empty when the field has none.
    static QString BotaoPesquisa(const QString& campo);
    // What a look-up handed back: a non-Null code goes to its column and the
    // field's exit runs, refusing as a typed code would.
    void Escolhe(const QString& botao, const QVariant& codigo);
    // The standard tax page's sub-page `aba` was opened.
    void pcImpostosChange(const QString& aba);
    // The complement tax page's sub-page `aba` was opened: the focus moves
    // to its first field when that can take it.
    void pcImpostosComplementoChange(const QString& aba);
    void AbreFormatosIcmsSt();
    // Leaving the ICMS situation (DBEdit25 / DBEdit47).
    void SituacaoIcmsSai();
    // Leaving the CFOP (DBEdit15 / DBEdit46).
    void SaiCfop();
    // The PIS and COFINS values of the complement page (DBEdit31/32, DBEdit34/35).
    void DBEdit32Exit();
    void DBEdit35Exit();

    // PIS and COFINS.
    void CarregaDeducoesBasePisCofins();
    // The method-B rule of the product's classification, refined by client
    // and CFOP; refuses (after its message, with the six columns cleared)
    // when the rule has no situation.
    void parametros_pis_cofins_metodo_b();

    // Relieved ICMS.
    void CarregaBeneficioFiscal();
    void CalculaValorDesoneracao();
    void CalculaDesoneracaoBeneficio();
    double ValorBaseDesoneracao();
    bool EmpresaPossuiBeneficioICMS(const QString& situacao, const QVariant& empresa);

    // Before the base save; refuses with the ICMS ST message.
    void ValidaGravacao();

    // The recalculation the detail asks before posting an item.
    void recalcula();

    // Opens an item of a note (its row and the note's header); a new item
    // when `sequencialItem` is Null.
    void Abre(const QVariant& sequencialNotaSaida, const QVariant& sequencialItem);
    // The save: the guard, the recalculation, then the row in one
    // transaction (the caller's when open), read back. On a refusal or a
    // failure nothing is written and the row stays in edit. The sub-grids'
    // buttons save without the guard (`verifica` false), so that links and
    // assets always refer to a stored item.
    // Refuses a negative quantity, price, rate or reduction and a discount
    // above the item's gross.
    void ValidaValores();
    // Quantity (weight, for items in kilograms outside agriculture) times the unit price.
    double ValorBruto();
    void Grava(bool verifica = true);
    // Deletes the opened item in one transaction (the caller's when open).
    void Exclui();

    // What the opener runs around the save and the delete, inside the item's
    // transaction: its checks before the row is written (they recalculate
    // the values themselves), its work after it, and the commit hook, called
    // with 0 after a save and 1 after a delete, just before the commit. An
    // empty hook does nothing.
    std::function<void()> BeforePost, AfterPost, BeforeDelete, AfterDelete;
    std::function<void(int)> OnCommit;
    // After the commit of a save or a delete.
    std::function<void()> AfterCommit;

    // Monophasic fuel ICMS.
    void CarregaParametrosMonofasico();
    void ExibeTributacaoMonofasica(bool visivel);
    void HabilitaCamposMonofasicos(const QString& sufixo);
    // The item's quantity in the product's taxable unit.
    double QuantidadeTributavel();
    void CalculaICMSMonofasico();

    // DIFAL. The form asks before a recalculation over existing values
    // (`pergunta` answers Yes); the configuration message goes to Mensagem.
    QString FormaDifalConsumidorFinal();
    void CalculaDifal();
    void btnCalculoDifal1Click(const std::function<bool()>& pergunta);
    void ConfiguraAbaDifal();

    // ISS of an electronic service note, unrounded.
    void CalculaISS();

    // The taxes of the item of the note a complement completes, on a new item.
    void CarregaImpostosNotaComplemento(const QString& produto);
    // The e-document items of the completed note (Q_ImpostosNotaComplemento).
    QList<QVariantMap> impostosNotaComplemento;
    bool impostosNotaComplementoAbertos = false;
    void AbreImpostosNotaComplemento();

    // Stock location: refuses without a material.
    void ChecaMaterialAlmoxarifado();
    void edtAlmoxarifadoExit();

    // The item's assets (Q_Bens): ID_ITEM_NOTA_SERVICO_BEM, ID_BEM, CODIGO_BEM, DESCRICAO.
    QList<QVariantMap> bens;
    void AbreBens();
    // Before the asset look-up: saves the item being typed, then refuses
    // when one more asset would pass the item's quantity.
    void AntesAdicionarBem();
    // Links the chosen asset, and removes a link, each stored at once in its
    // own transaction (the caller's when open).
    void AdicionaBem(const QVariant& idBem);
    void ExcluiBem(const QVariant& idItemNotaServicoBem);

    // Export links.
    void ConfiguraAbaExportacao();
    void ValidaQuantidadeExportada();

    // Messages that do not stop the step (the DIFAL configuration, an
    // unknown stock location): type, text and the box's caption.
    std::function<void(RecusaNota::Tipo, const QString&, const QString&)> Mensagem;

private:
    hostdb::Session& s_;
    double n(const char* coluna) const;
    QString t(const char* coluna) const;
    void poe(const char* coluna, const QVariant& v);
    QVariant notaV(const char* coluna) const;
    void liga(const QString& nome, bool habilitado, CorCampo desligado = CorCampo::BordaInativa);
    void mostra(const QString& nome, bool visivel);
    bool monofasica() const;
    bool produto() const;
    bool ivaVisivel() const;
    QVariantMap linha(const QString& sql, const hostdb::Params& p);
    double desconto(double bruto);
    void verificaSituacoes();  // verifica_situacao with the row's four codes
    void descreveSituacao(const char* descricao, const QString& tabela, const QString& chave, const char* codigo);
    QString regiaoCliente();
    void limpaPisCofins();
    void armazenaDesoneracao(double valor);
    void limpaDesoneracao();
    // The relief rate typed at its exit: 100 or more leaves no divisor.
    void validaAliquotaDesoneracao(const QString& campo);
    bool tributacaoMonofasica(const QString& situacao);
    int tributacaoMonofasicaProduto();
    QString sufixoSituacao() const;
    void zera(std::initializer_list<const char*> colunas);
    void avisa(RecusaNota::Tipo tipo, const QString& texto, const QString& titulo = {});
    QString difalAdiada_;  // a DIFAL base the recalculation could not divide
    static double acimaDeZero(double v) { return v > 0 ? v : 0; }
};

}  // namespace invoices
