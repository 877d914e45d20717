/*
 * Shows the settlements of the payable title on the editor's current row, sums them per currency
 * and prints them. The constructor builds the page once; Abre then fills it for a title by running
 * Q_Baixa, storing the sums in Resumo and choosing which foreign rows are visible. MontaRelatorio
 * draws on that state (the open query, Resumo and the visibility of the labels), so Abre has to
 * run before a print. ValorPagoSemModalidade stands apart: it runs a filtered copy of the same SQL
 * on its own statement and leaves the page's contents alone. Restaura puts the captions back to
 * their initial texts.
 */
#include "payables/titles/history/historico_pagamento.h"

#include "payables/titles/editor/titulo_pagar_detalhe.h"
#include "payables/titles/history/historico_pagamento_sql.h"
#include "payables/titles/list/titulo_pagar.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/grid_columns.h"
#include "framework/forms/layout_helpers.h"
#include "framework/reports/preview.h"
#include "framework/routines/text_sql.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <hostdb/hostdb.h>
#include <report/dataset_pipeline.h>
#include <report/document.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>
#include <ui/services.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QVBoxLayout>

namespace {

// The session behind the shared data module's database, used for the statements that do not go
// through a TQuery. It is dereferenced directly, so the data module must exist before anything
// here runs.
hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }

// Today at midnight, with no time part. Abre and ValorPagoSemModalidade both bind it to :HOJE, so
// the two runs of the SQL work from the same day.
QVariant hoje() { return QDateTime(hostdb::clock::today(), QTime(0, 0)); }

// Formats in the Brazilian manner whatever the machine's locale: 1234.5 becomes "1.234,50". The
// captions and the report's title and summary amounts go through this format; grid columns use
// kFormato instead.
QString valorTexto(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

const char* const kFormato = "##,###,##0.00";

}  // namespace

namespace payables {

// A null code returns an empty text without touching the database, so callers can pass an unset
// currency straight from ResumoLiquidado.
QString CifraIndice(hostdb::Session& s, const QVariant& codigo) {
    if (codigo.isNull()) return {};
    return s.scalar("SELECT CIFRA FROM KARVO_FIN.INDICE WHERE CODIGO_INDICE = :C", {{"C", codigo}}).toString();
}

// Works in three steps that depend on each other: the configuration gives the national currency,
// which the second query needs to leave out national payments, and the currencies found in both
// are then looked up in the sums per currency.
ResumoLiquidado LeResumoLiquidado(hostdb::Session& s, const QVariant& titulo) {
    ResumoLiquidado r;
    {
        // If the configuration has no row, the struct's defaults stand: national currency 1, no
        // foreign currencies and contaMoedaInternacional 0. The NVLs give the same values for null
        // columns, while the two foreign codes may stay null.
        auto q = s.prepare(
            "SELECT NVL(MOEDA_NACIONAL, 1), MOEDA_ESTRANGEIRA1, MOEDA_ESTRANGEIRA2, NVL(CONTA_MOEDA_INTERNACIONAL, 0) "
            "  FROM KARVO.CONFIG_KARVO");
        q->execute();
        if (q->next()) {
            r.moedaNacional = q->value(0).toInt();
            r.moedaEstrangeira1 = q->value(1);
            r.moedaEstrangeira2 = q->value(2);
            r.contaMoedaInternacional = q->value(3).toInt();
        }
    }
    {
        // Ordering by movement number makes "first" and "second" payment currency mean the order
        // of the movements. Payments without a currency or in the national one never take either
        // place.
        auto q = s.prepare(
            "SELECT P.CODIGO_INDICE FROM KARVO_FIN.PAGAMENTO_TITULO P "
            " WHERE P.SEQUENCIAL_TITULO_PAGAR = :T AND P.CODIGO_INDICE IS NOT NULL AND P.CODIGO_INDICE <> :N "
            " ORDER BY P.SEQUENCIAL_MOVIMENTO_BANCARIO");
        q->bind("T", titulo);
        q->bind("N", r.moedaNacional);
        q->execute();
        // Keeps the first two distinct codes. With national currency 1 and rows 2, 2, 3, 4, the
        // first place gets 2, the repeated 2 is skipped, the second place gets 3, and 4 finds both
        // places taken.
        while (q->next()) {
            const QVariant m = q->value(0);
            if (r.moedaPagamento1.isNull()) r.moedaPagamento1 = m;
            else if (r.moedaPagamento2.isNull() && m.toInt() != r.moedaPagamento1.toInt()) r.moedaPagamento2 = m;
        }
    }
    // Sums are gathered by currency code first, so the national, configured and payment currencies
    // can all be looked up without another query. Several rows for one currency add up, and a row
    // with a null currency enters no sum.
    QHash<int, double> porMoeda;
    auto q = s.prepare(sql::kLiquidadoPorMoeda);
    q->bind("T", titulo);
    q->execute();
    while (q->next())
        if (!q->value(0).isNull()) porMoeda[q->value(0).toInt()] += q->value(1).toDouble();
    // A null currency counts as 0.0, as does a currency with no settled amount, so the choice
    // below can compare with 0 without testing for null again.
    auto soma = [&](const QVariant& moeda) { return moeda.isNull() ? 0.0 : porMoeda.value(moeda.toInt()); };
    r.nacional = porMoeda.value(r.moedaNacional);
    const double pag1 = soma(r.moedaPagamento1), pag2 = soma(r.moedaPagamento2);
    // At 0 the configured foreign currency wins and the payment currency is only the fallback. If
    // the configured one sums to 0 and the first payment currency to 200, estrangeira1 is 200; if
    // the configured one sums to 50, it is 50. With another setting the payment currencies are
    // used directly.
    if (r.contaMoedaInternacional == 0) {
        r.estrangeira1 = soma(r.moedaEstrangeira1) != 0 ? soma(r.moedaEstrangeira1) : pag1;
        r.estrangeira2 = soma(r.moedaEstrangeira2) != 0 ? soma(r.moedaEstrangeira2) : pag2;
    } else {
        r.estrangeira1 = pag1;
        r.estrangeira2 = pag2;
    }
    return r;
}

}  // namespace payables

// Builds the page's controls and the closed query. No title is read here, so the amounts stay
// blank and printing stays disabled until Abre runs.
THistoricoPagamento::THistoricoPagamento(TF_Titulo_Pagar_Detalhe& editor, TTabSheet& pagina)
    : QObject(&editor), editor_(editor) {
    setObjectName("HistoricoPagamento");
    pagina.setEnabled(true);
    Q_Baixa = new TQuery(this);
    Q_Baixa->setObjectName("Q_Baixa");
    Q_Baixa->setDatabaseName("Data_Base");
    // sql_baixa keeps the unfiltered text. Abre loads the query from it on each opening and
    // ValorPagoSemModalidade derives its filtered variant from a copy, so it must not be altered
    // for one title.
    sql_baixa = QString::fromUtf8(payables::sql::kBaixa);
    Q_Baixa->SQL().setText(sql_baixa);
    // The formats are set after each opening, when the result's fields can be looked up. FindField
    // with a test lets the SQL lack one of these columns without failing.
    Q_Baixa->AfterOpen = [this](TDataSet*) {
        for (const char* c : {"ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO", "VALOR_BRUTO", "DESCONTO_DIARIO",
                              "VALOR_ABERTO", "VALOR_COTACAO", "VALOR_LIQUIDADO"})
            if (TField* f = Q_Baixa->FindField(c)) f->setDisplayFormat(kFormato);
        if (TField* f = Q_Baixa->FindField("DATA")) f->setDisplayFormat("dd/mm/yyyy");
    };
    DSQ_Baixa = new TDataSource(this);
    DSQ_Baixa->setObjectName("DSQ_Baixa");
    DSQ_Baixa->setDataSet(Q_Baixa);

    auto* corpo = new QVBoxLayout(&pagina);
    corpo->setContentsMargins(6, 6, 6, 6);
    auto* barra = new QHBoxLayout;
    b_imprimir = new TSpeedButton(&pagina, "Im&prime");
    b_imprimir->setObjectName("b_imprimir");
    b_imprimir->setToolTip(QString::fromUtf8("Imprime Histórico Pagamento"));
    b_imprimir->setFixedWidth(90);
    b_imprimir->setEnabled(false);
    barra->addWidget(b_imprimir);
    barra->addStretch(1);
    auto* liquidacao = fw::label(&pagina, "Label_Liquidacao", "Liquidação");
    auto* estorno = fw::label(&pagina, "Label_Estorno", "Estorno");
    estorno->setFontColor(clRed);
    barra->addWidget(liquidacao);
    barra->addSpacing(12);
    barra->addWidget(estorno);
    corpo->addLayout(barra);

    DBGrid1 = new TDBGrid(&pagina);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setDataSource(DSQ_Baixa);
    DBGrid1->setReadOnly(true);
    DBGrid1->setOptions(dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs | dgRowSelect);
    const fw::GridColumn colunas[] = {
        {"CONCILIADO", {"Conc."}, 40},         {"DATA", {"Data"}, 80},
        {"CODIGO_TIPO_BAIXA", {"Tipo"}, 40},   {"CIFRA", {"Moeda"}, 50},
        {"VALOR_BRUTO", {"Bruto"}, 90},        {"ACRESCIMOS", {"Acréscimos"}, 80},
        {"DESCONTOS", {"Descontos"}, 80},      {"VALOR_LIQUIDO", {"Líquido"}, 90},
        {"VALOR_COTACAO", {"Cotação"}, 70},    {"CODIGO_BANCO", {"Banco"}, 50},
        {"CODIGO_AGENCIA", {"Agência"}, 60},   {"NUMERO_CONTA", {"Conta"}, 70},
        {"SITUACAO", {"Situação"}, 150},       {"DOCUMENTO", {"Documento"}, 120},
        {"OBSERVACAO", {"Observações"}, 160},  {"USUARIO", {"Usuário"}, 90},
        {"DATA_CRIACAO", {"Data Criação"}, 90}, {"DESCRICAO_ORIGEM_LANCAMENTO", {"Origem"}, 60}};
    fw::addColumns(DBGrid1, colunas);
    // The selected row is drawn white only while the grid has the focus, and that test comes first
    // so it wins over the reversal colour. Once the focus leaves, a selected reversal shows red
    // again like the others, matching the "Estorno" legend above the grid.
    DBGrid1->OnDrawColumnCell = [this](QObject*, int linha, TColumn*, TGridDrawState estado, TCellStyle& estilo) {
        if ((estado & gdSelected) && DBGrid1->hasFocus()) {
            estilo.Foreground = clWhite;
            return;
        }
        estilo.Foreground = DBGrid1->RowValue(linha, "ESTORNO").toInt() == 1 ? clRed : clBlack;
    };
    auto* menu = new TPopupMenu(DBGrid1);
    auto* imprime = new TMenuItem(menu, "Imprime", ShortCut('P', Qt::ControlModifier));
    // Ctrl+P reaches this handler without passing through the button, so the button's enabled
    // state is checked here; otherwise the shortcut would work on an empty history.
    imprime->OnClick = [this](QObject* s) {
        if (b_imprimir->isEnabled()) b_imprimirClick(s);
    };
    ui::setPopupMenu(DBGrid1, menu);
    corpo->addWidget(DBGrid1, 1);

    auto* rodape = new QHBoxLayout;
    auto valor = [&](QWidget* pai, const char* nome) {
        auto* l = new TLabel(pai);
        l->setObjectName(nome);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(110);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    pnlNacional = new TGroupBox(&pagina, "Moeda Nacional");
    pnlNacional->setObjectName("pnlNacional");
    // The plain caption is saved because Abre appends the currency symbol to it. Building from the
    // saved text keeps symbols from piling up when one title after another is opened.
    captionNacional_ = pnlNacional->Caption();
    auto* gn = new QGridLayout(pnlNacional);
    LbNacional = fw::label(pnlNacional, "LbNacional", "Liquidado");
    DBText_Nacional = valor(pnlNacional, "DBText_Nacional");
    gn->addWidget(LbNacional, 0, 0);
    gn->addWidget(DBText_Nacional, 0, 1);
    gn->addWidget(fw::label(pnlNacional, "LbEmAberto", "Em Aberto"), 1, 0);
    DBText_EmAberto = valor(pnlNacional, "DBText_EmAberto");
    gn->addWidget(DBText_EmAberto, 1, 1);
    rodape->addWidget(pnlNacional, 1);
    pnlEstrangeira = new TGroupBox(&pagina, "");
    pnlEstrangeira->setObjectName("pnlEstrangeira");
    auto* ge = new QGridLayout(pnlEstrangeira);
    LbEstrangeira1 = fw::label(pnlEstrangeira, "LbEstrangeira1", "Liquidado");
    DBText27 = valor(pnlEstrangeira, "DBText27");
    LbEstrangeira2 = fw::label(pnlEstrangeira, "LbEstrangeira2", "Liquidado");
    DBText28 = valor(pnlEstrangeira, "DBText28");
    ge->addWidget(LbEstrangeira1, 0, 0);
    ge->addWidget(DBText27, 0, 1);
    ge->addWidget(LbEstrangeira2, 1, 0);
    ge->addWidget(DBText28, 1, 1);
    rodape->addWidget(pnlEstrangeira, 1);
    pnlCotacao = new TGroupBox(&pagina, "Cotação");
    pnlCotacao->setObjectName("pnlCotacao");
    auto* gc = new QGridLayout(pnlCotacao);
    gc->addWidget(fw::label(pnlCotacao, "LbCotacaoHoje", "Hoje"), 0, 0);
    DBText_CotacaoHoje = valor(pnlCotacao, "DBText_CotacaoHoje");
    gc->addWidget(DBText_CotacaoHoje, 0, 1);
    gc->addWidget(fw::label(pnlCotacao, "LbValorCambio", "Câmbio"), 1, 0);
    DBText_ValorCambio = valor(pnlCotacao, "DBText_ValorCambio");
    gc->addWidget(DBText_ValorCambio, 1, 1);
    rodape->addWidget(pnlCotacao, 1);
    corpo->addLayout(rodape);

    b_imprimir->OnClick = [this](QObject* s) { b_imprimirClick(s); };
}

// Nothing is released by hand: the query and its data source are created with this object as
// owner, and the controls belong to the page.
THistoricoPagamento::~THistoricoPagamento() = default;

// Reloads everything for the title on the editor's current row, so MainTable must already stand on
// it. The query is opened before the totals because the open amount and the print button depend on
// whether it has rows.
void THistoricoPagamento::Abre() {
    TDataSet& t = *editor_.MainTable;
    hostdb::Session& s = sessao();
    const QVariant chave = t.FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value();
    Q_Baixa->Close();
    Q_Baixa->SQL().setText(sql_baixa);
    // A title with no key yet is looked up as 0, here and in the summary below, so both use the
    // same key.
    Q_Baixa->ParamByName("sequencial")->setValue(chave.isNull() ? QVariant(0) : chave);
    Q_Baixa->ParamByName("HOJE")->setValue(hoje());
    Q_Baixa->Open();
    Resumo = payables::LeResumoLiquidado(s, chave.isNull() ? QVariant(0) : chave);

    const QString cifraNacional = payables::CifraIndice(s, Resumo.moedaNacional);
    const QString cifraTitulo = t.FieldByName("CIFRA")->AsString();
    pnlNacional->setCaption(captionNacional_ + " (" + cifraNacional + ") ");
    pnlEstrangeira->setCaption(cifraTitulo);
    DBText_Nacional->setCaption(valorTexto(Resumo.nacional));
    // The open amount comes from the history row the query stands on after opening. A title
    // without settlements has no such row, so its updated value is shown as still open.
    const double aberto = Q_Baixa->IsEmpty() ? t.FieldByName("VALOR_ATUALIZADO")->AsFloat()
                                             : Q_Baixa->FieldByName("VALOR_ABERTO")->AsFloat();
    DBText_EmAberto->setCaption(valorTexto(aberto));
    // The foreign liquidated rows.
    const bool semEstrangeira = Resumo.moedaEstrangeira1.isNull() && Resumo.moedaPagamento1.isNull();
    bool linha1 = false, linha2 = false;
    // Three cases decide the foreign rows. With no configured or paid foreign currency and the
    // setting at 0, neither row shows. With no foreign payment and the setting not 1, one row
    // shows the first configured currency. Otherwise the payment currencies name the rows, the
    // second appearing only when a second currency was paid.
    if (semEstrangeira && Resumo.contaMoedaInternacional == 0) {
    } else if (Resumo.contaMoedaInternacional != 1 && Resumo.moedaPagamento1.isNull()) {
        linha1 = true;
        LbEstrangeira1->setCaption("Liquidado (" + payables::CifraIndice(s, Resumo.moedaEstrangeira1) + ")");
    } else {
        // Replaces the title's own symbol set earlier, so the panel is named after the first
        // payment currency.
        pnlEstrangeira->setCaption(payables::CifraIndice(s, Resumo.moedaPagamento1));
        linha1 = true;
        LbEstrangeira1->setCaption("Liquidado (" + payables::CifraIndice(s, Resumo.moedaPagamento1) + ")");
        if (!Resumo.moedaPagamento2.isNull()) {
            linha2 = true;
            LbEstrangeira2->setCaption("Liquidado (" + payables::CifraIndice(s, Resumo.moedaPagamento2) + ")");
        }
    }
    LbEstrangeira1->setVisible(linha1);
    DBText27->setVisible(linha1);
    DBText27->setCaption(valorTexto(Resumo.estrangeira1));
    LbEstrangeira2->setVisible(linha2);
    DBText28->setVisible(linha2);
    DBText28->setCaption(valorTexto(Resumo.estrangeira2));
    DBText_CotacaoHoje->setCaption(t.FieldByName("COTACAO_HOJE")->DisplayText());
    DBText_ValorCambio->setCaption(t.FieldByName("VALOR_CAMBIO")->DisplayText());
    // Runs after the rows are set: it shows or hides the whole panel, while linha1 and linha2 only
    // affect the rows inside it.
    MostraPaineisMoeda();
    b_imprimir->setEnabled(!Q_Baixa->IsEmpty());
}

// Takes the national currency from the configuration and not from Resumo, so it does not depend on
// Abre having run. With national currency 1, a title in currency 2 shows both panels; a title in
// currency 1 or with none hides them.
void THistoricoPagamento::MostraPaineisMoeda() {
    const QVariant moeda = editor_.MainTable->FieldByName("CODIGO_INDICE")->Value();
    const QVariant nacional = RetornaConfiguracao("MOEDA_NACIONAL");
    const bool estrangeira = !moeda.isNull() && moeda.toInt() != nacional.toInt();
    pnlCotacao->setVisible(estrangeira);
    pnlEstrangeira->setVisible(estrangeira);
}

// Resets only the captions that Abre changes by currency. The amounts, the visibility of the rows
// and the open query stay as they are.
void THistoricoPagamento::Restaura() {
    pnlNacional->setCaption(captionNacional_);
    pnlEstrangeira->setCaption({});
    LbEstrangeira1->setCaption("Liquidado");
    LbEstrangeira2->setCaption("Liquidado");
}

// Sums the title's payments that have no modality row, counting reversals as negative. It reads
// the key from the editor's current row, so it needs no earlier Abre.
double THistoricoPagamento::ValorPagoSemModalidade() {
    const bool aberto = Q_Baixa->Active() && !Q_Baixa->IsEmpty();
    const TBookmark atual = aberto ? Q_Baixa->GetBookmark() : TBookmark{};
    QString sql = sql_baixa;
    sql.replace("/*FILTRO*/", "AND pagamento_titulo.id_titulo_pagar_modalidade is null");
    auto q = sessao().prepare(sql);
    q->bind("sequencial", editor_.MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value());
    q->bind("HOJE", hoje());
    q->execute();
    double pago = 0;
    int estornoCol = -1, brutoCol = -1;
    // Columns are found by name, ignoring case, so the SQL may reorder its columns. It must go on
    // returning both ESTORNO and VALOR_BRUTO.
    for (int i = 0; i < q->columnCount(); ++i) {
        if (q->column(i).name.compare("ESTORNO", Qt::CaseInsensitive) == 0) estornoCol = i;
        if (q->column(i).name.compare("VALOR_BRUTO", Qt::CaseInsensitive) == 0) brutoCol = i;
    }
    while (q->next()) {
        const double v = q->value(brutoCol).toDouble();
        // std::abs makes a reversal subtract whichever sign it is stored with: a payment of 100
        // and a reversal of either 100 or -100 both end at 0.
        pago += q->value(estornoCol).toInt() != 0 ? -std::abs(v) : v;
    }
    q.reset();
    if (aberto) Q_Baixa->GotoBookmark(atual);
    return pago;
}

// Fills an empty document from the title's row, Q_Baixa and Resumo. Header and summary amounts are
// written as fixed text now, whereas the detail fields are bound by column name and read row by
// row when the report runs.
void THistoricoPagamento::MontaRelatorio(report::Document& d) {
    using report::BandKind;
    TDataSet& t = *editor_.MainTable;
    d.title = QString::fromUtf8("Histórico Pagamento");
    d.page.leftMargin = d.page.rightMargin = d.page.topMargin = d.page.bottomMargin = 6.35;
    const double largura = d.page.printableWidth();
    const char* const fmt = "#,0.00;-#,0.00";
    auto& cab = d.pageHeader();
    cab.height = 42;
    auto& logo = cab.addImage("ppImage1", {0, 0, 30, 18});
    logo.imageMode = report::ImageMode::Stretch;
    auto& tit = cab.addLabel("ppLabel1", {35, 0, 120, 8}, QString::fromUtf8("Histórico Pagamento"));
    tit.font.setBold(true);
    tit.font.setPointSize(13);
    auto campo = [&](const char* nome, const char* rotulo, const QString& valor, double x, double y, double w) {
        cab.addLabel(QString("L_") + nome, {x, y, 24, 5}, QString::fromUtf8(rotulo)).font.setBold(true);
        cab.addLabel(QString("T_") + nome, {x + 24, y, w, 5}, valor);
    };
    campo("Empresa", "Empresa:", t.FieldByName("RAZAO_SOCIAL_EMPRESA")->AsString(), 35, 10, 120);
    campo("Fornecedor", "Fornecedor:", t.FieldByName("RAZAO_SOCIAL_FORNECEDOR")->AsString(), 35, 15, 120);
    campo("Numero", "N° Título:", t.FieldByName("NUMERO_TITULO")->AsString(), 35, 20, 40);
    campo("Vencimento", "Vencimento:", t.FieldByName("DATA_VENCIMENTO")->AsDateTime().date().toString("dd/MM/yyyy"),
          100, 20, 30);
    campo("Valor", "Valor:", valorTexto(t.FieldByName("VALOR")->AsFloat()), 155, 20, 30);
    cab.addLine("Regua1", {0, 29, largura, 1});
    struct Coluna {
        const char* campo;
        const char* rotulo;
        double x, w;
        bool valor;
    };
    // One table places both the headings and the detail fields, which keeps them aligned. Each x
    // must clear the previous column's x + w: "Líquido" ends at 101 + 19 = 120 and "Banco" starts
    // at 122. The last column ends at 181 + 16 = 197, so the printable width must reach that.
    const Coluna colunas[] = {{"CONCILIADO", "Conc.", 0, 9, false},      {"DATA", "Data", 9, 18, false},
                              {"CODIGO_TIPO_BAIXA", "Tipo", 27, 9, false}, {"CIFRA", "Moeda", 36, 11, false},
                              {"VALOR_BRUTO", "Bruto", 47, 19, true},      {"ACRESCIMOS", "Acréscimos", 66, 18, true},
                              {"DESCONTOS", "Descontos", 84, 17, true},    {"VALOR_LIQUIDO", "Líquido", 101, 19, true},
                              {"CODIGO_BANCO", "Banco", 122, 10, false},   {"CODIGO_AGENCIA", "Agência", 132, 12, false},
                              {"NUMERO_CONTA", "Conta", 144, 13, false},   {"DOCUMENTO", "Documento", 157, 24, false},
                              {"USUARIO", "Usuário", 181, 16, false}};
    for (const Coluna& c : colunas) {
        auto& l = cab.addLabel(QString("H_") + c.campo, {c.x, 31, c.w, 5}, QString::fromUtf8(c.rotulo));
        l.font.setBold(true);
        l.font.setPointSize(7);
        if (c.valor) l.alignment = Qt::AlignRight | Qt::AlignTop;
    }
    cab.addLine("Regua2", {0, 37, largura, 1});

    auto& det = d.detail();
    det.height = 5;
    for (const Coluna& c : colunas) {
        auto& f = det.addField(QString("D_") + c.campo, {c.x, 0, c.w, 4.5}, c.campo, c.valor ? fmt : "");
        f.font.setPointSize(7);
        if (c.valor) f.alignment = Qt::AlignRight | Qt::AlignTop;
        if (QByteArray(c.campo) == "CONCILIADO" || QByteArray(c.campo) == "DATA")
            f.alignment = Qt::AlignHCenter | Qt::AlignTop;
        if (QByteArray(c.campo) == "DATA") f.displayFormat = "dd/mm/yyyy";
    }

    auto& sum = d.summary();
    sum.height = 34;
    sum.addLine("Regua3", {0, 1, largura, 1});
    struct Linha {
        const char* rotuloNome;
        const char* valorNome;
        const char* rotulo;
        double valor;
    };
    // "Atualizado" takes VALOR_LIQUIDO from the title's row, not the column of the same name in
    // the history. "Em Aberto" follows the same rule as the screen: the history's current row, or
    // the title's updated value when there is none.
    const Linha linhas[] = {
        {"ppLabel11", "ppDBText11", "Original", t.FieldByName("VALOR")->AsFloat()},
        {"ppLabel12", "ppDBText12", "Atualizado", t.FieldByName("VALOR_LIQUIDO")->AsFloat()},
        {"ppLabel13", "ppDBText14", "Liquidado", Resumo.nacional},
        {"ppLabel14", "ppDBText13", "Liquidado", Resumo.estrangeira1},
        {"ppLabel19", "ppDBText18", "Em Aberto",
         Q_Baixa->IsEmpty() ? t.FieldByName("VALOR_ATUALIZADO")->AsFloat() : Q_Baixa->FieldByName("VALOR_ABERTO")->AsFloat()}};
    // With all five lines y runs 3, 9, 15, 21, 27, and the last one ends at 32, inside the band's
    // height of 34. A sixth line would need a taller band.
    double y = 3;
    // Without the screen's first foreign row, "Em Aberto" takes the place of the foreign line.
    const bool estrangeira = LbEstrangeira1->isVisibleTo(pnlEstrangeira) && DBText27->isVisibleTo(pnlEstrangeira);
    // Visibility was asked relative to the panel, so the row's own flag from Abre decides, even
    // when the panel itself or the tab is not on screen.
    for (const Linha& l : linhas) {
        const bool linhaEstrangeira = QByteArray(l.rotuloNome) == "ppLabel14";
        auto& r = sum.addLabel(l.rotuloNome, {120, y, 30, 5}, QString::fromUtf8(l.rotulo));
        r.font.setBold(true);
        auto& v = sum.addLabel(l.valorNome, {150, y, 40, 5}, QLocale(QLocale::Portuguese, QLocale::Brazil).toString(l.valor, 'f', 2));
        v.alignment = Qt::AlignRight | Qt::AlignTop;
        if (linhaEstrangeira && !estrangeira) {
            r.visible = v.visible = false;
            continue;
        }
        y += 6;
    }

    auto& rod = d.pageFooter();
    rod.height = 8;
    rod.addLine("Regua4", {0, 0, largura, 1});
    rod.addLabel("ppLabel20", {0, 1.5, 80, 5}, "KARVO - Sistemas Corporativos (RB)");
    rod.addLabel("ppLabel21", {95, 1.5, 18, 5}, QString::fromUtf8("Emissão :"));
    rod.addSystemField("ppSystemVariable1", {113, 1.5, 40, 5}, report::SystemKind::PrintDateTime,
                       "dd/mm/yyyy hh:nn:ss");
    rod.addSystemField("ppSystemVariable2", {160, 1.5, largura - 160, 5}, report::SystemKind::PageNofM).alignment =
        Qt::AlignRight | Qt::AlignTop;

    // The logo is loaded when printing starts, not while the report is built. The element is found
    // by its name, so "ppImage1" must match the one added to the header.
    d.beforePrint = [](report::Document& doc) {
        report::Element* img = doc.find("ppImage1");
        if (!img || !img->visible) return;
        try {
            img->image = LogotipoEmpresa();
        } catch (...) {
            // Printed without the logo.
        }
    };
}

// The preview reads through the same query the grid shows, so the row is bookmarked and the
// controls are detached for its duration.
void THistoricoPagamento::b_imprimirClick(QObject*) {
    if (!Q_Baixa->Active() || Q_Baixa->IsEmpty()) {
        MessageDlg(QString::fromUtf8("Não há Dados para Imprimir! "), mtInformation, mbOK);
        return;
    }
    // Every print starts from the designed report.
    report::Document d;
    report::DataSetPipeline dados(*Q_Baixa);
    d.setPipeline(&dados);
    // Has to come before the preview moves the query, because the summary takes VALOR_ABERTO from
    // the current row.
    MontaRelatorio(d);
    const TBookmark atual = Q_Baixa->GetBookmark();
    Q_Baixa->DisableControls();
    try {
        PreviewRelatorio(d);
    } catch (...) {
        // Position and controls are restored before the exception goes on; otherwise the grid
        // would stay detached after a failed preview.
        Q_Baixa->GotoBookmark(atual);
        Q_Baixa->EnableControls();
        throw;
    }
    Q_Baixa->GotoBookmark(atual);
    Q_Baixa->EnableControls();
}
