// The title detail's read-only history tabs: "Histórico Recebimento" with the
// summary by currency, "Negociação", "Conversão", "Serasa/PEFIN" and
// "Hist. Cancelamento Baixa".
#include "receivables/titles/detail/titulo_receber_novo_detalhe.h"

#include "receivables/titles/detail/grade_detalhe.h"

#include "receivables/history/historico_titulo.h"
#include "receivables/titles/list/titulo_receber_novo.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/entry_grid2.h"
#include "framework/forms/grid_columns.h"
#include "framework/forms/layout_helpers.h"
#include "framework/forms/list_screen.h"
#include "framework/routines/clausula_in.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

namespace h = receivables::historico;

// No null check: the data module and its database handle must exist before LeiauteMoedas asks for
// the currency signs.
hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }

// Groups thousands and keeps two decimals, so zero appears as 0.00 and not as a blank cell.
const char kMascara[] = "##,###,##0.00";

// The first text of each entry must match a column returned by the query behind the grid; the
// number is the column's width.
const fw::GridColumn kColunasBaixa[] = {
    {"DATA", {"Recebimento"}, 80},           {"DATA_LIQUIDACAO", {"Crédito Conta"}, 80},
    {"TIPO_BAIXA", {"Tipo Baixa"}, 55},      {"DESCRICAO_BAIXA", {"Descrição"}, 140},
    {"ESPECIE", {"Espécie"}, 50},            {"DOCUMENTO", {"Documento"}, 80},
    {"BANCO", {"Banco"}, 45},                {"AGENCIA", {"Agência"}, 55},
    {"CONTA", {"Conta"}, 75},                {"SITUACAO", {"Situação"}, 130},
    {"ID_TRANSACAO_LIQUIDACAO", {"Código Transação"}, 70}, {"CIFRA", {"Moeda"}, 45},
    {"VALOR", {"Valor"}, 85},                {"ACRESCIMOS", {"Acréscimos"}, 75},
    {"DESCONTOS", {"Descontos"}, 75},        {"VALOR_LIQUIDO", {"Valor Líquido"}, 85},
    {"VALOR_COTACAO", {"Cotação"}, 65},      {"USUARIO", {"Usuário"}, 80},
    {"DATA_CRIACAO", {"Data Criação"}, 80},  {"NUMERO_COMPROVANTE_RETENCAO", {"Comprov. Retenção"}, 90},
    {"DATA_PAGAMENTO", {"Data Pagto"}, 80},  {"NUMERO_FATURA", {"Fatura"}, 80},
    {"OBSERVACAO", {"Observação"}, 200},     {"DESCRICAO_ORIGEM_LANCAMENTO", {"Origem"}, 60},
};
// Shared by the "Origem" grids of the conversion and Serasa tabs, so a change here shows in both,
// and both queries have to return these fields.
const fw::GridColumn kColunasOrigem[] = {
    {"CODIGO_EMPRESA", {"Empresa"}, 55}, {"CHAVE", {"Chave"}, 65},           {"DESCRICAO_INDICE", {"Índice"}, 90},
    {"CODIGO_ESPECIE", {"Espécie"}, 55}, {"NUMERO_TITULO", {"Número Título"}, 110},
    {"DATA_VENCIMENTO", {"Vencimento"}, 80}, {"VALOR", {"Valor"}, 90},
};
// The origin columns with CODIGO_EMPRESA_LOCAL in front.
const fw::GridColumn kColunasDestino[] = {
    {"CODIGO_EMPRESA_LOCAL", {"Local"}, 45}, {"CODIGO_EMPRESA", {"Empresa"}, 55}, {"CHAVE", {"Chave"}, 65},
    {"DESCRICAO_INDICE", {"Índice"}, 90},    {"CODIGO_ESPECIE", {"Espécie"}, 55},
    {"NUMERO_TITULO", {"Número Título"}, 110}, {"DATA_VENCIMENTO", {"Vencimento"}, 80}, {"VALOR", {"Valor"}, 90},
};
const fw::GridColumn kColunasBoletoSerasa[] = {
    {"CODIGO_EMPRESA", {"Empresa"}, 55},     {"NUMERO_TITULO", {"Número Título"}, 110},
    {"NUMERO_TITULO_BANCO", {"Número Título Banco"}, 120}, {"DATA_EMISSAO", {"Emissão"}, 80},
    {"DATA_VENCIMENTO", {"Vencimento"}, 80}, {"VALOR_BOLETO", {"Valor"}, 90},
};
const fw::GridColumn kColunasCancelamento[] = {
    {"TITULO", {"Título"}, 110}, {"DATA_CANCELAMENTO", {"Cancelamento"}, 120}, {"USUARIO", {"Usuário"}, 90},
    {"DATA_BAIXA", {"Baixa"}, 90}, {"VALOR", {"Valor"}, 90},
};

using receivables::detalhe::grade;

// FindField gives null for a column the result lacks, and that name is skipped, so a list may name
// fields a query does not return. It has to run after the open, when the fields can be found,
// hence its use in AfterOpen handlers.
void formata(TDataSet* d, std::initializer_list<const char*> campos, const char* mascara) {
    for (const char* c : campos)
        if (TField* f = d->FindField(c)) f->setDisplayFormat(QString::fromUtf8(mascara));
}

}  // namespace

// Creates the queries, grids and summary controls of the five tabs but opens nothing. Data arrives
// through AbreHistorico, AbreCotacao, AbreConversao and AbreSerasa, and LeiauteMoedas then adapts
// the summary to the title's currencies.
void TF_Titulo_Receber_Novo_Detalhe::criaHistorico() {
    // The detail may exist without a list. The summary fields bound to the list's row then have no
    // source, and the cancellation query is not linked to one.
    TDataSource* lista = Lista ? Lista->DS_Titulo_Receber : nullptr;
    // No cached updates or update object here, since these tabs just show data. The data source's
    // name comes from the query's: "Q_Baixa" loses two characters and becomes "DS_Baixa".
    auto consulta = [&](TQuery*& q, TDataSource*& ds, const char* nome, const char* sql) {
        q = new TQuery(this);
        q->setObjectName(nome);
        q->setDatabaseName("Data_Base");
        q->SQL().setText(QString::fromUtf8(sql));
        ds = new TDataSource(this);
        ds->setObjectName(QStringLiteral("DS_") + QString::fromLatin1(nome).mid(2));
        ds->setDataSet(q);
    };
    // Receives the data source of queries that have no control bound to them. Each call overwrites
    // the pointer; the objects themselves belong to the form.
    TDataSource* semFonte = nullptr;

    // Histórico Recebimento.
    consulta(Q_Baixa, DS_Baixa, "Q_Baixa", h::kSqlBaixa);
    Q_Baixa->AfterOpen = [](TDataSet* d) {
        formata(d, {"VALOR", "ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO"}, kMascara);
    };
    consulta(Q_ConfigKarvo, semFonte, "Q_ConfigKarvo", h::kSqlConfigKarvo);
    consulta(Q_Cotacao, semFonte, "Q_Cotacao", h::kSqlCotacao);
    consulta(Q_Resumo, DS_Resumo, "Q_Resumo", h::kSqlResumo);
    // These amounts come from Q_Resumo and feed the three "Liquidado" rows; the other summary rows
    // read the list's record.
    Q_Resumo->AfterOpen = [](TDataSet* d) {
        formata(d, {"VALOR_LIQUIDO_N", "VALOR_LIQUIDO_E1", "VALOR_LIQUIDO_E2", "VALOR_LIQUIDO_DOLAR"}, ",0.00");
    };
    auto* v2 = new QVBoxLayout(TabSheet2);
    v2->setContentsMargins(6, 6, 6, 6);
    DBGrid1 = grade(TabSheet2, "DBGrid1", DS_Baixa, kColunasBaixa, true);
    v2->addWidget(DBGrid1, 1);

    // The summary: a row label column, then the quotation, foreign and national
    // columns, each a panel whose texts sit at the rows' tops.
    Panel4 = new TPanel(TabSheet2);
    // The panel's font is copied, reduced and kept in pequena, because the data fields created
    // further down are given it explicitly.
    Panel4->setObjectName("Panel4");
    QFont pequena = Panel4->font();
    pequena.setPointSize(8);
    Panel4->setFont(pequena);
    // ExibePainelMoedaEstrangeira gives the texts a literal height of 15; keep the two equal or
    // labels and values stop lining up.
    const int alturaLinha = 15;
    // linha is an index into kTopoLinhasResumo, where 1 is the first data row. The column headers
    // stand at top 0, above it.
    auto rotulo = [&](const char* nome, const QString& texto, int linha) {
        TLabel* l = fw::label(Panel4, nome, "");
        l->setText(texto);
        l->setGeometry(6, h::kTopoLinhasResumo[linha], 170, alturaLinha);
        return l;
    };
    rotulo("Label_Original", "Original", 1);
    rotulo("Label_Atualizado", "Atualizado", 2);
    LbNacional = rotulo("LbNacional", "Liquidado", 3);
    LbEstrangeira1 = rotulo("LbEstrangeira1", "Liquidado", 4);
    LbEstrangeira2 = rotulo("LbEstrangeira2", "Liquidado", 5);
    // Starts on index 5, the same place as LbEstrangeira2. LeiauteMoedas later moves it to the top
    // computed for the open amount.
    Label19 = rotulo("Label19", "Em Aberto", 6 - 1);
    // The panels get no geometry here; ExibePainelMoedaEstrangeira places them, as their positions
    // depend on whether the foreign columns show.
    auto coluna = [&](TPanel*& p, const char* nome) {
        p = new TPanel(Panel4);
        p->setObjectName(nome);
        p->setBevelOuter(bvNone);
        return p;
    };
    coluna(pCotacao, "pCotacao");
    coluna(pMoedaEstrangeira, "pMoedaEstrangeira");
    coluna(pMoedaNacional, "pMoedaNacional");
    auto cabecalho = [&](TPanel* p, const char* nome, const char* texto) {
        TLabel* l = fw::label(p, nome, texto);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    cabecalho(pCotacao, "Label_Cotacao", "Cotação");
    lbMoedaEstrangeira = cabecalho(pMoedaEstrangeira, "lbMoedaEstrangeira", "");
    lbMoedaNacional = cabecalho(pMoedaNacional, "lbMoedaNacional", "Moeda Nacional");
    // A data-bound edit made to look and behave like plain text: read only, skipped by the focus,
    // in the menu colour and right-aligned so that decimals line up.
    auto texto = [&](TPanel* p, const char* nome, TDataSource* ds, const char* campo) {
        TDBEdit* e = fw::dbEdit(p, nome, ds, campo);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setColor(clMenu);
        e->setAlignment(Qt::AlignRight);
        e->setFont(pequena);
        return e;
    };
    // Row by row: quotation, foreign, national (empty: no text there).
    const struct {
        // resumo picks the source of the foreign and national values: DS_Resumo when true, the
        // list's current row when false. The three summary rows repeat VALOR_LIQUIDO_DOLAR and
        // differ in their national column. LeiauteMoedas walks its own arrays in this same row
        // order, so a row added or moved here must be changed there too.
        const char *cotacao, *estrangeira, *nacional;
        bool resumo;
    } linhas[] = {
        {"VALOR_CAMBIO", "VALOR_TOTAL_CONVERTIDO", "VALOR_CONVERTIDO", false},
        {"COTACAO_HOJE", "VALOR_ATUALIZADO_DOLAR", "VALOR_ATUALIZADO", false},
        {nullptr, "VALOR_LIQUIDO_DOLAR", "VALOR_LIQUIDO_N", true},
        {nullptr, "VALOR_LIQUIDO_DOLAR", "VALOR_LIQUIDO_E1", true},
        {nullptr, "VALOR_LIQUIDO_DOLAR", "VALOR_LIQUIDO_E2", true},
        {"COTACAO_HOJE", "VALOR_ABERTO_DOLAR", "VALOR_ABERTO", false},
    };
    // Cleared first because LeiauteMoedas finds a row's texts by its index in this list.
    textosResumo_.clear();
    for (int i = 0; i < 6; ++i) {
        const auto& l = linhas[i];
        TDataSource* fonte = l.resumo ? DS_Resumo : lista;
        const QString n = QString::number(i + 1);
        std::array<TDBEdit*, 3> t{};
        // Rows without a quotation leave the first slot null, so code that goes through a row has
        // to test each entry. The quotation is read from the list's row.
        if (l.cotacao) t[0] = texto(pCotacao, qPrintable("DBTextCotacao" + n), lista, l.cotacao);
        t[1] = texto(pMoedaEstrangeira, qPrintable("DBTextEstrangeira" + n), fonte, l.estrangeira);
        t[2] = texto(pMoedaNacional, qPrintable("DBTextNacional" + n), fonte, l.nacional);
        // The row top is stored on the widget as a property and applied later by
        // ExibePainelMoedaEstrangeira. Row 0 takes kTopoLinhasResumo[1], row 4 takes entry 5, and
        // the last row starts at 87 until LeiauteMoedas computes its place.
        for (TDBEdit* e : t)
            if (e) e->setProperty("topoResumo", i < 5 ? h::kTopoLinhasResumo[i + 1] : 87);
        textosResumo_.push_back(t);
    }
    // Room for the last row: top 87 plus height 15 ends at 102.
    Panel4->setFixedHeight(104);
    v2->addWidget(Panel4);
    // Has to follow the creation of the texts and the panel height, since it reads both to place
    // them. The foreign columns stay hidden until a title in a foreign currency is shown.
    ExibePainelMoedaEstrangeira(false);

    // Negociação.
    consulta(Q_Bordero, DS_Bordero, "Q_Bordero", h::kSqlBordero);
    // Runs on each open and so sets the radio buttons afresh for the title shown. They are created
    // further down, which works because the query is not opened before this method ends.
    Q_Bordero->AfterOpen = [this](TDataSet* d) {
        formata(d, {"TAXA", "CUSTO_REGISTRO", "VALOR_TAXA_BANCO", "VALOR_BRUTO", "VALOR_JUROS", "VALOR_TARIFA",
                    "RECOMPRA", "OUTRAS_TAXAS", "VALOR_LIQUIDO"},
                kMascara);
        // Qt refuses to uncheck the checked button of an exclusive group, so a previous title's
        // choice would remain. Exclusivity is not turned back on; the branches below see to it
        // that at most one button is checked.
        rbBanco->setAutoExclusive(false);
        rbFactoring->setAutoExclusive(false);
        rbBanco->setChecked(false);
        rbFactoring->setChecked(false);
        // With a CODIGO_EMPRESA_COLIGADA, or with no row, neither button is checked. Otherwise the
        // bank is tested first: a row with both bank and factoring codes shows Banco.
        if (!d->IsEmpty() && d->FieldByName("CODIGO_EMPRESA_COLIGADA")->IsNull()) {
            if (!d->FieldByName("CODIGO_BANCO")->IsNull()) rbBanco->setChecked(true);
            else if (!d->FieldByName("CODIGO_FACTORING")->IsNull()) rbFactoring->setChecked(true);
        }
    };
    auto* g4 = new QGridLayout(TabSheet4);
    g4->setContentsMargins(8, 8, 8, 8);
    g4->setHorizontalSpacing(8);
    int linhaBordero = 0;
    // Puts a caption in the given grid column and its field in the next one, so 0 fills columns 0
    // and 1, and 2 fills columns 2 and 3. The row is linhaBordero, captured by reference: two
    // calls without an increment between them share a line.
    auto campoBordero = [&](const char* nome, const char* campo, const char* legenda, int coluna, int largura) {
        TLabel* l = fw::label(TabSheet4, qPrintable(QStringLiteral("Label_") + nome), legenda);
        TDBEdit* e = fw::dbEdit(TabSheet4, nome, DS_Bordero, campo, largura);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setColor(clMenu);
        g4->addWidget(l, linhaBordero, coluna);
        g4->addWidget(e, linhaBordero, coluna + 1, Qt::AlignLeft);
        return e;
    };
    campoBordero("DBEditBordero", "SEQUENCIAL_BORDERO", "Borderô", 0, 90);
    campoBordero("DBEditDataBordero", "DATA", "Data ", 2, 90);
    ++linhaBordero;
    campoBordero("DBEditCarteira", "CARTEIRA", "Carteira", 0, 340);
    campoBordero("DBEditQtdTitulos", "QTD_TITULOS", "Quantidade Títulos ", 2, 60);
    ++linhaBordero;
    rbBanco = new QRadioButton(QStringLiteral("Banco"), TabSheet4);
    rbBanco->setObjectName("rbBanco");
    rbFactoring = new QRadioButton(QStringLiteral("Factoring"), TabSheet4);
    rbFactoring->setObjectName("rbFactoring");
    // The buttons report what Q_Bordero returned. Letting mouse events pass through keeps clicks
    // from changing them without giving them a disabled look.
    for (QRadioButton* r : {rbBanco, rbFactoring}) r->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* radios = new QHBoxLayout;
    radios->addWidget(rbBanco);
    radios->addWidget(rbFactoring);
    radios->addStretch(1);
    // Uses the current row and then advances, so no separate increment follows. The layout spans
    // the three columns after the captions.
    g4->addLayout(radios, linhaBordero++, 1, 1, 3);
    campoBordero("DBEditFactoring", "FACTORING", "Factoring ", 0, 340);
    campoBordero("DBEditTaxa", "TAXA", "Taxa ", 2, 90);
    ++linhaBordero;
    // This row has a right-hand field alone; its left half stays empty.
    campoBordero("DBEditCustoRegistro", "CUSTO_REGISTRO", "Custo Registro ", 2, 90);
    ++linhaBordero;
    campoBordero("DBEditNomeBanco", "NOME_BANCO", "Banco ", 0, 340);
    campoBordero("DBEditValorBruto", "VALOR_BRUTO", "Valor Bruto ", 2, 90);
    ++linhaBordero;
    campoBordero("DBEditContaCorrente", "CONTA_CORRENTE", "Conta Corrente ", 0, 340);
    campoBordero("DBEditTaxaBanco", "VALOR_TAXA_BANCO", "Taxa ", 2, 90);
    ++linhaBordero;
    campoBordero("DBEditProduto", "PRODUTO_FINANCEIRO", "Produto Financeiro ", 0, 340);
    campoBordero("DBEditJuros", "VALOR_JUROS", "Juros ", 2, 90);
    ++linhaBordero;
    campoBordero("DBEditTarifa", "VALOR_TARIFA", "Tarifa ", 2, 90);
    ++linhaBordero;
    campoBordero("DBEditRecompra", "RECOMPRA", "Recompra ", 2, 90);
    ++linhaBordero;
    campoBordero("DBEditOutrasTaxas", "OUTRAS_TAXAS", "Outras Taxas ", 2, 90);
    ++linhaBordero;
    campoBordero("DBEditValorLiquido", "VALOR_LIQUIDO", "Valor Líquido ", 2, 90);
    // linhaBordero still holds the last used row, 11, so the stretch goes to the empty row 12,
    // which takes the spare height and keeps the fields together at the top.
    g4->setRowStretch(linhaBordero + 1, 1);
    g4->setColumnStretch(1, 1);
    g4->setColumnStretch(3, 1);

    // Conversão.
    consulta(Q_Conversao, semFonte, "Q_Conversao", h::kSqlConversao);
    consulta(Q_Origem, DS_Origem, "Q_Origem", h::kSqlOrigem);
    consulta(Q_Destino, DS_Destino, "Q_Destino", h::kSqlDestino);
    for (TQuery* q : {Q_Origem, Q_Destino}) q->AfterOpen = [](TDataSet* d) { formata(d, {"VALOR"}, ",0.00"); };
    auto* vc = new QVBoxLayout(TabConversao);
    vc->setContentsMargins(6, 6, 6, 6);
    vc->addWidget(fw::label(TabConversao, "Label_Origem", "Origem"));
    DBGridOrigem = grade(TabConversao, "DBGridOrigem", DS_Origem, kColunasOrigem);
    vc->addWidget(DBGridOrigem, 1);
    vc->addWidget(fw::label(TabConversao, "Label_Destino", "Destino"));
    DBGridDestino = grade(TabConversao, "DBGridDestino", DS_Destino, kColunasDestino);
    vc->addWidget(DBGridDestino, 1);

    // Serasa/PEFIN.
    consulta(Q_OrigemSerasa, DS_OrigemSerasa, "Q_OrigemSerasa", h::kSqlOrigemSerasa);
    consulta(Q_BoletoSerasa, DS_BoletoSerasa, "Q_BoletoSerasa", h::kSqlBoletoSerasa);
    Q_OrigemSerasa->AfterOpen = [](TDataSet* d) { formata(d, {"VALOR"}, ",0.00"); };
    Q_BoletoSerasa->AfterOpen = [](TDataSet* d) { formata(d, {"VALOR_BOLETO"}, ",0.00"); };
    auto* vs = new QVBoxLayout(TabSerasa);
    vs->setContentsMargins(6, 6, 6, 6);
    vs->addWidget(fw::label(TabSerasa, "Label_OrigemSerasa", "Origem"));
    // Reuses the conversion tab's origin columns, with data from Q_OrigemSerasa.
    DBGridOrigemSerasa = grade(TabSerasa, "DBGridOrigemSerasa", DS_OrigemSerasa, kColunasOrigem);
    vs->addWidget(DBGridOrigemSerasa, 1);
    auto* hs = new QHBoxLayout;
    hs->addWidget(fw::label(TabSerasa, "Label_BoletoSerasa", "Boleto Destino"));
    hs->addStretch(1);
    // The credit-bureau slip's view comes with the slip actions.
    btnVisualizaBoletoSerasa = new TSpeedButton(TabSerasa, QStringLiteral("Visualizar Boleto"));
    btnVisualizaBoletoSerasa->setObjectName("btnVisualizaBoletoSerasa");
    btnVisualizaBoletoSerasa->setEnabled(false);
    hs->addWidget(btnVisualizaBoletoSerasa);
    vs->addLayout(hs);
    DBGridBoletoSerasa = grade(TabSerasa, "DBGridBoletoSerasa", DS_BoletoSerasa, kColunasBoletoSerasa);
    vs->addWidget(DBGridBoletoSerasa, 1);

    // Hist. Cancelamento Baixa: follows the list row.
    consulta(Q_HistCancelamentoBaixa, DS_HistCancelamentoBaixa, "Q_HistCancelamentoBaixa",
             h::kSqlHistCancelamentoBaixa);
    Q_HistCancelamentoBaixa->AfterOpen = [](TDataSet* d) { formata(d, {"VALOR"}, ",0.00"); };
    // Without a list there is no row to follow, and the CHAVE set in AbreHistorico is what selects
    // the cancellations.
    if (lista) Q_HistCancelamentoBaixa->setDataSource(lista);
    auto* v9 = new QVBoxLayout(TabSheet9);
    v9->setContentsMargins(6, 6, 6, 6);
    DBGridCancelamento = grade(TabSheet9, "DBGridCancelamento", DS_HistCancelamentoBaixa, kColunasCancelamento);
    v9->addWidget(DBGridCancelamento, 1);
}

// Lays out the summary's value columns. With a foreign currency the national panel narrows from
// 608 to 409 pixels, ending at 594, to leave room for the quotation at 602 and the foreign values
// at 680. Call it again after changing a topoResumo property, because this is where those values
// are applied.
void TF_Titulo_Receber_Novo_Detalhe::ExibePainelMoedaEstrangeira(bool visivel) {
    pCotacao->setVisible(visivel);
    pMoedaEstrangeira->setVisible(visivel);
    // The panels take Panel4's present height, so the caller sets that height first.
    const int alto = Panel4->height();
    if (visivel) {
        pMoedaNacional->setGeometry(185, 0, 409, alto);
        pCotacao->setGeometry(602, 0, 76, alto);
        pMoedaEstrangeira->setGeometry(680, 0, 140, alto);
        for (TPanel* p : {pCotacao, pMoedaEstrangeira, pMoedaNacional}) p->raise();
    } else {
        pMoedaNacional->setGeometry(185, 0, 608, alto);
    }
    // Each column's header and texts: right-aligned at the rows' tops.
    for (TPanel* p : {pCotacao, pMoedaEstrangeira, pMoedaNacional}) {
        // Texts are at most 140 wide and end 4 pixels before the panel's right edge. In the
        // 608-wide national panel they start at 608 - 140 - 4 = 464.
        const int largura = std::min(p->width(), 140);
        for (QObject* o : p->children())
            if (auto* w = qobject_cast<QWidget*>(o)) {
                // A child without the property is a column header and goes to the top of the
                // panel.
                const int topo = w->property("topoResumo").isValid() ? w->property("topoResumo").toInt() : 0;
                w->setGeometry(p->width() - largura - 4, topo, largura, 15);
            }
    }
}

// Loads the receipt, negotiation, summary and cancellation data for the current title. It has to
// run before LeiauteMoedas, which reads the currencies from Q_ConfigKarvo opened here.
void TF_Titulo_Receber_Novo_Detalhe::AbreHistorico() {
    const QVariant chave = valor("CHAVE");
    Q_Baixa->Close();
    Q_Baixa->ParamByName("sequencial")->setValue(chave);
    Q_Baixa->Open();
    Q_Bordero->Close();
    // The bordero is looked up by its own number and the title's key together.
    Q_Bordero->ParamByName("SEQUENCIAL")->setValue(valor("SEQUENCIAL_BORDERO"));
    Q_Bordero->ParamByName("SEQUENCIAL_TITULO_RECEBER")->setValue(chave);
    Q_Bordero->Open();
    // A title with no matching bordero does not show the negotiation tab. The test is repeated on
    // each load, so the tab returns for a title that has one.
    TabSheet4->setTabVisible(!Q_Bordero->IsEmpty());
    Q_ConfigKarvo->Close();
    Q_ConfigKarvo->ParamByName("sequencial_titulo_receber")->setValue(chave);
    Q_ConfigKarvo->Open();
    // Q_Resumo needs the two foreign currencies as parameters, so Q_ConfigKarvo must be open
    // before this point.
    const QVariant i1 = Q_ConfigKarvo->FieldByName("MOEDA_INTERNACIONAL1")->Value();
    const QVariant i2 = Q_ConfigKarvo->FieldByName("MOEDA_INTERNACIONAL2")->Value();
    Q_Resumo->Close();
    Q_Resumo->ParamByName("sequencial")->setValue(chave);
    Q_Resumo->ParamByName("moeda_internacional1")->setValue(i1);
    Q_Resumo->ParamByName("moeda_internacional2")->setValue(i2);
    Q_Resumo->Open();
    Q_HistCancelamentoBaixa->Close();
    Q_HistCancelamentoBaixa->ParamByName("CHAVE")->setValue(chave);
    Q_HistCancelamentoBaixa->Open();
}

// Adapts the summary to the title's currencies: captions, visible rows, panel height and columns.
// ComCifra builds each caption from the text already on the label, so RestauraLegendasResumo
// should put the plain captions back before this runs for another title.
void TF_Titulo_Receber_Novo_Detalhe::LeiauteMoedas() {
    const h::Cifras c = h::LeCifras(sessao(), Q_ConfigKarvo->FieldByName("MOEDA_INTERNACIONAL1")->Value(),
                                    Q_ConfigKarvo->FieldByName("MOEDA_INTERNACIONAL2")->Value());
    lbMoedaNacional->setText(h::ComCifra(lbMoedaNacional->text(), c.nacional));
    lbMoedaEstrangeira->setText(valor("CIFRA").toString());
    const QVariant nacional = RetornaConfiguracao("MOEDA_NACIONAL");
    // A title without an index counts as national. If MOEDA_NACIONAL is 1, an index of 3 is
    // foreign, while 1 or null is not.
    const bool estrangeira = !valor("CODIGO_INDICE").isNull() && valor("CODIGO_INDICE").toInt() != nacional.toInt();
    const h::LeiauteResumo l = h::CalculaLeiauteResumo(c);
    // The caption is left alone when the row is hidden and has no suffix.
    if (!l.sufixo1.isEmpty() || l.estrangeira1Visivel)
        LbEstrangeira1->setText(h::ComCifra(LbEstrangeira1->text(), l.sufixo1));
    if (!l.sufixo2.isEmpty() || l.estrangeira2Visivel)
        LbEstrangeira2->setText(h::ComCifra(LbEstrangeira2->text(), l.sufixo2));
    // Set before ExibePainelMoedaEstrangeira at the end, which sizes the columns from this height.
    Panel4->setFixedHeight(l.altura);
    // Both arrays follow the order of the rows built in criaHistorico. The first two labels are
    // null because those rows neither hide nor move.
    const bool visiveis[] = {true, true, true, l.estrangeira1Visivel, l.estrangeira2Visivel, true};
    TLabel* rotulos[] = {nullptr, nullptr, LbNacional, LbEstrangeira1, LbEstrangeira2, Label19};
    for (int i = 0; i < 6; ++i) {
        // A second foreign row alone takes the first one's place.
        const int linha = i == 4 && !l.estrangeira1Visivel ? 4 : i + 1;
        // The open amount is always the last row, and its place depends on how many rows are
        // visible above it, so its tops come from the computed layout and linha is not used. Label
        // and text have separate values there.
        const int topoRotulo = i == 5 ? l.topoRotuloAberto : h::kTopoLinhasResumo[linha];
        const int topoTexto = i == 5 ? l.topoTextoAberto : h::kTopoLinhasResumo[linha];
        if (rotulos[i]) {
            rotulos[i]->setVisible(visiveis[i]);
            rotulos[i]->move(rotulos[i]->x(), topoRotulo);
        }
        for (TDBEdit* e : textosResumo_[i])
            if (e) {
                e->setVisible(visiveis[i]);
                // This records the new top without moving the text; the call after the loop does
                // the moving, so it must stay after it.
                e->setProperty("topoResumo", topoTexto);
            }
    }
    ExibePainelMoedaEstrangeira(estrangeira);
    if (estrangeira) lbMoedaEstrangeira->setText(valor("CIFRA").toString());
}

// Opens the quotation for the title's own terms. HOJE receives the issue date, DATA_EMISSAO, not
// the current day.
void TF_Titulo_Receber_Novo_Detalhe::AbreCotacao() {
    Q_Cotacao->Close();
    Q_Cotacao->ParamByName("HOJE")->setValue(valor("DATA_EMISSAO"));
    // The chosen item's position is turned into its stored value: index 1 gives the second entry
    // of Values(). With nothing chosen the index is negative and ORIGEM is passed as null.
    const QVariant origem = AdrockDBRadioGroup1->ItemIndex() >= 0
                                ? AdrockDBRadioGroup1->Values().value(AdrockDBRadioGroup1->ItemIndex())
                                : QVariant();
    Q_Cotacao->ParamByName("ORIGEM")->setValue(origem);
    Q_Cotacao->ParamByName("VALOR")->setValue(valor("VALOR_CAMBIO"));
    Q_Cotacao->ParamByName("CODIGO_INDICE")->setValue(valor("CODIGO_INDICE"));
    Q_Cotacao->Open();
}

// Puts back the captions LeiauteMoedas extends with currency signs. Without this, a second title
// would have its sign added to the text left by the first.
void TF_Titulo_Receber_Novo_Detalhe::RestauraLegendasResumo() {
    for (TLabel* l : {LbNacional, LbEstrangeira1, LbEstrangeira2}) l->setText("Liquidado");
    lbMoedaNacional->setText("Moeda Nacional");
}

// Finds the title's conversions, then loads the titles on both sides. The keys go into the list
// named by kClausulaConversao, which is rebuilt before Q_Origem opens, as that query gets no
// parameter here.
void TF_Titulo_Receber_Novo_Detalhe::AbreConversao() {
    Q_Conversao->Close();
    Q_Conversao->ParamByName("p_sequencial_titulo_origem")->setValue(valor("CHAVE"));
    Q_Conversao->Open();
    // Emptied first, or the conversions of the title shown before would stay in the list.
    LimpaClausulaIn(h::kClausulaConversao);
    QVariant ultima;
    // Each key is added to the list, while ultima ends up with the last one in query order. For
    // conversions 7 and 9 the list holds both and the destination query receives 9. With no
    // conversions the list stays empty and ultima null.
    for (Q_Conversao->First(); !Q_Conversao->Eof(); Q_Conversao->Next()) {
        ultima = Q_Conversao->FieldByName("SEQUENCIAL_CONVERSAO")->Value();
        InsereClausulaIn(h::kClausulaConversao, ultima.toDouble());
    }
    Q_Origem->Close();
    Q_Origem->Open();
    Q_Destino->Close();
    // The destination is searched by a single conversion, the last one read, unlike the list
    // gathered for the origin.
    Q_Destino->ParamByName("sequencial_conversao")->setValue(ultima);
    Q_Destino->Open();
}

// Both queries call their parameter SEQUENCIAL_TITULO_RECEBER, which lets one loop serve them; a
// query added to it must use the same name.
void TF_Titulo_Receber_Novo_Detalhe::AbreSerasa() {
    const QVariant chave = valor("CHAVE");
    for (TQuery* q : {Q_OrigemSerasa, Q_BoletoSerasa}) {
        q->Close();
        q->ParamByName("SEQUENCIAL_TITULO_RECEBER")->setValue(chave);
        q->Open();
    }
}
