/*
 * Builds and runs the editor of one payable title: a header panel, a page control with the title's
 * details, and helper objects that serve the other pages. The dataset belongs to the title list;
 * FormShow takes it as MainTable, and the bound controls, exit handlers and look-up buttons write
 * into it while editando() holds. FormShow decides rule after rule which controls are open, so the
 * order of its steps matters. Saving starts in B_GravaClick or in the question FormClose asks,
 * with the minimum due period and the cost split checked when AtivaOuDesativa is set. FormClose
 * reopens the controls for the next showing.
 */
#include "payables/titles/editor/titulo_pagar_detalhe.h"

#include "payables/modality/pagina_modalidade.h"
#include "payables/titles/attachments/titulo_pagar_detalhe_anexos.h"
#include "payables/titles/cost_split/titulo_pagar_detalhe_custo.h"
#include "payables/titles/instalments/gerar_parcelas_contas_pagar.h"
#include "payables/titles/history/historico_pagamento.h"
#include "payables/titles/history/historicos_titulo.h"
#include "payables/titles/origin/origem_titulo.h"
#include "payables/titles/origin/vinculos_titulo.h"
#include "payables/titles/values/campos_conversao.h"
#include "payables/titles/values/campos_valores.h"

#include "payables/titles/list/titulo_pagar.h"
#include "payables/titles/occurrences/titulo_pagar_detalhe_ocorrencia.h"
#include "payables/titles/rules/titulo_pagar_regras.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/control_switching.h"
#include "framework/forms/layout_helpers.h"
#include "framework/forms/record_state.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/pesquisa_global.h"
#include "framework/search/pesquisa_global5.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <ui/component.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

// Set by the constructor, so it is null until an editor has been built, and a second editor would
// take the place of the first here.
TF_Titulo_Pagar_Detalhe* F_Titulo_Pagar_Detalhe = nullptr;

namespace {

// The direct queries of this form run on the session of the shared Database1, so they also see
// rows written in its open transaction and not yet committed. DataModule_Library and its database
// must exist before this is called.
hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }

}  // namespace

// Creates the controls first, then the helper objects that receive the form by reference, then the
// event handlers; a helper built earlier could meet control pointers not yet set. The controls are
// bound to the list's data source when the owner is the title list; with another owner ds stays
// null and they start unbound. MainTable is filled in FormShow, so nothing here may read the
// title.
TF_Titulo_Pagar_Detalhe::TF_Titulo_Pagar_Detalhe(QWidget* owner) : TF_DetailGrid2(owner) {
    setObjectName("F_Titulo_Pagar_Detalhe");
    setCaption(QString::fromUtf8("Título Pagar Detalhe"));
    F_Titulo_Pagar_Detalhe = this;
    TDataSource* ds = nullptr;
    if (auto* lista = qobject_cast<TF_Titulo_Pagar*>(owner)) ds = lista->DS_TituloPagar;

    // Makes an editor bound to one column. A width of 0 sets no fixed width, which lets the
    // description fields grow with their cell. With leitura set the control can be neither typed
    // in nor focused, and takes the menu colour so that it reads as display text.
    auto edit = [&](QWidget* pai, const char* nome, const char* campo, int largura, bool leitura = false) {
        auto* e = new TDBEdit(pai);
        e->setObjectName(nome);
        e->setDataSource(ds);
        e->setDataField(campo);
        if (largura > 0) e->setFixedWidth(largura);
        if (leitura) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
            e->setColor(clMenu);
        }
        return e;
    };
    auto busca = [&](QWidget* pai, const char* nome) {
        auto* b = new TSpeedButton(pai, "...");
        b->setObjectName(nome);
        b->setFixedWidth(24);
        return b;
    };
    auto data = [&](QWidget* pai, const char* nome, const char* campo) {
        auto* d = new TDBDateEdit(pai);
        d->setObjectName(nome);
        d->setDataSource(ds);
        d->setDataField(campo);
        d->setFixedWidth(110);
        return d;
    };

    b_parcela = fw::speedButton(ToolBar1, "b_parcela", "G&erar Parcelas", QStyle::SP_FileDialogListView);

    Panel_Cabecalho = new TPanel(this);
    Panel_Cabecalho->setObjectName("Panel_Cabecalho");
    Panel_Cabecalho->setBevelOuter(bvNone);
    auto* g = new QGridLayout(Panel_Cabecalho);
    g->setContentsMargins(8, 6, 8, 6);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(4);
    // The left pair of a row is placed at linha and the right pair at linha++, so the counter
    // moves on once the row is complete. Removing or adding a right pair means moving the
    // increment as well, or two rows land in the same cells.
    int linha = 0;
    auto rotulo = [&](const char* nome, const char* texto, int l, int c) {
        g->addWidget(fw::label(Panel_Cabecalho, nome, texto), l, c);
    };
    // Packs one grid cell: a code field, its look-up button and, if given, a description that
    // takes the spare width. Without a description a stretch takes that width instead, which keeps
    // the controls together at the left.
    auto par = [&](QWidget* a, QWidget* b, QWidget* c2 = nullptr, QWidget* d = nullptr) {
        auto* h = new QHBoxLayout;
        h->setSpacing(4);
        h->addWidget(a);
        if (b) h->addWidget(b);
        if (c2) h->addWidget(c2, 1);
        if (d) h->addWidget(d);
        if (!c2) h->addStretch(1);
        return h;
    };
    DBText1 = edit(Panel_Cabecalho, "DBText1", "SEQUENCIAL_TITULO_PAGAR", 90, true);
    rotulo("Label_Chave", "Chave", linha, 0);
    g->addLayout(par(DBText1, nullptr), linha, 1);
    DBText32 = edit(Panel_Cabecalho, "DBText32", "COTACAO_DIA", 160, true);
    rotulo("Label_Cotacao", "Cotação Dia", linha, 2);
    g->addLayout(par(DBText32, nullptr), linha++, 3);
    DBEdit20 = edit(Panel_Cabecalho, "DBEdit20", "CODIGO_EMPRESA", 60);
    b_Empresa = busca(Panel_Cabecalho, "b_Empresa");
    DBText2 = edit(Panel_Cabecalho, "DBText2", "RAZAO_SOCIAL_EMPRESA", 0, true);
    rotulo("Label_Empresa", "Empresa", linha, 0);
    g->addLayout(par(DBEdit20, b_Empresa, DBText2), linha, 1);
    DBEdit13 = edit(Panel_Cabecalho, "DBEdit13", "CODIGO_EMPRESA_LOCAL", 60);
    B_Local = busca(Panel_Cabecalho, "B_Local");
    DBText16 = edit(Panel_Cabecalho, "DBText16", "RAZAO_SOCIAL_LOCAL", 0, true);
    rotulo("Label_Local", "Local", linha, 2);
    g->addLayout(par(DBEdit13, B_Local, DBText16), linha++, 3);
    DBEdit15 = edit(Panel_Cabecalho, "DBEdit15", "CODIGO_ESPECIE", 60);
    B_Especie = busca(Panel_Cabecalho, "B_Especie");
    DBText3 = edit(Panel_Cabecalho, "DBText3", "DESCRICAO_ESPECIE_TITULO", 0, true);
    rotulo("Label_Especie", "Espécie", linha, 0);
    g->addLayout(par(DBEdit15, B_Especie, DBText3), linha, 1);
    DBEdit1 = edit(Panel_Cabecalho, "DBEdit1", "NUMERO_TITULO", 160);
    rotulo("Label_Numero", "Número", linha, 2);
    g->addLayout(par(DBEdit1, nullptr), linha++, 3);
    DBEdit2 = edit(Panel_Cabecalho, "DBEdit2", "CODIGO_FORNECEDOR", 60);
    b_Fornecedor = busca(Panel_Cabecalho, "b_Fornecedor");
    DBText4 = edit(Panel_Cabecalho, "DBText4", "RAZAO_SOCIAL_FORNECEDOR", 0, true);
    rotulo("Label_Fornecedor", "Fornecedor", linha, 0);
    g->addLayout(par(DBEdit2, b_Fornecedor, DBText4), linha, 1);
    DBText25 = edit(Panel_Cabecalho, "DBText25", "CGC_FORNECEDOR", 160, true);
    rotulo("Label_CNPJ", "CNPJ", linha, 2);
    g->addLayout(par(DBText25, nullptr), linha++, 3);
    DBEdit18 = edit(Panel_Cabecalho, "DBEdit18", "ID_CONTRATO", 80);
    B_Contrato = busca(Panel_Cabecalho, "B_Contrato");
    rotulo("Label_Contrato", "Contrato", linha, 0);
    g->addLayout(par(DBEdit18, B_Contrato), linha, 1);
    dbdtDocumento = edit(Panel_Cabecalho, "dbdtDocumento", "DOCUMENTO", 160);
    b_Matricula = busca(Panel_Cabecalho, "b_Matricula");
    rotulo("Label_Documento", "Documento", linha, 2);
    g->addLayout(par(dbdtDocumento, b_Matricula), linha++, 3);
    RG_Origem = new TDBRadioGroup(Panel_Cabecalho, "Origem");
    RG_Origem->setObjectName("RG_Origem");
    RG_Origem->setColumns(4);
    // The items come from TOrigemTitulo, the same class whose IndiceOrigem turns an origin code
    // such as "O" or "L" into a button index. Changing the items there also moves what the fixed
    // button(2) used in this form refers to.
    TOrigemTitulo::MontaItensOrigem(*RG_Origem);
    RG_Origem->setDataSource(ds);
    RG_Origem->setDataField("ORIGEM");
    g->addWidget(RG_Origem, linha++, 0, 1, 4);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    PageControl1 = new TPageControl(this);
    PageControl1->setObjectName("PageControl1");
    TabSheet1 = new TTabSheet(PageControl1, "Documento");
    TabSheet1->setObjectName("TabSheet1");
    auto* d = new QGridLayout(TabSheet1);
    d->setContentsMargins(8, 8, 8, 8);
    d->setHorizontalSpacing(8);
    d->setVerticalSpacing(5);
    // Puts the caption in column c and its controls in column c + 1, so callers pass the even
    // columns 0, 2 and 4. A second extra control is the description and takes the spare width;
    // without one a stretch does.
    auto campo = [&](int l, int c, const char* nome, const char* texto, QWidget* w, QWidget* extra = nullptr,
                     QWidget* extra2 = nullptr) {
        d->addWidget(fw::label(TabSheet1, nome, texto), l, c);
        auto* h = new QHBoxLayout;
        h->setSpacing(4);
        h->addWidget(w);
        if (extra) h->addWidget(extra);
        if (extra2) h->addWidget(extra2, 1);
        if (!extra2) h->addStretch(1);
        d->addLayout(h, l, c + 1);
    };
    DBDateEdit1 = data(TabSheet1, "DBDateEdit1", "DATA_EMISSAO");
    DBDateEdit2 = data(TabSheet1, "DBDateEdit2", "DATA_VENCIMENTO_ORIGINAL");
    DBDateEdit3 = data(TabSheet1, "DBDateEdit3", "DATA_VENCIMENTO");
    campo(0, 0, "Label6", "Emissão", DBDateEdit1);
    campo(0, 2, "Label_VenctoOriginal", "Vencimento Original", DBDateEdit2);
    campo(0, 4, "Label_Vencimento", "Vencimento", DBDateEdit3);
    DBEdit7 = edit(TabSheet1, "DBEdit7", "VALOR", 120);
    DBEdit7->setAlignment(Qt::AlignRight);
    DBEdit4 = edit(TabSheet1, "DBEdit4", "CODIGO_INDICE", 50);
    b_indice = busca(TabSheet1, "b_indice");
    DBText_Indice = edit(TabSheet1, "DBText_Indice", "DESCRICAO_INDICE", 0, true);
    DBEdit11 = edit(TabSheet1, "DBEdit11", "NUMERO_TITULO_BANCO", 140);
    campo(1, 0, "Label_Valor", "Valor", DBEdit7);
    campo(1, 2, "Label_Moeda", "Moeda", DBEdit4, b_indice, DBText_Indice);
    campo(1, 4, "Label_TituloBanco", "Nº Título Banco", DBEdit11);
    AdrockDBCalcEdit4 = edit(TabSheet1, "AdrockDBCalcEdit4", "DESCONTO", 90);
    DBComboBox1 = new TDBComboBox(TabSheet1, csDropDownList);
    DBComboBox1->setObjectName("DBComboBox1");
    // With the drop-down list style the user can pick one of these two texts but not type another,
    // so DESC_TIPO_DESCONTO receives either "%" or "$" from this control.
    DBComboBox1->setItems({"%", "$"});
    DBComboBox1->setDataSource(ds);
    DBComboBox1->setDataField("DESC_TIPO_DESCONTO");
    DBComboBox1->setFixedWidth(50);
    DBDateEdit4 = data(TabSheet1, "DBDateEdit4", "DATA_DESCONTO");
    DBEdit14 = edit(TabSheet1, "DBEdit14", "DESPESAS", 110);
    DBEdit16 = edit(TabSheet1, "DBEdit16", "DESCONTO_DIARIO", 110);
    campo(2, 0, "Label_Desconto", "Desconto", AdrockDBCalcEdit4, DBComboBox1);
    campo(2, 2, "Label_Ate", "Até", DBDateEdit4);
    campo(2, 4, "Label_Despesas", "Despesas", DBEdit14);
    DBEdit8 = edit(TabSheet1, "DBEdit8", "MULTA", 110);
    dbMultaPerc = edit(TabSheet1, "dbMultaPerc", "JUROS_MULTA", 60);
    DBEdit9 = edit(TabSheet1, "DBEdit9", "MORA_DIARIA", 110);
    dbMoraPerc = edit(TabSheet1, "dbMoraPerc", "JUROS_MORA", 60);
    campo(3, 0, "Label_Multa", "Multa", DBEdit8, dbMultaPerc);
    campo(3, 2, "Label_Mora", "Mora Diária", DBEdit9, dbMoraPerc);
    campo(3, 4, "Label_DescontoDiario", "Desconto Diário", DBEdit16);
    DBEdit12 = edit(TabSheet1, "DBEdit12", "VALOR_JUROS", 110);
    DBText_Abatimento = edit(TabSheet1, "DBText_Abatimento", "ABATIMENTO", 110, true);
    DBText_ValorAtualizado = edit(TabSheet1, "DBText_ValorAtualizado", "VALOR_ATUALIZADO", 120, true);
    campo(4, 0, "Label_Juros", "Juros", DBEdit12);
    campo(4, 2, "Label_Abatimento", "Abatimento", DBText_Abatimento);
    campo(4, 4, "Label_ValorAtualizado", "Valor Atualizado", DBText_ValorAtualizado);
    DBEdit10 = edit(TabSheet1, "DBEdit10", "CODIGO_BANCO", 60);
    b_Banco = busca(TabSheet1, "b_Banco");
    DBText_Banco = edit(TabSheet1, "DBText_Banco", "NOME_BANCO", 0, true);
    DBEdit_TaxaBoleto = edit(TabSheet1, "DBEdit_TaxaBoleto", "TAXA_BOLETO", 110);
    campo(5, 0, "Label_Banco", "Banco Portador", DBEdit10, b_Banco, DBText_Banco);
    campo(5, 4, "Label_TaxaBoleto", "Taxa de Boleto", DBEdit_TaxaBoleto);
    auto* usuarios = new TGroupBox(TabSheet1, QString::fromUtf8("Usuários"));
    usuarios->setObjectName("GroupBox_Usuarios");
    auto* u = new QGridLayout(usuarios);
    // The first entry is a suffix for object names: "Visto" gives Label_U_Visto, DBText_U_Visto
    // and DBText_D_Visto. A new row needs a suffix of its own and the names of a user column and a
    // date column in the title's dataset.
    const struct { const char* nome; const char* texto; const char* usuario; const char* data; } linhasU[] = {
        {"Criacao", "Criação", "USUARIO_CRIACAO", "DATA_CRIACAO"},
        {"Visto", "Visto", "USUARIO_VISTO", "DATA_VISTO"},
        {"Aprovacao", "Aprovação", "USUARIO_APROVACAO", "DATA_APROVACAO"},
        {"Redirecionamento", "Redirecionamento", "USUARIO_REDIRECIONAMENTO", "DATA_REDIRECIONAMENTO"}};
    int lu = 0;
    for (const auto& r : linhasU) {
        // The joined QByteArray is a temporary that lives until the call ends, so constData() is
        // valid during the call and must not be kept beyond it.
        u->addWidget(fw::label(usuarios, (QByteArray("Label_U_") + r.nome).constData(), r.texto), lu, 0);
        u->addWidget(edit(usuarios, (QByteArray("DBText_U_") + r.nome).constData(), r.usuario, 140, true), lu, 1);
        u->addWidget(edit(usuarios, (QByteArray("DBText_D_") + r.nome).constData(), r.data, 150, true), lu++, 2);
    }
    d->addWidget(usuarios, 6, 0, 1, 3);
    auto* obs = new TPageControl(TabSheet1);
    obs->setObjectName("pgcObservacao");
    auto* pObs = new TTabSheet(obs, QString::fromUtf8("Observação"));
    auto* pPag = new TTabSheet(obs, QString::fromUtf8("Observação Pagamento Eletrônico"));
    DBMemo_Observacao = new TDBMemo(pObs);
    DBMemo_Observacao->setObjectName("DBMemo_Observacao");
    DBMemo_Observacao->setDataSource(ds);
    DBMemo_Observacao->setDataField("OBSERVACAO");
    (new QVBoxLayout(pObs))->addWidget(DBMemo_Observacao);
    DBMemo_ObservacaoPagFor = new TDBMemo(pPag);
    DBMemo_ObservacaoPagFor->setObjectName("DBMemo_ObservacaoPagFor");
    DBMemo_ObservacaoPagFor->setDataSource(ds);
    DBMemo_ObservacaoPagFor->setDataField("OBSERVACAO_PAGFOR");
    (new QVBoxLayout(pPag))->addWidget(DBMemo_ObservacaoPagFor);
    d->addWidget(obs, 6, 3, 1, 3);
    d->setRowStretch(6, 1);
    d->setColumnStretch(3, 1);
    // The other pages, filled by their own parts below.
    for (const char* p : {"Distribuição Financeira", "Favorecido", "Modalidade Pagamento", "Histórico Pagamento",
                          "Ocorrências", "Anexos", "Nota Entrada", "Histórico Cancelamento PagFor", "Conversão",
                          "Títulos de Adiantamento", "Hist. Cancelamento Baixa", "Histórico Aprovação"}) {
        // The order of these captions is relied on elsewhere. Documento is page 0, so Histórico
        // Pagamento, fourth in the list, is Pages(4), and Nota Entrada, seventh, is Pages(7). A
        // tab inserted earlier shifts both indexes and would hand the history or the visibility
        // rule the wrong page.
        auto* t = new TTabSheet(PageControl1, QString::fromUtf8(p));
        t->setEnabled(false);
    }
    // The loop ends when Pages(i) gives null past the last tab. Tabs are recognised by caption, so
    // renaming one above means changing the text here too. A match builds the page and reaches
    // setEnabled(true); continue skips that step, which leaves the other tabs as disabled as they
    // were created.
    for (int i = 0; PageControl1->Pages(i); ++i) {
        TTabSheet* t = PageControl1->Pages(i);
        const QString titulo = PageControl1->tabText(i);
        if (titulo == QString::fromUtf8("Distribuição Financeira")) Custo = new payables::PaginaCusto(this, t);
        else if (titulo == QString::fromUtf8("Ocorrências")) Ocorrencias = new payables::PaginaOcorrencias(this, t);
        else if (titulo == "Anexos") Anexos = new payables::PaginaAnexos(this, t);
        else continue;
        t->setEnabled(true);
    }
    F_GerarParcelasContasPagar = new TF_GerarParcelasContasPagar(this);
    Valores = new TValoresTitulo(*this);
    Historico = new THistoricoPagamento(*this, *PageControl1->Pages(4));
    Origem = new TOrigemTitulo(*this);
    Vinculos = new TVinculosTitulo(*this);
    Conversao = new TConversaoTitulo(*this);
    Historicos = new THistoricosTitulo(*this);

    // The header keeps its natural height and the page control, with stretch 1, takes the rest of
    // the window.
    if (auto* corpo = fw::layoutOf(this)) {
        corpo->addWidget(Panel_Cabecalho);
        corpo->addWidget(PageControl1, 1);
    }

    DBEdit20->OnExit = [this](QObject* s) { DBEdit20Exit(s); };
    DBEdit13->OnExit = [this](QObject* s) { DBEdit13Exit(s); };
    DBEdit15->OnExit = [this](QObject* s) { DBEdit15Exit(s); };
    DBEdit2->OnExit = [this](QObject* s) { DBEdit2Exit(s); };
    DBEdit1->OnExit = [this](QObject* s) { DBEdit1Exit(s); };
    b_Empresa->OnClick = [this](QObject* s) { b_EmpresaClick(s); };
    B_Local->OnClick = [this](QObject* s) { b_EmpresaClick(s); };
    B_Especie->OnClick = [this](QObject* s) { B_EspecieClick(s); };
    b_Fornecedor->OnClick = [this](QObject* s) { b_FornecedorClick(s); };
    b_indice->OnClick = [this](QObject* s) { b_indiceClick(s); };
    b_Banco->OnClick = [this](QObject* s) { b_BancoClick(s); };
    DBEdit10->OnExit = [this](QObject* s) { DBEdit10Exit(s); };
    // F3 in a header field runs its look-up.
    for (auto [campo, botao] : {std::pair{DBEdit20, b_Empresa}, {DBEdit15, B_Especie}, {DBEdit2, b_Fornecedor},
                                {DBEdit13, B_Local}, {DBEdit10, b_Banco}, {DBEdit4, b_indice}})
        campo->OnKeyDown = [botao](QObject*, int& key, Qt::KeyboardModifiers) {
            // The handler outlives the loop, so it captures the button pointer by value. Going
            // through Click() makes the key run the same handler as the mouse, with its test of
            // the edit state.
            if (key == Qt::Key_F3) botao->Click();
        };
    // The toolbar button and the menu item share one handler, here and for the new-title command,
    // so both ways in pass the same checks.
    B_Grava->OnClick = [this](QObject* s) { B_GravaClick(s); };
    Grava1->OnClick = [this](QObject* s) { B_GravaClick(s); };
    B_Novo->OnClick = [this](QObject* s) { B_NovoClick(s); };
    Novo1->OnClick = [this](QObject* s) { B_NovoClick(s); };
    b_parcela->OnClick = [this](QObject*) { payables::GerarParcelasDoEditor(*this); };
    PageControl1->OnChange = [this](QObject* s) { PageControl1Change(s); };
    RG_Origem->button(2)->setEnabled(AdiantamentoFornecedorDetalhe);
    // Modalidade is assigned when a tab with this caption is found, which is why FormShow tests
    // the pointer before opening the page.
    for (int i = 0; i < PageControl1->PageCount(); ++i)
        if (PageControl1->Pages(i)->Caption() == "Modalidade Pagamento")
            Modalidade = new payables::modalidade::PaginaModalidade(this, PageControl1->Pages(i));
    resize(1020, 700);
}

// True while the title is being changed or inserted. Also false when MainTable is not set yet, so
// the exit handlers and look-ups that test it first can run before FormShow without touching a
// dataset.
bool TF_Titulo_Pagar_Detalhe::editando() const {
    return MainTable && (MainTable->State() == dsEdit || MainTable->State() == dsInsert);
}

// With data replication configured as 1 the company code may not be changed, so the field and its
// look-up button close together. FormShow calls this after camposPrincipais(..., false), which
// leaves those two controls alone.
void TF_Titulo_Pagar_Detalhe::regraEmpresa() {
    const bool replica = RetornaConfiguracao("utiliza_replicacao_dados").toInt() == 1;
    DBEdit20->setEnabled(!replica);
    HabilitaEdicaoControle(DBEdit20, !replica);
    b_Empresa->setEnabled(!replica);
}

// Opens or closes the fields that define the title: kind, number, due dates, currency, value and
// supplier. Pass empresa as false when the company is to be settled by regraEmpresa; otherwise the
// replication rule would be overridden here.
void TF_Titulo_Pagar_Detalhe::camposPrincipais(bool habilita, bool empresa) {
    QList<QWidget*> campos{DBEdit15, B_Especie, DBEdit1, DBDateEdit2, DBDateEdit3, DBEdit4, DBEdit7, DBEdit2,
                           b_Fornecedor};
    if (empresa) campos << DBEdit20 << b_Empresa;
    for (QWidget* w : campos) {
        w->setEnabled(habilita);
        HabilitaEdicaoControle(w, habilita);
    }
}

// The discount, its type and its limit date are switched together, as the three describe one
// discount.
void TF_Titulo_Pagar_Detalhe::camposDesconto(bool habilita) {
    for (QWidget* w : QList<QWidget*>{AdrockDBCalcEdit4, DBComboBox1, DBDateEdit4}) {
        w->setEnabled(habilita);
        HabilitaEdicaoControle(w, habilita);
    }
}

// Shows the Nota Entrada tab for the origins M, T and A and hides it for others. It reads ORIGEM
// from MainTable, so it has to run again whenever the origin may have changed, as FormShow and
// RecarregaTitulo do.
void TF_Titulo_Pagar_Detalhe::paginaNotaEntrada() {
    const QString origem = MainTable->FieldByName("ORIGEM")->AsString();
    PageControl1->Pages(7)->setTabVisible(origem == "M" || origem == "T" || origem == "A");
}

// Keeps users from choosing the origins O and L. A title that already has origin O gets the whole
// group disabled, so its origin stays visible but cannot be changed; for other titles just the O
// button is closed. The third button follows AdiantamentoFornecedorDetalhe. With no dataset the
// origin counts as empty.
void TF_Titulo_Pagar_Detalhe::ItensOrigem() {
    const QString origem = MainTable ? MainTable->FieldByName("ORIGEM")->AsString() : QString();
    if (origem == "O") RG_Origem->setEnabled(false);
    else RG_Origem->button(TOrigemTitulo::IndiceOrigem(*RG_Origem, "O"))->setEnabled(false);
    RG_Origem->button(TOrigemTitulo::IndiceOrigem(*RG_Origem, "L"))->setEnabled(false);
    RG_Origem->button(2)->setEnabled(AdiantamentoFornecedorDetalhe);
}

// Closes the company code again once a title with a company has been saved under replication, then
// reapplies the origin limits, since a control state from before the save may have left them open.
void TF_Titulo_Pagar_Detalhe::AposGravar() {
    if (RetornaConfiguracao("utiliza_replicacao_dados").toInt() == 1 &&
        !MainTable->FieldByName("CODIGO_EMPRESA")->IsNull()) {
        HabilitaEdicaoControle(DBEdit20, false);
        b_Empresa->setEnabled(false);
    }
    ItensOrigem();
}

// The list decides whether the issue date of this title may be edited. Without a list the date is
// closed.
void TF_Titulo_Pagar_Detalhe::AtualizaDataEmissao() {
    const bool pode = Lista && Lista->habilitarDataEmissao(MainTable);
    DBDateEdit1->setEnabled(pode);
    HabilitaEdicaoControle(DBDateEdit1, pode);
}

// Maps a column name to the control that edits it and moves the focus there. An unknown column
// gives a null pointer and does nothing, as does a hidden form or a disabled control.
// CODIGO_FAVORECIDO leads to the supplier field. The Documento page is brought to the front first,
// because a control on a hidden tab cannot take the focus.
void TF_Titulo_Pagar_Detalhe::FocaCampo(const QString& coluna) {
    const QHash<QString, QWidget*> campos{{"CODIGO_FORNECEDOR", DBEdit2}, {"CODIGO_ESPECIE", DBEdit15},
                                          {"DATA_DESCONTO", DBDateEdit4}, {"CODIGO_EMPRESA", DBEdit20},
                                          {"CODIGO_EMPRESA_LOCAL", DBEdit13}, {"ID_CONTRATO", DBEdit18},
                                          {"DATA_VENCIMENTO", DBDateEdit3}, {"DATA_EMISSAO", DBDateEdit1},
                                          {"CODIGO_FAVORECIDO", DBEdit2}};
    QWidget* w = campos.value(coluna);
    if (w && isVisible() && w->isEnabled()) {
        PageControl1->setActivePage(TabSheet1);
        w->setFocus();
    }
}

// Sets the controls for one of two modes. With AtivaOuDesativa set, the charges, number, branch,
// currency and memos open and the method returns early. Otherwise they close, and a few fields are
// given back if the list's blocking query allows it.
void TF_Titulo_Pagar_Detalhe::AtivaDesativaControle() {
    QList<QWidget*> encargos{dbMultaPerc, dbMoraPerc, DBEdit12, DBEdit8, DBEdit9, DBEdit16, DBEdit10, DBEdit11,
                             DBEdit14};
    auto habilita = [](QWidget* w, bool on) {
        w->setEnabled(on);
        HabilitaEdicaoControle(w, on);
    };
    if (AtivaOuDesativa) {
        regraEmpresa();
        habilita(DBEdit13, true);
        B_Local->setEnabled(true);
        RG_Origem->setReadOnly(false);
        B_Novo->setVisible(true);
        Novo1->setEnabled(true);
        habilita(DBEdit4, true);
        for (QWidget* w : encargos) habilita(w, true);
        habilita(DBEdit1, true);
        habilita(DBEdit_TaxaBoleto, true);
        DBMemo_Observacao->setReadOnly(false);
        DBMemo_ObservacaoPagFor->setReadOnly(false);
        return;
    }
    habilita(DBEdit13, false);
    B_Local->setEnabled(false);
    RG_Origem->setReadOnly(true);
    Novo1->setEnabled(false);
    B_Novo->setEnabled(false);
    habilita(DBEdit4, false);
    for (QWidget* w : encargos) habilita(w, false);
    habilita(DBEdit_TaxaBoleto, false);
    regraEmpresa();
    // The blocking query must be open, have a row and hold a non-zero ALTERA_TITULO_PAGAR for the
    // kind, supplier, due dates, value, discount and number to open. With no list or no row the
    // answer is no, so a lack of data keeps the title closed.
    const bool altera = Lista && Lista->Q_BloqueiaAlteracaoTitulo->Active() &&
                        !Lista->Q_BloqueiaAlteracaoTitulo->IsEmpty() &&
                        Lista->Q_BloqueiaAlteracaoTitulo->FieldByName("ALTERA_TITULO_PAGAR")->AsInteger() != 0;
    for (QWidget* w : QList<QWidget*>{DBEdit15, B_Especie, DBEdit2, b_Fornecedor, DBDateEdit2, DBDateEdit3, DBEdit7})
        habilita(w, altera);
    camposDesconto(altera);
    // This step can close the issue date but does not open it; AtualizaDataEmissao settles it
    // later in FormShow.
    if (!altera) habilita(DBDateEdit1, false);
    DBMemo_Observacao->setReadOnly(!altera);
    DBMemo_ObservacaoPagFor->setReadOnly(true);
    habilita(DBEdit1, altera);
}

// Prepares the form for the title the list is on. The rules run from general to particular: the
// approval state, then AtivaDesativaControle, then the limits from returns, payments, origin and
// entry notes. Later steps override earlier ones, so a new rule must be placed after those it has
// to beat. Colours, pages and first focus follow once the locks are settled.
void TF_Titulo_Pagar_Detalhe::FormShow(QObject* Sender) {
    if (Lista) MainTable = Lista->Q_TituloPagar;
    hostdb::Session& s = sessao();
    paginaNotaEntrada();
    const bool metodoC = RetornaConfiguracao("CALCULO_FATURAMENTO").toString() == "METODO_C";
    if (metodoC) findChild<TLabel*>("Label6")->setText("Movimento");
    plano_contas_unificado = RetornaConfiguracao("plano_contas_unificado").toInt();
    PageControl1->setActivePage(TabSheet1);
    const QString formato = MainTable->FieldByName("VALOR")->DisplayFormat();
    // The other amounts take the display format of VALOR, so they show the same decimals.
    // FindField gives null for a column the dataset lacks, and that column is skipped.
    for (const char* c : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO", "VALOR_PAGO", "VALOR_LIQUIDO", "DESCONTO",
                          "DESCONTO_DIARIO"})
        if (TField* f = MainTable->FindField(c)) f->setDisplayFormat(formato);
    const QVariant chave = MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value();
    // An origin is needed before the rules below, which read it more than once. It is filled in
    // while editing, as a dataset in browse state cannot take a value.
    if (editando() && MainTable->FieldByName("ORIGEM")->AsString().isEmpty())
        MainTable->FieldByName("ORIGEM")->setValue("M");
    // A title not stored yet finds no row; the empty result converts to 0 and no notice appears.
    if (s.scalar("SELECT PEDIDO_CHEQUE FROM KARVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T", {{"T", chave}})
            .toInt() == 1)
        MessageDlg(QString::fromUtf8("ATENÇÃO: Já foi efetuado um pedido de cheque para este título !"), mtInformation,
                   mbOK);
    const QString origem = MainTable->FieldByName("ORIGEM")->AsString();
    const QString situacao = MainTable->FieldByName("SITUACAO_APROVACAO")->AsString();
    const bool aprovacao = RetornaConfiguracao("APROVACAO_PAGAMENTO").toInt() == 1;
    // These branches give a starting state which later steps refine. A stored title with approval
    // switched off in the configuration matches none of them and keeps the state the form already
    // had until AtivaDesativaControle runs.
    if (MainTable->State() == dsInsert) {
        RG_Origem->setEnabled(!(origem == "P" && Lista && Lista->v_CadastroContrato));
        camposPrincipais(true);
        paginaNotaEntrada();
    } else if (aprovacao && situacao != "A" && situacao != "V") {
        RG_Origem->setEnabled(true);
        camposPrincipais(true, false);
        camposDesconto(true);
        paginaNotaEntrada();
        regraEmpresa();
    } else if (aprovacao) {
        // From situation A or V on, a title of an origin other than P has its main fields closed,
        // with the number and memos left open. Origin P keeps the main fields open and hides the
        // Nota Entrada tab instead.
        if (origem != "P") {
            DBEdit13->setEnabled(false);
            B_Local->setEnabled(false);
            RG_Origem->setEnabled(false);
            DBDateEdit1->setEnabled(false);
            camposPrincipais(false, false);
            DBEdit1->setEnabled(true);
            HabilitaEdicaoControle(DBEdit1, true);
            PageControl1->Pages(7)->setTabVisible(true);
            DBMemo_Observacao->setReadOnly(false);
            DBMemo_ObservacaoPagFor->setReadOnly(false);
            camposDesconto(false);
            regraEmpresa();
        } else {
            RG_Origem->setEnabled(true);
            camposPrincipais(true, false);
            PageControl1->Pages(7)->setTabVisible(false);
            regraEmpresa();
        }
        // USER is the Oracle name of the connected user. A null answer, from a missing employee
        // row or an empty column, leaves altera_distribuicao at the value it had.
        const QVariant direito = s.scalar("SELECT ALTERAR_DISTRIBUICAO FROM KARVO_RH.FUNCIONARIO WHERE USERNAME = USER");
        if (!direito.isNull()) altera_distribuicao = direito.toInt() != 0;
    }
    gerou_parcela = 0;
    // Runs after the approval branches, so where both touch a control this call wins; the branch
    // field DBEdit13 is one such control.
    AtivaDesativaControle();
    // In a return the list already knows the company, supplier and value, so they are copied into
    // the title and the issue date becomes the current time. The commands for a new title are
    // closed, because this form then serves that single return.
    if (Lista && Lista->utiliza_devolucao == 1 && editando()) {
        MainTable->FieldByName("CODIGO_EMPRESA")->setValue(Lista->v_EmpresaDevolucao);
        MainTable->FieldByName("CODIGO_FORNECEDOR")->setValue(Lista->v_ClienteDevolucao);
        MainTable->FieldByName("RAZAO_SOCIAL_FORNECEDOR")
            ->setValue(s.scalar("SELECT RAZAO_SOCIAL FROM KARVO_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :F",
                                {{"F", Lista->v_ClienteDevolucao}}));
        MainTable->FieldByName("VALOR")->setValue(Lista->v_ValorDevolucao);
        MainTable->FieldByName("DATA_EMISSAO")->setValue(hostdb::clock::now());
        B_Novo->setEnabled(false);
        Novo1->setEnabled(false);
    }
    // Once a payment exists for the title its currency may no longer change, since the payments
    // were recorded against it. The query is skipped when the field is closed already.
    if (DBEdit4->isEnabled() &&
        s.scalar("SELECT COUNT(*) FROM KARVO_FIN.PAGAMENTO_TITULO WHERE SEQUENCIAL_TITULO_PAGAR = :T", {{"T", chave}})
                .toInt() > 0) {
        DBEdit4->setEnabled(false);
        HabilitaEdicaoControle(DBEdit4, false);
    }
    if (MainTable->State() == dsInsert) {
        DBEdit20->setEnabled(true);
        HabilitaEdicaoControle(DBEdit20, true);
        b_Empresa->setEnabled(true);
    }
    ItensOrigem();
    if (editando()) RG_Origem->button(TOrigemTitulo::IndiceOrigem(*RG_Origem, "L"))->setEnabled(false);
    // A title of origin L is shown for reading: its fields, look-ups and origin close, and the
    // electronic payment note is the one memo left writable.
    if (origem == "L") {
        camposPrincipais(false);
        camposDesconto(false);
        for (QWidget* w : QList<QWidget*>{dbMultaPerc, dbMoraPerc, DBEdit12, DBEdit8, DBEdit9, DBEdit16, DBEdit10,
                                          DBEdit11, DBEdit14, DBEdit13, DBEdit18, dbdtDocumento, DBEdit_TaxaBoleto,
                                          DBDateEdit1, B_Local, b_Empresa, B_Especie, b_Fornecedor})
            w->setEnabled(false);
        DBMemo_Observacao->setReadOnly(true);
        DBMemo_ObservacaoPagFor->setReadOnly(false);
        RG_Origem->setEnabled(false);
    }
    if (origem == "A") {
        RG_Origem->setEnabled(false);
        DBEdit2->setEnabled(false);
        b_Fornecedor->setEnabled(false);
        b_parcela->setEnabled(false);
    }
    // A stored title opened for editing from the visible list has its identification, dates, value
    // and currency closed, whatever the steps above opened. A new title is in dsInsert and is not
    // affected.
    if (MainTable->State() == dsEdit && Lista && Lista->isVisible()) {
        for (QWidget* w : QList<QWidget*>{DBEdit20, b_Empresa, DBEdit15, B_Especie, DBEdit1, DBEdit2, b_Fornecedor,
                                          DBDateEdit2, DBDateEdit3, DBEdit4, DBEdit7, DBEdit11, RG_Origem,
                                          AdrockDBCalcEdit4, DBDateEdit4})
            w->setEnabled(false);
    }
    // A closed entry note or a filled SEQUENCIAL_TRIBUTACAO_ENTRADA closes the header and the
    // pages as a whole. If the note is not closed, the two memos are set writable again
    // afterwards; the order matters because HabilitaControles works on the entire page control.
    if (v_nota_entrada_fechado || !MainTable->FieldByName("SEQUENCIAL_TRIBUTACAO_ENTRADA")->IsNull()) {
        HabilitaControles(Panel_Cabecalho, false);
        HabilitaControles(PageControl1, false);
        if (!v_nota_entrada_fechado) {
            DBMemo_Observacao->setReadOnly(false);
            DBMemo_ObservacaoPagFor->setReadOnly(false);
        }
    }
    if (origem == "T" || (origem == "P" && Lista && Lista->v_CadastroContrato)) {
        B_Novo->setVisible(false);
        B_Novo->setEnabled(false);
        Novo1->setVisible(false);
        Novo1->setEnabled(false);
    }
    if (origem == "M") {
        for (QWidget* w : QList<QWidget*>{DBEdit20, b_Empresa, DBEdit2, b_Fornecedor}) w->setEnabled(false);
    }
    // The colour is read from the enabled state, so this loop has to follow the locks above:
    // window colour for an open field, button face for a closed one.
    for (QWidget* w : QList<QWidget*>{DBEdit20, DBEdit15, DBEdit1, DBDateEdit1, DBDateEdit2, DBDateEdit3, DBEdit7,
                                      DBEdit2, DBEdit4})
        ui::setColor(w, w->isEnabled() ? clWindow : clBtnFace);
    // The issue date gets its final word from the list here, over whatever the approval branch or
    // AtivaDesativaControle gave it.
    AtualizaDataEmissao();
    // The pages open after the default origin and the values of a return have been written, so
    // they start from the title as it will be edited.
    Custo->Abre();
    Ocorrencias->Abre();
    Anexos->Abre();
    Valores->AoMostrar();
    Historico->Abre();
    Origem->AoMostrar();
    Vinculos->AoMostrar();
    Conversao->AoMostrar();
    Historicos->AbreCancelamentoPagForAprovacao();
    Historicos->AbreTitulosAdiantamento();
    Historicos->AbreHistoricoCancelamento();
    // The focus starts on the first open control in the order origin, branch, company, with the
    // kind as the fallback. It must be chosen after the locks, as a disabled control cannot take
    // the focus.
    FirstTabField = RG_Origem->isEnabled() ? static_cast<QWidget*>(RG_Origem)
                    : DBEdit13->isEnabled() ? static_cast<QWidget*>(DBEdit13)
                    : DBEdit20->isEnabled() ? static_cast<QWidget*>(DBEdit20)
                                            : static_cast<QWidget*>(DBEdit15);
    if (Modalidade) Modalidade->Abre();
    // The currency and bearer-bank look-ups follow their fields' locks.
    b_indice->setEnabled(DBEdit4->isEnabled() && !DBEdit4->isReadOnly());
    b_Banco->setEnabled(DBEdit10->isEnabled() && !DBEdit10->isReadOnly());
    // The base handler runs last, when FirstTabField and the locks are already in place.
    TF_DetailGrid2::FormShow(Sender);
}

// Tells whether the due date lies far enough after the issue date, and shows the message itself
// when it does not. A minimum of zero or less means no limit. B_GravaClick and FormClose both call
// it before anything is written.
bool TF_Titulo_Pagar_Detalhe::prazoMinimoPermite() {
    hostdb::Session& s = sessao();
    int minimo = s.scalar("SELECT NVL(DIAS_MINIMO_VENCIMENTO, 0) FROM KARVO_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :E",
                          {{"E", MainTable->FieldByName("CODIGO_EMPRESA_LOCAL")->Value()}})
                     .toInt();
    const QDate emissao = MainTable->FieldByName("DATA_EMISSAO")->AsDateTime().date();
    const QDate vencimento = MainTable->FieldByName("DATA_VENCIMENTO")->AsDateTime().date();
    // With either date missing the period counts as 0 days, which fails against a positive
    // minimum. An issue on 1 March and a due date on 4 March give 3 days.
    const qint64 dias = emissao.isValid() && vencimento.isValid() ? emissao.daysTo(vencimento) : 0;
    const QVariant empenho = s.scalar(
        "SELECT NVL(MIN(PE.DIAS_MINIMO_VENCIMENTO), -1) FROM KARVO_FIN.CUSTO_TITULO_PAGAR C, "
        "       KARVO_FIN.PARAMETROS_EMPENHO PE, KARVO_FIN.PARAMETROS P "
        " WHERE C.SEQUENCIAL_TITULO_PAGAR = :T AND PE.CODIGO_EMPENHO = C.CODIGO_EMPENHO "
        "   AND P.ID_PARAMETRO = PE.ID_PARAMETRO AND P.CODIGO_EMPRESA = :E",
        {{"T", MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value()},
         {"E", MainTable->FieldByName("CODIGO_EMPRESA")->Value()}});
    // The smallest minimum among the commitments in the title's cost split replaces the company's;
    // -1 means none was found. With 5 for the company and 3 for a commitment the limit is 3, so a
    // period of 3 days passes, while without the commitment it would be refused. A commitment
    // minimum of 0 removes the limit.
    if (empenho.toInt() >= 0) minimo = empenho.toInt();
    if (minimo <= 0 || dias >= minimo) return true;
    // A title that is the destination of a conversion is exempt from the minimum. This is asked
    // last, so the query runs just for titles that would otherwise be refused.
    const bool destino = s.scalar("SELECT COUNT(*) FROM KARVO_FIN.ITEM_CONVERSAO_PAGAR WHERE SEQUENCIAL_TITULO_DESTINO = :T",
                                  {{"T", MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value()}})
                             .toInt() > 0;
    if (destino) return true;
    MessageDlg("O prazo de vencimento deve ser maior que " + QString::number(minimo) + " dias!", mtInformation, mbOK);
    PageControl1->setActivePage(TabSheet1);
    if (DBDateEdit2->isEnabled()) DBDateEdit2->setFocus();
    return false;
}

// Checks the title, writes it and closes the form. The number and the kind are tested first and
// each failure returns with the form still open. Close() then runs FormClose, which checks the
// cost split and restores the controls.
void TF_Titulo_Pagar_Detalhe::B_GravaClick(QObject*) {
    if (MainTable->FieldByName("NUMERO_TITULO")->AsString().trimmed().isEmpty()) {
        MessageDlg("Numero do Titulo Precisa Ser Preenchido !", mtError, mbOK);
        return;
    }
    if (MainTable->FieldByName("CODIGO_ESPECIE")->AsString().trimmed().isEmpty()) {
        MessageDlg(QString::fromUtf8("Espécie de Título não permitida para o usuário! Por favor, verifique!"), mtError,
                   mbOK);
        return;
    }
    // Tested before writing, so a refusal leaves the stored title as it was. FormClose has the
    // same test for the user who closes without pressing save.
    if (AtivaOuDesativa && editando() && !prazoMinimoPermite()) return;
    if (!editando()) MainTable->Edit();
    // In a return the return's transaction holds the title: no commit here.
    if (Lista && Lista->utiliza_devolucao == 1) {
        ExecutaOnExit();
        // Gravar joins a transaction that is already open and leaves the commit to whoever started
        // it, which is what a return needs.
        Gravar(MainTable);
        MainTable->CommitUpdates();
    } else {
        Grava();
    }
    Close();
}

// Brings the cost split of the current title up to date and checks it before moving on; a failed
// check stops here, with the current title still in the form. After the base class has started the
// new title, the split, occurrence and attachment pages are opened again so that they follow it.
void TF_Titulo_Pagar_Detalhe::B_NovoClick(QObject* Sender) {
    GeraCustoTituloPagar();
    if (!Verifica_Rateio()) return;
    if (!editando()) MainTable->Edit();
    TF_DetailGrid2::B_NovoClick(Sender);
    Custo->Abre();
    Ocorrencias->Abre();
    Anexos->Abre();
    // FormShow closes the instalment button for origin A, so it has to be opened again for the new
    // title.
    b_parcela->setEnabled(true);
    if (B_Novo->isEnabled()) RG_Origem->setFocus();
    DBEdit20->setEnabled(true);
    HabilitaEdicaoControle(DBEdit20, true);
    b_Empresa->setEnabled(true);
    camposDesconto(true);
    DBMemo_Observacao->setReadOnly(false);
    DBMemo_ObservacaoPagFor->setReadOnly(false);
}

// Decides whether the form may close, saves or drops pending changes, and puts the controls back.
// Setting Action to caNone and returning keeps the form open and skips the restoring part, so the
// locks of the current title stay as they are.
void TF_Titulo_Pagar_Detalhe::FormClose(QObject*, TCloseAction& Action) {
    // Changes can sit in two places: rows posted to the cached updates, and the record still being
    // edited. Both are tested, so neither is lost without a question.
    const bool alterado = MainTable && (MainTable->UpdatesPending() || RegistroAlterado(MainTable));
    if (AtivaOuDesativa && alterado && editando() && !prazoMinimoPermite()) {
        Action = caNone;
        return;
    }
    // A return asks a plain yes or no, and yes posts and applies the row without a commit here. An
    // answer of no writes nothing; the edit still open is dropped at the end of this method.
    if (Lista && Lista->utiliza_devolucao == 1) {
        if (alterado && MessageDlg("Dados alterados. Deseja gravar o registro?", mtConfirmation, mbYesNo) == mrYes) {
            MainTable->Post();
            MainTable->ApplyUpdates();
        }
    } else if (alterado && !NO_Update) {
        // Cancel keeps the form open with the changes intact, yes saves and no discards them.
        // NO_Update suppresses the question altogether.
        const int r = MessageDlg("Dados alterados. Deseja gravar o registro?", mtConfirmation, mbYesNoCancel);
        if (r == mrCancel) {
            Action = caNone;
            return;
        }
        if (r == mrYes) Grava();
        else Cancela();
    }
    // Runs after the save or the discard, so it judges the split of the title as it now stands.
    if (AtivaOuDesativa && !Verifica_Rateio()) {
        Action = caNone;
        return;
    }
    Historico->Restaura();
    // The next opening starts from the design state.
    for (QWidget* w : QList<QWidget*>{DBEdit1, DBEdit2, DBEdit13, DBEdit15, DBEdit18, DBEdit20, DBEdit4, DBEdit7,
                                      dbMultaPerc, dbMoraPerc, DBEdit12, DBEdit8, DBEdit9, DBEdit14, DBEdit11, DBEdit16,
                                      DBEdit10, DBEdit_TaxaBoleto, dbdtDocumento, DBDateEdit2, DBDateEdit3, DBDateEdit4,
                                      AdrockDBCalcEdit4, DBComboBox1, RG_Origem, b_Empresa, B_Especie, b_Fornecedor,
                                      B_Local}) {
        w->setEnabled(true);
        HabilitaEdicaoControle(w, true);
    }
    HabilitaControles(Panel_Cabecalho, true);
    // Set again because the line above opens the header panel as a whole, and the key is there for
    // display.
    DBText1->setReadOnly(true);
    DBMemo_Observacao->setReadOnly(false);
    DBMemo_ObservacaoPagFor->setReadOnly(false);
    // Gravar ends by putting the dataset back in edit state, so closing has to leave it. The list
    // works on the same dataset and would otherwise be left in the middle of an edit.
    if (editando()) MainTable->Cancel();
}

// Reads the stored title again and puts its values in the dataset without marking them as changes,
// then opens the split page and closes the main fields and origin. If no row is found the dataset
// keeps its values, but the locks are applied all the same.
void TF_Titulo_Pagar_Detalhe::RecarregaTitulo() {
    hostdb::Session& s = sessao();
    const QVariant chave = MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value();
    try {
        auto q = s.prepare(
            "SELECT T.*, E.CODIGO_ESPECIE, "
            "       KARVO_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE)) VALOR_LIQUIDO, "
            "       KARVO_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE)) VALOR_ATUALIZADO "
            "  FROM KARVO_FIN.TITULO_PAGAR T "
            "  LEFT JOIN KARVO_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO "
            " WHERE T.SEQUENCIAL_TITULO_PAGAR = :T");
        q->bind("T", chave);
        q->execute();
        if (q->next()) {
            if (!editando()) MainTable->Edit();
            // Values are copied by column name. A column with no field in the dataset is skipped,
            // and a field the query does not return keeps its value.
            for (int i = 0; i < q->columnCount(); ++i)
                if (TField* f = MainTable->FindField(q->column(i).name)) f->setValue(q->value(i));
            q.reset();
            // The row takes the stored values as its own: nothing to write.
            const auto antes = MainTable->BeforePost;
            // The handler is taken off so that it cannot act on values that merely came from the
            // database. It goes back on both paths; without the catch, a failing Post would leave
            // the list's dataset without its handler.
            MainTable->BeforePost = nullptr;
            try {
                MainTable->Post();
            } catch (...) {
                MainTable->BeforePost = antes;
                throw;
            }
            MainTable->BeforePost = antes;
            // Clears the cached change that Post left, with no ApplyUpdates before it. The reload
            // is therefore not written back and does not show up in UpdatesPending when the form
            // closes.
            MainTable->CommitUpdates();
        }
    } catch (...) {
        // A failed reload ends with the same locks as a good one before the error goes on, so the
        // user cannot edit values that may be out of date.
        Custo->Abre();
        camposPrincipais(false);
        RG_Origem->setEnabled(false);
        paginaNotaEntrada();
        throw;
    }
    Custo->Abre();
    camposPrincipais(false);
    RG_Origem->setEnabled(false);
    paginaNotaEntrada();
}

// False also when the split page has not been built, so it can be asked early.
bool TF_Titulo_Pagar_Detalhe::TemCusto() const { return Custo && Custo->TemLinhas(); }

// Posts and applies the dataset, with a commit if the transaction was started here. On success the
// row is back in edit state, ready for more changes; on failure the error reaches the caller with
// the user's input still in the dataset.
void TF_Titulo_Pagar_Detalhe::Gravar(TQuery* q) {
    TDatabase* db = DataModule_Library->Database1;
    // Ownership of the transaction is settled before anything is written. If one is already open,
    // this method neither commits nor rolls it back, since that would also end the work of whoever
    // opened it.
    const bool propria = !db->InTransaction();
    if (propria) db->StartTransaction();
    try {
        if (q->State() == dsEdit || q->State() == dsInsert) q->Post();
        q->ApplyUpdates();
        if (propria) db->Commit();
    } catch (...) {
        if (propria && db->InTransaction()) db->Rollback();
        // Post may have succeeded before ApplyUpdates failed, which leaves the dataset in browse
        // state. Returning to edit state lets the user correct the title and try again; the cached
        // change was not cleared, so it is still pending.
        if (q->State() == dsBrowse) q->Edit();
        throw;
    }
    // The cache is cleared after the commit, not before: had the commit failed, the pending change
    // would still be needed for another attempt.
    q->CommitUpdates();
    q->Edit();
}

void TF_Titulo_Pagar_Detalhe::GeraCustoTituloPagar() { Custo->GeraCustoTituloPagar(); }
bool TF_Titulo_Pagar_Detalhe::Verifica_Rateio() { return Custo->Verifica_Rateio(); }
// Forgets the key left by the instalment generator, so a later step does not take instalments of
// an earlier title for its own.
void TF_Titulo_Pagar_Detalhe::ZeraParcelaGerada() { F_GerarParcelasContasPagar->v_new_sequencial = 0; }

// Entering the page named TabSheet2 regenerates the cost split, so the user sees it for the
// title's present values; entering tabAnexos runs the attachment page's own show step. Pages are
// told apart by object name here, not by caption or index.
void TF_Titulo_Pagar_Detalhe::PageControl1Change(QObject*) {
    TTabSheet* pagina = PageControl1->ActivePage();
    if (pagina && pagina->objectName() == "TabSheet2") GeraCustoTituloPagar();
    if (pagina && pagina->objectName() == "tabAnexos") Anexos->tabAnexosShow();
}

// Checks a typed company against the companies the user is permitted and fills in its name. A code
// that is not permitted takes the focus back and raises an error, which stops a caller such as
// b_EmpresaClick as well. An empty field is left for other checks.
void TF_Titulo_Pagar_Detalhe::DBEdit20Exit(QObject*) {
    if (!editando() || DBEdit20->Text().trimmed().isEmpty()) return;
    hostdb::Session& s = sessao();
    const QVariant empresa = MainTable->FieldByName("CODIGO_EMPRESA")->Value();
    if (s.scalar("SELECT 1 FROM KARVO.EMPRESAS_PERMITIDAS WHERE CODIGO_EMPRESA = :E", {{"E", empresa}}).isNull()) {
        DBEdit20->setFocus();
        throw std::runtime_error(QString::fromUtf8("Empresa não permitida!").toStdString());
    }
    MainTable->FieldByName("RAZAO_SOCIAL_EMPRESA")
        ->setValue(s.scalar("SELECT RAZAO_SOCIAL FROM KARVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E", {{"E", empresa}}));
}

// The same check as for the company, applied to the branch: CODIGO_EMPRESA_LOCAL is tested and
// RAZAO_SOCIAL_LOCAL receives the name.
void TF_Titulo_Pagar_Detalhe::DBEdit13Exit(QObject*) {
    if (!editando() || DBEdit13->Text().trimmed().isEmpty()) return;
    hostdb::Session& s = sessao();
    const QVariant empresa = MainTable->FieldByName("CODIGO_EMPRESA_LOCAL")->Value();
    if (s.scalar("SELECT 1 FROM KARVO.EMPRESAS_PERMITIDAS WHERE CODIGO_EMPRESA = :E", {{"E", empresa}}).isNull()) {
        DBEdit13->setFocus();
        throw std::runtime_error(QString::fromUtf8("Empresa não permitida!").toStdString());
    }
    MainTable->FieldByName("RAZAO_SOCIAL_LOCAL")
        ->setValue(s.scalar("SELECT RAZAO_SOCIAL FROM KARVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E", {{"E", empresa}}));
}

// Accepts a kind if the connected user is linked to it in ESPECIE_TITULO_USUARIO. An empty code
// skips the query and counts as refused, as does a kind without a description. A refusal clears
// the code and the description, so B_GravaClick then stops the save for lack of a kind.
void TF_Titulo_Pagar_Detalhe::DBEdit15Exit(QObject*) {
    if (!editando()) return;
    hostdb::Session& s = sessao();
    const QString codigo = DBEdit15->Text().trimmed();
    const QVariant descricao =
        codigo.isEmpty()
            ? QVariant()
            : s.scalar("SELECT E.DESCRICAO FROM KARVO_FIN.ESPECIE_TITULO E, KARVO_FIN.ESPECIE_TITULO_USUARIO U "
                       " WHERE E.CODIGO_ESPECIE = :C AND U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO "
                       "   AND U.USUARIO = :U",
                       {{"C", codigo}, {"U", s.user().trimmed().toUpper()}});
    if (descricao.isNull()) {
        MessageDlg(QString::fromUtf8("Espécie de título não permitida para o usuário! Por favor, verifique!"),
                   mtInformation, mbOK);
        MainTable->FieldByName("CODIGO_ESPECIE")->Clear();
        MainTable->FieldByName("DESCRICAO_ESPECIE_TITULO")->Clear();
        return;
    }
    MainTable->FieldByName("DESCRICAO_ESPECIE_TITULO")->setValue(descricao);
}

// Fills in the supplier's name, tax number and person type from the typed code. Suppliers in
// situation A, B or with none set are found; another situation, like an unknown code, clears the
// name without a message.
void TF_Titulo_Pagar_Detalhe::DBEdit2Exit(QObject*) {
    if (!editando() || DBEdit2->Text().trimmed().isEmpty()) return;
    hostdb::Session& s = sessao();
    auto q = s.prepare(
        "SELECT RAZAO_SOCIAL, CGC, TIPO_PESSOA, ID_ENTIDADE, SITUACAO FROM KARVO_MAT.FORNECEDOR "
        " WHERE CODIGO_FORNECEDOR = :F AND NVL(SITUACAO, 'A') IN ('A', 'B')");
    q->bind("F", MainTable->FieldByName("CODIGO_FORNECEDOR")->Value());
    q->execute();
    if (!q->next()) {
        q.reset();
        MainTable->FieldByName("RAZAO_SOCIAL_FORNECEDOR")->Clear();
        return;
    }
    const QVariant razao = q->value(0), cgc = q->value(1), tipo = q->value(2), entidade = q->value(3);
    const QString situacao = q->value(4).toString();
    // The values were copied out above so that the statement can be released before a message box
    // waits for the user or EntidadeAtiva does its own work.
    q.reset();
    // B is let through by the query so that a blocked supplier gets its own message, instead of
    // looking like a code that does not exist.
    if (situacao == "B") {
        Application.MessageBox(QString::fromUtf8("Não é possível realizar esta operação com um fornecedor bloqueado"),
                               "Fornecedor bloqueado", MB_ICONWARNING | MB_OK);
        MainTable->FieldByName("RAZAO_SOCIAL_FORNECEDOR")->Clear();
        DBEdit2->setFocus();
        return;
    }
    MainTable->FieldByName("RAZAO_SOCIAL_FORNECEDOR")->setValue(razao);
    MainTable->FieldByName("CGC_FORNECEDOR")->setValue(cgc);
    MainTable->FieldByName("TIPO_PESSOA_FORNECEDOR")->setValue(tipo);
    if (!entidade.isNull() && EntidadeAtiva(entidade.toDouble()) == 0)
        throw std::runtime_error(QString::fromUtf8("Atenção! Esse Fornecedor encontra-se inativado no Sistema. "
                                                   "Verificar o Cadastro de Entidades! ")
                                     .toStdString());
}

// Normalises the title number when the user leaves the field. The value is written back if
// cleaning changed it; setting an equal value could mark the record as modified for no reason.
void TF_Titulo_Pagar_Detalhe::DBEdit1Exit(QObject*) {
    if (!editando()) return;
    TField* f = MainTable->FieldByName("NUMERO_TITULO");
    const QString limpo = payables::LimpaNumeroTitulo(DBEdit1->Text());
    if (limpo != f->AsString()) f->setValue(limpo);
}

// Serves both the company and the branch button and tells them apart by Sender. The search lists
// permitted companies and gives back the code, and the matching exit handler then runs as if the
// code had been typed, which fills in the name.
void TF_Titulo_Pagar_Detalhe::b_EmpresaClick(QObject* Sender) {
    if (!editando()) return;
    const QVariant v = F_PesquisaGlobal5->Open(
        "SELECT RAZAO_SOCIAL \"Razão Social\", CODIGO_EMPRESA \"Código Empresa\" FROM KARVO_FIS.EMPRESA "
        "WHERE CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM KARVO.EMPRESAS_PERMITIDAS)",
        2, 1, 1, pgWordSearch);
    if (v.isNull()) return;
    if (Sender == B_Local) {
        MainTable->FieldByName("CODIGO_EMPRESA_LOCAL")->setValue(v);
        DBEdit13Exit(DBEdit13);
    } else {
        MainTable->FieldByName("CODIGO_EMPRESA")->setValue(v);
        DBEdit20Exit(DBEdit20);
    }
}

void TF_Titulo_Pagar_Detalhe::B_EspecieClick(QObject*) {
    if (!editando()) return;
    hostdb::Session& s = sessao();
    // The user is a literal of the look-up's own text, quoted as data.
    QString usuario = s.user().trimmed().toUpper();
    // Doubling the quote keeps the name inside its SQL literal: a user O'NEIL becomes O''NEIL,
    // where a single quote would end the text early and break the statement.
    usuario.replace('\'', "''");
    const QVariant v = F_PesquisaGlobal5->Open(
        QString::fromUtf8("SELECT E.DESCRICAO \"Descrição\", E.CODIGO_ESPECIE \"Código\" FROM KARVO_FIN.ESPECIE_TITULO E "
                          "WHERE EXISTS (SELECT 1 FROM KARVO_FIN.ESPECIE_TITULO_USUARIO U WHERE U.ID_ESPECIE_TITULO = "
                          "E.SEQUENCIAL_ESPECIE_TITULO AND U.USUARIO = '") +
            usuario + "')",
        2, 1, 1, pgSingle, "Descrição");
    if (v.isNull()) return;
    MainTable->FieldByName("CODIGO_ESPECIE")->setValue(v);
    // The exit handler checks the user's right to the kind once more and fills in the description,
    // so a picked code and a typed one follow the same path.
    DBEdit15Exit(DBEdit15);
}

// Offers suppliers in situation A, or with none set, that are linked to an entity. This is
// narrower than DBEdit2Exit, which also finds a blocked supplier in order to explain the refusal.
void TF_Titulo_Pagar_Detalhe::b_FornecedorClick(QObject*) {
    if (!editando()) return;
    const QVariant v = F_PesquisaGlobal5->Open(
        "SELECT F.RAZAO_SOCIAL \"Nome\", F.CODIGO_FORNECEDOR \"Código\", F.CGC \"CNPJ\", F.NOME_FANTASIA \"Nome "
        "Fantasia\" FROM KARVO_MAT.FORNECEDOR F JOIN KARVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE "
        "WHERE NVL(F.SITUACAO, 'A') = 'A'",
        2, 1, 1, pgWordSearch);
    if (v.isNull()) return;
    MainTable->FieldByName("CODIGO_FORNECEDOR")->setValue(v);
    DBEdit2Exit(DBEdit2);
}

void TF_Titulo_Pagar_Detalhe::b_indiceClick(QObject*) {
    if (!editando()) return;
    // The focus moves to the currency field before the search opens, so the control being left can
    // finish its own exit step first.
    if (DBEdit4->isVisible()) DBEdit4->setFocus();
    const QVariant v = F_PesquisaGlobal5->Open(
        QString::fromUtf8("SELECT DESCRICAO \"Descricao\", CODIGO_INDICE \"Código\" FROM KARVO_FIN.INDICE"), 2, 1, 1,
        pgWordSearch);
    if (v.isNull()) return;
    MainTable->FieldByName("CODIGO_INDICE")->setValue(v);
    // Runs the handler held in the field's OnExit, so a currency picked from the list is treated
    // like one typed and then left.
    ui::fire(DBEdit4->OnExit, static_cast<QObject*>(DBEdit4));
}

void TF_Titulo_Pagar_Detalhe::b_BancoClick(QObject*) {
    if (!editando()) return;
    if (DBEdit10->isVisible()) DBEdit10->setFocus();
    // The bank search uses the shared F_PesquisaGlobal form, so the query, result column and
    // search mode are set each time; another caller may have left its own. The search text reaches
    // :WordSearch, and UPPER on both sides makes the match ignore case.
    F_PesquisaGlobal->Query->SQL().setText(
        QString::fromUtf8("SELECT NOME \"Banco\", CODIGO_BANCO \"Código\" FROM KARVO_FIN.BANCO "
                          "WHERE UPPER(NOME) LIKE UPPER(:WordSearch) ORDER BY NOME"));
    // Column 2 is CODIGO_BANCO, the value stored in the title; the first column is the name the
    // user searches by.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant v = F_PesquisaGlobal->Open();
    // The edit state is tested again because the search may have been open for a while and the
    // dataset may have left edit state in the meantime.
    if (v.isNull() || !editando()) return;
    MainTable->FieldByName("CODIGO_BANCO")->setValue(v);
    DBEdit10Exit(DBEdit10);
}

// Fills in the bearer bank's name from its code. An unknown code gives an empty result, which
// empties the name rather than leaving that of another bank.
void TF_Titulo_Pagar_Detalhe::DBEdit10Exit(QObject*) {
    if (!editando() || DBEdit10->Text().trimmed().isEmpty()) return;
    MainTable->FieldByName("NOME_BANCO")
        ->setValue(sessao().scalar("SELECT NOME FROM KARVO_FIN.BANCO WHERE CODIGO_BANCO = :B",
                                   {{"B", MainTable->FieldByName("CODIGO_BANCO")->Value()}}));
}
