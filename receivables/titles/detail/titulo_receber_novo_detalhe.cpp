/*
 * Builds the detail window of a receivable title, loads a title into it, and looks up and checks
 * what the user types. The form has no title dataset of its own: FormShow takes the list's query
 * as MainTable, and the edits are bound to the list's data source. Exit handlers read the row
 * through valor, write names and derived values through poe, and refuse through recusa, which ends
 * in an abort. The search buttons write the chosen code and run the same exit handler as typing.
 * FormShow frees the fields first and locks them afterwards, so its order matters.
 */
#include "receivables/titles/detail/titulo_receber_novo_detalhe.h"

#include "receivables/instalments/gerar_parcelas_contas_receber.h"

#include "receivables/instructions/titulo_receber_novo_detalhe_instrucao.h"
#include "receivables/titles/list/titulo_receber_novo.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/control_switching.h"
#include "framework/forms/layout_helpers.h"
#include "framework/forms/list_screen.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/pesquisa_global.h"
#include "framework/search/pesquisa_global5.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

// Null until a detail form is created; the constructor then points it at the newest instance.
TF_Titulo_Receber_Novo_Detalhe* F_Titulo_Receber_Novo_Detalhe = nullptr;

namespace {

hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }
// Zero is not empty here. Where 0 also means "not filled in", the caller tests for it separately,
// as DBEdit2Exit does for CODIGO_CEDENTE.
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }
// A code typed into an edit as a whole number, or Null.
QVariant inteiro(const QVariant& v) {
    // " 12 " gives 12, while "", "12a" and "1.5" give Null. Bound to a comparison in SQL, Null
    // matches no row, so a mistyped code ends as "not found" and not as a conversion error.
    bool ok = false;
    const qlonglong n = v.toString().trimmed().toLongLong(&ok);
    return ok ? QVariant(n) : QVariant();
}

}  // namespace

// Creates all controls, fills the tabs, then connects the events. The order counts: the tab sheets
// exist before the cria methods put grids on them, and the edits and buttons exist before
// ligaPesquisas connects them.
TF_Titulo_Receber_Novo_Detalhe::TF_Titulo_Receber_Novo_Detalhe(QWidget* owner) : TF_DetailGrid2(owner) {
    setObjectName("F_Titulo_Receber_Novo_Detalhe");
    setCaption(QString::fromUtf8("Detalhes do Título a Receber"));
    F_Titulo_Receber_Novo_Detalhe = this;
    TDataSource* ds = nullptr;
    // With any other owner Lista stays null and the controls get a null data source, which is why
    // later code tests Lista before using it.
    if ((Lista = qobject_cast<TF_Titulo_Receber_Novo*>(owner))) ds = Lista->DS_Titulo_Receber;

    // Display-only edits are built with leitura, which also takes them out of the focus order.
    // FormShow relies on that: it unlocks each edit that can take focus, so a display-only field
    // built without NoFocus would become editable.
    auto edit = [&](QWidget* pai, const char* nome, const char* campo, int largura, bool leitura = false) {
        auto* e = fw::dbEdit(pai, nome, ds, campo, largura);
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
    // Gives the query its name, database and text. Parameters are set and the query opened later,
    // where the values are known.
    auto consulta = [&](const char* nome, const char* sql) {
        auto* q = new TQuery(this);
        q->setObjectName(nome);
        q->setDatabaseName("Data_Base");
        q->SQL().setText(QString::fromUtf8(sql));
        return q;
    };
    Q_Documento = consulta("Q_Documento", "SELECT /*PRG #4050*/ NUMERO_DOCUMENTO FROM KARVO_FIN.V_RELACIONAMENTO_TITULO_RECEB "
                                          "WHERE SEQUENCIAL_TITULO_RECEBER = :Sequencial");
    Q_Parametros = consulta("Q_Parametros", "SELECT /*PRG #4050*/ CODIGO_ESPECIE_COBRANCA, JUROS_MORA, "
                                            "OBRIG_APROV_RECEBER_MANUAIS FROM KARVO_FIN.PARAMETROS "
                                            "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    Q_Parametro = consulta("Q_Parametro", "SELECT /*PRG #4050*/ * FROM KARVO_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA");
    // Joins the Empenho to the account of the same code, in the title's company or in the company
    // it is a branch of. CODIGO_OBJETO_CUSTO is filled only when the account has exactly one cost
    // object, the case in which verifica_conta_contabil enters it without asking.
    Q_ContaContabil = consulta(
        "Q_ContaContabil",
        "SELECT /*PRG #4050*/ E.CODIGO_EMPENHO, NVL(C.POSSUI_CENTRO_CUSTO, 0) POSSUI_CENTRO_CUSTO, "
        "       (SELECT COUNT(*) FROM KARVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO O "
        "         WHERE O.CODIGO_EMPRESA = C.CODIGO_EMPRESA AND O.CONTA = C.CONTA) POSSUI_OBJETO_CUSTO, "
        "       CASE WHEN (SELECT COUNT(*) FROM KARVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO O "
        "                   WHERE O.CODIGO_EMPRESA = C.CODIGO_EMPRESA AND O.CONTA = C.CONTA) = 1 "
        "            THEN (SELECT MAX(O.CODIGO_OBJETO_CUSTO) FROM KARVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO O "
        "                   WHERE O.CODIGO_EMPRESA = C.CODIGO_EMPRESA AND O.CONTA = C.CONTA) END CODIGO_OBJETO_CUSTO, "
        "       C.CODIGO_CONTA_CONTABIL, C.CONTA, "
        "       (SELECT OC.DESCRICAO FROM KARVO_GER.OBJETO_CUSTO OC, KARVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO O "
        "         WHERE OC.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO AND O.CODIGO_EMPRESA = C.CODIGO_EMPRESA "
        "           AND O.CONTA = C.CONTA AND ROWNUM = 1) DESCRICAO "
        "  FROM KARVO_GER.EMPENHO E, KARVO_FIS.CONTA_CONTABIL C "
        " WHERE E.CODIGO_EMPENHO = :codigo_empenho AND C.CONTA = E.CODIGO_EMPENHO "
        "   AND (C.CODIGO_EMPRESA = :codigo_empresa OR C.CODIGO_EMPRESA IN "
        "        (SELECT CODIGO_EMPRESA FROM KARVO_FIS.FILIAL WHERE CODIGO_EMPRESA_FILIAL = :codigo_empresa))");

    b_parcela = fw::speedButton(ToolBar1, "b_parcela", "G&erar Parcelas", QStyle::SP_FileDialogListView);
    B_EnviarAprovacao = fw::speedButton(ToolBar1, "B_EnviarAprovacao", "Enviar Aprovação", QStyle::SP_ArrowForward);
    // Their dialogs come later.
    b_parcela->setEnabled(false);
    B_EnviarAprovacao->setVisible(false);

    auto* cab = new TPanel(this);
    cab->setObjectName("Panel_Cabecalho");
    cab->setBevelOuter(bvNone);
    auto* g = new QGridLayout(cab);
    g->setContentsMargins(8, 6, 8, 6);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(4);
    // Lays out one header entry: the caption in column c and up to three widgets in column c + 1,
    // so calls use columns 0 and 2. The third widget takes the spare width; without it a stretch
    // keeps the others to the left. The caption is returned because some are renamed or hidden
    // later.
    auto linha = [&](int l, int c, const char* nome, const char* texto, QWidget* a, QWidget* b = nullptr,
                     QWidget* d = nullptr) {
        TLabel* r = fw::label(cab, nome, texto);
        g->addWidget(r, l, c);
        auto* h = new QHBoxLayout;
        h->setSpacing(4);
        h->addWidget(a);
        if (b) h->addWidget(b);
        if (d) h->addWidget(d, 1);
        else h->addStretch(1);
        g->addLayout(h, l, c + 1);
        return r;
    };
    DBEdit1 = edit(cab, "DBEdit1", "NUMERO_TITULO", 140);
    DBText1 = edit(cab, "DBText1", "CHAVE", 90, true);
    DBText26 = new TLabel(cab);
    DBText26->setObjectName("DBText26");
    linha(0, 0, "Label1", "Número", DBEdit1);
    linha(0, 2, "Label_Chave", "Chave", DBText1, DBText26);
    DBEdit30 = edit(cab, "DBEdit30", "CODIGO_EMPRESA", 60);
    b_empresa = busca(cab, "b_empresa");
    Txt_Empresa = edit(cab, "Txt_Empresa", "RAZAO_SOCIAL_EMPRESA", 0, true);
    DBEdit11 = edit(cab, "DBEdit11", "CODIGO_EMPRESA_LOCAL", 60);
    b_Local = busca(cab, "b_Local");
    Txt_Local = edit(cab, "Txt_Local", "RAZAO_SOCIAL_EMPRESA_ORIGEM", 0, true);
    linha(1, 0, "Label_Empresa", "Empresa", DBEdit30, b_empresa, Txt_Empresa);
    linha(1, 2, "Label_Local", "Local", DBEdit11, b_Local, Txt_Local);
    DBEdit2 = edit(cab, "DBEdit2", "CODIGO_CLIENTE", 70);
    b_cliente = busca(cab, "b_cliente");
    Txt_Cliente = edit(cab, "Txt_Cliente", "RAZAO_SOCIAL_CLIENTE", 0, true);
    Label32 = new TLabel(cab);
    Label32->setObjectName("Label32");
    linha(2, 0, "Label_Cliente", "Cliente", DBEdit2, b_cliente, Txt_Cliente);
    linha(2, 2, "Label_CNPJ", "CNPJ", Label32);
    DBEdit3 = edit(cab, "DBEdit3", "CODIGO_EMPENHO", 70);
    b_empenho = busca(cab, "b_empenho");
    Txt_Empenho = edit(cab, "Txt_Empenho", "DESCRICAO_EMPENHO", 0, true);
    Label4 = linha(3, 0, "Label4", "Empenho", DBEdit3, b_empenho, Txt_Empenho);
    DBEdit12 = edit(cab, "DBEdit12", "CODIGO_ESPECIE", 60);
    B_Especie = busca(cab, "B_Especie");
    Txt_Especie = edit(cab, "Txt_Especie", "DESCRICAO_ESPECIE_TITULO", 0, true);
    linha(3, 2, "Label_Especie", "Espécie", DBEdit12, B_Especie, Txt_Especie);
    DBEdit8 = edit(cab, "DBEdit8", "ID_ESPECIE_COBRANCA", 60);
    b_Especie_Cobranca = busca(cab, "b_Especie_Cobranca");
    Txt_EspecieCobranca = edit(cab, "Txt_EspecieCobranca", "DESCRICAO_ESPECIE_COBRANCA", 0, true);
    linha(4, 0, "Label_EspecieCobranca", "Espécie Cobrança", DBEdit8, b_Especie_Cobranca, Txt_EspecieCobranca);
    DBEdit27 = edit(cab, "DBEdit27", "CODIGO_BANCO", 60);
    b_banco = busca(cab, "b_banco");
    Txt_Banco = edit(cab, "Txt_Banco", "NOME_BANCO", 0, true);
    linha(4, 2, "Label_Banco", "Banco", DBEdit27, b_banco, Txt_Banco);
    DBEdit17 = edit(cab, "DBEdit17", "NUMERO_CONTA", 90);
    b_conta_corrente = busca(cab, "b_conta_corrente");
    Txt_Conta = edit(cab, "Txt_Conta", "NOME_CONTA_CORRENTE", 0, true);
    Label_Conta = linha(5, 0, "Label_Conta", "Conta Corrente", DBEdit17, b_conta_corrente, Txt_Conta);
    DBEdit16 = edit(cab, "DBEdit16", "CODIGO_REPRESENTANTE", 60);
    b_representante = busca(cab, "b_representante");
    Txt_Agente = edit(cab, "Txt_Agente", "RAZAO_SOCIAL_REPRESENTANTE", 0, true);
    linha(5, 2, "Label_Agente", "Agente", DBEdit16, b_representante, Txt_Agente);
    DBEdit14 = edit(cab, "DBEdit14", "CODIGO_CLIENTE_EMITENTE", 70);
    b_emitente = busca(cab, "b_emitente");
    Txt_Emitente = edit(cab, "Txt_Emitente", "EMITENTE", 0, true);
    linha(6, 0, "Label_Emitente", "Emitente", DBEdit14, b_emitente, Txt_Emitente);
    edtCedente = edit(cab, "edtCedente", "CODIGO_CEDENTE", 70);
    btnCedente = busca(cab, "btnCedente");
    Txt_Cedente = edit(cab, "Txt_Cedente", "RAZAO_SOCIAL_CEDENTE", 0, true);
    linha(6, 2, "Label_Cedente", "Cedente", edtCedente, btnCedente, Txt_Cedente);
    DBEdit15 = edit(cab, "DBEdit15", "CODIGO_OBJETO_CUSTO", 70);
    b_objeto_custo = busca(cab, "b_objeto_custo");
    Txt_ObjetoCusto = edit(cab, "Txt_ObjetoCusto", "DESCRICAO_OBJETO_CUSTO", 0, true);
    Label_ObjetoCusto = linha(7, 0, "Label_ObjetoCusto", "Objeto Custo", DBEdit15, b_objeto_custo, Txt_ObjetoCusto);
    // The cost object starts hidden. DBEdit30Exit shows it when the company's parameters make it
    // obligatory.
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit15, b_objeto_custo, Txt_ObjetoCusto, Label_ObjetoCusto})
        w->setVisible(false);
    AdrockDBRadioGroup1 = new TDBRadioGroup(cab, "Origem");
    AdrockDBRadioGroup1->setObjectName("AdrockDBRadioGroup1");
    AdrockDBRadioGroup1->setColumns(7);
    g->addWidget(AdrockDBRadioGroup1, 8, 0, 1, 4);
    // Holds the correspondent bank and account, all display-only. FormShow shows it when the title
    // has a correspondent account, and ValidaContaCorrente fills the fields.
    Panel8 = new TPanel(cab);
    Panel8->setObjectName("Panel8");
    Panel8->setBevelOuter(bvNone);
    auto* p8 = new QHBoxLayout(Panel8);
    p8->setContentsMargins(0, 0, 0, 0);
    Txt_BancoCorrespondente = edit(Panel8, "Txt_BancoCorrespondente", "BANCO_CORRESPONDENTE", 60, true);
    Txt_ContaCorrespondente = edit(Panel8, "Txt_ContaCorrespondente", "NUMERO_CONTA_CORRES", 90, true);
    p8->addWidget(fw::label(Panel8, "Label_BancoCorresp", "Banco Correspondente"));
    p8->addWidget(Txt_BancoCorrespondente);
    p8->addWidget(edit(Panel8, "Txt_NomeBancoCorresp", "NOME_BANCO_CORRESPONDENTE", 0, true), 1);
    p8->addWidget(fw::label(Panel8, "Label_ContaCorresp", "Conta Correspondente"));
    p8->addWidget(Txt_ContaCorrespondente);
    p8->addWidget(edit(Panel8, "Txt_NomeContaCorresp", "NOME_CONTA_CORRES", 0, true), 1);
    g->addWidget(Panel8, 9, 0, 1, 4);
    // "Usuários": who made and who approved the title; before it the band of
    // the approval situation, shown under compulsory approval.
    auto* usuarios = new TPanel(cab);
    usuarios->setObjectName("pnlUsuarios");
    auto* pa = new QHBoxLayout(usuarios);
    pa->setContentsMargins(0, 0, 0, 0);
    pnlSituacaoAprovacao = new TPanel(usuarios);
    pnlSituacaoAprovacao->setObjectName("pnlSituacaoAprovacao");
    auto* pb = new QHBoxLayout(pnlSituacaoAprovacao);
    pb->setContentsMargins(6, 2, 6, 2);
    Label36 = fw::label(pnlSituacaoAprovacao, "Label36", "Aprovação");
    DBText_DESCRICAO_SITUACAO =
        edit(pnlSituacaoAprovacao, "DBText_DESCRICAO_SITUACAO", "DESCRICAO_SITUACAO_APROVACAO", 200, true);
    pb->addWidget(Label36);
    pb->addWidget(DBText_DESCRICAO_SITUACAO);
    pa->addWidget(pnlSituacaoAprovacao);
    pa->addWidget(fw::label(usuarios, "Label_Criacao", "Criação"));
    pa->addWidget(edit(usuarios, "Txt_UsuarioCriacao", "USUARIO_CRIACAO", 110, true));
    pa->addWidget(edit(usuarios, "Txt_DataCriacao", "DATA_CRIACAO", 130, true));
    pa->addWidget(fw::label(usuarios, "Label_Aprovacao", "Aprovação"));
    pa->addWidget(edit(usuarios, "Txt_UsuarioAprova", "USUARIO_APROVA", 110, true));
    pa->addWidget(edit(usuarios, "Txt_DataAprova", "DATA_APROVA", 130, true));
    pa->addStretch(1);
    g->addWidget(usuarios, 10, 0, 1, 4);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    PageControl1 = new TPageControl(this);
    PageControl1->setObjectName("PageControl1");
    TabSheet1 = new TTabSheet(PageControl1, "Documento");
    TabSheet1->setObjectName("TabSheet1");
    // Takes the member by reference, so each call creates the sheet and stores its pointer. The
    // order of the calls is the order of the tabs.
    auto aba = [&](TTabSheet*& t, const char* nome, const char* texto) {
        t = new TTabSheet(PageControl1, QString::fromUtf8(texto));
        t->setObjectName(nome);
    };
    aba(TabSheet5, "TabSheet5", "Instruções");
    aba(TabBoleto, "TabBoleto", "Boleto");
    aba(TabSheet4, "TabSheet4", "Negociação");
    aba(TabSheet2, "TabSheet2", "Histórico Recebimento");
    aba(TabConversao, "TabConversao", "Conversão");
    aba(TabSerasa, "TabSerasa", "Serasa/PEFIN");
    aba(TabSheet7, "TabSheet7", "Lucros e Perdas");
    aba(TabSheet3, "TabSheet3", "Observações");
    aba(TabSheet6, "TabSheet6", "Comentários");
    aba(TabSheet8, "TabSheet8", "Comissão");
    aba(TabSheet9, "TabSheet9", "Hist. Cancelamento Baixa");
    // The slip buttons over the slips' grid (pagina_boleto.cpp).
    auto* tabBoleto = new QVBoxLayout(TabBoleto);
    tabBoleto->setContentsMargins(6, 6, 6, 6);
    auto* bol = new QHBoxLayout;
    tabBoleto->addLayout(bol);
    // The tuples hold the addresses of the button members, so the loop can create each button and
    // store it in its place. All start disabled; PageControl1Change calls HabilitaBotoesBoleto
    // when the tab is chosen.
    for (auto [b, nome, texto] : {std::tuple{&btnVisualizaBoleto, "btnVisualizaBoleto", "Visualiza"},
                                  std::tuple{&btnEnvia, "btnEnvia", "Envia"},
                                  std::tuple{&btnNovoBoleto, "btnNovoBoleto", "Atualizar"},
                                  std::tuple{&btnSubstituirBoleto, "btnSubstituirBoleto", "Substituir"},
                                  std::tuple{&btnComplementar, "btnComplementar", "Complementar"}}) {
        *b = new TSpeedButton(TabBoleto, QString::fromUtf8(texto));
        (*b)->setObjectName(nome);
        (*b)->setEnabled(false);
        bol->addWidget(*b);
    }
    bol->addStretch(1);

    auto* d = new QGridLayout(TabSheet1);
    d->setContentsMargins(8, 8, 8, 8);
    d->setHorizontalSpacing(8);
    d->setVerticalSpacing(5);
    // The counterpart of linha for the first tab, with three entries to a row, hence columns 0, 2
    // and 4.
    auto campo = [&](int l, int c, const char* nome, const char* texto, QWidget* w, QWidget* extra = nullptr,
                     QWidget* extra2 = nullptr) {
        TLabel* r = fw::label(TabSheet1, nome, texto);
        d->addWidget(r, l, c);
        auto* h = new QHBoxLayout;
        h->setSpacing(4);
        h->addWidget(w);
        if (extra) h->addWidget(extra);
        if (extra2) h->addWidget(extra2, 1);
        else h->addStretch(1);
        d->addLayout(h, l, c + 1);
        return r;
    };
    DBDateEdit_Emissao = data(TabSheet1, "DBDateEdit_Emissao", "DATA_EMISSAO");
    AdrockDBDateTimeEdit2 = data(TabSheet1, "AdrockDBDateTimeEdit2", "DATA_VENCIMENTO_ORIGINAL");
    DBDateEdit_Vencimento = data(TabSheet1, "DBDateEdit_Vencimento", "DATA_VENCIMENTO");
    Label5 = campo(0, 0, "Label5", "Emissão", DBDateEdit_Emissao);
    campo(0, 2, "Label_VenctoOriginal", "Vencimento Original", AdrockDBDateTimeEdit2);
    campo(0, 4, "Label_Vencimento", "Vencimento", DBDateEdit_Vencimento);
    DBEdit4 = edit(TabSheet1, "DBEdit4", "VALOR", 120);
    DBEdit4->setAlignment(Qt::AlignRight);
    DBEdit5 = edit(TabSheet1, "DBEdit5", "MULTA", 110);
    DBEdit6 = edit(TabSheet1, "DBEdit6", "MORA_DIARIA", 110);
    // The currency mark has no member of its own. Other methods find it by the object name
    // "DBTextMoeda1", so a changed name would silently stop it from being shown and hidden.
    campo(1, 0, "Label_Valor", "Valor", DBEdit4, edit(TabSheet1, "DBTextMoeda1", "CIFRA_MOEDA_NACIONAL", 40, true));
    campo(1, 2, "Label_Multa", "Multa", DBEdit5);
    campo(1, 4, "Label_Mora", "Mora Diária", DBEdit6);
    DBEdit7 = edit(TabSheet1, "DBEdit7", "DESCONTO", 110);
    DBDateEdit4 = data(TabSheet1, "DBDateEdit4", "DATA_DESCONTO");
    DBEdit9 = edit(TabSheet1, "DBEdit9", "DESPESAS", 110);
    campo(2, 0, "Label_Desconto", "Desconto", DBEdit7);
    campo(2, 2, "Label_Ate", "%  até", DBDateEdit4);
    campo(2, 4, "Label_Despesas", "Despesas", DBEdit9);
    Txt_Abatimento = edit(TabSheet1, "Txt_Abatimento", "ABATIMENTO", 110, true);
    Txt_ValorAtualizado = edit(TabSheet1, "Txt_ValorAtualizado", "VALOR_ATUALIZADO", 120, true);
    DBEdit_TituloBanco = edit(TabSheet1, "DBEdit_TituloBanco", "NUMERO_TITULO_BANCO", 130, true);
    campo(3, 0, "Label_Abatimento", "Abatimento", Txt_Abatimento);
    campo(3, 2, "Label_ValorAtualizado", "Valor Atualizado", Txt_ValorAtualizado);
    campo(3, 4, "Label_TituloBanco", "Nº Título Banco", DBEdit_TituloBanco);
    DBEdit13 = edit(TabSheet1, "DBEdit13", "CODIGO_INDICE", 50);
    b_indice = busca(TabSheet1, "b_indice");
    Txt_Indice = edit(TabSheet1, "Txt_Indice", "DESCRICAO_INDICE", 0, true);
    campo(4, 0, "Label_Moeda", "Moeda", DBEdit13, b_indice, Txt_Indice);
    pnCotacaoDia = new TPanel(TabSheet1);
    pnCotacaoDia->setObjectName("pnCotacaoDia");
    pnCotacaoDia->setBevelOuter(bvNone);
    auto* pc = new QHBoxLayout(pnCotacaoDia);
    pc->setContentsMargins(0, 0, 0, 0);
    pc->addWidget(fw::label(pnCotacaoDia, "Label_CotacaoDia", "Cotação Dia"));
    pc->addWidget(edit(pnCotacaoDia, "Txt_CotacaoDia", "COTACAO_DIA", 200, true));
    d->addWidget(pnCotacaoDia, 4, 2, 1, 4);
    DBEdit_NotaSaida = edit(TabSheet1, "DBEdit_NotaSaida", "NOTA_SAIDA", 90, true);
    DBEdit_EspecieNota = edit(TabSheet1, "DBEdit_EspecieNota", "ESPECIE_NOTA", 50, true);
    DBEdit_SerieNota = edit(TabSheet1, "DBEdit_SerieNota", "SERIE_NOTA", 40, true);
    campo(5, 0, "Label_NotaSaida", "Nota Saída", DBEdit_NotaSaida, DBEdit_EspecieNota, DBEdit_SerieNota);
    pnNotaEntrada = new TPanel(TabSheet1);
    pnNotaEntrada->setObjectName("pnNotaEntrada");
    pnNotaEntrada->setBevelOuter(bvNone);
    auto* pe = new QHBoxLayout(pnNotaEntrada);
    pe->setContentsMargins(0, 0, 0, 0);
    pe->addWidget(fw::label(pnNotaEntrada, "Label_NotaEntrada", "Nota Entrada"));
    pe->addWidget(edit(pnNotaEntrada, "Txt_NotaEntrada", "NOTA_ENTRADA", 90, true));
    pe->addWidget(edit(pnNotaEntrada, "Txt_EspecieEntrada", "ESPECIE", 50, true));
    pe->addWidget(edit(pnNotaEntrada, "Txt_SerieEntrada", "SERIE", 40, true));
    d->addWidget(pnNotaEntrada, 5, 2, 1, 4);
    // The exchange value is likewise found by its object name further down, where its exit handler
    // is connected.
    campo(6, 0, "Label_FechamentoCambio", "Fechamento Câmbio", data(TabSheet1, "DBDateEdit_Cambio", "DATA_FECHAMENTO_CAMBIO"),
          edit(TabSheet1, "DBEdit_ValorCambio", "VALOR_FECHAMENTO_CAMBIO", 110));
    campo(6, 2, "Label_CotacaoEmissao", "Cotação Dia Emissão", edit(TabSheet1, "Txt_CotacaoEmissao", "COTACAO_EMISSAO", 200, true));
    DBMemo_Observacao = new TDBMemo(TabSheet1);
    DBMemo_Observacao->setObjectName("DBMemo_Observacao");
    DBMemo_Observacao->setDataSource(ds);
    DBMemo_Observacao->setDataField("OBSERVACAO");
    d->addWidget(fw::label(TabSheet1, "Label_Observacao", "Observação"), 7, 0, Qt::AlignTop);
    d->addWidget(DBMemo_Observacao, 7, 1, 1, 5);
    d->setRowStretch(7, 1);
    d->setColumnStretch(5, 1);

    // The header keeps its height and the pages take the remaining space. Without a body layout
    // nothing is placed.
    if (auto* corpo = fw::layoutOf(this)) {
        corpo->addWidget(cab);
        corpo->addWidget(PageControl1, 1);
    }

    // Origin items: 'M' only for the academic configuration.
    QStringList itens{"Diversos", "Previsões", "Faturamento", "Contrato", "Adiantamento"};
    // Stored values in the same order as the captions above: the fourth caption, "Contrato",
    // stores "T". "Diversos" must stay first, because several methods take ItemIndex 0 to mean
    // origin "D".
    QStringList valores{"D", "P", "F", "T", "A"};
    if (RetornaConfiguracao("utiliza_academico").toInt() == 1) {
        itens << "Mensalidades";
        valores << "M";
    }
    // Its index is 5, or 6 when "Mensalidades" is present, so code should recognise this origin by
    // the value "O" and not by position.
    itens << "Conversão";
    valores << "O";
    // Items and values are in place before the field is attached, so a stored origin can be
    // matched to its item from the start.
    AdrockDBRadioGroup1->setItems(itens);
    AdrockDBRadioGroup1->setValues(valores);
    AdrockDBRadioGroup1->setDataSource(ds);
    AdrockDBRadioGroup1->setDataField("ORIGEM");

    DBEdit2->OnExit = [this](QObject* s) { DBEdit2Exit(s); };
    DBEdit3->OnExit = [this](QObject* s) { DBEdit3Exit(s); };
    DBEdit27->OnEnter = [this](QObject* s) { DBEdit27Enter(s); };
    DBEdit27->OnExit = [this](QObject* s) { DBEdit27Exit(s); };
    DBEdit30->OnExit = [this](QObject* s) { DBEdit30Exit(s); };
    DBEdit12->OnExit = [this](QObject* s) { DBEdit12Exit(s); };
    DBEdit16->OnExit = [this](QObject* s) { DBEdit16Exit(s); };
    DBEdit8->OnExit = [this](QObject* s) { DBEdit8Exit(s); };
    DBEdit11->OnExit = [this](QObject* s) { DBEdit11Exit(s); };
    DBEdit14->OnExit = [this](QObject* s) { DBEdit14Exit(s); };
    DBEdit15->OnExit = [this](QObject* s) { DBEdit15Exit(s); };
    // Typing an account number just raises a flag; the search happens on leaving the field, and
    // only if the flag is up.
    DBEdit17->OnChange = [this](QObject* s) { DBEdit17Change(s); };
    DBEdit17->OnExit = [this](QObject* s) { DBEdit17Exit(s); };
    edtCedente->OnExit = [this](QObject* s) { edtCedenteExit(s); };
    DBEdit4->OnExit = [this](QObject* s) { DBEdit4Exit(s); };
    DBEdit13->OnExit = [this](QObject* s) { DBEdit13Exit(s); };
    AdrockDBDateTimeEdit2->OnExit = [this](QObject* s) { AdrockDBDateTimeEdit2Exit(s); };
    PageControl1->OnChange = [this](QObject* s) { PageControl1Change(s); };
    DBEdit7->OnEnter = [this](QObject* s) { DBEdit7Enter(s); };
    DBEdit7->OnExit = [this](QObject* s) { DBEdit7Exit(s); };
    // Leaving the exchange value runs the same handler as leaving the discount.
    if (auto* cambio = findChild<TDBEdit*>("DBEdit_ValorCambio")) cambio->OnExit = [this](QObject* s) { DBEdit7Exit(s); };
    // Each of these fills a tab created above and must finish before FormShow opens the queries
    // behind them.
    criaInstrucoes();
    criaComissao();
    criaHistorico();
    criaComentarios();
    criaBoletos();
    // The instalment dialog belongs to this form, and the global pointer is set to the same
    // object.
    GerarParcelas = new TF_GerarParcelasContasReceber(this);
    F_GerarParcelasContasReceber = GerarParcelas;
    B_EnviarAprovacao->OnClick = [this](QObject* s) { B_EnviarAprovacaoClick(s); };
    b_parcela->OnClick = [this](QObject* s) { b_parcelaClick(s); };
    // Whether a title can be sent for approval is worked out again as soon as another origin is
    // clicked.
    AdrockDBRadioGroup1->OnClick = [this](QObject*) { ConfiguraEnvioAprovacao(); };
    ligaPesquisas();
    FirstTabField = DBEdit11;
    resize(1060, 720);
}

// True in edit or insert state, false also when there is no dataset. Exit handlers test it first,
// so moving through the fields of a title that is only viewed writes nothing.
bool TF_Titulo_Receber_Novo_Detalhe::editando() const {
    return MainTable && (MainTable->State() == dsEdit || MainTable->State() == dsInsert);
}
// Gives Null when the dataset or the field is missing, so callers can convert at once: a missing
// number reads as 0 and a missing text as empty.
QVariant TF_Titulo_Receber_Novo_Detalhe::valor(const char* campo) const {
    TField* f = MainTable ? MainTable->FindField(campo) : nullptr;
    return f ? f->Value() : QVariant();
}
// Does nothing when the dataset or the field is missing. A misspelt field name therefore raises no
// error, and the value is simply not set.
void TF_Titulo_Receber_Novo_Detalhe::poe(const char* campo, const QVariant& v) {
    if (TField* f = MainTable ? MainTable->FindField(campo) : nullptr) f->setValue(v);
}
// An edit is locked by making it read-only and grey, not by disabling it, so its text can still be
// selected. Any other widget is enabled or disabled.
void TF_Titulo_Receber_Novo_Detalhe::cor(QWidget* w, bool habilitado) {
    if (auto* e = qobject_cast<TDBEdit*>(w)) {
        e->setReadOnly(!habilitado);
        e->setColor(habilitado ? clWindow : clBtnFace);
    } else {
        w->setEnabled(habilitado);
    }
}
// Does not return to its caller: Abort raises after the message, so statements that follow a call
// run only when nothing was refused. Callers that hold a query release it first. tipo 0 shows an
// error, any other value a warning.
void TF_Titulo_Receber_Novo_Detalhe::recusa(const QString& mensagem, QWidget* foco, int tipo) {
    MessageDlg(mensagem, tipo == 0 ? mtError : mtWarning, mbOK);
    // No focus is moved while a slip is being printed from the title list, or when the field is
    // hidden.
    if (foco && foco->isVisible() && !ImpressaoBoletoPelaTelaTituloReceber) foco->setFocus();
    Abort();
}
// Key, number and name describe one account and are cleared together, so that no name is left
// beside an empty key.
void TF_Titulo_Receber_Novo_Detalhe::limpaContaCorrente() {
    poe("SEQUENCIAL_CONTA_CORRENTE", QVariant());
    poe("NUMERO_CONTA", QVariant());
    poe("NOME_CONTA_CORRENTE", QVariant());
}

// Prepares the form for the list's current title: settings, parameters, histories, then every
// field opened, then the rules that lock some again. The read-only opening comes last. A step that
// enables controls belongs before the step that may lock them.
void TF_Titulo_Receber_Novo_Detalhe::FormShow(QObject* Sender) {
    hostdb::Session& s = sessao();
    // A flag left over from the previous title would start an account search on the first exit
    // from the account field.
    PesquisarConta = false;
    // The rates belong to the collection kind chosen in this opening; DBEdit8Exit sets them and
    // DBEdit4Exit uses them.
    mora = multa = 0;
    {
        auto q = s.prepare("SELECT NVL(PLANO_CONTAS_UNIFICADO, 0), NVL(UTILIZA_EMPRESA_LOCAL, 0) "
                           "  FROM KARVO.CONFIG_KARVO WHERE ROWNUM = 1");
        q->execute();
        // Without a row in the configuration table both settings keep the values they had.
        if (q->next()) {
            plano_contas_unificado = q->value(0).toInt();
            nUtilizaEmpresaLocal = q->value(1).toInt();
        }
    }
    // Under the unified chart of accounts the same field holds an accounting account, so its
    // caption changes. The code stays in CODIGO_EMPENHO.
    Label4->setText(plano_contas_unificado == 1 ? QString::fromUtf8("Conta Contábil") : QStringLiteral("Empenho"));
    // Has to come before the first call of valor, which would return Null for every field without
    // it.
    if (Lista) MainTable = Lista->Q_Titulo_Receber;
    Q_Documento->Close();
    Q_Documento->ParamByName("Sequencial")->setValue(valor("CHAVE"));
    Q_Documento->Open();
    DBText26->setText(Q_Documento->IsEmpty() ? QString() : Q_Documento->FieldByName("NUMERO_DOCUMENTO")->AsString());
    Q_Parametros->Close();
    Q_Parametros->ParamByName("CODIGO_EMPRESA")->setValue(valor("CODIGO_EMPRESA"));
    Q_Parametros->Open();
    // Kind 0 stands for "Movimento" here. The null test is needed because a null field would also
    // read as 0.
    const bool movimento = !Q_Parametros->IsEmpty() && !Q_Parametros->FieldByName("CODIGO_ESPECIE_COBRANCA")->IsNull() &&
                           Q_Parametros->FieldByName("CODIGO_ESPECIE_COBRANCA")->AsInteger() == 0;
    Label5->setText(movimento ? QStringLiteral("Movimento") : QString::fromUtf8("Emissão"));
    FirstTabField = DBEdit11;
    // The base class's own show steps are left out when the form serves to print a slip from the
    // list.
    if (!ImpressaoBoletoPelaTelaTituloReceber) TF_DetailGrid2::FormShow(Sender);
    // A new title has no account to check yet. For a stored one this sets the state of the cost
    // object, and it also puts the row into edit.
    if (MainTable && MainTable->State() != dsInsert && plano_contas_unificado == 1)
        verifica_conta_contabil(valor("CODIGO_EMPENHO"));
    // The panel would be empty for an account without a correspondent.
    Panel8->setVisible(!vazio(valor("SEQ_CONTA_CORRESPONDENTE")));
    AbreHistorico();
    AbreObservacoes();
    TabSheet3->setTabVisible(RetornaConfiguracao("codigo_cooperativa").toInt() > 0);
    // The CNPJ is not a field of the title row; it is read by the client's code, and an empty code
    // leaves the label blank.
    Label32->setText(s.scalar("SELECT /*PRG #4050*/ CGC FROM KARVO_FIN.Cliente WHERE Codigo_Cliente = :cliente",
                              {{"cliente", inteiro(valor("CODIGO_CLIENTE"))}})
                         .toString());
    PageControl1->setActivePage(TabSheet1);
    TabSheet7->setTabVisible(RetornaConfiguracao("controla_lucro_perda").toInt() == 1);
    // Every field as designed; the editing rules then lock what the title's state allows.
    const bool novo = MainTable && MainTable->State() == dsInsert;
    // Frees the edits left locked by the title shown before. Edits without focus are the
    // display-only ones and stay as built, and the window test leaves out edits of dialogs owned
    // by this form.
    for (TDBEdit* e : findChildren<TDBEdit*>())
        if (e->focusPolicy() != Qt::NoFocus && e->window() == this) {
            e->setEnabled(true);
            cor(e, true);
        }
    for (TSpeedButton* b : {b_cliente, b_empenho, b_banco, b_empresa, B_Especie, b_representante, b_Especie_Cobranca,
                            b_Local, b_emitente, b_objeto_custo, b_conta_corrente, b_indice, btnCedente})
        b->setEnabled(true);
    for (TDBDateEdit* e : findChildren<TDBDateEdit*>()) {
        e->setEnabled(true);
        e->setReadOnly(false);
        e->setColor(clWindow);
    }
    DBMemo_Observacao->setReadOnly(false);
    AdrockDBRadioGroup1->setEnabled(true);
    B_Grava->setEnabled(true);
    // The bank's title number is for display; this gives it the grey of a locked field.
    cor(DBEdit_TituloBanco, false);
    if (novo) {
        // A new row can arrive with defaults, and running the exit handlers fills in their names.
        // Entering the bank first makes the old and new codes equal, so the exit looks up the
        // bank's name but does not replace the account.
        DBEdit27Enter(DBEdit27);
        DBEdit27Exit(DBEdit27);
        DBEdit30Exit(DBEdit30);
        DBEdit13Exit(DBEdit13);
    }
    // The instructions are read before the rules run, so the instruction buttons already match the
    // title when a later step locks them.
    AbreInstrucoes();
    // Must follow the loops above: a rule changes only the controls it names, and all others keep
    // the state they were given there.
    if (MainTable) AplicaRegrasEdicao();
    LeiauteMoedas();
    // The due date of a new title is copied from the original due date when that field is left, so
    // it is not typed.
    if (novo) DBDateEdit_Vencimento->setEnabled(false);
    // Runs after the rules because it looks for the first field that is still editable.
    if (!ImpressaoBoletoPelaTelaTituloReceber) FocaPrimeiroCampo();
    // Both flags describe the current opening: gerou_parcela lets the due date follow the original
    // date, and gerou_abatimento_integral makes FormClose refresh the list.
    gerou_parcela = gerou_abatimento_integral = 0;
    // The account fields and their caption appear together, and only where the setting asks for an
    // account on receivable titles.
    const bool contaVisivel = RetornaConfiguracao("conta_corrente_titulo_receber").toInt() == 1;
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit17, b_conta_corrente, Txt_Conta, Label_Conta})
        w->setVisible(contaVisivel);
    const QVariant nacional = RetornaConfiguracao("MOEDA_NACIONAL");
    // The day's rate makes sense for a foreign currency alone. An empty currency is tested
    // separately, because as a number it would read 0 and differ from the national code.
    pnCotacaoDia->setVisible(!vazio(valor("CODIGO_INDICE")) && valor("CODIGO_INDICE").toInt() != nacional.toInt());
    if (auto* m = findChild<TDBEdit*>("DBTextMoeda1")) m->setVisible(valor("CODIGO_INDICE").toInt() != nacional.toInt());
    // The bank and account as loaded. ValidaContaCorrente compares with them and leaves an
    // unchanged account without a new check.
    old_banco = valor("CODIGO_BANCO");
    old_conta = valor("SEQUENCIAL_CONTA_CORRENTE");
    pnNotaEntrada->setVisible(!vazio(valor("NOTA_ENTRADA")));
    // The commission tab starts with its grid; PageControl1Change swaps in the panel when a
    // commission was transferred.
    Pnl_ComissaoConversao->setVisible(false);
    Grd_Comissao->setVisible(true);
    ConfiguraEnvioAprovacao();
    AbreBoletos();
    btnVisualizaBoletoSerasa->setEnabled(true);
    // The read-only opening: every control stays locked but the way out.
    if (Lista && Lista->consulta) {
        // Stays at the end, since the steps above enable edits and buttons again. The exit button
        // and its menu entry are enabled afterwards, or the form could not be left through them.
        HabilitaControles(this, false);
        B_Sair->setEnabled(true);
        Sair1->setEnabled(true);
        AdrockDBRadioGroup1->setEnabled(false);
        b_del_instrucao->setEnabled(false);
        Exclui2->setEnabled(false);
    }
}

// Tidies up once the form really closes. The base class, skipped when titulo_devolucao is set, may
// refuse by setting caNone.
void TF_Titulo_Receber_Novo_Detalhe::FormClose(QObject* Sender, TCloseAction& Action) {
    if (!titulo_devolucao) TF_DetailGrid2::FormClose(Sender, Action);
    // When the closing was refused the form stays open, so captions and list must not be touched
    // yet.
    if (Action == caNone) return;
    RestauraLegendasResumo();
    ListaAposParcelas();
    // A full rebate changes what the list should show, so its search is run again.
    if (gerou_abatimento_integral == 1 && Lista) Lista->B_Pesquisa->Click();
    if (Lista) Lista->id_adiantamento_fornecedor = 0;
}

// After the base class has started the new row, this clears what the fields do not hold: the CNPJ
// label, the rates of the last collection kind and the list's link to a supplier advance.
void TF_Titulo_Receber_Novo_Detalhe::B_NovoClick(QObject* Sender) {
    TF_DetailGrid2::B_NovoClick(Sender);
    // The instalment button is built disabled and becomes available with a new title.
    b_parcela->setEnabled(true);
    Label32->clear();
    mora = multa = 0;
    // AposGravar may have locked the company after the previous save; for a new title it has to be
    // open again.
    cor(DBEdit30, true);
    b_empresa->setEnabled(true);
    if (Lista) Lista->id_adiantamento_fornecedor = 0;
}

// Loads the chosen tab each time it is shown, so its data is that of the current title.
// DBEdit8Exit also calls it without a change of tab, so it must be harmless to run twice.
void TF_Titulo_Receber_Novo_Detalhe::PageControl1Change(QObject*) {
    Pnl_ComissaoConversao->setVisible(false);
    Grd_Comissao->setVisible(true);
    if (PageControl1->ActivePage() == TabBoleto) HabilitaBotoesBoleto();
    if (PageControl1->ActivePage() == TabConversao) AbreConversao();
    if (PageControl1->ActivePage() == TabSerasa) AbreSerasa();
    if (PageControl1->ActivePage() == TabSheet6) AbreComentarios();
    if (PageControl1->ActivePage() == TabSheet8) {
        // Read on each visit, since conversions depend on the title. The query is closed first so
        // that the new key takes effect.
        Q_Comissao_Transferida->Close();
        Q_Comissao_Transferida->ParamByName("p_sequencial_titulo_origem")->setValue(valor("CHAVE"));
        Q_Comissao_Transferida->Open();
        if (!Q_Comissao_Transferida->IsEmpty()) {
            QString texto;
            // One line per destination, such as "1500, chave 32", each ended by a carriage return.
            for (Q_Comissao_Transferida->First(); !Q_Comissao_Transferida->Eof(); Q_Comissao_Transferida->Next())
                texto += Q_Comissao_Transferida->FieldByName("NUMERO_TITULO")->AsString() + ", chave " +
                         Q_Comissao_Transferida->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsString() + "\r";
            Lbl_TituloConversao->setText(texto);
            // A transferred commission is shown by naming the titles it went to, in place of the
            // grid.
            Grd_Comissao->setVisible(false);
            Pnl_ComissaoConversao->setVisible(true);
        }
    }
    // The locks for discount and local company are renewed on every change of tab, as instructions
    // may have been added or removed in between.
    AplicaSwitchesInstrucao();
    if (Lista && Lista->ConsultaParametrosCobranca) {
        // HabilitaBotoesBoleto and the switches above may have enabled controls, so the lock of
        // this way of opening is applied again after them.
        HabilitaControles(this, false);
        B_Sair->setEnabled(true);
    }
}

// Runs after a save. With data replication on, the company of a stored title may no longer change,
// so the field and its search button are locked.
void TF_Titulo_Receber_Novo_Detalhe::AposGravar() {
    if (RetornaConfiguracao("utiliza_replicacao_dados").toInt() == 1 && !vazio(valor("CODIGO_EMPRESA"))) {
        cor(DBEdit30, false);
        b_empresa->setEnabled(false);
    }
    // The saved bank and account become the new basis for comparison, so a second save does not
    // check them again.
    old_banco = valor("CODIGO_BANCO");
    old_conta = valor("SEQUENCIAL_CONTA_CORRENTE");
}

// ---- exit checks

bool TF_Titulo_Receber_Novo_Detalhe::clienteValido(TDBEdit* e, const char* codigo, const char* nome, const char* quem) {
    // The code is taken from the row as a whole number. When that fails, the field is cleared and
    // the entry refused before any query runs.
    const QVariant c = inteiro(valor(codigo));
    if (c.isNull()) {
        poe(codigo, QVariant());
        recusa(QStringLiteral("Cliente ") + e->Text().trimmed() + QString::fromUtf8(" não cadastrado!"), e, 0);
    }
    auto q = sessao().prepare("SELECT RAZAO_SOCIAL, ID_ENTIDADE FROM KARVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C");
    q->bind("C", c);
    q->execute();
    if (!q->next()) {
        // The query is released before recusa, which shows a dialog and then leaves by an
        // exception. The name goes too, so that an unknown code does not stand beside the previous
        // name.
        q.reset();
        poe(nome, QVariant());
        recusa(QStringLiteral("Cliente ") + c.toString() + QString::fromUtf8(" não cadastrado!"), e, 0);
    }
    // The name is written before the entity is checked, so the user sees who the inactive client
    // is while the message is open.
    poe(nome, q->value(0));
    const QVariant entidade = q->value(1);
    q.reset();
    // The entity must have ATIVA equal to 1. A client without an entity gives no value, which
    // reads as 0 and is refused as well.
    if (sessao().scalar("SELECT ATIVA FROM KARVO_VEN.ENTIDADE WHERE ID_ENTIDADE = :E", {{"E", entidade}}).toInt() != 1)
        recusa(QString::fromUtf8("Atenção! Esse ") + quem +
                   QString::fromUtf8(" encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
               e, 0);
    // Reached only when nothing was refused, so the result is true whenever there is one.
    return true;
}

// Checks the client and then completes what depends on it. A refusal in clienteValido leaves by an
// exception, so the CNPJ and the assignor are touched only for a valid client.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit2Exit(QObject*) {
    if (!editando() || DBEdit2->Text().trimmed().isEmpty()) return;
    clienteValido(DBEdit2, "CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "Cliente");
    Label32->setText(sessao()
                         .scalar("SELECT /*PRG #4050*/ CGC FROM KARVO_FIN.Cliente WHERE Codigo_Cliente = :cliente",
                                 {{"cliente", inteiro(valor("CODIGO_CLIENTE"))}})
                         .toString());
    // An assignor left empty or 0 becomes the client itself and goes through the assignor's own
    // check. One already entered is kept.
    if (vazio(valor("CODIGO_CEDENTE")) || valor("CODIGO_CEDENTE").toDouble() == 0) {
        poe("CODIGO_CEDENTE", valor("CODIGO_CLIENTE"));
        edtCedenteExit(edtCedente);
    }
}

// Uses the same check as the client, with the assignor's fields and the word for the message.
void TF_Titulo_Receber_Novo_Detalhe::edtCedenteExit(QObject*) {
    if (!editando() || edtCedente->Text().trimmed().isEmpty()) return;
    clienteValido(edtCedente, "CODIGO_CEDENTE", "RAZAO_SOCIAL_CEDENTE", "Cedente");
}

// Completes the description and then refuses codes that cannot be posted to. The conditions depend
// on the chart of accounts: with a unified one the account is checked along with the Empenho,
// otherwise the Empenho alone.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit3Exit(QObject*) {
    if (!editando() || DBEdit3->Text().trimmed().isEmpty()) return;
    hostdb::Session& s = sessao();
    const QVariant codigo = inteiro(valor("CODIGO_EMPENHO"));
    poe("DESCRICAO_EMPENHO",
        s.scalar("SELECT DESCRICAO FROM KARVO_GER.EMPENHO WHERE CODIGO_EMPENHO = :E", {{"E", codigo}}));
    // The cost object follows the account, so it is settled before the checks that may leave this
    // method.
    if (plano_contas_unificado == 1) verifica_conta_contabil(codigo);
    if (plano_contas_unificado != 0) {
        // Asks whether the account has accounts below it, whether it is active and whether it is
        // open to Finance. An account of a company that the title's company is a branch of is
        // accepted too.
        auto q = s.prepare("SELECT KARVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CONTA, C.CODIGO_EMPRESA), E.ATIVO, "
                           "       E.TIPO_EMPENHO_FINANCEIRO FROM KARVO_GER.EMPENHO E, KARVO_FIS.CONTA_CONTABIL C "
                           " WHERE E.CODIGO_EMPENHO = :E AND C.CONTA = E.CODIGO_EMPENHO "
                           "   AND (C.CODIGO_EMPRESA = :EMP OR C.CODIGO_EMPRESA IN "
                           "        (SELECT CODIGO_EMPRESA FROM KARVO_FIS.FILIAL WHERE CODIGO_EMPRESA_FILIAL = :EMP))");
        q->bind("E", codigo);
        q->bind("EMP", valor("CODIGO_EMPRESA"));
        q->execute();
        // These starting values decide what happens when no account is found: filho 0 passes, but
        // ativo 0 is refused, so an unknown code is reported as deactivated.
        int filho = 0, ativo = 0, financeiro = 0;
        if (q->next()) {
            filho = q->value(0).toInt();
            ativo = q->value(1).toInt();
            financeiro = q->value(2).toInt();
        }
        q.reset();
        // Only accounts of the last level take entries; one with accounts below it is a heading.
        if (filho == 1)
            recusa(QString::fromUtf8("Não pode haver lançamentos para conta ") + codigo.toString() +
                       QString::fromUtf8(" porque ela não é do Ultimo Nível"),
                   DBEdit3, 1);
        if (ativo == 0) recusa(QString::fromUtf8("Conta Contábil Desativada!!"), DBEdit3, 1);
        if (financeiro == 0) recusa(QString::fromUtf8("Conta Contábil não ativada para Financeiro!!"), DBEdit3, 1);
    } else {
        auto q = s.prepare("SELECT ATIVO, TIPO_EMPENHO_FINANCEIRO FROM KARVO_GER.EMPENHO WHERE CODIGO_EMPENHO = :E");
        q->bind("E", codigo);
        q->execute();
        const bool achou = q->next();
        // As above, a code that is not found reads as inactive and is refused by the first test.
        const int ativo = achou ? q->value(0).toInt() : 0, financeiro = achou ? q->value(1).toInt() : 0;
        q.reset();
        if (ativo == 0) recusa(QStringLiteral("Empenho Desativado!!"), DBEdit3, 1);
        if (financeiro == 0) recusa(QString::fromUtf8("Empenho não ativado para Financeiro!!"), DBEdit3, 1);
    }
}

// Sets the cost object from the account. One cost centre flag and exactly one object: the object
// is entered and locked. The flag with none or several objects: the user chooses. No flag: the
// object is cleared and locked. With flag 1 and three objects, for example, the field is opened
// and nothing is filled in.
void TF_Titulo_Receber_Novo_Detalhe::verifica_conta_contabil(const QVariant& codigo_empenho) {
    if (!MainTable) return;
    Q_ContaContabil->Close();
    Q_ContaContabil->ParamByName("codigo_empenho")->setValue(inteiro(codigo_empenho));
    Q_ContaContabil->ParamByName("codigo_empresa")->setValue(valor("CODIGO_EMPRESA"));
    Q_ContaContabil->Open();
    // The branches below write to the row, and FormShow can call this while it is in browse.
    if (!editando()) MainTable->Edit();
    const int centro = Q_ContaContabil->FieldByName("POSSUI_CENTRO_CUSTO")->AsInteger();
    const int objetos = Q_ContaContabil->FieldByName("POSSUI_OBJETO_CUSTO")->AsInteger();
    if (centro == 1 && objetos == 1) {
        poe("CODIGO_OBJETO_CUSTO", Q_ContaContabil->FieldByName("CODIGO_OBJETO_CUSTO")->Value());
        poe("DESCRICAO_OBJETO_CUSTO", Q_ContaContabil->FieldByName("DESCRICAO")->Value());
        cor(DBEdit15, false);
        b_objeto_custo->setEnabled(false);
    } else if (centro != 0) {
        cor(DBEdit15, true);
        b_objeto_custo->setEnabled(true);
    } else {
        // Clearing covers the change from an account that needed an object to one that does not.
        poe("CODIGO_OBJETO_CUSTO", QVariant());
        poe("DESCRICAO_OBJETO_CUSTO", QVariant());
        cor(DBEdit15, false);
        b_objeto_custo->setEnabled(false);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit27Enter(QObject*) {
    // Kept so that the exit can tell a changed bank from one that was merely passed through.
    OldCodBanco = valor("CODIGO_BANCO").toDouble();
}

// Shows the bank's name and, when the bank has changed, proposes its default account. Bank 1 on
// entry and 2 on exit runs the account search; 1 and 1 stops after the name, so an account the
// user chose is not replaced.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit27Exit(QObject*) {
    NewCodBanco = valor("CODIGO_BANCO").toDouble();
    if (!editando() || vazio(valor("CODIGO_BANCO"))) return;
    hostdb::Session& s = sessao();
    const QVariant banco = inteiro(valor("CODIGO_BANCO"));
    poe("NOME_BANCO", s.scalar("SELECT NOME FROM KARVO_FIN.BANCO WHERE CODIGO_BANCO = :B", {{"B", banco}}));
    if (RetornaConfiguracao("conta_corrente_titulo_receber").toInt() != 1 || NewCodBanco == OldCodBanco) return;
    // With LOCAL 0 any company's account is taken. Otherwise it must belong to the title's company
    // or to the one it is a branch of.
    auto q = s.prepare("SELECT C.SEQUENCIAL_CONTA_CORRENTE, C.NUMERO_CONTA, C.NOME FROM KARVO_FIN.BANCO B, "
                       "       KARVO_FIN.CONTA_CORRENTE C WHERE C.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE "
                       "   AND B.CODIGO_BANCO = :B AND (:LOCAL = 0 OR C.CODIGO_EMPRESA = :E OR C.CODIGO_EMPRESA IN "
                       "       (SELECT CODIGO_EMPRESA FROM KARVO_FIS.FILIAL WHERE CODIGO_EMPRESA_FILIAL = :E))");
    q->bind("B", banco);
    q->bind("LOCAL", nUtilizaEmpresaLocal);
    q->bind("E", valor("CODIGO_EMPRESA"));
    q->execute();
    // A bank without a usable default account leaves the account fields alone; ValidaContaCorrente
    // checks whether account and bank go together.
    if (q->next() && !vazio(q->value(1))) {
        poe("SEQUENCIAL_CONTA_CORRENTE", q->value(0));
        poe("NUMERO_CONTA", q->value(1));
        poe("NOME_CONTA_CORRENTE", q->value(2));
    }
}

// Shows the company's name and reads its parameters. The parameters are read even when the title
// is only viewed, but the name is written in an edit state alone.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit30Exit(QObject*) {
    hostdb::Session& s = sessao();
    if (editando())
        poe("RAZAO_SOCIAL_EMPRESA", s.scalar("SELECT RAZAO_SOCIAL FROM KARVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E",
                                             {{"E", inteiro(valor("CODIGO_EMPRESA"))}}));
    Q_Parametro->Close();
    Q_Parametro->ParamByName("EMPRESA")->setValue(inteiro(valor("CODIGO_EMPRESA")));
    Q_Parametro->Open();
    // Where the company requires a cost object, the field, its button, name and caption appear
    // together.
    if (!Q_Parametro->IsEmpty() && Q_Parametro->FieldByName("OBRIGATORIO_OBJETO_CUSTO")->AsInteger() == 1)
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit15, b_objeto_custo, Txt_ObjetoCusto, Label_ObjetoCusto})
            w->setVisible(true);
}

// Fills in the description. Nothing is refused here, and an empty code is looked up like any
// other.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit12Exit(QObject*) {
    if (!editando()) return;
    poe("DESCRICAO_ESPECIE_TITULO", sessao().scalar("SELECT DESCRICAO FROM KARVO_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = :C",
                                                    {{"C", valor("CODIGO_ESPECIE")}}));
}

// Same pattern for the local company: the name follows the code and no message is raised.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit11Exit(QObject*) {
    if (!editando()) return;
    poe("RAZAO_SOCIAL_EMPRESA_ORIGEM", sessao().scalar("SELECT RAZAO_SOCIAL FROM KARVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E",
                                                       {{"E", inteiro(valor("CODIGO_EMPRESA_LOCAL"))}}));
}

namespace {
// The name of an agent or client and whether its entity is active; a code
// that matches nothing is no refusal.
std::pair<QVariant, bool> nomeEntidade(const char* tabela, const char* chave, const QVariant& codigo) {
    // Table and key column cannot be bound as parameters, so they are joined into the text; the
    // two callers pass fixed names. The code typed by the user is bound. With the left join a
    // record without an entity is still found, and NVL makes it count as inactive.
    auto q = sessao().prepare(QStringLiteral("SELECT R.RAZAO_SOCIAL, NVL(E.ATIVA, 0) FROM ") + tabela +
                              " R LEFT JOIN KARVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE WHERE R." + chave +
                              " = :C");
    q->bind("C", inteiro(codigo));
    q->execute();
    if (!q->next()) return {QVariant(), true};
    return {q->value(0), q->value(1).toInt() == 1};
}
}  // namespace

void TF_Titulo_Receber_Novo_Detalhe::DBEdit16Exit(QObject*) {
    if (!editando() || DBEdit16->Text().trimmed().isEmpty()) return;
    const auto [nome, ativo] = nomeEntidade("KARVO_FIN.REPRESENTANTE", "CODIGO_REPRESENTANTE", valor("CODIGO_REPRESENTANTE"));
    // Written before the refusal, and Null for an unknown code, so an old name does not remain
    // beside a new code.
    poe("RAZAO_SOCIAL_REPRESENTANTE", nome);
    if (!ativo)
        recusa(QString::fromUtf8("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
               DBEdit16, 0);
}

// Works like the agent's exit, but looks the issuer up among the clients.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit14Exit(QObject*) {
    if (!editando() || DBEdit14->Text().trimmed().isEmpty()) return;
    const auto [nome, ativo] = nomeEntidade("KARVO_FIN.CLIENTE", "CODIGO_CLIENTE", valor("CODIGO_CLIENTE_EMITENTE"));
    poe("EMITENTE", nome);
    if (!ativo)
        recusa(QString::fromUtf8("Atenção! Esse Emitente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
               DBEdit14, 0);
}

// Unlike the agent and the issuer, an unknown cost object is refused: without a row ativo is 0,
// which is treated as deactivated.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit15Exit(QObject*) {
    if (!editando() || DBEdit15->Text().trimmed().isEmpty()) return;
    auto q = sessao().prepare("SELECT DESCRICAO, ATIVO FROM KARVO_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = :C");
    q->bind("C", inteiro(valor("CODIGO_OBJETO_CUSTO")));
    q->execute();
    const bool achou = q->next();
    poe("DESCRICAO_OBJETO_CUSTO", achou ? q->value(0) : QVariant());
    const int ativo = achou ? q->value(1).toInt() : 0;
    // Released before the message, because recusa does not come back.
    q.reset();
    if (ativo != 1) recusa(QStringLiteral("Objeto de Custo Desativado!!"), DBEdit15, 1);
}

// Applies the collection kind. For a typed title of type "CO" it brings its own bank, which is
// then locked, and its rates for interest and fine; in other cases bank and charges are left for
// the user to enter.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit8Exit(QObject*) {
    if (!editando()) return;
    hostdb::Session& s = sessao();
    const QVariant especie = inteiro(valor("ID_ESPECIE_COBRANCA"));
    poe("DESCRICAO_ESPECIE_COBRANCA",
        especie.isNull() ? QVariant(QStringLiteral("< Todos >"))
                         : s.scalar("SELECT DESCRICAO FROM KARVO_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :E",
                                    {{"E", especie}}));
    // The kind's rules hold only for "Diversos", index 0. For other origins the fields are just
    // opened.
    if (AdrockDBRadioGroup1->ItemIndex() != 0) {
        cor(DBEdit27, true);
        b_banco->setEnabled(true);
        cor(DBEdit6, true);
        cor(DBEdit5, true);
    } else {
        auto q = s.prepare("SELECT TIPO, CODIGO_BANCO, PERCENTUAL_MORA_DIARIA, MULTA FROM KARVO_FIN.ESPECIE_COBRANCA "
                           " WHERE ID_ESPECIE_COBRANCA = :E");
        q->bind("E", especie);
        q->execute();
        const bool achou = q->next();
        const QString tipo = achou ? q->value(0).toString() : QString();
        const QVariant banco = achou ? q->value(1) : QVariant();
        const double m = achou ? q->value(2).toDouble() : 0, f = achou ? q->value(3).toDouble() : 0;
        q.reset();
        // The account belonged to the bank chosen before, so it is dropped before the kind settles
        // the bank.
        limpaContaCorrente();
        if (tipo != "CO") {
            cor(DBEdit27, true);
            b_banco->setEnabled(true);
            // Rates of a kind chosen earlier must not reach DBEdit4Exit, which applies any rate
            // that is not 0.
            mora = multa = 0;
            cor(DBEdit6, true);
            cor(DBEdit5, true);
        } else {
            poe("CODIGO_BANCO", banco);
            // Exit comes before Enter on purpose. With bank 1 remembered and bank 2 from the kind,
            // the exit sees a change and loads the default account of bank 2; the enter then
            // remembers 2. In the opposite order both codes would be equal and no account would be
            // loaded.
            DBEdit27Exit(DBEdit27);
            DBEdit27Enter(DBEdit27);
            cor(DBEdit27, false);
            b_banco->setEnabled(false);
            // Only remembered here; the amounts are worked out when the value field is left.
            mora = m;
            multa = f;
        }
    }
    // Refreshes the open tab and the instruction locks, since the changes above may affect both.
    PageControl1Change(PageControl1);
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit17Change(QObject*) {
    // Counts changes in an edit state alone, so showing another title does not ask for a search.
    if (editando()) PesquisarConta = true;
}

// Finds the account behind the typed number. No match empties key and name, one match fills them,
// and two or more lead to a search window where the user chooses.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit17Exit(QObject*) {
    if (!PesquisarConta) return;
    // Lowered before any of the ways out, so that leaving the field again does not repeat the
    // search for the same number.
    PesquisarConta = false;
    try {
        if (vazio(valor("NUMERO_CONTA"))) {
            poe("SEQUENCIAL_CONTA_CORRENTE", QVariant());
            poe("NOME_CONTA_CORRENTE", QVariant());
            return;
        }
        hostdb::Session& s = sessao();
        // Shared by the count and the select below. The number is trimmed, and the company
        // compared is the local one.
        const hostdb::Params p{{"CONTA", valor("NUMERO_CONTA").toString().trimmed()},
                       {"B", inteiro(valor("CODIGO_BANCO"))},
                       {"LOCAL", nUtilizaEmpresaLocal},
                       {"E", valor("CODIGO_EMPRESA_LOCAL")}};
        // One text for both queries, so the rows counted and the row read meet the same
        // conditions.
        const QString onde = "FROM KARVO_FIN.CONTA_CORRENTE C, KARVO_FIN.AGENCIA A "
                             "WHERE A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA AND A.CODIGO_BANCO = :B "
                             "  AND C.NUMERO_CONTA = :CONTA AND (:LOCAL = 0 OR C.CODIGO_EMPRESA = :E OR "
                             "  C.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM KARVO_FIS.FILIAL "
                             "                        WHERE CODIGO_EMPRESA_FILIAL = :E))";
        const int n = s.scalar("SELECT COUNT(*) " + onde, p).toInt();
        // The same number can exist in several agencies of a bank. Below 2 there is nothing to
        // choose; with 0 the select finds no row and both fields become Null.
        if (n < 2) {
            auto q = s.prepare("SELECT C.SEQUENCIAL_CONTA_CORRENTE, C.NOME " + onde);
            for (const auto& [k, v] : p) q->bind(k, v);
            q->execute();
            const bool achou = q->next();
            poe("SEQUENCIAL_CONTA_CORRENTE", achou ? q->value(0) : QVariant());
            poe("NOME_CONTA_CORRENTE", achou ? q->value(1) : QVariant());
            return;
        }
        MessageDlg(QString::fromUtf8("Existem várias contas correntes com o número informado..\r Informe a conta "
                                     "corrente desejada na pesquisa a seguir!"),
                   mtWarning, mbOK);
        // Column 5 of that search is the account's key, which tells accounts with the same number
        // apart.
        const QVariant escolha = pesquisaContaCorrente(5);
        poe("SEQUENCIAL_CONTA_CORRENTE", escolha);
        if (escolha.isNull()) {
            // When the user gives up the choice, the number goes as well, since it did not
            // identify one account.
            poe("NUMERO_CONTA", QVariant());
            poe("NOME_CONTA_CORRENTE", QVariant());
        } else {
            BuscarDadosConta(escolha);
        }
    } catch (const std::exception&) {
        // If a query fails, the account is emptied as a whole, so key, number and name cannot come
        // from different accounts.
        limpaContaCorrente();
    }
}

// Opens the shared search on the accounts of the title's bank and returns the column asked for, or
// Null when nothing was chosen. Columns count from 1: number, name, bank, agency and key, so both
// callers pass 5.
QVariant TF_Titulo_Receber_Novo_Detalhe::pesquisaContaCorrente(int colunaRetorno) {
    F_PesquisaGlobal->Query->SQL().setText(QString::fromUtf8(
        "SELECT /*PRG #6025*/ C.NUMERO_CONTA \"Conta\", C.NOME \"Nome\", B.NOME \"Banco\", A.NOME \"Agência\", "
        "       C.SEQUENCIAL_CONTA_CORRENTE \"ID\" FROM KARVO_FIN.CONTA_CORRENTE C, KARVO_FIN.AGENCIA A, KARVO_FIN.BANCO B "
        " WHERE A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA AND B.CODIGO_BANCO = A.CODIGO_BANCO "
        "   AND A.CODIGO_BANCO = :BANCO AND UPPER(C.NOME) LIKE UPPER(:WORDSEARCH) "
        "   AND (:LOCAL = 0 OR C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN "
        "        (SELECT CODIGO_EMPRESA FROM KARVO_FIS.FILIAL WHERE CODIGO_EMPRESA_FILIAL = :EMPRESA)) "
        " ORDER BY C.NUMERO_CONTA"));
    // The bank is required: a Null bank matches no account, and the list stays empty.
    F_PesquisaGlobal->Query->ParamByName("BANCO")->setValue(inteiro(valor("CODIGO_BANCO")));
    F_PesquisaGlobal->Query->ParamByName("LOCAL")->setValue(nUtilizaEmpresaLocal);
    F_PesquisaGlobal->Query->ParamByName("EMPRESA")->setValue(valor("CODIGO_EMPRESA_LOCAL"));
    F_PesquisaGlobal->ResultField = colunaRetorno;
    F_PesquisaGlobal->WordSearch = true;
    return F_PesquisaGlobal->Open();
}

// Fills name and number from the account's key. For an unknown key it returns false and leaves
// both fields alone.
bool TF_Titulo_Receber_Novo_Detalhe::BuscarDadosConta(const QVariant& sequencial) {
    auto q = sessao().prepare("SELECT C.NOME, C.NUMERO_CONTA FROM KARVO_FIN.CONTA_CORRENTE C, KARVO_FIN.AGENCIA A, "
                              "       KARVO_FIN.BANCO B WHERE A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA "
                              "   AND B.CODIGO_BANCO = A.CODIGO_BANCO AND C.SEQUENCIAL_CONTA_CORRENTE = :C");
    q->bind("C", sequencial);
    q->execute();
    if (!q->next()) return false;
    poe("NOME_CONTA_CORRENTE", q->value(0));
    poe("NUMERO_CONTA", q->value(1));
    return true;
}

// Derives the converted amounts of a new title from its value and today's rate, then interest and
// fine for a typed title when its collection kind has rates.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit4Exit(QObject*) {
    if (!editando()) return;
    hostdb::Session& s = sessao();
    const double v = valor("VALOR").toDouble();
    if (MainTable->State() == dsInsert) {
        QVariant taxa = s.scalar("SELECT KARVO_FIN.VALOR_INDICE(:INDICE, :DATA) FROM DUAL",
                                 {{"INDICE", valor("CODIGO_INDICE")},
                                  {"DATA", QDateTime(hostdb::clock::today(), QTime(0, 0))}});
        // A currency without a rate for today counts as 1, so the amount is taken over unchanged.
        const double t = taxa.isNull() ? 1 : taxa.toDouble();
        // With value 100 and rate 5 in a currency other than 1, VALOR_ABERTO becomes 500 and
        // VALOR_TOTAL_CONVERTIDO 100. For currency 1 these two are not set here. The lines below
        // give 500 for the converted and the updated value in either case.
        if (valor("CODIGO_INDICE").toInt() != 1) {
            poe("VALOR_ABERTO", v * t);
            poe("VALOR_TOTAL_CONVERTIDO", v);
        }
        poe("VALOR_CONVERTIDO", v * t);
        poe("VALOR_ATUALIZADO", v * t);
        // Must run before the two lines that read the exchange value and today's rate from
        // Q_Cotacao.
        AbreCotacao();
        poe("VALOR_CAMBIO", Q_Cotacao->FieldByName("VALOR_CAMBIO")->Value());
        poe("COTACAO_HOJE", Q_Cotacao->FieldByName("COTACAO_HOJE")->Value());
    }
    // Interest and fine come from the collection kind only for "Diversos", the same limit as in
    // DBEdit8Exit.
    if (AdrockDBRadioGroup1->ItemIndex() != 0) return;
    if (mora != 0) {
        const QString metodo = RetornaConfiguracao("CALCULO_MORA").toString().toUpper();
        // Under METODO_C the kind's figure is stored as it is. Otherwise it is a percentage of the
        // value: 1500 at 0.2 gives 1500 * 0.2 / 100 = 3, rounded with 4 as the number of places.
        poe("MORA_DIARIA", metodo == "METODO_C" ? mora : receivables::arredondarValor(4, v * mora / 100));
        // A charge derived from the kind is locked, while a kind without a rate leaves the field
        // open for typing.
        cor(DBEdit6, false);
    } else {
        cor(DBEdit6, true);
    }
    if (multa != 0) {
        const QString metodo = RetornaConfiguracao("CALCULO_MULTA").toString().toUpper();
        // The setting works the other way round from the interest: here METODO_C computes the
        // amount, so 1500 at 2 gives 30, and any other method stores the 2 itself.
        poe("MULTA", metodo == "METODO_C" ? receivables::arredondarValor(2, v * multa / 100) : multa);
        cor(DBEdit5, false);
    } else {
        cor(DBEdit5, true);
    }
}

// Follows the currency. The mark beside the value is set even when the title is only viewed; name
// and rate are written in an edit state alone.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit13Exit(QObject*) {
    const QVariant nacional = RetornaConfiguracao("MOEDA_NACIONAL");
    if (auto* m = findChild<TDBEdit*>("DBTextMoeda1")) m->setVisible(valor("CODIGO_INDICE").toInt() != nacional.toInt());
    if (!editando()) return;
    hostdb::Session& s = sessao();
    const QVariant indice = inteiro(valor("CODIGO_INDICE"));
    poe("DESCRICAO_INDICE", s.scalar("SELECT DESCRICAO FROM KARVO_FIN.INDICE WHERE CODIGO_INDICE = :I", {{"I", indice}}));
    // An empty currency counts as national here, so it shows no rate.
    const bool estrangeira = !indice.isNull() && indice.toInt() != nacional.toInt();
    // The database builds the whole text, today's date followed by the rate with five decimals,
    // and the field holds it ready for display.
    if (estrangeira)
        poe("COTACAO_DIA", s.scalar("SELECT /*PRG #4050*/ TO_CHAR(TRUNC(SYSDATE), 'DD/MM/YYYY') || ' - R$ ' || "
                                    "TO_CHAR(karvo_fin.valor_indice(:codigo_indice,TRUNC(SYSDATE)),'FM9999D00000') "
                                    "Cotacao_Dia From dual",
                                    {{"codigo_indice", indice}}));
    pnCotacaoDia->setVisible(estrangeira);
}

// For a new title, or after instalments were generated, the due date takes over the original date
// and is locked. On other stored titles the two dates may differ, so the due date is left alone.
void TF_Titulo_Receber_Novo_Detalhe::AdrockDBDateTimeEdit2Exit(QObject*) {
    if (!MainTable || (MainTable->State() != dsInsert && gerou_parcela != 1)) return;
    poe("DATA_VENCIMENTO", valor("DATA_VENCIMENTO_ORIGINAL"));
    DBDateEdit_Vencimento->setEnabled(false);
    // Leads past the locked due date, provided the currency can take the focus.
    if (DBEdit13->isVisible() && DBEdit13->isEnabled()) DBEdit13->setFocus();
}

// Checks account and bank, and moves the title to the correspondent account where there is one. It
// shows no message: a refusal is returned with the field at fault, and an empty result means
// accepted. The row may have been changed in both cases.
std::optional<receivables::Recusa> TF_Titulo_Receber_Novo_Detalhe::ValidaContaCorrente() {
    using receivables::Recusa;
    new_banco = valor("CODIGO_BANCO");
    new_conta = valor("SEQUENCIAL_CONTA_CORRENTE");
    // Once the title has a settlement date, its account is neither checked nor changed.
    if (vazio(valor("DATA_BAIXA"))) {
        hostdb::Session& s = sessao();
        // An account is looked up only when it or its bank differs from the values last accepted.
        if (!vazio(valor("NUMERO_CONTA")) &&
            (valor("SEQUENCIAL_CONTA_CORRENTE") != old_conta || valor("CODIGO_BANCO") != old_banco)) {
            // The inner joins require the account to have an agency in the title's bank. The left
            // joins add the correspondent account and its bank when there is one, so an account
            // without a correspondent is found too.
            auto q = s.prepare(
                "SELECT C.NOME, C.SEQUENCIAL_CONTA_CORRENTE, C.NUMERO_CONTA, A.CODIGO_BANCO, "
                "       NVL(B.BANCO_CORRESPONDENTE, 0) CORRESPONDENTE, C.SEQ_CONTA_CORRESPONDENTE, "
                "       CR.NUMERO_CONTA NRO_CORRESPONDENTE, AR.CODIGO_BANCO BANCO_CORRESPONDENTE, C.CODIGO_EMPRESA, "
                "       CR.NOME NOME_CORRESPONDENTE, B.NOME NOME_BANCO "
                "  FROM KARVO_FIN.CONTA_CORRENTE C JOIN KARVO_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA "
                "  JOIN KARVO_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO "
                "  LEFT JOIN KARVO_FIN.CONTA_CORRENTE CR ON CR.SEQUENCIAL_CONTA_CORRENTE = C.SEQ_CONTA_CORRESPONDENTE "
                "  LEFT JOIN KARVO_FIN.AGENCIA AR ON AR.SEQUENCIAL_AGENCIA = CR.SEQUENCIAL_AGENCIA "
                " WHERE C.SEQUENCIAL_CONTA_CORRENTE = :C AND A.CODIGO_BANCO = :B");
            q->bind("C", valor("SEQUENCIAL_CONTA_CORRENTE"));
            q->bind("B", inteiro(valor("CODIGO_BANCO")));
            q->execute();
            // Common end of a refused account: key and name are cleared but the number stays for
            // correction. The flag makes the next exit from the account field search again, even
            // if the number is not retyped.
            auto falha = [&](const char* texto) {
                PesquisarConta = true;
                poe("SEQUENCIAL_CONTA_CORRENTE", QVariant());
                poe("NOME_CONTA_CORRENTE", QVariant());
                return Recusa{Recusa::Erro, QString::fromUtf8(texto), "NUMERO_CONTA"};
            };
            if (!q->next()) {
                q.reset();
                return falha("Conta corrente inválida ou não pertence ao banco informado!");
            }
            // Checked only where local companies are in use. Column 8 is the company that owns the
            // account.
            if (nUtilizaEmpresaLocal == 1 && q->value(8).toInt() != valor("CODIGO_EMPRESA_LOCAL").toInt()) {
                q.reset();
                return falha("A Conta Corrente informada pertence a outra empresa. Por favor verifique!");
            }
            poe("NOME_CONTA_CORRENTE", q->value(0));
            // The account is used as typed when its bank is not flagged as correspondent or when
            // it points to no other account. Data of an earlier correspondent is then cleared.
            if (q->value(4).toInt() != 1 || vazio(q->value(5)) || q->value(5).toDouble() == 0) {
                poe("SEQUENCIAL_CONTA_CORRENTE", q->value(1));
                poe("SEQ_CONTA_CORRESPONDENTE", QVariant());
                poe("BANCO_CORRESPONDENTE", QVariant());
            } else {
                // The roles are exchanged here. If account 10 of bank A points to account 20 of
                // bank B, the title is stored with account 20 and bank B, while the correspondent
                // fields keep account 10 and bank A. The typed values are copied first.
                const QVariant digitada = q->value(1), numero = q->value(2), banco = q->value(3);
                poe("SEQUENCIAL_CONTA_CORRENTE", q->value(5));
                poe("CODIGO_BANCO", q->value(7));
                poe("NUMERO_CONTA", q->value(6));
                poe("NOME_CONTA_CORRENTE", q->value(9));
                poe("NOME_BANCO_CORRESPONDENTE", q->value(10));
                poe("NOME_CONTA_CORRES", q->value(0));
                poe("SEQ_CONTA_CORRESPONDENTE", digitada);
                poe("BANCO_CORRESPONDENTE", banco);
                poe("NUMERO_CONTA_CORRES", numero);
                // The name of the new bank is not among the columns of the select, which carries
                // the name of the typed bank, so it is read separately.
                poe("NOME_BANCO", s.scalar("SELECT NOME FROM KARVO_FIN.BANCO WHERE CODIGO_BANCO = :B", {{"B", q->value(7)}}));
            }
        } else if (vazio(valor("NUMERO_CONTA")) && valor("SEQUENCIAL_CONTA_CORRENTE") != old_conta &&
                   !vazio(valor("BANCO_CORRESPONDENTE"))) {
            // Without a number but with a changed key and a correspondent bank, the account behind
            // the key must be active. A key that is not found gives an empty text and is refused
            // too.
            const QString ativa = s.scalar("SELECT ATIVA FROM KARVO_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = :C",
                                           {{"C", valor("SEQUENCIAL_CONTA_CORRENTE")}})
                                      .toString();
            if (ativa != "S") {
                poe("SEQUENCIAL_CONTA_CORRENTE", QVariant());
                PesquisarConta = true;
                return Recusa{Recusa::Aviso, QString::fromUtf8("Número da conta inválido! Verifique!"), "NUMERO_CONTA"};
            }
        }
        // An empty number means no account at all, so the key, the names and the whole
        // correspondent side are cleared with it.
        if (vazio(valor("NUMERO_CONTA")))
            for (const char* c : {"SEQUENCIAL_CONTA_CORRENTE", "NOME_CONTA_CORRENTE", "NOME_BANCO_CORRESPONDENTE",
                                  "NOME_CONTA_CORRES", "SEQ_CONTA_CORRESPONDENTE", "BANCO_CORRESPONDENTE",
                                  "NUMERO_CONTA_CORRES"})
                poe(c, QVariant());
    }
    // Reached only when nothing was refused. After a refusal the old values stand, so the next
    // attempt is checked again.
    old_banco = valor("CODIGO_BANCO");
    old_conta = valor("SEQUENCIAL_CONTA_CORRENTE");
    return std::nullopt;
}

// ---- look-ups

void TF_Titulo_Receber_Novo_Detalhe::ligaPesquisas() {
    // One search button and the field it serves: the edit, the row's column, the SQL, the number
    // of the result column that holds the code, and the exit handler to run afterwards. The SQL
    // stays empty where it has to be put together at the click.
    struct Pesquisa {
        TSpeedButton* botao;
        TDBEdit* campo;
        const char* coluna;
        QString sql;
        int resultado;
        std::function<void(QObject*)> saida;
    };
    // Shared by client and issuer. The inner join offers only clients that have a row in the
    // entity view.
    const QString cliente = QString::fromUtf8(
        "SELECT /*PRG #4050*/ C.RAZAO_SOCIAL \"Razão Social\", C.CODIGO_CLIENTE \"Código\", C.CGC \"CGC\" "
        "  FROM KARVO_FIN.CLIENTE C JOIN KARVO_VEN.V_ENTIDADE V ON V.ID_ENTIDADE = C.ID_ENTIDADE "
        " WHERE UPPER(C.RAZAO_SOCIAL) LIKE UPPER(:WordSearch) ORDER BY C.RAZAO_SOCIAL");
    // Shared by company and local company, and limited to companies for which PERMISSAO_EMPRESA
    // returns 1.
    const QString empresa = QString::fromUtf8(
        "SELECT /*PRG #4050*/ RAZAO_SOCIAL \"Empresa\", CODIGO_EMPRESA \"Código\" FROM KARVO_FIS.EMPRESA "
        " WHERE KARVO.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1 AND UPPER(RAZAO_SOCIAL) LIKE UPPER(:WordSearch) "
        " ORDER BY RAZAO_SOCIAL");
    // The result column counts from 1. It is 2 where the description comes first, and 1 for the
    // collection kind, whose query puts the code first. Changing the order of a select list means
    // changing this number.
    const std::vector<Pesquisa> pesquisas{
        {b_cliente, DBEdit2, "CODIGO_CLIENTE", cliente, 2, [this](QObject* s) { DBEdit2Exit(s); }},
        {b_emitente, DBEdit14, "CODIGO_CLIENTE_EMITENTE", cliente, 2, [this](QObject* s) { DBEdit14Exit(s); }},
        {b_banco, DBEdit27, "CODIGO_BANCO",
         QString::fromUtf8("SELECT /*PRG #4050*/ NOME \"Nome\", CODIGO_BANCO \"Código\" FROM KARVO_FIN.BANCO "
                           " WHERE UPPER(NOME) LIKE UPPER(:WordSearch) ORDER BY NOME"),
         2, [this](QObject* s) { DBEdit27Exit(s); }},
        {b_empresa, DBEdit30, "CODIGO_EMPRESA", empresa, 2, [this](QObject* s) { DBEdit30Exit(s); }},
        {b_Local, DBEdit11, "CODIGO_EMPRESA_LOCAL", empresa, 2, [this](QObject* s) { DBEdit11Exit(s); }},
        {B_Especie, DBEdit12, "CODIGO_ESPECIE",
         QString::fromUtf8("SELECT /*PRG #4050*/ DESCRICAO \"Descrição\", CODIGO_ESPECIE \"Código\" "
                           "  FROM KARVO_FIN.ESPECIE_TITULO ORDER BY DESCRICAO"),
         2, [this](QObject* s) { DBEdit12Exit(s); }},
        {b_indice, DBEdit13, "CODIGO_INDICE",
         QString::fromUtf8("SELECT /*PRG #4050*/ DESCRICAO \"Descricao\", CODIGO_INDICE \"Código\" FROM KARVO_FIN.INDICE"),
         2, [this](QObject* s) { DBEdit13Exit(s); }},
        {b_Especie_Cobranca, DBEdit8, "ID_ESPECIE_COBRANCA",
         QString::fromUtf8("SELECT /*PRG #4050*/ ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\" "
                           "  FROM KARVO_FIN.ESPECIE_COBRANCA WHERE UPPER(DESCRICAO) LIKE UPPER(:WordSearch)"),
         1, [this](QObject* s) { DBEdit8Exit(s); }},
        {b_representante, DBEdit16, "CODIGO_REPRESENTANTE", {}, 2, [this](QObject* s) { DBEdit16Exit(s); }},
        {b_empenho, DBEdit3, "CODIGO_EMPENHO", {}, 2, [this](QObject* s) { DBEdit3Exit(s); }},
        {b_objeto_custo, DBEdit15, "CODIGO_OBJETO_CUSTO",
         QString::fromUtf8("SELECT /*PRG #4050*/ DESCRICAO \"Descrição\", CODIGO_OBJETO_CUSTO \"Código\" "
                           "  FROM KARVO_GER.OBJETO_CUSTO WHERE ATIVO = 1 AND UPPER(DESCRICAO) LIKE UPPER(:WordSearch)"),
         2, [this](QObject* s) { DBEdit15Exit(s); }},
    };
    for (const Pesquisa& p : pesquisas) {
        TSpeedButton* botao = p.botao;
        // F3 stands for the button and obeys its state, so a search locked by the rules cannot be
        // opened from the keyboard.
        p.campo->OnKeyDown = [botao](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && botao->isEnabled()) botao->Click();
        };
        // The entry is captured by value because the vector ends with this method, while the
        // handler lives as long as the button.
        botao->OnClick = [this, p](QObject*) {
            if (!editando()) return;
            if (p.campo->isVisible()) p.campo->setFocus();
            QString sql = p.sql;
            // Built at the click, because the condition on the client's agents depends on a
            // setting.
            if (p.botao == b_representante) {
                sql = QString::fromUtf8("SELECT /*PRG #4050*/ R.RAZAO_SOCIAL \"Razão Social\", R.CODIGO_REPRESENTANTE "
                                        "\"Código\" FROM KARVO_FIN.REPRESENTANTE R JOIN KARVO_VEN.V_ENTIDADE V "
                                        "ON V.ID_ENTIDADE = R.ID_ENTIDADE WHERE UPPER(R.RAZAO_SOCIAL) LIKE UPPER(:WordSearch)");
                if (RetornaConfiguracao("FILTRA_AGENTE_TITULO_RECEBER").toInt() == 1)
                    sql += " AND R.CODIGO_REPRESENTANTE IN (SELECT CODIGO_REPRESENTANTE FROM "
                           "KARVO_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = :CLIENTE)";
            } else if (p.botao == b_empenho) {
                // Offers only active codes open to Finance, which DBEdit3Exit would otherwise
                // refuse after the choice.
                sql = QString::fromUtf8("SELECT /*PRG #4050*/ E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código\" "
                                        "  FROM KARVO_GER.EMPENHO E, KARVO_GER.GRUPO_EMPENHO G "
                                        " WHERE G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND G.TIPO IN ('R', 'I') "
                                        "   AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 "
                                        "   AND UPPER(E.DESCRICAO) LIKE UPPER(:WordSearch)");
                // Under the unified chart the account must also belong to the company, or to the
                // one it is a branch of, and have no accounts below it. This matches the
                // last-level check in DBEdit3Exit.
                if (plano_contas_unificado == 1)
                    sql += " AND EXISTS (SELECT 1 FROM KARVO_FIS.CONTA_CONTABIL C WHERE C.CONTA = E.CODIGO_EMPENHO "
                           "   AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM "
                           "   KARVO_FIS.FILIAL WHERE CODIGO_EMPRESA_FILIAL = :EMPRESA)) "
                           "   AND KARVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CONTA, C.CODIGO_EMPRESA) = 0)";
                // Added last, since a condition cannot follow ORDER BY.
                sql += QString::fromUtf8(" ORDER BY 2");
            }
            // The search form is shared, so text, parameters, result column and word search are
            // all set again before each opening.
            F_PesquisaGlobal->Query->SQL().setText(sql);
            // Only some of the texts contain these parameters, so each is looked for and set when
            // present.
            if (TParam* c = F_PesquisaGlobal->Query->Params().FindParam("CLIENTE")) c->setValue(inteiro(valor("CODIGO_CLIENTE")));
            if (TParam* e = F_PesquisaGlobal->Query->Params().FindParam("EMPRESA")) e->setValue(valor("CODIGO_EMPRESA"));
            F_PesquisaGlobal->ResultField = p.resultado;
            // The title kinds and the currencies are listed in full; their queries have no
            // :WordSearch, and the word search is switched off for them.
            F_PesquisaGlobal->WordSearch = sql.contains(":WordSearch");
            const QVariant v = F_PesquisaGlobal->Open();
            // Null means nothing was chosen. The state is tested again because the row may have
            // left editing while the search was open.
            if (v.isNull() || !editando()) return;
            MainTable->FieldByName(p.coluna)->setValue(v);
            // The chosen code goes through the same checks and look-ups as a typed one.
            p.saida(p.campo);
        };
    }
    // The account is connected separately because the search returns the key, while the edit shows
    // the number.
    DBEdit17->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && b_conta_corrente->isEnabled()) b_conta_corrente->Click();
    };
    b_conta_corrente->OnClick = [this](QObject*) {
        if (!editando()) return;
        const QVariant chave = pesquisaContaCorrente(5);
        if (chave.isNull()) return;
        poe("SEQUENCIAL_CONTA_CORRENTE", chave);
        hostdb::Session& s = sessao();
        // Number and name are read by the key just chosen, so all three fields describe the same
        // account even if its number exists more than once.
        poe("NUMERO_CONTA", s.scalar("SELECT NUMERO_CONTA FROM KARVO_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = :C",
                                     {{"C", chave}}));
        poe("NOME_CONTA_CORRENTE", s.scalar("SELECT NOME FROM KARVO_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = :C",
                                            {{"C", chave}}));
        // Comes after the writes, because a change of the number can raise the flag through
        // DBEdit17Change. Left up, it would make the exit search by number again and might ask for
        // a choice already made.
        PesquisarConta = false;
    };
}
