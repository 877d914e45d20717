// The settlement item dialog over a settlement header of the test's own: a
// form holding the order's settlement rows (cached, written by an update
// object), the company parameters and the working values.

#include "tests/billing/billing_fixture.h"

#include "billing/settlement/item_faturamento_detalhe.h"
#include "billing/settlement/advances/justificativa_adiantamento.h"
#include "billing/posting/lancamento_acerto.h"

#include "framework/search/pesquisa_global5.h"

#include <ui/guard.h>

namespace {

using billing_test::BillingTest;

// Both joins are outer and the rancher is reached through the ranch, so a new settlement with no
// ranch yet still comes back as a row, with PROPRIETARIO and DESCRICAO null. The columns built
// from literals or aliases (SITUACAO, the zero totals, VALOR_LIQUIDO_TELA) exist only in the
// result and must stay out of the update statements.
const char* kAcerto = R"(SELECT A.*, E.CODIGO_ENTIDADE, E.NOME PROPRIETARIO, P.DESCRICAO,
       DECODE(A.ENCERRADO, 1, 'C', ' ') SITUACAO, 0 TOTAL_PRECO_OC, 0 CUSTO_TOTAL, 0 CUSTO_LIQUIDO,
       A.VALOR_LIQUIDO VALOR_LIQUIDO_TELA
  FROM KARVO_PEC.ACERTO A
  LEFT OUTER JOIN KARVO_PEC.PROPRIEDADE_RURAL P ON P.ID_PROPRIEDADE_RURAL = A.ID_PROPRIEDADE_RURAL
  LEFT OUTER JOIN KARVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_ENTIDADE
 WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
 ORDER BY A.ID_ACERTO)";

// Column names spliced into the insert and update statements below. The constructor's loop passes
// over ENCERRADO and SEQUENCIAL_NOTA_ENTRADA, so a name added here reaches the database while
// those two do not go through the loop.
const QStringList kValores = {
    "VALOR_BRUTO",       "VALOR_LIQUIDO",          "ICMS_ORIGEM",           "ICMS_ORIGEM_FRETE",
    "ALIQUOTA_FUNRURAL", "VALOR_FUNRURAL",         "VALOR_ADIANTAMENTO",    "ADIANTAMENTO_COMPRA",
    "VALOR_DESPESAS",    "VALOR_BONUS_FIDELIDADE", "VALOR_BONUS_QUALIDADE", "BONUS_FIDELIDADE",
    "BONUS_QUALIDADE",   "VALOR_INCENTIVO",        "ALIQUOTA_FUNDEPEC",     "DEVOLUCAO_FINANCEIRA",
    "ENCERRADO",         "SEQUENCIAL_NOTA_ENTRADA"};

// The header the dialog edits: its settlement rows of one order.
class Cabecalho : public TForm, public billing::TelaLancamento, public billing::CamposAcerto {
public:
    // Wires everything before any row is read: the query with its statements and events, the
    // parameters, then the dialog, which gets its callbacks through LigaCabecalho(). The
    // settlement rows are opened last, when all of that is in place.
    Cabecalho(QWidget* owner, int ordem, int empresa) : TForm(owner), ordem_(ordem), empresa_(empresa) {
        Q_Acerto = new TQuery(this);
        Q_Acerto->setDatabaseName("Data_Base");
        Q_Acerto->SQL().setText(QString::fromUtf8(kAcerto));
        Q_Acerto->setCachedUpdates(true);
        // The select joins three tables, so changed rows are written by these hand-made
        // statements, which name ACERTO alone.
        Upd_Acerto = new TUpdateSQL(this);
        QString colunas =
            "ID_ACERTO, ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, DATA, DATA_ACERTO, SITUACAO_ACERTO, "
            "ENCERRADO, CANCELADO, ID_PROPRIEDADE_RURAL, ACERTO_PESSOA_JURIDICA";
        // Pairs by position with the column list above: :DATA appears twice because DATA and
        // DATA_ACERTO both take the day of the new row.
        QString valores =
            ":ID_ACERTO, :ID_ORDEM_COMPRA_GADO, :CODIGO_EMPRESA, :DATA, :DATA, :SITUACAO_ACERTO, "
            ":ENCERRADO, :CANCELADO, :ID_PROPRIEDADE_RURAL, :ACERTO_PESSOA_JURIDICA";
        // An update writes the ranch and the value columns only. ENCERRADO is left out, so posting
        // a row that still holds 0 cannot reopen a settlement that a statement closed while the
        // dialog was showing.
        QStringList sets = {"ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL"};
        for (const QString& c : kValores) {
            // ENCERRADO already stands in the fixed part of the insert; adding it again would name
            // the column twice.
            if (c == "SEQUENCIAL_NOTA_ENTRADA" || c == "ENCERRADO") continue;
            colunas += ", " + c;
            valores += ", :" + c;
            sets << c + " = :" + c;
        }
        Upd_Acerto->InsertSQL().setText("INSERT INTO KARVO_PEC.ACERTO (" + colunas + ") VALUES (" + valores + ")");
        // The OLD_ prefix asks the update object for the key as it was read, so the statement
        // finds the stored row whatever was edited since.
        Upd_Acerto->ModifySQL().setText("UPDATE KARVO_PEC.ACERTO SET " + sets.join(", ") +
                                        " WHERE ID_ACERTO = :OLD_ID_ACERTO");
        Upd_Acerto->DeleteSQL().setText("DELETE FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :OLD_ID_ACERTO");
        Q_Acerto->setUpdateObject(Upd_Acerto);
        // Completes each new row. The key is drawn from the sequence here and not at the write, so
        // the lots and notes can refer to it, and a test can read ID_ACERTO as soon as the dialog
        // shows.
        Q_Acerto->AfterInsert = [this](TDataSet* d) {
            d->FieldByName("ID_ACERTO")->setValue(session().scalar("SELECT KARVO_PEC.SQ_ACERTO.NEXTVAL FROM DUAL"));
            d->FieldByName("ID_ORDEM_COMPRA_GADO")->setValue(ordem_);
            d->FieldByName("CODIGO_EMPRESA")->setValue(empresa_);
            d->FieldByName("DATA")->setValue(hostdb::clock::today());
            d->FieldByName("SITUACAO_ACERTO")->setValue("C");
            d->FieldByName("ENCERRADO")->setValue(0);
            d->FieldByName("CANCELADO")->setValue(0);
            d->FieldByName("ACERTO_PESSOA_JURIDICA")->setValue(terceiros ? 1 : 0);
            // These sums start at zero so that calculations do not begin from null; value columns
            // outside this list, such as VALOR_FUNRURAL, stay null until something fills them.
            for (const char* c : {"VALOR_BRUTO", "ICMS_ORIGEM", "ALIQUOTA_FUNRURAL", "VALOR_ADIANTAMENTO",
                                  "VALOR_LIQUIDO", "VALOR_DESPESAS", "ADIANTAMENTO_COMPRA", "VALOR_INCENTIVO"})
                d->FieldByName(c)->setValue(0);
        };
        // Counts the posts of settlement rows. Tests compare the count before and after a click to
        // show that a refused action posted nothing.
        Q_Acerto->AfterPost = [this](TDataSet*) { ++postagens; };
        Q_Parametros = new TQuery(this);
        Q_Parametros->setDatabaseName("Data_Base");
        // Opened once, while the form is built: a test that changes PARAMETROS has to do it before
        // it calls cabecalho().
        Q_Parametros->SQL().setText("SELECT * FROM KARVO_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :E");
        Q_Parametros->ParamByName("E")->setValue(empresa_);
        Q_Parametros->Open();
        item = TForm::Create<TF_ItemFaturamentoDetalhe>(this);
        // The form hands itself over in three roles: as the window, as the source of the
        // settlement's fields (campos) and as the posting screen (tela).
        billing::CabecalhoItem c;
        c.form = this;
        c.Q_Acerto = Q_Acerto;
        c.Q_Parametros = Q_Parametros;
        c.campos = this;
        c.tela = this;
        // Deletes the current settlement in one transaction. The id is read first, because the
        // closing AtivaQueryAcerto() replaces the rows it comes from.
        c.ExcluiAcerto = [this] {
            const QVariant id = Q_Acerto->FieldByName("ID_ACERTO")->Value();
            session().begin();
            // Rows that refer to the settlement go before it, so that none is left pointing to a
            // missing one.
            for (const char* t : {"ACERTO_LOTE", "ACERTO_NOTA_FISCAL", "OCORRENCIA_ACERTO", "ACERTO_FORMA_PAGAMENTO"})
                session().execute(QString("DELETE FROM KARVO_PEC.") + t + " WHERE ID_ACERTO = :I", {{"I", id}});
            // The producer's notes belong to the order and outlive the settlement: they are only
            // unlinked, and can be linked to another one.
            session().execute("UPDATE KARVO_PEC.NOTA_FISCAL_PRODUTOR SET ID_ACERTO = NULL WHERE ID_ACERTO = :I",
                              {{"I", id}});
            session().execute("DELETE FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :I", {{"I", id}});
            session().commit();
            // Read again only after the commit. The deleted id is still the current one at this
            // point, so the Locate() inside finds nothing.
            AtivaQueryAcerto();
        };
        // Fixed answers for two questions of the dialog: every title value is accepted and the
        // returned value is 0, so neither interferes with the figures a test expects.
        c.ValidaValorTitulosPagar = [](quint8, double) { return true; };
        c.ValorDevolucaoAcerto = [](double) { return 0.0; };
        item->LigaCabecalho(c);
        AtivaQueryAcerto();
    }

    // The form's own statements run on the query's session, so they see its uncommitted work and
    // share its transactions.
    hostdb::Session& session() { return Q_Acerto->session(); }

    // From here on, the answers of the screen around the dialog. Only terceiros and categoria can
    // be set by a test; the dates are today, as in a new row, and the remaining answers are
    // constants, lookups of the order and company, or calls passed on to the dialog.
    bool Terceiros() override { return terceiros; }
    QVariant CategoriaEntrada() override { return categoria; }
    QDate DataEmissao() override { return hostdb::clock::today(); }
    QDate DataEntrada() override { return hostdb::clock::today(); }
    QString CodFormaPgtoSefaz() override { return {}; }
    QString DescMeioPagamento() override { return {}; }
    QVariant PropriedadeRural() override { return {}; }
    bool ValidaCategoriaEntrada() override { return true; }
    bool ValidaCodFormaPgtoSefaz(const QString&, const QString&) override { return true; }
    // Rereads the order's settlements and returns to the row that was current, since closing the
    // query loses its position. On the first call the query is not active yet, so no id is read
    // and the cursor stays where Open() leaves it.
    void AtivaQueryAcerto() override {
        const QVariant id = Q_Acerto->Active() ? Q_Acerto->FieldByName("ID_ACERTO")->Value() : QVariant();
        Q_Acerto->Close();
        Q_Acerto->ParamByName("ID_ORDEM_COMPRA_GADO")->setValue(ordem_);
        Q_Acerto->Open();
        if (!id.isNull()) Q_Acerto->Locate("ID_ACERTO", id);
    }
    void HabilitaBonus() override {}
    QVariant OrdemCompra() override { return ordem_; }
    QVariant Empresa() override { return empresa_; }
    // Read from the database at each call; a company without a row gives an empty string.
    QString UfEmpresa() override {
        return session()
            .scalar("SELECT UF FROM KARVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E", {{"E", empresa_}})
            .toString();
    }
    QVariant TipoFrete() override { return {}; }
    QVariant CodigoIndice() override { return {}; }
    QVariant DataAbate() override { return {}; }
    QVariant DataEmbarque() override { return {}; }
    int CompraTransferencia() override { return 0; }
    // This call and the ones below go back to the dialog, which holds the lots and payments asked
    // about. They need item, so nothing may call them before the constructor has created it.
    void PostaOcorrencias() override { item->PostaOcorrencias(); }
    QString UfPropriedade() override { return item->UfPropriedade(); }
    QVariant AliquotaIcms(bool f) override { return item->AliquotaIcms(f); }
    void AtualizaItens(double a, double l, const QVariant& p) override { item->AtualizaItens(a, l, p); }
    QVariant FormaPagamentoAtual() override { return item->FormaPagamentoAtual(); }
    void ReabreFormasPagamento(const QVariant& l) override { item->ReabreFormasPagamento(l); }

    TQuery* Q_Acerto;
    TUpdateSQL* Upd_Acerto;
    TQuery* Q_Parametros;
    // Created with this form as its owner and used again for each opening.
    TF_ItemFaturamentoDetalhe* item;
    // Read in two places: by Terceiros() and by AfterInsert, which derives ACERTO_PESSOA_JURIDICA
    // from it. A change after the insert would leave the two apart.
    bool terceiros = false;
    // Null unless a test sets it, which it must do before the dialog opens.
    QVariant categoria;
    int postagens = 0;

private:
    // Fixed for the form's life: they are the query's parameter and the values stamped on each new
    // row.
    int ordem_, empresa_;
};

// A click as the user makes it: a refusal's abort stays inside.
void clica(TSpeedButton* b) {
    // Outside the guard the abort would leave the driving lambda and skip the checks that follow
    // the click.
    ui::guarded(b, [b] { b->Click(); });
}

// Drives the real dialog over the demo data. Prompts and inner dialogs are queued before the click
// that raises them, because that click returns only when they have been answered; abre() wraps the
// opening and closing that most tests share.
class ItemDetalheTest : public BillingTest {
protected:
    // Set in the constructor, which googletest runs before SetUp(), so the flag is in place when
    // the base fixture prepares its data.
    ItemDetalheTest() { demoCompleto = true; }

    void SetUp() override {
        BillingTest::SetUp();
        // The look-up form hangs on a global that outlives a test; cleared, it cannot carry the
        // previous test's form into this one.
        F_PesquisaGlobal5 = nullptr;
        // Valued per species, without returns or bonuses: company 1 at the
        // natural persons' 1.5 %, company 2 (by the arroba) at the drawn aliquot.
        exec("UPDATE KARVO_PEC.PARAMETROS SET AGRUPAR_ITENS_VALOR_UNITARIO = 0, SOMA_DEVOLUCAO_NOTA_ENTRADA = 0");
        exec("UPDATE KARVO_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET PROGRAMA_BONUS = 0");
    }
    void TearDown() override {
        // The form goes before the base fixture is torn down, since its queries use the session.
        // Tests that build several headers free them on their own and leave null here.
        if (cab) cab->Free();
        cab = nullptr;
        BillingTest::TearDown();
    }

    // The newest order of a ranch and company (the demo's orders to settle).
    int ordemNova(const QString& fazenda, int empresa) {
        // The highest id stands for the newest order. With no match MAX gives null, which toInt()
        // turns into 0, so a misspelt ranch shows up as an order without lots and not as an error
        // here.
        return scalar(
                   "SELECT MAX(C.ID_ORDEM_COMPRA_GADO) FROM KARVO_PEC.ORDEM_COMPRA_GADO C, "
                   "KARVO_PEC.PROPRIEDADE_RURAL P WHERE P.ID_PROPRIEDADE_RURAL = C.ID_PROPRIEDADE_RURAL "
                   "AND P.DESCRICAO = :F AND C.CODIGO_EMPRESA = :E",
                   {{"F", fazenda}, {"E", empresa}})
            .toInt();
    }
    // Turns the lot's number within its order into the key used by the grids and tables; 0 when
    // the order has no such lot.
    int lote(int ordem, int numero) {
        return scalar(
                   "SELECT ID_LOTE_ABATE FROM KARVO_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = :O "
                   "AND NUMERO_LOTE = :N",
                   {{"O", ordem}, {"N", numero}})
            .toInt();
    }

    Cabecalho& cabecalho(int ordem, int empresa) {
        // Does not free an earlier header: a test that calls this in a loop frees the old one and
        // clears cab first.
        cab = new Cabecalho(nullptr, ordem, empresa);
        // Fixes the number that is otherwise drawn at random, so the aliquot can be foreseen: 250
        // / 10000 = 0.025, and 2.25 + 0.025 = 2.275 %.
        cab->ValorRandomico = 250;
        return *cab;
    }

    // Opens the dialog on a new settlement (or the current one), drives it
    // and leaves it with "&Grava".
    template <class Drive>
    void abre(bool novo, Drive drive) {
        // Only registers the steps; they run inside NovoRegistro() or AlteraRegistro() below,
        // which return once the dialog has closed. Locals captured by reference are therefore
        // still alive when drive uses them.
        expect().expectModal<TF_ItemFaturamentoDetalhe>([&](TF_ItemFaturamentoDetalhe& f) {
            drive(f);
            // A drive that has already closed the dialog leaves no button to press.
            if (f.isVisible()) clica(f.B_Grava);
        });
        if (novo) {
            // The mode is set before the call, because the whole life of the dialog passes inside
            // it. "N" goes with a new row, "A" with an existing one.
            cab->situacao_acerto = "N";
            cab->item->NovoRegistro(cab->Q_Acerto);
        } else {
            cab->situacao_acerto = "A";
            cab->item->AlteraRegistro(cab->Q_Acerto);
        }
        // Checks the script once the dialog is gone, so a prompt that was expected and never came
        // also fails the test.
        script->verify();
    }

    // The lot chosen in the look-up.
    void escolheLote(int id) {
        // Only queues the choice; the click on the look-up button has to follow. Should the lot
        // not be on offer, the failure names its id.
        expect().expectModal<TF_PesquisaGlobal5>([id](TF_PesquisaGlobal5& s) {
            EXPECT_TRUE(s.Query->Locate("Lote", id)) << id;
            s.B_OK->Click();
        });
    }

    // Reads the stored row by SQL and not from the dataset, so it shows what was really written. A
    // settlement that no longer exists gives null, which the deletion test relies on. The column
    // is spliced in, since a name cannot be a bound parameter.
    QVariant acerto(const QString& coluna, const QVariant& id) {
        return scalar("SELECT " + coluna + " FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :I", {{"I", id}});
    }
    // Lots linked to the settlement, in ascending id, so that they can be compared directly with a
    // list such as {l32, l33}.
    QList<int> lotes(const QVariant& id) {
        QList<int> out;
        auto st = session->prepare(
            "SELECT ID_LOTE_ABATE FROM KARVO_PEC.ACERTO_LOTE WHERE ID_ACERTO = :I "
            "ORDER BY ID_LOTE_ABATE");
        st->bind("I", id);
        st->execute();
        while (st->next()) out << st->value(0).toInt();
        return out;
    }
    // Gross value net of Funrural, Funrural and net value stored on the settlement.
    void confere(const QVariant& id, double bruto, double funrural, double aliquota) {
        // The stored gross value already has Funrural taken off. For lot 32: 84302.40 x 2.275 % =
        // 1917.88, and 84302.40 - 1917.88 = 82384.52.
        EXPECT_DOUBLE_EQ(acerto("VALOR_BRUTO", id).toDouble(), bruto);
        EXPECT_DOUBLE_EQ(acerto("VALOR_FUNRURAL", id).toDouble(), funrural);
        // Net equals gross here because the settlements checked have no expenses, bonuses or
        // advances to add or deduct.
        EXPECT_DOUBLE_EQ(acerto("VALOR_LIQUIDO", id).toDouble(), bruto);
        EXPECT_DOUBLE_EQ(acerto("ALIQUOTA_FUNRURAL", id).toDouble(), aliquota);
        // The dataset must agree with the table, otherwise the user would see figures from before
        // the last calculation.
        EXPECT_DOUBLE_EQ(cab->Q_Acerto->FieldByName("VALOR_BRUTO")->AsFloat(), bruto) << "the panel's row";
    }

    // The header of the running test, or null between headers.
    Cabecalho* cab = nullptr;
};

// Order A (company 1, by the kg): 3540.6 kg x 20.85 + 1452.3 kg x 18.95 less
// 1.5 % of Funrural per species: 72714.19 + 27108.27.
TEST_F(ItemDetalheTest, NewSettlementFillsTheOnlyRancherRanchAndLot) {
    const int oc = ordemNova(QString::fromUtf8("Fazenda Água Limpa"), 1);
    const int l31 = lote(oc, 31);
    Cabecalho& c = cabecalho(oc, 1);
    QVariant id;
    abre(true, [&](TF_ItemFaturamentoDetalhe& f) {
        TQuery* a = c.Q_Acerto;
        // Kept for the checks made after the dialog has closed.
        id = a->FieldByName("ID_ACERTO")->Value();
        EXPECT_EQ(a->FieldByName("CODIGO_ENTIDADE")->AsInteger(), 1005);
        EXPECT_EQ(a->FieldByName("PROPRIETARIO")->AsString(), QString::fromUtf8("Sebastião Ferreira Campos"));
        EXPECT_EQ(a->FieldByName("DESCRICAO")->AsString(), QString::fromUtf8("Fazenda Água Limpa"));
        // Inside a lambda ASSERT leaves only the lambda: abre() still presses "&Grava" and the
        // test goes on to its later checks.
        ASSERT_EQ(f.Q_LotesAbatidos->RecordCount(), 1);
        EXPECT_EQ(f.Q_LotesAbatidos->FieldByName("ID_LOTE_ABATE")->AsInteger(), l31);
        EXPECT_EQ(f.Q_LotesAbatidos->FieldByName("QUANTIDADE")->AsInteger(), 18);
        EXPECT_EQ(f.Q_LotesAbatidos->FieldByName("ESPECIE")->AsString(), "Boi / Vaca");
        EXPECT_EQ(f.PageControl2->ActivePage(), f.TS_LotesAbatidos);
        // isHidden() tells the widget's own flag, so the check does not depend on which tab or
        // parent is showing.
        for (const auto& [label, edit] : f.LinhasTotais) EXPECT_FALSE(edit->isHidden()) << label->text().toStdString();
        EXPECT_FALSE(f.DBEdit1->isEnabled()) << "the lot locks the rancher";
        EXPECT_EQ(a->State(), dsEdit) << "back in edit after each post";
        // The opening set "N"; once the row has been saved the dialog goes on as an alteration.
        EXPECT_EQ(c.situacao_acerto, "A");
    });
    // Funrural by species: 73821.51 x 1.5 % = 1107.32 and 27521.085 x 1.5 % = 412.82, together
    // 1520.14. The gross value is 72714.19 + 27108.27 = 99822.46.
    confere(id, 99822.46, 1520.14, 1.5);
    EXPECT_EQ(lotes(id), QList<int>{l31});
    EXPECT_EQ(
        scalar("SELECT ID_ACERTO FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR WHERE ID_ORDEM_COMPRA_GADO = :O", {{"O", oc}}), id)
        << "the ranch's producer note is linked";
    EXPECT_GE(c.postagens, 2) << "saved for the note link, then posted with the lot";
}

// Order B (company 2, by the arroba of 15 kg, natural person on a new
// settlement: 250 / 10000 + 2.25 = 2.275 %): lot 32 is 270.2 @ x 312.00 =
// 84302.40, lot 33 151.7 @ x 298.50 = 45282.45.
TEST_F(ItemDetalheTest, LotsAddedAndRemovedOneByOneValueTheSettlement) {
    const int oc = ordemNova("Fazenda Boa Vista", 2);
    const int l32 = lote(oc, 32), l33 = lote(oc, 33);
    Cabecalho& c = cabecalho(oc, 2);
    QVariant id;
    abre(true, [&](TF_ItemFaturamentoDetalhe& f) {
        id = c.Q_Acerto->FieldByName("ID_ACERTO")->Value();
        // Unlike order A, whose single lot is taken on opening, the choice is left to the user.
        EXPECT_TRUE(f.Q_LotesAbatidos->IsEmpty()) << "two candidate lots: none is taken by itself";
        EXPECT_TRUE(f.LinhasTotais.last().second->isHidden()) << "no lots, no totals";
        escolheLote(l32);
        clica(f.SpeedButton4);
        // Checked while the dialog is still open: each added lot is valued and written at once,
        // without waiting for "&Grava".
        confere(id, 82384.52, 1917.88, 2.275);
        EXPECT_EQ(lotes(id), QList<int>{l32});
        EXPECT_FALSE(f.LinhasTotais.last().second->isHidden());
        escolheLote(l33);
        clica(f.SpeedButton4);
        // Lot 33 adds 45282.45 x 2.275 % = 1030.18 of Funrural and 44252.27 of value: 1917.88 +
        // 1030.18 = 2948.06 and 82384.52 + 44252.27 = 126636.79.
        confere(id, 126636.79, 2948.06, 2.275);
        EXPECT_EQ(lotes(id), QList<int>({l32, l33}));
        // SpeedButton6 removes the lot the cursor is on, so the row is located first.
        ASSERT_TRUE(f.Q_LotesAbatidos->Locate("ID_LOTE_ABATE", l33));
        clica(f.SpeedButton6);
        // Exactly the figures lot 32 had alone: the removal leaves no trace of lot 33 in the sums.
        confere(id, 82384.52, 1917.88, 2.275);
        EXPECT_EQ(lotes(id), QList<int>{l32});
        EXPECT_EQ(c.exclusao, 0);
    });
    // Only the sign is checked; the amount depends on the notes of the demo data.
    EXPECT_GT(acerto("ICMS_ORIGEM", id).toDouble(), 0) << "a ranch of another state: its notes' ICMS";
}

// Covers two ways of ending up without a lot: one that is refused after being chosen, and a
// look-up that is cancelled.
TEST_F(ItemDetalheTest, LotNotReleasedIsRefusedWithNothingWritten) {
    const int oc = ordemNova("Fazenda Boa Vista", 2);
    const int l34 = lote(oc, 34);
    Cabecalho& c = cabecalho(oc, 2);
    QVariant id;
    abre(true, [&](TF_ItemFaturamentoDetalhe& f) {
        id = c.Q_Acerto->FieldByName("ID_ACERTO")->Value();
        escolheLote(l34);
        // Queued after the look-up because it appears after it: the release is checked once a lot
        // has been picked.
        expect().expect(ui::Prompt::Box,
                        "O Lote " + QString::number(l34) +
                            QString::fromUtf8(" não está liberado para faturamento.\n"
                                              "Por favor, verifique a liberação na respectiva Ordem de Compra.\n\n"
                                              "Processo Interrompido"),
                        IDOK);
        // Taken just before the click, since opening the dialog may already have posted the new
        // row.
        const int antes = c.postagens;
        clica(f.SpeedButton4);
        EXPECT_EQ(c.postagens, antes);
        EXPECT_TRUE(f.Q_LotesAbatidos->IsEmpty());
        // Cancelling the look-up values nothing either.
        expect().expectModal<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5& s) { s.B_Cancela->Click(); });
        clica(f.SpeedButton4);
        EXPECT_EQ(c.postagens, antes);
        EXPECT_EQ(c.exclusao, 0);
    });
    EXPECT_TRUE(lotes(id).isEmpty());
    // Null reads as 0 here, so this says only that no value was stored.
    EXPECT_DOUBLE_EQ(acerto("VALOR_BRUTO", id).toDouble(), 0);
}

// A ranch or rancher typed over the ones of the order's producer notes.
TEST_F(ItemDetalheTest, RanchOrRancherNotOfTheOrdersNotesIsRefused) {
    const int oc = ordemNova("Fazenda Boa Vista", 2);
    const int corrego = scalar(QString::fromUtf8("SELECT ID_PROPRIEDADE_RURAL FROM KARVO_PEC.PROPRIEDADE_RURAL "
                                                 "WHERE DESCRICAO = 'Fazenda Córrego Fundo'"))
                            .toInt();
    // One field is changed at a time, each round on a new header and a new settlement, so either
    // mismatch has to be refused by itself. CODIGO_ENTIDADE comes from the join and is not among
    // the columns written back.
    for (auto [campo, valor] :
         {std::pair<const char*, int>{"ID_PROPRIEDADE_RURAL", corrego}, {"CODIGO_ENTIDADE", 1002}}) {
        SCOPED_TRACE(campo);
        Cabecalho& c = cabecalho(oc, 2);
        QVariant id;
        abre(true, [&](TF_ItemFaturamentoDetalhe& f) {
            id = c.Q_Acerto->FieldByName("ID_ACERTO")->Value();
            const QVariant antigo = c.Q_Acerto->FieldByName(campo)->Value();
            // Set straight in the dataset, without the look-up or the field's exit handler, so the
            // mismatch is still there when the lot button is pressed.
            c.Q_Acerto->FieldByName(campo)->setValue(valor);
            expect().expect(ui::Prompt::Box,
                            QString::fromUtf8("Operação não permitida! \nInforme as notas ficais do produtor"), IDOK);
            const int antes = c.postagens;
            clica(f.SpeedButton4);
            // No look-up is queued: the refusal has to come before the lots are offered.
            EXPECT_EQ(c.postagens, antes);
            // The refusal also takes the user to the tab where the missing note would be entered.
            EXPECT_EQ(f.PageControl2->ActivePage(), f.TS_DocumentosReferenciados);
            // Put back so that the "&Grava" of abre() works on a ranch and rancher that match the
            // notes.
            c.Q_Acerto->FieldByName(campo)->setValue(antigo);
        });
        EXPECT_TRUE(lotes(id).isEmpty());
        // Freed here because the next round builds another header; null keeps TearDown() from
        // freeing it twice.
        cab->Free();
        cab = nullptr;
    }
}

TEST_F(ItemDetalheTest, ClosedSettlementOpensWithEveryActionDisabled) {
    Cabecalho& c = cabecalho(2, 1);
    abre(false, [&](TF_ItemFaturamentoDetalhe& f) {
        // States the premise: if order 2 of the demo were open, the checks below would prove
        // nothing about closed settlements.
        ASSERT_EQ(c.Q_Acerto->FieldByName("ENCERRADO")->AsInteger(), 1);
        // isEnabledTo() the parent looks at the button's own flag. A plain isEnabled() would also
        // be false for a button on a disabled tab and would hide one left enabled.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 f.SpeedButton4, f.SpeedButton6, f.SpeedButton12, f.SpeedButton9, f.B_IncluiPagamento,
                 f.B_AlteraPagamento, f.B_ExcluiPagamento, f.B_CalcularTFSA, f.SpeedButton7, f.SpeedButton10})
            EXPECT_FALSE(w->isEnabledTo(w->parentWidget())) << w->objectName().toStdString();
        EXPECT_FALSE(f.Grava1->isEnabled());
    });
}

// An open settlement of company 1: the payment buttons follow
// PERMITE_ALTERAR_TITULOS_FAT; a category that makes no financial lines
// shows its panel.
TEST_F(ItemDetalheTest, OpenSettlementEnablesItsActionsAsTheParametersSay) {
    // Category 77 is set up here with GERA_FINANCEIRO 0, the case in which the payment and advance
    // tabs are locked.
    exec(
        "INSERT INTO KARVO_PEC.PARAMETROS_NATUREZA_OPERACAO (CODIGO_EMPRESA, SEQUENCIAL_CATEGORIA_ENTRADA, "
        "GERA_FINANCEIRO) VALUES (1, 77, 0)");
    // Two rounds, with both settings changed together: payments allowed under category 0, then
    // payments locked under category 77. The checks stay separate, as the buttons follow permite
    // and the tabs follow categoria.
    for (auto [permite, categoria] : {std::pair{1, 0}, {0, 77}}) {
        SCOPED_TRACE(permite);
        // Written before cabecalho(), which reads the parameters when it builds the form.
        exec("UPDATE KARVO_PEC.PARAMETROS SET PERMITE_ALTERAR_TITULOS_FAT = :P WHERE CODIGO_EMPRESA = 1",
             {{"P", permite}});
        Cabecalho& c = cabecalho(1, 1);
        c.categoria = categoria;
        abre(false, [&](TF_ItemFaturamentoDetalhe& f) {
            ASSERT_EQ(c.Q_Acerto->FieldByName("ENCERRADO")->AsInteger(), 0);
            // The buttons' own state; the tabs of later screens stay disabled around them.
            auto proprio = [](QWidget* w) { return w->isEnabledTo(w->parentWidget()); };
            // These do not depend on the permission or on the category, so they are enabled in
            // both rounds.
            for (QWidget* w :
                 std::initializer_list<QWidget*>{f.SpeedButton4, f.SpeedButton6, f.SpeedButton3, f.SpeedButton7})
                EXPECT_TRUE(proprio(w)) << w->objectName().toStdString();
            for (QWidget* w :
                 std::initializer_list<QWidget*>{f.B_IncluiPagamento, f.B_AlteraPagamento, f.B_ExcluiPagamento})
                EXPECT_EQ(proprio(w), permite == 1) << w->objectName().toStdString();
            EXPECT_EQ(f.TS_Pagamento->isEnabled(), categoria == 0) << "payment lines follow the category";
            EXPECT_EQ(f.TS_Adiantamentos->isEnabled(), categoria == 0) << "advances follow the category";
            EXPECT_FALSE(f.DBEdit1->isEnabled()) << "a settlement with lots keeps its rancher";
            EXPECT_EQ(f.Panel_NaoGeraFinanceiro->isHidden(), categoria == 0);
            EXPECT_TRUE(f.GroupBox_NotasPJ->isHidden()) << "a natural person's settlement";
        });
        cab->Free();
        cab = nullptr;
    }
}

// Advances of the order not deducted: No keeps the dialog open and the row in
// edit; Yes asks why, and only a stored justification lets it close.
TEST_F(ItemDetalheTest, PendingAdvancesAreAskedAboutOnClosing) {
    Cabecalho& c = cabecalho(1, 1);
    // An advance of 500 on order 1 that no settlement has deducted; it is what makes the dialog
    // ask on closing.
    exec(
        "INSERT INTO KARVO_PEC.ADIANTAMENTO_COMPRA_GADO (ID_ADIANTAMENTO_COMPRA_GADO, ID_ORDEM_COMPRA_GADO, VALOR, "
        "CODIGO_BANCO, TIPO) VALUES (KARVO_PEC.SQ_ADIANTAMENTO_COMPRA_GADO.NEXTVAL, 1, 500, 1, 'COMPRA')");
    const QString pergunta = QString::fromUtf8("Existem adiantamentos pendentes que não foram incluídos no acerto.");
    using J = TF_ItemFaturamentoDetalheJustificativaAdiantamento;
    // Opened without abre(), since this test is about leaving with B_Sair. Nothing runs yet: the
    // steps are carried out by AlteraRegistro() at the end.
    expect().expectModal<TF_ItemFaturamentoDetalhe>([&](TF_ItemFaturamentoDetalhe& f) {
        // The same question comes up three times, so each answer is queued right before its own
        // click.
        expect().expect(ui::Prompt::Box, pergunta, IDNO);
        clica(f.B_Sair);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(c.Q_Acerto->State(), dsEdit);
        // Cancelled: stays open.
        expect().expect(ui::Prompt::Box, pergunta, IDYES);
        // Leaving the justification without confirming counts as not having answered, even though
        // the question itself got a Yes.
        expect().expectModal<J>([&](J& j) { clica(j.B_Sair); });
        clica(f.B_Sair);
        EXPECT_TRUE(f.isVisible());
        // Two characters refused, then a text stored closes it.
        expect().expect(ui::Prompt::Box, pergunta, IDYES);
        expect().expectModal<J>([&](J& j) {
            // Two characters, one short of the least allowed. The refusal keeps the justification
            // open, so the second text goes into the same form.
            j.edtJustificativa->setPlainText("ab");
            expect().expect(
                ui::Prompt::Box,
                QString::fromUtf8("É necessário informar uma justificativa contendo ao menos 3 caracteres."), IDOK);
            clica(j.B_Confirmar);
            EXPECT_TRUE(j.isVisible());
            j.edtJustificativa->setPlainText("Desconta no próximo acerto");
            clica(j.B_Confirmar);
        });
        clica(f.B_Sair);
        EXPECT_FALSE(f.isVisible());
    });
    // What abre() does elsewhere: set the mode, open the dialog, then check that the whole script
    // was used.
    c.situacao_acerto = "A";
    c.item->AlteraRegistro(c.Q_Acerto);
    script->verify();
    // Read without a filter, so the test counts on the log holding no other row: neither the
    // cancelled nor the refused attempt may have written one.
    EXPECT_EQ(scalar("SELECT JUSTIFICATIVA FROM KARVO_PEC.LOG_ADIANTAMENTO").toString(),
              QString::fromUtf8("Desconta no próximo acerto"));
}

// The demo's legal-person settlement values 124,691.60 of notes worth
// 249,383.20 once their electronic notes are live: the returns must cover
// the difference before the dialog closes.
TEST_F(ItemDetalheTest, LegalPersonSettlementBelowItsNotesNeedsItsReturns) {
    const int oc = scalar("SELECT ID_ORDEM_COMPRA_GADO FROM KARVO_PEC.ACERTO WHERE ACERTO_PESSOA_JURIDICA = 1").toInt();
    // The electronic note starts with status 'A' and is cancelled further down; that status
    // decides whether the notes tied to it count.
    exec("INSERT INTO KARVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO) VALUES (9001, 'A')");
    // A complement note as large as the seller's note, on an entry note of its own.
    exec("INSERT INTO KARVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE) "
         "VALUES (KARVO_MAT.SQ_NOTA_ENTRADA.NEXTVAL, 1, 9002, '1')");
    // CURRVAL picks up the entry note inserted just above, so this has to follow it on the same
    // session.
    exec("INSERT INTO KARVO_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO_NOTA_FISCAL, ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA, "
         "TIPO_NOTA, VALOR) SELECT KARVO_PEC.SQ_ACERTO_NOTA_FISCAL.NEXTVAL, ID_ACERTO, KARVO_MAT.SQ_NOTA_ENTRADA.CURRVAL, "
         "'C', 124691.60 FROM KARVO_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = :O",
         {{"O", oc}});
    // Both notes of the settlement point to the one electronic note, so a single status change
    // later takes both out of the sum.
    exec(
        "UPDATE KARVO_MAT.NOTA_ENTRADA SET ID_NOTA_FISCAL = 9001 WHERE SEQUENCIAL_NOTA_ENTRADA IN "
        "(SELECT SEQUENCIAL_NOTA_ENTRADA FROM KARVO_PEC.ACERTO_NOTA_FISCAL WHERE ID_ACERTO IN "
        "(SELECT ID_ACERTO FROM KARVO_PEC.ACERTO WHERE ACERTO_PESSOA_JURIDICA = 1))");
    Cabecalho& c = cabecalho(oc, 1);
    expect().expectModal<TF_ItemFaturamentoDetalhe>([&](TF_ItemFaturamentoDetalhe& f) {
        EXPECT_FALSE(f.GroupBox_NotasPJ->isHidden());
        EXPECT_FALSE(f.TS_DocumentosReferenciados->TabVisible());
        // The figures of the message: notes 124691.60 x 2 = 249383.20, less the gross 124691.60
        // and returns of 0, leave 124691.60 uncovered.
        expect().expect(ui::Prompt::Box,
                        QString::fromUtf8("Atenção!\nValor da Devolução Divergente!\n\n"
                                          "Valor NF Pessoa Jurídica(+): 249.383,20\n"
                                          "Valor Bruto do Acerto(-):124.691,60\nValor Devolvido(-): 0,00\n"
                                          "Valor Divergente:124.691,60\n\nPor favor ajuste o valor da Devolução."),
                        IDOK);
        clica(f.B_Sair);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(c.Q_Acerto->State(), dsEdit);
        // Changed behind the open dialog: the next click must add up the notes afresh. With no
        // prompt queued for it, a second warning would fail the test.
        exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'C' WHERE ID_NOTA_FISCAL = 9001");
        clica(f.B_Sair);
        EXPECT_FALSE(f.isVisible()) << "cancelled notes count nothing";
    });
    c.situacao_acerto = "A";
    c.item->AlteraRegistro(c.Q_Acerto);
    script->verify();
}

// The rancher and ranch of a new settlement picked in the look-ups (two
// ranches of the rancher on the order's notes); a code of 0 or none leaves
// the name; the ICMS statement marks the posting mode.
TEST_F(ItemDetalheTest, RancherAndRanchComeFromTheLookUps) {
    const int oc = ordemNova("Fazenda Boa Vista", 2);
    const int corrego = scalar(QString::fromUtf8("SELECT ID_PROPRIEDADE_RURAL FROM KARVO_PEC.PROPRIEDADE_RURAL "
                                                 "WHERE DESCRICAO = 'Fazenda Córrego Fundo'"))
                            .toInt();
    // A second note for the same rancher on another ranch: the rancher is still unique and can be
    // filled in, while the ranch no longer is.
    exec(
        "INSERT INTO KARVO_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_ORDEM_COMPRA_GADO, ID_ENTIDADE, "
        "NUMERO_NOTA, NUMERO_NOTA_FISCAL_PRODUTOR, SERIE, ID_PROPRIEDADE_RURAL, VALOR_TOTAL) "
        "SELECT KARVO_PEC.SQ_NOTA_FISCAL_PRODUTOR.NEXTVAL, :O, ID_ENTIDADE, 9911, 9911, '1', :P, 1000 "
        "FROM KARVO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = 1001",
        {{"O", oc}, {"P", corrego}});
    Cabecalho& c = cabecalho(oc, 2);
    abre(true, [&](TF_ItemFaturamentoDetalhe& f) {
        TQuery* a = c.Q_Acerto;
        EXPECT_EQ(a->FieldByName("CODIGO_ENTIDADE")->AsInteger(), 1001) << "one rancher";
        EXPECT_TRUE(a->FieldByName("ID_PROPRIEDADE_RURAL")->IsNull()) << "two ranches: the user picks";
        // A code of 0 and a null code take the same path. The exit handler is called directly, so
        // the result does not depend on keyboard focus.
        for (const QVariant& codigo : {QVariant(0), QVariant()}) {
            a->FieldByName("CODIGO_ENTIDADE")->setValue(codigo);
            f.DBEdit1Exit(f.DBEdit1);
            EXPECT_EQ(a->FieldByName("PROPRIETARIO")->AsString(), QString::fromUtf8("João Batista Moreira"));
        }
        QStringList nomes;
        expect().expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& s) {
            // Walks the whole look-up before choosing. The loop ends past the last row, so the
            // Locate() after it also puts the cursor back on a valid one.
            for (s.Query->First(); !s.Query->Eof(); s.Query->Next()) nomes << s.Query->Fields(1)->AsString();
            EXPECT_TRUE(s.Query->Locate("Entidade", 1001));
            s.B_OK->Click();
        });
        clica(f.SpeedButton12);
        EXPECT_EQ(nomes, QStringList{QString::fromUtf8("João Batista Moreira")}) << "the order's notes' ranchers";
        EXPECT_EQ(a->FieldByName("CODIGO_ENTIDADE")->AsInteger(), 1001);
        // The list serves both look-ups; emptied, it holds only the ranches the second one offers.
        nomes.clear();
        expect().expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& s) {
            for (s.Query->First(); !s.Query->Eof(); s.Query->Next()) nomes << s.Query->Fields(1)->AsString();
            EXPECT_TRUE(s.Query->Locate("Propriedade Rural", corrego));
            s.B_OK->Click();
        });
        clica(f.SpeedButton9);
        // Sorted because the order in which the look-up lists the ranches is not what is being
        // checked.
        nomes.sort();
        EXPECT_EQ(nomes, QStringList({"Fazenda Boa Vista", QString::fromUtf8("Fazenda Córrego Fundo")}));
        EXPECT_EQ(a->FieldByName("DESCRICAO")->AsString(), QString::fromUtf8("Fazenda Córrego Fundo"));
        // Of the order's notes only the one of the chosen ranch is linked, which is the note 9911
        // inserted above.
        EXPECT_EQ(f.Q_NotaFiscalProdutor->RecordCount(), 1) << "that ranch's note is linked";
        EXPECT_EQ(f.Q_NotaFiscalProdutor->FieldByName("NUMERO_NOTA_FISCAL_PRODUTOR")->AsInteger(), 9911);
        EXPECT_TRUE(f.Q_LotesAbatidos->IsEmpty()) << "no lot of that ranch";
        // Runs the enter handler itself, without needing the window to have focus.
        ui::control(f.DBEditCidadeIcms)->OnEnter(f.DBEditCidadeIcms);
        EXPECT_EQ(c.situacao_acerto, "D");
        a->FieldByName("ID_PROPRIEDADE_RURAL")->setValue(QVariant());
    });
}

TEST_F(ItemDetalheTest, ActionsStopWhenTheSettlementWasClosedMeanwhile) {
    Cabecalho& c = cabecalho(1, 1);
    abre(false, [&](TF_ItemFaturamentoDetalhe& f) {
        const QVariant id = c.Q_Acerto->FieldByName("ID_ACERTO")->Value();
        // The button was enabled when the dialog opened and nothing has told it otherwise, so only
        // a check made at the click can stop the action.
        EXPECT_TRUE(f.SpeedButton6->isEnabled());
        exec("UPDATE KARVO_PEC.ACERTO SET ENCERRADO = 1 WHERE ID_ACERTO = :I", {{"I", id}});
        expect().expect(ui::Prompt::Box, QString::fromUtf8("Atenção! Acerto já foi encerrado. Por favor, verifique!"),
                        IDOK);
        clica(f.SpeedButton6);
        // The demo settlement has one lot, and it must still be linked after the refusal.
        EXPECT_EQ(lotes(id).size(), 1) << "nothing removed";
    });
}

// Closed by another session while the dialog is open.
TEST_F(ItemDetalheTest, ActionsStopWhenAnotherSessionClosedTheSettlement) {
    Cabecalho& c = cabecalho(1, 1);
    // A second session on the same database: the dialog's dataset goes on holding ENCERRADO 0, so
    // the refusal has to come from reading the stored row again.
    auto outra = session->openSibling();
    abre(false, [&](TF_ItemFaturamentoDetalhe& f) {
        const QVariant id = c.Q_Acerto->FieldByName("ID_ACERTO")->Value();
        outra->execute("UPDATE KARVO_PEC.ACERTO SET ENCERRADO = 1 WHERE ID_ACERTO = :I", {{"I", id}});
        expect().expect(ui::Prompt::Box, QString::fromUtf8("Atenção! Acerto já foi encerrado. Por favor, verifique!"),
                        IDOK);
        clica(f.SpeedButton6);
        EXPECT_EQ(lotes(id).size(), 1) << "nothing removed";
    });
}

// Goes through the whole removal: the last lot takes the occurrences with it at once, while the
// settlement itself goes only when the dialog closes.
TEST_F(ItemDetalheTest, RemovingTheLastLotAndClosingDeletesTheSettlement) {
    Cabecalho& c = cabecalho(1, 1);
    QVariant id;
    abre(false, [&](TF_ItemFaturamentoDetalhe& f) {
        id = c.Q_Acerto->FieldByName("ID_ACERTO")->Value();
        // Gives the settlement an occurrence, so that the later count of 0 shows a deletion and
        // not a table that was empty from the start.
        exec(
            "INSERT INTO KARVO_PEC.OCORRENCIA_ACERTO (ID_OCORRENCIA_ACERTO, ID_ACERTO, CODIGO_OCORRENCIA, DATA, VALOR) "
            "SELECT 990, :I, MIN(CODIGO_OCORRENCIA), SYSDATE, 10 FROM KARVO_PEC.OCORRENCIA",
            {{"I", id}});
        ASSERT_EQ(f.Q_LotesAbatidos->RecordCount(), 1);
        clica(f.SpeedButton6);
        EXPECT_TRUE(f.Q_LotesAbatidos->IsEmpty());
        EXPECT_TRUE(f.LinhasTotais.first().second->isHidden()) << "no lots, no totals";
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO_PEC.OCORRENCIA_ACERTO WHERE ID_ACERTO = :I", {{"I", id}}).toInt(),
                  0);
        // The lot itself is kept: only its link to the settlement goes, and INTEGRAL reads 1
        // afterwards.
        EXPECT_EQ(scalar("SELECT INTEGRAL FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 1").toInt(), 1);
    });
    // Null for the key means that there is no such row. The id was saved in the lambda because the
    // dataset can no longer supply it.
    EXPECT_TRUE(acerto("ID_ACERTO", id).isNull()) << "the settlement had a lot and has none";
}

// A natural person's and a legal person's settlement of the demo: the dialog
// fits a screen 1000 pixels high with its frame, the lower grid keeps some
// rows, and the window can still grow.
TEST_F(ItemDetalheTest, DialogFitsAScreenAThousandPixelsHigh) {
    const int pj = scalar("SELECT ID_ORDEM_COMPRA_GADO FROM KARVO_PEC.ACERTO WHERE ACERTO_PESSOA_JURIDICA = 1").toInt();
    // Order 1 shows the natural person's layout, the other one the layout with GroupBox_NotasPJ,
    // which needs more height.
    for (int oc : {1, pj}) {
        SCOPED_TRACE(oc);
        cabecalho(oc, 1);
        abre(false, [&](TF_ItemFaturamentoDetalhe& f) {
            QCoreApplication::sendPostedEvents();  // the layout after what the showing hid and showed
            EXPECT_EQ(f.GroupBox_NotasPJ->isHidden(), oc == 1);
            // Leaves 60 of the 1000 pixels for the window's frame.
            EXPECT_LE(f.height(), 940);
            EXPECT_GE(f.PageControl2->height(), 120);
            // The present height lies between the two limits and below the upper one, so the
            // window is not fixed at the size it opened with.
            EXPECT_LE(f.minimumHeight(), f.height());
            EXPECT_GT(f.maximumHeight(), f.height());
        });
        cab->Free();
        cab = nullptr;
    }
}

// The rancher's and the ranch's names come from the look-ups: read-only, out
// of the tab order, in the read-only colour. Money in the grids shows two
// decimals and thousands separators.
TEST_F(ItemDetalheTest, NamesReadOnlyAndGridMoneyInTwoDecimals) {
    const QVariant id = scalar("SELECT MIN(ID_ACERTO) FROM KARVO_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 1");
    // 1234.5 tests both halves of the format: it needs a thousands separator and a second decimal,
    // giving 1.234,50. Inserted before the dialog opens so that the grid loads it.
    exec(
        "INSERT INTO KARVO_PEC.OCORRENCIA_ACERTO (ID_OCORRENCIA_ACERTO, ID_ACERTO, CODIGO_OCORRENCIA, DATA, VALOR) "
        "VALUES (9901, :I, 1, TRUNC(SYSDATE), 1234.5)",
        {{"I", id}});
    cabecalho(1, 1);
    abre(false, [&](TF_ItemFaturamentoDetalhe& f) {
        for (TDBEdit* nome : {f.DBEdit4, f.DBEdit5}) {
            SCOPED_TRACE(nome->objectName().toStdString());
            // An empty name would pass the other checks without showing that the field is
            // connected.
            EXPECT_FALSE(nome->Field()->AsString().isEmpty());
            EXPECT_TRUE(nome->isReadOnly());
            EXPECT_FALSE(nome->TabStop());
            EXPECT_EQ(nome->Color(), clBtnFace);
        }
        const QLocale br(QLocale::Portuguese, QLocale::Brazil);
        for (auto [grade, campo] :
             {std::pair<TDBGrid*, QString>{f.cxGrid2, "VALOR_TOTAL"}, {f.DBGrid_Ocorrencias, "VALOR"}}) {
            SCOPED_TRACE(grade->objectName().toStdString());
            ASSERT_GT(grade->RowCount(), 0);
            int linha = 0;
            // Finds the row with the largest value, because a smaller one might have no thousands
            // separator to check.
            for (int r = 0; r < grade->RowCount(); ++r)
                if (grade->RowValue(r, campo).toDouble() > grade->RowValue(linha, campo).toDouble()) linha = r;
            const double valor = grade->RowValue(linha, campo).toDouble();
            ASSERT_GE(valor, 1000.0) << "a value with thousands";
            int coluna = -1;
            // Looks the column up by its field, so rearranging the grid does not break the test;
            // -1 means the field has no column.
            for (int i = 0; i < grade->Columns.Count(); ++i)
                if (grade->Columns[i]->FieldName() == campo) coluna = i;
            ASSERT_GE(coluna, 0);
            // Compares the text the grid displays, not the number behind it, with the same value
            // in Brazilian format.
            EXPECT_EQ(grade->model()->index(linha, coluna).data().toString(), br.toString(valor, 'f', 2));
        }
    });
}

TEST_F(ItemDetalheTest, RedondaRoundsHalvesToTheEvenNeighbour) {
    // 0.125 is 12.5 hundredths and goes down to the even 12, while 0.375 is 37.5 and goes up to
    // 38; the negative mirrors the positive. 2.675 has no exact binary form and is stored slightly
    // below the half, yet it must count as one and give 2.68. 1.0049 is no half and simply rounds
    // down.
    for (auto [v, r] : {std::pair{0.125, 0.12}, {0.375, 0.38}, {2.675, 2.68}, {-0.125, -0.12}, {1.0049, 1.0}})
        EXPECT_DOUBLE_EQ(TF_ItemFaturamentoDetalhe::Redonda(v, 2), r) << v;
}

}  // namespace
