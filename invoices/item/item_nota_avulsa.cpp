/*
 * Keeps one item row of a manual outgoing note and works out its taxes, without touching a widget.
 * Column values live in item, the state of the controls in campos and the wanted focus in foco,
 * for a form to mirror. Abre loads the note and the row, then Mostra reads the configuration and
 * decides pages and enabled fields. After that EntraCampo remembers a value and SaiCampo routes
 * the exit to a recalculation, while SaiCodigo copies the tax rule of the product's ICMS group
 * into a new row. Grava validates and writes the row, Exclui deletes it. User errors are thrown as
 * RecusaNota, and columns set before the throw keep their new values.
 */
#include "invoices/item/item_nota_avulsa.h"

#include <QLocale>
#include <QStringList>

#include <cmath>
#include <stdexcept>

namespace invoices {

namespace {

// The control that holds the product or service code. EntraCampo and SaiCampo compare with it, and
// the refusals about the code send the focus there.
const QString kCodigo = QStringLiteral("DBEdit9");

// The controls the item form switches, enabled until the show decides.
const char* const kControles[] = {
    "DBEdit2", "DBEdit7", "DBEdit3", "VALOR_TOTAL", "DESCONTO_PERCENTUAL", "DESCONTO_VALOR", "rgTipo", "lblCodigo",
    "DBEdit9", "btnProduto", "DBEdit15", "DBEdit25", "DBEdit47", "DBEdit46", "cxDBRadioGroup2",
    // ICMS, standard and detailed pages, and the IVA tab.
    "DBEdit6", "DBEdit10", "DBEdit51", "DBEdit50", "chkLiberadaBaseICMS", "DBEdit21", "DBEdit30", "DBEdit19",
    "DBEdit20", "chkLiberadaBaseICMS2", "edtAliquota", "edtBaseCalculo", "edtValorImposto", "edtRubro",
    // ICMS ST.
    "cxBaseICMS", "edtBaseC", "edtAliquotaP", "edtAliquotaR", "edtValor", "cxFormato", "edtBaseCS", "edtAliquotaS",
    "edtAliquotaRS", "edtValorS", "cxDBRadioGroup1", "DBEdit22", "DBEdit41", "DBEdit42", "DBEdit23",
    // IPI.
    "DBEdit1", "DBEdit13", "DBEdit38", "DBEdit37", "DBEdit39", "DBEdit18", "DBEdit48", "SpeedButton4", "SpeedButton9",
    // PIS and COFINS.
    "DBEdit43", "SpeedButton7", "DBEdit44", "chkLiberadaBasePIS", "DBEdit29", "b_situacao_pis", "DBEdit31",
    "DBEdit32", "DBEdit33", "chkLiberadaBasePIS2", "DBEdit45", "chkLiberadaBaseCofins", "DBEdit40",
    "b_situacao_cofins", "DBEdit34", "DBEdit35", "DBEdit36", "chkLiberadaBaseCofins2", "DBEdt_BaseCalculoPIS",
    "DBEdt_BaseCalculoCOFINS", "DBEdt_ValorPIS", "DBEdt_ValorCOFINS", "DBEdit4icmsdiferido", "btnRubro",
    // Pages.
    "tsImpostos", "TabSheetExport", "pgExportacao", "tbNotaEntrada", "tbNotaSaidaRef", "tsPatrimonio", "tbBens", "tsBaixa", "tsLocalizacao", "TabSheetComplemento",
    "TabSheetNFSE", "tsICMS", "tsICMS_ST", "tsIPI", "tsPIS", "tsCOFINS", "tsOutros", "tsIVA", "TabSheetDifal",
    "Tab_ICMS", "tbICMSST", "tbIPI", "tbPISCOFINS", "tbOutros", "TabDIFAL",
    // Relief fields.
    "lblAliquotaDesoneracao", "DBEditaliqdeson", "lblValorDesoneracao", "DBEditvldeson",
    "lblAliquotaDesoneracao2", "edtAliquotaDesoneracao", "lblValorDesoneracao2", "edtValorDesoneracao",
    "Pn_TributacaoMonofasica", "BEdt_qBCMonoReten", "BEdt_adRemICMSReten", "Edt_vICMSMonoReten", "Edt_qBCMonoRet",
    "Edt_adRemICMSRet", "Edt_vICMSMonoRet", "lblAliquotaICMS", "lblPercentualICMS", "lblBaseICMS", "lblValorICMS",
    // Look-ups of the situation, the CFOP and the asset fields.
    "btnSituacaoICMS", "btnSituacaoICMS2", "btnCFOP", "B_CFOPComplemento", "DBEditTipoBaixa", "btnTipoBaixa",
    "DBEditObjetoCusto", "btnObjetoCusto", "DBEditLocal", "btnLocal", "DBEditResponsavel", "btnResponsavel",
    "edtAlmoxarifado", "btnAlmoxarifadoEstoque", "B_AdicionaAdiantamento", "B_ExcluiAdiantamento",
    "btnCalculoDifal1", "btnCalculoDifal2"};

// Blanks count as empty, but a numeric 0 does not, because its text is "0".
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

}  // namespace

// Each control named in the list gets an entry, so a form can walk campos and find a state for it.
// The pages hidden here stay hidden until Mostra knows the note's category.
ItemNotaAvulsa::ItemNotaAvulsa(hostdb::Session& s) : s_(s) {
    for (const char* c : kControles) campos.insert(QString::fromLatin1(c), EstadoCampo{});
    campos["Pn_TributacaoMonofasica"].visivel = false;
    campos["tsIVA"].visivel = false;
    campos["TabSheetComplemento"].visivel = false;
    campos["TabSheetNFSE"].visivel = false;
    campos["TabSheetExport"].visivel = false;  // shown for an export category only
    campos["lblAliquotaICMS"].legenda = QStringLiteral("Alíquota");
    campos["lblPercentualICMS"].legenda = QStringLiteral("%");
    campos["lblBaseICMS"].legenda = QStringLiteral("Base Cálculo");
    campos["lblValorICMS"].legenda = QStringLiteral("Valor Imposto");
}

// A Null or non-numeric column reads as 0. Where Null and 0 must be told apart, as with
// MODALIDADE_ICMS_ST, the code asks item.v() instead.
double ItemNotaAvulsa::n(const char* coluna) const { return item.v(QString::fromLatin1(coluna)).toDouble(); }
QString ItemNotaAvulsa::t(const char* coluna) const { return item.texto(QString::fromLatin1(coluna)); }
QVariant ItemNotaAvulsa::notaV(const char* coluna) const { return ctx.nota.value(QString::fromLatin1(coluna)); }

// Nothing infinite or NaN reaches the row.
void ItemNotaAvulsa::poe(const char* coluna, const QVariant& v) {
    // Only values of type double are tested. Null, text and integers go through unchanged, which
    // is how the callers clear a column with QVariant().
    if (v.typeId() == QMetaType::Double && !std::isfinite(v.toDouble())) {
        item.set(QString::fromLatin1(coluna), 0.0);
        return;
    }
    item.set(QString::fromLatin1(coluna), v);
}

void ItemNotaAvulsa::liga(const QString& nome, bool habilitado, CorCampo desligado) {
    // The index operator creates an entry for a name that is not in the list, so a mistyped
    // control name raises no error; it just switches nothing on the form.
    EstadoCampo& e = campos[nome];
    e.habilitado = habilitado;
    e.cor = habilitado ? CorCampo::Janela : desligado;
}

void ItemNotaAvulsa::mostra(const QString& nome, bool visivel) { campos[nome].visivel = visivel; }

// Looks at the code stored in the row. verifica_situacao makes the same comparison on its
// argument, so a change to the list of codes belongs in both places, and in SaiCodigo, which tests
// them once more.
bool ItemNotaAvulsa::monofasica() const {
    const QString c = t("CODIGO_SITUACAO_TRIBUTARIA");
    return c == "002" || c == "015" || c == "053" || c == "061";
}

// Anything other than "S" counts as a product, including an empty TIPO.
bool ItemNotaAvulsa::produto() const { return t("TIPO") != "S"; }

bool ItemNotaAvulsa::ivaVisivel() const { return campos.value("tsIVA").visivel; }

// Returns the first row only, so a caller expecting several must order its query, as the PIS and
// COFINS look-ups do. An empty map means no row was found; a row full of Nulls is not empty. Names
// are put in upper case because callers read them that way, and when a statement yields a name
// twice, the later column wins.
QVariantMap ItemNotaAvulsa::linha(const QString& sql, const hostdb::Params& p) {
    auto q = s_.prepare(sql);
    for (const auto& [nome, valor] : p) q->bind(nome, valor);
    q->execute();
    QVariantMap r;
    if (!q->next()) return r;
    for (int i = 0; i < q->columnCount(); ++i) r.insert(q->column(i).name.toUpper(), q->value(i));
    return r;
}

// ---------------------------------------------------------------- roundings

double ItemNotaAvulsa::Truncar(double Valor) {
    // Despite the name, this rounds a positive value to cents by its third decimal: 10.237 gives
    // 23.7001 cents, the 7 is at least 5, so the result is 10.24, while 10.234 stays 10.23. The
    // added 0.0001 makes up for binary fractions that lie a hair below the decimal typed, so a
    // third decimal of 5 is not read as 4. For a negative value the last test does not hold and
    // the digits are simply cut off.
    const double inteiro = std::trunc(Valor);
    const double a = (Valor - inteiro) * 100 + 0.0001;
    double r = inteiro + std::trunc(a) / 100;
    if (std::trunc((a - std::trunc(a)) * 10) >= 5) r += 0.01;
    return r;
}

// With two places and the default rounding mode, 0.125 becomes 12.5, rounds to the even 12 and
// returns 0.12, while 0.375 becomes 37.5 and returns 0.38. The divisor is fixed at 100, which
// matches the two places the callers here ask for.
double ItemNotaAvulsa::RedondaValores(double Vr, int Casas) {
    return std::nearbyint(std::pow(10.0, Casas) * Vr) / 100;  // ties to even
}

double ItemNotaAvulsa::ArredondaValorMoeda(double valor) {
    // Amounts lose their decimals only if the company's country is 5860 and the note's index is
    // the national currency: 1234.56 then becomes 1235. Both values come from Mostra, so it has to
    // run before any total is worked out. The rounding is done by the database, at the price of
    // one query for each call.
    const bool guaranis = codigoPaisEmpresa == 5860 && !vazio(notaV("CODIGO_INDICE")) &&
                          notaV("CODIGO_INDICE").toDouble() == moedaNacional.toDouble();
    return s_.scalar(QStringLiteral("SELECT ROUND(:VALOR,:CASAS) VALOR_ARREDONDADO FROM DUAL"),
                     {{"VALOR", valor}, {"CASAS", guaranis ? 0 : 2}})
        .toDouble();
}

// ---------------------------------------------------------------- show

void ItemNotaAvulsa::Mostra() {
    // The steps depend on their order. The configuration comes first because the country selects
    // the page layout, then the category sets the flags that the calculations read. The general
    // locks follow, and verificaSituacoes runs after them since it reopens fields according to the
    // tax situations. The remembered old values are taken near the end, from the row as it then
    // stands.
    const auto config = linha(
        QStringLiteral("SELECT CODIGO_PAIS_EMPRESA, MOEDA_NACIONAL, METODO_PIS_COFINS FROM KARVO.CONFIG_KARVO"), {});
    metodo_pis_cofins = config.value("METODO_PIS_COFINS").toString();
    v_base_cheia = 0;
    foco = kCodigo;
    vicmsDiferidoGrupoICMS = V_aliquota_ICMS = 0;
    CarregaDeducoesBasePisCofins();
    codigoPaisEmpresa = config.value("CODIGO_PAIS_EMPRESA").toInt();
    moedaNacional = config.value("MOEDA_NACIONAL");
    // These fields belong to the product last entered. Without the reset, an item opened next
    // would be calculated with the benefit, reduction and IPI settings of the one before.
    V_PossuiResolucaoSefaz_33 = V_CodigoTipoTributacao = V_Diferimento = V_CodigoTipoReducao = V_MotivoReducaoAdRem =
        V_SomaIpiBaseCalculoIcms = 0;
    V_AliquotaBeneficioFiscal = V_ReducaoBeneficioFiscal = V_AliquotaReducaoAdRemICMS = V_AliquotaAdRemICMSRetencao =
        V_AliquotaAdRemICMSRetidoAnteriormente = V_AliquotaAdRemICMS = V_AliquotaDestino = V_IndiceMistura = 0;
    V_CodigoSituacaoTributaria.clear();
    V_CodigoAjusteIcmsDesonerado.clear();

    v_lancar_item_valor_total = 0;
    const auto cat = linha(QStringLiteral("SELECT * FROM KARVO_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :C"),
                           {{"C", notaV("SEQUENCIAL_CATEGORIA_PEDIDO")}});
    if (!cat.isEmpty()) {
        v_nota_complementar = cat.value("NOTA_COMPLEMENTO").toInt();
        nota_servico_eletronica = cat.value("NOTA_SERVICO_ELETRONICA").toDouble();
        // The category decides which amount is typed, and just one of unit price and total is
        // opened here. recalcula reads the same flag to know which of the two to derive from the
        // other.
        v_lancar_item_valor_total = cat.value("LANCAR_ITEM_VALOR_TOTAL").toDouble() != 0 ? 1 : 0;
        liga("DBEdit3", v_lancar_item_valor_total == 0, CorCampo::Menu);
        liga("VALOR_TOTAL", v_lancar_item_valor_total == 1, CorCampo::Menu);
        if (codigoPaisEmpresa == 5860) {
            ConfiguraAbasIVA(true);
        } else {
            ConfiguraAbasIVA(false);
            // Asset control is skipped for a service note: its page and flag are set only when
            // nota_servico_eletronica is 0.
            if (cat.value("CONTROLE_PATRIMONIAL").toInt() == 1 && nota_servico_eletronica == 0) {
                v_controle_patrimonial = 1;
                mostra("tsPatrimonio", true);
                mostra("TabSheetNFSE", false);
                operacao_controle_patrimonial = cat.value("OPERACAO_CONTROLE_PATRIMONIAL").toString();
                // Operation "B" shows the disposal page alone, "T" shows disposal and location,
                // and any other value shows location alone. When both are visible, the disposal
                // page is opened first.
                const bool baixa = operacao_controle_patrimonial == "B" || operacao_controle_patrimonial == "T";
                const bool local = operacao_controle_patrimonial != "B";
                mostra("tbBens", false);
                mostra("tsBaixa", baixa);
                mostra("tsLocalizacao", local);
                paginaPatrimonio = baixa ? QStringLiteral("tsBaixa") : QStringLiteral("tsLocalizacao");
            } else {
                v_controle_patrimonial = 0;
                mostra("tsPatrimonio", false);
            }
            // The three tests exclude one another, so exactly one of the service, complement and
            // tax pages is shown, with the service note taking precedence over the complement.
            const bool nfse = nota_servico_eletronica != 0;
            const bool complemento = !nfse && cat.value("NOTA_COMPLEMENTO").toInt() == 1;
            mostra("TabSheetNFSE", nfse);
            mostra("TabSheetComplemento", complemento);
            mostra("tsImpostos", !nfse && !complemento);
            paginaImpostos = nfse ? "TabSheetNFSE" : complemento ? "TabSheetComplemento" : "tsImpostos";
        }
        v_operacao = cat.value("OPERACAO").toString();
    }

    V_exige_beneficio_fiscal_icms =
        s_.scalar(QStringLiteral("SELECT NVL(EXIGE_BENEFICIO_FISCAL_ICMS,0) FROM KARVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E"),
                  {{"E", notaV("CODIGO_EMPRESA")}})
            .toInt();
    for (const char* c : {"lblAliquotaDesoneracao", "DBEditaliqdeson", "lblValorDesoneracao",
                          "DBEditvldeson", "lblAliquotaDesoneracao2", "edtAliquotaDesoneracao",
                          "lblValorDesoneracao2", "edtValorDesoneracao"})
        mostra(c, V_exige_beneficio_fiscal_icms == 1);

    campos["lblCodigo"].legenda = produto() ? QStringLiteral("Produto") : QStringLiteral("Serviço");
    // These fields hold calculated results and start locked. verificaSituacoes further down
    // unlocks some of them for a complementary note, whose amounts are typed by hand, so this loop
    // has to stay before it.
    for (const char* c : {"DBEdit19", "DBEdit20", "DBEdit37", "DBEdit39", "DBEdit31", "DBEdit33", "DBEdit34",
                          "DBEdit36", "edtBaseCalculo", "edtValorImposto"})
        liga(c, false);
    HabilitaBaseManual();
    // The panel first follows the product alone. For the single-phase situation codes
    // verificaSituacoes then decides about it again and, if it is visible, calculates its amounts.
    ExibeTributacaoMonofasica(
        produto() && !vazio(item.v("SEQUENCIAL_PRODUTO")) &&
        s_.scalar(QStringLiteral("SELECT KARVO_VEN.PKG_PRODUTO_ORIGEM_COMBUSTIVEL.PRODUTO_TRIBUTACAO_MONOFASICA(:S, 'P') FROM DUAL"),
                  {{"S", item.v("SEQUENCIAL_PRODUTO")}})
                .toInt() == 1);
    verificaSituacoes();
    liga("DESCONTO_PERCENTUAL", true);
    liga("DESCONTO_VALOR", true);
    // On a service note the type is forced to "S" and the choice is locked. This changes the row
    // merely by showing it, and it replaces the caption chosen further up from the old type.
    if (nota_servico_eletronica == 1) {
        poe("TIPO", "S");
        liga("rgTipo", false);
        campos["lblCodigo"].legenda = QStringLiteral("Serviço");
    }

    AbreBens();
    AbreEntidade();

    if (campos.value("tsImpostos").visivel) paginaImpostos = "tsImpostos";
    ConfiguraAbaDifal();
    ConfiguraAbaExportacao();
    impostosNotaComplementoAbertos = false;
    AbreImpostosNotaComplemento();
    // These are the reference values for the field exits. The new and old retention rates start
    // out equal, so tabbing through an untouched field does not trigger a recalculation.
    old_aliquota_desoneracao = n("ALIQUOTA_DESONERACAO");
    old_reducao_base_icms = n("REDUCAO_BASE_ICMS");
    CarregaBeneficioFiscal();
    V_PossuiResolucaoSefaz_33 = item.v("POSSUI_RESOLUCAO_ICMS_SEFAZ").toInt();
    New_adRemICMSReten = old_adRemICMSReten = n("ADREMICMSRETEN");
    old_adRemICMSRet = New_adRemICMSRet = n("ADREMICMSRET");
}

// Q_Entidade: the recipient's fiscal indicator.
void ItemNotaAvulsa::AbreEntidade() {
    // The recipient is either a customer or a supplier. Each half of the union returns a row only
    // when its code on the note is above 0, and the supplier half reports 0 for final consumer.
    // The column names come from the first SELECT, which is why the second one needs no aliases.
    const auto ent = linha(QStringLiteral(
                               "SELECT E.TIPO_ENTIDADE, E.UF, E.RG_INSCRICAO, NVL(E.NAO_CONTRIBUINTE_ICMS,0) NAO_CONTRIBUINTE,"
                               "       NVL(C.CONSUMIDOR_FINAL,0) CONSUMIDOR_FINAL"
                               "  FROM KARVO_VEN.ENTIDADE E, KARVO_FIN.CLIENTE C"
                               " WHERE C.ID_ENTIDADE = E.ID_ENTIDADE AND C.CODIGO_CLIENTE = :CLI AND NVL(:CLI,0) > 0"
                               " UNION ALL "
                               "SELECT E.TIPO_ENTIDADE, E.UF, E.RG_INSCRICAO, NVL(E.NAO_CONTRIBUINTE_ICMS,0), 0"
                               "  FROM KARVO_VEN.ENTIDADE E, KARVO_MAT.FORNECEDOR F"
                               " WHERE F.ID_ENTIDADE = E.ID_ENTIDADE AND F.CODIGO_FORNECEDOR = :FORN AND NVL(:FORN,0) > 0"),
                           {{"CLI", notaV("CODIGO_CLIENTE")}, {"FORN", notaV("CODIGO_FORNECEDOR")}});
    consumidorFinalEntidade = ent.value("CONSUMIDOR_FINAL").toInt();
    naoContribuinteEntidade = ent.value("NAO_CONTRIBUINTE").toInt();
    const QString tipoEnt = ent.value("TIPO_ENTIDADE").toString();
    // The indicator is 9 without a recipient, for a non-contributor, for state "EX" and for an
    // entity type other than J or F. A J or F entity gets 2 when its registration is blank or
    // "ISENTO" in any letter case, and otherwise 1. Valor_Total grosses up the destination base
    // only for 1 combined with a final consumer.
    if (ent.isEmpty() || ent.value("NAO_CONTRIBUINTE").toInt() == 1 || ent.value("UF").toString() == "EX")
        indicadorEntidade = 9;
    else if (tipoEnt == "J" || tipoEnt == "F") {
        const QString rg = ent.value("RG_INSCRICAO").toString().trimmed();
        indicadorEntidade = (rg.isEmpty() || rg.compare("ISENTO", Qt::CaseInsensitive) == 0) ? 2 : 1;
    } else
        indicadorEntidade = 9;

    entidadeAberta = true;
}

void ItemNotaAvulsa::ConfiguraAbasIVA(bool iva) {
    // Both branches set the same pages, so the layout can be switched back and forth without
    // leftovers. Going back keeps the complement page the user was on, unless that was the IVA
    // page, which is hidden by then; in that case the ICMS page is chosen. Mostra refines the
    // visibility of the pages afterwards when the layout is the ordinary one.
    if (iva) {
        for (const char* c : {"tsImpostos", "tsPatrimonio", "TabSheetNFSE"}) mostra(c, false);
        mostra("TabSheetComplemento", true);
        for (const char* c : {"tsICMS", "tsICMS_ST", "tsIPI", "tsPIS", "tsCOFINS", "tsOutros"}) mostra(c, false);
        mostra("tsIVA", true);  // its page alone, without a tab
        estiloComplemento = QStringLiteral("botoes");
        paginaComplemento = QStringLiteral("tsIVA");
        paginaImpostos = QStringLiteral("TabSheetComplemento");
    } else {
        for (const char* c : {"tsImpostos", "tsPatrimonio", "TabSheetNFSE"}) mostra(c, true);
        mostra("TabSheetComplemento", false);
        for (const char* c : {"tsICMS", "tsICMS_ST", "tsIPI", "tsPIS", "tsCOFINS", "tsOutros"}) mostra(c, true);
        mostra("tsIVA", false);
        estiloComplemento = QStringLiteral("abas");
        if (paginaComplemento.isEmpty() || paginaComplemento == "tsIVA") paginaComplemento = QStringLiteral("tsICMS");
    }
}

void ItemNotaAvulsa::HabilitaBaseManual() {
    const QVariant sit = notaV("SITUACAO");
    // A manual base may be released only while the note's situation is blank or "D".
    // verifica_situacao switches the same check boxes later, according to the tax situation of the
    // item.
    const bool aberta = vazio(sit) || sit.toString() == "D";
    for (const char* c : {"chkLiberadaBaseICMS", "chkLiberadaBaseICMS2", "chkLiberadaBasePIS", "chkLiberadaBasePIS2",
                          "chkLiberadaBaseCofins", "chkLiberadaBaseCofins2"})
        liga(c, aberta);
}

// ---------------------------------------------------------------- values

// The discount by the field typed last, both columns written back.
double ItemNotaAvulsa::desconto(double bruto) {
    // campoDesconto names the field the user left last, and that one is the source. On a gross of
    // 200, a typed value of 10 writes 5 into the percentage, and a typed 5 per cent writes 10 into
    // the value. While it names neither field, both columns are set to 0 and the discount is 0.
    double desc = 0;
    if (campoDesconto == "VALOR") {
        desc = n("DESCONTO_VALOR") > 0 ? n("DESCONTO_VALOR") : 0;  // a negative discount is none
        // A discount on a gross of 0 has no percentage.
        poe("DESCONTO_PERCENTUAL", desc > 0 && bruto != 0 ? desc * 100 / bruto : 0.0);
    } else if (campoDesconto == "PERC") {
        desc = n("DESCONTO_PERCENTUAL") > 0 ? n("DESCONTO_PERCENTUAL") * bruto / 100 : 0;
        poe("DESCONTO_VALOR", desc);
    } else {
        poe("DESCONTO_PERCENTUAL", 0.0);
        poe("DESCONTO_VALOR", 0.0);
    }
    return desc;
}

double ItemNotaAvulsa::ValorBruto() {
    const QString ramo = s_.scalar(QStringLiteral("SELECT RAMO_ATIVIDADE FROM KARVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E"),
                                   {{"E", notaV("CODIGO_EMPRESA")}})
                             .toString();
    // Goods sold by KG are priced by weight, except for a company of the AGRI branch, which uses
    // the quantity. A weight of 12.5 at 3.33 is 41.625, which Truncar turns into 41.63. The
    // product of quantity and price is returned unrounded.
    if (ramo != "AGRI" && t("CODIGO_UNIDADE_MEDIDA").toUpper() == "KG") return Truncar(n("PESO") * n("VALOR_UNITARIO"));
    return n("QUANTIDADE") * n("VALOR_UNITARIO");
}

// Derives everything from quantity or weight and unit price: gross, discount, the item's share of
// the note's expenses, IPI, the tax bases and the tax values, in that order, because each step
// uses the ones before it. The PIS and COFINS deductions come after ICMS for the same reason. A
// destination rate that cannot be calculated is only noted on the way and thrown at the very end,
// so the other columns are already up to date.
void ItemNotaAvulsa::Valor_Total() {
    difalAdiada_.clear();
    valorTotalProdutosNota = notaV("TOTAL_PRODUTOS").toDouble();
    const double bruto = ValorBruto();
    poe("VALOR_TOTAL", bruto);
    V_CSTTributacaoMonofasica = monofasica();

    const double desc = desconto(bruto);
    const double liquido = bruto - desc;

    // Swaps the item's gross for its net in the note's product total before the share is taken.
    // With a total of 1000, a gross of 200 and a discount of 20 the total becomes 980, and
    // expenses of 49 give this item 49 * 180 / 980 = 9. If the total comes out as 0, as on a note
    // without products so far, the item's gross stands in for it.
    valorTotalProdutosNota = valorTotalProdutosNota + liquido - bruto;
    if (valorTotalProdutosNota == 0) valorTotalProdutosNota = bruto;
    const double participacao =
        liquido != 0 && valorTotalProdutosNota != 0 ? 100 * liquido / valorTotalProdutosNota : 0;
    const double despesas = notaV("DESPESAS_ACESSORIAS").toDouble() * participacao / 100;

    // A rate takes precedence over a typed amount: with 10 per cent on a net of 180 plus 9 of
    // expenses the IPI is 18.90. Only when the rate is 0 is the amount in the row used.
    const double ipi = n("IPI") != 0 ? n("IPI") / 100 * (bruto + despesas - desc) : n("IPI_VALOR");
    const QString pdv = vazio(notaV("NOTA_PDV")) ? QStringLiteral("0") : notaV("NOTA_PDV").toString();
    // A blank NOTA_PDV counts as "0", and the total is then stored net of the discount. Any other
    // value stores the gross.
    poe("VALOR_TOTAL", pdv == "0" ? liquido : bruto);

    const double ipiBase = V_SomaIpiBaseCalculoIcms == 1 ? ipi : 0;
    // The full ICMS base before its reduction. IPI is added only when V_SomaIpiBaseCalculoIcms is
    // 1: 180 + 9 + 18.90 = 207.90. A reduction of 10 per cent then takes 20.79 off, which leaves
    // 187.11. v_base_cheia keeps the unreduced figure for the destination base.
    const double cheia = liquido + despesas + ipiBase;
    auto red = [&](double x) { return RedondaValores(n("REDUCAO_BASE_ICMS") * x / 100, 2); };

    // A complementary note carries amounts typed by the user, so this block is left out for it. On
    // other notes a base marked as manual is kept, yet the tax value is still worked out from
    // whatever base the row now holds.
    if (v_nota_complementar == 0) {
        poe("BASE_CALCULO_IPI", bruto + despesas - desc);
        poe("IPI_VALOR", ipi);
        v_base_cheia = cheia;
        if (n("BASE_ICMS_MANUAL") == 0) poe("BASE_CALCULO_ICMS", cheia - red(cheia));
        poe("VALOR_ICMS_NFE", n("BASE_CALCULO_ICMS") * n("ICMS") / 100);
        if (n("BASE_PIS_MANUAL") == 0) poe("BASE_CALCULO_PIS", liquido);
        poe("VALOR_PIS_NFE", n("BASE_CALCULO_PIS") * n("ALIQUOTA_PERCENTUAL_PIS") / 100);
        if (n("BASE_COFINS_MANUAL") == 0) poe("BASE_CALCULO_COFINS", liquido);
        poe("VALOR_COFINS_NFE", n("BASE_CALCULO_COFINS") * n("ALIQUOTA_PERCENTUAL_COFINS") / 100);

        // The destination base is renewed only if quantity, weight or unit price changed between
        // entering and leaving the field. Other recalculations therefore leave a base that is
        // already in the row alone.
        const bool mudou = new_quantidade != old_quantidade || new_peso != old_peso || new_unitario != old_unitario;
        if ((n("BASE_CALCULO_ICMS_UF_DESTINO") > 0 || n("ALIQ_ICMS_INTERNA_UF_DESTINO") > 0) && mudou) {
            const QVariant baseAnterior = item.v("BASE_CALCULO_ICMS_UF_DESTINO");
            // The base starts from the unreduced figure. The earlier value was saved just before,
            // since it has to be put back if no divisor is left further down.
            poe("BASE_CALCULO_ICMS_UF_DESTINO", v_base_cheia);
            if (indicadorEntidade == 1 && consumidorFinalEntidade == 1) {
                if (item.v("PERCENTUAL_COMBATE_POBREZA").isNull()) poe("PERCENTUAL_COMBATE_POBREZA", 0.0);
                if (item.v("ALIQ_ICMS_INTERNA_UF_DESTINO").isNull()) poe("ALIQ_ICMS_INTERNA_UF_DESTINO", 0.0);
                const double interna = n("ALIQ_ICMS_INTERNA_UF_DESTINO");
                // The origin ICMS is taken off and the rest divided by what remains after the
                // internal rate and the poverty fund, so that the tax is contained in its own
                // base. With 18 and 2 per cent, a base of 1000 and an ICMS of 120, the result is
                // 880 / 0.8 = 1100.
                double r = (interna + n("PERCENTUAL_COMBATE_POBREZA")) / 100;
                // If the fund is what pushes the sum to 100 per cent or more, it is left out: 99
                // plus 2 is calculated with 0.99, which keeps the divisor above 0.
                if (r >= 1 && interna < 100) r = interna / 100;
                // An internal rate of 100 or more leaves no divisor: the base stays as it
                // was and the recalculation is refused once the rest is done.
                if (1 - r > 0) {
                    poe("BASE_CALCULO_ICMS_UF_DESTINO", (n("BASE_CALCULO_ICMS_UF_DESTINO") - n("VALOR_ICMS_NFE")) / (1 - r));
                } else {
                    poe("BASE_CALCULO_ICMS_UF_DESTINO", baseAnterior);
                    difalAdiada_ = QStringLiteral("Alíquota interna da UF de destino de 100% ou mais: a base do DIFAL não pode ser "
                                                  "calculada. Por favor verifique!");
                }
            }
        }
        if (n("ICMS_DIFERIDO") > 0) poe("VALOR_ICMS_NFE", n("VALOR_ICMS_NFE") * (1 - n("ICMS_DIFERIDO") / 100));
    }

    // For the single-phase codes the figures from the block above stay as they are. For the
    // others, ICMS is calculated once more, now rounded as the note's currency demands. A rate of
    // 0 clears the value but still writes the base, unless the base is manual.
    if (!V_CSTTributacaoMonofasica) {
        if (n("ICMS") == 0) {
            poe("VALOR_ICMS_NFE", 0.0);
            if (n("BASE_ICMS_MANUAL") == 0) poe("BASE_CALCULO_ICMS", ArredondaValorMoeda(cheia - red(cheia)));
            // A complementary note reaches the next branch only with a gross above 0; with a gross
            // of 0 its typed ICMS stays untouched.
            v_base_cheia = cheia;
        } else if (v_nota_complementar == 0 || bruto > 0) {
            double iva = 0;
            // On the IVA layout the base is stored without the tax it contains. With 10 per cent,
            // no reduction and an amount of 110, the tax is 11, the base 99, and the tax value is
            // still taken on 110. On the ordinary layout iva stays 0 and changes nothing.
            if (ivaVisivel()) {
                const double f = liquido + despesas + ipi;
                iva = ArredondaValorMoeda(n("ICMS") * (f - red(f)) / 100);
            }
            if (n("BASE_ICMS_MANUAL") != 0) {
                poe("VALOR_ICMS_NFE", ArredondaValorMoeda(n("BASE_CALCULO_ICMS") * n("ICMS") / 100));
            } else {
                poe("BASE_CALCULO_ICMS", ArredondaValorMoeda(cheia - red(cheia) - iva));
                poe("VALOR_ICMS_NFE", ArredondaValorMoeda(n("ICMS") * (cheia - red(cheia)) / 100));
            }
            // The deferral applied further up does not count twice, because both branches above
            // have just written a fresh value. A deferral of 30 per cent turns 100 into 70.
            if (n("ICMS_DIFERIDO") > 0) poe("VALOR_ICMS_NFE", n("VALOR_ICMS_NFE") * (1 - n("ICMS_DIFERIDO") / 100));
            v_base_cheia = cheia;
        }
    }

    // An exception set on the product's ICMS group replaces the company's four switches as a
    // whole. They are not mixed, so a group with the exception and no deduction flagged deducts
    // nothing even if the company would.
    const bool grupo = v_grupo_icms_possui_excecao_base_pis_cofins == 1;
    const int icmsPis = grupo ? v_grupo_icms_deduz_icms_base_pis : v_empresa_deduz_icms_pis;
    const int fecpPis = grupo ? v_grupo_icms_deduz_fecp_base_pis : v_empresa_deduz_fecp_base_pis;
    const int icmsCofins = grupo ? v_grupo_icms_deduz_icms_base_cofins : v_empresa_deduz_icms_cofins;
    const int fecpCofins = grupo ? v_grupo_icms_deduz_fecp_base_cofins : v_empresa_deduz_fecp_base_cofins;
    // Takes the ICMS, the poverty fund amount or both off a base and recalculates the tax. A net
    // of 180 with an ICMS of 18 leaves 162, and at 1.65 per cent that is 2.673. A manual base is
    // not reduced. On an ordinary note the base was reset to the net above, so repeated calls do
    // not pile up deductions. The calls must stay below the ICMS block, whose final value they
    // read.
    auto deduz = [&](int icms, int fecp, const char* base, const char* manual, const char* valor, const char* aliquota) {
        const double d = (icms == 1 ? n("VALOR_ICMS_NFE") : 0) + (fecp == 1 ? n("VALOR_COMBATE_POBREZA") : 0);
        if (d <= 0) return;
        if (n(manual) == 0) poe(base, n(base) - d);
        poe(valor, n(base) * n(aliquota) / 100);
    };
    deduz(icmsPis, fecpPis, "BASE_CALCULO_PIS", "BASE_PIS_MANUAL", "VALOR_PIS_NFE", "ALIQUOTA_PERCENTUAL_PIS");
    deduz(icmsCofins, fecpCofins, "BASE_CALCULO_COFINS", "BASE_COFINS_MANUAL", "VALOR_COFINS_NFE",
          "ALIQUOTA_PERCENTUAL_COFINS");

    poe("DESPESAS_ACESSORIAS", despesas);
    if (produto() && campos.value("Pn_TributacaoMonofasica").visivel && V_CSTTributacaoMonofasica &&
        !vazio(item.v("SEQUENCIAL_PRODUTO")))
        CalculaICMSMonofasico();
    if (!difalAdiada_.isEmpty()) {
        // The message is emptied before the throw, so it is reported once for each calculation
        // that produced it.
        const QString m = std::exchange(difalAdiada_, QString());
        throw RecusaNota(RecusaNota::Tipo::Erro, m, QStringLiteral("Db_AliqUFTermino1"));
    }
}

// The reverse of Valor_Total, for categories where the total is typed: it puts the discount back,
// takes the share of the expenses off and divides by quantity or weight. An ICMS transfer note
// returns early and keeps its amounts.
void ItemNotaAvulsa::Valor_Unitario() {
    V_CSTTributacaoMonofasica = monofasica();
    if (ctx.nfeTransferenciaIcms == 1) return;
    const double bruto = n("VALOR_TOTAL");
    const double desc = desconto(bruto);
    // The product total is the one left by an earlier Valor_Total and is not read from the note
    // again. If there is none yet, this item counts as the whole note and bears all the expenses.
    if (valorTotalProdutosNota == 0) valorTotalProdutosNota = bruto;
    const double participacao = bruto != 0 && valorTotalProdutosNota != 0 ? 100 * bruto / valorTotalProdutosNota : 0;
    const double despesas = notaV("DESPESAS_ACESSORIAS").toDouble() * participacao / 100;

    // With a total of 180, a discount of 20 and expenses of 10, the goods are worth 190, which for
    // a quantity of 10 gives a unit price of 19. A quantity or weight of 0 leaves the unit price
    // as it was, since there is nothing to divide by.
    const double v = n("VALOR_TOTAL") + desc - despesas;
    const QString ramo = s_.scalar(QStringLiteral("SELECT RAMO_ATIVIDADE FROM KARVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E"),
                                   {{"E", notaV("CODIGO_EMPRESA")}})
                             .toString();
    if (ramo != "AGRI" && t("CODIGO_UNIDADE_MEDIDA").toUpper() == "KG") {
        if (n("PESO") != 0) poe("VALOR_UNITARIO", Truncar(v / n("PESO")));
    } else if (n("QUANTIDADE") != 0) {
        poe("VALOR_UNITARIO", v / n("QUANTIDADE"));
    }
    if (n("IPI") != 0) poe("IPI_VALOR", v * n("IPI") / 100);
    poe("DESPESAS_ACESSORIAS", despesas);
    CalculaISS();
    const bool mudou = new_quantidade != old_quantidade || new_peso != old_peso || new_unitario != old_unitario;
    if (n("BASE_CALCULO_ICMS_UF_DESTINO") > 0 && mudou) {
        poe("BASE_CALCULO_ICMS_UF_DESTINO", v_base_cheia);
        if (n("ALIQ_ICMS_INTERNA_UF_DESTINO") > 0 && n("VALOR_ICMS_INTER_UF_DESTINO") > 0) CalculaDifal();
    }
    if (produto() && campos.value("Pn_TributacaoMonofasica").visivel && V_CSTTributacaoMonofasica &&
        !vazio(item.v("SEQUENCIAL_PRODUTO")))
        CalculaICMSMonofasico();
}

// The field exits call this instead of choosing a direction themselves, so the amount the user may
// type is not overwritten by one derived from it.
void ItemNotaAvulsa::recalcula() {
    if (v_lancar_item_valor_total == 1)
        Valor_Unitario();
    else
        Valor_Total();
}

// ---------------------------------------------------------------- situations

void ItemNotaAvulsa::verifica_situacao(const QString& situacao_icms, const QString& situacao_ipi,
                                       const QString& situacao_pis, const QString& situacao_cofins) {
    // Translates the four tax situations of the item into enabled fields, and writes 0 into the
    // columns a situation does not allow. A code that is not found leaves its flags at 0 and is
    // thus handled as not taxed. The ICMS part comes first, as the ST and IVA parts build on the
    // same tax type T, and the exception for transfer notes must come after the general rule it
    // partly reverses.
    const auto icms = linha(QStringLiteral("SELECT NVL(CODIGO_TIPO_TRIBUTACAO,0) T, NVL(CODIGO_TIPO_REDUCAO,0) R,"
                                           "       NVL(SUBSTITUICAO_TRIBUTARIA,0) S"
                                           "  FROM KARVO_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :C"),
                            {{"C", situacao_icms}});
    const int T = icms.value("T").toInt(), R = icms.value("R").toInt(), S = icms.value("S").toInt();
    V_CodigoTipoReducao = R;
    V_CodigoTipoTributacao = T;
    V_CodigoSituacaoTributaria = situacao_icms;
    const auto ipiRow = linha(QStringLiteral("SELECT NVL(CODIGO_TIPO_TRIBUTACAO,0) T, NVL(TRIBUTADO_ALIQUOTA_ZERO,0) Z"
                                             "  FROM KARVO_FIS.SITUACAO_TRIBUTARIA_IPI WHERE CODIGO_SITUACAO_IPI = :C"),
                              {{"C", situacao_ipi}});
    const int TI = ipiRow.value("T").toInt(), ZI = ipiRow.value("Z").toInt();
    // A code may exist for more than one operation. The sort puts the outgoing one first and linha
    // keeps just that row.
    auto pisCofins = [&](const QString& c) {
        return linha(QStringLiteral("SELECT NVL(CODIGO_TIPO_TRIBUTACAO,0) T, NVL(TRIBUTADO_ALIQUOTA_ZERO,0) Z"
                                    "  FROM KARVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS"
                                    " WHERE CODIGO_SITUACAO_PIS_COFINS = :C ORDER BY DECODE(OPERACAO,'S',0,1)"),
                     {{"C", c}});
    };
    const auto pis = pisCofins(situacao_pis), cofins = pisCofins(situacao_cofins);
    const int TP = pis.value("T").toInt(), ZP = pis.value("Z").toInt();
    int TC = cofins.value("T").toInt();
    const int ZC = cofins.value("Z").toInt();
    const bool compl_ = v_nota_complementar == 1;
    // On a transfer note that already has an ICMS rate, the clearing of the ICMS columns below is
    // skipped, even if the situation is not a taxed one.
    const bool transferenciaComAliquota = ctx.nfeTransferenciaIcms == 1 && n("ICMS") > 0;

    // ICMS.
    if (T == 1) {
        // R tells whether the situation has a base reduction. Without one, the reduction fields on
        // both pages are locked and the column goes to 0. The remembered old values are set to 0
        // as well, so that the next exit does not take the clearing for a change made by the user.
        liga("DBEdit10", R != 0);
        liga("DBEdit30", R != 0);
        if (R == 0) {
            poe("REDUCAO_BASE_ICMS", 0.0);
            old_aliquota_desoneracao = old_reducao_base_icms = 0;
        }
        liga("chkLiberadaBaseICMS", true);
        liga("chkLiberadaBaseICMS2", true);
        liga("DBEdit6", true);
        liga("DBEdit21", true);
        if (compl_) {
            liga("DBEdit19", true);
            liga("DBEdit20", true);
        }
    } else {
        for (const char* c : {"DBEdit10", "DBEdit6", "DBEdit20", "DBEdit21", "DBEdit30", "chkLiberadaBaseICMS",
                              "chkLiberadaBaseICMS2"})
            liga(c, false);
        // The manual flag has to be dropped together with its check box. Otherwise the
        // recalculations would go on respecting a base that can no longer be released or edited.
        poe("BASE_ICMS_MANUAL", 0);
        if (compl_) liga("DBEdit19", true);
        if (!transferenciaComAliquota) {
            for (const char* c : {"ICMS", "VALOR_ICMS_NFE", "REDUCAO_BASE_ICMS", "ALIQUOTA_ICMS_NFE"}) poe(c, 0.0);
            old_aliquota_desoneracao = old_reducao_base_icms = 0;
        }
    }

    // ICMS ST.
    const char* const grupoSt[] = {"cxBaseICMS", "edtBaseC", "edtAliquotaR", "edtAliquotaP", "edtValor",
                                   "cxFormato", "edtBaseCS", "edtAliquotaRS", "edtAliquotaS", "edtValorS"};
    if (S == 1) {
        // The list of formats is read only for situations with tax substitution, each time one is
        // checked.
        AbreFormatosIcmsSt();
        for (const char* c : grupoSt) liga(c, true);
        // A row without an ST rate is treated as not filled in yet and gets zeros. A row with a
        // rate keeps its amounts, so opening an existing item does not wipe them.
        if (n("ALIQUOTA_ICMS_ST") <= 0)
            for (const char* c : {"ALIQUOTA_ICMS_ST", "REDUCAO_BASE_ICMS_ST", "VALOR_ICMS_ST", "BASE_CALCULO_ICMS_ST_RETIDO",
                                  "ALIQUOTA_RED_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO", "VALOR_ICMS_ST_RETIDO"})
                poe(c, 0.0);
        if (item.v("MODALIDADE_ICMS_ST").isNull()) poe("MODALIDADE_ICMS_ST", item.v("MODALIDADE_ICMS"));
        liga("cxDBRadioGroup1", true);
        if (T == 1) {
            // The ordinary ST fields need both a taxed situation and substitution. With
            // substitution alone the retained group stays open while the ordinary rate, reduction
            // and value are cleared.
            liga("DBEdit42", R != 0);
            if (R == 0) poe("REDUCAO_BASE_ICMS_ST", 0.0);
            for (const char* c : {"DBEdit22", "DBEdit23", "DBEdit41"}) liga(c, true);
        } else {
            for (const char* c : {"DBEdit22", "DBEdit23", "DBEdit41", "DBEdit42"}) liga(c, false);
            for (const char* c : {"ALIQUOTA_ICMS_ST", "REDUCAO_BASE_ICMS_ST", "VALOR_ICMS_ST"}) poe(c, 0.0);
        }
    } else {
        for (const char* c : {"cxDBRadioGroup1", "DBEdit22", "DBEdit23", "DBEdit41", "DBEdit42"}) liga(c, false);
        for (const char* c : grupoSt) liga(c, false);
        for (const char* c : {"BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "REDUCAO_BASE_ICMS_ST", "VALOR_ICMS_ST"})
            poe(c, 0.0);
    }

    // IPI.
    if (TI != 1 || ZI == 1) {
        // IPI is closed if the situation is not taxed and also if it is taxed at a zero rate.
        for (const char* c : {"DBEdit1", "DBEdit13", "DBEdit38", "DBEdit39"}) liga(c, false);
        if (compl_) liga("DBEdit37", true);
        for (const char* c : {"IPI", "IPI_VALOR", "VALOR_IPI_NFE", "ALIQUOTA_IPI_NFE"}) poe(c, 0.0);
        // Running the IPI rate's own exit after the clearing lets an ordinary note in edit mode
        // recalculate its totals, since IPI can be part of the ICMS base. Called before the zeros
        // are written, it would still use the old rate.
        SaiCampo(QStringLiteral("DBEdit1"));
    } else {
        for (const char* c : {"DBEdit1", "DBEdit13", "DBEdit38"}) liga(c, true);
        if (compl_) {
            liga("DBEdit37", true);
            liga("DBEdit39", true);
        }
    }

    // PIS and COFINS.
    const bool pisTributado = TP == 1 && ZP == 0;
    if (metodo_pis_cofins == "METODO_A") {
        // Opens the controls of one tax, or locks them and clears rate and value. Types 2 and 3
        // keep their base, other closed types lose it too. The result is true only in that last
        // case, and it tells the caller below to carry the type over to COFINS.
        auto decide = [&](int tipo, int zero, std::initializer_list<const char*> controles, const char* aliquota,
                          const char* valor, const char* base) {
            if (tipo == 1 && zero == 0) {
                for (const char* c : controles) liga(c, true);
                return false;
            }
            for (const char* c : controles) liga(c, false);
            poe(aliquota, 0.0);
            poe(valor, 0.0);
            if (tipo == 2 || tipo == 3) return false;
            poe(base, 0.0);
            return true;
        };
        // If PIS loses its base, COFINS takes over its type: with type 0 for PIS, a COFINS
        // situation of type 1 is closed and cleared as well. COFINS keeps its own zero-rate flag
        // in that decision, and PIS has to be decided first.
        if (decide(TP, ZP, {"DBEdit32", "DBEdit44", "chkLiberadaBasePIS", "chkLiberadaBasePIS2"},
                   "ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE", "BASE_CALCULO_PIS"))
            TC = TP;
        decide(TC, ZC, {"DBEdit35", "DBEdit45", "chkLiberadaBaseCofins", "chkLiberadaBaseCofins2"},
               "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE", "BASE_CALCULO_COFINS");
    } else if (compl_) {
        for (const char* c : {"b_situacao_pis", "DBEdit31", "DBEdit29"}) liga(c, true);
        liga("chkLiberadaBasePIS", pisTributado);
        liga("chkLiberadaBasePIS2", pisTributado);
        for (const char* c : {"DBEdit32", "DBEdit33", "chkLiberadaBasePIS"}) liga(c, ZP != 1);
        for (const char* c : {"b_situacao_cofins", "DBEdit34", "DBEdit40"}) liga(c, true);
        liga("chkLiberadaBaseCofins", pisTributado);
        liga("chkLiberadaBaseCofins2", pisTributado);
        for (const char* c : {"DBEdit35", "DBEdit36"}) liga(c, ZC != 1);
    } else {
        // With another method, on an ordinary note, the situations and rates are not edited by
        // hand. Only the boxes that release a manual base can be opened, and they depend on PIS
        // being taxed.
        for (const char* c : {"SpeedButton7", "DBEdit43", "DBEdit44", "DBEdit45", "DBEdit32", "DBEdit29",
                              "b_situacao_pis", "DBEdit35", "DBEdit40", "b_situacao_cofins"})
            liga(c, false);
        for (const char* c : {"chkLiberadaBasePIS", "chkLiberadaBasePIS2", "chkLiberadaBaseCofins",
                              "chkLiberadaBaseCofins2"})
            liga(c, pisTributado);
    }

    // IVA tab.
    if (T == 1) {
        liga("edtAliquota", true);
        if (compl_) {
            liga("edtBaseCalculo", true);
            liga("edtValorImposto", true);
        }
    } else {
        liga("edtAliquota", false);
        liga("edtValorImposto", false);
        // The base on the IVA page stays open on a complementary note even if the situation is not
        // taxed. The rate and the tax value are closed.
        if (compl_) liga("edtBaseCalculo", true);
        if (!transferenciaComAliquota)
            for (const char* c : {"ICMS", "VALOR_ICMS_NFE", "ALIQUOTA_ICMS_NFE"}) poe(c, 0.0);
    }

    // A transfer note with situation "090" gets its ICMS fields back after the rule above has
    // locked them. The click handler then closes the base again unless the manual flag is set.
    if (t("CODIGO_SITUACAO_TRIBUTARIA") == "090" && ctx.nfeTransferenciaIcms == 1) {
        for (const char* c : {"DBEdit51", "DBEdit6", "DBEdit50", "chkLiberadaBaseICMS"}) liga(c, true);
        chkLiberadaBaseClick(QStringLiteral("chkLiberadaBaseICMS"));
    }

    // Tests the code passed in, not the one in the row, because the caller may ask about a
    // situation of its own choosing. The panel also requires a product that the database reports
    // as single-phase, so the code alone is not enough to show it.
    V_CSTTributacaoMonofasica = situacao_icms == "002" || situacao_icms == "015" || situacao_icms == "053" ||
                                situacao_icms == "061";
    if (produto() && V_CSTTributacaoMonofasica) {
        if (vazio(item.v("SEQUENCIAL_PRODUTO")))
            ExibeTributacaoMonofasica(false);
        else
            ExibeTributacaoMonofasica(
                s_.scalar(QStringLiteral("SELECT KARVO_VEN.PKG_PRODUTO_ORIGEM_COMBUSTIVEL.PRODUTO_TRIBUTACAO_MONOFASICA(:S, 'P') FROM DUAL"),
                          {{"S", item.v("SEQUENCIAL_PRODUTO")}})
                    .toInt() == 1);
        if (campos.value("Pn_TributacaoMonofasica").visivel) CalculaICMSMonofasico();
    }
}

void ItemNotaAvulsa::chkLiberadaBaseClick(const QString& nome) {
    // The same manual flag has one check box on the standard page and one on the detailed page,
    // and each box governs the base field beside it.
    static const QMap<QString, QPair<QString, QString>> caixas = {
        {"chkLiberadaBaseICMS", {"DBEdit51", "BASE_ICMS_MANUAL"}},
        {"chkLiberadaBaseICMS2", {"DBEdit19", "BASE_ICMS_MANUAL"}},
        {"chkLiberadaBasePIS", {"DBEdt_BaseCalculoPIS", "BASE_PIS_MANUAL"}},
        {"chkLiberadaBasePIS2", {"DBEdit31", "BASE_PIS_MANUAL"}},
        {"chkLiberadaBaseCofins", {"DBEdt_BaseCalculoCOFINS", "BASE_COFINS_MANUAL"}},
        {"chkLiberadaBaseCofins2", {"DBEdit34", "BASE_COFINS_MANUAL"}}};
    const auto par = caixas.value(nome);
    if (par.first.isEmpty()) return;
    // The base can be edited only if the flag column is "1" and the box itself is enabled. A flag
    // left over in the row therefore opens nothing when the situation has locked the box.
    liga(par.first, item.v(par.second).toString() == "1" && campos.value(nome).habilitado);
    if (nome == "chkLiberadaBaseICMS" && ctx.editando) {
        V_CSTTributacaoMonofasica = monofasica();
        if (produto() && campos.value("Pn_TributacaoMonofasica").visivel && V_CSTTributacaoMonofasica &&
            !vazio(item.v("SEQUENCIAL_PRODUTO")))
            CalculaICMSMonofasico();
    }
}

void ItemNotaAvulsa::verificaSituacoes() {
    verifica_situacao(t("CODIGO_SITUACAO_TRIBUTARIA"), t("SITUACAO_TRIBUTARIA_IPI"), t("SITUACAO_TRIBUTARIA_PIS"),
                      t("SITUACAO_TRIBUTARIA_COFINS"));
}

// An outgoing situation's description (Null when unknown), then the field states.
void ItemNotaAvulsa::descreveSituacao(const char* descricao, const QString& tabela, const QString& chave,
                                      const char* codigo) {
    // Table and key names cannot be bound, so they are placed into the text. The callers here pass
    // constants for them; the code typed by the user is bound.
    poe(descricao, s_.scalar(QStringLiteral("SELECT DESCRICAO FROM %1 WHERE %2 = :C AND (OPERACAO = 'S')").arg(tabela, chave),
                             {{"C", t(codigo)}}));
    verificaSituacoes();
}

void ItemNotaAvulsa::SituacaoIpiSai() {
    descreveSituacao("DESCRICAO_SITUACAO_IPI", "KARVO_FIS.SITUACAO_TRIBUTARIA_IPI", "CODIGO_SITUACAO_IPI",
                     "SITUACAO_TRIBUTARIA_IPI");
}

void ItemNotaAvulsa::SituacaoPisSai() {
    descreveSituacao("DESCRICAO_SITUACAO_PIS", "KARVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS", "CODIGO_SITUACAO_PIS_COFINS",
                     "SITUACAO_TRIBUTARIA_PIS");
}

void ItemNotaAvulsa::SituacaoCofinsSai() {
    descreveSituacao("DESCRICAO_SITUACAO_COFINS", "KARVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS",
                     "CODIGO_SITUACAO_PIS_COFINS", "SITUACAO_TRIBUTARIA_COFINS");
}

void ItemNotaAvulsa::DBEdit43Exit() {
    // This field serves both taxes: the PIS code found is also written as the COFINS code. An
    // unknown code is refused before either column changes. A blank code skips the look-up, but
    // the field states are still evaluated again.
    const QString codigo = t("SITUACAO_TRIBUTARIA_PIS");
    if (!codigo.isEmpty()) {
        const auto r = linha(QStringLiteral("SELECT CODIGO_SITUACAO_PIS_COFINS, DESCRICAO"
                                            "  FROM KARVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS"
                                            " WHERE CODIGO_SITUACAO_PIS_COFINS = :C ORDER BY DECODE(OPERACAO,'S',0,1)"),
                             {{"C", codigo}});
        if (r.isEmpty()) {
            foco = QStringLiteral("DBEdit43");
            throw RecusaNota(RecusaNota::Tipo::Erro, QStringLiteral("Situação Tributária não cadastrada!"), foco);
        }
        poe("DESCRICAO_SITUACAO_PIS", r.value("DESCRICAO"));
        poe("SITUACAO_TRIBUTARIA_COFINS", r.value("CODIGO_SITUACAO_PIS_COFINS"));
    }
    verificaSituacoes();
    if (campos.value("DBEdit44").habilitado) foco = QStringLiteral("DBEdit44");
}

void ItemNotaAvulsa::edtRubroExit(const QString& texto) {
    // Blank text clears the description and stops there. An unknown code clears it too, so no
    // description of an earlier code stays on the screen, and is then refused with a warning. The
    // field states are evaluated only for a code that was found.
    if (texto.trimmed().isEmpty()) {
        poe("DESCRICAO_SITUACAO_TRIBUTARIA", QVariant());
        return;
    }
    const QVariant d = s_.scalar(QStringLiteral("SELECT DESCRICAO FROM KARVO_FIS.SITUACAO_TRIBUTARIA"
                                                " WHERE CODIGO_SITUACAO_TRIBUTARIA = :C"),
                                 {{"C", texto.trimmed()}});
    if (d.isNull()) {
        poe("DESCRICAO_SITUACAO_TRIBUTARIA", QVariant());
        foco = QStringLiteral("edtRubro");
        throw RecusaNota(RecusaNota::Tipo::Aviso, QStringLiteral("Rubro inválido ou não cadastrado!"), foco);
    }
    poe("DESCRICAO_SITUACAO_TRIBUTARIA", d);
    verificaSituacoes();
}

namespace {
// 1234.5 is shown as "1.234,50".
QString dinheiro(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }
}  // namespace

void ItemNotaAvulsa::ValidaValores() {
    // No authority takes a negative quantity, price, rate or reduction.
    static const struct {
        const char* coluna;
        const char* campo;
        const char* nome;
    } valores[] = {{"QUANTIDADE", "DBEdit2", "Quantidade"},
                   {"PESO", "DBEdit7", "Peso"},
                   {"VALOR_UNITARIO", "DBEdit3", "Valor Unitário"},
                   {"ICMS", "DBEdit21", "Alíquota ICMS"},
                   {"REDUCAO_BASE_ICMS", "DBEdit10", "Redução Base ICMS"},
                   {"ALIQUOTA_ICMS_ST", "edtAliquotaP", "Alíquota ICMS ST"},
                   {"REDUCAO_BASE_ICMS_ST", "edtAliquotaR", "Redução ICMS ST"},
                   {"ALIQUOTA_ICMS_ST_RETIDO", "edtAliquotaS", "Alíquota ICMS ST Retido"},
                   {"ALIQUOTA_RED_ICMS_ST_RETIDO", "edtAliquotaRS", "Redução ICMS ST Retido"},
                   {"IPI", "DBEdit1", "Alíquota IPI"},
                   {"ALIQUOTA_PERCENTUAL_PIS", "DBEdit44", "Alíquota PIS"},
                   {"ALIQUOTA_PERCENTUAL_COFINS", "DBEdit45", "Alíquota COFINS"},
                   {"ISS", "DBEditBaseISS", "Alíquota ISS"},
                   {"INSS", "DBEditINSS", "INSS"},
                   {"IRRF", "DBEditIRRF", "IRRF"},
                   {"ALIQ_ICMS_INTERNA_UF_DESTINO", "Db_AliqUFTermino", "Alíquota UF Término"},
                   {"PERCENTUAL_ICMS_INTER_PART", "Db_PercPartilha", "Percentual Partilha"}};
    // Stops at the first negative value, in the order of the table, and names its control so the
    // focus can go there. A Null column counts as 0 and passes.
    for (const auto& v : valores)
        if (n(v.coluna) < 0)
            throw RecusaNota(RecusaNota::Tipo::Erro,
                             QStringLiteral("O campo %1 não pode ser negativo!").arg(QString::fromUtf8(v.nome)),
                             QString::fromLatin1(v.campo));
    // The discount is tested against a freshly calculated gross, since VALOR_TOTAL may already
    // have the discount taken off.
    const double bruto = ValorBruto();
    const double desc = campoDesconto == "PERC" ? n("DESCONTO_PERCENTUAL") * bruto / 100 : n("DESCONTO_VALOR");
    // Both sides are compared in whole cents, so leftovers of floating-point arithmetic do not
    // refuse a discount of the full amount. With a gross of 10.00, a discount of 10.004 is 1000
    // against 1000 and passes, while 10.01 is refused.
    if (desc > 0 && std::round(desc * 100) > std::round(bruto * 100))
        throw RecusaNota(RecusaNota::Tipo::Erro,
                         QStringLiteral("O desconto (%1) não pode ser maior que o valor bruto do item (%2)!")
                             .arg(dinheiro(desc), dinheiro(bruto)),
                         campoDesconto == "PERC" ? QStringLiteral("DESCONTO_PERCENTUAL") : QStringLiteral("DESCONTO_VALOR"));
}

void ItemNotaAvulsa::ValidaGravacao() {
    ValidaValores();
    // The ST reduction is demanded only if its field is open and the complement page is visible,
    // because on the other pages the user could not reach the field the message points to.
    if (campos.value("DBEdit42").habilitado && campos.value("TabSheetComplemento").visivel &&
        n("REDUCAO_BASE_ICMS_ST") <= 0)
        throw RecusaNota(RecusaNota::Tipo::Informacao,
                         QStringLiteral("Os Valores do ICMS ST Devem ser Preenchidos Para a Situação Tributária ICMS "
                                        "Selecionada."),
                         QStringLiteral("DBEdit42"));
    ValidaQuantidadeExportada();
}

// ---------------------------------------------------------------- field exits

namespace {
// The value fields by their controls' names.
QString colunaDoCampo(const QString& nome) {
    // Two controls can show the same column, one on the standard and one on the complement page,
    // and this brings them together. A name not in the map is returned unchanged, which lets the
    // callers compare column names and control names in the same chain of tests.
    static const QMap<QString, QString> colunas = {{"DBEdit2", "QUANTIDADE"},
                                                   {"DBEdit7", "PESO"},
                                                   {"DBEdit3", "VALOR_UNITARIO"},
                                                   {"DBEdit15", "CODIGO_NATUREZA_OPERACAO"},
                                                   {"DBEdit46", "CODIGO_NATUREZA_OPERACAO"},
                                                   {"DBEdit25", "CODIGO_SITUACAO_TRIBUTARIA"},
                                                   {"DBEdit47", "CODIGO_SITUACAO_TRIBUTARIA"}};
    return colunas.value(nome, nome);
}
}  // namespace

void ItemNotaAvulsa::EntraCampo(const QString& campo) {
    // Has to be called when a field gets the focus. The exits compare with the values kept here to
    // see whether the user changed anything, and skip costly or destructive recalculation if not.
    const QString nome = colunaDoCampo(campo);
    if (nome == "QUANTIDADE") old_quantidade = n("QUANTIDADE");
    else if (nome == "PESO") old_peso = n("PESO");
    else if (nome == "VALOR_UNITARIO") old_unitario = n("VALOR_UNITARIO");
    else if (nome == kCodigo) old_produto = t(produto() ? "CODIGO_PRODUTO" : "CODIGO_MATERIAL");
    else if (nome == "CODIGO_NATUREZA_OPERACAO") old_cfop = t("CODIGO_NATUREZA_OPERACAO");
    else if (nome == "CODIGO_SITUACAO_TRIBUTARIA") situacaoTributariaICMSAnterior = t("CODIGO_SITUACAO_TRIBUTARIA");
    else if (nome == "DBEdit10" || nome == "DBEdit30") old_reducao_base_icms = acimaDeZero(n("REDUCAO_BASE_ICMS"));
    else if (nome == "DBEditaliqdeson" || nome == "edtAliquotaDesoneracao")
        old_aliquota_desoneracao = acimaDeZero(n("ALIQUOTA_DESONERACAO"));
    else if (nome == "BEdt_adRemICMSReten") old_adRemICMSReten = acimaDeZero(n("ADREMICMSRETEN"));
    else if (nome == "Edt_adRemICMSRet") old_adRemICMSRet = acimaDeZero(n("ADREMICMSRET"));
}

void ItemNotaAvulsa::SaiCampo(const QString& campo) {
    // Controls with an exit of their own are tested first by control name and return at once. Only
    // what is left is translated to a column name and goes through the chain at the end. Outside
    // edit mode, descriptions and remembered values may still change, but the recalculations
    // guarded by this flag do not run.
    const bool editando = ctx.editando;
    if (campo == "DBEdit25" || campo == "DBEdit47") return SituacaoIcmsSai();
    if (campo == "DBEdit15" || campo == "DBEdit46") return SaiCfop();
    if (campo == "DBEdit31" || campo == "DBEdit32") return DBEdit32Exit();
    if (campo == "DBEdit34" || campo == "DBEdit35") return DBEdit35Exit();
    if (campo == "edtAlmoxarifado") return edtAlmoxarifadoExit();
    if (campo == "DBEditBaseISS") {
        if (editando) CalculaISS();
        return;
    }
    if (campo == "BEdt_adRemICMSReten" || campo == "Edt_adRemICMSRet") {
        const bool retencao = campo == "BEdt_adRemICMSReten";
        // The reference lets one block handle both retention fields: the new rate is stored in the
        // member belonging to the field just left, then compared with that field's own old rate.
        double& novo = retencao ? New_adRemICMSReten : New_adRemICMSRet;
        novo = n(retencao ? "ADREMICMSRETEN" : "ADREMICMSRET");  // Null counts as 0
        if (novo != (retencao ? old_adRemICMSReten : old_adRemICMSRet)) CalculaICMSMonofasico();
        return;
    }
    if (campo == "DBEdit10") {
        // The totals are brought up to date before the relief is worked out. Moving the old value
        // forward afterwards makes a second exit without a change do nothing.
        if (v_nota_complementar == 0 && editando) recalcula();
        if (n("REDUCAO_BASE_ICMS") != old_reducao_base_icms) {
            CalculaDesoneracaoBeneficio();
            old_reducao_base_icms = acimaDeZero(n("REDUCAO_BASE_ICMS"));
        }
        return;
    }
    if (campo == "DBEdit30") {
        // The same reduction on the complement page. recalcula would leave a complementary note's
        // base alone, so it is set directly here: a total of 200 with a reduction of 10 per cent
        // gives 180. A manual base or a total of 0 is left as it is.
        if (v_nota_complementar != 0) {
            if (n("VALOR_TOTAL") != 0 && n("BASE_ICMS_MANUAL") == 0)
                poe("BASE_CALCULO_ICMS",
                    RedondaValores(n("VALOR_TOTAL") - n("REDUCAO_BASE_ICMS") * n("VALOR_TOTAL") / 100, 2));
        } else if (editando) {
            recalcula();
        }
        if (n("REDUCAO_BASE_ICMS") != old_reducao_base_icms) {
            CalculaDesoneracaoBeneficio();
            old_reducao_base_icms = acimaDeZero(n("REDUCAO_BASE_ICMS"));
        }
        return;
    }
    if (campo == "DBEditaliqdeson" || campo == "edtAliquotaDesoneracao") {
        validaAliquotaDesoneracao(campo);
        if (editando) CalculaValorDesoneracao();
        old_aliquota_desoneracao = acimaDeZero(n("ALIQUOTA_DESONERACAO"));
        return;
    }
    if (campo == "DBEditTipoBaixa") {
        // An operation "T" accepts only disposal types classified "T". The button's look-up
        // applies the same condition, so a typed code and a chosen one follow one rule. If nothing
        // matches, the description is cleared, but the code stays.
        const QString condicao = operacao_controle_patrimonial == "T" ? QStringLiteral(" AND CLASSIFICACAO = 'T'") : QString();
        poe("DESC_TIPO_BAIXA",
            s_.scalar(QStringLiteral("SELECT DESCRICAO FROM KARVO_FIS.TIPO_BAIXA_BEM WHERE ID_TIPO_BAIXA_BEM = :C") + condicao,
                      {{"C", item.v("ID_TIPO_BAIXA_BEM")}}));
        return;
    }
    if (campo == "DBEditObjetoCusto") {
        poe("DESC_OBJETO_CUSTO", s_.scalar(QStringLiteral("SELECT DESCRICAO FROM KARVO_GER.OBJETO_CUSTO"
                                                          " WHERE CODIGO_OBJETO_CUSTO = :C AND ATIVO = 1"),
                                           {{"C", item.v("CODIGO_OBJETO_CUSTO_BEM")}}));
        return;
    }
    if (campo == "DBEditLocal") {
        poe("DESC_LOCAL", s_.scalar(QStringLiteral("SELECT DESCRICAO FROM KARVO_FIS.LOCAL WHERE ID_LOCAL = :C"),
                                    {{"C", item.v("ID_LOCAL_BEM")}}));
        return;
    }
    const QString nome = colunaDoCampo(campo);
    if (nome == "QUANTIDADE" || nome == "PESO") {
        (nome == "PESO" ? new_peso : new_quantidade) = n(nome == "PESO" ? "PESO" : "QUANTIDADE");
        // The new value is recorded even outside edit mode. Valor_Total and Valor_Unitario compare
        // it with the old one to decide about the destination base, so it must be set before
        // recalcula.
        if (!editando) return;
        recalcula();
        if (nome == "QUANTIDADE") CalculaISS();
        CalculaValorDesoneracao();
    } else if (nome == "VALOR_UNITARIO" || nome == "VALOR_TOTAL") {
        const bool unitario = nome == "VALOR_UNITARIO";
        if (unitario) new_unitario = n("VALOR_UNITARIO");
        if (editando) {
            // The amount just left is taken as given and the other one is derived from it,
            // whatever the category says. That differs from recalcula, which follows the
            // category's flag.
            unitario ? Valor_Total() : Valor_Unitario();
            CalculaISS();
            CalculaValorDesoneracao();
        }
        // With neither quantity nor weight, one amount cannot be derived from the other, so the
        // second field is opened for typing as well.
        if (n("QUANTIDADE") == 0 && n("PESO") == 0) liga(unitario ? "VALOR_TOTAL" : "DBEdit3", true);
    } else if (nome == "CODIGO_UNIDADE_MEDIDA") {
        poe("UNIDADE_MEDIDA", s_.scalar(QStringLiteral("SELECT DESCRICAO FROM KARVO_MAT.UNIDADE_MEDIDA"
                                                       " WHERE CODIGO_UNIDADE_MEDIDA = :C"),
                                        {{"C", t("CODIGO_UNIDADE_MEDIDA")}}));
        if (editando) recalcula();
    } else if (nome == "DESCONTO_PERCENTUAL" || nome == "DESCONTO_VALOR") {
        // A negative discount returns before campoDesconto changes, so the field that was the
        // source before remains the source.
        if (n(nome.toLatin1().constData()) < 0) return;
        const bool perc = nome == "DESCONTO_PERCENTUAL";
        campoDesconto = perc ? QStringLiteral("PERC") : QStringLiteral("VALOR");
        if (!editando) return;
        // The partner column is cleared first, so the two columns agree that there is no discount
        // by the time the totals are recalculated.
        if (n(nome.toLatin1().constData()) == 0) poe(perc ? "DESCONTO_VALOR" : "DESCONTO_PERCENTUAL", 0.0);
        recalcula();
        CalculaValorDesoneracao();
    } else if (nome == "DBEdit1" || nome == "DBEdit38" || nome == "DBEdit41" || nome == "DBEdit42" ||
               nome == "edtAliquotaP" || nome == "edtAliquotaR" || nome == "DBEdit44" || nome == "DBEdit45" ||
               nome == "DBEdit21" || nome == "pcImpostosComplemento") {
        // The rates leave a complementary note alone, because its amounts are typed and not
        // derived.
        if (v_nota_complementar == 0 && editando) recalcula();
    } else if (nome == "DBEdit13") {
        // The IPI amount recalculates a complementary note as well, unlike the rates above.
        if (editando) recalcula();
    } else if (nome == "DBEdit4icmsdiferido" || nome == "DBEdit51" || nome == "DBEdit6" || nome == "edtAliquota" ||
               nome == "DBEdt_BaseCalculoPIS" || nome == "DBEdt_BaseCalculoCOFINS") {
        if (v_nota_complementar == 0 && editando) recalcula();
    } else if (nome == "DBEdit19") {
        if (editando) CalculaValorDesoneracao();
    } else if (nome == kCodigo) {
        SaiCodigo();
    } else if (nome == "CODIGO_SITUACAO_TRIBUTARIA") {
        verificaSituacoes();
    }
}

// ---------------------------------------------------------------- product entry

void ItemNotaAvulsa::TipoClick(const QString& tipo) {
    // Products and services are looked up in different tables, so a code kept across the switch
    // could name something unrelated. For that reason the codes, the descriptions, the situation,
    // the nature and the amounts are cleared together.
    poe("TIPO", tipo);
    campos["lblCodigo"].legenda = tipo == "S" ? QStringLiteral("Serviço") : QStringLiteral("Produto");
    for (const char* c : {"CODIGO_PRODUTO", "CODIGO_MATERIAL", "DESCRICAO", "CODIGO_UNIDADE_MEDIDA", "UNIDADE_MEDIDA",
                          "CODIGO_SITUACAO_TRIBUTARIA", "CODIGO_NATUREZA_OPERACAO"})
        poe(c, QVariant());
    for (const char* c : {"QUANTIDADE", "PESO", "VALOR_UNITARIO", "DESCONTO_PERCENTUAL"}) poe(c, 0.0);
    if (tipo == "S") foco = kCodigo;
}

bool ItemNotaAvulsa::ValidaProdutoServico() {
    // Returns false, without a message, when no code has been typed at all; an unknown code
    // throws. On success it also sets the product's internal key, which the single-phase checks
    // rely on, and clears it for a service.
    if (t("CODIGO_PRODUTO").isEmpty() && t("CODIGO_MATERIAL").isEmpty()) return false;
    // One statement covers both types: the side that does not apply is bound to Null and matches
    // nothing. The constant 1 in the service half only shows that a row exists and is not stored.
    const auto r = linha(QStringLiteral("SELECT SEQUENCIAL_PRODUTO FROM KARVO_VEN.PRODUTO WHERE CODIGO_PRODUTO = :P"
                                        " UNION ALL "
                                        "SELECT 1 FROM KARVO_MAT.MATERIAL WHERE CODIGO_MATERIAL = :M AND TIPO_MATERIAL = 'S'"),
                         {{"P", produto() ? item.v("CODIGO_PRODUTO") : QVariant()},
                          {"M", produto() ? QVariant() : item.v("CODIGO_MATERIAL")}});
    if (r.isEmpty()) {
        foco = kCodigo;
        throw RecusaNota(RecusaNota::Tipo::Erro,
                         produto() ? QStringLiteral("Código de produto inexistente. Por favor informe um produto válido!")
                                   : QStringLiteral("Código de serviço inexistente. Por favor informe um serviço válido!"),
                         kCodigo);
    }
    poe("SEQUENCIAL_PRODUTO", produto() ? r.value("SEQUENCIAL_PRODUTO") : QVariant());
    return true;
}

double ItemNotaAvulsa::NaturezaOperacaoGrupoIcms(bool comProduto) {
    // Finds the nature of operation that the ICMS groups define for the note's region and
    // category, optionally only within the product's own group. MAX with NVL returns one row in
    // any case, so 0 means that none is defined. The note is read from its table, which means it
    // has to be visible to this session already.
    QString sql = QStringLiteral(
        "SELECT /*PRG# 4489*/ NVL(MAX(IG.CODIGO_NATUREZA_OPERACAO),0)"
        "  FROM KARVO_MAT.ESTADO E, KARVO_VEN.ITEM_GRUPO_ICMS IG, KARVO_MAT.NOTA_SAIDA N%1"
        " WHERE N.UF = E.UF AND E.CODIGO_REGIAO_UF = IG.DESTINO"
        "   AND N.SEQUENCIAL_CATEGORIA_PEDIDO = IG.SEQUENCIAL_CATEGORIA_PEDIDO"
        "   AND N.SEQUENCIAL_NOTA_SAIDA = :NOTA%2");
    hostdb::Params p{{"NOTA", notaV("SEQUENCIAL_NOTA_SAIDA")}};
    if (comProduto) {
        // The code is checked here so that text such as "AB1" is refused with a clear message
        // instead of reaching the database. It is bound in plain digits, without decimals or an
        // exponent.
        bool ok = false;
        const double codigo = t("CODIGO_PRODUTO").toDouble(&ok);
        if (!ok) {
            foco = kCodigo;
            throw RecusaNota(RecusaNota::Tipo::Erro,
                             QStringLiteral("O código do produto \"%1\" não é numérico. Informe o código numérico do produto.")
                                 .arg(t("CODIGO_PRODUTO")),
                             kCodigo);
        }
        sql = sql.arg(QStringLiteral(", KARVO_VEN.PRODUTO P"),
                      QStringLiteral(" AND P.CODIGO_PRODUTO = :PRODUTO AND P.SEQUENCIAL_GRUPO_ICMS = IG.SEQUENCIAL_GRUPO_ICMS"));
        p.emplace_back("PRODUTO", QString::number(codigo, 'f', 0));
    } else {
        sql = sql.arg(QString(), QString());
    }
    return s_.scalar(sql, p).toDouble();
}

void ItemNotaAvulsa::EntraCodigo() { EntraCampo(kCodigo); }

// Runs when the code is left or chosen. It validates the code, loads name and unit, finds the ICMS
// rule for the customer's region and the note's category, and on a new row copies that rule into
// the item. Material, nature of operation and reference price follow. Each problem found throws,
// so the later steps can rely on the earlier ones. A product code that did not change skips the
// loading, which preserves taxes edited by hand.
void ItemNotaAvulsa::SaiCodigo() {
    const QString codigo = t(produto() ? "CODIGO_PRODUTO" : "CODIGO_MATERIAL");
    // A blank code is refused without a message, and the refusal still names the code field.
    if (!ValidaProdutoServico()) throw RecusaNota(RecusaNota::Tipo::Silenciosa, {}, kCodigo);
    // This helper ends the method by throwing, so no branch needs a return after it. Columns
    // written before the call stay in the row.
    auto aviso = [&](const QString& m) {
        foco = kCodigo;
        throw RecusaNota(RecusaNota::Tipo::Aviso, m, kCodigo);
    };
    const hostdb::Params nota{{"NOTA", notaV("SEQUENCIAL_NOTA_SAIDA")}};

    if (!produto()) {
        const auto m = linha(QStringLiteral("SELECT M.NOME, U.CODIGO_UNIDADE_MEDIDA, U.DESCRICAO"
                                            "  FROM KARVO_MAT.MATERIAL M"
                                            "  LEFT JOIN KARVO_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = M.CODIGO_UNIDADE_MEDIDA"
                                            " WHERE M.CODIGO_MATERIAL = :M"),
                             {{"M", item.v("CODIGO_MATERIAL")}});
        // A service gets its name before the unit is checked, so the user sees which record lacks
        // one. Services take no ICMS rule, only unit and fiscal classification.
        poe("DESCRICAO", m.value("NOME"));
        if (vazio(m.value("CODIGO_UNIDADE_MEDIDA")))
            aviso(QStringLiteral("ATENÇÃO: O serviço informado não possui unidade de medida cadastrado. Por favor "
                                 "verifique no cadastro de serviços!"));
        poe("CODIGO_UNIDADE_MEDIDA", m.value("CODIGO_UNIDADE_MEDIDA"));
        poe("UNIDADE_MEDIDA", m.value("DESCRICAO"));
        const auto ncm = linha(QStringLiteral("SELECT CF.CODIGO_CLASSIFICACAO, M.ID_CLASSIFICACAO_FISCAL"
                                              "  FROM KARVO_MAT.MATERIAL M"
                                              "  LEFT JOIN KARVO_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = M.ID_CLASSIFICACAO_FISCAL"
                                              "  JOIN KARVO_MAT.V_ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = M.CODIGO_ALMOXARIFADO"
                                              " WHERE M.CODIGO_MATERIAL = :M"),
                               {{"M", item.v("CODIGO_MATERIAL")}});
        poe("CODIGO_NCM", ncm.value("CODIGO_CLASSIFICACAO"));
        poe("ID_CLASSIFICACAO_FISCAL", ncm.value("ID_CLASSIFICACAO_FISCAL"));
    } else if (codigo != old_produto) {
        const auto p = linha(QStringLiteral("SELECT P.DESCRICAO, P.SEQUENCIAL_PRODUTO, NVL(P.INDICE_MISTURA,0) INDICE_MISTURA,"
                                            "       P.CODIGO_PRODUTO_ANP, U.CODIGO_UNIDADE_MEDIDA, U.DESCRICAO UNIDADE,"
                                            "       G.CODIGO_GRUPO_ICMS"
                                            "  FROM KARVO_VEN.PRODUTO P"
                                            "  LEFT JOIN KARVO_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = P.CODIGO_UNIDADE_MEDIDA"
                                            "  LEFT JOIN KARVO_VEN.GRUPO_ICMS G ON G.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS"
                                            " WHERE P.CODIGO_PRODUTO = :P"),
                             {{"P", codigo}});
        poe("DESCRICAO", p.value("DESCRICAO"));
        // Kept in a member because the panel is switched with it only after the rule has been
        // loaded.
        V_TributacaoMonofasica =
            s_.scalar(QStringLiteral("SELECT KARVO_VEN.PKG_PRODUTO_ORIGEM_COMBUSTIVEL.PRODUTO_TRIBUTACAO_MONOFASICA(:S, 'P') FROM DUAL"),
                      {{"S", p.value("SEQUENCIAL_PRODUTO")}})
                .toInt();
        poe("PERCENTUAL_INDICE_MISTURA", p.value("INDICE_MISTURA").toDouble());
        poe("CODIGO_PRODUTO_ANP", p.value("CODIGO_PRODUTO_ANP"));
        if (vazio(p.value("CODIGO_UNIDADE_MEDIDA")))
            aviso(QStringLiteral("ATENÇÃO: O produto informado não possui unidade de medida cadastrado. Por favor "
                                 "verifique no cadastro de produtos!"));
        poe("CODIGO_UNIDADE_MEDIDA", p.value("CODIGO_UNIDADE_MEDIDA"));
        poe("UNIDADE_MEDIDA", p.value("UNIDADE"));

        // The region of the customer's state is the destination by which the ICMS rule is chosen.
        // If the customer is not found, the region is empty and the search for the rule below ends
        // in the warning.
        const QString regiao = s_.scalar(QStringLiteral("SELECT E.CODIGO_REGIAO_UF FROM KARVO_MAT.ESTADO E, KARVO_FIN.CLIENTE C"
                                                        " WHERE E.UF = C.UF AND C.CODIGO_CLIENTE = :C"),
                                         {{"C", notaV("CODIGO_CLIENTE")}})
                                   .toString();
        // The two flags select among the rates stored in one rule. A Simples Nacional customer
        // takes the Simples values if the rule has that exception, otherwise a final consumer
        // takes the consumer values with the general ones as a fallback, and everyone else takes
        // the general ones. Missing flags count as 0 in the query.
        const auto flags = linha(QStringLiteral("SELECT NVL(E.SIMPLES_NACIONAL,0) SIMPLES, NVL(C.CONSUMIDOR_FINAL,0) CONSUMIDOR"
                                                "  FROM KARVO_FIN.CLIENTE C, KARVO_VEN.ENTIDADE E"
                                                " WHERE E.ID_ENTIDADE = C.ID_ENTIDADE AND C.CODIGO_CLIENTE = :C"),
                                 {{"C", notaV("CODIGO_CLIENTE")}});
        const QVariant uf = vazio(notaV("ESTADO_CLIENTE")) ? notaV("UF") : notaV("ESTADO_CLIENTE");

        // The rule of the group of the product's unit product for the region and category.
        const auto g = linha(
            QStringLiteral(
                "SELECT /*PRG# 4489*/"
                " CASE WHEN NVL(:S,0) = 1 AND NVL(I.POSSUI_EXCEC_SIMPLES_NACIONAL,0) = 1 THEN I.CST_SIMPLES_NACIONAL"
                "      WHEN NVL(:CF,0) = 1 THEN NVL(I.CST_CONSUMIDOR_FINAL, I.CODIGO_SITUACAO_TRIBUTARIA)"
                "      ELSE I.CODIGO_SITUACAO_TRIBUTARIA END CODIGO_SITUACAO_TRIBUTARIA,"
                " NVL(CASE WHEN NVL(:S,0) = 1 AND NVL(I.POSSUI_EXCEC_SIMPLES_NACIONAL,0) = 1 THEN I.ALIQUOTA_SIMPLES_NACIONAL"
                "      WHEN NVL(:CF,0) = 1 THEN NVL(I.ALIQUOTA_CONSUMIDOR_FINAL, NVL(I.ALIQUOTA,0))"
                "      ELSE NVL(I.ALIQUOTA,0) END,0) ALIQUOTA,"
                " NVL(CASE WHEN NVL(:S,0) = 1 AND NVL(I.POSSUI_EXCEC_SIMPLES_NACIONAL,0) = 1 THEN I.REDUCAO_SIMPLES_NACIONAL"
                "      WHEN NVL(:CF,0) = 1 THEN NVL(I.REDUCAO_CONSUMIDOR_FINAL, NVL(I.REDUCAO,0))"
                "      ELSE NVL(I.REDUCAO,0) END,0) REDUCAO,"
                " CASE WHEN NVL(:S,0) = 1 AND NVL(I.POSSUI_EXCEC_SIMPLES_NACIONAL,0) = 1 THEN I.ICMS_DIFERIDO_SIMPLES_NACIONAL"
                "      WHEN NVL(:S,0) = 1 AND NVL(:CF,0) = 0 THEN I.ICMS_DIFERIDO"
                "      WHEN NVL(:CF,0) = 1 THEN NVL(I.ICMS_DIFERIDO_CONSUMIDOR_FINAL, I.ICMS_DIFERIDO)"
                "      WHEN NVL(:S,0) = 0 AND NVL(:CF,0) = 0 THEN I.ICMS_DIFERIDO"
                "      ELSE 0 END ICMS_DIFERIDO,"
                " CASE WHEN I.TIPO_FUNDO_POBREZA_DIFAL = 'G' THEN I.ALIQUOTA_FUNDO_POBREZA_DIFAL"
                "      ELSE (SELECT FP.PERCENTUAL_FUNDO_POBREZA FROM KARVO_VEN.ALIQUOTA_FUNDO_POBREZA FP"
                "             WHERE FP.UF = :UF AND FP.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL) END"
                "      ALIQUOTA_FUNDO_POBREZA_DIFAL,"
                " CF.CODIGO_SITUACAO_IPI, CF.UNIDADE_TRIBUTAVEL, I.IVA_INCISO,"
                " NVL(I.ALIQUOTA_CREDITO_PRESUMIDO_MT,0) ALIQUOTA_CREDITO_PRESUMIDO_MT, I.ALIQUOTA_INTERNA_DEST_DIFAL,"
                " I.ALIQ_INT_REDUCAO_DEST_DIFAL, I.TIPO_FUNDO_POBREZA_DIFAL, I.SEQUENCIAL_ITEM_GRUPO_ICMS,"
                " NVL(I.POSSUI_EXCECAO_BASE_PIS_COFINS,0) POSSUI_EXCECAO_BASE_PIS_COFINS,"
                " NVL(I.DEDUZ_ICMS_BASE_PIS,0) DEDUZ_ICMS_BASE_PIS, NVL(I.DEDUZ_ICMS_BASE_COFINS,0) DEDUZ_ICMS_BASE_COFINS,"
                " NVL(I.DEDUZ_FECP_BASE_PIS,0) DEDUZ_FECP_BASE_PIS, NVL(I.DEDUZ_FECP_BASE_COFINS,0) DEDUZ_FECP_BASE_COFINS,"
                " NVL(I.FORMA_DIFAL_CONSUMIDOR_FINAL,'N') FORMA_DIFAL_CONSUMIDOR_FINAL,"
                " NVL(I.REDUCAO_SUBSTITUICAO,0) REDUCAO_SUBSTITUICAO, NVL(I.ICMS_INTERNO,0) ICMS_INTERNO,"
                " NVL(I.ALIQUOTA,0) ALIQUOTA_MONOFASICA, NVL(I.ICMS_DIFERIDO,0) ALIQUOTA_ICMS_DIFERIDO_RET,"
                " NVL(I.MOTREDADREM,9) MOTREDADREM, I.ADREMICMSRETEN, I.ADREMICMSRET,"
                " NVL(I.REDUCAO,0) ALIQUOTAREDUCAOADREMICMS, NVL(I.ALIQUOTA_DESTINO,0) ALIQUOTA_DESTINO,"
                " NVL(I.AGREGAR_IPI_ICMS,0) AGREGAR_IPI_ICMS,"
                " NVL(P.INDICE_MISTURA,0) INDICE_MISTURA, P.CODIGO_PRODUTO_ANP,"
                " NVL(F.ALIQUOTA_CREDITO_PRESUMIDO,0) ALIQUOTA_CREDITO_PRESUMIDO, NVL(F.ALIQUOTA_RETENCAO,0) ALIQUOTA_RETENCAO,"
                " F.BENEFICIO_FISCAL, F.UF BENEFICIO_UF, F.DECRETO, F.CODIGO_AJUSTE, F.ID_HISTORICO_ICMS, F.OBSERVACAO,"
                " NVL(F.GERAR_TITULO_PAGAR_RETENCAO,0) GERAR_TITULO_PAGAR_RETENCAO, F.CODIGO_AJUSTE_APURACAO,"
                " F.ALIQUOTA_CUSTO_ICMS,"
                " NVL(D.ALIQUOTA_BENEFICIO_FISCAL,0) ALIQUOTA_DESONERACAO_BENEFICIO,"
                " NVL(D.POSSUI_RESOLUCAO_SEFAZ_33,0) POSSUI_RESOLUCAO_SEFAZ_33,"
                " NVL(D.ALIQUOTA_BENEFICIO_FISCAL,0) ALIQUOTA_BENEFICIO_FISCAL,"
                " NVL(D.REDUCAO_BENEFICIO_FISCAL,0) REDUCAO_BENEFICIO_FISCAL,"
                " CASE WHEN NVL(D.POSSUI_RESOLUCAO_SEFAZ_33,0) <> 0 THEN D.CODIGO_AJUSTE END CODIGO_AJUSTE_ICMS_DESONERADO"
                "  FROM KARVO_VEN.ITEM_GRUPO_ICMS I"
                "  JOIN KARVO_VEN.PRODUTO P ON P.SEQUENCIAL_GRUPO_ICMS = I.SEQUENCIAL_GRUPO_ICMS"
                "  JOIN KARVO_MAT.MATERIAL MA ON MA.CODIGO_MATERIAL = P.CODIGO_MATERIAL"
                "  JOIN KARVO_VEN.PRODUTO PR ON PR.CODIGO_MATERIAL = MA.CODIGO_MATERIAL"
                "  LEFT JOIN KARVO_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL"
                "  LEFT JOIN (SELECT B.* FROM KARVO_VEN.GRUPO_ICMS_BENEFICIO_FISCAL B, KARVO_VEN.ITEM_GRUPO_ICMS BI"
                "              WHERE BI.SEQUENCIAL_ITEM_GRUPO_ICMS = B.SEQUENCIAL_ITEM_GRUPO_ICMS"
                "                AND B.CODIGO_EMPRESA = :EMPRESA AND B.BENEFICIO_FISCAL = 'CP'"
                "                AND BI.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA) F"
                "         ON F.SEQUENCIAL_ITEM_GRUPO_ICMS = I.SEQUENCIAL_ITEM_GRUPO_ICMS"
                "  LEFT JOIN (SELECT B.* FROM KARVO_VEN.GRUPO_ICMS_BENEFICIO_FISCAL B"
                "              WHERE B.CODIGO_EMPRESA = :EMPRESA AND B.BENEFICIO_FISCAL = 'ID') D"
                "         ON D.SEQUENCIAL_ITEM_GRUPO_ICMS = I.SEQUENCIAL_ITEM_GRUPO_ICMS"
                " WHERE P.QUANTIDADE_CAIXA = 1 AND PR.CODIGO_PRODUTO = :PRODUTO"
                "   AND I.DESTINO = :DESTINO AND I.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA"),
            {{"S", flags.value("SIMPLES")},
             {"CF", flags.value("CONSUMIDOR")},
             {"UF", uf},
             {"EMPRESA", notaV("CODIGO_EMPRESA")},
             {"CATEGORIA", notaV("SEQUENCIAL_CATEGORIA_PEDIDO")},
             {"PRODUTO", codigo},
             {"DESTINO", regiao}});
        // Without a rule for this region and category no tax can be proposed, so the exit stops
        // here and names the three keys to look for in the registration.
        if (g.isEmpty())
            aviso(QStringLiteral("Verifique o Grupo de ICMS: %1. Não localizado Item para o Destino: %2 e Categoria: %3")
                      .arg(p.value("CODIGO_GRUPO_ICMS").toString(), regiao,
                           notaV("SEQUENCIAL_CATEGORIA_PEDIDO").toString()));

        // The rule is copied only into a new row. When the code of a stored item is changed, name,
        // unit and material follow, but its taxes stay as they were saved.
        if (ctx.inserindo) {
            const QString cst = g.value("CODIGO_SITUACAO_TRIBUTARIA").toString();
            poe("CODIGO_SITUACAO_TRIBUTARIA", cst);
            poe("ICMS", g.value("ALIQUOTA").toDouble());
            poe("REDUCAO_BASE_ICMS", g.value("REDUCAO").toDouble());
            poe("SITUACAO_TRIBUTARIA_IPI", g.value("CODIGO_SITUACAO_IPI"));
            poe("DESCRICAO_SITUACAO_TRIBUTARIA",
                s_.scalar(QStringLiteral("SELECT DESCRICAO FROM KARVO_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :C"),
                          {{"C", cst}}));
            poe("DESCRICAO_SITUACAO_IPI",
                s_.scalar(QStringLiteral("SELECT DESCRICAO FROM KARVO_FIS.SITUACAO_TRIBUTARIA_IPI"
                                         " WHERE CODIGO_SITUACAO_IPI = :C AND (operacao = 'S')"),
                          {{"C", g.value("CODIGO_SITUACAO_IPI")}}));
            poe("IVA_INCISO", g.value("IVA_INCISO"));
            poe("ALIQUOTA_DESONERACAO", g.value("ALIQUOTA_DESONERACAO_BENEFICIO").toDouble());
            poe("ICMS_DIFERIDO", g.value("ICMS_DIFERIDO"));
            poe("ALIQ_ICMS_INTERNA_UF_DESTINO", g.value("ALIQUOTA_INTERNA_DEST_DIFAL"));
            poe("ALIQ_INT_REDUCAO_DEST_DIFAL", g.value("ALIQ_INT_REDUCAO_DEST_DIFAL"));
            poe("PERCENTUAL_COMBATE_POBREZA", g.value("ALIQUOTA_FUNDO_POBREZA_DIFAL"));
            poe("REDUCAO_BASE_ICMS_ST", g.value("REDUCAO_SUBSTITUICAO").toDouble());
            poe("ALIQUOTA_ICMS_ST", g.value("ICMS_INTERNO").toDouble());
            poe("ALIQUOTA_CREDITO_PRESUMIDO", g.value("ALIQUOTA_CREDITO_PRESUMIDO").toDouble());
            poe("ALIQUOTA_CREDITO_PRESUMIDO_MT", g.value("ALIQUOTA_CUSTO_ICMS"));
            if (g.value("GERAR_TITULO_PAGAR_RETENCAO").toInt() == 1)
                poe("ALIQUOTA_RETENCAO", g.value("ALIQUOTA_RETENCAO").toDouble());
            poe("COD_AJUSTE_CREDITO_PRESUMIDO", g.value("CODIGO_AJUSTE"));
            poe("ID_HISTORICO_CRED_PRESUMIDO", g.value("ID_HISTORICO_ICMS"));
            poe("COD_AJUSTE_PRESUMIDO_APURACAO", g.value("CODIGO_AJUSTE_APURACAO"));
            poe("POSSUI_RESOLUCAO_ICMS_SEFAZ", g.value("POSSUI_RESOLUCAO_SEFAZ_33").toInt());

            // A presumed credit cannot be posted later without its adjustment codes, history and
            // note text. The first one that is blank stops the exit with a message that names it,
            // before the group's deduction switches are taken over.
            if (g.value("BENEFICIO_FISCAL").toString() == "CP") {
                const QString inicio =
                    QStringLiteral("ATENÇÃO: Grupo de ICMS possui alíquota de Crédito Presumido informada para o estado de ") +
                    g.value("BENEFICIO_UF").toString();
                const QString fim = QStringLiteral("Por favor, corrija a parametrização ou contacte o Suporte!");
                const std::pair<const char*, const char*> checks[] = {
                    {"CODIGO_AJUSTE", ", porém não foi informado o Código Ajuste Doc. Fiscal da Apuração e EFD"},
                    {"CODIGO_AJUSTE_APURACAO", ", porém não foi informado o Código Ajuste Apuração ICMS da Apuração e EFD "},
                    {"ID_HISTORICO_ICMS", ", porém não foi informado o Histórico da Apuração e EFD"},
                    {"OBSERVACAO", ", porém não foi informado a Observação da Apuração e EFD"}};
                for (const auto& [coluna, final_] : checks)
                    if (vazio(g.value(QString::fromLatin1(coluna)))) aviso(inicio + QString::fromUtf8(final_) + fim);
            }

            // A rule with an internal destination rate gives the whole difference to the
            // destination state, hence the share of 100 per cent.
            if (!g.value("ALIQUOTA_INTERNA_DEST_DIFAL").isNull() && g.value("ALIQUOTA_INTERNA_DEST_DIFAL").toDouble() > 0)
                poe("PERCENTUAL_ICMS_INTER_PART", 100.0);
            vicmsDiferidoGrupoICMS = g.value("ICMS_DIFERIDO").toDouble();
            V_aliquota_ICMS = g.value("ALIQUOTA").toDouble();
            v_grupo_icms_possui_excecao_base_pis_cofins = g.value("POSSUI_EXCECAO_BASE_PIS_COFINS").toInt();
            v_grupo_icms_deduz_icms_base_pis = g.value("DEDUZ_ICMS_BASE_PIS").toInt();
            v_grupo_icms_deduz_icms_base_cofins = g.value("DEDUZ_ICMS_BASE_COFINS").toInt();
            v_grupo_icms_deduz_fecp_base_pis = g.value("DEDUZ_FECP_BASE_PIS").toInt();
            v_grupo_icms_deduz_fecp_base_cofins = g.value("DEDUZ_FECP_BASE_COFINS").toInt();
            // The group's deduction flags must be in place before this call, because it can
            // trigger a recalculation that already reads them.
            verificaSituacoes();
            V_PossuiResolucaoSefaz_33 = g.value("POSSUI_RESOLUCAO_SEFAZ_33").toInt();
            V_AliquotaBeneficioFiscal = g.value("ALIQUOTA_BENEFICIO_FISCAL").toDouble();
            V_ReducaoBeneficioFiscal = g.value("REDUCAO_BENEFICIO_FISCAL").toDouble();
            V_CodigoAjusteIcmsDesonerado = g.value("CODIGO_AJUSTE_ICMS_DESONERADO").toString();
            poe("ADREMICMSRETEN", g.value("ADREMICMSRETEN"));
            poe("QBCMONORETEN", 0.0);
            poe("VICMSMONORETEN", 0.0);
            poe("ADREMICMSRET", g.value("ADREMICMSRET"));
            poe("QBCMONORET", 0.0);
            poe("VICMSMONORET", 0.0);
            poe("MOTREDADREM", g.value("MOTREDADREM"));
            // The single-phase rates are written after verificaSituacoes, which sets ICMS to 0 for
            // a situation that is not of the taxed type and would wipe them. Code "015" stores the
            // reduced rate in ICMS and the full one for the retention: 1.50 with a reduction of 10
            // per cent gives 1.35 and 1.50. Code "061" ends with 0, since nothing is charged on
            // this item itself.
            const double mono = g.value("ALIQUOTA_MONOFASICA").toDouble();
            if (cst == "002" || cst == "015" || cst == "053" || cst == "061") poe("ICMS", mono);
            if (cst == "015") {
                poe("ICMS", mono - mono * g.value("ALIQUOTAREDUCAOADREMICMS").toDouble() / 100);
                poe("ADREMICMSRETEN", mono);
                poe("PERCENTUAL_INDICE_MISTURA", g.value("INDICE_MISTURA").toDouble());
                poe("PERCENTUAL_DESTINO", g.value("ALIQUOTA_DESTINO").toDouble());
                poe("CODIGO_PRODUTO_ANP", g.value("CODIGO_PRODUTO_ANP"));
            }
            if (cst == "061") poe("ICMS", 0.0);
            V_SomaIpiBaseCalculoIcms = g.value("AGREGAR_IPI_ICMS").toInt();
        }

        CalculaDesoneracaoBeneficio();
        ExibeTributacaoMonofasica(V_TributacaoMonofasica == 1);

        const auto ncm = linha(QStringLiteral("SELECT CF.CODIGO_CLASSIFICACAO, P.ID_CLASSIFICACAO_FISCAL, MA.CODIGO_MATERIAL,"
                                              "       A.CODIGO_ALMOXARIFADO, A.DESCRICAO"
                                              "  FROM KARVO_VEN.PRODUTO P"
                                              "  LEFT JOIN KARVO_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL"
                                              "  JOIN KARVO_MAT.MATERIAL MA ON MA.CODIGO_MATERIAL = P.CODIGO_MATERIAL"
                                              "  JOIN KARVO_MAT.V_ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = MA.CODIGO_ALMOXARIFADO"
                                              " WHERE P.CODIGO_PRODUTO = :P"),
                               {{"P", codigo}});
        // The joins require a material and its warehouse. If either is missing there is no row,
        // and the classification is cleared so that the one of the previous product does not
        // remain.
        if (ncm.isEmpty()) {
            poe("CODIGO_NCM", QVariant());
            poe("ID_CLASSIFICACAO_FISCAL", QVariant());
        } else {
            poe("CODIGO_NCM", ncm.value("CODIGO_CLASSIFICACAO"));
            poe("ID_CLASSIFICACAO_FISCAL", ncm.value("ID_CLASSIFICACAO_FISCAL"));
            poe("CODIGO_MATERIAL", ncm.value("CODIGO_MATERIAL"));
            poe("CODIGO_ALMOXARIFADO", ncm.value("CODIGO_ALMOXARIFADO"));
            poe("DESCRICAO_ALMOXARIFADO", ncm.value("DESCRICAO"));
        }

        const QString metodo =
            s_.scalar(QStringLiteral("SELECT CALCULO_FATURAMENTO FROM KARVO.CONFIG_KARVO")).toString();
        if (metodo != "METODO_C") {
            // The CFOP of the product's own group comes first. Only if there is none and the row
            // has no CFOP yet is the search repeated without the product, so a nature typed
            // earlier is not replaced by the more general one.
            const double c = NaturezaOperacaoGrupoIcms(true);
            const auto nat = linha(QStringLiteral("SELECT P.NATUREZA, NVL(P.TRIBUTA_IPI,0) TRIBUTA_IPI, NVL(CF.ALIQUOTA_IPI,0) ALIQUOTA_IPI"
                                                  "  FROM KARVO_VEN.PRODUTO P"
                                                  "  LEFT JOIN KARVO_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL"
                                                  " WHERE P.CODIGO_PRODUTO = :P"),
                                   {{"P", codigo}});
            // The product's registered nature may turn the row into a service here; the tests of
            // produto() further down already see the new type.
            poe("TIPO", nat.value("NATUREZA").toString() == "S" ? "S" : "P");
            if (nat.value("TRIBUTA_IPI").toInt() == 1) poe("IPI", nat.value("ALIQUOTA_IPI").toDouble());
            if (ctx.inserindo) {
                if (c != 0)
                    poe("CODIGO_NATUREZA_OPERACAO", c);
                else if (n("CODIGO_NATUREZA_OPERACAO") == 0)
                    poe("CODIGO_NATUREZA_OPERACAO", NaturezaOperacaoGrupoIcms(false));
                // A new CFOP can change whether the DIFAL page applies, so it is configured again
                // after the nature has been set.
                ConfiguraAbaDifal();
            }
        }

        // MAX with NVL stores 0 if the product has no price in the reference table.
        poe("VALOR_UNITARIO_PAUTA",
            s_.scalar(QStringLiteral("SELECT NVL(MAX(IP.PRECO),0) FROM KARVO_VEN.ITEM_PRECO IP, KARVO_VEN.PRODUTO P, KARVO.CONFIG_KARVO K"
                                     " WHERE IP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND P.CODIGO_PRODUTO = :P"
                                     "   AND IP.SEQUENCIAL_TABELA_PRECO = K.TABELA_PAUTA AND IP.PRECO > 0"),
                      {{"P", codigo}})
                .toDouble());
    }

    // Asked again on each exit for a product, changed or not, and it replaces the value taken from
    // the ICMS rule. The category and the customer are part of the question.
    if (produto() && !t("CODIGO_PRODUTO").isEmpty())
        V_SomaIpiBaseCalculoIcms =
            s_.scalar(QStringLiteral("SELECT KARVO_MAT.PKG_ITEM_NOTA_SERVICO.SOMA_IPI_BASE_CALCULO_ICMS(:CAT, :CLI, P.SEQUENCIAL_PRODUTO)"
                                     "  FROM KARVO_VEN.PRODUTO P WHERE P.CODIGO_PRODUTO = :P"),
                      {{"CAT", notaV("SEQUENCIAL_CATEGORIA_PEDIDO")}, {"CLI", notaV("CODIGO_CLIENTE")}, {"P", codigo}})
                .toInt();
    if (codigo != old_produto) {
        parametros_pis_cofins_metodo_b();
        CarregaImpostosNotaComplemento(codigo);
    }
    // The panel is decided once more at the end because the type may have changed on the way. Its
    // amounts are calculated only when it is visible.
    if (!produto()) {
        ExibeTributacaoMonofasica(false);
    } else {
        ExibeTributacaoMonofasica(
            !vazio(item.v("SEQUENCIAL_PRODUTO")) &&
            s_.scalar(QStringLiteral("SELECT KARVO_VEN.PKG_PRODUTO_ORIGEM_COMBUSTIVEL.PRODUTO_TRIBUTACAO_MONOFASICA(:S, 'P') FROM DUAL"),
                      {{"S", item.v("SEQUENCIAL_PRODUTO")}})
                    .toInt() == 1);
        if (campos.value("Pn_TributacaoMonofasica").visivel) CalculaICMSMonofasico();
    }
    // Reached only if nothing was refused. After a refusal the old code is still remembered, so a
    // repeated exit loads the product again.
    old_produto = codigo;
}

// ---------------------------------------------------------------- look-ups and pages

std::optional<PesquisaItem> ItemNotaAvulsa::Pesquisa(const QString& botao) const {
    using D = PesquisaItem::Dialogo;
    // Builds the description of a look-up without running it, which is why the method can be
    // const. Each result names the control, the column to fill and the query. This helper puts its
    // arguments into the text unescaped and is given constants only.
    auto situacoes = [](const char* tabela, const char* chave, const char* condicao) {
        return QStringLiteral("SELECT %2 \"Situação Tributária\", DESCRICAO \"Descrição\" FROM %1%3 ORDER BY %2")
            .arg(QString::fromLatin1(tabela), QString::fromLatin1(chave), QString::fromLatin1(condicao));
    };
    if (botao == "btnProduto") {
        if (produto())
            return PesquisaItem{D::Global, kCodigo, QStringLiteral("CODIGO_PRODUTO"),
                                QStringLiteral("SELECT DESCRICAO \"Descrição\", CODIGO_PRODUTO \"Código\""
                                               "  FROM KARVO_VEN.PRODUTO"
                                               " WHERE UPPER(DESCRICAO) LIKE UPPER(:WordSearch) ORDER BY DESCRICAO"),
                                2, true};
        return PesquisaItem{D::Global, kCodigo, QStringLiteral("CODIGO_MATERIAL"),
                            QStringLiteral("SELECT CODIGO_MATERIAL \"Código\", NOME \"Descrição\""
                                           "  FROM KARVO_MAT.MATERIAL"
                                           " WHERE TIPO_MATERIAL = 'S' AND UPPER(NOME) LIKE UPPER(:WordSearch) ORDER BY NOME"),
                            1, true};
    }
    if (botao == "SpeedButton4" || botao == "SpeedButton9")
        return PesquisaItem{D::Global,
                            campos.value("TabSheetComplemento").visivel ? QStringLiteral("DBEdit48") : QStringLiteral("DBEdit18"),
                            QStringLiteral("SITUACAO_TRIBUTARIA_IPI"),
                            situacoes("KARVO_FIS.SITUACAO_TRIBUTARIA_IPI", "CODIGO_SITUACAO_IPI", " WHERE OPERACAO = 'S'"), 1,
                            false};
    if (botao == "b_situacao_pis" || botao == "b_situacao_cofins") {
        const bool pis = botao == "b_situacao_pis";
        return PesquisaItem{D::Global, pis ? QStringLiteral("DBEdit29") : QStringLiteral("DBEdit40"),
                            pis ? QStringLiteral("SITUACAO_TRIBUTARIA_PIS") : QStringLiteral("SITUACAO_TRIBUTARIA_COFINS"),
                            situacoes("KARVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS", "CODIGO_SITUACAO_PIS_COFINS",
                                      " WHERE OPERACAO = 'S'"),
                            1, false};
    }
    if (botao == "SpeedButton7")
        return PesquisaItem{D::Global5, QStringLiteral("DBEdit43"), QStringLiteral("SITUACAO_TRIBUTARIA_PIS"),
                            QStringLiteral("SELECT CODIGO_SITUACAO_PIS_COFINS \"Código\", DESCRICAO \"Descrição\""
                                           "  FROM KARVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE OPERACAO = 'S'"
                                           " ORDER BY CODIGO_SITUACAO_PIS_COFINS"),
                            1, true};
    if (botao == "btnRubro")
        return PesquisaItem{D::Global, QStringLiteral("edtRubro"), QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"),
                            situacoes("KARVO_FIS.SITUACAO_TRIBUTARIA", "CODIGO_SITUACAO_TRIBUTARIA", ""), 1, false};
    // The same column has a control on the standard page and one on the complement page. The
    // choice goes to the one the user can see.
    const bool complemento = campos.value("TabSheetComplemento").visivel;
    if (botao == "btnSituacaoICMS" || botao == "btnSituacaoICMS2")
        return PesquisaItem{D::Global, complemento ? QStringLiteral("DBEdit47") : QStringLiteral("DBEdit25"),
                            QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"),
                            situacoes("KARVO_FIS.SITUACAO_TRIBUTARIA", "CODIGO_SITUACAO_TRIBUTARIA", ""), 1, false};
    if (botao == "btnCFOP" || botao == "B_CFOPComplemento") {
        // The natures the states allow.
        QString tipo, descricao = QStringLiteral("Descrição");
        // With validation on, only natures that fit the two states are offered: "DE" within one
        // state, "EI" for destination "EX" and "FE" for the rest. The destination comes from the
        // stored note, or from the loaded one if that is blank. With validation off, all outgoing
        // natures are listed.
        if (ctx.validaCfop == 1) {
            const QString ufEmpresa = s_.scalar(QStringLiteral("SELECT UF FROM KARVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E"),
                                                {{"E", notaV("CODIGO_EMPRESA")}})
                                          .toString();
            QString ufDestino = s_.scalar(QStringLiteral("SELECT UF FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N"),
                                          {{"N", notaV("SEQUENCIAL_NOTA_SAIDA")}})
                                    .toString();
            if (ufDestino.isEmpty()) ufDestino = notaV("UF").toString();
            if (ufEmpresa == ufDestino) {
                tipo = QStringLiteral("DE");
                descricao = QStringLiteral("Nome");
            } else {
                tipo = ufDestino == "EX" ? QStringLiteral("EI") : QStringLiteral("FE");
            }
        }
        PesquisaItem p{D::Global5, complemento ? QStringLiteral("DBEdit46") : QStringLiteral("DBEdit15"),
                       QStringLiteral("CODIGO_NATUREZA_OPERACAO"),
                       QStringLiteral("SELECT CODIGO_NATUREZA_OPERACAO \"Código\", UPPER(NOME) \"%1\""
                                      "  FROM KARVO_MAT.NATUREZA_OPERACAO WHERE OPERACAO = 'S'%2 ORDER BY NOME")
                           .arg(descricao, tipo.isEmpty() ? QString() : QStringLiteral(" AND TIPO_NATUREZA = '%1'").arg(tipo)),
                       1, true};
        return p;
    }
    if (botao == "btnAlmoxarifadoEstoque") {
        // Offers only warehouses of the note's company that have a stock record of this material,
        // so the item's material must be known before the look-up is useful.
        PesquisaItem p{D::Global5, QStringLiteral("edtAlmoxarifado"), QStringLiteral("CODIGO_ALMOXARIFADO"),
                       QStringLiteral("SELECT A.CODIGO_ALMOXARIFADO \"Código\", A.DESCRICAO \"Descrição\""
                                      "  FROM KARVO_MAT.V_ALMOXARIFADO A"
                                      " WHERE A.CODIGO_EMPRESA = :EMPRESA"
                                      "   AND EXISTS (SELECT 1 FROM KARVO_MAT.ESTOQUE E"
                                      "                WHERE E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO"
                                      "                  AND E.CODIGO_MATERIAL = :MATERIAL)"
                                      " ORDER BY 2"),
                       1, true};
        p.parametros.insert(QStringLiteral("EMPRESA"), notaV("CODIGO_EMPRESA"));
        p.parametros.insert(QStringLiteral("MATERIAL"), item.v("CODIGO_MATERIAL"));
        return p;
    }
    if (botao == "B_AdicionaAdiantamento") {
        // The control name is empty because the chosen asset fills no field of the item. Escolhe
        // turns it into a link row instead. Assets already disposed of or already linked to this
        // item are left out.
        PesquisaItem p{D::Global5, QString(), QStringLiteral("ID_BEM"),
                       QStringLiteral("SELECT B.DESCRICAO \"Descrição\", B.CODIGO_BEM \"Código\", B.ID_BEM \"ID\""
                                      "  FROM KARVO_FIS.BEM B"
                                      " WHERE B.DATA_BAIXA IS NULL"
                                      "   AND NOT EXISTS (SELECT 1 FROM KARVO_MAT.ITEM_NOTA_SERVICO_BEM I"
                                      "                    WHERE I.ID_BEM = B.ID_BEM AND I.SEQUENCIAL_ITEM_NOTA_SERVICO = :ITEM)"
                                      " ORDER BY 1"),
                       3, true};
        p.parametros.insert(QStringLiteral("ITEM"), item.v("SEQUENCIAL_ITEM_NOTA_SERVICO"));
        return p;
    }
    if (botao == "btnTipoBaixa")
        return PesquisaItem{D::Global, QStringLiteral("DBEditTipoBaixa"), QStringLiteral("ID_TIPO_BAIXA_BEM"),
                            QStringLiteral("SELECT DESCRICAO \"Descrição\", ID_TIPO_BAIXA_BEM \"Código\" FROM KARVO_FIS.TIPO_BAIXA_BEM%1"
                                           " ORDER BY DESCRICAO")
                                .arg(operacao_controle_patrimonial == "T" ? QStringLiteral(" WHERE CLASSIFICACAO = 'T'") : QString()),
                            2, false};
    if (botao == "btnObjetoCusto")
        return PesquisaItem{D::Global, QStringLiteral("DBEditObjetoCusto"), QStringLiteral("CODIGO_OBJETO_CUSTO_BEM"),
                            QStringLiteral("SELECT DESCRICAO \"Objeto Custo\", CODIGO_OBJETO_CUSTO \"Código\""
                                           "  FROM KARVO_GER.OBJETO_CUSTO WHERE ATIVO = 1 ORDER BY DESCRICAO"),
                            2, false};
    if (botao == "btnLocal") {
        PesquisaItem p{D::Global, QStringLiteral("DBEditLocal"), QStringLiteral("ID_LOCAL_BEM"),
                       QStringLiteral("SELECT DESCRICAO \"Local\", ID_LOCAL \"Código\" FROM KARVO_FIS.LOCAL"
                                      " WHERE CODIGO_OBJETO_CUSTO = :OBJETO OR CODIGO_OBJETO_CUSTO IS NULL ORDER BY DESCRICAO"),
                       2, false};
        // Locations without a cost object are offered for every item; the others only if their
        // cost object is the item's.
        p.parametros.insert(QStringLiteral("OBJETO"), item.v("CODIGO_OBJETO_CUSTO_BEM"));
        return p;
    }
    if (botao == "btnResponsavel")
        return PesquisaItem{D::Global, QStringLiteral("DBEditResponsavel"), QStringLiteral("RESPONSAVEL_BEM"),
                            QStringLiteral("SELECT CODIGO_FUNCIONARIO \"Código\", NOME \"Nome\" FROM KARVO_RH.FUNCIONARIO"
                                           " ORDER BY NOME"),
                            2, false};
    // A button without a look-up gives no value, and Escolhe then does nothing.
    return std::nullopt;
}

QString ItemNotaAvulsa::BotaoPesquisa(const QString& campo) {
    // Maps a field to the button that looks it up, so the keyboard and the mouse reach the same
    // query. A field without one returns an empty string. It has to agree with the button names
    // handled in Pesquisa.
    static const QMap<QString, QString> botoes = {{"DBEdit9", "btnProduto"},         {"DBEdit18", "SpeedButton4"},
                                                  {"DBEdit48", "SpeedButton9"},      {"DBEdit29", "b_situacao_pis"},
                                                  {"DBEdit40", "b_situacao_cofins"}, {"DBEdit43", "SpeedButton7"},
                                                  {"edtRubro", "btnRubro"},          {"DBEdit46", "B_CFOPComplemento"},
                                                  {"DBEdit25", "btnSituacaoICMS"},   {"DBEdit47", "btnSituacaoICMS2"},
                                                  {"DBEdit15", "btnCFOP"},           {"DBEditTipoBaixa", "btnTipoBaixa"},
                                                  {"DBEditObjetoCusto", "btnObjetoCusto"},
                                                  {"DBEditLocal", "btnLocal"},       {"DBEditResponsavel", "btnResponsavel"},
                                                  {"edtAlmoxarifado", "btnAlmoxarifadoEstoque"}};
    return botoes.value(campo);
}

void ItemNotaAvulsa::Escolhe(const QString& botao, const QVariant& codigo) {
    // A Null code means the dialog was cancelled, and the row stays as it is.
    const auto p = Pesquisa(botao);
    if (!p || codigo.isNull()) return;
    if (botao == "B_AdicionaAdiantamento") return AdicionaBem(codigo);  // a link row, not the item's column
    foco = p->campo;
    // The code is stored first, and then the same exit runs as if it had been typed, so
    // descriptions, checks and recalculations do not depend on how it was entered. The person
    // responsible is the exception: that code is only stored.
    item.set(p->coluna, codigo);
    if (botao == "btnProduto") SaiCodigo();
    else if (botao == "SpeedButton4" || botao == "SpeedButton9") SituacaoIpiSai();
    else if (botao == "b_situacao_pis") SituacaoPisSai();
    else if (botao == "b_situacao_cofins") SituacaoCofinsSai();
    else if (botao == "SpeedButton7") DBEdit43Exit();
    else if (botao == "btnRubro") edtRubroExit(codigo.toString());
    else if (botao == "btnSituacaoICMS" || botao == "btnSituacaoICMS2") SituacaoIcmsSai();
    else if (botao == "btnCFOP" || botao == "B_CFOPComplemento") SaiCfop();
    else if (botao == "btnTipoBaixa") SaiCampo(QStringLiteral("DBEditTipoBaixa"));
    else if (botao == "btnObjetoCusto") SaiCampo(QStringLiteral("DBEditObjetoCusto"));
    else if (botao == "btnLocal") SaiCampo(QStringLiteral("DBEditLocal"));
    else if (botao == "btnAlmoxarifadoEstoque") edtAlmoxarifadoExit();
}

void ItemNotaAvulsa::pcImpostosChange(const QString& aba) {
    if (aba != "tbPISCOFINS") return;
    // The base fields on this page follow their check boxes, so both are brought into line with
    // the flags in the row when the page opens. The two tax values stay locked, as they are
    // calculated.
    chkLiberadaBaseClick(QStringLiteral("chkLiberadaBasePIS"));
    chkLiberadaBaseClick(QStringLiteral("chkLiberadaBaseCofins"));
    liga(QStringLiteral("DBEdt_ValorPIS"), false);
    campos["DBEdt_ValorCOFINS"].habilitado = campos.value("DBEdt_ValorPIS").habilitado;
    campos["DBEdt_ValorCOFINS"].cor = campos.value("DBEdt_ValorPIS").cor;
    if (v_nota_complementar == 0 && ctx.editando) recalcula();
}

void ItemNotaAvulsa::pcImpostosComplementoChange(const QString& aba) {
    static const QMap<QString, QString> primeiros = {{"tsICMS", "DBEdit47"},
                                                     {"tsICMS_ST", "DBEdit22"},
                                                     {"tsIPI", "DBEdit48"},
                                                     {"tsPIS", "DBEdit29"},
                                                     {"tsCOFINS", "DBEdit40"}};
    paginaComplemento = aba;
    // The focus moves only to a field that is visible and enabled. Otherwise foco keeps its
    // earlier value.
    const QString campo = primeiros.value(aba);
    if (!campo.isEmpty() && campos.value(campo).habilitado && campos.value(campo).visivel) foco = campo;
}

void ItemNotaAvulsa::AbreFormatosIcmsSt() {
    // The list begins with a Null entry with an empty text, so the format can be left unset or
    // cleared again.
    formatosIcmsSt = {{QVariant(), QString()}};
    auto q = s_.prepare(QStringLiteral("SELECT CODIGO, DESCRICAO FROM KARVO_FIS.VW_FORMATO_ICMS_ST_RETIDO ORDER BY CODIGO"));
    q->execute();
    while (q->next()) formatosIcmsSt.append({q->value(0), q->value(1).toString()});
}

// ---------------------------------------------------------------- row

void ItemNotaAvulsa::Abre(const QVariant& sequencialNotaSaida, const QVariant& sequencialItem) {
    // Loads the complete note row into the context, because the calculations read totals, expenses
    // and keys from it. A note or an item that does not exist ends in a runtime_error and not in a
    // RecusaNota, since no input of the user can cure it.
    ctx.nota = linha(QStringLiteral("SELECT * FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N"),
                     {{"N", sequencialNotaSaida}});
    if (ctx.nota.isEmpty()) throw std::runtime_error("nota de saída inexistente");
    item = NotaLinha{};
    if (sequencialItem.isNull()) {
        // A Null key starts a new row with zero amounts. The item's key is left out of it: Grava
        // assigns one when it saves.
        item.insercao = ctx.inserindo = true;
        item.valores = {{"SEQUENCIAL_NOTA_SAIDA", sequencialNotaSaida}, {"TIPO", "P"}, {"QUANTIDADE", 0.0},
                        {"PESO", 0.0}, {"VALOR_UNITARIO", 0.0}, {"MODALIDADE_ICMS", 3}, {"MODALIDADE_ICMS_ST", 3},
                        {"MOTREDADREM", 9}};
    } else {
        item.valores = linha(QStringLiteral("SELECT * FROM KARVO_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = :I"),
                             {{"I", sequencialItem}});
        if (item.valores.isEmpty()) throw std::runtime_error("item de nota inexistente");
        item.antigos = item.valores;
        ctx.inserindo = false;
    }
    ctx.editando = true;
    // The note row decides if it has the column. Otherwise the setting is read through the
    // category's document model, and 0 leaves the natures unfiltered.
    ctx.validaCfop = ctx.nota.contains("VALIDA_CFOP")
                         ? ctx.nota.value("VALIDA_CFOP").toInt()
                         : s_.scalar(QStringLiteral("SELECT NVL(M.VALIDA_CFOP,0) FROM KARVO_VEN.CATEGORIA_PEDIDO C"
                                                    "  JOIN KARVO_FIS.MODELO_DOCUMENTO_EFD M ON M.CODIGO_MODELO = C.CODIGO_MODELO_DOCUMENTO"
                                                    " WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = :C"),
                                     {{"C", notaV("SEQUENCIAL_CATEGORIA_PEDIDO")}})
                               .toInt();
    // Makes the stored code the reference, so that leaving the field of an opened item unchanged
    // does not load the product again.
    old_produto = t(produto() ? "CODIGO_PRODUTO" : "CODIGO_MATERIAL");
}

void ItemNotaAvulsa::Grava(bool verifica) {
    // Validation runs before a transaction is opened, so a refusal has nothing to roll back.
    if (verifica) ValidaGravacao();
    // Without a BeforePost handler the totals are recalculated here. A handler that is set takes
    // over the preparation of the row.
    if (!BeforePost) recalcula();
    // If the caller already has a transaction open, this method joins it and leaves commit and
    // rollback to the caller. Only a transaction started here is ended here.
    const bool propria = !s_.inTransaction();
    if (propria) s_.begin();
    try {
        if (BeforePost) BeforePost();
        // The columns the table has, in its order.
        auto q = s_.prepare(QStringLiteral("SELECT * FROM KARVO_MAT.ITEM_NOTA_SERVICO WHERE 1 = 0"));
        q->execute();
        QStringList colunas;
        for (int i = 0; i < q->columnCount(); ++i) {
            const QString c = q->column(i).name.toUpper();
            if (item.valores.contains(c)) colunas << c;
        }
        // The number is taken from the sequence as late as possible, after validation and the
        // handler. A new row does not have the key among its values when the columns are
        // collected, so the key is added to the list by hand.
        if (item.v("SEQUENCIAL_ITEM_NOTA_SERVICO").isNull()) {
            item.set("SEQUENCIAL_ITEM_NOTA_SERVICO",
                     s_.scalar(QStringLiteral("SELECT KARVO_MAT.SQ_ITEM_NOTA_SERVICO.NEXTVAL FROM DUAL")));
            if (!colunas.contains("SEQUENCIAL_ITEM_NOTA_SERVICO")) colunas.prepend("SEQUENCIAL_ITEM_NOTA_SERVICO");
        }
        hostdb::Params p;
        for (const QString& c : colunas) p.emplace_back(c, item.v(c));
        QString sql;
        if (item.insercao) {
            QStringList marcas;
            for (const QString& c : colunas) marcas << ":" + c;
            sql = QStringLiteral("INSERT INTO KARVO_MAT.ITEM_NOTA_SERVICO (%1) VALUES (%2)")
                      .arg(colunas.join(", "), marcas.join(", "));
        } else {
            QStringList sets;
            // The key is left out of the assignments, but it remains among the parameters because
            // the WHERE clause uses it.
            for (const QString& c : colunas)
                if (c != "SEQUENCIAL_ITEM_NOTA_SERVICO") sets << c + " = :" + c;
            sql = QStringLiteral("UPDATE KARVO_MAT.ITEM_NOTA_SERVICO SET %1 WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = :SEQUENCIAL_ITEM_NOTA_SERVICO")
                      .arg(sets.join(", "));
        }
        // An update that finds no row, for example because someone else deleted the item, must not
        // pass as saved. The exception sends it to the rollback below.
        if (s_.execute(sql, p) != 1) throw std::runtime_error("o item da nota não foi gravado");
        // Reads the row again so that values set by the database are seen too. The copy is held
        // back until after the commit, so a failure in a later handler leaves the user's values in
        // place.
        const auto lido = linha(QStringLiteral("SELECT * FROM KARVO_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = :I"),
                                {{"I", item.v("SEQUENCIAL_ITEM_NOTA_SERVICO")}});
        if (lido.isEmpty()) throw std::runtime_error("o item gravado não foi lido de volta");
        if (AfterPost) AfterPost();
        // Runs before the commit, so an exception here still undoes the write. The argument is 0
        // for a save and 1 in Exclui.
        if (OnCommit) OnCommit(0);
        if (propria) s_.commit();
        item.valores = lido;
        item.antigos = lido;
        // The row counts as stored from here on, so the next save becomes an update of the same
        // key.
        item.insercao = ctx.inserindo = false;
        if (AfterCommit) AfterCommit();
    } catch (...) {
        if (propria && s_.inTransaction()) s_.rollback();
        // The number drawn for a new row is dropped, so a second attempt takes a fresh one and is
        // still treated as an insert. A stored row keeps its key.
        if (item.insercao) item.valores.remove("SEQUENCIAL_ITEM_NOTA_SERVICO");
        throw;
    }
}

void ItemNotaAvulsa::Exclui() {
    const QVariant chave = item.v("SEQUENCIAL_ITEM_NOTA_SERVICO");
    // A new row that was never saved has no key and cannot be deleted; this is caught before a
    // transaction starts.
    if (chave.isNull()) throw std::runtime_error("nenhum item de nota para excluir");
    const bool propria = !s_.inTransaction();
    if (propria) s_.begin();
    try {
        if (BeforeDelete) BeforeDelete();
        // Just as in Grava, exactly one row has to be affected. Links are not removed by this
        // statement, so work on them belongs in the handlers, which run inside the same
        // transaction.
        if (s_.execute(QStringLiteral("DELETE FROM KARVO_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = :I"),
                       {{"I", chave}}) != 1)
            throw std::runtime_error("o item da nota não foi excluído");
        if (AfterDelete) AfterDelete();
        if (OnCommit) OnCommit(1);
        if (propria) s_.commit();
    } catch (...) {
        if (propria && s_.inTransaction()) s_.rollback();
        throw;
    }
    // Lies outside the try block, so an exception from this handler no longer reaches the rollback
    // code.
    if (AfterCommit) AfterCommit();
}

}  // namespace invoices
