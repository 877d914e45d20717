// The receiving link of an order on the demo: linking a receiving order that
// no order has linked and undoing it through the database's routines, the
// search offering only unlinked receiving orders, an empty id, a routine's
// refusal keeping the caption, the lock once a lot is released for billing,
// the cattle received per species, and the rancher and property of the
// receiving.

#include "tests/purchase/ordem_demo.h"

#include "purchase/orders/receiving/propriedade_recebimento.h"
#include "purchase/orders/receiving/vinculo_recebimento.h"

#include "framework/search/pesquisa_global5.h"

#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/guard.h>

namespace {

using purchase_test::OrdemDemo;

void clica(TSpeedButton* b) {
    ui::guarded(b, [b] { b->Click(); });
}

class VinculoRecebimento : public OrdemDemo {
protected:
    int ordemObs(const char* inicio) {
        return conta("SELECT ID_ORDEM_COMPRA_GADO FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE OBSERVACAO LIKE :O",
                     {{"O", QString::fromUtf8(inicio) + "%"}});
    }
    int recebimento(const char* procedencia) {
        return conta("SELECT ID_ORDEM_COMPRA_GADO FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE PROCEDENCIA = :P",
                     {{"P", QString::fromUtf8(procedencia)}});
    }
    purchase::VinculoRecebimento& painel() { return *purchase::VinculoRecebimento::de(*detalhe); }
    QVariant vinculo(int ordem) {
        return session->scalar("SELECT ID_ORDEM_RECEBIMENTO FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :O",
                               {{"O", ordem}});
    }
    QString legenda() { return painel().b_vincularOrdemRecebimento->Caption(); }
};

TEST_F(VinculoRecebimento, LinkAndUnlinkAReceivingOrder) {
    const int id = ordemObs("Dois lotes");
    const int rec = recebimento("Confinamento Recanto do Vale");
    auto& d = mostra(1, id);
    ASSERT_FALSE(d.pnlOrdemRecebimento->isHidden());
    EXPECT_EQ(legenda(), "Vincular Recebimento");
    EXPECT_TRUE(painel().b_vincularOrdemRecebimento->isEnabled());
    // The search offers the receiving orders no order has linked, named by origin or owner.
    QStringList oferecidas;
    script->expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& s) {
        for (s.Query->First(); !s.Query->Eof(); s.Query->Next()) oferecidas << s.Query->Fields(1)->AsString();
        EXPECT_TRUE(s.Query->Locate(QString::fromUtf8("Código"), rec));
        s.B_OK->Click();
    });
    clica(painel().bPesquisaOrdemRecebimento);
    EXPECT_EQ(oferecidas.size(), 2);
    EXPECT_TRUE(oferecidas.contains(QString::fromUtf8("Confinamento Recanto do Vale")));
    EXPECT_EQ(d.MainTable->FieldByName("PROCEDENCIA_ORDEM_RECEBIMENTO")->AsString(),
              QString::fromUtf8("Confinamento Recanto do Vale"));
    clica(painel().b_vincularOrdemRecebimento);
    EXPECT_EQ(vinculo(id).toInt(), rec);
    EXPECT_EQ(legenda(), QString::fromUtf8("Desfazer Vínculo"));
    // Linked elsewhere it is no longer offered.
    const int outra = ordemObs("Escala incompleta");
    try {
        session->execute("BEGIN karvo_pec.pkg_ordem_compra_gado.vincular_ordem_recebimento(:O, :R); END;",
                         {{"O", outra}, {"R", rec}});
        ADD_FAILURE() << "linked twice";
    } catch (const hostdb::Error& e) {
        EXPECT_TRUE(e.message().contains(QString::fromUtf8("já está vinculada à Ordem de Compra %1").arg(id)))
            << e.message().toStdString();
    }
    // The unlink empties the link, the typed id and the origin at once.
    clica(painel().b_vincularOrdemRecebimento);
    EXPECT_TRUE(vinculo(id).isNull());
    EXPECT_EQ(legenda(), "Vincular Recebimento");
    EXPECT_TRUE(d.MainTable->FieldByName("id_ordem_recebimento")->IsNull());
    EXPECT_TRUE(d.MainTable->FieldByName("PROCEDENCIA_ORDEM_RECEBIMENTO")->IsNull());
}

TEST_F(VinculoRecebimento, EmptyIdAndARefusedLink) {
    const int id = ordemObs("Dois lotes");
    auto& d = mostra(1, id);
    script->expect(ui::Prompt::Warning, "Informe a Ordem de Recebimento!");
    clica(painel().b_vincularOrdemRecebimento);
    EXPECT_TRUE(vinculo(id).isNull());
    // A purchase order is no receiving order: the routine refuses, the caption stays.
    d.MainTable->FieldByName("id_ordem_recebimento")->setValue(ordemObs("Escala incompleta"));
    script->expect(ui::Prompt::Error, QString::fromUtf8("Ordem de Recebimento"));
    clica(painel().b_vincularOrdemRecebimento);
    EXPECT_TRUE(vinculo(id).isNull());
    EXPECT_EQ(legenda(), "Vincular Recebimento");
    // An id that names no order leaves the origin text; 0 empties it.
    d.MainTable->FieldByName("PROCEDENCIA_ORDEM_RECEBIMENTO")->setValue("X");
    d.MainTable->FieldByName("id_ordem_recebimento")->setValue(999999);
    painel().DBEditOrdemRecebimentoExit(nullptr);
    EXPECT_EQ(d.MainTable->FieldByName("PROCEDENCIA_ORDEM_RECEBIMENTO")->AsString(), "X");
    d.MainTable->FieldByName("id_ordem_recebimento")->setValue(0);
    painel().DBEditOrdemRecebimentoExit(nullptr);
    EXPECT_TRUE(d.MainTable->FieldByName("PROCEDENCIA_ORDEM_RECEBIMENTO")->IsNull());
}

TEST_F(VinculoRecebimento, AReleasedLotLocksThePanel) {
    const int id = ordemObs("Dois lotes");
    mostra(1, id);
    // Released at another workstation meanwhile: the click warns and changes nothing.
    session->execute("UPDATE KARVO_PEC.LOTE_ABATE SET DATA_LIBERACAO_FAT = SYSDATE WHERE ID_ORDEM_COMPRA_GADO = :O "
                     "AND NUMERO_LOTE = 1",
                     {{"O", id}});
    detalhe->MainTable->FieldByName("id_ordem_recebimento")->setValue(recebimento("Confinamento Recanto do Vale"));
    script->expect(ui::Prompt::Warning, "Operação não permitida! Ordem de Compra Liberada para Faturamento!");
    clica(painel().b_vincularOrdemRecebimento);
    EXPECT_TRUE(vinculo(id).isNull());
    EXPECT_FALSE(painel().b_vincularOrdemRecebimento->isEnabled());
    EXPECT_FALSE(painel().DBEditOrdemRecebimento->isEnabled());
    EXPECT_FALSE(painel().bPesquisaOrdemRecebimento->isEnabled());
}

TEST_F(VinculoRecebimento, CattleReceivedPerSpecies) {
    const int id = ordemObs("Escala incompleta");
    auto& d = mostra(1, id);
    d.PageControl2->setActivePage(d.TabSheet9);
    d.PageControl2Change(&d);
    ASSERT_FALSE(d.Q_Recebimento->IsEmpty());
    TQuery* g = painel().Q_GadoRecebido;
    ASSERT_EQ(g->RecordCount(), 2);
    EXPECT_EQ(g->FieldByName(QString::fromUtf8("Espécie do Gado"))->AsString(), "Boi");
    EXPECT_EQ(g->FieldByName("Quantidade")->AsInteger(), 7);
}

}  // namespace

namespace {

class PropriedadeRecebimento : public VinculoRecebimento {
protected:
    purchase::PropriedadeRecebimento& aba() { return *purchase::PropriedadeRecebimento::de(*detalhe); }
    void poe(const char* campo, const QVariant& v) {
        detalhe->MainTable->FieldByName(QString::fromUtf8(campo))->setValue(v);
    }
    QString texto(const char* campo) { return detalhe->MainTable->FieldByName(QString::fromUtf8(campo))->AsString(); }
};

TEST_F(PropriedadeRecebimento, RancherAndPropertyOfTheReceiving) {
    mostra(1, ordemObs("Dois lotes"));
    // A code that names no entity is an inactive rancher.
    poe("CODIGO_ENTIDADE_RECEB", 987654);
    script->expect(ui::Prompt::Error, "Atenção! Esse Pecuarista encontra-se inativado no Sistema.");
    ui::guarded([&] { aba().edtPecuaristaRecebExit(nullptr); });
    poe("CODIGO_ENTIDADE_RECEB", 1002);
    aba().edtPecuaristaRecebExit(nullptr);
    EXPECT_FALSE(texto("NOME_ENTIDADE_RECEB").isEmpty());
    const QVariant entidade = detalhe->MainTable->FieldByName("ID_ENTIDADE_PROPRIETARIO_RECEB")->Value();
    EXPECT_EQ(entidade.toInt(), conta("SELECT ID_ENTIDADE FROM KARVO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = 1002"));
    // The property must be the rancher's; a blocked one is refused with its reason.
    const int santaRita = conta("SELECT ID_PROPRIEDADE_RURAL FROM KARVO_PEC.PROPRIEDADE_RURAL WHERE DESCRICAO = 'Fazenda Santa Rita'");
    poe("ID_PROPRIEDADE_RURAL_RECEB", santaRita);
    aba().edtPropriedadeRecebExit(nullptr);
    EXPECT_EQ(texto("DESC_PROPRIEDADE_RECEBIMENTO"), "Fazenda Santa Rita");
    session->execute("INSERT INTO KARVO_PEC.HISTORICO_BLOQUEIO_PROPRIEDADE (ID_HISTORICO_BLOQUEIO, ID_PROPRIEDADE_RURAL, DATA, "
                     "TIPO, SITUACAO_APROVACAO, MOTIVO) VALUES (9001, :P, SYSDATE, 'B', 'P', 'Embargo ambiental')",
                     {{"P", santaRita}});
    poe("DESC_PROPRIEDADE_RECEBIMENTO", QVariant());
    script->expect(ui::Prompt::Box, QString::fromUtf8("Atenção! Propriedade Rural Bloqueada!"));
    aba().edtPropriedadeRecebExit(nullptr);
    EXPECT_TRUE(script->seen().last().text.endsWith("Motivo: Embargo ambiental"));
    EXPECT_EQ(texto("DESC_PROPRIEDADE_RECEBIMENTO"), "");
    poe("ID_PROPRIEDADE_RURAL_RECEB", conta("SELECT ID_PROPRIEDADE_RURAL FROM KARVO_PEC.PROPRIEDADE_RURAL WHERE DESCRICAO = 'Fazenda Boa Vista'"));
    script->expect(ui::Prompt::Warning, "não pertence a este produtor");
    aba().edtPropriedadeRecebExit(nullptr);
    // Without a rancher there is no property search.
    poe("CODIGO_ENTIDADE_RECEB", QVariant());
    aba().edtPecuaristaRecebExit(nullptr);
    EXPECT_TRUE(detalhe->MainTable->FieldByName("ID_ENTIDADE_PROPRIETARIO_RECEB")->IsNull());
    script->expect(ui::Prompt::Warning, "Informe o pecuarista!!");
    clica(aba().btnPropriedadeReceb);
}

}  // namespace
