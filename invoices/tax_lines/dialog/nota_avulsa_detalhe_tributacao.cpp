/*
 * Runs a modal form that edits one tax line held in `linha`, while `estado` says which controls
 * are enabled, read-only or coloured. Field events share one path: leCampos() copies typed text
 * into the row, a rule from the invoices namespace changes row or state, and reflete() writes both
 * back to the controls. `ctx` and `ufEmpresaNota` are not filled here and must be set from
 * outside, and Abre() must come before the form is shown. FormShow() applies the rules and takes
 * the snapshot that later decides whether closing asks to save.
 */
#include "invoices/tax_lines/dialog/nota_avulsa_detalhe_tributacao.h"

#include "framework/search/pesquisa_global.h"
#include "framework/search/pesquisa_global2.h"

#include <data/data.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QAbstractButton>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QVBoxLayout>

#include <cmath>

TF_Nota_Avulsa_Detalhe_Tributacao* F_Nota_Avulsa_Detalhe_Tributacao = nullptr;

namespace {

using invoices::CorTributacao;

// Maps the radio index to the stored code: index 3 is code 5, and code 4 has no button. The order
// must match the captions passed to setItems().
const int kValores[] = {1, 2, 3, 5};  // the classification's items in order

QColor cor(CorTributacao c) {
    switch (c) {
    case CorTributacao::Janela: return clWindow;
    case CorTributacao::BtnFace: return clBtnFace;
    case CorTributacao::Menu: return clMenu;
    case CorTributacao::BordaInativa: break;
    }
    return QColor(244, 247, 252);
}

const QLocale& br() {
    static const QLocale l(QLocale::Portuguese, QLocale::Brazil);
    return l;
}

bool numerica(const QString& coluna) {
    return coluna == u"BASE_CALCULO" || coluna == u"ALIQUOTA" || coluna == u"IMPOSTO_DEBITADO" ||
           coluna == u"ALIQUOTA_ICMS_CORRESP";
}

// Rates get four decimals and amounts two: 12.5 in ALIQUOTA shows as 12,5000 and 1234.5 in
// BASE_CALCULO as 1.234,50. leCampos() parses this text back, so further decimals do not survive
// in an editable field.
QString texto(const QVariant& v, const QString& coluna) {
    if (v.isNull()) return {};
    if (!numerica(coluna)) return v.toString();
    return br().toString(v.toDouble(), 'f', coluna.startsWith(u"ALIQUOTA") ? 4 : 2);
}

// Blank numeric text becomes 0, except in ALIQUOTA_ICMS_CORRESP, where it stays null. Numeric text
// that does not parse also becomes 0 instead of raising an error.
QVariant valor(const QString& s, const QString& coluna) {
    const QString t = s.trimmed();
    if (t.isEmpty()) return numerica(coluna) && coluna != u"ALIQUOTA_ICMS_CORRESP" ? QVariant(0.0) : QVariant();
    if (!numerica(coluna)) return t;
    bool ok = false;
    const double d = br().toDouble(t, &ok);
    return ok ? QVariant(d) : QVariant(0.0);
}


}  // namespace

TF_Nota_Avulsa_Detalhe_Tributacao::TF_Nota_Avulsa_Detalhe_Tributacao(QWidget* owner, hostdb::Session& session)
    : TForm(owner), s_(session) {
    setName(QStringLiteral("F_Nota_Avulsa_Detalhe_Tributacao"));
    setCaption(QStringLiteral("Tributação Nota Avulsa"));
    resize(620, 330);
    auto* raiz = new QVBoxLayout(this);
    auto* corpo = new QWidget(this);
    auto* f = new QFormLayout(corpo);
    // Builds a row of code edit, search button and read-only description. The object names matter
    // because recusa() finds the control to focus by name.
    auto linhaBusca = [&](const char* nomeEdit, const char* coluna, TSpeedButton*& botao, const char* nomeBotao,
                          const char* nomeDescricao, const char* colunaDescricao, TEdit*& descricao) {
        auto* w = new QWidget(corpo);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        TEdit* e = edit(w, nomeEdit, coluna);
        e->setMaximumWidth(90);
        h->addWidget(e);
        botao = new TSpeedButton(w, QStringLiteral("..."));
        botao->setObjectName(QString::fromLatin1(nomeBotao));
        botao->setFixedWidth(26);
        h->addWidget(botao);
        descricao = edit(w, nomeDescricao, colunaDescricao, true);
        h->addWidget(descricao, 3);
        // F3 clicks the search button. The pointer is copied into the handler, so the button must
        // be created before this point.
        e->OnKeyDown = [botao](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && botao->isEnabled()) botao->Click();
        };
        return std::pair{e, w};
    };
    auto [nat, linhaNat] = linhaBusca("DBEdit1", "CODIGO_NATUREZA_OPERACAO", b_nop, "b_nop", "NOME_NATUREZA_OPERACAO",
                                      "NOME_NATUREZA_OPERACAO", NOME_NATUREZA_OPERACAO);
    DBEdit1 = nat;
    f->addRow(QStringLiteral("Natureza de Operação"), linhaNat);
    auto [imp, linhaImp] = linhaBusca("DBEdit3", "CODIGO_TIPO_IMPOSTO", b_imposto, "b_imposto",
                                      "DESCRICAO_TIPO_IMPOSTO", "DESCRICAO_TIPO_IMPOSTO", DESCRICAO_TIPO_IMPOSTO);
    DBEdit3 = imp;
    f->addRow(QStringLiteral("Tipo Imposto"), linhaImp);
    AdrockDBRadioGroup2 = new TRadioGroup(corpo);
    AdrockDBRadioGroup2->setObjectName(QStringLiteral("AdrockDBRadioGroup2"));
    AdrockDBRadioGroup2->setCaption(QStringLiteral("Tipo Tributação"));
    AdrockDBRadioGroup2->setItems({QStringLiteral("Tributado"), QStringLiteral("Isentas"), QStringLiteral("Outras"),
                                   QStringLiteral("Substituição Tributária")});
    AdrockDBRadioGroup2->setColumns(4);
    f->addRow(AdrockDBRadioGroup2);
    Label4 = new TLabel(corpo, QStringLiteral("Base Cálculo"));
    Label4->setObjectName(QStringLiteral("Label4"));
    DBEdit4 = edit(corpo, "DBEdit4", "BASE_CALCULO");
    f->addRow(Label4, DBEdit4);
    DBEdit5 = edit(corpo, "DBEdit5", "ALIQUOTA");
    f->addRow(QStringLiteral("Alíquota"), DBEdit5);
    DBEdit2 = edit(corpo, "DBEdit2", "IMPOSTO_DEBITADO");
    f->addRow(QStringLiteral("Imposto Debitado"), DBEdit2);
    DBEdit6 = edit(corpo, "DBEdit6", "ALIQUOTA_ICMS_CORRESP");
    f->addRow(QStringLiteral("Alíquota Correspondente"), DBEdit6);
    DBEdit7 = edit(corpo, "DBEdit7", "OBSERVACOES");
    f->addRow(QStringLiteral("Observações"), DBEdit7);
    raiz->addWidget(corpo, 1);

    // If reflete() sets off these events while rewriting the controls, refletindo_ mutes them, so
    // that no rule runs on a half-updated form.
    DBEdit1->OnExit = [this](QObject*) {
        if (!refletindo_) ui::guarded(this, [&] { DBEdit1Exit(); });
    };
    DBEdit3->OnExit = [this](QObject*) {
        if (!refletindo_) ui::guarded(this, [&] { DBEdit3Exit(); });
    };
    DBEdit5->OnExit = [this](QObject*) {
        if (!refletindo_) ui::guarded(this, [&] { DBEdit5Exit(); });
    };
    AdrockDBRadioGroup2->OnClick = [this](QObject*) {
        if (!refletindo_) ui::guarded(this, [&] { AdrockDBRadioGroup2Click(); });
    };
    AdrockDBRadioGroup2->OnExit = [this](QObject*) {
        if (!refletindo_) ui::guarded(this, [&] { AdrockDBRadioGroup2Exit(); });
    };
    b_nop->OnClick = [this](QObject*) { b_nopClick(); };
    b_imposto->OnClick = [this](QObject*) { b_impostoClick(); };

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    auto* grava = new TButton(this, QStringLiteral("&Grava"));
    grava->setObjectName(QStringLiteral("B_Grava"));
    grava->OnClick = [this](QObject*) { B_GravaClick(); };
    auto* fecha = new TButton(this, QStringLiteral("&Fechar"));
    fecha->setObjectName(QStringLiteral("B_Fechar"));
    fecha->OnClick = [this](QObject*) { Close(); };
    botoes->addWidget(grava);
    botoes->addWidget(fecha);
    raiz->addLayout(botoes);
}

TF_Nota_Avulsa_Detalhe_Tributacao::~TF_Nota_Avulsa_Detalhe_Tributacao() {
    if (F_Nota_Avulsa_Detalhe_Tributacao == this) F_Nota_Avulsa_Detalhe_Tributacao = nullptr;
}

// Creates an edit and ties it to a row column. The ligacoes_ list drives both leCampos() and
// reflete(), so an edit made without this helper would be neither read nor filled.
TEdit* TF_Nota_Avulsa_Detalhe_Tributacao::edit(QWidget* pai, const char* nome, const char* coluna, bool leitura) {
    auto* e = new TEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(leitura);
    ligacoes_.append({e, QString::fromLatin1(coluna)});
    return e;
}

// Skips disabled and read-only edits, so a rate or tax that a rule has locked keeps the value the
// rule gave it. Handlers call this before their rule, because the rules see only `linha`.
void TF_Nota_Avulsa_Detalhe_Tributacao::leCampos() {
    for (const Ligacao& l : ligacoes_)
        if (!l.edit->ReadOnly() && l.edit->isEnabled()) linha.set(l.coluna, valor(l.edit->Text(), l.coluna));
    // With nothing selected the index is -1 and the stored code is left alone, as for a line of
    // code 4.
    const int i = AdrockDBRadioGroup2->ItemIndex();
    if (i >= 0 && i < 4) linha.set("CODIGO_TIPO_TRIBUTACAO", kValores[i]);
}

// Text that leCampos() has not yet taken is overwritten here. The guard object clears the flag
// even when an exception leaves the method.
void TF_Nota_Avulsa_Detalhe_Tributacao::reflete() {
    refletindo_ = true;
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{refletindo_};
    for (const Ligacao& l : ligacoes_) l.edit->setText(texto(linha.v(l.coluna), l.coluna));
    const int tt = linha.v("CODIGO_TIPO_TRIBUTACAO").toInt();
    int indice = -1;
    for (int i = 0; i < 4; ++i)
        if (kValores[i] == tt) indice = i;
    AdrockDBRadioGroup2->setItemIndex(indice);
    if (QAbstractButton* st = AdrockDBRadioGroup2->button(3)) st->setEnabled(estado.substituicao);
    Label4->setText(estado.legendaBase);
    // The classification makes the rate read-only; the enabling step switches it.
    DBEdit5->setReadOnly(estado.aliquotaLeitura || !estado.aliquota);
    DBEdit5->setEnabled(estado.aliquota);
    // An enabled rate takes its colour from the read-only rule of the classification, a disabled
    // one from the enabling rule. With code 2 the rate is disabled, so corAliquota applies.
    DBEdit5->setColor(estado.aliquota ? cor(estado.corAliquotaLeitura) : cor(estado.corAliquota));
    DBEdit2->setEnabled(estado.imposto);
    DBEdit2->setColor(cor(estado.corImposto));
    DBEdit6->setEnabled(estado.correspondente);
    DBEdit6->setColor(cor(estado.corCorrespondente));
}

void TF_Nota_Avulsa_Detalhe_Tributacao::Abre(const invoices::NotaLinha& l) {
    linha = l;
    estado = {};
}

void TF_Nota_Avulsa_Detalhe_Tributacao::FormShow(QObject*) {
    invoices::SaiClassificacao(linha, estado);
    invoices::HabilitaTributacao(linha, estado);
    // The snapshot follows the rules, so what they change on opening is not taken for an edit. A
    // code 2 line stored with rate 18 is first set to 0, and that 0 is what alterado() compares
    // with.
    mostrado_ = linha.valores;
    reflete();
    DBEdit1->setFocus();
}

// Callers rely on Abort() not returning: otherwise B_GravaClick() would go on to set mrOk after a
// refused save. reflete() runs before the focus moves because it decides which controls are
// enabled, and a disabled widget cannot take focus.
void TF_Nota_Avulsa_Detalhe_Tributacao::recusa(const invoices::RecusaNota& r) {
    using Tipo = invoices::RecusaNota::Tipo;
    if (r.tipo != Tipo::Silenciosa)
        MessageDlg(r.mensagem, r.tipo == Tipo::Aviso ? mtWarning : r.tipo == Tipo::Informacao ? mtInformation : mtError,
                   mbOK);
    reflete();
    if (auto* w = findChild<QWidget*>(r.campo.isEmpty() ? QStringLiteral("DBEdit1") : r.campo)) w->setFocus();
    Abort();
}

void TF_Nota_Avulsa_Detalhe_Tributacao::DBEdit1Exit() {
    leCampos();
    const QString codigo = DBEdit1->Text().trimmed();
    // An empty code may be left behind here, but the save refuses it, since ChecaNaturezaSaida()
    // needs a number.
    if (codigo.isEmpty()) return;
    try {
        linha.set("NOME_NATUREZA_OPERACAO", invoices::ChecaNaturezaSaida(s_, codigo, ctx.ufEmpresa, ctx.nota,
                                                                         QStringLiteral("DBEdit1")));
    } catch (const invoices::RecusaNota& r) {
        recusa(r);
    }
    reflete();
}

void TF_Nota_Avulsa_Detalhe_Tributacao::DBEdit3Exit() {
    leCampos();
    invoices::SaiTipoImposto(s_, linha, estado);
    reflete();
}

void TF_Nota_Avulsa_Detalhe_Tributacao::DBEdit5Exit() {
    leCampos();
    invoices::SaiAliquota(linha);
    reflete();
}

void TF_Nota_Avulsa_Detalhe_Tributacao::AdrockDBRadioGroup2Exit() {
    leCampos();
    invoices::SaiClassificacao(linha, estado);
    reflete();
}

// A click changes what is enabled, but the rate's read-only flag changes only on leaving the
// group. After a line was left as Isentas, clicking Tributado enables the rate at once, and
// AdrockDBRadioGroup2Exit() then unlocks it for typing.
void TF_Nota_Avulsa_Detalhe_Tributacao::AdrockDBRadioGroup2Click() {
    leCampos();
    invoices::HabilitaTributacao(linha, estado);
    reflete();
}

void TF_Nota_Avulsa_Detalhe_Tributacao::b_nopClick() {
    if (!F_PesquisaGlobal2) return;
    DBEdit1->setFocus();
    const QVariant v =
        F_PesquisaGlobal2->Open(invoices::SqlNaturezasTributacao(s_, ufEmpresaNota, ctx.nota), 2, 1, 3, pgWordSearch);
    if (v.isNull()) return;
    // The edit must receive the picked code before DBEdit1Exit() runs, because leCampos() rereads
    // the edit and would put the old code back into the row.
    DBEdit1->setText(v.toString());
    linha.set("CODIGO_NATUREZA_OPERACAO", v);
    ui::guarded(this, [&] { DBEdit1Exit(); });
}

void TF_Nota_Avulsa_Detalhe_Tributacao::b_impostoClick() {
    if (!F_PesquisaGlobal) return;
    DBEdit3->setFocus();
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SQL().setText(invoices::SqlTiposImpostoTributacao());
    if (TParam* p = F_PesquisaGlobal->Query->Params().FindParam("codigo_empresa")) p->setValue(ctx.codigoEmpresa);
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = false;
    const QVariant v = F_PesquisaGlobal->Open();
    if (v.isNull()) return;
    DBEdit3->setText(v.toString());
    linha.set("CODIGO_TIPO_IMPOSTO", v);
    ui::guarded(this, [&] { DBEdit3Exit(); });
}

bool TF_Nota_Avulsa_Detalhe_Tributacao::alterado() const {
    for (auto it = linha.valores.cbegin(); it != linha.valores.cend(); ++it)
        if (!invoices::MesmoValor(it.value(), mostrado_.value(it.key()))) return true;
    return false;
}

// The nature code is passed as typed, since the save parses and checks that text itself. mrOk then
// lets FormClose() pass without asking.
void TF_Nota_Avulsa_Detalhe_Tributacao::B_GravaClick() {
    leCampos();
    try {
        invoices::GravaLinhaTributacao(s_, linha, DBEdit1->Text(), ctx);
    } catch (const invoices::RecusaNota& r) {
        recusa(r);
    }
    mostrado_ = linha.valores;
    ModalResult = mrOk;
}

// Reads the last typed text before comparing with the snapshot. No closes and drops the changes;
// Cancel, or closing the question another way, keeps the form open.
void TF_Nota_Avulsa_Detalhe_Tributacao::FormClose(QObject*, TCloseAction& Action) {
    if (ModalResult == mrOk) return;
    leCampos();
    if (!alterado()) return;
    switch (MessageDlg(QStringLiteral("Dados alterados. Deseja gravar o registro?"), mtConfirmation, mbYesNoCancel)) {
    case mrYes: {
        bool gravou = false;
        ui::guarded(this, [&] {
            invoices::GravaLinhaTributacao(s_, linha, DBEdit1->Text(), ctx);
            // Reached only when the save did not throw. After a refusal or a database error the
            // flag stays false and the form stays open with the typed data.
            gravou = true;
        });
        if (!gravou) Action = caNone;
        break;
    }
    case mrNo: break;
    default: Action = caNone; break;
    }
}
