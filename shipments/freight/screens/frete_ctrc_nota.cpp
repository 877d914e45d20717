/*
 * Edits one transported fiscal note of a freight bill in the owner's dataset, which all bound
 * controls reach through DS_FreteCTRCNota. MODELO_NF decides between the panel with typed values
 * and the NFe panel; inside the latter, NOTA_FISCAL_PROPRIA decides between looking up an outgoing
 * note and typing the access key. MostraPaineis applies both choices when the form is shown, and
 * the click handlers apply them again later. Choosing an outgoing note fills its key and number
 * first, then takes the access key from the stored invoice with that number.
 */
#include "shipments/freight/screens/frete_ctrc_nota.h"

#include "shipments/freight/screens/fretes_ctrc_detalhe.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/layout_helpers.h"
#include "framework/forms/list_screen.h"
#include "framework/search/dialogos_globais.h"
#include "framework/search/pesquisa_global2.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>

#include <QGridLayout>
#include <QLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
// Dereferenced on each call without a check, so the data module and its database handle must exist
// before a handler queries.
hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }
}  // namespace

TF_Frete_CTRC_Nota::TF_Frete_CTRC_Nota(QWidget* owner) : TF_DetailGrid2(owner) {
    setObjectName("F_Frete_CTRC_Nota");
    setCaption("Frete CTRC - Notas Fiscais Transportadas");
    DS_FreteCTRCNota = new TDataSource(this);
    DS_FreteCTRCNota->setObjectName("DS_FreteCTRCNota");
    // With an owner of another type the source stays without a dataset; the handlers that read it
    // test for that and return.
    if (auto* d = qobject_cast<TF_Fretes_CTRC_Detalhe*>(owner)) DS_FreteCTRCNota->setDataSet(d->Q_FreteCTRCNota);
    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(8, 6, 8, 6);
    RG_Especie = new TDBRadioGroup(this, "  Espécie  ");
    RG_Especie->setObjectName("RG_Especie");
    RG_Especie->setItems({"NFe", "NF Modelo 1A"});
    // Stored values pair with the items by position: "NFe" writes 55, "NF Modelo 1A" writes 1A.
    // MostraPaineis compares against the text 1A, so a change here must be made there too.
    RG_Especie->setValues({"55", "1A"});
    RG_Especie->setDataSource(DS_FreteCTRCNota);
    RG_Especie->setDataField("MODELO_NF");
    corpo->addWidget(RG_Especie);
    // Puts a label at column c and its bound edit at c + 1, so pairs on a row start at 0 and 2:
    // "Documento" at (1, 2) has its edit at (1, 3). The column name also forms both object names.
    auto edita = [this](QWidget* pai, QGridLayout* g, int l, int c, const char* rotulo, const char* coluna,
                        int largura) {
        g->addWidget(fw::label(pai, (QByteArray("Label_") + coluna).constData(), rotulo), l, c);
        TDBEdit* e = fw::dbEdit(pai, (QByteArray("DBEdit_") + coluna).constData(), DS_FreteCTRCNota, coluna, largura);
        g->addWidget(e, l, c + 1);
        return e;
    };
    Panel_1A = new TPanel(this);
    Panel_1A->setObjectName("Panel_1A");
    Panel_1A->setBevelOuter(bvNone);
    {
        auto* g = new QGridLayout(Panel_1A);
        g->addWidget(fw::label(Panel_1A, "Label_DataEmissao", "Data Emissão"), 0, 0);
        auto* data = new TDBDateEdit(Panel_1A);
        data->setObjectName("DBDateEdit_Emissao");
        data->setDataSource(DS_FreteCTRCNota);
        data->setDataField("DATA_EMISSAO");
        g->addWidget(data, 0, 1);
        edita(Panel_1A, g, 0, 2, "CFOP", "CODIGO_NATUREZA_OPERACAO", 70);
        edita(Panel_1A, g, 1, 0, "Série", "SERIE", 50);
        edita(Panel_1A, g, 1, 2, "Documento", "NUMERO_DOCUMENTO", 90);
        edita(Panel_1A, g, 2, 0, "BC Cálculo ICMS", "BASE_CALCULO_ICMS", 100);
        edita(Panel_1A, g, 2, 2, "ICMS", "VALOR_ICMS", 100);
        edita(Panel_1A, g, 3, 0, "BC Cálculo ICMS ST", "BASE_CALCULO_ICMS_ST", 100);
        edita(Panel_1A, g, 3, 2, "ICMS ST", "VALOR_ICMS_ST", 100);
        edita(Panel_1A, g, 4, 0, "Total Produtos", "VALOR_PRODUTOS", 100);
        edita(Panel_1A, g, 4, 2, "Total NF", "VALOR_TOTAL_NF", 100);
    }
    corpo->addWidget(Panel_1A);
    Panel_NFe = new TPanel(this);
    Panel_NFe->setObjectName("Panel_NFe");
    Panel_NFe->setBevelOuter(bvNone);
    {
        auto* v = new QVBoxLayout(Panel_NFe);
        CB_Propria = new TDBCheckBox(Panel_NFe, QString::fromUtf8("Nota Fiscal Própria"));
        CB_Propria->setObjectName("CB_Propria");
        CB_Propria->setDataSource(DS_FreteCTRCNota);
        CB_Propria->setDataField("NOTA_FISCAL_PROPRIA");
        // These must stay numeric, with 1 for checked, because MostraPaineis reads the field as an
        // integer and compares it with 1.
        CB_Propria->ValueChecked = "1";
        CB_Propria->ValueUnchecked = "0";
        v->addWidget(CB_Propria);
        Panel_Propria = new TPanel(Panel_NFe);
        Panel_Propria->setObjectName("Panel_Propria");
        Panel_Propria->setBevelOuter(bvNone);
        auto* h = new QHBoxLayout(Panel_Propria);
        h->addWidget(fw::label(Panel_Propria, "Label_NotaSaida", "Nota Saída"));
        // Bound to the same NUMERO_DOCUMENTO as the edit in Panel_1A; the two panels are
        // alternatives, so just one of the edits shows at a time.
        DBEdit_NotaSaida = fw::dbEdit(Panel_Propria, "DBEdit_NotaSaida", DS_FreteCTRCNota, "NUMERO_DOCUMENTO", 90);
        h->addWidget(DBEdit_NotaSaida);
        b_nota_saida = new TSpeedButton(Panel_Propria, "...");
        b_nota_saida->setObjectName("b_nota_saida");
        b_nota_saida->setFixedWidth(22);
        h->addWidget(b_nota_saida);
        // Not bound to a field: NotaSaidaExit sets the caption and EspecieChange empties it.
        Lb_Chave = fw::label(Panel_Propria, "Lb_Chave", "");
        h->addWidget(Lb_Chave, 1);
        v->addWidget(Panel_Propria);
        Panel_Terceiros = new TPanel(Panel_NFe);
        Panel_Terceiros->setObjectName("Panel_Terceiros");
        Panel_Terceiros->setBevelOuter(bvNone);
        auto* t = new QHBoxLayout(Panel_Terceiros);
        t->addWidget(fw::label(Panel_Terceiros, "Label_Chave", "Chave Acesso NFe"));
        DBEdit_Chave = fw::dbEdit(Panel_Terceiros, "DBEdit_Chave", DS_FreteCTRCNota, "CHAVE_ACESSO_NFE", 330);
        t->addWidget(DBEdit_Chave, 1);
        v->addWidget(Panel_Terceiros);
    }
    corpo->addWidget(Panel_NFe);
    corpo->addStretch(1);
    fw::layoutOf(this)->addLayout(corpo, 1);
    // Handlers are attached once every panel and label exists, since they use controls from
    // different panels.
    RG_Especie->OnClick = [this](QObject*) { EspecieChange(); };
    CB_Propria->OnClick = [this](QObject*) { PropriaClick(); };
    DBEdit_NotaSaida->OnExit = [this](QObject*) { NotaSaidaExit(); };
    b_nota_saida->OnClick = [this](QObject*) { PesquisaNotaSaida(); };
    DBEdit_NotaSaida->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) PesquisaNotaSaida();
    };
    resize(560, 300);
}

// Any model other than 1A, an empty one included, shows the NFe panel. Panel_Propria and
// Panel_Terceiros are its children, so their setting has no visible effect while 1A is chosen.
void TF_Frete_CTRC_Nota::MostraPaineis() {
    TDataSet* d = DS_FreteCTRCNota->DataSet();
    if (!d || !d->Active()) return;
    const bool modelo1A = d->FieldByName("MODELO_NF")->AsString() == u"1A";
    Panel_1A->setVisible(modelo1A);
    Panel_NFe->setVisible(!modelo1A);
    const bool propria = d->FieldByName("NOTA_FISCAL_PROPRIA")->AsInteger() == 1;
    Panel_Propria->setVisible(propria);
    Panel_Terceiros->setVisible(!propria);
    // Recomputes the layout's minimum size for the panels now showing; with the old, larger
    // minimum still in force, the resize to 200 could be held back.
    if (layout()) layout()->activate();
    resize(width(), modelo1A ? 300 : 200);
}

void TF_Frete_CTRC_Nota::FormShow(QObject* Sender) {
    TF_DetailGrid2::FormShow(Sender);
    MostraPaineis();
}

// Needs MODELO_NF to hold the new choice already, since MostraPaineis reads the field and not the
// radio group. Outside edit or insert it returns, so browsing a stored note never clears it.
void TF_Frete_CTRC_Nota::EspecieChange() {
    TDataSet* d = DS_FreteCTRCNota->DataSet();
    if (!d || (d->State() != dsEdit && d->State() != dsInsert)) return;
    MostraPaineis();
    // Covers the fields of both models, so going from 1A to 55 leaves no series or totals behind
    // from the hidden panel. MODELO_NF and NOTA_FISCAL_PROPRIA are kept.
    for (const char* c : {"DATA_EMISSAO", "CODIGO_NATUREZA_OPERACAO", "NUMERO_DOCUMENTO", "SEQUENCIAL_NOTA_SAIDA",
                          "CHAVE_ACESSO_NFE", "SERIE", "BASE_CALCULO_ICMS", "VALOR_ICMS", "BASE_CALCULO_ICMS_ST",
                          "VALOR_ICMS_ST", "VALOR_PRODUTOS", "VALOR_TOTAL_NF"})
        d->FieldByName(c)->setValue(QVariant());
    Lb_Chave->setCaption(QString());
}

// Reads the box rather than the field, so the panels follow the click whenever the field gets
// written. Only visibility changes; the note's values stay.
void TF_Frete_CTRC_Nota::PropriaClick() {
    const bool propria = CB_Propria->Checked();
    Panel_Propria->setVisible(propria);
    Panel_Terceiros->setVisible(!propria);
}

void TF_Frete_CTRC_Nota::NotaSaidaExit() {
    TDataSet* d = DS_FreteCTRCNota->DataSet();
    if (!d) return;
    const QVariant numero = d->FieldByName("NUMERO_DOCUMENTO")->Value();
    if (numero.isNull()) return;
    // MAX without grouping yields one row even when no invoice matches; its null then becomes an
    // empty caption.
    const QString chave = sessao()
                              .scalar(
                                  "SELECT MAX(CHAVE_ACESSO_NFE) FROM KARVO_NFE.NOTA_FISCAL WHERE NUMERO_DOCUMENTO = :N",
                                  {{"N", numero}})
                              .toString();
    Lb_Chave->setCaption(chave);
    if (TField* f = d->FindField("CHAVE_ACESSO"); f && (d->State() == dsEdit || d->State() == dsInsert))
        f->setValue(chave);
}

void TF_Frete_CTRC_Nota::PesquisaNotaSaida() {
    TDataSet* d = DS_FreteCTRCNota->DataSet();
    if (!d || (d->State() != dsEdit && d->State() != dsInsert)) return;
    // The value handed back must be the "Sequencial" column, because it is stored below as
    // SEQUENCIAL_NOTA_SAIDA and used as the key for the number. The inner join leaves out invoices
    // that have no NOTA_SAIDA row.
    const QVariant v = F_PesquisaGlobal2->Open(
        QString::fromUtf8("SELECT /*PRG #5129*/ NF.NUMERO_DOCUMENTO \"Nota Saida\", NF.SERIE \"Série\", "
                          "NF.DATA_EMISSAO \"Data Emissão\", NF.CHAVE_ACESSO_NFE \"Chave de Acesso\", "
                          "NS.SEQUENCIAL_NOTA_SAIDA \"Sequencial\" FROM KARVO_NFE.NOTA_FISCAL NF "
                          "JOIN KARVO_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL "
                          "WHERE NF.SITUACAO = 'A' OR NF.FORMA_EMISSAO = 2"),
        5, 1, 4, pgWordSearch);
    // Without a choice the note keeps its current key and number.
    if (v.isNull()) return;
    d->FieldByName("SEQUENCIAL_NOTA_SAIDA")->setValue(v);
    // The number is read from NOTA_SAIDA by the chosen key, as the search returns a single value.
    d->FieldByName("NUMERO_DOCUMENTO")
        ->setValue(sessao().scalar("SELECT NOTA_SAIDA FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :S",
                                   {{"S", v}}));
    // Called directly because setting the field from code does not make the edit lose focus, so
    // OnExit would not fire here. It must come after the number is set, which it reads back from
    // the dataset.
    NotaSaidaExit();
}

// The base class handles the close first; the owner's AbreNotas then runs whatever Action the base
// left.
void TF_Frete_CTRC_Nota::FormClose(QObject* Sender, TCloseAction& Action) {
    TF_DetailGrid2::FormClose(Sender, Action);
    if (auto* d = qobject_cast<TF_Fretes_CTRC_Detalhe*>(Owner())) d->AbreNotas();
}
