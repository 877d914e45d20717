// The service's types as the wire writes and reads them: set, unset and nil
// fields, the small integers' ranges, dates in UTC, and answers that do not
// fit their type.
#include "integrations/monitoring_soap/ws_integracao_ravex.h"

#include <gtest/gtest.h>

namespace {

using namespace integracao::ravex;

// Searches direct children only. The pointer leads into the node passed in, so that node has to
// outlive its use; null means the field was not written.
const net::soap::Node* filho(const net::soap::Node& n, const QString& nome) {
    for (const net::soap::Node& f : n.children)
        if (f.name == nome) return &f;
    return nullptr;
}

TEST(WsIntegracaoRavex, FieldsAreWrittenByTheirMarks) {
    Objeto nf("NotaFiscal");
    nf.texto("Numero", "").texto("Referencia", "Cliente & Filho");
    const net::soap::Node n = noObjeto(nf, "NotaFiscal");
    ASSERT_NE(filho(n, "Numero"), nullptr) << "an optional text set empty is present";
    EXPECT_EQ(filho(n, "Numero")->text, "");
    EXPECT_EQ(filho(n, "CodigoVendedor"), nullptr) << "an optional text never set is absent";
    EXPECT_TRUE(filho(n, "Serie")->nil) << "a nillable number without value";
    EXPECT_EQ(filho(n, "QtdCaixas")->text, "0");
    EXPECT_EQ(filho(n, "OrdemEspecial")->text, "false");
    EXPECT_EQ(filho(n, "Peso")->nil, true);
    EXPECT_EQ(filho(n, "EstimativaInicio"), nullptr) << "a date that must be set is not invented";
    EXPECT_EQ(filho(n, "Itens"), nullptr);
    // Setting the list marks it as defined without adding an entry. The node n was built earlier
    // and does not change, so the object is converted again below.
    nf.lista("Itens");
    EXPECT_NE(filho(noObjeto(nf, "NotaFiscal"), "Itens"), nullptr) << "a list once set is written, empty";
}

TEST(WsIntegracaoRavex, SmallIntegersWrapAndDatesAreUtcWithMilliseconds) {
    // The values wrap as in the field's integer type: an unsigned byte turns 256 into 0 and 257
    // into 1, and a signed 16-bit field turns 40000 into 40000 - 65536 = -25536.
    const struct {
        const char* tipo;
        const char* campo;
        qint64 valor;
        qint64 lido;
    } casos[] = {
        {"Item", "Sequencia", 255, 255},
        {"Item", "Sequencia", 256, 0},
        {"Item", "Sequencia", 257, 1},
        {"Entrega", "Sequencia", 40000, -25536},
        {"Viagem", "IdTransportadora", 18601, 18601},
    };
    for (const auto& c : casos) {
        Objeto o(c.tipo);
        o.inteiro(c.campo, c.valor);
        EXPECT_EQ(o.valor(c.campo).toLongLong(), c.lido) << c.tipo << "." << c.campo << " " << c.valor;
    }
    EXPECT_EQ(dataHoraXsd(QDateTime(QDate(2026, 3, 1), QTime(8, 30), Qt::UTC)), "2026-03-01T08:30:00.000Z");
    EXPECT_EQ(decimalCurto(1334.56), "1334.56");
    // The text has as many digits as are needed to read back the same double, so the sum's binary
    // remainder shows and is not rounded away.
    EXPECT_EQ(decimalCurto(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(decimalCurto(28450.5), "28450.5");
    // An unknown field is a mistake in the calling code and throws logic_error; a value that does
    // not parse, such as one with a decimal comma, throws runtime_error.
    EXPECT_THROW(Objeto("Viagem").texto("Inexistente", "x"), std::logic_error);
    EXPECT_THROW(Objeto("Viagem").decimal("Peso", QString("1,5")), std::runtime_error);
}

TEST(WsIntegracaoRavex, AnswersAreReadByTypeAndGarbageIsRefused) {
    // The element's own name need not match the type. Blanks around the number are tolerated, and
    // a child the type does not know is passed over.
    net::soap::Element e{"ImportarViagemResult", {}, {{"Id", " 77 ", {}}, {"Mensagem", "ok", {}}, {"Extra", "x", {}}}};
    const Objeto r = leObjeto(e, "Retorno");
    EXPECT_EQ(r.valor("Id").toLongLong(), 77);
    EXPECT_EQ(r.valor("Mensagem").toString(), "ok");
    EXPECT_FALSE(r.definido("Identificador"));
    e.children[0].text = "setenta";
    EXPECT_THROW(leObjeto(e, "Retorno"), std::runtime_error);

    EXPECT_EQ(obterServicoViagem(false, "")->endereco(), enderecoPadrao());
    EXPECT_TRUE(enderecoPadrao().endsWith("/sivirafull/Service.asmx"));
    // The query part is cut off, so an address pasted with its WSDL suffix still leads to the
    // service itself.
    EXPECT_EQ(obterServicoViagem(true, "http://h.example/s.asmx?WSDL")->endereco(), "http://h.example/s.asmx");
    EXPECT_EQ(tipos().size(), 43) << "every complex and list type is registered";
}

}  // namespace
