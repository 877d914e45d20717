// The editor's pages of a title's cancelled electronic payments, advance
// titles, cancelled settlements and approvals on the demo plant: each with
// its rows, and hidden where it has nothing to show.
#include "tests/payables/lista_editor_fixture.h"

#include "payables/titles/history/historicos_titulo.h"

#include <ui/dbcontrols.h>

#include <tuple>

namespace titulos_test {
namespace {

// Opens titles in the editor and compares the history pages under Historicos with the rows the
// demo data holds for them. The first test checks which pages are visible for four titles and then
// the contents of their queries; the second adds rows of its own before opening the editor, to
// test order and filtering. Rows are flattened to one string by linhas, so a missing, extra or
// misplaced row fails the same comparison. Expected dates come from hoje, which counts from the
// database clock.
class Historicos : public ListaEditorTest {
protected:
    // The rows of a query, the named columns as shown, joined by '|' and rows by ' / '.
    static QString linhas(TQuery& q, std::initializer_list<const char*> colunas) {
        QStringList out;
        // Walks the query from the first row and leaves it at the end, so a test that needs a
        // current row must position it again.
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList l;
            // DisplayText gives the formatted value, which is why amounts are expected as 4.000,00
            // and dates as dd/MM/yyyy.
            for (const char* c : colunas) l << q.FieldByName(c)->DisplayText();
            out << l.join('|');
        }
        return out.join(" / ");
    }
    // Negative days lie in the past; hoje(-1, "10:00:00") is yesterday's date followed by a space
    // and that time. Without a time the text is the date alone.
    static QString hoje(int dias, const char* hora = nullptr) {
        QString t = hostdb::clock::today().addDays(dias).toString("dd/MM/yyyy");
        if (hora) t += QLatin1Char(' ') + QLatin1String(hora);
        return t;
    }
};

TEST_F(Historicos, EachPageShowsItsRowsWhereTheTitleHasThem) {
    // The cancelled settlements have no column here because their page is expected to be visible
    // for all four titles.
    const struct {
        const char* titulo;
        bool pagFor, adiantamentos, aprovacao;
    } casos[] = {{"PF-6001", true, false, true},
                 {"PG-9201", false, true, true},
                 {"CP-1003", false, false, true},
                 {"CP-2101", false, false, false}};
    for (const auto& c : casos)
        edita(c.titulo, [&](TF_Titulo_Pagar_Detalhe& e) {
            THistoricosTitulo& h = *e.Historicos;
            EXPECT_EQ(h.TabSheet7->TabVisible(), c.pagFor) << c.titulo;
            EXPECT_EQ(h.tabTitulosAdiantamento->TabVisible(), c.adiantamentos) << c.titulo;
            EXPECT_EQ(h.tbsHistoricoAprovacao->TabVisible(), c.aprovacao) << c.titulo << ": the company's approvals";
            EXPECT_TRUE(h.tbHistoricoCancelamentoBaixa->TabVisible()) << c.titulo;
        });

    edita("PF-6001", [&](TF_Titulo_Pagar_Detalhe& e) {
        THistoricosTitulo& h = *e.Historicos;
        EXPECT_EQ(linhas(*h.Q_HistoricoCancelamentoPagFor, {"SEQUENCIAL_PAGAMENTO", "NUMERO_PAGAMENTO", "DATA_PAGAMENTO",
                                                             "MODALIDADE_PAGAMENTO", "RETORNO", "USUARIO_CANCELAMENTO",
                                                             "DATA_CANCELAMENTO"}),
                  "5301|118|" + hoje(-2) + "|03|Rejeitado|FINANCEIRO|" + hoje(-1, "10:00:00"));
        EXPECT_EQ(linhas(*h.Q_HistoricoAprovacao, {"DESCRICAO_TIPO", "USUARIO"}),
                  QString::fromUtf8("Criação|KARVO / Aprovação|GERENTE"));
    });
    edita("PG-9201", [&](TF_Titulo_Pagar_Detalhe& e) {
        THistoricosTitulo& h = *e.Historicos;
        EXPECT_EQ(linhas(*h.Q_TitulosAdiantamento, {"NUMERO_TITULO", "VALOR", "CODIGO_FORNECEDOR", "VALOR_PAGO"}),
                  "AD-9003|4.000,00|93102|1.200,00");
        // The total adds what was paid, 1.200,00, and not the advance's value of 4.000,00.
        EXPECT_EQ(h.DBText_TotalPago->Text(), "1.200,00");
        EXPECT_EQ(linhas(*h.Q_HistoricoAprovacao, {"DESCRICAO_TIPO", "USUARIO"}), QString::fromUtf8("Criação|KARVO"))
            << "the creation row only";
    });
    edita("CP-1003", [&](TF_Titulo_Pagar_Detalhe& e) {
        // DATA_CRIACAO shows its time and DATA does not; the two also differ by a day, so swapping
        // the columns would be noticed.
        EXPECT_EQ(linhas(*e.Historicos->Q_HistoricoCancelamento, {"DATA_CRIACAO", "USUARIO", "DATA", "VALOR"}),
                  hoje(-11, "09:00:00") + "|FINANCEIRO|" + hoje(-12) + "|860,00");
    });
}

// Approvals in their order after the creation, anything unknown pending;
// cancelled settlements newest first, the title's only.
TEST_F(Historicos, ApprovalsInOrderAndCancellationsNewestFirst) {
    const QVariant t = titulo("CP-1003");
    // Both rows have the same user and day, so just their key and type differ. N must read as Não
    // Aprovado, and X, which is no known type, as Pendente.
    for (const auto& [id, tipo] : {std::pair{9001, "N"}, {9002, "X"}})
        exec("INSERT INTO KARVO_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, TIPO, "
             "USUARIO, DATA) VALUES (:I, :T, :K, 'DIRETOR', TRUNC(SYSDATE))",
             {{"I", id}, {"T", t}, {"K", tipo}});
    // The P row is 4 days old and must precede the demo row of 11 days ago. The R row carries the
    // same document key and today's date, so it would come first if the type were not filtered.
    for (const auto& [id, tipo, usuario, dias] :
         {std::tuple{9001, "P", "TESOURARIA", 4}, {9002, "R", "OUTRO", 0}})
        exec("INSERT INTO KARVO_FIN.HISTORICO_CANCELAMENTO_LIQUIDA (ID_HISTORICO_CANCELAMENTO, TIPO, ID_DOCUMENTO, "
             "DATA, VALOR, USUARIO, DATA_CRIACAO) VALUES (:I, :K, :T, TRUNC(SYSDATE) - 5, 860, :U, TRUNC(SYSDATE) - :D)",
             {{"I", id}, {"K", tipo}, {"T", t}, {"U", usuario}, {"D", dias}});
    // The editor opens after the inserts, so its queries find the new rows when they load.
    edita("CP-1003", [&](TF_Titulo_Pagar_Detalhe& e) {
        THistoricosTitulo& h = *e.Historicos;
        EXPECT_EQ(linhas(*h.Q_HistoricoAprovacao, {"DESCRICAO_TIPO", "USUARIO"}),
                  QString::fromUtf8("Criação|KARVO / Aprovação|GERENTE / Não Aprovado|DIRETOR / Pendente|DIRETOR"));
        EXPECT_EQ(linhas(*h.Q_HistoricoCancelamento, {"USUARIO"}), "TESOURARIA / FINANCEIRO")
            << "a receivable's cancellation is not the title's";
    });
}

}  // namespace
}  // namespace titulos_test
