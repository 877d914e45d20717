// The tax lines of a manual note on the demo note of series 92 (company 1,
// MT, a client in MT): the generation rule by NF-e, the line dialog's field
// rules, the checks before a typed line is stored.
#include "invoices/tax_lines/tributacao_nota_avulsa.h"

#include "tests/support/demo_fixture.h"

namespace {

constexpr int kNota = 9201;

class Tributacao : public karvo_test::DemoTest {
protected:
    invoices::ContextoTributacao contexto() { return {kNota, 1, QStringLiteral("MT")}; }
    std::string recusa(const std::function<void()>& f) {
        try {
            f();
        } catch (const invoices::RecusaNota& r) {
            return r.mensagem.toStdString();
        }
        return "<aceito>";
    }
    int linhas() { return invoices::LinhasTributacao(*session, kNota); }
};

TEST_F(Tributacao, TheGenerationAsksOnlyWhenACompanyWithoutNFeHasNoLines) {
    int perguntas = 0;
    bool resposta = false;
    auto pergunta = [&] {
        ++perguntas;
        return resposta;
    };
    exec("DELETE FROM KARVO_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9201");
    EXPECT_FALSE(invoices::GerarTributacaoNota(*session, kNota, 0, 0, pergunta));
    EXPECT_EQ(perguntas, 0) << "0: no question";
    EXPECT_FALSE(invoices::GerarTributacaoNota(*session, kNota, 0, 1, pergunta));
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(linhas(), 0);
    resposta = true;
    EXPECT_TRUE(invoices::GerarTributacaoNota(*session, kNota, 0, 1, pergunta));
    EXPECT_EQ(linhas(), 1);
    EXPECT_TRUE(invoices::GerarTributacaoNota(*session, kNota, 0, 0, pergunta));
    EXPECT_EQ(perguntas, 2) << "with lines: silently";
    exec("DELETE FROM KARVO_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9201");
    EXPECT_TRUE(invoices::GerarTributacaoNota(*session, kNota, 1, 0, pergunta));
    EXPECT_EQ(perguntas, 2) << "NF-e: always, silently";
    EXPECT_EQ(linhas(), 1);
    // A generated line is locked only where NF-e is used.
    const struct {
        const char* origem;
        int nfe;
        bool alteravel;
    } casos[] = {{"A", 1, false}, {"A", 0, true}, {"", 1, true}, {nullptr, 1, true}};
    for (const auto& c : casos)
        EXPECT_EQ(invoices::LinhaAlteravel(c.origem ? QVariant(c.origem) : QVariant(), c.nfe), c.alteravel)
            << (c.origem ? c.origem : "null") << c.nfe;
}

TEST_F(Tributacao, TheDialogKeepsRateTaxAndCorrespondingRateConsistent) {
    EXPECT_DOUBLE_EQ(invoices::ImpostoDebitado(12, 1000.05), 120.01);
    EXPECT_DOUBLE_EQ(invoices::ImpostoDebitado(12, 1000.0625), 120.01) << "12000,75 to 12001";
    EXPECT_DOUBLE_EQ(invoices::ImpostoDebitado(10, 0.25), 0.02) << "2,5 to 2, ties to even";
    invoices::NotaLinha l = invoices::NovaLinhaTributacao(*session, kNota);
    EXPECT_EQ(l.v("CODIGO_TIPO_TRIBUTACAO").toInt(), 1);
    EXPECT_FALSE(l.v("SEQUENCIAL_TRIBUTACAO_SAIDA").isNull());
    invoices::EstadoTributacao e;
    l.set("IMPOSTO_DEBITADO", 7.0);
    l.set("ALIQUOTA", 12.0);
    invoices::SaiAliquota(l);
    EXPECT_DOUBLE_EQ(l.v("IMPOSTO_DEBITADO").toDouble(), 7) << "base 0 leaves the tax";
    l.set("BASE_CALCULO", 1000.05);
    invoices::SaiAliquota(l);
    EXPECT_DOUBLE_EQ(l.v("IMPOSTO_DEBITADO").toDouble(), 120.01);
    // "Isentas" zeroes rate and tax; back to "Tributado" does not restore them.
    l.set("CODIGO_TIPO_IMPOSTO", 1);
    l.set("CODIGO_TIPO_TRIBUTACAO", 2);
    invoices::HabilitaTributacao(l, e);
    EXPECT_EQ(e.legendaBase, "Valor Isentas");
    EXPECT_FALSE(e.aliquota);
    EXPECT_FALSE(e.imposto);
    EXPECT_EQ(e.corAliquota, invoices::CorTributacao::Menu);
    EXPECT_DOUBLE_EQ(l.v("ALIQUOTA").toDouble(), 0);
    EXPECT_DOUBLE_EQ(l.v("IMPOSTO_DEBITADO").toDouble(), 0);
    l.set("CODIGO_TIPO_TRIBUTACAO", 1);
    invoices::HabilitaTributacao(l, e);
    EXPECT_TRUE(e.aliquota);
    EXPECT_DOUBLE_EQ(l.v("ALIQUOTA").toDouble(), 0);
    // Substitution: the rate off, the tax typed; only for ICMS.
    l.set("CODIGO_TIPO_TRIBUTACAO", 5);
    invoices::HabilitaTributacao(l, e);
    EXPECT_FALSE(e.aliquota);
    EXPECT_TRUE(e.imposto);
    EXPECT_EQ(e.corAliquota, invoices::CorTributacao::BordaInativa);
    l.set("CODIGO_TIPO_IMPOSTO", 5);
    invoices::HabilitaTributacao(l, e);
    EXPECT_FALSE(e.substituicao);
    EXPECT_EQ(l.v("CODIGO_TIPO_TRIBUTACAO").toInt(), 1) << "falls back to Tributado";
    // Leaving a classification other than 1 takes the rate away.
    l.set("ALIQUOTA", 4.0);
    l.set("CODIGO_TIPO_TRIBUTACAO", 3);
    invoices::SaiClassificacao(l, e);
    EXPECT_TRUE(e.aliquotaLeitura);
    EXPECT_DOUBLE_EQ(l.v("ALIQUOTA").toDouble(), 0);
    EXPECT_DOUBLE_EQ(l.v("IMPOSTO_DEBITADO").toDouble(), 0);
    // The corresponding ICMS rate: ICMS, or IPI exempt or other.
    const struct {
        int tipo, tributacao;
        bool correspondente;
    } casos[] = {{1, 1, true}, {2, 2, true}, {2, 3, true}, {2, 1, false}, {5, 1, false}};
    for (const auto& c : casos) {
        l.set("CODIGO_TIPO_IMPOSTO", c.tipo);
        l.set("CODIGO_TIPO_TRIBUTACAO", c.tributacao);
        l.set("ALIQUOTA_ICMS_CORRESP", 12.0);
        invoices::HabilitaTributacao(l, e);
        EXPECT_EQ(e.correspondente, c.correspondente) << c.tipo << "/" << c.tributacao;
        EXPECT_EQ(l.v("ALIQUOTA_ICMS_CORRESP").isNull(), !c.correspondente);
    }
    // The tax type's description skips the generated types.
    l.set("CODIGO_TIPO_IMPOSTO", 5);
    invoices::SaiTipoImposto(*session, l, e);
    EXPECT_EQ(l.texto("DESCRICAO_TIPO_IMPOSTO"), "IRRF");
    l.set("CODIGO_TIPO_IMPOSTO", 4);
    invoices::SaiTipoImposto(*session, l, e);
    EXPECT_TRUE(l.v("DESCRICAO_TIPO_IMPOSTO").isNull());
}

TEST_F(Tributacao, ALineTypedByHandIsCheckedBeforeItIsStored) {
    const std::string inexistente = "Natureza de Operação inexistente !";
    const std::string manual = "Tipo imposto inválido, não é permitido cadastrar manualmente o imposto informado!";
    struct Caso {
        const char* natureza;
        int tipo;
        std::string resultado;
    };
    const std::vector<Caso> casos{
        {"5101", 5, "<aceito>"},
        {"5101", 12, "<aceito>"},
        {"", 5, inexistente},
        {"51O1", 5, inexistente},
        {"1234", 5, inexistente},
        {"6101", 5, "Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!"},
        {"5101", 4, manual},
        {"5101", 11, manual},
        {"5101", 1, manual},
        {"5101", 7, "Tipo imposto inválido !"},  // not an outgoing tax
        {"5101", 99, "Tipo imposto inválido !"},
    };
    for (const Caso& c : casos) {
        invoices::NotaLinha l = invoices::NovaLinhaTributacao(*session, kNota);
        l.set("CODIGO_TIPO_IMPOSTO", c.tipo);
        EXPECT_EQ(recusa([&] { invoices::ChecaLinhaTributacao(*session, l, c.natureza, contexto()); }), c.resultado)
            << c.natureza << "/" << c.tipo;
    }
    // A recipient abroad: export natures only.
    exec("UPDATE KARVO_MAT.NOTA_SAIDA SET UF = 'EX' WHERE SEQUENCIAL_NOTA_SAIDA = 9201");
    invoices::NotaLinha l = invoices::NovaLinhaTributacao(*session, kNota);
    l.set("CODIGO_TIPO_IMPOSTO", 5);
    EXPECT_EQ(recusa([&] { invoices::ChecaLinhaTributacao(*session, l, "5101", contexto()); }),
              "Não pode utilizar esta Natureza de Operação, pois não é Exportação/Importação !");
    EXPECT_EQ(recusa([&] { invoices::ChecaLinhaTributacao(*session, l, "7101", contexto()); }), "<aceito>");
    EXPECT_TRUE(invoices::SqlNaturezasTributacao(*session, "MT", kNota).contains("TIPO_NATUREZA = 'EI'"));
    exec("UPDATE KARVO_MAT.NOTA_SAIDA SET UF = 'GO' WHERE SEQUENCIAL_NOTA_SAIDA = 9201");
    EXPECT_EQ(recusa([&] { invoices::ChecaLinhaTributacao(*session, l, "5101", contexto()); }),
              "Não pode utilizar esta Natureza de Operação, pois não é Fora do Estado!");
}

TEST_F(Tributacao, ALineIsStoredWithoutOriginAndReadBack) {
    invoices::NotaLinha l = invoices::NovaLinhaTributacao(*session, kNota);
    l.set("CODIGO_TIPO_IMPOSTO", 5);
    l.set("BASE_CALCULO", 1000.05);
    l.set("ALIQUOTA", 1.5);
    invoices::SaiAliquota(l);
    invoices::GravaLinhaTributacao(*session, l, "5101", contexto());
    EXPECT_EQ(scalar("SELECT TO_CHAR(CODIGO_NATUREZA_OPERACAO) || '|' || TO_CHAR(IMPOSTO_DEBITADO) || '|' || "
                     "NVL(ORIGEM, '-') FROM KARVO_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_TRIBUTACAO_SAIDA = :S",
                     {{"S", l.v("SEQUENCIAL_TRIBUTACAO_SAIDA")}})
                  .toString(),
              "5101|15|-");
    EXPECT_EQ(l.texto("CODIGO_NOME_NATUREZA_OPERACAO").left(7), "5101 - ");
    EXPECT_EQ(l.texto("DESCRICAO_TIPO_TRIBUTACAO"), "Tributado");
    // The same line refused leaves the stored one as it was.
    l.set("CODIGO_TIPO_IMPOSTO", 4);
    EXPECT_NE(recusa([&] { invoices::GravaLinhaTributacao(*session, l, "5101", contexto()); }), "<aceito>");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIS.TRIBUTACAO_SAIDA WHERE CODIGO_TIPO_IMPOSTO = 5 "
                    "AND SEQUENCIAL_NOTA_SAIDA = 9201"),
              1);
    invoices::ExcluiLinhaTributacao(*session, l.v("SEQUENCIAL_TRIBUTACAO_SAIDA"));
    EXPECT_EQ(linhas(), 1);
}

}  // namespace

namespace {

// On an outgoing note 5 is the substitution and 2 exempt: an exempt ICMS line
// is neither the note's substitution nor its own ICMS base.
TEST_F(Tributacao, AnExemptLineIsNeverTheNotesSubstitution) {
    exec("INSERT INTO KARVO_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
         "CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO) "
         "VALUES (97001, 9201, 5101, 1, 2, 400, 0, 0)");
    exec("INSERT INTO KARVO_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
         "CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO) "
         "VALUES (97002, 9201, 5401, 1, 5, 300, 0, 21.5)");
    EXPECT_EQ(scalar("SELECT TO_CHAR(KARVO_FIS.BASE_ICMS(9201)) || '|' || TO_CHAR(KARVO_FIS.VALOR_ICMS(9201)) || '|' || "
                     "TO_CHAR(KARVO_FIS.BASE_ICMS_SUBSTITUICAO(9201)) || '|' || "
                     "TO_CHAR(KARVO_FIS.VALOR_ICMS_SUBSTITUICAO(9201)) FROM DUAL")
                  .toString(),
              "1895.72|227.49|300|21.5");
}

}  // namespace
