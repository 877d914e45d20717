/*
 * Prints payment receipts for the payable titles selected in a list, in one of six page layouts
 * chosen by configuration. A click stores the selected keys, opens the company queries, settles
 * the layout and, for two of the layouts, asks for a payment date; then the receipt dataset is
 * opened, the document is laid out and previewed. Laying out fixes positions and the company
 * texts, while amounts, words and payment lists are filled in by callbacks that run as each band
 * prints. Those callbacks read the current row of the same dataset that drives the report, and
 * share the form's other queries, so the form and its open datasets must last until the preview is
 * over.
 */
#include "payables/titles/receipts/recibos_pagar.h"

#include "payables/titles/list/titulo_pagar.h"
#include "payables/titles/receipts/recibo_sql.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/layout_helpers.h"
#include "framework/reports/preview.h"
#include "framework/routines/clausula_in.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <hostdb/hostdb.h>
#include <report/dataset_pipeline.h>
#include <report/document.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>
#include <ui/services.h>

#include <QHBoxLayout>
#include <QLocale>

TF_Titulo_Pagar_DataPagamento* F_Titulo_Pagar_DataPagamento = nullptr;

namespace {

hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }

// Turns a date into midnight of that day for a query parameter; an invalid date becomes a null
// variant, which the callers treat as "no date".
QVariant dia(const QDate& d) { return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(); }

// Brazilian grouping and decimals whatever the machine's locale: 1234.5 gives "1.234,50".
QString valorTexto(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

// Returns the query still closed; the owner deletes it. The SQL is set here so that parameters can
// be found by name before the first Open.
TQuery* consulta(QObject* owner, const char* nome, const QString& sql) {
    auto* q = new TQuery(owner);
    q->setObjectName(nome);
    q->setDatabaseName("Data_Base");
    q->SQL().setText(sql);
    return q;
}

// The full discharge is the text pe() lays down for each layout that uses it; layout F replaces it
// at print time with the simple one when BAIXA_LIQUIDADA is zero.
const char* const kFechamentoQuitacao =
    "Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável quitação, nada mais tendo a receber. ";
const char* const kFechamentoSimples = "Por ser verdade, firmo o presente recibo. ";
const char* const kMoeda = "#,0.00;-#,0.00";

// One copy of a receipt of layouts B, C, E and F, from the top of its band.
struct Copia {
    // Held by reference: a Copia is a short-lived helper for placing elements, and the band stays
    // with the document after it is gone.
    report::Band& band;
    // Offset of this copy inside the band. The methods add it to dy, so the same layout code
    // serves both halves of a page: with y = 130 an element at dy 10 lands at 140.
    double y;
    // Appended to element names. It keeps the two copies apart and is part of the name the print
    // callbacks search for, so "T_ValorPago" of the second copy is found as "T_ValorPago_2".
    QString sufixo;  // "_1", "_2"
    double largura;

    // The returned reference lets the caller adjust alignment, wrapping or height after placing.
    // The height is 5, one line, so callers that wrap long text raise rect's height themselves. An
    // empty text marks a label that a callback fills later.
    report::Element& rotulo(const char* nome, double x, double dy, double w, const QString& texto, bool negrito = false,
                            int pontos = 9) {
        auto& e = band.addLabel(QString::fromUtf8(nome) + sufixo, {x, y + dy, w, 5}, texto);
        e.font.setPointSize(pontos);
        e.font.setBold(negrito);
        return e;
    }
    // Bound to a dataset field, so it follows the current row and needs no callback.
    report::Element& campo(const char* nome, double x, double dy, double w, const char* field, const QString& fmt = {}) {
        auto& e = band.addField(QString::fromUtf8(nome) + sufixo, {x, y + dy, w, 5}, field, fmt);
        e.font.setPointSize(9);
        return e;
    }
    // Created without text; a beforePrint callback has to find it by its suffixed name and set its
    // lines.
    report::Element& memo(const char* nome, double x, double dy, double w, double h) {
        auto& e = band.addMemo(QString::fromUtf8(nome) + sufixo, {x, y + dy, w, h});
        e.font.setPointSize(8);
        e.wordWrap = true;
        return e;
    }
};

}  // namespace

namespace payables {

// Needs a valid date: an invalid QDate has month 0, which would index before the table. The day is
// not padded, so 5 March 2024 gives "5 de Março de 2024".
QString DataPorExtenso(const QDate& d) {
    static const char* const meses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                        "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    return QString::number(d.day()) + " de " + QString::fromUtf8(meses[d.month() - 1]) + " de " +
           QString::number(d.year());
}

// Chooses the wording from the number of settlements and whether the settlement date equals the
// payment date. One settlement on the same date reads "total", several with the same date read
// "final", and differing dates read "parcial" in both cases. A count of zero or less gives an
// empty text.
QString TextoReferencia(int qtdBaixas, const QDate& dataBaixa, const QDate& dataPagamento) {
    const bool difere = dataBaixa != dataPagamento;
    if (qtdBaixas == 1)
        return difere ? QString::fromUtf8("referente ao pagamento parcial do(s):")
                      : QString::fromUtf8("referente ao pagamento total do(s):");
    if (qtdBaixas > 1)
        return difere ? QString::fromUtf8("referente ao pagamento parcial do(s):")
                      : QString::fromUtf8("referente ao pagamento final do(s):");
    return {};
}

}  // namespace payables

TF_Titulo_Pagar_DataPagamento::TF_Titulo_Pagar_DataPagamento(QWidget* owner) : TFilter(owner) {
    setObjectName("F_Titulo_Pagar_DataPagamento");
    setCaption("Informe a data");
    // The global points to the instance built last.
    F_Titulo_Pagar_DataPagamento = this;
    auto* linha = new QHBoxLayout;
    linha->setContentsMargins(10, 10, 10, 10);
    linha->addWidget(fw::label(this, "Label1", "Data Pagamento"));
    data_pagamento = new TDateEdit(this);
    data_pagamento->setObjectName("data_pagamento");
    data_pagamento->setFixedWidth(120);
    linha->addWidget(data_pagamento);
    linha->addStretch(1);
    if (auto* corpo = fw::layoutOf(this)) corpo->addLayout(linha);
    resize(300, 110);

    Q_Empresa_Report = consulta(this, "Q_Empresa_Report", QString::fromUtf8(payables::sql::kEmpresaReport));
    Q_Firma = consulta(this, "Q_Firma", QString::fromUtf8(payables::sql::kFirma));
    Q_Recibo = consulta(this, "Q_Recibo", QString::fromUtf8(payables::sql::kRecibo));
    // Runs at every Open, so AbreRecibo() can simply close and reopen the query and still get the
    // date accepted most recently. A null receipt date goes to DATA as null, while the written-out
    // date falls back to today, which also keeps an invalid date away from DataPorExtenso().
    Q_Recibo->BeforeOpen = [this](TDataSet*) {
        const QVariant d = DataRecibo();
        Q_Recibo->ParamByName("DATA")->setValue(d);
        Q_Recibo->ParamByName("HOJE")->setValue(dia(hostdb::clock::today()));
        Q_Recibo->ParamByName("ATUAL_EMISSAO")
            ->setValue(payables::DataPorExtenso(d.isNull() ? hostdb::clock::today() : d.toDateTime().date()));
    };
    Q_Recibo_layoutA = consulta(this, "Q_Recibo_layoutA", QString::fromUtf8(payables::sql::kReciboLayoutA));
    Q_HistoricoPagamento = consulta(this, "Q_HistoricoPagamento", QString::fromUtf8(payables::sql::kHistoricoPagamento));
    // The same payments subquery is inserted into both statements below, so the listed forms of
    // payment and the paid total are drawn from the same set of payments. Each takes the payee in
    // parameter P.
    const QString pagamentos = QString::fromUtf8(payables::sql::kPagamentosPagador);
    Q_FormaPagamento = consulta(this, "Q_FormaPagamento", QString::fromUtf8(payables::sql::kFormaPagamento).arg(pagamentos));
    Q_Pagamento = consulta(this, "Q_Pagamento", QString::fromUtf8(payables::sql::kPagamento).arg(pagamentos));
}

// The base handler is called last and only for a valid date; with an invalid one the method
// returns before it and the focus goes back to the field.
void TF_Titulo_Pagar_DataPagamento::B_OKClick(QObject* Sender) {
    if (!data_pagamento->Date().isValid()) {
        MessageDlg(QString::fromUtf8("Informe uma data válida !"), mtError, mbOK);
        data_pagamento->setFocus();
        return;
    }
    // Stored apart from the control, so that later edits or a cancelled dialog do not change the
    // date that DataRecibo() gives to the queries.
    aceita_ = data_pagamento->Date();
    TFilter::B_OKClick(Sender);
}

// Compares the setting trimmed and in upper case, so " layout_b " selects LAYOUT_B. An empty or
// unknown value falls back to LAYOUT_A.
QString TF_Titulo_Pagar_DataPagamento::Layout() {
    const QString c = RetornaConfiguracao("IMPRIME_RECIBO_PAGAR").toString().trimmed().toUpper();
    for (const char* l : {"LAYOUT_B", "LAYOUT_F", "LAYOUT_E", "LAYOUT_C", "LAYOUT_D"})
        if (c == QLatin1String(l)) return c;
    return QStringLiteral("LAYOUT_A");
}

// Null stands for no usable date: nothing accepted yet, a day before 1970, or more than 3650 days
// after today. Both limits themselves are accepted.
QVariant TF_Titulo_Pagar_DataPagamento::DataRecibo() const {
    if (!aceita_.isValid() || aceita_ < QDate(1970, 1, 1) || aceita_ > hostdb::clock::today().addDays(3650)) return {};
    return dia(aceita_);
}

// Leaves both queries open on the given payee; the layout F callback then walks through
// Q_FormaPagamento. Closing first makes the new P take effect.
void TF_Titulo_Pagar_DataPagamento::abrePagador(const QVariant& pagador) {
    Q_FormaPagamento->Close();
    Q_FormaPagamento->ParamByName("P")->setValue(pagador);
    Q_FormaPagamento->Open();
    Q_Pagamento->Close();
    Q_Pagamento->ParamByName("P")->setValue(pagador);
    Q_Pagamento->Open();
}

// Queries again for each payee, and so moves Q_Pagamento away from whichever payee it held before.
// It serves both the check before the preview and the amount printed on layouts B, E and F.
double TF_Titulo_Pagar_DataPagamento::valorPago(const QVariant& pagador) {
    Q_Pagamento->Close();
    Q_Pagamento->ParamByName("P")->setValue(pagador);
    Q_Pagamento->Open();
    return Q_Pagamento->FieldByName("VALOR_PAGO")->AsFloat();
}

// Layout A has a query of its own that takes just today's date; the other layouts share Q_Recibo,
// whose parameters come from its BeforeOpen handler. For C and D the date dialog must therefore be
// done before this call.
void TF_Titulo_Pagar_DataPagamento::AbreRecibo(const QString& layout) {
    if (layout == "LAYOUT_A") {
        Q_Recibo_layoutA->Close();
        Q_Recibo_layoutA->ParamByName("HOJE")->setValue(dia(hostdb::clock::today()));
        Q_Recibo_layoutA->Open();
        Q_Recibo_layoutA->FieldByName("DATA_VENCIMENTO")->setDisplayFormat("dd/mm/yyyy");
        return;
    }
    Q_Recibo->Close();
    Q_Recibo->Open();
}

// Each step relies on the one before: the selection must be committed before the receipt queries
// open, and the company queries must be open before MontaRecibo() reads their texts. Every early
// return leaves before a document is built.
void TF_Titulo_Pagar_DataPagamento::B_ReciboClick(TF_Titulo_Pagar& lista) {
    TQuery& q = *lista.Q_TituloPagar;
    if (!q.Active() || q.IsEmpty()) return;
    const QList<qint64> chaves = lista.ChavesSelecionadas();
    // The key is read as a double and brought back to an integer, which is exact up to 2^53.
    const qint64 atual = qint64(q.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsFloat());
    // The row under the cursor must itself be selected, because the company, the last payment and
    // the title number in the messages are taken from it. With titles 10 and 12 selected and the
    // cursor on 15, the user gets the message.
    if (chaves.isEmpty() || !chaves.contains(atual)) {
        MessageDlg(QString::fromUtf8("ATENÇÃO: É necessário selecionar o(s) Título(s) !"), mtInformation, mbOK);
        lista.DBGrid1->setFocus();
        return;
    }
    // The selection list is this connection's own, rewritten at each use.
    hostdb::Session& s = sessao();
    // Clearing and refilling list 0 form one transaction, so a failure halfway does not leave a
    // partial selection for the receipt queries. Clearing comes first, or keys of an earlier
    // receipt would be printed again.
    s.begin();
    try {
        LimpaClausulaIn(0);
        for (qint64 k : chaves) InsereClausulaIn(0, QVariant(double(k)));
        s.commit();
    } catch (...) {
        s.rollback();
        throw;
    }
    Q_Empresa_Report->Close();
    Q_Empresa_Report->ParamByName("EMPRESA")->setValue(q.FieldByName("CODIGO_EMPRESA")->Value());
    Q_Empresa_Report->Open();
    Q_Firma->Close();
    // Uses the company code returned by Q_Empresa_Report rather than the title's own, so that
    // query has to be opened first.
    Q_Firma->ParamByName("EMPRESA")->setValue(Q_Empresa_Report->FieldByName("CODIGO_EMPRESA")->Value());
    Q_Firma->Open();

    const QString layout = Layout();
    // Layouts C and D describe the payments of a given date, so the date is asked for here, with
    // the current title's last payment as the proposal. A title without one stops with a warning,
    // and cancelling the dialog ends the click silently.
    if (layout == "LAYOUT_C" || layout == "LAYOUT_D") {
        const QVariant ultima = s.scalar(payables::sql::kUltimoPagamento, {{"T", atual}});
        if (ultima.isNull()) {
            MessageDlg("Não existe Pagamento nesta data!", mtWarning, mbOK);
            return;
        }
        data_pagamento->setDate(ultima.toDateTime().date());
        if (ShowModal() != mrOk) return;
    }
    AbreRecibo(layout);
    if (layout != "LAYOUT_A") {
        // The emptiness test comes first, since the payee is read from the row that is current
        // after opening. A paid total of zero or less counts as no payment. Layout A is printed
        // without this check.
        if (Q_Recibo->IsEmpty() || valorPago(Q_Recibo->FieldByName("CODIGO_FORNECEDOR")->Value()) <= 0) {
            MessageDlg("Não existe pagamento para o título " + q.FieldByName("NUMERO_TITULO")->AsString() + "!",
                       mtWarning, mbOK);
            return;
        }
    }
    // The pipeline must wrap the very dataset the callbacks read, as they take the payee and
    // amounts from its current row while the report moves through it.
    TQuery& dados = layout == "LAYOUT_A" ? *Q_Recibo_layoutA : *Q_Recibo;
    report::Document d;
    // The document keeps a pointer to this local, so the preview must be finished with both by the
    // time PreviewRelatorio() returns.
    report::DataSetPipeline pipeline(dados);
    MontaRecibo(d, pipeline, layout);
    // Keeps linked controls from following the report through the rows. Both the normal and the
    // exception path have to enable them again.
    dados.DisableControls();
    try {
        PreviewRelatorio(d);
    } catch (...) {
        dados.EnableControls();
        throw;
    }
    dados.EnableControls();
}

// Only lays out the document; no receipt row is read here. Company texts are copied now from the
// open queries, bound fields follow the pipeline, and labels left empty wait for the beforePrint
// callbacks, which find them by name. A renamed element must be renamed in its callback too.
void TF_Titulo_Pagar_DataPagamento::MontaRecibo(report::Document& d, report::DataPipeline& dados,
                                                 const QString& layout) {
    d.title = "Recibo";
    d.setPipeline(&dados);
    const double largura = d.page.printableWidth();
    auto empresa = [this](const char* c) { return Q_Empresa_Report->FieldByName(c)->AsString(); };
    auto firma = [this](const char* c) { return Q_Firma->FieldByName(c)->AsString(); };
    // Amount in words, in parentheses. The print callbacks capture this lambda by value because it
    // is a local that is gone when they run.
    auto palavras = [this](double v) { return "(" + Extenso.Extenso(v) + ")"; };
    // Loads the logo once per print and gives it to visible image elements that have none. If
    // loading fails the receipt is printed without a logo instead of being stopped.
    d.beforePrint = [](report::Document& doc) {
        QImage logo;
        try {
            logo = LogotipoEmpresa();
        } catch (...) {
            return;
        }
        for (report::Band* b : doc.body().bands())
            for (const auto& e : b->elements())
                if (e->kind == report::ElementKind::Image && e->visible && e->image.isNull()) e->image = logo;
        // Layout D places its image in a group header, which this second loop covers.
        for (auto& g : doc.body().groups())
            for (const auto& e : g->header.elements())
                if (e->kind == report::ElementKind::Image && e->visible && e->image.isNull()) e->image = logo;
    };

    if (layout == "LAYOUT_A") {
        auto& det = d.detail();
        det.height = 130;
        // The elements below run from 4 down to about 121 and the cut line sits at 126, so 130
        // holds one whole receipt; a taller element needs this height and the cut line moved as
        // well.
        det.keepTogether = true;
        double y = 4;
        auto& titulo = det.addLabel("L_Recibo", {0, y, largura, 9}, "R E C I B O");
        titulo.font.setPointSize(16);
        titulo.font.setBold(true);
        titulo.alignment = Qt::AlignHCenter | Qt::AlignTop;
        y += 14;
        const struct { const char* rotulo; const char* campo; } linhas[] = {
            {"VALOR .....................", "VALOR"},
            {"ACRÉSCIMOS..........", "ACRESCIMOS"},
            {"DESCONTOS...........", "DESCONTOS"},
            {"LÍQUIDO...................", "VALOR_LIQUIDO"}};
        // The field name serves as the suffix of the three element names, so each row stays
        // unique, such as L_VALOR, R_VALOR and F_VALOR.
        for (const auto& l : linhas) {
            det.addLabel(QString("L_") + l.campo, {110, y, 45, 5}, QString::fromUtf8(l.rotulo));
            det.addLabel(QString("R_") + l.campo, {155, y, 8, 5}, "R$");
            det.addField(QString("F_") + l.campo, {163, y, 27, 5}, l.campo, kMoeda).alignment = Qt::AlignRight | Qt::AlignTop;
            y += 6;
        }
        y += 4;
        det.addField("F_RECEBEMOS_DE", {0, y, largura, 5}, "RECEBEMOS_DE").font.setBold(true);
        y += 7;
        det.addLabel("L_Importancia", {0, y, 32, 5}, QString::fromUtf8("A Importância de :"));
        // Empty until the band's callback writes the amount in words; it is two lines high because
        // the words can be long.
        auto& ext = det.addLabel("L_Extenso", {32, y, largura - 32, 10}, {});
        ext.wordWrap = true;
        y += 12;
        det.addLabel("L_Referente", {0, y, 25, 5}, "Referente a:");
        det.addField("F_NUMERO_TITULO", {25, y, 100, 5}, "NUMERO_TITULO");
        y += 8;
        det.addField("F_DATA_VENCIMENTO_DESC", {0, y, largura, 5}, "DATA_VENCIMENTO_DESC").alignment =
            Qt::AlignRight | Qt::AlignTop;
        y += 10;
        det.addLabel("L_Banco", {0, y, 15, 5}, "BANCO");
        det.addField("F_CODIGO_BANCO", {15, y, 20, 5}, "CODIGO_BANCO");
        det.addLabel("L_Agencia", {40, y, 18, 5}, "AGENCIA");
        det.addField("F_CODIGO_AGENCIA", {58, y, 25, 5}, "CODIGO_AGENCIA");
        det.addLabel("L_Conta", {88, y, 25, 5}, "C/ CORRENTE");
        det.addField("F_CONTA_CORRENTE_FORNECEDOR", {113, y, 40, 5}, "CONTA_CORRENTE_FORNECEDOR");
        y += 10;
        det.addLine("Assinatura", {60, y + 6, 130, 1});
        y += 8;
        for (const char* c : {"RAZAO_SOCIAL", "ENDERECO"}) {
            det.addField(QString("F_") + c, {60, y, 130, 5}, c);
            y += 5;
        }
        det.addField("F_CIDADE", {60, y, 90, 5}, "CIDADE");
        det.addField("F_UF", {150, y, 15, 5}, "UF");
        y += 5;
        det.addLabel("L_CGC", {60, y, 18, 5}, "CNPJ/CPF:");
        det.addField("F_CGC", {78, y, 50, 5}, "CGC");
        det.addLabel("L_Fone", {130, y, 12, 5}, "FONE:");
        det.addField("F_FONE", {142, y, 48, 5}, "FONE");
        det.addLine("Corte", {0, 126, largura, 1});
        // The name is looked up without a null check, so the label must exist in this band under
        // exactly this name.
        det.beforePrint = [this, palavras](report::Band& b) {
            b.find("L_Extenso")->text = palavras(Q_Recibo_layoutA->FieldByName("VALOR")->AsFloat());
        };
        return;
    }

    // With none of the four flags set, the layout is B.
    const bool c = layout == "LAYOUT_C", e = layout == "LAYOUT_E", f = layout == "LAYOUT_F", dd = layout == "LAYOUT_D";
    // C and F carry the forms of payment too: their two copies are set closer.
    const double s = c || f ? 0.8 : 1.0;
    // The head of a receipt: logo, title, the company block and the declaration.
    auto cabeca = [&](Copia& k, double& y) {
        // In this helper y counts from the top of the copy and is left below the last line for the
        // caller to continue from. The image goes straight to the band, so k.y is added by hand
        // here, as rotulo() and campo() do for themselves.
        k.band.addImage("ppImage" + k.sufixo, {0, k.y + y, 32, 16});
        k.rotulo("L_Recibo", 120, y, 70, "  Recibo", true, 16).alignment = Qt::AlignRight | Qt::AlignTop;
        y += 10 * s;
        k.rotulo("L_Fone", 36, y, 20, "Fone/Fax");
        k.rotulo("T_Fone", 56, y, 50, empresa("FAX"));
        k.rotulo("L_ValorRecebido", 120, y, 35, "Valor Recebido", true);
        k.rotulo("L_RS1", 155, y, 8, "R$", true);
        // This label, T_ValorPago2 and T_Extenso are left empty: their values depend on the payee
        // and are written by the callback of the band.
        k.rotulo("T_ValorPago", 163, y, 27, {}, true).alignment = Qt::AlignRight | Qt::AlignTop;
        y += 6 * s;
        k.rotulo("L_Empresa", 36, y, 20, "Empresa");
        k.rotulo("T_Empresa", 56, y, 134, empresa("RAZAO_SOCIAL"), true);
        y += 6 * s;
        k.rotulo("L_Filial", 36, y, 20, f ? QString::fromUtf8("Endereço") : QString("Filial"));
        k.rotulo("T_Filial", 56, y, 134, empresa("Filial"));
        y += 5 * s;
        k.rotulo("T_Endereco", 56, y, 134, empresa("Endereço"));
        y += 6 * s;
        if (f) {
            k.rotulo("L_IE", 36, y, 32, QString::fromUtf8("Inscrição Estadual"));
            k.rotulo("T_IE", 68, y, 45, empresa("INSCRICAO_ESTADUAL_FORMATADO"));
            k.rotulo("L_CNPJ", 120, y, 12, "CNPJ");
            k.rotulo("T_CNPJ", 132, y, 58, empresa("CGC_FORMATADO"));
        } else {
            k.rotulo("L_IE", 36, y, 20, "Inscr. Est.");
            k.rotulo("T_IE", 56, y, 55, empresa("INSCRICAO_ESTADUAL"));
            k.rotulo("L_CNPJ", 120, y, 12, "CNPJ");
            k.rotulo("T_CNPJ", 132, y, 58, empresa("CGC"));
        }
        y += 9 * s;
        k.rotulo("L_Declaro", 0, y, 120,
                 f ? QString::fromUtf8("DECLARO, para os devidos fins de direito, ter recebido da empresa ")
                   : QString::fromUtf8("DECLARO, para os devidos fins de direito, ter recebido da firma"));
        k.rotulo("T_Firma", 120, y, 70, firma("RAZAO_SOCIAL"), true);
        y += 6 * s;
        k.rotulo("L_Importancia", 0, y, 50, QString::fromUtf8("a importância líquida de R$"));
        k.rotulo("T_ValorPago2", 50, y, 30, {}, true);
        y += 6 * s;
        auto& w = k.rotulo("T_Extenso", 0, y, largura, {});
        w.wordWrap = true;
        w.rect.setHeight(10);
        y += 11 * s;
        // C and D start empty because their sentence depends on the payee's settlements and comes
        // from TextoReferencia() at print time. The other layouts keep this fixed one.
        k.rotulo("L_Referente", 0, y, largura, c || dd ? QString() : QString::fromUtf8("referente ao pagamento do(s):"));
        y += 6 * s;
        k.rotulo("L_Titulos", 0, y, 28, QString::fromUtf8("Título(s):"));
        k.campo("F_NUMERO_TITULO", 28, y, largura - 28, "NUMERO_TITULO").wordWrap = true;
        y += 6 * s;
        // F has the longer caption, so its field starts further right.
        const double xEmissao = f ? 32 : 28;
        k.rotulo("L_Emissoes", 0, y, xEmissao, f ? QString::fromUtf8("Data de Emissão:") : QString::fromUtf8("Emissão(ões):"));
        k.campo("F_EMISSAO", xEmissao, y, largura - xEmissao, "EMISSAO").wordWrap = true;
        y += 6 * s;
        if (e) {
            k.rotulo("L_Vencimentos", 0, y, 28, "Vencimento(s):");
            k.campo("F_VENCIMENTO", 28, y, largura - 28, "VENCIMENTO");
            y += 6 * s;
        }
    };
    // The foot: the closing sentence, place and date, signature and the payee.
    auto pe = [&](Copia& k, double& y) {
        // Continues from the y that the caller passes and moves it on, like the head. The sentence
        // may wrap, hence the height of 9 within a step of 11.
        auto& fim = k.rotulo("T_Fechamento", 0, y, largura, QString::fromUtf8(kFechamentoQuitacao));
        fim.wordWrap = true;
        fim.rect.setHeight(9);
        y += 11 * s;
        k.rotulo("T_Local", 90, y, 40, f ? firma("CIDADE_UF") : firma("CIDADE")).alignment = Qt::AlignRight | Qt::AlignTop;
        k.rotulo("L_Virgula", 130, y, 3, ",");
        k.campo("F_ATUAL_EMISSAO", 133, y, 57, "ATUAL_EMISSAO");
        y += 12 * s;
        // Added to the band directly, so the copy's offset has to be included by hand.
        k.band.addLine("Linha_Assinatura" + k.sufixo, {90, k.y + y, 100, 1});
        k.rotulo("L_Assinatura", 90, y + 1, 100, "Assinatura").alignment = Qt::AlignHCenter | Qt::AlignTop;
        y += 7 * s;
        const struct { const char* rotulo; const char* campo; } pagador[] = {
            {"Nome", "RAZAO_SOCIAL_FORNECEDOR"}, {"Endereço", "ENDERECO_FORNECEDOR"},
            {"Cidade", "CIDADE_FORNECEDOR"}, {"CPF/CNPJ:", "CGC"}};
        int i = 0;
        for (const auto& p : pagador) {
            // Set closer, the block takes two columns.
            const double x = s < 1 && i % 2 ? 100 : 0;
            k.rotulo((QByteArray("L_P_") + p.campo).constData(), x, y, 20, QString::fromUtf8(p.rotulo));
            k.campo((QByteArray("F_P_") + p.campo).constData(), x + 20, y, s < 1 ? 70 : 120, p.campo);
            if (s == 1 || i % 2) y += 5;
            ++i;
        }
    };

    if (dd) {
        // One receipt per payee: the head in the group header, the forms of
        // payment in the detail, the foot in the group footer.
        auto& g = d.body().addGroup("Pagador", "CODIGO_FORNECEDOR");
        g.newPage = true;
        // Layout D prints a single copy, so head, detail and foot all use "_1" with no offset, and
        // its callbacks search for that suffix.
        Copia h{g.header, 0, "_1", largura};
        double y = 0;
        cabeca(h, y);
        // Taken from the y the head has reached, so the band grows with any line added to it: 83 +
        // 2 = 85 here.
        g.header.height = y + 2;
        Copia k{d.detail(), 0, "_1", largura};
        k.rotulo("L_Formas", 0, 0, 70, QString::fromUtf8("Através das formas de pagamento:"), true);
        auto& m = k.memo("M_Formas", 0, 6, largura, 5);
        // The number of lines is known only at print time, so the memo starts one line high and
        // may grow.
        m.stretch = true;
        d.detail().height = 12;
        Copia r{g.footer, 0, "_1", largura};
        y = 2;
        pe(r, y);
        g.footer.height = y + 2;
        // Opens the payment history for the group's payee and the receipt date and leaves it open:
        // the detail callback lists its rows. The header must therefore print before the detail of
        // the same payee. Without any history the sentence is empty and the amount is zero.
        g.header.beforePrint = [this, palavras](report::Band& b) {
            QDate dataPagamento = DataRecibo().toDateTime().date();
            Q_HistoricoPagamento->Close();
            Q_HistoricoPagamento->ParamByName("P")->setValue(Q_Recibo->FieldByName("CODIGO_FORNECEDOR")->Value());
            Q_HistoricoPagamento->ParamByName("DATA")->setValue(DataRecibo());
            Q_HistoricoPagamento->Open();
            v_valor_titulo = 0;
            QString referencia;
            if (!Q_HistoricoPagamento->IsEmpty()) {
                Q_HistoricoPagamento->First();
                referencia = payables::TextoReferencia(
                    Q_HistoricoPagamento->FieldByName("QTD_BAIXAS")->AsInteger(),
                    Q_HistoricoPagamento->FieldByName("DATA_BAIXA")->AsDateTime().date(), dataPagamento);
                // The total is read from the first row alone, not added up over the rows.
                v_valor_titulo = Q_HistoricoPagamento->FieldByName("TOTAL_VALOR_LIQUIDO")->AsFloat();
            }
            b.find("L_Referente_1")->text = referencia;
            b.find("T_ValorPago_1")->text = valorTexto(v_valor_titulo);
            b.find("T_ValorPago2_1")->text = valorTexto(v_valor_titulo);
            b.find("T_Extenso_1")->text = palavras(v_valor_titulo);
        };
        d.detail().beforePrint = [this](report::Band& b) {
            QStringList formas;
            // Starts again from the first row, since the header callback has already used this
            // query.
            for (Q_HistoricoPagamento->First(); !Q_HistoricoPagamento->Eof(); Q_HistoricoPagamento->Next())
                formas << Q_HistoricoPagamento->FieldByName("DESCRICAO")->AsString();
            b.find("M_Formas_1")->text = formas.join('\n');
        };
        return;
    }

    auto& det = d.detail();
    // Two equal halves of the page less 2. With a printable height of 272 each copy gets 135, and
    // the second one starts at 135.
    const double altura = (d.page.printableHeight() - 2) / 2;
    det.height = altura * 2;
    for (int via = 1; via <= 2; ++via) {
        Copia k{det, (via - 1) * altura, QString("_%1").arg(via), largura};
        double y = 0;
        cabeca(k, y);
        // Layout C adds the forms and the observations, 34 in height altogether. M_Titulos and
        // M_Observacoes stand side by side with equal height because their lines are read across.
        if (c) {
            k.rotulo("L_Formas", 0, y, 70, QString::fromUtf8("Através das formas de pagamento:"), true);
            y += 4.5;
            k.memo("M_Formas", 0, y, largura, 12);
            y += 12.5;
            k.rotulo("L_Observacoes", 0, y, 30, QString::fromUtf8("Observações:"), true);
            y += 4.5;
            k.memo("M_Titulos", 0, y, 40, 12);
            k.memo("M_Observacoes", 40, y, largura - 40, 12);
            y += 12.5;
        }
        if (f) {
            k.rotulo("L_Formas", 0, y, 70, QString::fromUtf8("Através das formas de Pagamento:"), true);
            y += 4.5;
            // The lines are padded to columns: a fixed-pitch font keeps them aligned.
            auto& formas = k.memo("M_Formas", 0, y, largura, 16);
            formas.font = QFont(QStringLiteral("DejaVu Sans Mono"), 6);
            y += 16.5;
            k.rotulo("L_Observacao", 0, y, 25, QString::fromUtf8("Observação:"), true);
            k.campo("F_OBSERVACAO", 25, y, largura - 25, "OBSERVACAO");
            y += 5;
        }
        pe(k, y);
        // Placed from the bottom of the copy rather than from y, so it stays put whatever the
        // layout's length.
        k.rotulo("L_Via", 160, altura - 8, 30, via == 1 ? QString::fromUtf8("1ª Via") : QString::fromUtf8("2ª Via"))
            .alignment = Qt::AlignRight | Qt::AlignTop;
        // Drawn once, between the copies, so its name carries no suffix.
        if (via == 1) det.addLine("Corte", {0, altura - 1, largura, 1});
    }
    // Runs for the current row of Q_Recibo and writes the same texts into both copies. The flags
    // are captured by value because they are locals of the finished layout method.
    det.beforePrint = [this, palavras, c, f](report::Band& b) {
        const QVariant pagador = Q_Recibo->FieldByName("CODIGO_FORNECEDOR")->Value();
        double valor = valorPago(pagador);
        QString referencia = QString::fromUtf8("referente ao pagamento do(s):");
        QStringList formas, titulos, observacoes;
        // Layout C replaces the paid value with the history total of the chosen date, and takes
        // its sentence from the first history row.
        if (c) {
            v_valor_titulo = 0;
            referencia.clear();
            const QDate dataPagamento = DataRecibo().toDateTime().date();
            Q_HistoricoPagamento->Close();
            Q_HistoricoPagamento->ParamByName("P")->setValue(pagador);
            Q_HistoricoPagamento->ParamByName("DATA")->setValue(DataRecibo());
            Q_HistoricoPagamento->Open();
            if (!Q_HistoricoPagamento->IsEmpty()) {
                referencia = payables::TextoReferencia(
                    Q_HistoricoPagamento->FieldByName("QTD_BAIXAS")->AsInteger(),
                    Q_HistoricoPagamento->FieldByName("DATA_BAIXA")->AsDateTime().date(), dataPagamento);
                v_valor_titulo = Q_HistoricoPagamento->FieldByName("TOTAL_VALOR_LIQUIDO")->AsFloat();
            }
            QVariant anterior;
            for (Q_HistoricoPagamento->First(); !Q_HistoricoPagamento->Eof(); Q_HistoricoPagamento->Next()) {
                // Forms and observations are each held to four lines to suit memos 12 high. The
                // loop goes on after one list is full, since the other may still have room.
                if (formas.size() < 4) formas << Q_HistoricoPagamento->FieldByName("DESCRICAO")->AsString();
                const QString obs = Q_HistoricoPagamento->FieldByName("OBSERVACAO")->AsString();
                if (obs.isEmpty() || observacoes.size() >= 4) continue;
                const QVariant t = Q_HistoricoPagamento->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value();
                // Prints a title's number beside its first observation and an empty line beside
                // the following ones, so both lists stay the same length. Observations a and b of
                // title 7 and c of title 8 give "7", "", "8" beside a, b, c. Rows without an
                // observation are skipped before anterior changes.
                titulos << (t != anterior ? Q_HistoricoPagamento->FieldByName("NUMERO_TITULO")->AsString() : QString());
                observacoes << obs;
                anterior = t;
            }
            valor = v_valor_titulo;
        }
        if (f) {
            // Moves the shared payee queries to this row's payee before the forms are read.
            abrePagador(pagador);
            for (Q_FormaPagamento->First(); !Q_FormaPagamento->Eof(); Q_FormaPagamento->Next())
                formas << Q_FormaPagamento->FieldByName("TIPO")->AsString() +
                              Q_FormaPagamento->FieldByName("DOCUMENTO")->AsString() +
                              Q_FormaPagamento->FieldByName("DATA")->AsString() + "   " +
                              Q_FormaPagamento->FieldByName("VALOR")->AsString();
        }
        // B, E and F print the words of the payee's titles' value beside the paid value.
        const double porExtenso = c ? valor : Q_Recibo->FieldByName("VALOR_TITULO")->AsFloat();
        const bool quitado = Q_Recibo->FieldByName("BAIXA_LIQUIDADA")->AsInteger() != 0;
        for (const char* via : {"_1", "_2"}) {
            auto set = [&](const char* nome, const QString& texto) {
                // Missing names are skipped on purpose of sharing: M_Formas exists in C and F,
                // M_Titulos and M_Observacoes in C, so the same calls serve every two-copy layout.
                if (report::Element* el = b.find(QString::fromUtf8(nome) + via)) el->text = texto;
            };
            set("T_ValorPago", valorTexto(valor));
            set("T_ValorPago2", valorTexto(valor));
            set("T_Extenso", palavras(porExtenso));
            // The other layouts keep the fixed sentence placed by the head.
            if (c) set("L_Referente", referencia);
            set("M_Formas", formas.join('\n'));
            set("M_Titulos", titulos.join('\n'));
            set("M_Observacoes", observacoes.join('\n'));
            // F alone chooses its closing by whether the title is settled; B, C and E keep the
            // full discharge laid down by the foot.
            if (f) set("T_Fechamento", QString::fromUtf8(quitado ? kFechamentoQuitacao : kFechamentoSimples));
        }
    };
}
