/*
 * Gathers the data for the freight bill of a set of outgoing notes, has GerarFrete create it and
 * then opens the list of bills. The members notas, empresa, frete and sequencial_romaneio feed
 * FormShow, so they must be filled before the form is shown. FormShow asks whether the company's
 * freight is calculated automatically, fills the weights and values from the shipment or from the
 * notes, and shows the matching group. Codes typed or searched pass through the field exits, which
 * fetch descriptions; dados then packs the controls for GerarFrete. Refusals from the freight
 * routines arrive as RecusaFreteCTRC exceptions and are shown without closing the form.
 */
#include "shipments/freight/screens/gerar_frete.h"

#include "shipments/freight/screens/fretes_ctrc.h"
#include "shipments/freight/screens/pesquisa_frete.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/services.h>

#include <QGridLayout>
#include <QLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

using namespace shipments;

hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }

// Treats null and 0 alike as "not filled in", since a numeric edit can hold either when the user
// leaves it blank.
bool zero(const QVariant& v) { return v.isNull() || v.toDouble() == 0; }

// Shows a refusal by its kind: a warning goes to a message box with its own title, and the others
// to the standard dialog as information or error. Any kind besides Aviso and Informacao is shown
// as an error.
void mostra(const RecusaFreteCTRC& r) {
    if (r.tipo == RecusaFreteCTRC::Aviso)
        Application.MessageBox(r.mensagem, QStringLiteral("Atenção"), MB_ICONWARNING);
    else
        MessageDlg(r.mensagem, r.tipo == RecusaFreteCTRC::Informacao ? mtInformation : mtError, mbOK);
}

// Lists the entities whose type is in the setup of the database user who is logged on, so two
// users may see different lists. DISTINCT is needed because an entity with several matching
// relationships would otherwise appear once for each.
const QString kEntidades = QString::fromUtf8(
    "SELECT DISTINCT /*PRG #6631*/ E.ID_ENTIDADE \"Código\", E.NOME \"Razão Social\", E.CPF_CNPJ \"CPF / CNPJ\" "
    "FROM KARVO_VEN.ENTIDADE E JOIN KARVO_VEN.RELACIONAMENTO_ENTIDADE R ON R.ID_ENTIDADE = E.ID_ENTIDADE "
    "WHERE R.ID_TIPO_ENTIDADE IN (SELECT I.ID_TIPO_ENTIDADE FROM KARVO_VEN.ITEM_SETUP_ENTIDADE I "
    "JOIN KARVO_VEN.SETUP_ENTIDADE S ON S.ID_SETUP_ENTIDADE = I.ID_SETUP_ENTIDADE WHERE S.USERNAME = USER) "
    "ORDER BY 2");

// These numbers also appear in the DECODE of pesquisaPreco and, as item index plus one, in
// cxRadioGroup1, so the three must agree. An unknown type gives an empty text.
QString tipoFrete(int tipo) {
    switch (tipo) {
    case 1:
        return QStringLiteral("CARNE");
    case 2:
        return QStringLiteral("FARINHA");
    case 3:
        return QStringLiteral("SEBO");
    default:
        return QString();
    }
}

}  // namespace

// Creates the manual and the automatic group together, and FormShow hides one of them. The
// controls of the hidden group still exist and hold values, and dados reads from both.
TF_GerarFrete::TF_GerarFrete(QWidget* owner) : TF_Single_Form(owner) {
    setObjectName("F_GerarFrete");
    setCaption("Gerar Frete");
    KeyPreview = true;
    SpeedButton1 = fw::speedButton(ToolBar1, "SpeedButton1", "Gerar Frete", QStyle::SP_DialogApplyButton);

    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(8, 6, 8, 6);
    // The number of decimals tells the kind of field: 0 for codes and counts, which get no display
    // format, 2 for money and 3 for weights. The edits are created on the form and pass to their
    // group box when its layout takes them.
    auto numero = [this](const char* nome, int decimais, int largura) {
        auto* e = new TNumEdit(this);
        e->setObjectName(nome);
        e->setDecimals(decimais);
        if (decimais > 0) e->setDisplayFormat(decimais == 3 ? ",0.000" : ",0.00");
        e->setFixedWidth(largura);
        return e;
    };
    auto busca = [this](const char* nome) {
        auto* b = new TSpeedButton(this, "...");
        b->setObjectName(nome);
        b->setFixedWidth(22);
        return b;
    };
    auto rotulo = [this](const char* nome) { return fw::label(this, nome, ""); };

    GroupBox_Remetente = new TGroupBox(this, "Remetente");
    GroupBox_Remetente->setObjectName("GroupBox_Remetente");
    {
        auto* h = new QHBoxLayout(GroupBox_Remetente);
        h->addWidget(fw::label(GroupBox_Remetente, "Label_Entidade", "Entidade"));
        h->addWidget(NumEdit1 = numero("NumEdit1", 0, 80));
        h->addWidget(b_remetente = busca("b_remetente"));
        h->addWidget(Lb_Remetente = rotulo("Lb_Remetente"), 1);
        h->addWidget(fw::label(GroupBox_Remetente, "Label_UF", "UF"));
        h->addWidget(Lb_UF = rotulo("Lb_UF"));
        Lb_UF->setMinimumWidth(24);
    }
    corpo->addWidget(GroupBox_Remetente);

    GroupBox_Manual = new TGroupBox(this, QString::fromUtf8("Composição do Frete"));
    GroupBox_Manual->setObjectName("GroupBox_Manual");
    {
        auto* g = new QGridLayout(GroupBox_Manual);
        AdrockRadioGroup1 = new TRadioGroup(GroupBox_Manual);
        AdrockRadioGroup1->setObjectName("AdrockRadioGroup1");
        AdrockRadioGroup1->setItems({"Pago", "A Pagar"});
        AdrockRadioGroup1->setColumns(2);
        g->addWidget(AdrockRadioGroup1, 0, 0, 1, 5);
        // Adds one row of the manual group: label in column 0, and in the other four a nested row
        // with the field, its button and up to two descriptions. The first description takes the
        // spare width; without one, a stretch keeps the field at the left.
        auto linha = [&](int l, const char* rotuloNome, const char* texto, QWidget* campo, TSpeedButton* b, TLabel* d1,
                         TLabel* d2 = nullptr) {
            g->addWidget(fw::label(GroupBox_Manual, rotuloNome, texto), l, 0);
            auto* h = new QHBoxLayout;
            h->addWidget(campo);
            if (b) h->addWidget(b);
            if (d1) h->addWidget(d1, 1);
            if (d2) h->addWidget(d2);
            if (!d1 && !d2) h->addStretch(1);
            g->addLayout(h, l, 1, 1, 4);
        };
        linha(1, "Label_Preco", "Preço Frete", NumEdit2 = numero("NumEdit2", 0, 80), b_preco = busca("b_preco"),
              Lb_Preco = rotulo("Lb_Preco"), Lb_TipoFrete = rotulo("Lb_TipoFrete"));
        linha(2, "Label_Valor", "Valor / Tonelada", NumEdit6 = numero("NumEdit6", 2, 110), nullptr, nullptr);
        linha(3, "Label_Natureza", "Natureza Carga", NumEdit3 = numero("NumEdit3", 0, 80),
              b_natureza = busca("b_natureza"), Lb_Natureza = rotulo("Lb_Natureza"));
        linha(4, "Label_PesoNotas", "Peso Notas", NumEdit4 = numero("NumEdit4", 3, 110), nullptr, nullptr);
        linha(5, "Label_QtdeItens", "Qtde Itens", NumEdit7 = numero("NumEdit7", 0, 110), nullptr, nullptr);
        linha(6, "Label_ConsiderarPeso", "Considerar Peso", NumEdit5 = numero("NumEdit5", 3, 110), nullptr, nullptr);
        Edit1 = new TEdit(GroupBox_Manual);
        Edit1->setObjectName("Edit1");
        Edit1->setFixedWidth(80);
        linha(7, "Label_Transportadora", "Transportadora", Edit1, b_transportadora = busca("b_transportadora"),
              Lb_Transportadora = rotulo("Lb_Transportadora"));
        // The note weight and the item count are totals worked out in FormShow, so they can't be
        // edited. NumEdit5 starts with the same weight but stays open, which lets the user have
        // another weight considered.
        NumEdit4->setReadOnly(true);
        NumEdit7->setReadOnly(true);
    }
    corpo->addWidget(GroupBox_Manual);

    GroupBox_Automatico = new TGroupBox(this, QString::fromUtf8("Composição do Frete"));
    GroupBox_Automatico->setObjectName("GroupBox_Automatico");
    {
        auto* g = new QGridLayout(GroupBox_Automatico);
        cxRadioGroup1 = new TRadioGroup(GroupBox_Automatico, "Tipo Frete");
        cxRadioGroup1->setObjectName("cxRadioGroup1");
        cxRadioGroup1->setItems({"Carne", "Farinha", "Sebo"});
        cxRadioGroup1->setColumns(3);
        g->addWidget(cxRadioGroup1, 0, 0, 1, 4);
        g->addWidget(fw::label(GroupBox_Automatico, "Label_NaturezaAutomatico", "Natureza Carga"), 1, 0);
        g->addWidget(NumEdit9 = numero("NumEdit9", 0, 80), 1, 1);
        g->addWidget(b_natureza_automatico = busca("b_natureza_automatico"), 1, 2);
        g->addWidget(Lb_NaturezaAutomatico = rotulo("Lb_NaturezaAutomatico"), 1, 3);
        g->setColumnStretch(3, 1);
    }
    corpo->addWidget(GroupBox_Automatico);

    GroupBox_Observacoes = new TGroupBox(this, QString::fromUtf8("Observações"));
    GroupBox_Observacoes->setObjectName("GroupBox_Observacoes");
    {
        auto* v = new QVBoxLayout(GroupBox_Observacoes);
        Memo1 = new TMemo(GroupBox_Observacoes);
        Memo1->setObjectName("Memo1");
        Memo1->setFixedHeight(96);
        v->addWidget(Memo1);
        auto* h = new QHBoxLayout;
        B_ObservacaoPadrao = new TSpeedButton(GroupBox_Observacoes, QString::fromUtf8("Insere Observação Padrão (F8)"));
        B_ObservacaoPadrao->setObjectName("B_ObservacaoPadrao");
        B_ObservacaoTransporte = new TSpeedButton(GroupBox_Observacoes,
                                                  QString::fromUtf8("Insere Observação de Transporte"));
        B_ObservacaoTransporte->setObjectName("B_ObservacaoTransporte");
        h->addWidget(B_ObservacaoPadrao);
        h->addWidget(B_ObservacaoTransporte);
        h->addStretch(1);
        v->addLayout(h);
    }
    corpo->addWidget(GroupBox_Observacoes);
    fw::layoutOf(this)->addLayout(corpo, 1);

    SpeedButton1->OnClick = [this](QObject* s) { SpeedButton1Click(s); };
    NumEdit1->OnExit = [this](QObject*) { RemetenteExit(); };
    NumEdit2->OnExit = [this](QObject*) { PrecoExit(); };
    NumEdit3->OnExit = [this](QObject*) { NaturezaExit(NumEdit3, Lb_Natureza); };
    NumEdit9->OnExit = [this](QObject*) { NaturezaExit(NumEdit9, Lb_NaturezaAutomatico); };
    Edit1->OnExit = [this](QObject*) { TransportadoraExit(); };
    b_remetente->OnClick = [this](QObject*) { pesquisaRemetente(); };
    b_preco->OnClick = [this](QObject*) { pesquisaPreco(); };
    b_natureza->OnClick = [this](QObject*) { pesquisaNatureza(NumEdit3, Lb_Natureza); };
    b_natureza_automatico->OnClick = [this](QObject*) { pesquisaNatureza(NumEdit9, Lb_NaturezaAutomatico); };
    b_transportadora->OnClick = [this](QObject*) { pesquisaTransportadora(); };
    B_ObservacaoPadrao->OnClick = [this](QObject*) { ObservacaoPadrao(); };
    B_ObservacaoTransporte->OnClick = [this](QObject*) { ObservacaoTransporte(); };
    // Makes a key handler bound to one button. It clicks only an enabled button, so F3 does
    // nothing for a search that has been switched off, as FormShow does with the sender's.
    auto f3 = [](TSpeedButton* b) {
        return [b](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && b->isEnabled()) b->Click();
        };
    };
    NumEdit1->OnKeyDown = f3(b_remetente);
    NumEdit2->OnKeyDown = f3(b_preco);
    NumEdit3->OnKeyDown = f3(b_natureza);
    NumEdit9->OnKeyDown = f3(b_natureza_automatico);
    Edit1->OnKeyDown = f3(b_transportadora);
    resize(640, 536);
}

// Decides between the two modes and loads all starting values. Values written by code do not count
// as typed, so the exits that fetch names are called by hand.
void TF_GerarFrete::FormShow(QObject* Sender) {
    TF_Single_Form::FormShow(Sender);
    hostdb::Session& s = sessao();
    automatico = CalculaFreteAutomatico(s, empresa);
    cxRadioGroup1->setItemIndex(0);
    double peso = 0, itens = 0;
    if (automatico) {
        // The list is cleared before the orders of the current notes go in, and both steps come
        // before LeFreteAutomatico is called.
        LimpaLista(s, 0);
        for (const Nota& n : notas) {
            // Just the item count is taken from each note here; the weight in this mode comes from
            // the shipment's own totals below.
            itens += LePesoNota(s, n.SEQUENCIAL_NOTA_SAIDA).QTDE_ITENS;
            InsereLista(s, 0, n.SEQUENCIAL_PEDIDO);
        }
        const FreteAutomatico f = LeFreteAutomatico(s, sequencial_romaneio);
        NumEdit4->setValue(f.PESO_BRUTO_TOTAL);
        NumEdit5->setValue(f.PESO_BRUTO_TOTAL);
        NumEdit6->setValue(f.VALOR_FRETE_TOTAL);
        // A missing carrier is turned into an empty field, which TransportadoraExit reads as no
        // carrier.
        Edit1->setText(f.SEQUENCIAL_TRANSPORTADORA.isNull() ? QString() : f.SEQUENCIAL_TRANSPORTADORA.toString());
        TransportadoraExit();
        GroupBox_Manual->setVisible(false);
        GroupBox_Automatico->setVisible(true);
        ajustaAltura();
    } else {
        // Without automatic calculation the totals are the sums over the notes: two notes of
        // 1200.5 and 800 put 2000.5 in both weight fields. No notes leave them at 0.
        for (const Nota& n : notas) {
            const PesoNota p = LePesoNota(s, n.SEQUENCIAL_NOTA_SAIDA);
            peso += p.PESO_NOTA;
            itens += p.QTDE_ITENS;
        }
        NumEdit4->setValue(peso);
        NumEdit5->setValue(peso);
        GroupBox_Manual->setVisible(true);
        GroupBox_Automatico->setVisible(false);
        ajustaAltura();
    }
    NumEdit7->setValue(itens);
    // "E" selects the first item, Pago, and any other value the second, A Pagar. dados turns these
    // back into 0 and 1 for quem_paga.
    AdrockRadioGroup1->setItemIndex(frete == u"E" ? 0 : 1);
    // A company with a default sender has it filled in and locked, field and button both, so it
    // can't be changed on this form. Without a default, the user chooses the sender.
    const QVariant remetente = RemetentePadrao(s, empresa);
    if (!remetente.isNull()) {
        NumEdit1->setValue(remetente);
        RemetenteExit();
        NumEdit1->setEnabled(false);
        b_remetente->setEnabled(false);
    }
}

// The dialog takes the height of the group it shows.
void TF_GerarFrete::ajustaAltura() {
    // The visibility of the groups has just changed, and the layout must take this in first;
    // otherwise the minimum height could still be that of the former arrangement.
    if (layout()) layout()->activate();
    resize(width(), minimumSizeHint().height());
}

void TF_GerarFrete::FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) {
    TF_Single_Form::FormKeyDown(Sender, Key, Shift);
    // F8 works while the cursor is in the observation memo and is ignored elsewhere on the form.
    // Setting Key to 0 marks it as used, so nothing else acts on it.
    if (Key == Qt::Key_F8 && Memo1->hasFocus()) {
        ObservacaoPadrao();
        Key = 0;
    }
}

// With no sender code both the name and the state are cleared, so they never belong to a code that
// has been removed.
void TF_GerarFrete::RemetenteExit() {
    if (zero(NumEdit1->Value())) {
        Lb_Remetente->setCaption(QString());
        Lb_UF->setCaption(QString());
        return;
    }
    const Entidade e = LeRemetente(sessao(), NumEdit1->Value());
    Lb_Remetente->setCaption(e.NOME);
    Lb_UF->setCaption(e.UF);
}

// Returns whether the price can be used, which SpeedButton1Click needs before generating. No price
// is allowed: it clears the descriptions, puts the value at 0 and returns true. A price that is
// found fills the place, the freight type and the value.
bool TF_GerarFrete::PrecoExit() {
    if (zero(NumEdit2->Value())) {
        Lb_Preco->setCaption(QString());
        Lb_TipoFrete->setCaption(QString());
        NumEdit6->setValue(0);
        return true;
    }
    // The company is part of the condition, so a price code of another company finds no row and
    // counts as invalid.
    auto q = sessao().prepare(
        "SELECT COMPLEMENTO_CIDADE, TIPO_FRETE, VALOR_FRETE FROM KARVO_PEC.PRECO_FRETE WHERE ID_PRECO_FRETE = :P "
        "AND CODIGO_EMPRESA = :E");
    q->bind("P", NumEdit2->Value());
    q->bind("E", empresa);
    q->execute();
    const bool existe = q->next();
    // A price whose COMPLEMENTO_CIDADE is empty is refused just like a missing one, because that
    // text is the description shown beside the code.
    if (!existe || q->value(0).toString().isEmpty()) {
        MessageDlg(QString::fromUtf8("Código preço frete inválido!"), mtError, mbOK);
        NumEdit2->setFocus();
        return false;
    }
    Lb_Preco->setCaption(q->value(0).toString());
    Lb_TipoFrete->setCaption(tipoFrete(q->value(1).toInt()));
    NumEdit6->setValue(q->value(2));
    return true;
}

// Serves the cargo nature of both groups; the caller passes the field with its own label. An
// unknown code gives an empty description, but the code itself is kept.
void TF_GerarFrete::NaturezaExit(TNumEdit* campo, TLabel* descricao) {
    descricao->setCaption(zero(campo->Value()) ? QString()
                                               : BuscaCampo("KARVO_PEC.NATUREZA_CARGA", "DESCRICAO",
                                                            "ID_NATUREZA_CARGA", QString(), campo->Value())
                                                     .toString());
}

void TF_GerarFrete::TransportadoraExit() {
    const QString codigo = Edit1->Text().trimmed();
    // Reset before the early return, so an emptied or unreadable code doesn't keep the answer of
    // the previous carrier.
    aceitaSubcontrato_ = false;
    bool ok = false;
    const qlonglong n = codigo.toLongLong(&ok);
    // An empty text, "0" and anything that is not a whole number, such as "12a", all mean no
    // carrier. The name is cleared without a message and no lookup is made.
    if (codigo.isEmpty() || codigo == u"0" || !ok) {
        Lb_Transportadora->setCaption(QString());
        return;
    }
    const Transportadora t = LeTransportadora(sessao(), n);
    Lb_Transportadora->setCaption(t.RAZAO_SOCIAL);
    aceitaSubcontrato_ = t.aceita_obs_subcontrato;
}

// Replaces the whole text of the memo. If the routine refuses, the exception comes before setText,
// so what the user had written remains.
void TF_GerarFrete::ObservacaoPadrao() {
    try {
        Memo1->setText(shipments::ObservacaoPadrao(sessao(), empresa));
    } catch (const RecusaFreteCTRC& r) {
        mostra(r);
    }
}

void TF_GerarFrete::ObservacaoTransporte() {
    try {
        // The current memo text goes in as input and the result takes its place. The carrier and
        // the shipment are passed along as well.
        Memo1->setText(shipments::ObservacaoTransporte(sessao(), Memo1->Text(), Edit1->Text(), sequencial_romaneio));
    } catch (const RecusaFreteCTRC& r) {
        mostra(r);
        // The focus goes to the carrier, whose code is one of the inputs, so that the user can
        // correct it and try again.
        Edit1->setFocus();
    }
}

// Packs the controls into the structure that GerarFrete takes. Blank numeric fields turn into 0 in
// the conversions, except the sender, which is passed as it stands.
DadosGeracaoFrete TF_GerarFrete::dados() const {
    DadosGeracaoFrete d;
    d.sequencial_romaneio = sequencial_romaneio;
    d.id_entidade_remetente = NumEdit1->Value();
    d.id_preco_frete = NumEdit2->Value().toLongLong();
    // The cargo nature is the one code with a field in each group, so the mode chosen in FormShow
    // tells which one to read.
    d.id_natureza_carga = (automatico ? NumEdit9 : NumEdit3)->Value().toLongLong();
    // Anything but the first item, including no selection at all, counts as 1.
    d.quem_paga = AdrockRadioGroup1->ItemIndex() == 0 ? 0 : 1;
    d.observacao = Memo1->Text();
    d.transportadora = Edit1->Text();
    d.considerar_peso = NumEdit5->Value().toDouble();
    d.valor_frete = NumEdit6->Value().toDouble();
    d.peso_nota = NumEdit4->Value().toDouble();
    // The radio items count from 0 and the freight types from 1, so Sebo, item 2, is sent as type
    // 3.
    d.tipo_frete = cxRadioGroup1->ItemIndex() + 1;
    return d;
}

// Checks the price, generates the bill, notes the success and shows the list of bills. A refusal
// at either of the first two steps leaves this form open with its data.
void TF_GerarFrete::SpeedButton1Click(QObject*) {
    // A click on the toolbar button may leave the focus in the price field, in which case its exit
    // hasn't run for the code just typed, so the price is checked here.
    if (!PrecoExit()) return;
    QList<QVariant> chaves;
    for (const Nota& n : notas) chaves << n.SEQUENCIAL_NOTA_SAIDA;
    try {
        GerarFrete(sessao(), chaves, dados());
    } catch (const RecusaFreteCTRC& r) {
        mostra(r);
        Edit1->setFocus();
        return;
    }
    // Reached only when GerarFrete has returned without a refusal, so gerado tells whoever opened
    // this form that generation went through.
    gerado = true;
    auto* fretes = TForm::Create<TF_Fretes_CTRC>(this);
    // Frees the list form when the scope ends, also if ShowModal throws. The destructor runs after
    // Close, as libera lives until the end of the method.
    struct Libera {
        TF_Fretes_CTRC* f;
        ~Libera() { f->Free(); }
    } libera{fretes};
    fretes->ShowModal();
    Close();
}

void TF_GerarFrete::pesquisaRemetente() {
    const QVariant v = PesquisaFrete(kEntidades, 1, {}, true);
    // Nothing picked: the current sender and its description stay as they are.
    if (v.isNull()) return;
    NumEdit1->setValue(v);
    RemetenteExit();
}

void TF_GerarFrete::pesquisaPreco() {
    // Offers the prices of the current company alone, the same limit that PrecoExit applies, so a
    // price picked here is found again there. The type names are written out in the SQL with the
    // same numbers as in tipoFrete.
    const QVariant v = PesquisaFrete(
        QString::fromUtf8("SELECT /*PRG #6631*/ ID_PRECO_FRETE \"Código\", COMPLEMENTO_CIDADE \"Descrição\", "
                          "DECODE(TIPO_FRETE, 1, 'CARNE', 2, 'FARINHA', 3, 'SEBO') \"Tipo Frete\" "
                          "FROM KARVO_PEC.PRECO_FRETE WHERE CODIGO_EMPRESA = :empresa ORDER BY 2, 3"),
        1, {{"empresa", empresa}});
    if (v.isNull()) return;
    NumEdit2->setValue(v);
    PrecoExit();
}

void TF_GerarFrete::pesquisaNatureza(TNumEdit* campo, TLabel* descricao) {
    // NVL treats a cargo nature without a status as 'A', so it is listed; without it the
    // comparison with a null would drop that row. Those marked 'I' are left out.
    const QVariant v = PesquisaFrete(
        QString::fromUtf8("SELECT /*PRG #6631*/ ID_NATUREZA_CARGA \"Código\", DESCRICAO \"Descrição\" "
                          "FROM KARVO_PEC.NATUREZA_CARGA WHERE NVL(SITUACAO, 'A') <> 'I' ORDER BY 1"),
        1);
    if (v.isNull()) return;
    campo->setValue(v);
    // The search button belongs to one of two groups, so the label has to travel with the field to
    // get the right description.
    NaturezaExit(campo, descricao);
}

// Lists just the carriers marked with ACEITA_OBS_SUBCONTRATO, and matches the searched word
// anywhere in the name, whatever its case. The code is the second column, hence the 2.
void TF_GerarFrete::pesquisaTransportadora() {
    const QVariant v = PesquisaFrete(
        QString::fromUtf8("SELECT /*PRG #6631*/ RAZAO_SOCIAL \"Transportadora\", SEQUENCIAL_TRANSPORTADORA \"Código\" "
                          "FROM KARVO_VEN.TRANSPORTADORA WHERE ACEITA_OBS_SUBCONTRATO = 1 "
                          "AND UPPER(RAZAO_SOCIAL) LIKE '%' || UPPER(:wordsearch) || '%' ORDER BY 1"),
        2, {}, true);
    if (v.isNull()) return;
    Edit1->setText(v.toString());
    // Besides the name, this refreshes aceitaSubcontrato_ for the carrier just chosen.
    TransportadoraExit();
}
