// The fixed launch-form lists: captions and codes as the combos hold them,
// and what a choice writes and lays out, as tables of cases.
#include "payables/modality/launch_forms/formas_lancamento.h"

#include <gtest/gtest.h>

namespace {

namespace pm = payables::modalidade;
using L = pm::ListaLancamento;

// State of a row being inserted. The default argument is an invalid QVariant, which stands for a
// supplier without a bank.
pm::EstadoLancamento novo(QVariant banco = {}) {
    pm::EstadoLancamento e;
    e.inserindo = e.editando = true;
    e.bancoFornecedor = banco;
    return e;
}

// State of a stored row under edit. It is built from novo, so inserindo is the sole difference,
// and a case that passes with one and not the other points to a rule for new rows.
pm::EstadoLancamento alterado(QVariant banco = {}) {
    pm::EstadoLancamento e = novo(banco);
    e.inserindo = false;
    return e;
}

// Finds an item by its exact caption, trailing tab included, and returns the first match. The -1
// for no match is also what EscolheLancamento takes as nothing chosen, so a mistyped caption can
// pass as a valid call unless the index is checked, as the table test does.
int item(L lista, const char* legenda) {
    const QList<pm::ItemLancamento>& itens = pm::ItensLancamento(lista);
    for (int i = 0; i < itens.size(); ++i)
        if (itens[i].legenda == QString::fromUtf8(legenda)) return i;
    return -1;
}

// Pins each list's length and sample positions. The other tests and the combos address items by
// index, so an item inserted or moved changes what an index means even when the captions are
// right.
TEST(FormasLancamento, ListsHoldTheirItemsInOrder) {
    const struct {
        L lista;
        int itens;
        // Counted from zero: 2 in the Itau list is its third item, the DOC "C" with code 03.
        int item;
        const char* legenda;
        const char* codigo;
    } casos[] = {
        {L::Real, 19, 7, "Tributo - DARF Simples", "18"},
        {L::Unibanco, 9, 6, "Tributo - DARF Simples", "05"},
        {L::Citibank, 5, 1, "Transf. de fundos de uma conta Citibank para outra conta Citibank", "072"},
        {L::Itau, 23, 2, "DOC \"C\"", "03"},
        {L::Santander, 18, 8, "Caixa \"Autenticação\"", "20"},
        {L::BradescoCnab240, 33, 31, "Tributo - IPVA\t", "25"},
        {L::BradescoCnab240, 33, 0, "Cadastro de favorecidos \t", "99"},
        {L::BradescoCnab240, 33, 12, "Liquidação de Títulos do Próprio Banco", "30"},
        {L::BradescoCnab240, 33, 19, "TED - Mesma Titularidade \t", "43"},
        {L::BancoDoBrasil, 16, 8, "Pagamento de Contas e Tributos com Código de Barras", "11"},
        {L::BradescoPagFor, 8, 7, "Rastreamento de Titulo (DDA)", "30"},
        {L::HSBC, 9, 8, " ", ""},
    };
    for (const auto& c : casos) {
        const QList<pm::ItemLancamento>& itens = pm::ItensLancamento(c.lista);
        // Has to stop the test, not just report: with a shorter list the index on the next lines
        // could run past its end.
        ASSERT_EQ(itens.size(), c.itens) << int(c.lista);
        // The list number and index are printed because many captions repeat from one list to
        // another.
        EXPECT_EQ(itens[c.item].legenda, QString::fromUtf8(c.legenda)) << int(c.lista) << " " << c.item;
        EXPECT_EQ(itens[c.item].codigo, QLatin1String(c.codigo)) << c.legenda;
    }
    // The Bradesco CNAB 240 items end with a tab but for four of them, whatever the collation.
    int semTab = 0;
    // Each comparison adds 0 or 1, so the sum counts the captions without a tab. Item 12 in the
    // table above is one of them; items 0, 19 and 31 have the tab.
    for (const pm::ItemLancamento& i : pm::ItensLancamento(L::BradescoCnab240)) semTab += !i.legenda.endsWith('\t');
    EXPECT_EQ(semTab, 4);
}

// Runs each choice on a prepared state and looks only at the returned values, so neither a form
// nor a database is needed. A column named in neither list of a case is not checked, so a new
// effect has to be added to its case to be covered.
TEST(FormasLancamento, AChoiceWritesItsCodeAndEffects) {
    struct Caso {
        const char* nome;
        L lista;
        const char* legenda;
        // Decides between the rules for new and stored rows and carries the supplier's bank. The
        // same DARF Simples item writes revenue 6106 with novo and leaves that column alone with
        // alterado.
        pm::EstadoLancamento e;
        QVariantMap esperado;        // columns and the value they take (null: cleared)
        // Absent from the result, which differs from present with a null value: the first leaves
        // the row's content, the second clears it. The default lets a case omit the list.
        QStringList intocadas = {};  // columns the choice leaves alone
    };
    // An invalid QVariant, used in the table for a column the choice must clear.
    const QVariant nulo;
    const Caso casos[] = {
        {"Real DARF Simples on a new row", L::Real, "Tributo - DARF Simples", novo(),
         {{"MODALIDADE_PAGAMENTO", "18"}, {"FINALIDADE_DOC", "22"}, {"CODIGO_RECEITA_TRIBUTO", "6106"},
          {"VALOR_RECEITA_BRUTA_ACUMULADA", 0}, {"RAZAO_SOCIAL_FAVORECIDO", nulo}, {"TIPO_PESSOA_FAVORECIDO", nulo},
          {"TIPO_CONTRIBUINTE", "2"}, {"CODIGO_PARAMETRO_PAG_INSS", nulo}}},
        {"Real DARF Simples on a stored row keeps the revenue", L::Real, "Tributo - DARF Simples", alterado(),
         {{"MODALIDADE_PAGAMENTO", "18"}, {"RAZAO_SOCIAL_FAVORECIDO", nulo}},
         {"FINALIDADE_DOC", "CODIGO_RECEITA_TRIBUTO", "TIPO_CONTRIBUINTE"}},
        {"Real credit keeps the favoured name and sets the bank", L::Real, "Crédito em Conta Corrente", novo(),
         {{"MODALIDADE_PAGAMENTO", "01"}, {"CODIGO_BANCO_FORNECEDOR", 356}, {"TIPO_CONTRIBUINTE", nulo},
          {"TIPO_PESSOA_FAVORECIDO", "F"}},
         {"RAZAO_SOCIAL_FAVORECIDO"}},
        {"Real bills without FGTS", L::Real, "Pagamento de Contas e Tributos com Código de Barras", novo(),
         {{"FINALIDADE_DOC", "98"}}},
        {"Real bills with FGTS",
         L::Real,
         "Pagamento de Contas e Tributos com Código de Barras",
         [] {
             // Built by a lambda called on the spot, because this case needs one field more than
             // novo sets. The FGTS flag turns the purpose from 98, in the case before, into 22.
             auto e = novo();
             e.pagamentoFgts = 1;
             return e;
         }(),
         {{"FINALIDADE_DOC", "22"}}},
        {"Unibanco DARF Simples", L::Unibanco, "Tributo - DARF Simples", novo(),
         {{"MODALIDADE_PAGAMENTO", "05"}, {"TIPO_CONTRIBUINTE", "1"}, {"FINALIDADE_DOC", "6"},
          {"CODIGO_RECEITA_TRIBUTO", "6106"}, {"CODIGO_COMPENSACAO", "5"}}},
        {"Citibank cheque keeps the branch", L::Citibank, "Cheque administrativo", alterado(),
         {{"MODALIDADE_PAGAMENTO", "073"}, {"FINALIDADE_DOC", nulo}, {"CODIGO_COMPENSACAO", nulo}},
         {"CODIGO_FILIAL"}},
        {"Citibank DOC clears the branch", L::Citibank, "DOC COMPE", alterado(), {{"CODIGO_FILIAL", nulo}}},
        {"Itaú DARF keeps the INSS code", L::Itau, "DARF NORMAL", alterado(), {{"MODALIDADE_PAGAMENTO", "16"}},
         {"CODIGO_PARAMETRO_PAG_INSS"}},
        {"Itaú IPVA clears it", L::Itau, "IPVA", alterado(), {{"CODIGO_PARAMETRO_PAG_INSS", nulo}}},
        {"Itaú PIX by key", L::Itau, "PIX TRANSFERÊNCIA", novo(237),
         {{"MODALIDADE_PAGAMENTO", "45"}, {"CODIGO_BANCO_FORNECEDOR", nulo}, {"CONTA_CORRENTE_FORNECEDOR", nulo},
          {"PIX_QRCODE", nulo}, {"FINALIDADE_DOC", "20"}},
         {"CHAVE_PIX", "TIPO_CHAVE"}},
        {"Itaú PIX by QR code", L::Itau, "PIX QR-CODE", alterado(),
         {{"MODALIDADE_PAGAMENTO", "47"}, {"CHAVE_PIX", nulo}, {"TIPO_CHAVE", nulo}}, {"PIX_QRCODE"}},
        {"Bradesco CNAB 240 IPVA", L::BradescoCnab240, "Tributo - IPVA\t", novo(),
         {{"MODALIDADE_PAGAMENTO", "25"}, {"FINALIDADE_DOC", "01"}, {"TIPO_CONTRIBUINTE", "2"}}},
        {"Bradesco CNAB 240 own-bank titles", L::BradescoCnab240, "Liquidação de Títulos do Próprio Banco", alterado(),
         {{"MODALIDADE_PAGAMENTO", "30"}, {"ID_PARAMETRO_PAGAMENTO_INSS", nulo}}},
        {"Santander credit at bank 33", L::Santander, "Crédito em Conta Corrente", alterado(33),
         {{"MODALIDADE_PAGAMENTO", "01"}, {"CODIGO_COMPENSACAO", "000"}}, {"CODIGO_BANCO_FORNECEDOR"}},
        {"Santander DOC/TED", L::Santander, "Transferências para outros bancos (DOC, TED CIP e TED STR)", novo(),
         {{"CODIGO_COMPENSACAO", "700"}, {"FINALIDADE_DOC", "20"}}},
        {"HSBC other banks' titles clear bank 399", L::HSBC, "Liquidação de Títulos em Carteira em outros Bancos",
         alterado(399), {{"MODALIDADE_PAGAMENTO", "31"}, {"CODIGO_BANCO_FORNECEDOR", nulo}, {"TIPO_CONTA", "1"},
                         {"FINALIDADE_DOC", "1"}}},
        {"HSBC other banks' titles keep another bank", L::HSBC, "Liquidação de Títulos em Carteira em outros Bancos",
         alterado(237), {{"TIPO_CONTA", "1"}}, {"CODIGO_BANCO_FORNECEDOR"}},
        {"HSBC credit on a new row", L::HSBC, "Crédito Conta Corrente", novo(),
         {{"MODALIDADE_PAGAMENTO", "01"}, {"TIPO_CONTA", "1"}, {"CODIGO_BANCO_FORNECEDOR", 399},
          {"CODIGO_PARAMETRO_PAG_INSS", nulo}}},
        {"HSBC federal taxes", L::HSBC, "Arrecadação de Tributos Federais", alterado(1),
         {{"FINALIDADE_DOC", "95"}}, {"CODIGO_PARAMETRO_PAG_INSS", "CODIGO_BANCO_FORNECEDOR"}},
        {"Pag-For TED CIP on a new row", L::BradescoPagFor, "TED CIP", novo(),
         {{"MODALIDADE_PAGAMENTO", "07"}, {"CAMPO_LIVRE", "C"}}},
    };
    for (const Caso& c : casos) {
        const int i = item(c.lista, c.legenda);
        // A caption that is not in the list ends the test here. Otherwise -1 would be taken as no
        // choice, and the failures that follow would point at the wrong cause.
        ASSERT_GE(i, 0) << c.nome;
        const pm::Lancamento r = pm::EscolheLancamento(c.lista, i, c.e);
        for (auto it = c.esperado.begin(); it != c.esperado.end(); ++it) {
            // Presence is tested first because value() returns an invalid QVariant for a missing
            // key, which equals nulo. Without this line, a column the choice forgot to clear would
            // pass as cleared.
            ASSERT_TRUE(r.x.valores.contains(it.key())) << c.nome << ": " << it.key().toStdString();
            // Compares what the choice wrote. For example, the HSBC item for other banks' titles
            // clears the supplier's bank when it is 399, and the case with 237 expects that column
            // among the untouched ones.
            EXPECT_EQ(r.x.valores.value(it.key()), it.value()) << c.nome << ": " << it.key().toStdString();
        }
        // For these columns the key itself must be missing, since even a null value would
        // overwrite the row.
        for (const QString& col : c.intocadas)
            EXPECT_FALSE(r.x.valores.contains(col)) << c.nome << ": " << col.toStdString();
    }
}

// Covers what the value table leaves out: the page shown, the controls hidden or locked, the
// notices, and the flags the form acts on after a choice.
TEST(FormasLancamento, LayoutAndMessagesOfAChoice) {
    // Itaú PIX: the PIX page, the credit tab hidden, the supplier's key when the row has none.
    pm::Lancamento r = pm::EscolheLancamento(L::Itau, item(L::Itau, "PIX TRANSFERÊNCIA"), novo());
    EXPECT_EQ(r.x.subPagina, "tbPIX");
    // The default of true makes a missing entry fail. The choice must say outright that the tab is
    // hidden, not merely leave it unmentioned.
    EXPECT_FALSE(r.x.visivel.value("TabCreditoCCItau", true));
    EXPECT_TRUE(r.x.pixFornecedor);
    EXPECT_TRUE(r.atualizaTela);
    // The other PIX item works from the QR code, so the supplier's key must not be proposed, even
    // on a new row.
    r = pm::EscolheLancamento(L::Itau, item(L::Itau, "PIX QR-CODE"), novo());
    EXPECT_FALSE(r.x.pixFornecedor) << "a QR code takes no key";

    // Santander: a supplier at another bank is told, and the bank becomes 33.
    r = pm::EscolheLancamento(L::Santander, 0, alterado(237));
    // Stops before avisos[0] is read, which would be out of range with an empty list.
    ASSERT_EQ(r.avisos.size(), 1);
    EXPECT_EQ(r.avisos[0].legenda, QString::fromUtf8(".:: Somente Transferência Bancária ::."));
    // The bank is corrected as well as reported: 237 goes in and 33 comes out, with one notice. A
    // row already at 33 gets none, as the last line of this block shows.
    EXPECT_EQ(r.x.valores.value("CODIGO_BANCO_FORNECEDOR"), 33);
    EXPECT_FALSE(r.refrescaBancoSantander) << "the credit item keeps the row's bank";
    EXPECT_TRUE(pm::EscolheLancamento(L::Santander, 0, alterado(33)).avisos.isEmpty());

    // Santander: a title with an electronic-payment observation warns once on a tax item, not on a transfer.
    pm::EstadoLancamento obs = alterado(33);
    // The bank is 33 so that the notice about another bank can't appear; whatever notice comes is
    // due to the observation.
    obs.observacaoPagFor = true;
    r = pm::EscolheLancamento(L::Santander, item(L::Santander, "Tributo - DARF Normal"), obs);
    ASSERT_EQ(r.avisos.size(), 1);
    EXPECT_TRUE(r.avisos[0].legenda.isEmpty());
    EXPECT_TRUE(r.avisos[0].texto.startsWith(QString::fromUtf8("Atenção! O Título possui observação")));
    // The opposite of the credit item above: a tax item asks for the bank to be refreshed, a
    // transfer keeps the row's own.
    EXPECT_TRUE(r.refrescaBancoSantander);
    // Same state as before with a transfer item, so the silence comes from the item and not from a
    // missing observation.
    EXPECT_TRUE(pm::EscolheLancamento(L::Santander, item(L::Santander, "Crédito em Conta Poupança"), obs).avisos.isEmpty());

    // Pag-For lays its page control out itself; TED CIP's value is read-only, TED STR's editable.
    r = pm::EscolheLancamento(L::BradescoPagFor, item(L::BradescoPagFor, "TED CIP"), novo());
    EXPECT_EQ(r.x.subPagina, "TabSheet_doc");
    // No default is given here, as a missing entry reads as false and fails by itself. The checks
    // for false pass true as the default for the same reason.
    EXPECT_TRUE(r.x.visivel.value("PageControl2"));
    EXPECT_TRUE(r.x.somenteLeitura.value("DBEdit1"));
    // This list sets the visibility itself, so the general display switch must stay off; Itau and
    // Banco do Brasil, by contrast, ask for it.
    EXPECT_FALSE(r.atualizaTela);
    r = pm::EscolheLancamento(L::BradescoPagFor, item(L::BradescoPagFor, "TED STR"), novo());
    // TED STR must write the flag as false, because the control may still be locked from an
    // earlier TED CIP choice.
    EXPECT_FALSE(r.x.somenteLeitura.value("DBEdit1", true));
    // DDA of bank 237 hides the detail panel; of another bank shows it.
    const int dda = item(L::BradescoPagFor, "Rastreamento de Titulo (DDA)");
    // The two calls differ only in the supplier's bank: 237 gives false and 1 gives true for the
    // same panel.
    EXPECT_FALSE(pm::EscolheLancamento(L::BradescoPagFor, dda, alterado(237)).x.visivel.value("Panel14", true));
    EXPECT_TRUE(pm::EscolheLancamento(L::BradescoPagFor, dda, alterado(1)).x.visivel.value("Panel14"));

    // HSBC's other-bank titles retitle their page; the blank item does nothing.
    r = pm::EscolheLancamento(L::HSBC, 7, alterado());
    EXPECT_EQ(r.x.subPagina, "TabSheet2");
    // The page title is worded differently from the combo's caption, so one can't be derived from
    // the other.
    EXPECT_EQ(r.x.legenda, QString::fromUtf8("Liquidação de Títulos em Carteira de Cobrança em outros Bancos"));
    // Item 8 is the blank one with an empty code, as the first test pins. It writes no column at
    // all, not even the common ones.
    EXPECT_TRUE(pm::EscolheLancamento(L::HSBC, 8, alterado()).x.valores.isEmpty());

    // No item chosen: only the common steps.
    r = pm::EscolheLancamento(L::Real, -1, alterado());
    // An index of -1 is accepted input: no code is written, but the common step still runs and
    // touches the INSS parameter. That sets it apart from the blank HSBC item, which returns no
    // values.
    EXPECT_FALSE(r.x.valores.contains("MODALIDADE_PAGAMENTO"));
    EXPECT_TRUE(r.x.valores.contains("CODIGO_PARAMETRO_PAG_INSS"));

    // Banco do Brasil runs its own mapping, then the display switch.
    r = pm::EscolheLancamento(L::BancoDoBrasil, 3, alterado());
    // Both flags must be set together, since the list needs its own mapping as well as the display
    // update.
    EXPECT_TRUE(r.ajustaBB && r.atualizaTela);
}

}  // namespace
