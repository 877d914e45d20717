// A receivable title's post rules on the list's row, the search values and
// operators, and the half-to-even rounding of the advance limit.
#include "tests/receivables/titles/titulos_receber_fixture.h"

#include "receivables/titles/rules/titulo_receber_regras.h"

#include <stdexcept>

namespace receber_test {
namespace {

using receivables::ContextoGravacao;
using receivables::Pesquisa;

// Works on the dataset alone: edita puts one listed title in edit and verifica hands the row to
// VerificaTitulo as it stands, unsaved. The date passed is the stopped clock's, so the dates in
// the expected messages are fixed.
class Regras : public TitulosReceberTest {
protected:
    // The list unshown on one title, in edit.
    TQuery& edita(const QString& numero) {
        abre(false);
        // CHAVE takes the title's key and not its number, so the number is first looked up in the
        // database. The parameter has to be set before Open.
        q().ParamByName("CHAVE")->setValue(chave(numero));
        q().Open();
        // gtest's ASSERT macros need a function returning void, so a wrong row count is only
        // recorded here and the test goes on.
        EXPECT_EQ(q().RecordCount(), 1) << numero.toStdString();
        q().Edit();
        return q();
    }
    std::optional<receivables::Recusa> verifica(TQuery& t, ContextoGravacao& c) {
        return receivables::VerificaTitulo(*session, t, c, hostdb::clock::today());
    }
    // Gives each check a fresh context, so nothing set or filled in by one check reaches the next.
    std::optional<receivables::Recusa> verifica(TQuery& t) {
        ContextoGravacao c;
        return verifica(t, c);
    }
};

TEST_F(Regras, AdvanceReimbursementsMayReachTheAdvanceButNotPassIt) {
    // Advance of 100.00: 50.00 compensated, another reimbursement of 30.00.
    TQuery& t = edita("RS-6610");
    // The advance is used up exactly at 20.00 (50.00 + 30.00 + 20.00 = 100.00), which still
    // passes; 20.01 makes 100.01 and is refused.
    for (const auto& [valor, passa] : {std::pair{20.0, true}, {19.99, true}, {20.01, false}}) {
        t.FieldByName("VALOR")->setValue(valor);
        ContextoGravacao c;
        const auto r = verifica(t, c);
        EXPECT_EQ(!r.has_value(), passa) << valor;
        // The check also writes to the context: the advance's id is there whether the title passes
        // or is refused.
        EXPECT_EQ(c.idAdiantamentoFornecedor, 4);
        if (r) {
            // The 50,01 of the message is 30.00 + 20.01; the compensated 50.00 is quoted apart.
            EXPECT_EQ(r->mensagem.toStdString(),
                      "Este título pertence a um Adiantamento de Fornecedores do dia 09/12/2026.A somatória dos "
                      "ressarcimentos: 50,01 com valor compensado :50,00, ultrapassa o valor do adiantamento:100,00. "
                      "Por Favor, verifique!");
        }
    }
    ContextoGravacao tela;
    // The row still holds the 20.01 of the last pass. With this flag the text starts at the sum,
    // without the sentence that names the advance's day.
    tela.telaAdiantamentoFornecedor = 1;
    EXPECT_TRUE(verifica(t, tela)->mensagem.startsWith("A somatória dos ressarcimentos: 50,01"));
}

TEST_F(Regras, RefusalsInTheirOrder) {
    TQuery& t = edita("MN-6606");
    // The title must pass untouched, so that a later refusal can be put down to the field just
    // changed.
    EXPECT_FALSE(verifica(t).has_value());
    // A commitment of an expense group is never saved, whatever the plan of accounts.
    t.FieldByName("CODIGO_EMPENHO")->setValue(4001);
    EXPECT_EQ(verifica(t)->mensagem.toStdString(),
              "O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !");
    ContextoGravacao plano;
    // The same commitment is refused with another text: this setting changes what the user reads,
    // not the outcome.
    plano.planoContasUnificado = 2;
    EXPECT_TRUE(verifica(t, plano)->mensagem.startsWith("A Conta Contábil deve pertencer"));
    // A commitment that passes clears the earlier refusal, leaving the client as the one thing
    // left to refuse.
    t.FieldByName("CODIGO_EMPENHO")->setValue(4003);  // non-operating
    EXPECT_FALSE(verifica(t).has_value());
    // An inactive client (its name shown) is refused.
    t.FieldByName("CODIGO_CLIENTE")->setValue(93102);
    t.FieldByName("RAZAO_SOCIAL_CLIENTE")->setValue("Comercial Agro Fértil Ltda");
    EXPECT_EQ(verifica(t)->mensagem.toStdString(),
              "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
    EXPECT_EQ(verifica(t)->campo, "CODIGO_CLIENTE");
}

TEST_F(Regras, NewManualTitleDefaultsAndItsEmissionWindow) {
    abre(false);
    // No title has this key, so the query opens empty and the row below holds only what Insert
    // filled in.
    q().ParamByName("CHAVE")->setValue(-1);
    q().Open();
    EXPECT_TRUE(q().IsEmpty());
    q().Insert();
    // These values are read before the test assigns a field, so they are the defaults of a new
    // row.
    EXPECT_EQ(q().FieldByName("ORIGEM")->AsString(), "D");
    EXPECT_EQ(q().FieldByName("MANUAL")->AsInteger(), 1);
    EXPECT_EQ(q().FieldByName("SITUACAO_APROVACAO")->AsString(), "P");
    EXPECT_EQ(q().FieldByName("DESCRICAO_SITUACAO_APROVACAO")->AsString(), "Pendente");
    EXPECT_EQ(q().FieldByName("CODIGO_EMPRESA")->AsInteger(), 1);  // "<Todas>": the current company
    EXPECT_EQ(q().FieldByName("CODIGO_INDICE")->AsInteger(), 1);
    EXPECT_EQ(q().FieldByName("CIFRA_MOEDA_NACIONAL")->AsString(), "R$");
    EXPECT_EQ(q().FieldByName("CODIGO_ESPECIE")->AsString(), "TIT");  // the greatest code
    EXPECT_EQ(q().FieldByName("DATA_EMISSAO")->AsDateTime().date(), QDate(2026, 12, 16));
    EXPECT_EQ(q().FieldByName("NUMERO_TITULO_BANCO")->AsString(), ".");
    // With a commitment given, the emission date alone decides the passes below.
    q().FieldByName("CODIGO_EMPENHO")->setValue(4100);
    // Days back from 16/12/2026, both ends included: 5 is 11/12 and passes, 6 is 10/12 and is
    // refused, -1 is tomorrow and is refused.
    for (const auto& [dias, passa] : {std::pair{5, true}, {0, true}, {6, false}, {-1, false}}) {
        q().FieldByName("DATA_EMISSAO")->setValue(QDateTime(QDate(2026, 12, 16).addDays(-dias), QTime(0, 0)));
        const auto r = verifica(q());
        EXPECT_EQ(!r.has_value(), passa) << dias;
        if (r) {
            EXPECT_EQ(r->mensagem.toStdString(),
                      "Data de Emissão não permitida!\r Informe uma data entre 11/12/2026 e 16/12/2026");
        }
    }
    // Origin 'F' is typed only by the outgoing-note screen.
    q().FieldByName("ORIGEM")->setValue("F");
    // The date is still the 17/12/2026 of the loop's last pass, outside the window, so the origin
    // is refused ahead of the date.
    EXPECT_EQ(verifica(q())->mensagem.toStdString(), "Não é possível incluir títulos com a Origem Faturamento!");
    ContextoGravacao nota;
    nota.telaNotaSaida = true;
    // The outgoing-note flag lets the origin through, and the same late date no longer refuses the
    // title.
    EXPECT_FALSE(verifica(q(), nota).has_value());
    q().Cancel();
}

TEST_F(Regras, SearchValuesAreDataAndOperatorsComeFromTheList) {
    Pesquisa p;
    p.campo = 4;  // "Favorecido"
    p.operador = "Contendo";
    p.texto = " abc ";
    // The text is trimmed, put in upper case and wrapped in % for a "contains" search.
    EXPECT_EQ(receivables::ValorDaPesquisa(p), (std::pair<QString, QVariant>{"FAVORECIDO", "%ABC%"}));
    p.texto = "50%_a";
    p.caixa = 2;
    // With caixa 2 the case is kept. The typed % and _ get a backslash, so that LIKE matches them
    // as plain characters; only the outer % are wildcards.
    EXPECT_EQ(receivables::ValorDaPesquisa(p).second, "%50\\%\\_a%");
    p.operador = "=";
    // Equality knows no wildcards, so the same text goes through without escapes.
    EXPECT_EQ(receivables::ValorDaPesquisa(p).second, "50%_a");
    p.campo = 1;  // "Chave"
    p.texto = "12a";
    // A key must be a number: "12a" raises instead of being searched as text or as 12.
    EXPECT_THROW(receivables::ValorDaPesquisa(p), std::invalid_argument);
    p.campo = 14;  // "Borderô": 0 when not a number
    EXPECT_EQ(receivables::ValorDaPesquisa(p).second.toDouble(), 0);
    p.campo = 20;
    p.texto = "sim";
    EXPECT_EQ(receivables::ValorDaPesquisa(p).second, "sim");
    // The case is ignored and the missing tilde supplied, giving the one spelling "Não".
    EXPECT_EQ(receivables::NormalizaGerado("NAO"), "Não");
    EXPECT_EQ(receivables::NormalizaGerado("sIm"), "Sim");
    const QString linha = "/*CRITERIO-04(I)*/ AND C.RAZAO_SOCIAL == :FAVORECIDO /*CRITERIO-04(F)*/";
    // Only the operator between column and parameter changes; the searched value stays a bound
    // parameter. The ESCAPE clause belongs to the backslashes that ValorDaPesquisa puts in.
    EXPECT_EQ(receivables::AplicaOperadorCriterio(linha, "CRITERIO-04", "Iniciado"),
              "/*CRITERIO-04(I)*/ AND C.RAZAO_SOCIAL LIKE :FAVORECIDO ESCAPE '\\' /*CRITERIO-04(F)*/");
    EXPECT_EQ(receivables::AplicaOperadorCriterio(linha, "CRITERIO-04", "<>"),
              "/*CRITERIO-04(I)*/ AND C.RAZAO_SOCIAL <> :FAVORECIDO /*CRITERIO-04(F)*/");
    // The operator becomes part of the SQL text, so one that is not in the list raises.
    EXPECT_THROW(receivables::AplicaOperadorCriterio(linha, "CRITERIO-04", "= 1 OR 1 ="), std::invalid_argument);
}

TEST_F(Regras, RoundingTiesGoToTheEvenNeighbour) {
    // 0.125 lies between 0.12 and 0.13 and goes to the even 2; 0.135 goes to the even 4, and
    // 100.005 to 100.00. 99.994 is no tie and simply rounds down.
    for (const auto& [valor, esperado] : {std::pair{0.125, 0.12}, {0.135, 0.14}, {100.005, 100.0}, {99.994, 99.99}})
        EXPECT_DOUBLE_EQ(receivables::arredondarValor(2, valor), esperado) << valor;
}

}  // namespace
}  // namespace receber_test
