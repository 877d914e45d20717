// What each bank page shows for a launch form, and the favoured-party
// defaults, as tables of cases.
#include "payables/modality/regras_paginas.h"

#include <gtest/gtest.h>

namespace {

namespace pm = payables::modalidade;

// Builds the smallest state a case needs: bank, launch form, layout and a fixed text. Fields such
// as inserindo, temFavorecido or bancoFornecedor keep their own defaults, so a case that depends
// on one must set it afterwards. The layout defaults to CNAB 240, so the other Bradesco rules are
// reached only by passing PAGFOR.
pm::EstadoLinha estado(int banco, const char* modalidade, const char* leiaute = "CNAB 240") {
    pm::EstadoLinha e;
    e.banco = banco;
    e.modalidade = QLatin1String(modalidade);
    e.leiaute = QLatin1String(leiaute);
    e.textoLancamento = "Texto";
    return e;
}

// The layout takes part in the choice as well as the bank number: 237 gives TabBradescoCNAB240
// under CNAB 240 and TabBradesco under PAGFOR. A bank without a page, such as 275 or 0, gives an
// empty name. The comparison is case-sensitive, so tabBanrisul must keep its small t.
TEST(RegrasPaginas, BankPages) {
    const struct {
        int banco;
        const char* leiaute;
        const char* pagina;
    } casos[] = {{1, "CNAB 240", "TabBrasil"},        {237, "CNAB 240", "TabBradescoCNAB240"},
                 {237, "PAGFOR", "TabBradesco"},       {41, "CNAB 240", "tabBanrisul"},
                 {745, "CNAB 240", "TabCitibank"},     {756, "CNAB 240", "TbSSicoob"},
                 {275, "CNAB 240", ""},                {0, "", ""}};
    for (const auto& c : casos)
        EXPECT_EQ(pm::PaginaDoBanco(c.banco, QLatin1String(c.leiaute)), QLatin1String(c.pagina)) << c.banco << c.leiaute;
}

// Each case feeds one state to AtualizaTelaModalidade and compares only the parts of the result
// that the row names. Trailing members left out of a row default to empty maps, which check
// nothing for visibility and enabling but demand that no field value is written.
TEST(RegrasPaginas, DisplaySwitch) {
    struct Caso {
        const char* nome;
        pm::EstadoLinha e;
        const char* subPagina;  // nullptr: unchanged
        QMap<QString, bool> visivel = {};
        QMap<QString, bool> habilitado = {};
        QVariantMap valores = {};
    };
    // Takes the state by value, changes that copy and returns it, so a table row can set an extra
    // field within a single expression.
    auto com = [](pm::EstadoLinha e, auto f) {
        f(e);
        return e;
    };
    // Related rows differ in one input so that a failure points to the rule behind it. For bank 1
    // and form 11, pagamentoFgts = 1 turns TabTributoBB from hidden to visible and stops
    // FINALIDADE_DOC from being set to 98.
    const Caso casos[] = {
        {"BB 05 refuses service type 20", estado(1, "05"), "TabCreditoCCBB", {{"pnlTipoServPagBB", true}}},
        {"BB 04 hides the service-type panel", estado(1, "04"), "TabCreditoCCBB", {{"pnlTipoServPagBB", false}}},
        {"BB 10 locks the favoured bank and account", estado(1, "10"), "TabCreditoCCBB", {},
         {{"dbeCodBancoForn", false}, {"dbCcFornBB", false}}},
        {"BB 11 without FGTS", estado(1, "11"), "TabDupBancariaBB",
         {{"TabTributoBB", false}, {"pnlDadosFavorecidoBB", false}, {"ckPagFGTSBB", true}}, {},
         {{"FINALIDADE_DOC", "98"}}},
        {"BB 11 with FGTS", com(estado(1, "11"), [](auto& e) { e.pagamentoFgts = 1; }), "TabDupBancariaBB",
         {{"TabTributoBB", true}, {"pnlFGTSBB", true}}},
        {"BB 22 shows the tax panels", estado(1, "22"), "TabTributoBB",
         {{"pnlParcelaTributoBB", true}, {"pnlReceitaTributoBB", false}, {"pnlFavorecidoBB", false}}},
        {"BB unknown launch form leaves the sub-page", estado(1, "99"), nullptr},
        {"Real 11 without FGTS", estado(356, "11"), "TabDupBancariaReal", {{"TabTributoReal", false}}, {},
         {{"FINALIDADE_DOC", "98"}}},
        {"Real 27 hides the instalment", estado(356, "27"), "TabIpvaReal", {{"pnlParcelaIpvaReal", false}}},
        {"Bradesco CNAB 240 PIX by key", estado(237, "45"), "TabPix", {{"pnlObservacao", false}},
         {{"DBM_chave_pix", true}, {"cxDBRG_tipo_chave_pix", true}, {"DBM_pix_qrcode", false}}},
        {"Bradesco CNAB 240 PIX by QR code", estado(237, "47"), "TabPix", {},
         {{"DBM_chave_pix", false}, {"DBM_pix_qrcode", true}}},
        {"Bradesco CNAB 240 02 locks the account", estado(237, "02"), "TabCreditoCCBradesco", {},
         {{"dbCcFornBradesco", false}, {"lblAgFornBradesco", false}}},
        {"Bradesco CNAB 240 taxes", estado(237, "16"), "TabTributoBradesco",
         {{"pnlCodigoPagamentoBradesco", true}, {"pnlDadosFavorecidoBradesco", false}, {"TabPix", false}}},
        {"Bradesco Pag-For DDA of another bank",
         com(estado(237, "30", "PAGFOR"), [](auto& e) { e.bancoFornecedor = 1; }), "TabDDA", {{"Panel14", true}}},
        {"Bradesco Pag-For 01 on insert", com(estado(237, "01", "PAGFOR"), [](auto& e) { e.inserindo = true; }),
         "TabSheet_cc", {}, {}, {{"TIPO_DOCUMENTO", "05"}}},
        {"Santander without a favoured party", estado(33, "03"), "TabCreditoCCSantander",
         {{"pnlTipoContaSantander", true}, {"pnlObservacao", true}}, {{"dbeCodBancoFornSantander", true}}},
        {"Santander with a favoured party", com(estado(33, "03"), [](auto& e) { e.temFavorecido = true; }),
         "TabCreditoCCSantander", {}, {{"dbeCodBancoFornSantander", false}, {"psqBancoSantander1", false}}},
        {"Santander 01 locks the bank", estado(33, "01"), "TabCreditoCCSantander", {{"pnlTipoContaSantander", false}},
         {{"dbeCodBancoFornSantander", false}}},
        {"Santander 35 hides the observation", estado(33, "35"), "TabCreditoCCSantander", {{"pnlObservacao", false}}},
        {"Itaú PIX keeps the credit tab", estado(341, "45"), "tbPIX", {}, {{"memoChave", true}, {"memoQRCode", false}}},
        {"Itaú slips 13 hide the payer", estado(341, "13"), "TabDupBancariaItau",
         {{"pnlPagadorItau", false}, {"tbPIX", false}}},
        {"Unibanco 07 shows the document type", estado(409, "07"), "TabTributoUnb",
         {{"pnlTipoDocumentoTribUnb", true}, {"psqCodPagGPSUnb", true}, {"pnlReceitaTributoUnb", false}}},
        {"Citibank 073 shows the branch", estado(745, "073"), "TabCreditoCCCtb", {{"pnlFilialCCCtb", true}}},
        {"HSBC has no rules here", estado(399, "01"), nullptr},
    };
    for (const Caso& k : casos) {
        const pm::Exibicao x = pm::AtualizaTelaModalidade(k.e);
        // A null subPagina in the table means that the rule must name no sub-page at all, which is
        // checked as an empty string in the branch below.
        if (k.subPagina) {
            EXPECT_EQ(x.subPagina, QLatin1String(k.subPagina)) << k.nome;
            // The sub-page chosen must not also be in the list of hidden ones, or the form would
            // hide the very page it has just selected.
            EXPECT_FALSE(x.ocultas.contains(x.subPagina)) << k.nome;
            // A page with no entry counts as visible, so this fails only when the rule explicitly
            // marks its own sub-page as false.
            EXPECT_TRUE(x.visivel.value(x.subPagina, true)) << k.nome << ": the sub-page shown stays visible";
        } else {
            EXPECT_TRUE(x.subPagina.isEmpty()) << k.nome;
        }
        // This is a subset check: panels the result mentions but the row does not are ignored, so
        // a rule may touch more panels than are listed here.
        for (auto it = k.visivel.begin(); it != k.visivel.end(); ++it) {
            // The key must be present before its value is read, because QMap::value gives false
            // for a missing key and an expected false would then pass without any rule. A failed
            // ASSERT also leaves the whole test, so later cases do not run.
            ASSERT_TRUE(x.visivel.contains(it.key())) << k.nome << ": " << it.key().toStdString();
            EXPECT_EQ(x.visivel.value(it.key()), it.value()) << k.nome << ": " << it.key().toStdString();
        }
        for (auto it = k.habilitado.begin(); it != k.habilitado.end(); ++it) {
            ASSERT_TRUE(x.habilitado.contains(it.key())) << k.nome << ": " << it.key().toStdString();
            EXPECT_EQ(x.habilitado.value(it.key()), it.value()) << k.nome << ": " << it.key().toStdString();
        }
        // Unlike the panels, field values are compared as a whole map. A rule that starts writing
        // one more field breaks every case of that launch form, including rows with no values,
        // which expect an empty map.
        EXPECT_EQ(x.valores, k.valores) << k.nome;
    }
}

// The same option can be open under one launch form and closed under another: for bank 237, option
// 05 is enabled with form 04 and disabled with form 05. Both directions are tested because a rule
// that always enabled or always disabled would pass only half of them.
TEST(RegrasPaginas, ServiceOptionsByLaunchForm) {
    const struct {
        int banco;
        const char* forma;
        const char* grupo;
        const char* opcao;
        bool habilitada;
    } casos[] = {
        {1, "05", "rgTipoServicoBB", "20", false},          {1, "01", "rgTipoServicoBB", "20", true},
        {237, "04", "rgTipoServicoBradesco", "05", true},    {237, "05", "rgTipoServicoBradesco", "05", false},
        {237, "06", "rgTipoServicoBradesco", "09", true},    {237, "41", "rgTipoServicoBradesco", "04", false},
        {237, "28", "rgTipoServicoDupBradesco", "22", true}, {341, "30", "rgTipoServicoItau", "80", true},
        {341, "60", "rgTipoServicoItau", "30", true},        {341, "60", "rgTipoServicoItau", "10", false},
        {409, "04", "rgTipoServicoUnb", "7", true},          {409, "01", "rgCamaraCompensacaoUnb", "8", true},
        {409, "02", "rgCamaraCompensacaoUnb", "8", false},
    };
    for (const auto& c : casos) {
        const pm::Exibicao x = pm::AtualizaTelaModalidade(estado(c.banco, c.forma));
        // The outer value() yields an empty map when the group is missing, so this one check
        // covers both an absent group and an absent option.
        ASSERT_TRUE(x.opcoes.value(c.grupo).contains(c.opcao)) << c.banco << " " << c.forma << " " << c.opcao;
        EXPECT_EQ(x.opcoes.value(c.grupo).value(c.opcao), c.habilitada) << c.banco << " " << c.forma << " " << c.opcao;
    }
}

// PreparaPaginaNaExibicao is a separate step from AtualizaTelaModalidade and has its own sub-page
// names. It sets a caption and read-only edits, and leaves the sub-page empty for Bradesco under
// CNAB 240.
TEST(RegrasPaginas, ShowingSetUpOfPagForAndHsbc) {
    pm::Exibicao x = pm::PreparaPaginaNaExibicao(estado(237, "02", "PAGFOR"));
    EXPECT_EQ(x.subPagina, "TabSheet_ChequeOp");
    EXPECT_TRUE(x.somenteLeitura.value("DBEdit1"));
    x = pm::PreparaPaginaNaExibicao(estado(399, "34"));
    EXPECT_EQ(x.subPagina, "TabSheet1");
    EXPECT_EQ(x.legenda, "Arrecadação de Tributos Federeais");
    EXPECT_TRUE(x.visivel.value("SpeedButton9"));
    EXPECT_TRUE(x.somenteLeitura.value("DBEdit8"));
    x = pm::PreparaPaginaNaExibicao(estado(399, "02"));
    // A missing entry also reads as false, so this accepts an edit that is either marked writable
    // or not mentioned. The EXPECT_TRUE lines do need an entry.
    EXPECT_FALSE(x.somenteLeitura.value("DBEdit7"));
    EXPECT_TRUE(x.somenteLeitura.value("DBEdit8"));
    EXPECT_FALSE(x.somenteLeitura.value("DBEdit3"));
    EXPECT_TRUE(pm::PreparaPaginaNaExibicao(estado(237, "01")).subPagina.isEmpty()) << "CNAB 240 has no set-up";
}

// The second argument is the position of the chosen item, not a launch form code: position 11
// gives form 18 and position 5 gives form 10. Reordering the items therefore changes which form is
// stored.
TEST(RegrasPaginas, BancoDoBrasilMapping) {
    pm::EstadoLinha e = estado(1, "01");
    e.inserindo = true;
    // With -1 no item is chosen, yet the person type F is still proposed for a new row; only the
    // launch form stays unset.
    pm::Exibicao x = pm::AjustaModalidadeBB(e, -1);
    EXPECT_EQ(x.valores.value("TIPO_PESSOA_FAVORECIDO"), "F");
    EXPECT_FALSE(x.valores.contains("MODALIDADE_PAGAMENTO")) << "no item chosen: nothing more";
    x = pm::AjustaModalidadeBB(e, 11);
    EXPECT_EQ(x.valores.value("MODALIDADE_PAGAMENTO"), "18");
    EXPECT_EQ(x.valores.value("CODIGO_RECEITA_TRIBUTO"), "6106");
    x = pm::AjustaModalidadeBB(e, 5);
    EXPECT_EQ(x.valores.value("MODALIDADE_PAGAMENTO"), "10");
    // Only the presence of the key is checked, so the rule must write the account field, whatever
    // value it puts there.
    EXPECT_TRUE(x.valores.contains("CONTA_CORRENTE_FORNECEDOR"));
    // Position 0 is given with bank 237, so the empty result comes from the bank and not from the
    // lack of a chosen item.
    EXPECT_TRUE(pm::AjustaModalidadeBB(estado(237, "01"), 0).valores.isEmpty());
}

// The title carries both a supplier and a favoured party throughout, so the state's flags alone
// decide which one fills the row.
TEST(RegrasPaginas, FavouredPartyDefaults) {
    pm::DadosTitulo t;
    t.razaoFornecedor = "Auto Posto Rodovia Ltda";
    t.tipoPessoaFornecedor = "J";
    t.cgcFornecedor = "33.444.556/0001-26";
    t.razaoFavorecido = "Maria José Moreira";
    t.cgcFavorecido = "529.982.247-25";
    t.bancoFavorecido = 756;
    t.contaFavorecido = "102938";
    // Panels start marked visible; a rule's result marks them.
    auto marcadoPor = [](const pm::Exibicao& x) {
        // The inner lambda holds its own copy of the result, so the predicate does not depend on
        // the lifetime of the temporary passed in.
        return [x](const QString& n) { return x.visivel.value(n, true); };
    };

    pm::EstadoLinha e = estado(1, "01");
    e.inserindo = true;
    QVariantMap linha;
    // The visibility predicate is computed from the same state just before each call. After a
    // change of launch form it must be computed again, or the defaults would follow the panels of
    // the previous form.
    pm::DefaultsFavorecido(e, marcadoPor(pm::AtualizaTelaModalidade(e)), t, linha);
    EXPECT_EQ(linha.value("RAZAO_SOCIAL_FAVORECIDO"), t.razaoFornecedor);
    EXPECT_EQ(linha.value("CNPJ_CPF_FAVORECIDO"), t.cgcFornecedor);

    // A tax form hides the party: the supplier's name defaulted is not kept.
    e.modalidade = "16";
    // Emptied so that the supplier's name from the previous step cannot be mistaken for a result
    // of this one.
    linha.clear();
    pm::DefaultsFavorecido(e, marcadoPor(pm::AtualizaTelaModalidade(e)), t, linha);
    // A missing key reads as an invalid QVariant, which is also null, so the rule may either
    // remove the field or clear it.
    EXPECT_TRUE(linha.value("RAZAO_SOCIAL_FAVORECIDO").isNull());
    EXPECT_TRUE(linha.value("CNPJ_CPF_FAVORECIDO").isNull());

    // An edited row keeps what it has.
    e.modalidade = "01";
    // The form is back to 01, where the party is visible, so only the cleared insert flag can
    // explain why Outro survives.
    e.inserindo = false;
    linha = {{"RAZAO_SOCIAL_FAVORECIDO", "Outro"}};
    pm::DefaultsFavorecido(e, marcadoPor(pm::AtualizaTelaModalidade(e)), t, linha);
    EXPECT_EQ(linha.value("RAZAO_SOCIAL_FAVORECIDO"), "Outro");

    // A title with a favoured party pays the party's account.
    e.inserindo = true;
    // The title data has not changed since the first step; setting this flag is what moves the
    // defaults from the supplier to the favoured party, together with its bank and account.
    e.temFavorecido = true;
    linha.clear();
    pm::DefaultsFavorecido(e, marcadoPor(pm::AtualizaTelaModalidade(e)), t, linha);
    EXPECT_EQ(linha.value("RAZAO_SOCIAL_FAVORECIDO"), t.razaoFavorecido);
    EXPECT_EQ(linha.value("CODIGO_BANCO_FORNECEDOR"), 756);
    EXPECT_EQ(linha.value("CONTA_CORRENTE_FORNECEDOR"), "102938");
}

}  // namespace
