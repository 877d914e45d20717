/*
 * Creates carcass weighings for the slaughter lot selected in the purchase order's detail form,
 * from a number of heads, a species and an average weight, and can undo them. FormShow() fills the
 * dialog from that form and makes the random source; B_SairClick() checks the input, asks, and
 * hands the work to the generation routines; SpeedButton2Click() takes weighings away. Lot values
 * are read through lote(), which copes with a missing form or lot, and both actions run on the
 * session of the shared "Data_Base" connection.
 */
#include "purchase/orders/weighings/gera_pesagem_carcaca.h"

#include "purchase/orders/ordem_compra.h"
#include "purchase/orders/ordem_compra_detalhe.h"

#include "framework/forms/base_layout.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/pesquisa_global5.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>

#include <cmath>

// When set, it supplies the random source each time the dialog is shown, which allows repeatable
// numbers; left empty, the source comes from the clock.
std::function<std::unique_ptr<purchase::Aleatorio>()> TF_GeraPesagemCarcaca::fabricaAleatorio;

namespace {

// An empty edit or a missing lot value counts as 0, and the tests for missing parameters rest on
// that.
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

hostdb::Session& sessao() { return *TDatabase::FindDatabase("Data_Base")->Handle(); }

}  // namespace

// The base form's B_Sair button becomes the one that runs the generation, so its handler
// B_SairClick() doesn't close the dialog; SpeedButton1 does.
TF_GeraPesagemCarcaca::TF_GeraPesagemCarcaca(QWidget* owner) : TF_Single_Form5(owner) {
    setObjectName("F_GeraPesagemCarcaca");
    setCaption(QString::fromUtf8("Gera Pesagem das Carcaças"));
    B_Sair->setText(QString::fromUtf8("&Executa"));
    fw::caption(siLang_F_Single_Form5, "B_Sair", {"&Executa", "&Ejecuta", "&Run"});
    B_Sair->setGlyph(style()->standardIcon(QStyle::SP_MediaPlay));
    SpeedButton2 = fw::speedButton(ToolBar1, "SpeedButton2", QString::fromUtf8("&Desfazer"), QStyle::SP_ArrowBack);
    SpeedButton1 = fw::speedButton(ToolBar1, "SpeedButton1", QString::fromUtf8("&Sair"), QStyle::SP_DialogCloseButton);
    SpeedButton2->OnClick = [this](QObject* s) { SpeedButton2Click(s); };
    SpeedButton1->OnClick = [this](QObject*) { Close(); };

    auto* corpo = new QWidget(this);
    auto* g = new QGridLayout(corpo);
    int linha = 0;
    // Adds a caption with a framed value label and moves to the next row itself. The label comes
    // in by reference, so the member is assigned here.
    auto texto = [&](TLabel*& l, const char* nome, const char* titulo) {
        g->addWidget(fw::label(corpo, (QByteArray("Label_") + nome).constData(), titulo), linha, 0);
        l = fw::label(corpo, nome, "");
        l->setFrameShape(QFrame::StyledPanel);
        g->addWidget(l, linha++, 1, 1, 3);
    };
    texto(lblEmpresa, "lblEmpresa", "Empresa");
    texto(lblOrdemCompra, "lblOrdemCompra", "Ordem de Compra");
    texto(lblDataAbate, "lblDataAbate", "Data Abate");
    texto(lblLote, "lblLote", "Lote");
    // Unlike texto, it leaves linha where it is, because some rows get more widgets beside the
    // edit: the species has a search button and a name, the average its unit. The caller advances
    // the row.
    auto numero = [&](TNumEdit*& e, const char* nome, const char* titulo, int decimais) {
        g->addWidget(fw::label(corpo, (QByteArray("Label_") + nome).constData(), titulo), linha, 0);
        e = new TNumEdit(corpo);
        e->setObjectName(nome);
        e->setDecimals(decimais);
        e->setMaximumWidth(110);
        g->addWidget(e, linha, 1);
    };
    numero(NumEdit1, "NumEdit1", "Quantidade Cabeças", 0);
    NumEdit1->OnExit = [this](QObject* s) { NumEdit1Exit(s); };
    ++linha;
    numero(NumEdit3, "NumEdit3", "Espécie", 0);
    NumEdit3->OnExit = [this](QObject* s) { NumEdit3Exit(s); };
    auto* barra = new TToolBar(corpo);
    SpeedButton12 = fw::speedButton(barra, "SpeedButton12", QString(), QStyle::SP_FileDialogContentsView);
    SpeedButton12->setToolTip(QString::fromUtf8("Pesquisa Espécie Gado"));
    SpeedButton12->OnClick = [this](QObject* s) { SpeedButton12Click(s); };
    g->addWidget(barra, linha, 2);
    lblDescricaoEspecie = fw::label(corpo, "lblDescricaoEspecie", "");
    g->addWidget(lblDescricaoEspecie, linha++, 3);
    numero(NumEdit2, "NumEdit2", "Média", 2);
    g->addWidget(fw::label(corpo, "Label_Kg", "Kg"), linha++, 2);
    g->addWidget(fw::label(corpo, "Label_AdrockDateTimeEdit1", "Data Abate"), linha, 0);
    AdrockDateTimeEdit1 = new QDateTimeEdit(corpo);
    AdrockDateTimeEdit1->setObjectName("AdrockDateTimeEdit1");
    AdrockDateTimeEdit1->setDisplayFormat("dd/MM/yyyy HH:mm");
    AdrockDateTimeEdit1->setCalendarPopup(true);
    g->addWidget(AdrockDateTimeEdit1, linha++, 1, 1, 2);
    g->setColumnStretch(3, 1);
    // linha is now one past the last used row; giving that row the stretch keeps the fields
    // together at the top.
    g->setRowStretch(linha, 1);
    fw::layoutOf(this)->addWidget(corpo, 1);
    resize(520, 300);
}

// Gives an invalid QVariant when the detail form is missing or its lot dataset is closed or empty.
// Callers turn that into 0, an empty text or a null parameter.
QVariant TF_GeraPesagemCarcaca::lote(const char* campo) const {
    if (!F_OrdemCompraDetalhe || !F_OrdemCompraDetalhe->Q_LoteAbate->Active() ||
        F_OrdemCompraDetalhe->Q_LoteAbate->IsEmpty())
        return {};
    return F_OrdemCompraDetalhe->Q_LoteAbate->FieldByName(QString::fromUtf8(campo))->Value();
}

// 0 when there is no lot, so any positive number of heads is then above the limit.
double TF_GeraPesagemCarcaca::prevista() const { return num(lote("QUANTIDADE_PREVISTA")); }

void TF_GeraPesagemCarcaca::FormShow(QObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // Executa, Desfazer, Sair from the left; the undo starts enabled.
    SpeedButton2->setEnabled(true);
    NumEdit1->setValue(lote("QUANTIDADE_PREVISTA"));
    aleatorio = fabricaAleatorio ? fabricaAleatorio() : purchase::aleatorioDoRelogio();
    // A proposal only; the user can change it, and it is stored just for a lot that has no start
    // yet.
    AdrockDateTimeEdit1->setDateTime(hostdb::clock::now());
    if (F_OrdemCompraDetalhe) {
        TQuery* m = F_OrdemCompraDetalhe->MainTable;
        lblOrdemCompra->setText(m->FieldByName("ID_ORDEM_COMPRA_GADO")->AsString());
        lblDataAbate->setText(m->FieldByName("Data Abate")->Value().toDate().toString("dd/MM/yyyy"));
        lblEmpresa->setText(
            BuscaCampo("KARVO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", {}, m->FieldByName("Empresa")->Value())
                .toString());
    }
    lblLote->setText(lote("ID_LOTE_ABATE").toString());
}

void TF_GeraPesagemCarcaca::NumEdit3Exit(QObject*) {
    const double especie = num(NumEdit3->Value());
    // With 0 or an empty edit there is nothing to look up.
    if (especie == 0) return;
    lblDescricaoEspecie->setText(
        BuscaCampo("KARVO_PEC.ESPECIE_GADO", "DESCRICAO", "ID_ESPECIE_GADO", {}, especie).toString());
}

void TF_GeraPesagemCarcaca::NumEdit1Exit(QObject*) {
    // This only warns and returns the focus, the typed number stays: with 50 heads planned, 60
    // brings the message. B_SairClick() tests the limit again, with the existing weighings counted
    // in.
    if (num(NumEdit1->Value()) > prevista()) {
        MessageDlg(QString::fromUtf8("Valor ultrapassa a Quantidade de Cabeças existente no Lote!"), mtError, mbOK);
        NumEdit1->setFocus();
    }
}

void TF_GeraPesagemCarcaca::SpeedButton12Click(QObject*) {
    if (!F_PesquisaGlobal5) return;
    const QVariant v = F_PesquisaGlobal5->Open(
        QString::fromUtf8("SELECT ID_ESPECIE_GADO \"Código\", DESCRICAO \"Descrição\", SEXO \"Sexo\" "
                          "FROM KARVO_PEC.especie_gado ORDER BY ID_ESPECIE_GADO"),
        0, 1, 0, pgSingle);
    // Null means that nothing was chosen, and the species stays as it was.
    if (v.isNull()) return;
    NumEdit3->setValue(v);
    // Setting the value from code doesn't leave the edit, so the handler that shows the
    // description is called directly.
    NumEdit3Exit(NumEdit3);
}

// "&Executa".
void TF_GeraPesagemCarcaca::B_SairClick(QObject*) {
    const double cabecas = num(NumEdit1->Value()), media = num(NumEdit2->Value()), especie = num(NumEdit3->Value());
    if (cabecas == 0 || media == 0 || especie == 0) {
        MessageDlg(QString::fromUtf8("É necessário informar os parâmetros!"), mtError, mbOK);
        return;
    }
    hostdb::Session& s = sessao();
    const QVariant id = lote("ID_LOTE_ABATE");
    // A lot without a start takes the dialog's date, whatever follows.
    if (lote("DATA_INICIO").isNull())
        s.execute("UPDATE KARVO_PEC.LOTE_ABATE SET DATA_INICIO = :D WHERE ID_LOTE_ABATE = :L",
                  {{"D", AdrockDateTimeEdit1->dateTime()}, {"L", id}});
    // Counted before any question, as the count decides whether the replacement is asked about and
    // enters the test of the limit.
    const int existentes =
        s.scalar("SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :L", {{"L", id}}).toInt();
    purchase::ParametrosGeracao p;
    p.lote = id;
    p.empresa = F_OrdemCompraDetalhe ? F_OrdemCompraDetalhe->MainTable->FieldByName("Empresa")->Value() : QVariant();
    p.especie = int(especie);
    // The fraction is dropped: 12.9 gives 12 heads.
    p.cabecas = int(std::trunc(cabecas));
    p.media = media;
    // An empty message means that the number fits. The test depends on whether the existing
    // weighings are replaced or kept, so it can only run once that answer is known.
    auto excede = [&](bool substitui) {
        const QString m = purchase::excedeQuantidadePrevista(p.cabecas, existentes, prevista(), substitui, existentes == 0);
        if (m.isEmpty()) return false;
        MessageDlg(m, mtError, mbOK);
        NumEdit1->setFocus();
        return true;
    };
    if (MessageDlg(QString::fromUtf8("Deseja Gerar Pesagens para o Lote selecionado?"), mtConfirmation, mbYes | mbNo) !=
        mrYes) {
        SpeedButton2->setEnabled(true);
        return;
    }
    // Answering no to the replacement doesn't cancel: the mode stays Gera and the run goes on with
    // the existing weighings in place. Only the first question stops it.
    purchase::ModoGeracao modo = purchase::ModoGeracao::Gera;
    if (existentes > 0 &&
        MessageDlg(QString::fromUtf8("Já existem Pesagens para o Lote selecionado, deseja substituí-las?"),
                   mtConfirmation, mbYes | mbNo) == mrYes)
        modo = purchase::ModoGeracao::Substitui;
    SpeedButton2->setEnabled(true);
    // The last exit before weighings are written, so a number over the limit leaves them
    // untouched.
    if (excede(modo == purchase::ModoGeracao::Substitui)) return;
    purchase::geraPesagens(s, p, modo, *aleatorio);
    MessageDlg(QString::fromUtf8("Processamento Concluído com Sucesso! "), mtInformation, mbOK);
}

// "&Desfazer": the newest generated weighings of the species go.
void TF_GeraPesagemCarcaca::SpeedButton2Click(QObject*) {
    // The number of weighings to undo is whatever the edit holds now, rounded to the nearest: 12.6
    // gives 13, where the generation would take 12. The species is read from its edit in the same
    // way.
    const int n = int(std::lround(num(NumEdit1->Value())));
    if (MessageDlg(QString::fromUtf8("Deseja Desfazer o Processo? "), mtConfirmation, mbYes | mbNo) != mrYes) return;
    purchase::desfazPesagens(sessao(), lote("ID_LOTE_ABATE"), int(num(NumEdit3->Value())), n);
    MessageDlg(QString::fromUtf8("Processamento Concluído com Sucesso! "), mtInformation, mbOK);
    // Keeps a second click from removing more weighings. The button comes back when the dialog is
    // shown again or when B_SairClick() gets as far as its first question.
    SpeedButton2->setEnabled(false);
}
