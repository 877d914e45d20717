#include "purchase/orders/weighings/lote_abate_quantidade_mortos.h"

#include "purchase/orders/weighings/reclassificacao.h"

#include "framework/forms/layout_helpers.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/dbcontrols.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>

namespace {

double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// The lot's counts, and the weights and weighings the closing checks them
// against (the company's typifications of animals dead in transit and in
// quarantine).
const char* kLote = R"(SELECT /*PRG# 3362*/ X.*, X.PESO_MORTOS_VIAGEM + X.PESO_MORTOS_SEQUESTRO PESO_TOTAL_MORTOS
  FROM (SELECT L.ID_LOTE_ABATE, NVL(L.QTDE_MORTOS_VIAGEM, 0) QTDE_MORTOS_VIAGEM,
       NVL(L.QTDE_MORTOS_SEQUESTRO, 0) QTDE_MORTOS_SEQUESTRO,
       NVL(L.QTDE_MORTOS_VIAGEM, 0) + NVL(L.QTDE_MORTOS_SEQUESTRO, 0) TOTAL_MORTOS,
       (SELECT NVL(SUM(NVL(C.PESO1, 0) + NVL(C.PESO2, 0)), 0) FROM KARVO_PEC.CARCACA_PESAGEM C
         WHERE C.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND C.ID_TIPIFICACAO_GADO = P.TIPIFICACAO_MORTOS) PESO_MORTOS_VIAGEM,
       (SELECT NVL(SUM(NVL(C.PESO1, 0) + NVL(C.PESO2, 0)), 0) FROM KARVO_PEC.CARCACA_PESAGEM C
         WHERE C.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND C.ID_TIPIFICACAO_GADO = P.TIPIFICACAO_SEQUESTRO) PESO_MORTOS_SEQUESTRO,
       P.CODIGO_EMPRESA,
       (SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM C WHERE C.ID_LOTE_ABATE = L.ID_LOTE_ABATE) QTDE_PESADAS
  FROM KARVO_PEC.LOTE_ABATE L
  LEFT JOIN KARVO_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = :CODIGO_EMPRESA
 WHERE L.ID_LOTE_ABATE = :ID_LOTE_ABATE) X)";

}  // namespace

TF_LoteAbateQuantidadeMortos::TF_LoteAbateQuantidadeMortos(QWidget* owner) : TF_DetailGrid5(owner) {
    setObjectName("F_LoteAbateQuantidadeMortos");
    setCaption(QString::fromUtf8("Quantidade Animais Mortos Lote"));
    Q_Lote = new TQuery(this);
    Q_Lote->setObjectName("Q_Lote");
    Q_Lote->setDatabaseName("Data_Base");
    Q_Lote->SQL().setText(QString::fromUtf8(kLote));
    Q_Lote->setCachedUpdates(true);
    Q_Lote->OnUpdateRecord = [](TDataSet* d, TUpdateKind, TUpdateAction& acao) {
        TDatabase::FindDatabase("Data_Base")
            ->Handle()
            ->execute("UPDATE KARVO_PEC.LOTE_ABATE SET QTDE_MORTOS_VIAGEM = :V, QTDE_MORTOS_SEQUESTRO = :S "
                      "WHERE ID_LOTE_ABATE = :L",
                      {{"V", d->FieldByName("QTDE_MORTOS_VIAGEM")->Value()},
                       {"S", d->FieldByName("QTDE_MORTOS_SEQUESTRO")->Value()},
                       {"L", d->FieldByName("ID_LOTE_ABATE")->Value()}});
        acao = uaApplied;
    };
    Q_Lote->BeforePost = [this](TDataSet* d) { MainTableBeforePost(d); };
    B_Novo->setVisible(false);
    auto* ds = new TDataSource(this);
    ds->setDataSet(Q_Lote);

    auto* corpo = new QWidget(this);
    auto* h = new QHBoxLayout(corpo);
    auto grupo = [&](const char* nome, const char* titulo) {
        auto* g = new QGroupBox(QString::fromUtf8(titulo), corpo);
        g->setObjectName(nome);
        h->addWidget(g);
        return new QGridLayout(g);
    };
    auto campo = [&](QGridLayout* g, int linha, TDBEdit*& e, const char* nome, const char* titulo, const char* f,
                     bool leitura) {
        g->addWidget(fw::label(corpo, (QByteArray("Label_") + nome).constData(), titulo), linha, 0);
        e = new TDBEdit(corpo);
        e->setObjectName(nome);
        e->setDataSource(ds);
        e->setDataField(QString::fromUtf8(f));
        e->setReadOnly(leitura);
        e->setMaximumWidth(110);
        g->addWidget(e, linha, 1);
    };
    QGridLayout* q = grupo("GroupBoxQuantidade", "Quantidade Animais");
    campo(q, 0, DBEdit9, "DBEdit9", "Mortos Viagem", "QTDE_MORTOS_VIAGEM", false);
    campo(q, 1, DBEdit10, "DBEdit10", "Mortos Sequestro", "QTDE_MORTOS_SEQUESTRO", false);
    campo(q, 2, DBEditTotalMortos, "DBEditTotalMortos", "Total Mortos", "TOTAL_MORTOS", true);
    QGridLayout* p = grupo("GroupBoxPeso", "Peso");
    campo(p, 0, DBEditPesoViagem, "DBEditPesoViagem", "Mortos Viagem", "PESO_MORTOS_VIAGEM", true);
    campo(p, 1, DBEditPesoSequestro, "DBEditPesoSequestro", "Mortos Sequestro", "PESO_MORTOS_SEQUESTRO", true);
    campo(p, 2, DBEditPesoTotal, "DBEditPesoTotal", "Total Mortos", "PESO_TOTAL_MORTOS", true);
    DBEdit9->OnExit = [this](QObject* s) { DBEdit9Exit(s); };
    DBEdit10->OnExit = [this](QObject* s) { DBEdit9Exit(s); };
    fw::layoutOf(this)->addWidget(corpo, 1);
    resize(520, 200);
}

void TF_LoteAbateQuantidadeMortos::abre(const QVariant& idLoteAbate, const QVariant& empresa) {
    Q_Lote->Close();
    Q_Lote->ParamByName("ID_LOTE_ABATE")->setValue(idLoteAbate);
    Q_Lote->ParamByName("CODIGO_EMPRESA")->setValue(empresa);
    Q_Lote->Open();
    for (const char* f : {"PESO_MORTOS_VIAGEM", "PESO_MORTOS_SEQUESTRO", "PESO_TOTAL_MORTOS"})
        Q_Lote->FieldByName(f)->setDisplayFormat("##,###,##0.00");
}

void TF_LoteAbateQuantidadeMortos::FormShow(QObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    vConfirmado = false;
    DBEdit10->setFocus();
}

void TF_LoteAbateQuantidadeMortos::DBEdit9Exit(QObject*) {
    if (Q_Lote->State() != dsEdit) return;
    Q_Lote->FieldByName("TOTAL_MORTOS")
        ->setValue(num(Q_Lote->FieldByName("QTDE_MORTOS_VIAGEM")->Value()) +
                   num(Q_Lote->FieldByName("QTDE_MORTOS_SEQUESTRO")->Value()));
}

void TF_LoteAbateQuantidadeMortos::MainTableBeforePost(TDataSet* d) {
    vConfirmado = true;
    auto f = [d](const char* c) { return d->FieldByName(QString::fromUtf8(c))->Value(); };
    DBEdit9Exit(DBEdit9);
    const QString erro = purchase::validaMortos(*TDatabase::FindDatabase("Data_Base")->Handle(), f("ID_LOTE_ABATE"),
                                                f("CODIGO_EMPRESA"), int(num(f("QTDE_MORTOS_VIAGEM"))),
                                                int(num(f("QTDE_MORTOS_SEQUESTRO"))), int(num(f("QTDE_PESADAS"))));
    if (!erro.isEmpty()) {
        vConfirmado = false;
        MessageDlg(erro, mtWarning, mbOK);
        Abort();
    }
}
