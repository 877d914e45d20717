// The list's main query computes in SQL what the database routines give per
// order: the monitoring status of the newest request, the state's word, and
// the planner position within the day.

#include "tests/purchase/ordem_demo.h"

#include "purchase/orders/list/ordem_compra_tela.h"
#include "purchase/orders/search/ordem_compra_pesquisa.h"

#include <ui/dbcontrols.h>

#include <map>
#include <set>

namespace {

// Searches the order list with wide filters and checks the columns its query computes against the
// database routines, called once per returned row. Monitoring requests are inserted directly and
// must be stored before the search, because the rows are read when it runs. The table handed to
// the test belongs to the list form, so it is usable only while that form lives. The list and its
// search dialog are reached through two global form pointers.
class Consulta : public purchase_test::OrdemDemo {
protected:
    // Every order of the line, whatever its state or date.
    TQuery* pesquisaTudo() {
        session->execute("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(1); END;");
        lista.reset(new TF_OrdemCompra(nullptr));
        F_OrdemCompra = lista.get();
        lista->FormShow(lista.get());
        lista->B_Pesquisa_Principal->Click();
        // The global is read only after the click above, which opens the search that sets it.
        TF_OrdemCompraPesquisa* p = F_OrdemCompraPesquisa;
        for (TCheckBox* c : p->Situacoes()) c->setChecked(true);
        p->CheckBox7->setChecked(false);
        p->SpeedButton1Click(nullptr);
        return lista->MainTable;
    }
    void TearDown() override {
        // The pointer is global and would outlast this test, so it is cleared before the base
        // class tears down the rest.
        F_OrdemCompraPesquisa = nullptr;
        OrdemDemo::TearDown();
    }
    void monitoramento(int id, int ordem, const QVariant& solicitacao, const QVariant& situacao) {
        session->execute(
            "INSERT INTO KARVO_PEC.ORDEM_COMPRA_MONITORAMENTO (ID_ORDEM_COMPRA_MONITORAMENTO, ID_ORDEM_COMPRA_GADO, "
            "SITUACAO_SOLICITACAO, SITUACAO_MONITORAMENTO) VALUES (:I, :O, :S, :M)",
            {{"I", id}, {"O", ordem}, {"S", solicitacao}, {"M", situacao}});
    }
};

TEST_F(Consulta, ColumnsMatchTheRoutinesOrderByOrder) {
    std::vector<int> ordens;
    {
        auto q = session->prepare(
            "SELECT ID_ORDEM_COMPRA_GADO FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE CODIGO_EMPRESA = 1 "
            "AND ID_LINHA_PRODUCAO = 1 AND TIPO_REGISTRO = 'C' ORDER BY ID_ORDEM_COMPRA_GADO");
        q->execute();
        while (q->next()) ordens.push_back(q->value(0).toInt());
    }
    // The requests below use indexes 0 to 7, so a ninth order guarantees one without any request,
    // the case where the status has no row to come from.
    ASSERT_GE(ordens.size(), 9u);
    const QVariant nulo;
    // One request per branch of the rule; the last two orders have two
    // requests, the newest (highest id) deciding, stored out of id order.
    monitoramento(10, ordens[0], 2, 1);
    monitoramento(11, ordens[1], 2, 3);
    monitoramento(12, ordens[2], 2, 2);
    monitoramento(13, ordens[3], 3, nulo);
    monitoramento(14, ordens[4], 1, 1);
    monitoramento(15, ordens[5], nulo, nulo);
    // For ordens[6] the deciding request, 31, is inserted first; for ordens[7] it is 32, inserted
    // last. A query that took the first or the last stored row instead of the highest id would get
    // one of the two wrong.
    monitoramento(31, ordens[6], 1, 0);
    monitoramento(21, ordens[6], 2, 1);
    monitoramento(22, ordens[7], 1, 0);
    monitoramento(32, ordens[7], 2, 3);

    TQuery* m = pesquisaTudo();
    ASSERT_EQ(m->RecordCount(), int(ordens.size()));
    std::set<QString> estados, descricoes;
    std::map<QDate, std::vector<int>> porDia;
    for (m->First(); !m->Eof(); m->Next()) {
        const QVariant id = m->FieldByName("ID_ORDEM_COMPRA_GADO")->Value();
        SCOPED_TRACE(id.toInt());
        const QVariant status = session->scalar(
            "SELECT KARVO_PEC.PKG_ORDEM_COMPRA_MONITORAMENTO.STATUS_MONITORAMENTO(:O) FROM DUAL", {{"O", id}});
        const QVariant lido = m->FieldByName("STATUS_MONITORAMENTO")->Value();
        // A null and an empty text both convert to an empty string, so nullness is compared
        // separately from the text.
        EXPECT_EQ(lido.isNull(), status.isNull());
        EXPECT_EQ(lido.toString(), status.toString());
        estados.insert(status.isNull() ? QStringLiteral("<null>") : status.toString());
        const QString banner = m->FieldByName("NUMERO_DESCRICAO_OC")->AsString();
        // The banner knows three words of its own. Other statuses, such as "Alerta", "Dados
        // Insuficientes" or null, must read "Não Solicitado".
        const QString palavra = status.toString() == "Liberado" || status.toString() == "Bloqueado" ||
                                        status.toString() == QString::fromUtf8("Em Análise")
                                    ? status.toString()
                                    : QString::fromUtf8("Não Solicitado");
        EXPECT_TRUE(banner.contains(">" + palavra + "</FONT>")) << banner.toStdString();

        // The routine's text is cut to ten characters to match what the list's column holds.
        const QVariant descricao = session->scalar(
            "SELECT SUBSTR(KARVO_PEC.PKG_ORDEM_COMPRA_GADO.DESCRICAO_SITUACAO(:S), 1, 10) FROM DUAL",
            {{"S", m->FieldByName("Situação")->Value()}});
        EXPECT_EQ(m->FieldByName("Descrição Situação")->AsString(), descricao.toString());
        descricoes.insert(descricao.toString());
        porDia[m->FieldByName("Data Abate")->AsDateTime().date()].push_back(m->FieldByName("CAMPO_RESOURCE")->AsInteger());
    }
    // Proves that the seeded requests reached each of these outcomes; without it the row
    // comparisons could pass on a few statuses only.
    EXPECT_EQ(estados, (std::set<QString>{"Liberado", "Bloqueado", "Alerta", "Dados Insuficientes",
                                          QString::fromUtf8("Em Análise"), "<null>"}));
    EXPECT_EQ(descricoes.size(), 6u) << "every state is in the demo";
    // Rows come by order id, so each day's positions count up from 0.
    for (const auto& [dia, posicoes] : porDia) {
        SCOPED_TRACE(dia.toString(Qt::ISODate).toStdString());
        for (size_t i = 0; i < posicoes.size(); ++i) EXPECT_EQ(posicoes[i], int(i));
    }
}

}  // namespace
