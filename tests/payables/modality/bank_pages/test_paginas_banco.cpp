// The Banrisul, Safra, Sofisa and Sicoob pages: the page each launch form
// lays out, the new-row routines and the clearing-house click, as tables.
#include "payables/modality/bank_pages/paginas_banco.h"

#include <gtest/gtest.h>

namespace {

namespace pm = payables::modalidade;

// Checks the rules behind the payment pages of banks 41, 422, 637 and 756 as plain function calls,
// with no form and no database. A small state goes in (bank, payment code, new or stored row,
// column values; editing is always on), and a description of what to show, enable, caption and
// store comes out. One function lays out the page, one prepares a new row and one answers a click
// on the clearing-house group. In the returned values a missing key means the column is left
// alone, while a key holding a null means it is cleared, and many checks turn on that difference.
pm::EstadoPagina estado(int banco, const char* modalidade, bool inserindo, QVariantMap linha = {}) {
    pm::EstadoPagina e;
    e.banco = banco;
    e.modalidade = QLatin1String(modalidade);
    e.inserindo = inserindo;
    e.editando = true;
    e.linha = linha;
    return e;
}

TEST(PaginasBanco, PageRoutines) {
    struct Caso {
        const char* nome;
        pm::EstadoPagina e;
        const char* pagina;  // nullptr: none shown
        // A case lists only what it wants compared; other entries the routine returns are not
        // looked at.
        QVariantMap valores = {};
        QMap<QString, bool> habilitado = {};
        QMap<QString, bool> visivel = {};
        QMap<QString, QString> textos = {};
    };
    const QVariant nulo;
    // The code decides the stored clearing house: for bank 41, code 03 gives 700, 41 gives 018 and
    // 45 gives 009, while 01 has no expected value. The same code can differ by bank: 19 is a tax
    // page for bank 637 but shows none for 756.
    const Caso casos[] = {
        {"Banrisul 03 in edit", estado(41, "03", false), "tabBanrisulContaCorrente", {{"CODIGO_COMPENSACAO", "700"}},
         {{"rgpBanrisulCamaraCompensacao", false}, {"pnlBanrisulPix", false}}},
        {"Banrisul 41 in edit", estado(41, "41", false), "tabBanrisulContaCorrente", {{"CODIGO_COMPENSACAO", "018"}}},
        {"Banrisul 01 keeps the stored clearing house", estado(41, "01", false), "tabBanrisulContaCorrente", {},
         {{"rgpBanrisulCamaraCompensacao", true}}},
        {"Banrisul 45 opens the PIX panel", estado(41, "45", false), "tabBanrisulContaCorrente",
         {{"CODIGO_COMPENSACAO", "009"}}, {{"pnlBanrisulPix", true}, {"rgpBanrisulCamaraCompensacao", false}}},
        {"Banrisul new row starts without clearing house and key type", estado(41, "30", true), "tabBanrisulTT",
         {{"CODIGO_COMPENSACAO", nulo}, {"TIPO_CHAVE", nulo}}},
        {"Banrisul 17", estado(41, "17", false), "tabBanrisulTributo", {}, {},
         {{"PnlBanrisulFavorecido", false}, {"edtBanrisulTributoCodPagamento", false}},
         {{"LblExercicioBanrisul", "Exercício (MMAAAA)"}}},
        {"Banrisul 16 shows the payment code", estado(41, "16", false), "tabBanrisulTributo", {}, {},
         {{"edtBanrisulTributoCodPagamento", true}, {"edtBanrisulTributoNumeroReferencia", true}},
         {{"LblExercicioBanrisul", "Exercício (DDMMAAAA)"}}},
        {"Banrisul unknown code shows no page", estado(41, "99", false), nullptr, {}, {},
         {{"pgcBanrisulTipoDocumentos", false}, {"tabBanrisulContaCorrente", false}}},
        {"Safra CHQ", estado(422, "CHQ", false), "tabSafraContaCorrente", {}, {}, {{"pnlSafraCamaraCompensacao", false}}},
        {"Safra TED", estado(422, "TED", false), "tabSafraContaCorrente", {}, {{"rgpSafraCamaraCompensacao", false}},
         {{"pnlSafraCamaraCompensacao", true}}},
        {"Sofisa 41 in edit", estado(637, "41", false), "tabSofisaContaCorrente", {{"CODIGO_COMPENSACAO", "018"}},
         {{"rgpSofisaCamaraCompensacao", false}}},
        {"Sofisa 41 on a new row waits for the new-row routine", estado(637, "41", true), "tabSofisaContaCorrente"},
        {"Sofisa 01 clears the clearing house", estado(637, "01", false), "tabSofisaContaCorrente",
         {{"CODIGO_COMPENSACAO", nulo}}},
        {"Sofisa 19", estado(637, "19", false), "tabSofisaTributo", {}, {}, {},
         {{"LblExercicioSofisa", "Exercício (MMAAAA)"}}},
        {"Sofisa 18", estado(637, "18", false), "tabSofisaTributo", {}, {}, {},
         {{"LblExercicioSofisa", "Exercício (DDMMAAAA)"}}},
        {"Sofisa 47", estado(637, "47", false), "tabSofisaPIX", {},
         {{"edt_Sofisa_chave_pix", false}, {"edt_sofisa_pix_qrcode", true}}},
        {"Sicoob 43", estado(756, "43", false), "TbSCreditoCCSicoob", {{"CODIGO_COMPENSACAO", "018"}},
         {{"cxDBRadioGroup28", false}}},
        {"Sicoob 11", estado(756, "11", false), "TbSContasTributosComCodigoBarrasSicoob"},
        {"Sicoob 19 is not a Sicoob tax", estado(756, "19", false), nullptr},
    };
    for (const Caso& c : casos) {
        const pm::Exibicao x = pm::AtualizaTelaBanco(c.e);
        // A null page name stands for an empty subPagina, so codes such as 99 for bank 41 must
        // answer with no page at all.
        EXPECT_EQ(x.subPagina, c.pagina ? QLatin1String(c.pagina) : QString()) << c.nome;
        for (auto it = c.valores.begin(); it != c.valores.end(); ++it) {
            // Presence is asserted first because value() on a missing key returns an invalid
            // QVariant, which equals the null expected by the clearing cases. A column that was
            // never mentioned would then pass as cleared.
            ASSERT_TRUE(x.valores.contains(it.key())) << c.nome << ": " << it.key().toStdString();
            EXPECT_EQ(x.valores.value(it.key()), it.value()) << c.nome << ": " << it.key().toStdString();
        }
        // The fallback is the opposite of what is expected: if false is wanted and the control is
        // missing, true comes back and the check fails.
        for (auto it = c.habilitado.begin(); it != c.habilitado.end(); ++it)
            EXPECT_EQ(x.habilitado.value(it.key(), !it.value()), it.value()) << c.nome << ": " << it.key().toStdString();
        // Same fallback as for the enabled flags, so a page or panel the routine does not mention
        // cannot pass.
        for (auto it = c.visivel.begin(); it != c.visivel.end(); ++it)
            EXPECT_EQ(x.visivel.value(it.key(), !it.value()), it.value()) << c.nome << ": " << it.key().toStdString();
        for (auto it = c.textos.begin(); it != c.textos.end(); ++it)
            EXPECT_EQ(x.textos.value(it.key()), QString::fromUtf8(it.value().toUtf8())) << c.nome;
        // This case has no values to loop over, so the absence of the column is checked here. The
        // case is found by its text; if the text changes in the table alone, this check silently
        // stops running.
        if (QString(c.nome) == "Sofisa 41 on a new row waits for the new-row routine") {
            EXPECT_FALSE(x.valores.contains("CODIGO_COMPENSACAO")) << c.nome;
        }
    }
    // The bills page follows its layout group; the title page its bank edit.
    pm::EstadoPagina e = estado(637, "11", false);
    // With this flag set the bills page reports layout routine "L".
    e.linhaDigitavel = true;
    EXPECT_EQ(pm::AtualizaTelaBanco(e).rotinaContas, "L");
    e = estado(41, "31", false);
    // The flag is still false, so the title page does not run its bank exit; setting it, with bank
    // and code unchanged, turns that on.
    EXPECT_FALSE(pm::AtualizaTelaBanco(e).saiBancoTitulo);
    e.textoBancoTitulo = true;
    EXPECT_TRUE(pm::AtualizaTelaBanco(e).saiBancoTitulo);
    EXPECT_TRUE(pm::AtualizaTelaBanco(e).reconstroiBoleto);
}

TEST(PaginasBanco, NewRowRoutines) {
    const QVariant nulo;
    // The base row fills columns from several groups (account, bar code, TED purpose), so a test
    // can tell a column that was cleared from one left alone.
    const QVariantMap conta{{"CODIGO_BANCO_FORNECEDOR", 1},  {"CODIGO_AGENCIA_FORNECEDOR", "3344"},
                            {"CONTA_CORRENTE_FORNECEDOR", "556677"}, {"CODIGO_BARRA_BOLETO", "123"},
                            {"FINALIDADE_TED", "10"}, {"ID_TIPO_CODBAR", 4}};
    // Works on a copy, so the key type of one case does not reach the next.
    auto comChave = [&](const char* tipo) {
        QVariantMap l = conta;
        l["TIPO_CHAVE"] = tipo;
        return l;
    };
    // PIX by bank data keeps the account; by e-mail clears it and asks for the supplier's key.
    pm::Exibicao x = pm::IniciaModalidadeBanco(estado(41, "45", true, comChave("05")));
    // No entry means the account 556677 stays on the row.
    EXPECT_FALSE(x.valores.contains("CONTA_CORRENTE_FORNECEDOR"));
    EXPECT_EQ(x.valores.value("CODIGO_COMPENSACAO"), "009");
    EXPECT_TRUE(x.pixFornecedor);
    x = pm::IniciaModalidadeBanco(estado(41, "45", true, comChave("02")));
    // "kept" is returned only when the key is missing. The check therefore passes just when the
    // routine really hands back a null for the column.
    EXPECT_EQ(x.valores.value("CONTA_CORRENTE_FORNECEDOR", "kept"), nulo);
    EXPECT_EQ(x.valores.value("TIPO_CHAVE", "kept"), nulo);
    EXPECT_TRUE(x.pixFornecedor);
    EXPECT_EQ(pm::AtualizaTelaBanco(estado(41, "45", true, comChave("05"))).valores.value("TIPO_CHAVE", "kept"), "kept")
        << "the page routine leaves a PIX transfer's key type for the new-row routine";

    // Banrisul transfer: bar code and taxes cleared, TED purpose kept when set, clearing house by code.
    x = pm::IniciaModalidadeBanco(estado(41, "41", true, conta));
    EXPECT_EQ(x.valores.value("CODIGO_BARRA_BOLETO", "kept"), nulo);
    // The row already carries purpose 10, so bank 41 returns no entry for it; bank 637 below
    // overwrites the same 10 with 5.
    EXPECT_FALSE(x.valores.contains("FINALIDADE_TED"));
    EXPECT_EQ(x.valores.value("FINALIDADE_DOC"), "20");
    EXPECT_EQ(x.valores.value("INDICATIVO_FORMA_PAGAMENTO"), "01");
    EXPECT_EQ(x.valores.value("CODIGO_COMPENSACAO"), "018");
    EXPECT_TRUE(x.lembraModalidade);
    // Sofisa sets the TED purpose always.
    EXPECT_EQ(pm::IniciaModalidadeBanco(estado(637, "41", true, conta)).valores.value("FINALIDADE_TED"), "5");

    // Coming from a title code clears the bar-code type and the title page's captions; from a transfer it does not.
    pm::EstadoPagina e = estado(41, "41", true, conta);
    // Code 30 is a title code, so type 4 belonged to a bar code that a transfer no longer has.
    // After 01, another transfer code, the 4 is left as it is.
    e.anterior = "30";
    x = pm::IniciaModalidadeBanco(e);
    EXPECT_EQ(x.valores.value("ID_TIPO_CODBAR", "kept"), nulo);
    EXPECT_TRUE(x.legendasVazias.contains("LblBancoFornBanrisul"));
    e.anterior = "01";
    x = pm::IniciaModalidadeBanco(e);
    EXPECT_FALSE(x.valores.contains("ID_TIPO_CODBAR"));
    EXPECT_TRUE(x.legendasVazias.isEmpty());

    // Tax codes: the transfer and bar-code columns cleared; the INSS code kept only for 16.
    x = pm::IniciaModalidadeBanco(estado(756, "16", true, conta));
    EXPECT_EQ(x.valores.value("FINALIDADE_DOC"), "3");
    // No entry for 16, so an INSS code on the row survives; 17 returns a null for the same column.
    EXPECT_FALSE(x.valores.contains("CODIGO_PARAMETRO_PAG_INSS"));
    EXPECT_EQ(x.valores.value("FINALIDADE_TED", "kept"), nulo);
    x = pm::IniciaModalidadeBanco(estado(756, "17", true, conta));
    EXPECT_EQ(x.valores.value("CODIGO_PARAMETRO_PAG_INSS", "kept"), nulo);

    // Safra: its defaults; a title code keeps the occurrence "01".
    x = pm::IniciaModalidadeBanco(estado(422, "COB", true, conta));
    EXPECT_EQ(x.valores.value("INDICATIVO_FORMA_PAGAMENTO"), "01");
    EXPECT_EQ(x.valores.value("TIPO_DOCUMENTO"), "OUT");
    // A title code takes no clearing house, so the column is cleared instead of filled.
    EXPECT_EQ(x.valores.value("CODIGO_COMPENSACAO", "kept"), nulo);

    // Other codes get the common start only; a stored row nothing.
    x = pm::IniciaModalidadeBanco(estado(41, "11", true, {{"CODIGO_BANCO_FORNECEDOR", 0}}));
    // The exact count catches any further column this code might start to change. The supplier's
    // bank, given as 0, is one of the three and comes back null.
    EXPECT_EQ(x.valores.size(), 3);
    EXPECT_EQ(x.valores.value("CODIGO_BANCO_FORNECEDOR", "kept"), nulo);
    // Same bank, code and row as the transfer above but not inserting: stored data must not be
    // overwritten by defaults.
    EXPECT_TRUE(pm::IniciaModalidadeBanco(estado(41, "41", false, conta)).valores.isEmpty());
}

TEST(PaginasBanco, ClearingHouseClick) {
    // Item 2 is accepted only with code 45. With 41 the answer carries a refusal text and clears
    // the PIX key, though the panel entry is still enabled.
    pm::CliqueCamara r = pm::ClicaCamaraCompensacao(true, 2, "41", true);
    EXPECT_FALSE(r.recusa.isEmpty());
    EXPECT_TRUE(r.x.habilitado.value("pnlBanrisulPix"));
    EXPECT_EQ(r.x.valores.value("CHAVE_PIX", "kept"), QVariant());
    r = pm::ClicaCamaraCompensacao(true, 2, "45", true);
    EXPECT_TRUE(r.recusa.isEmpty());
    // With the matching code the key already typed is not touched.
    EXPECT_FALSE(r.x.valores.contains("CHAVE_PIX"));
    // On the Safra page the Banrisul group shows none of its items.
    r = pm::ClicaCamaraCompensacao(false, -1, "DOC", true);
    EXPECT_TRUE(r.recusa.isEmpty());
    EXPECT_TRUE(r.x.habilitado.isEmpty());
    // Index -1 means no item is chosen: no control is switched, but the key type is still among
    // the values.
    EXPECT_TRUE(r.x.valores.contains("TIPO_CHAVE"));
}

}  // namespace
