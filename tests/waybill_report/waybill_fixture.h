/*
 * Prepares the data and the screen that waybill tests work on, and captures the pages the report
 * produces. A test first fills the database, usually through duasOrdens, then calls tela to show
 * the form with its filters, then visualiza to get the preview's pages. The insert helpers are
 * tied together by the order number, from which lot and settlement ids are derived, so ordem and
 * lote come before the helpers that add prices, occurrences and titles. The form made by tela is
 * kept in a member, which visualiza uses and TearDown frees.
 */
#pragma once
// A new host database with "Data_Base" attached through the data module, the
// global look-up of generation 5, the scripted services, and two purchase
// orders slaughtered on the same day: one bought by dead weight with every
// part of the waybill filled, one bought by live weight.

#include "tests/framework/reports/reports_fixture.h"
#include "tests/support/host_fixture.h"

#include "framework/data_module/data_module_library.h"
#include "framework/search/pesquisa_global5.h"
#include "framework/reports/preview.h"
#include "waybill_report/romaneio_compra_gado.h"

#include <hostdb/hostdb.h>
#include <report/page.h>
#include <report/preview_widget.h>
#include <ui/testing/script.h>

#include <gtest/gtest.h>

#include <memory>

namespace waybill_test {

// Default slaughter date of the orders and default for both ends of the screen's period, so an
// order and a screen made with defaults match. Settlement and occurrence dates use it too, and
// title dates are offsets from it.
inline const QDate kAbate{2024, 5, 10};

// Set-up goes from the base class to the look-up form, and tear-down runs the other way round:
// screen, look-up, base.
class WaybillTest : public karvo_test::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        exec("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(1); END;");
        // The screen's rancher search calls Open through this global pointer, so it has to be set
        // before a test clicks SpeedButton1 or presses F3.
        F_PesquisaGlobal5 = TForm::Create<TF_PesquisaGlobal5>(nullptr);
    }
    void TearDown() override {
        // Null when the test did not call tela. The screen goes before the look-up form because
        // its search uses that form.
        if (form) form->Free();
        F_PesquisaGlobal5->Free();
        // The pointer is global and outlives the test, so it is cleared to keep the next test in
        // the process from seeing a freed form.
        F_PesquisaGlobal5 = nullptr;
        HostTest::TearDown();
    }

    // Registries shared by the orders: company 1, a city, two species, the
    // commission type of agent 2001 (1.5 %), the occurrences 1 commission
    // cost, 2 freight cost, 3 debit, 4 credit, 5 informative, banks.
    void cadastros() {
        // The ids are literals that later rows and duasOrdens repeat, for example entity 11 as
        // owner of property 1 and of order 1. Changing one means changing its references as well.
        exec("INSERT INTO KARVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigorífico Vale Verde Ltda')");
        exec("INSERT INTO KARVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'Frigorífico Rio Claro S.A.')");
        exec("INSERT INTO KARVO_PEC.PARAMETROS (CODIGO_EMPRESA, DESCRICAO_FUNRURAL) VALUES (1, 'Funrural')");
        exec("INSERT INTO KARVO_FIN.CIDADE (CODIGO_CIDADE, NOME, UF) VALUES (1, 'Guiratinga', 'MT')");
        exec("INSERT INTO KARVO_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('78760-000', 1)");
        // The first number is the internal id that orders and properties refer to; the second is
        // the code a user types on the screen. Order 1 therefore belongs to 11 but is filtered
        // with 1001.
        entidade(11, 1001, "João Batista Moreira", "F", "123456789-09");
        entidade(13, 1003, "Agropecuária Santa Luzia Ltda", "J", "77888999000181");
        entidade(21, 2001, "Carlos Henrique Prado", "F", "");
        exec(
            "INSERT INTO KARVO_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, DESCRICAO, CEP) "
            "VALUES (1, 11, 'Fazenda Boa Vista', '78760-000')");
        exec(
            "INSERT INTO KARVO_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, DESCRICAO, CEP) "
            "VALUES (3, 13, 'Fazenda Santa Luzia', '78760-000')");
        exec("INSERT INTO KARVO_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, SEXO) VALUES (1, 'Boi', 'M')");
        exec("INSERT INTO KARVO_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, SEXO) VALUES (2, 'Vaca', 'F')");
        exec(
            "INSERT INTO KARVO_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, DESCRICAO, ID_ESPECIE_GADO) "
            "VALUES (1, 'Boi Gordo', 1)");
        exec(
            "INSERT INTO KARVO_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, DESCRICAO, ID_ESPECIE_GADO) "
            "VALUES (2, 'Vaca Gorda', 2)");
        exec(
            "INSERT INTO KARVO_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO, SIGLA) "
            "VALUES (1, ' Macho Castrado ', 'C')");
        exec(
            "INSERT INTO KARVO_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO, SIGLA) VALUES (2, 'Normal', 'N')");
        exec(
            "INSERT INTO KARVO_PEC.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, PERCENTUAL_PRECO_PAGO) "
            "VALUES (1, 'Comissão', 1.5)");
        exec("INSERT INTO KARVO_PEC.ASSESSOR_PECUARIO (ID_ENTIDADE, ID_TIPO_COMISSAO) VALUES (21, 1)");
        // The fourth text holds two column values at once. It goes in unquoted as %4, so the first
        // row ends in 'D', 1, 0: it counts toward the commission cost and not toward the freight
        // cost.
        const char* ocorrencias[][4] = {{"1", "Corretagem", "D", "1, 0"},
                                        {"2", "Frete Complementar", "D", "0, 1"},
                                        {"3", "Contusão", "D", "0, 0"},
                                        {"4", "Bonificação", "C", "0, 0"},
                                        {"5", "Vacinação", "I", "0, 0"}};
        for (auto& o : ocorrencias)
            exec(QStringLiteral("INSERT INTO KARVO_PEC.OCORRENCIA (CODIGO_OCORRENCIA, DESCRICAO, TIPO, "
                                "INCIDE_CUSTO_COMISSAO, INCIDE_CUSTO_FRETE) VALUES (%1, '%2', '%3', %4)")
                     .arg(o[0], o[1], o[2], o[3]));
        exec(
            "INSERT INTO KARVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL) "
            "VALUES (1, 'Transportes Cerrado Ltda')");
        exec(
            "INSERT INTO KARVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL) "
            "VALUES (2, 'Rodoviário Araguaia S.A.')");
        exec("INSERT INTO KARVO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'Banco do Brasil S.A.')");
        exec("INSERT INTO KARVO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (756, 'Banco Sicoob S.A.')");
    }

    // Values are bound and not pasted into the statement, so names with quotes would work too.
    // fromUtf8 keeps the accents of the source literals. Every entity gets the same two phone
    // numbers.
    void entidade(int id, int codigo, const char* nome, const char* tipo, const char* documento) {
        exec(
            "INSERT INTO KARVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_ENTIDADE, CPF_CNPJ, FONE, CELULAR) "
            "VALUES (:i, :c, :n, :t, :d, '(66) 3481-2210', '(66) 99912-4410')",
            {{"i", id}, {"c", codigo}, {"n", QString::fromUtf8(nome)}, {"t", tipo}, {"d", documento}});
    }

    // proprietario and assessor take entity ids, not codes, and an empty QVariant stores an order
    // without agent. pesoMorto is 1 for a purchase by dead weight and 0 for live weight. Pass
    // abate or empresa to make an order that falls outside the default period or company.
    void ordem(int id, int proprietario, int propriedade, const QVariant& assessor, int pesoMorto,
               const QDate& abate = kAbate, int empresa = 1) {
        exec(
            "INSERT INTO KARVO_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, DATA_ABATE, TIPO_ABATE, "
            "ID_ENTIDADE_PROPRIETARIO, ID_PROPRIEDADE_RURAL, ID_ENTIDADE_ACESSOR, PESO_MORTO) "
            "VALUES (:o, :e, :d, 'P', :p, :r, :a, :m)",
            {{"o", id},
             {"e", empresa},
             {"d", abate},
             {"p", proprietario},
             {"r", propriedade},
             {"a", assessor},
             {"m", pesoMorto}});
    }
    // A settled lot of the order (ids: lot = order * 10, settlement = order).
    void lote(int ordem) {
        // Order 2 gets lot 20 and settlement 2. The other helpers compute these ids again instead
        // of looking them up, so call this once per order, after ordem and before preco,
        // ocorrencia or titulo.
        exec("INSERT INTO KARVO_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE) VALUES (:l, :o, 1)",
             {{"l", ordem * 10}, {"o", ordem}});
        // Gross value and rural tax start at zero. A test that needs amounts updates the row
        // afterwards, as duasOrdens does for order 1; order 2 keeps the zeros.
        exec(
            "INSERT INTO KARVO_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, DATA_ACERTO, VALOR_BRUTO, VALOR_FUNRURAL, "
            "USUARIO) VALUES (:o, :o, :d, 0, 0, 'KARVO')",
            {{"o", ordem}, {"d", kAbate}});
        exec("INSERT INTO KARVO_PEC.ACERTO_LOTE (ID_ACERTO_LOTE, ID_ACERTO, ID_LOTE_ABATE) VALUES (:o, :o, :l)",
             {{"o", ordem}, {"l", ordem * 10}});
    }
    // Adds one priced line to the order's lot. tipoPeso is "M" for dead and "V" for live weight;
    // liquido stays null where no net weight applies.
    void preco(int ordem, int classe, const QVariant& tipificacao, const char* tipoPeso, int quantidade, double peso,
               const QVariant& liquido, double preco) {
        // The counter lives as long as the process, not the test, so ids stay unique but do not
        // restart at 1 for a new database. Tests should not expect particular values.
        static int id = 0;
        exec(
            "INSERT INTO KARVO_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, ID_CLASSIFICACAO_PESAGEM, "
            "ID_TIPIFICACAO_GADO, TIPO_PESO, QUANTIDADE, PESO, PESO_LIQUIDO, VALOR_UNITARIO) "
            "VALUES (:i, :l, :c, :t, :k, :q, :p, :n, :v)",
            {{"i", ++id},
             {"l", ordem * 10},
             {"c", classe},
             {"t", tipificacao},
             {"k", tipoPeso},
             {"q", quantidade},
             {"p", peso},
             {"n", liquido},
             {"v", preco}});
    }
    // Carrier and freight may both be null, which stands for a receipt with nothing to pay. One
    // order can have several receipts.
    void recebimento(int ordem, const QVariant& transportadora, const QVariant& frete) {
        static int id = 0;
        exec(
            "INSERT INTO KARVO_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO, "
            "SEQUENCIAL_TRANSPORTADORA, VALOR_FRETE) VALUES (:i, :o, :t, :f)",
            {{"i", ++id}, {"o", ordem}, {"t", transportadora}, {"f", frete}});
    }
    // tipo is an occurrence code from cadastros, 1 to 5, which decides whether the value is a
    // debit, a credit or informative. The order number serves as settlement id.
    void ocorrencia(int ordem, int tipo, double valor, const char* observacao = "") {
        static int id = 0;
        exec(
            "INSERT INTO KARVO_PEC.OCORRENCIA_ACERTO (ID_OCORRENCIA_ACERTO, ID_ACERTO, CODIGO_OCORRENCIA, DATA, VALOR, "
            "OBSERVACAO, USUARIO) VALUES (:i, :o, :t, :d, :v, :b, 'KARVO')",
            {{"i", ++id}, {"o", ordem}, {"t", tipo}, {"d", kAbate}, {"v", valor}, {"b", QString::fromUtf8(observacao)}});
    }
    // The id is used for both the title and its link to the settlement, so it must be unique over
    // all orders; 9 is taken by the advance in duasOrdens. The due date counts from kAbate: 15
    // days give 25 May 2024 and 30 days give 9 June.
    void titulo(int ordem, int id, const char* numero, int dias, double valor, const QVariant& abatimento) {
        exec(
            "INSERT INTO KARVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, NUMERO_TITULO, DATA_VENCIMENTO, VALOR) "
            "VALUES (:i, :n, :d, :v)",
            {{"i", id}, {"n", numero}, {"d", kAbate.addDays(dias)}, {"v", valor}});
        exec(
            "INSERT INTO KARVO_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO_FORMA_PAGAMENTO, ID_ACERTO, "
            "SEQUENCIAL_TITULO_PAGAR, VALOR_ABATIMENTO_DEV) VALUES (:i, :o, :i, :a)",
            {{"i", id}, {"o", ordem}, {"a", abatimento}});
    }

    // Order 1 (dead weight, rancher 1001, agent 2001): 10 "Boi" of 4,500 kg
    // at 300.00 and 5 "Vaca" without weight at 280.00; 1,500.00 of freight
    // over 15 heads; a commission cost of 455.00 and a freight cost of
    // 200.00; a settlement of 90,000.00 with 1,350.00 of rural tax, a
    // credit, an informative occurrence and an advance of 10,000.00; two
    // titles; two bank accounts.
    // Order 2 (live weight, rancher 1003): 20 "Boi" of 10,800 kg gross and
    // 10,476 kg net at 165.00, 5,670 kg dead; 2,000.00 of freight.
    void duasOrdens() {
        // Registries come first because the orders refer to their ids. Call it once per test: the
        // fixed ids would be inserted a second time.
        cadastros();
        ordem(1, 11, 1, 21, 1);
        lote(1);
        // 4,500 kg are 300 arrobas of 15 kg, and 300 arrobas at 300.00 make the 90,000.00 of the
        // settlement.
        preco(1, 1, 1, "M", 10, 4500, {}, 300);
        // These five heads count in the quantity but add no weight or value: the freight of
        // 1,500.00 over 15 heads is 100.00 a head, over ten it would be 150.00.
        preco(1, 2, 2, "M", 5, 0, {}, 280);
        recebimento(1, 1, 1500);
        // A second receipt with neither carrier nor freight, so the report also meets null values
        // here; the order's freight remains 1,500.00.
        recebimento(1, {}, {});
        ocorrencia(1, 1, 455, "Corretagem do assessor");
        ocorrencia(1, 2, 200);
        ocorrencia(1, 4, 250);
        ocorrencia(1, 5, 80, "Informativo");
        // The gross column holds the value after rural tax: 88,650 + 1,350 = 90,000, and 1,350 is
        // 1.5 % of that. Adding the tax again is what gives the settlement's full amount.
        exec("UPDATE KARVO_PEC.ACERTO SET VALOR_BRUTO = 88650, VALOR_FUNRURAL = 1350 WHERE ID_ACERTO = 1");
        titulo(1, 1, "A-1", 15, 40000, {});
        titulo(1, 2, "A-2", 30, 38545, 300);
        // The advance: its title, the commitment and the settlement's note.
        exec("INSERT INTO KARVO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) VALUES (501, 'Adiantamento de Gado')");
        // Paid five days before the slaughter, on 5 May. Title 9 and commitment 501 have to be the
        // same in both advance tables below, and note 77 the same in the settlement's note and the
        // note's advance, as these keys link the advance to settlement 1.
        exec(
            "INSERT INTO KARVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, NUMERO_TITULO, VALOR, DATA_BAIXA, "
            "USUARIO_BAIXA) VALUES (9, 'AD-1', 10000, :d, 'FINANCEIRO')",
            {{"d", kAbate.addDays(-5)}});
        exec(
            "INSERT INTO KARVO_PEC.ADIANTAMENTO_COMPRA_GADO (ID_ADIANTAMENTO_COMPRA_GADO, ID_ORDEM_COMPRA_GADO, "
            "CODIGO_EMPENHO, SEQUENCIAL_TITULO_PAGAR, VALOR) VALUES (1, 1, 501, 9, 10000)");
        exec(
            "INSERT INTO KARVO_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO_NOTA_FISCAL, ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA, "
            "TIPO_NOTA) VALUES (1, 1, 77, 'P')");
        exec(
            "INSERT INTO KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA (ID_ADIANTAMENTO_NOTA_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
            "CODIGO_EMPENHO, SEQUENCIAL_TITULO_PAGAR, VALOR) VALUES (1, 77, 501, 9, 10000)");
        exec("INSERT INTO KARVO_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA) VALUES (1, 1, '1234')");
        exec(
            "INSERT INTO KARVO_FIN.TIPO_CONTA_CORRENTE (ID_TIPO_CONTA_CORRENTE, DESCRICAO) VALUES (1, 'CONTA CORRENTE')");
        exec(
            "INSERT INTO KARVO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, NUMERO_CONTA, "
            "SEQUENCIAL_AGENCIA, ID_TIPO_CONTA_CORRENTE) VALUES (1, 1, '45678', 1, 1)");
        // The two accounts come from different tables: this one from the supplier record, the next
        // from the entity's own account list. Both point to entity 11, the rancher of order 1.
        exec(
            "INSERT INTO KARVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, NOME_VENDEDOR, CODIGO_BANCO, "
            "CODIGO_AGENCIA, DIGITO_AGENCIA, CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_CORRENTE) "
            "VALUES (1, 11, 'João Batista Moreira', 1, '1234', '5', '45678', '9')");
        exec(
            "INSERT INTO KARVO_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, CODIGO_BANCO, "
            "AGENCIA, CONTA, DIGITO_CONTA, TIPO_CONTA, NOME) VALUES (1, 11, 756, '3021', '102938', '4', 2, 'Maria José')");

        // No agent and live weight, the opposite of order 1 in both respects.
        ordem(2, 13, 3, {}, 0);
        lote(2);
        // The net weight is 3 % below the gross: 10,800 - 324 = 10,476 kg.
        preco(2, 1, 1, "V", 20, 10800, 10476, 165);
        // The same 20 heads weighed again after slaughter, priced at zero. Adding up both rows
        // without regard to the weight type would count 40 heads.
        preco(2, 1, 1, "M", 20, 5670, {}, 0);
        recebimento(2, 2, 2000);
    }

    // The waybill screen shown, with the period and the rancher set.
    TF_Romaneio_Compra_Gado& tela(const QDate& inicial = kAbate, const QDate& final_ = kAbate, int pecuarista = 0) {
        // Show has to come before the filters are set, because FormShow puts today's date in both
        // date fields and would overwrite the period. pecuarista is the rancher's code, such as
        // 1001, and 0 means all of them.
        form = TForm::Create<TF_Romaneio_Compra_Gado>(nullptr);
        F_Romaneio_Compra_Gado = form;
        form->Show();
        form->AdrockDateTimeEdit1->setDate(inicial);
        form->AdrockDateTimeEdit2->setDate(final_);
        form->NumEdit1->setValue(pecuarista);
        return *form;
    }

    // Clicks "&Visualiza" and returns the pages the preview showed.
    report::Layout visualiza() {
        // Needs a form from tela and a period whose end is not before its start; otherwise the
        // screen shows a warning and no preview opens.
        report::Layout pages;
        // Registered before the click, since the preview opens during it. The handler copies the
        // pages before closing, because the viewer they are read from belongs to the preview form.
        expect().expectModal<TF_Preview>([&](TF_Preview& f) {
            pages = *f.ppViewer1->pages();
            f.Close();
        });
        form->B_Visualiza->Click();
        script->verify();
        return pages;
    }

    // Null until tela runs; TearDown frees it, so tests must not.
    TF_Romaneio_Compra_Gado* form = nullptr;
};

}  // namespace waybill_test
