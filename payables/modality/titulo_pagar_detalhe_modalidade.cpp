/*
 * Runs the form that edits how a title's payment row is paid through a bank. The constructor
 * builds the bank pages with their tabs hidden and wires the events; FormShow then binds the title
 * editor's row set, picks the page and sets the locks. Rule functions in payables::modalidade work
 * out a display state from the row, and aplica puts it on the widgets, found by object name, so
 * those names are part of the contract. Changes to bank or launch form go to the row first, and
 * the display is refreshed from it.
 */
#include "payables/modality/titulo_pagar_detalhe_modalidade.h"

#include "payables/banks/banco.h"
#include "payables/modality/bank_pages/paginas_banco.h"
#include "payables/modality/construtor.h"
#include "payables/modality/launch_forms/formas_lancamento.h"
#include "payables/modality/regras_paginas.h"
#include "payables/modality/favoured/bancos_favorecido.h"
#include "payables/modality/slips/boletos.h"
#include "payables/modality/taxes/tributos.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/control_switching.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/routines/utilities.h"
#include "framework/search/pesquisa_global.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <serial/porta_serial.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

// Set by the constructor and cleared by the destructor. If a second form is created it takes the
// pointer over, and destroying the first one then leaves it untouched.
TF_Titulo_Pagar_Detalhe_Modalidade* F_Titulo_Pagar_Detalhe_Modalidade = nullptr;

namespace pm = payables::modalidade;
using pm::Construtor;
using pm::coluna;

namespace {

// The session belongs to the library data module, so the reference must not be kept beyond the
// module's life, and the module has to exist before this is called.
hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }

// Null, empty and blanks-only count as empty. Zero does not: its text is "0", so callers for whom
// bank 0 means no bank test for zero as well.
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// The columns whose controls a favoured party of the title locks.
const QStringList kColunasFavorecido{"CODIGO_BANCO_FORNECEDOR",   "CODIGO_AGENCIA_FORNECEDOR",
                                     "DIGITO_AGENCIA_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR",
                                     "RAZAO_SOCIAL_FAVORECIDO",   "CONTA_CORRENTE_FORNECEDOR",
                                     "CNPJ_CPF_FAVORECIDO"};
// The look-up buttons that write a favoured bank, by object name. They are disabled along with the
// columns above; the button of a new bank page must be added here, or it could still change a
// locked bank.
const QStringList kBuscasFavorecido{"SpeedButton29", "SpeedButton2",      "SpeedButton8",       "psqBancoBB1",
                                    "psqBancoReal1", "psqBancoUnb1",      "psqBancoCtb1",       "psqBancoItau1",
                                    "psqBancoSantander1", "psqBancoBradesco"};

// The INSS GPS payment codes by the identifier each requires.
struct CodigoGps {
    int codigo;
    const char* descricao;
    // Goes out as the third column of the look-up, from where psqTipoDocUnbClick copies it to
    // TIPO_DOCUMENTO.
    int tipo;
};
// The entries are grouped by tipo, not sorted by code. sqlTipoDocUnb turns each one into a row of
// the look-up, so a code added here appears in both Unibanco searches with no other change.
const CodigoGps kCodigosGps[] = {
    {1201, "Contribuinte Individual - Recolhimento Mensal - DEBCAD", 1},
    {3204, "Parcelamento de Débito - DEBCAD", 1},
    {4006, "Pagamento de Débito - DEBCAD", 1},
    {6440, "Reclamatória Trabalhista - DEBCAD", 1},
    {6009, "Contribuinte Individual - Recolhimento Mensal - Número de Referência", 2},
    {6106, "Contribuinte Individual - Recolhimento Trimestral - Número de Referência", 2},
    {6203, "Contribuinte Individual - Recolhimento Mensal Complementação - Número de Referência", 2},
    {6300, "Contribuinte Individual - Recolhimento Trimestral Complementação - Número de Referência", 2},
    {8001, "Empregador Doméstico - Recolhimento Mensal - Número de Referência", 2},
    {8109, "Empregador Doméstico - Recolhimento Trimestral - Número de Referência", 2},
    {8133, "Segurado Especial - Recolhimento Mensal - Número de Referência", 2},
    {8141, "Segurado Especial - Recolhimento Trimestral - Número de Referência", 2},
    {8150, "Facultativo - Recolhimento Mensal - Número de Referência", 2},
    {8168, "Facultativo - Recolhimento Trimestral - Número de Referência", 2},
    {8176, "Facultativo Baixa Renda - Recolhimento Mensal - Número de Referência", 2},
    {8206, "Facultativo Baixa Renda - Recolhimento Trimestral - Número de Referência", 2},
    {8257, "Contribuinte Individual - Plano Simplificado - Número de Referência", 2},
    {2003, "Empresas optantes pelo Simples - CNPJ", 3},
    {2011, "Empresas optantes pelo Simples - Reclamatória Trabalhista - CNPJ", 3},
    {2020, "Empresas optantes pelo Simples - Parcelamento - CNPJ", 3},
    {2100, "Empresas em Geral CNPJ", 3},
    {2119, "Empresas em Geral - Recolhimento de 13º Salário CNPJ", 3},
    {2305, "Entidades Filantrópicas com Isenção Total ou Parcial CNPJ", 3},
    {2402, "Órgãos do Poder Público CNPJ", 3},
    {2437, "Órgãos do Poder Público - Recolhimento de 13º Salário CNPJ", 3},
    {2445, "Órgãos do Poder Público - Reclamatória Trabalhista CNPJ", 3},
    {2500, "Recolhimento sobre Receita Bruta de Espetáculos Desportivos e Patrocínios CNPJ", 3},
    {2607, "Recolhimento sobre a Comercialização de Produto Rural CNPJ", 3},
    {2615, "Recolhimento sobre a Comercialização de Produto Rural - Outras Entidades CNPJ", 3},
    {2631, "Contribuição Retida sobre NF/Fatura da Empresa Prestadora de Serviço CNPJ", 3},
    {2640, "Contribuição Retida sobre NF/Fatura da Prestadora de Serviço - Uso Exclusivo do Órgão do Poder Público CNPJ", 3},
    {2909, "Reclamatória Trabalhista CNPJ", 3},
    {2917, "Reclamatória Trabalhista - Órgãos do Poder Público CNPJ", 3},
    {3000, "Acréscimos Legais de Contribuições Arrecadadas Fora do Prazo CNPJ", 3},
    {4103, "Parcelamento de Débito - CNPJ", 3},
    {4316, "Parcelamento Simples Nacional - CNPJ", 3},
    {5037, "Empresas em Geral - Recolhimento de Contribuição Previdenciária Substitutiva CNPJ", 3},
    {5045, "Órgãos do Poder Público - Contribuição Previdenciária Substitutiva CNPJ", 3},
    {5053, "Contribuição Previdenciária Substitutiva - Produto Rural CNPJ", 3},
    {5061, "Contribuição Previdenciária Substitutiva - Produto Rural - Outras Entidades CNPJ", 3},
    {5088, "Contribuição Previdenciária Substitutiva - Reclamatória Trabalhista CNPJ", 3},
    {5096, "Contribuição Previdenciária Substitutiva - 13º Salário CNPJ", 3},
    {5100, "Contribuição Previdenciária Substitutiva - Retenção NF/Fatura CNPJ", 3},
    {5118, "Contribuição Previdenciária Substitutiva - Parcelamento CNPJ", 3},
    {5126, "Contribuição Previdenciária Substitutiva - Acréscimos Legais CNPJ", 3},
    {5134, "Contribuição Previdenciária Substitutiva - Órgãos do Poder Público 13º Salário CNPJ", 3},
    {6408, "Débito Lançado em GPS - CNPJ", 3},
    {2208, "Empresas em Geral CEI", 6},
    {2216, "Empresas em Geral - Recolhimento de 13º Salário CEI", 6},
    {2321, "Entidades Filantrópicas com Isenção Total ou Parcial CEI", 6},
    {2429, "Órgãos do Poder Público CEI", 6},
    {2658, "Recolhimento sobre a Comercialização de Produto Rural CEI", 6},
    {2682, "Recolhimento sobre a Comercialização de Produto Rural - Outras Entidades CEI", 6},
    {2704, "Contribuição Retida sobre NF/Fatura da Prestadora de Serviço CEI", 6},
    {2712, "Contribuição Retida sobre NF/Fatura - Uso Exclusivo do Órgão do Poder Público CEI", 6},
    {2801, "Reclamatória Trabalhista CEI", 6},
    {2810, "Reclamatória Trabalhista - Órgãos do Poder Público CEI", 6},
    {3107, "Acréscimos Legais de Contribuições Arrecadadas Fora do Prazo CEI", 6},
    {6432, "Débito Lançado em GPS - CEI", 6},
    {1007, "Contribuinte Individual - Recolhimento Mensal - NIT/PIS/PASEP", 7},
    {1104, "Contribuinte Individual - Recolhimento Trimestral - NIT/PIS/PASEP", 7},
    {1120, "Contribuinte Individual - Recolhimento Mensal Complementação - NIT/PIS/PASEP", 7},
    {1147, "Contribuinte Individual - Recolhimento Trimestral Complementação - NIT/PIS/PASEP", 7},
    {1406, "Facultativo - Recolhimento Mensal - NIT/PIS/PASEP", 7},
    {1457, "Facultativo - Recolhimento Trimestral - NIT/PIS/PASEP", 7},
    {1503, "Segurado Especial - Recolhimento Mensal - NIT/PIS/PASEP", 7},
    {1554, "Segurado Especial - Recolhimento Trimestral - NIT/PIS/PASEP", 7},
    {1600, "Empregado Doméstico - Recolhimento Mensal - NIT/PIS/PASEP", 7},
    {1651, "Empregado Doméstico - Recolhimento Trimestral - NIT/PIS/PASEP", 7},
    {1708, "Recolhimento após o Vencimento - Reclamatória Trabalhista - NIT/PIS/PASEP", 7},
    {6467, "Débito Lançado em GPS - NIT/PIS/PASEP", 7},
    {6459, "Débito de Benefício Pago Indevidamente - NB", 8},
    {9008, "Devolução de Benefício Pago Indevidamente - NB", 8},
    {9016, "Devolução de Benefício Pago Indevidamente - Recolhimento Trimestral - NB", 8},
    {4200, "Pagamento de Título de Cobrança - Número do Título", 9},
    {4308, "Pagamento de Título de Cobrança - Parcelamento - Número do Título", 9},
};

// Makes an SQL text literal by doubling the inner quotes: D'Oeste becomes 'D''Oeste'. The argument
// is taken by value because replace changes the string in place.
QString quoted(QString s) { return "'" + s.replace('\'', "''") + "'"; }

// Builds a query without a table, one SELECT per code, such as SELECT 2100 "Código", 'Empresas em
// Geral CNPJ' "Descrição", '3' "Tipo documento" FROM DUAL. The column order is a contract with the
// callers, which ask for the code as column 1 and the type as column 3.
QString sqlTipoDocUnb() {
    QStringList linhas;
    // Chained arg calls search the text already filled in, so a description must not contain a
    // mark such as %1 or %3; the next call would replace it.
    for (const CodigoGps& c : kCodigosGps)
        linhas << QString::fromUtf8("SELECT %1 \"Código\", %2 \"Descrição\", '%3' \"Tipo documento\" FROM DUAL")
                      .arg(c.codigo)
                      .arg(quoted(QString::fromUtf8(c.descricao)))
                      .arg(c.tipo);
    return linhas.join("\nUNION ALL ");
}

// The branch codes are quoted as text, because as numbers they would lose their leading zeros:
// '001' would become 1. Both marks are filled by one arg call.
QString sqlFilialCitiBank() {
    const std::pair<const char*, const char*> filiais[] = {
        {"001", "SÃO PAULO"}, {"003", "RIO DE JANEIRO"}, {"004", "CAMPINAS"},     {"006", "RECIFE"},
        {"007", "SALVADOR"},  {"008", "BRASILIA"},       {"009", "BELO HORIZONTE"}, {"010", "CURITUBA"},
        {"011", "PORTO ALEGRE"}, {"016", "RIBEIRÃO PRETO"}, {"021", "CAMPO GRANDE"}};
    QStringList linhas;
    for (const auto& [codigo, filial] : filiais)
        linhas << QString::fromUtf8("SELECT '%1' \"Código\", %2 \"Filial\" FROM DUAL")
                      .arg(QLatin1String(codigo), quoted(QString::fromUtf8(filial)));
    return linhas.join("\nUNION ALL ");
}

// A bank page built on the CNAB 240 pattern: favoured party, its document,
// and the sub-pages of the launch forms.
struct Banco {
    // The object name of the tab. monta compares it with its list of pages to decide whether a
    // page follows this pattern, and PaginaDoBanco's result is matched against the same name.
    const char* pagina;
    const char* legenda;
    // Besides forming the component names, the suffix selects the special cases in monta, such as
    // "Unb" or "Ctb". Changing it renames the widgets that the rules look for and switches those
    // cases off.
    const char* s;           // suffix of the components
    const char* bancoEdit;   // favoured bank edit
    const char* busca;       // its look-up
    // These texts are both the captions and the stored values. An empty list leaves the
    // service-type group off the page, as for Citibank.
    QStringList servicos;    // service-type options (FINALIDADE_DOC)
    QStringList servicosDup; // slip service-type options
    // The first three add a sub-page for IPVA, bills with bar code and PIX; the last adds a check
    // box to the slip sub-page.
    bool ipva, contas, pix, fgts;
};

}  // namespace

// The order is fixed: queries and sources come first, then monta creates the widgets, then
// ligaTributos and ligaBoletos wire the widgets they find by name. Wiring before monta would find
// nothing and raise no error.
TF_Titulo_Pagar_Detalhe_Modalidade::TF_Titulo_Pagar_Detalhe_Modalidade(QWidget* owner) : TF_DetailGrid2(owner) {
    setObjectName("F_Titulo_Pagar_Detalhe_Modalidade");
    setCaption("Modalidade de Pagamento");
    F_Titulo_Pagar_Detalhe_Modalidade = this;
    DS_Modalidade = new TDataSource(this);
    DS_Modalidade->setObjectName("DS_Modalidade");
    // The form is the owner of each query, so none is deleted by hand.
    auto consulta = [this](const char* nome, const QString& sql) {
        auto* q = new TQuery(this);
        q->setObjectName(nome);
        q->setDatabaseName("Data_Base");
        q->SQL().setText(sql);
        return q;
    };
    // The WHERE clause yields no rows; the query serves to define three text columns of 60
    // characters.
    Q_Grid = consulta("Q_Grid", "SELECT /*6018*/ CAST(NULL AS VARCHAR2(60)) DESCRICAO_CAMPO, "
                                "CAST(NULL AS VARCHAR2(60)) VALOR_CAMPO, CAST(NULL AS VARCHAR2(60)) NOME_CAMPO "
                                "FROM DUAL WHERE 1 = 0");
    Q_Grid->setCachedUpdates(true);
    Q_Grid->setUpdateObject(new TUpdateSQL(this));
    // The abort refuses an insert before it starts, so a row cannot be added from the grid.
    Q_Grid->BeforeInsert = [](TDataSet*) { Abort(); };
    DS_Grid = new TDataSource(this);
    DS_Grid->setObjectName("DS_Grid");
    DS_Grid->setDataSet(Q_Grid);
    Q_ParametroPerifericos = consulta("Q_ParametroPerifericos",
                                      "SELECT /*6018*/ * FROM KARVO_PCP.PARAMETRO_BALANCA "
                                      " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND ESTACAO = :ESTACAO");
    Q_EmpresaLocal = consulta("Q_EmpresaLocal", "SELECT /*6018*/ CGC, RAZAO_SOCIAL, TIPO_PESSOA FROM KARVO_FIS.EMPRESA "
                                                " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    // Takes the member pointers by reference and fills them in. The four lists share the parameter
    // :codigo_banco and stay closed until AbreListasBancoModalidade sets it and opens them.
    auto lista = [&](TQuery*& q, TDataSource*& ds, const char* nome, const char* fonte, const QString& sql) {
        q = consulta(nome, sql);
        ds = new TDataSource(this);
        ds->setObjectName(fonte);
        ds->setDataSet(q);
    };
    lista(Q_ModalidadePagFor, DS_ModalidadePagFor, "Q_ModalidadePagFor", "DS_ModalidadePagFor",
          "SELECT /*6018*/ MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, CODIGO_BANCO, TIPO, EVIAR_OBSERVACAO "
          "  FROM KARVO_FIN.V_DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = :codigo_banco "
          " ORDER BY DESCRICAO_MODALIDADE");
    lista(Q_FinalidadeDocPagto, DS_FinalidadeDocPagto, "Q_FinalidadeDocPagto", "DS_FinalidadeDocPagto",
          "SELECT /*6018*/ FINALIDADE_DOC, DESCRICAO_FINALIDADE_DOC, CODIGO_BANCO FROM KARVO_FIN.V_FINALIDADE_DOC_PAGTO "
          " WHERE CODIGO_BANCO = :codigo_banco ORDER BY FINALIDADE_DOC");
    lista(Q_CompTipoServicoPagto, DS_CompTipoServicoPagto, "Q_CompTipoServicoPagto", "DS_CompTipoServicoPagto",
          "SELECT /*6018*/ COMP_TIPO_SERVICO, DESCRICAO_COMP_TIPO_SERVICO, CODIGO_BANCO "
          "  FROM KARVO_FIN.V_COMP_TIPO_SERVICO_PAGTO WHERE CODIGO_BANCO = :codigo_banco ORDER BY COMP_TIPO_SERVICO");
    lista(Q_FinalidadeTedPagto, DS_FinalidadeTedPagto, "Q_FinalidadeTedPagto", "DS_FinalidadeTedPagto",
          "SELECT /*6018*/ FINALIDADE_TED, DESCRICAO_FINALIDADE_TED, CODIGO_BANCO FROM KARVO_FIN.V_FINALIDADE_TED_PAGTO "
          " WHERE CODIGO_BANCO = :codigo_banco ORDER BY FINALIDADE_TED");
    ComPortLeitor = new serial::Porta(this);
    ComPortLeitor->setObjectName("ComPortLeitor");

    B_AtualizaCadForn = fw::speedButton(ToolBar1, "B_AtualizaCadForn", "&Atualizar Fornecedor", QStyle::SP_BrowserReload);
    B_Leitor = fw::speedButton(ToolBar1, "B_Leitor", "&Leitor", QStyle::SP_DriveNetIcon);
    monta();
    ligaTributos();
    ligaBoletos();
    FormCreate(this);
    // May be filled after the wiring, because the search handlers read the text when the button is
    // clicked.
    SQL_TipoDocUnb = sqlTipoDocUnb();
    SQL_FilialCitiBank = sqlFilialCitiBank();
    SQL_Boleto = "SELECT /*6018*/ '/*DESCRICAO_CAMPO*/' DESCRICAO_CAMPO, '/*VALOR_CAMPO*/' VALOR_CAMPO, "
                 "'/*NOME_CAMPO*/' NOME_CAMPO FROM DUAL";
    // Sends the save button to this class's method, which tests the PIX key before it hands over
    // to the inherited save.
    B_Grava->OnClick = [this](QObject* s) { B_GravaClick(s); };
    resize(1000, 720);
}

// The comparison protects a newer form that has already taken the global pointer over.
TF_Titulo_Pagar_Detalhe_Modalidade::~TF_Titulo_Pagar_Detalhe_Modalidade() {
    if (F_Titulo_Pagar_Detalhe_Modalidade == this) F_Titulo_Pagar_Detalhe_Modalidade = nullptr;
}

// The lambdas at the top are building blocks that share the builder k by reference and are used
// during this call alone. Event handlers outlive the call, so they must capture by value, as they
// do here. Pages are then made in a fixed order: the ones listed in bancos from a common pattern,
// Pag-For and HSBC by hand, and the rest through montaPaginaBanco.
void TF_Titulo_Pagar_Detalhe_Modalidade::monta() {
    Construtor k{DS_Modalidade};
    PageControl1 = new TPageControl(this);
    PageControl1->setObjectName("PageControl1");

    // Leaving a favoured name typed makes the party a person.
    const TNotifyEvent pessoaFisica = [this](QObject*) {
        // A blank name leaves the person type as it was. The handler is shared: the HSBC name edit
        // uses it, and montaPaginaBanco receives it for its pages.
        if (editando() && !vazio(MainTable->FieldByName("RAZAO_SOCIAL_FAVORECIDO")->Value()))
            MainTable->FieldByName("TIPO_PESSOA_FAVORECIDO")->setValue("F");
    };
    auto tipoPessoa = [&](QWidget* pai, const QString& nome) {
        return k.radio(pai, nome, "Tipo Pessoa", "TIPO_PESSOA_FAVORECIDO",
                       {QString::fromUtf8("Física"), QString::fromUtf8("Jurídica")}, {"F", "J"}, 2);
    };
    // A fixed launch-form list: the caption goes to DESCRICAO_MODALIDADE, the
    // change writes the code and what the item asks. The Pag-For and HSBC
    // lists change by mouse only.
    auto formaLancamento = [&](QWidget* pai, QVBoxLayout* v, const QString& painel, const QString& combo,
                               const QString& rotulo, pm::ListaLancamento lista) {
        TPanel* fl = k.painel(pai, painel);
        auto* c = new TDBComboBox(fl, csDropDownList);
        c->setObjectName(combo);
        c->setItems(pm::LegendasLancamento(lista));
        c->setDataSource(DS_Modalidade);
        c->setDataField("DESCRICAO_MODALIDADE");
        c->setMinimumWidth(380);
        if (lista == pm::ListaLancamento::BradescoPagFor || lista == pm::ListaLancamento::HSBC)
            c->OnKeyDown = [](QObject*, int& key, Qt::KeyboardModifiers) { key = 0; };
        // The item's position is what reaches EscolheLancamento, so the captions from
        // LegendasLancamento must stay in the order that function expects for the same list.
        c->OnChange = [this, c, lista](QObject*) { EscolheFormaLancamento(lista, c->ItemIndex()); };
        k.campo(fl, rotulo, QString::fromUtf8("Forma de Lançamento"), c);
        Construtor::fim(fl);
        v->addWidget(fl);
    };
    auto favorecidoPadrao = [&](QWidget* pai, QVBoxLayout* v, const QString& s, const char* nomeEdit = nullptr) {
        TPanel* p = k.painel(pai, "pnlFavorecido" + s);
        k.campo(p, "lblFavorecido" + s, "Favorecido", k.edit(p, nomeEdit ? nomeEdit : "dbRazaoFavorecido" + s,
                                                              "RAZAO_SOCIAL_FAVORECIDO"));
        v->addWidget(p);
        TPanel* d = k.painel(pai, "pnlDadosFavorecido" + s);
        Construtor::linhaDe(d)->addWidget(tipoPessoa(d, "rgTipoPessoa" + s));
        k.campo(d, "lblCnpjFavorecido" + s, "CPF/CNPJ", k.edit(d, "dbCnpjFavorecido" + s, "CNPJ_CPF_FAVORECIDO", 170));
        Construtor::fim(d);
        v->addWidget(d);
    };
    // Builds the bank, branch and account fields of a favoured party. BancoFornecedorExit chooses
    // its behaviour by the name of the edit, so a bancoEdit missing from its lists gets the
    // general look-up without messages. That is the case for "DBEdit19" of Pag-For.
    auto conta = [&](QWidget* pai, QVBoxLayout* v, const QString& s, const QString& bancoEdit, const QString& busca,
                     bool contaCompleta = true) {
        TPanel* b = k.painel(pai, "pnlBancoForn" + s);
        TDBEdit* e = k.edit(b, bancoEdit, "CODIGO_BANCO_FORNECEDOR", 60);
        TSpeedButton* bt = k.busca(b, busca);
        k.campo(b, "lblBancoContaForn" + s, "Banco", e, bt, k.texto(b, "dbNomeBancoForn" + s, "BANCO_CREDITO"));
        e->OnExit = [this](QObject* x) { BancoFornecedorExit(x); };
        bt->OnClick = [this, e](QObject*) { BuscaBancoFornecedor(e); };
        v->addWidget(b);
        TPanel* c = k.painel(pai, "pnlContaForn" + s);
        k.campo(c, "lblAgForn" + s, QString::fromUtf8("Agência"), k.edit(c, "dbAgForn" + s, "CODIGO_AGENCIA_FORNECEDOR", 70));
        k.campo(c, "lblDigAgForn" + s, QString::fromUtf8("Dígito"), k.edit(c, "dbDigAgForn" + s, "DIGITO_AGENCIA_FORNECEDOR", 30));
        if (contaCompleta) {
            k.campo(c, "lblContaForn" + s, "Conta", k.edit(c, "dbCcForn" + s, "CONTA_CORRENTE_FORNECEDOR", 110));
            k.campo(c, "lblDigContaForn" + s, QString::fromUtf8("Dígito"),
                    k.edit(c, "dbDigCcForn" + s, "DIGITO_CONTA_FORNECEDOR", 30));
        }
        Construtor::fim(c);
        v->addWidget(c);
    };
    // The group has as many columns as values, up to ten, which puts the options on one row: two
    // columns for "20" and "98", ten for Bradesco.
    auto servicos = [&](QWidget* pai, const QString& nome, const QString& titulo, const QStringList& valores) {
        return k.radio(pai, nome, titulo, "FINALIDADE_DOC", valores, valores, std::min(10, int(valores.size())));
    };
    // The slip sub-page of a bank, by the suffix of its page's controls.
    auto boleto = [&](QWidget* pai, QVBoxLayout* v, const QString& s) {
        // Bradesco has two slip pages under bank 237: suffix "Bradesco" passes true as the second
        // argument, and "PagFor" falls through to 237 with false. The result is used without a
        // test, so a suffix added here needs an entry in the slip controls.
        const int banco = s == "BB" ? 1 : s == "Santander" ? 33 : s == "Itau" ? 341 : s == "Real" ? 356
                        : s == "Unb" ? 409 : s == "Ctb" ? 745 : s == "HSBC" ? 399 : 237;
        montaBoleto(pai, v, *pm::ControlesBoletoDoBanco(banco, s == "Bradesco"));
    };
    // The suffix is part of the names, except where the Real page drops it: the year panel is
    // "pnlDataExercicioItau" for Itaú but plain "pnlDataExercicio" for Real. Rules that show or
    // enable these panels depend on the difference.
    auto tributos = [&](QWidget* pai, QVBoxLayout* v, const QString& s, bool real) {
        const QString ex = real ? QString("pnlDataExercicio") : "pnlDataExercicio" + s;
        const QString rotuloEx = real ? QString("lblExercicio") : "lblExercicio" + s;
        TPanel* p = k.painel(pai, ex);
        k.campo(p, rotuloEx, QString::fromUtf8("Exercício"), k.edit(p, "dbExercicio" + s, "EXERCICIO", 90));
        // Unibanco's revenue code has a look-up button and its own edit name. ligaTributos
        // connects this pair to the GPS list; on the other pages the code is just typed.
        if (s == "Unb")
            k.campo(p, "lblReceitaTributoCodUnb", "Receita", k.edit(p, "dbeCodReceitaUnb", "CODIGO_RECEITA_TRIBUTO", 70),
                    k.busca(p, "psqCodPagGPSUnb"));
        else
            k.campo(p, "lblReceitaTributoCod" + s, "Receita",
                    k.edit(p, "dbCodReceita" + s, "CODIGO_RECEITA_TRIBUTO", 70));
        k.campo(p, "lblContribuinte" + s, "Contribuinte", k.edit(p, "dbIdContribuinte" + s, "ID_CONTRIBUINTE", 150));
        Construtor::fim(p);
        v->addWidget(p);
        const struct {
            QString nome;
            const char* rotulo;
            const char* campo;
        } paineis[] = {
            {"pnlParcelaTributo" + s, "Nº Parcela/Notificação", "NUMERO_PARCELA_NOTIFICACAO"},
            {"pnlReceitaTributo" + s, "Receita Bruta Acumulada", "VALOR_RECEITA_BRUTA_ACUMULADA"},
            {"pnlValorOutrasEntidades" + s, "Valor Outras Entidades", "VALOR_OUTRAS_ENTIDADES"},
            {"pnlIeTributo" + s, "Inscrição Estadual", "INSCRICAO_ESTADUAL"},
            {"pnlDividaAtivaTributo" + s, "Dívida Ativa/Etiqueta", "CODIGO_DIVIDA_ATIVA"},
        };
        for (const auto& d : paineis) {
            TPanel* q = k.painel(pai, d.nome);
            // mid(3) drops the "pnl" prefix, so "pnlIeTributoBB" gives "lblIeTributoBB" and
            // "dbIeTributoBB". A panel name added to the table must start with those three
            // letters.
            k.campo(q, "lbl" + d.nome.mid(3), QString::fromUtf8(d.rotulo), k.edit(q, "db" + d.nome.mid(3), d.campo, 130));
            Construtor::fim(q);
            v->addWidget(q);
        }
        // Bradesco and Itaú show the fee, the INSS payment code and the reference by launch form;
        // Santander, Real and Unibanco enable their reference; Banco do Brasil has none.
        const bool cnab = s == "Bradesco" || s == "Itau";
        if (cnab) {
            TPanel* h = k.painel(pai, "pnlHonorario" + s);
            k.campo(h, "lblHonorario" + s, QString::fromUtf8("Honorários"), k.edit(h, "dbHonorario" + s, "VALOR_HONORARIO", 130));
            Construtor::fim(h);
            v->addWidget(h);
            TPanel* cp = k.painel(pai, s == "Itau" ? QString("pnlCodigoPagamento") : "pnlCodigoPagamento" + s);
            // The names come from kInss, so that ligaTributos finds the same widgets later. Both
            // 341 and 237 are in that table, which makes the pointer usable without a test.
            const pm::ControlesInss* inss = pm::ControlesInssDoBanco(s == "Itau" ? 341 : 237);
            k.campo(cp, "lblCodigoPagamentoRotulo" + s, QString::fromUtf8("Código Pagamento"),
                    k.edit(cp, QLatin1String(inss->edit), "CODIGO_PARAMETRO_PAG_INSS", 70),
                    k.busca(cp, QLatin1String(inss->botao)),
                    k.texto(cp, QLatin1String(inss->descricao), "DESCRICAO_PARAMETRO_PAG_INSS"));
            v->addWidget(cp);
        }
        if (s != "BB") {
            TPanel* ref = k.painel(pai, cnab ? "pnlNumReferencia" + s : "pnlReferencia" + s);
            // The Real page uses the names without a suffix, "dbeReferenciaTributo" and its label,
            // although its panel is still called "pnlReferenciaReal".
            const QString sufixoRef = real ? QString() : s;
            ref->layout()->addWidget(k.rotulo(ref, "lblReferenciaTributo" + sufixoRef, QString::fromUtf8("Nº Referência")));
            ref->layout()->addWidget(k.edit(ref, "dbeReferenciaTributo" + sufixoRef, "NUMERO_REFERENCIA_TRIBUTO", 160));
            Construtor::fim(ref);
            v->addWidget(ref);
        }
        TPanel* st = k.painel(pai, "pnlTipoServicoTributo" + s);
        k.campo(st, "lblTipoServicoTributo" + s, QString::fromUtf8("Tipo Serviço"),
                k.edit(st, "dbTipoServicoTributo" + s, "FINALIDADE_DOC", 50));
        Construtor::fim(st);
        v->addWidget(st);
        TPanel* fg = k.painel(pai, "pnlFGTS" + s);
        k.campo(fg, "lblIdFgts" + s, "Identificador FGTS", k.edit(fg, "dbIdFgts" + s, "ID_FGTS", 120));
        k.campo(fg, "lblLacre" + s, "Lacre", k.edit(fg, "dbLacre" + s, "NUMERO_LACRE_CONECT_SOCIAL", 100),
                k.edit(fg, "dbDigLacre" + s, "DIGITO_LACRE_CONECT_SOCIAL", 30));
        Construtor::fim(fg);
        v->addWidget(fg);
        v->addStretch(1);
    };
    auto ipva = [&](QWidget* pai, QVBoxLayout* v, const QString& s) {
        TPanel* p = k.painel(pai, "pnlIpva" + s);
        k.campo(p, "lblRenavam" + s, "Renavam", k.edit(p, "dbRenavam" + s, "RENAVAM", 120));
        k.campo(p, "lblPlaca" + s, "Placa", k.edit(p, "dbPlaca" + s, "PLACA", 80));
        k.campo(p, "lblUf" + s, "UF", k.edit(p, "dbUf" + s, "UNIDADE_FEDERATIVA", 36));
        k.campo(p, "lblMunicipio" + s, QString::fromUtf8("Município"), k.edit(p, "dbMunicipio" + s, "CODIGO_MUNICIPIO", 80));
        Construtor::fim(p);
        v->addWidget(p);
        if (QString(s) == "Real") {
            TPanel* q = k.painel(pai, "pnlParcelaIpvaReal");
            k.campo(q, "lblParcelaIpvaReal", "Parcela", k.edit(q, "dbParcelaIpvaReal", "NUMERO_PARCELA_NOTIFICACAO", 60));
            Construtor::fim(q);
            v->addWidget(q);
        }
        v->addStretch(1);
    };
    auto contas = [&](QWidget* pai, QVBoxLayout* v, const QString& s) {
        // Covers the two banks whose entry below has contas set, Santander and Bradesco. Setting
        // the flag for another bank would build the page with Bradesco's names unless the mapping
        // is extended.
        montaContasTributos(pai, v, s == "Santander" ? 33 : 237);
    };

    // The four flags at the end of an entry are ipva, contas, pix and fgts, in that order. Itaú's
    // true, false, true, false gives it IPVA and PIX sub-pages, no bar-code bills and no FGTS box.
    const Banco bancos[] = {
        {"TabBrasil", "Banco do Brasil", "BB", "dbeCodBancoForn", "psqBancoBB1", {"20", "30", "98"}, {"20", "98"},
         false, false, false, true},
        {"TabSantander", "Santander", "Santander", "dbeCodBancoFornSantander", "psqBancoSantander1",
         {"01", "03", "20", "98"}, {"20", "98"}, true, true, false, false},
        {"TabBradescoCNAB240", "Bradesco", "Bradesco", "dbeCodBancoFornBradesco", "psqBancoBradesco",
         {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10"}, {"20", "98", "22"}, true, true, true, false},
        {"TabItau", "Itau", "Itau", "dbeCodBancoFornItau", "psqBancoItau1",
         {"10", "15", "20", "22", "30", "40", "50", "60", "80", "90"}, {"20", "98", "22"}, true, false, true, false},
        {"TabReal", "Banco Real", "Real", "dbeCodBancoFornReal", "psqBancoReal1", {"20", "98"}, {"20", "98"}, true,
         false, false, true},
        {"TabUnibanco", "Unibanco", "Unb", "dbeCodBancoFornUnb", "psqBancoUnb1", {"1", "2", "3", "4", "7", "8"},
         {"20", "98"}, false, false, false, false},
        {"TabCitibank", "CitiBank", "Ctb", "dbeCodBancoFornCtb", "psqBancoCtb1", {}, {}, false, false, false, false},
    };
    // Collects the tabs so they can be hidden together once the loop is done.
    QMap<QString, TTabSheet*> paginas;
    auto paginaBanco = [&](const char* nome, const QString& legenda) {
        auto* t = new TTabSheet(PageControl1, legenda);
        t->setObjectName(nome);
        paginas[nome] = t;
        return t;
    };
    // Pages in the order of the bank codes.
    const char* ordem[] = {"TabBrasil", "TabSantander", "tabBanrisul", "TabBradesco", "TabBradescoCNAB240", "TabItau",
                           "TabReal", "TabHSBC", "TabUnibanco", "tabSafra", "tabSofisa", "TabCitibank", "TbSSicoob"};
    for (const char* nome : ordem) {
        // Stays null for the six pages that do not follow the pattern; they are handled after the
        // pattern block. The pointer refers to a local array and is not kept by a handler.
        const Banco* b = nullptr;
        for (const Banco& x : bancos)
            if (qstrcmp(x.pagina, nome) == 0) b = &x;
        if (b) {
            const QString s = QLatin1String(b->s);
            TTabSheet* t = paginaBanco(nome, s == "Itau" ? QString::fromUtf8("Itaú") : QString::fromUtf8(b->legenda));
            QVBoxLayout* v = coluna(t);
            {
                // Pairs a page suffix with its launch-form list. Three naming styles follow: Banco
                // do Brasil has no suffix, which AjustaModalidadeBB relies on when it looks for
                // "dbFormaLancamento", Bradesco has its own name, and the others add the suffix.
                const std::pair<const char*, pm::ListaLancamento> listas[] = {
                    {"BB", pm::ListaLancamento::BancoDoBrasil},        {"Santander", pm::ListaLancamento::Santander},
                    {"Bradesco", pm::ListaLancamento::BradescoCnab240}, {"Itau", pm::ListaLancamento::Itau},
                    {"Real", pm::ListaLancamento::Real},                {"Unb", pm::ListaLancamento::Unibanco},
                    {"Ctb", pm::ListaLancamento::Citibank}};
                for (const auto& [sufixo, lista] : listas)
                    if (s == QLatin1String(sufixo))
                        formaLancamento(t, v, "pnlFormaLancamento" + s,
                                        s == "BB"         ? QString("dbFormaLancamento")
                                        : s == "Bradesco" ? QString("DBCBFormaLancamentoBradesco")
                                                          : "dbFormaLancamento" + s,
                                        "lblFormaLancamento" + s, lista);
            }
            favorecidoPadrao(t, v, s);
            auto* sub = new TPageControl(t);
            // This name is what a rule puts in Exibicao's controle when it wants one of the
            // launch-form sub-pages shown.
            sub->setObjectName("pgFormaLanc" + s);
            v->addWidget(sub, 1);
            auto subPagina = [&](const QString& nome, const QString& legenda) {
                auto* p = new TTabSheet(sub, legenda);
                p->setObjectName(nome);
                return p;
            };
            // Credit to an account.
            TTabSheet* cc = subPagina("TabCreditoCC" + s, QString::fromUtf8("Crédito em Conta"));
            QVBoxLayout* vc = coluna(cc);
            conta(cc, vc, s, b->bancoEdit, b->busca);
            // Just Santander's panel is named by hand here, and the result equals the general
            // form. The radio group stores "1" or "2", while the Pag-For DOC page uses two-digit
            // account types in the same column.
            TPanel* tc = k.painel(cc, s == "Santander" ? QString("pnlTipoContaSantander") : "pnlTipoConta" + s);
            Construtor::linhaDe(tc)->addWidget(k.radio(tc, "rgTipoConta" + s, "Tipo Conta", "TIPO_CONTA",
                                                       {"Conta Corrente", QString::fromUtf8("Poupança")}, {"1", "2"}, 2));
            Construtor::fim(tc);
            vc->addWidget(tc);
            if (s == "Santander") {
                TPanel* cam = k.painel(cc, "pnlCamaraCompensacaoSantander");
                Construtor::linhaDe(cam)->addWidget(k.radio(cam, "rgCamaraCompensacaoSantander", QString::fromUtf8("Câmara"),
                                                            "CODIGO_COMPENSACAO", {"DOC", "TED"}, {"700", "018"}, 2));
                Construtor::fim(cam);
                vc->addWidget(cam);
            }
            if (s == "Unb") {
                TPanel* cam = k.painel(cc, "pnlCamaraCompensacaoUnb");
                Construtor::linhaDe(cam)->addWidget(
                    k.radio(cam, "rgCamaraCompensacaoUnb", QString::fromUtf8("Câmara"), "CODIGO_COMPENSACAO",
                            {"DOC", "TED", "TED Especial"}, {"700", "018", "8"}, 3));
                Construtor::fim(cam);
                vc->addWidget(cam);
            }
            if (s == "Ctb") {
                TPanel* fil = k.painel(cc, "pnlFilialCCCtb");
                k.campo(fil, "lblFilialCtb", "Filial", k.edit(fil, "dbeFilialCitiBank", "CODIGO_FILIAL", 50),
                        k.busca(fil, "psqFilialCitiBank"), k.rotulo(fil, "lblFilialCitiBank", {}));
                Construtor::fim(fil);
                vc->addWidget(fil);
            }
            // Citibank has no service types, so it gets no group here. The panel's name is fixed
            // for Banco do Brasil ("pnlTipoServPagBB"), unlike the suffixed names of the others.
            if (!b->servicos.isEmpty()) {
                TPanel* sp = k.painel(cc, s == "BB" ? QString("pnlTipoServPagBB")
                                              : s == "Santander" ? QString("pnlTipoServicoSantander")
                                                                 : "pnlTipoServico" + s);
                Construtor::linhaDe(sp)->addWidget(
                    servicos(sp, "rgTipoServico" + s, QString::fromUtf8("Tipo de Serviço"), b->servicos));
                Construtor::fim(sp);
                vc->addWidget(sp);
            }
            if (s == "Santander") {
                TPanel* obs = k.painel(cc, "pnlObservacao");
                auto* m = new TMemo(obs);
                m->setObjectName("mmObservacaoSantander");
                m->setReadOnly(true);
                m->setFixedHeight(40);
                k.campo(obs, "lblObservacaoSantander", QString::fromUtf8("Observação"), m);
                Construtor::linhaDe(obs)->setStretchFactor(m, 1);
                vc->addWidget(obs);
            }
            vc->addStretch(1);
            // Bank slips.
            TTabSheet* dup = subPagina("TabDupBancaria" + s, QString::fromUtf8("Boletos"));
            QVBoxLayout* vd = coluna(dup);
            if (s == "Itau") {
                TPanel* pg = k.painel(dup, "pnlPagadorItau");
                k.campo(pg, "lblPagadorItau", "Pagador", k.edit(pg, "dbPagadorItau", "RAZAO_SOCIAL_PAGADOR"));
                k.campo(pg, "lblCnpjPagadorItau", "CPF/CNPJ", k.edit(pg, "dbCnpjPagadorItau", "CNPJ_CPF_PAGADOR", 160));
                vd->addWidget(pg);
            }
            boleto(dup, vd, s);
            if (!b->servicosDup.isEmpty())
                vd->addWidget(servicos(dup, "rgTipoServicoDup" + s, QString::fromUtf8("Tipo de Serviço"), b->servicosDup));
            // Gives "ckPagFGTSBB" and "ckPagFGTSReal", the two names under which ligaTributos
            // connects the click. The column stores the texts "1" and "0".
            if (b->fgts) {
                auto* ck = new TDBCheckBox(dup, "Pagamento de FGTS");
                ck->setObjectName("ckPagFGTS" + s);
                ck->setDataSource(DS_Modalidade);
                ck->setDataField("PAGAMENTO_FGTS");
                ck->ValueChecked = "1";
                ck->ValueUnchecked = "0";
                vd->addWidget(ck);
            }
            // Citibank is the one pattern page without a taxes sub-page.
            if (s != "Ctb") {
                TTabSheet* tr = subPagina("TabTributo" + s, "Tributos");
                tributos(tr, coluna(tr), s, s == "Real");
                if (s == "Unb") {
                    TPanel* td = k.painel(tr, "pnlTipoDocumentoTribUnb");
                    k.campo(td, "lblTipoDocumentoTribUnb", "Tipo Documento", k.edit(td, "dbeTipoDocUnb", "TIPO_DOCUMENTO", 40),
                            k.busca(td, "psqTipoDocUnb"));
                    Construtor::fim(td);
                    // tributos has already filled the column and closed it with a stretch, so the
                    // document type is inserted at position 0 to stand on top. The cast relies on
                    // coluna having given the page a vertical layout.
                    static_cast<QVBoxLayout*>(tr->layout())->insertWidget(0, td);
                }
            }
            if (b->ipva) {
                TTabSheet* ip = subPagina(s == "Bradesco" ? QString("TabIpvaBradeco") : "TabIpva" + s, "IPVA/DPVAT");
                ipva(ip, coluna(ip), s);
            }
            if (b->contas) {
                TTabSheet* ct = subPagina(s == "Bradesco" ? QString("TabContasTributosComCodigoBarras")
                                                          : "TabContasTributosComCodigoBarras" + s,
                                          QString::fromUtf8("Contas e Tributos com Código de Barras"));
                contas(ct, coluna(ct), s);
            }
            if (b->pix) {
                // The Bradesco names are used elsewhere in this class: FormShow hides "TabPix"
                // before the rules run, and B_GravaClick passes "DBM_chave_pix" to the key test.
                // Itaú's widgets have unrelated names.
                const bool brad = s == "Bradesco";
                TTabSheet* px = subPagina(brad ? "TabPix" : "tbPIX", "PIX");
                QVBoxLayout* vp = coluna(px);
                vp->addWidget(k.radio(px, brad ? "cxDBRG_tipo_chave_pix" : "cxTipoChave", "Tipo de Chave", "TIPO_CHAVE",
                                      {"Telefone", "E-mail", "CPF/CNPJ", QString::fromUtf8("Chave Aleatória"),
                                       "Dados Bancários"},
                                      {"01", "02", "03", "04", "05"}, 5));
                TPanel* ch = k.painel(px, "pnlChavePix" + s);
                k.campo(ch, "lblChavePix" + s, "Chave PIX", k.memo(ch, brad ? "DBM_chave_pix" : "memoChave", "CHAVE_PIX"));
                vp->addWidget(ch);
                TPanel* qr = k.painel(px, "pnlQrCode" + s);
                k.campo(qr, "lblQrCode" + s, "QR-CODE", k.memo(qr, brad ? "DBM_pix_qrcode" : "memoQRCode", "PIX_QRCODE"));
                vp->addWidget(qr);
                // The last group differs in the column it writes: Bradesco fills
                // INDICATIVO_FORMA_PAGAMENTO with the account kind, while Itaú fills
                // FINALIDADE_DOC with the PIX service.
                if (brad)
                    vp->addWidget(k.radio(px, "cxDBRG_tipo_do_pagamento", "Tipo do Pagamento", "INDICATIVO_FORMA_PAGAMENTO",
                                          {"01 - Conta Corrente", QString::fromUtf8("02 - Poupança"),
                                           "03 - Conta de Pagamento"},
                                          {"01", "02", "03"}, 3));
                else
                    vp->addWidget(k.radio(px, "cxDBRG_itau_pix", QString::fromUtf8("Serviço PIX"), "FINALIDADE_DOC",
                                          {"10 - Fornecedores", "15 - Diversos", "20 - Pagamentos"},
                                          {"10", "15", "20"}, 3));
                vp->addStretch(1);
            }
            // Ends the work for a pattern page. Without it the code would fall through to the
            // handmade and database-driven pages and build a second tab.
            continue;
        }
        const QString n = QLatin1String(nome);
        if (n == "TabBradesco") {
            TTabSheet* t = paginaBanco(nome, "Bradesco");
            QVBoxLayout* v = coluna(t);
            TPanel* f = k.painel(t, "pnlFavorecidoPagFor");
            k.campo(f, "Label31", "Favorecido", k.edit(f, "DBEdit32", "RAZAO_SOCIAL_FAVORECIDO"));
            Construtor::linhaDe(f)->addWidget(tipoPessoa(f, "rgTipoPessoaPagFor"));
            k.campo(f, "Label33", "CPF/CNPJ", k.edit(f, "DBEdit33", "CNPJ_CPF_FAVORECIDO", 160));
            v->addWidget(f);
            formaLancamento(t, v, "pnlFormaPagFor", "DBComboBox1", "Label30", pm::ListaLancamento::BradescoPagFor);
            auto* pc = new TPageControl(t);
            pc->setObjectName("PageControl2");
            v->addWidget(pc, 1);
            auto* tcc = new TTabSheet(pc, QString::fromUtf8("Crédito em Conta Corrente"));
            tcc->setObjectName("TabSheet_cc");
            QVBoxLayout* vc = coluna(tcc);
            // FormShow reads the text of "DBEdit19" without testing that the widget exists, so
            // this edit has to be built under exactly this name.
            conta(tcc, vc, "PagFor", "DBEdit19", "SpeedButton2");
            TPanel* doc = k.painel(tcc, "pnlTipoDocumentoPagFor");
            doc->layout()->addWidget(k.rotulo(doc, "Label45", "Tipo de Documento"));
            doc->layout()->addWidget(k.radio(doc, "AdrockRadioGroup5", "", "TIPO_DOCUMENTO",
                                             {"01 - DOC", "03 - TED", "05 - Crédito em Conta"}, {"01", "03", "05"}, 3));
            doc->layout()->addWidget(k.rotulo(doc, "Label3", "Consulta Saldo"));
            doc->layout()->addWidget(k.edit(doc, "AdrockDBDateTimeEdit1", "HORA_CONSULTA_SALDO", 130));
            Construtor::fim(doc);
            vc->addWidget(doc);
            vc->addStretch(1);
            auto* tdoc = new TTabSheet(pc, "DOC - Documento de Ordem de Crédito");
            tdoc->setObjectName("TabSheet_doc");
            QVBoxLayout* vdoc = coluna(tdoc);
            TPanel* bd = k.painel(tdoc, "pnlBancoDocPagFor");
            TDBEdit* e26 = k.edit(bd, "DBEdit26", "CODIGO_BANCO_FORNECEDOR", 60);
            k.campo(bd, "Label26", "Banco", e26, k.busca(bd, "SpeedButton3"));
            k.campo(bd, "Label27", QString::fromUtf8("Agência"), k.edit(bd, "DBEdit27", "CODIGO_AGENCIA_FORNECEDOR", 70));
            k.campo(bd, "Label28", "Conta", k.edit(bd, "DBEdit28", "CONTA_CORRENTE_FORNECEDOR", 110),
                    k.edit(bd, "DBEdit29", "DIGITO_CONTA_FORNECEDOR", 30));
            Construtor::fim(bd);
            vdoc->addWidget(bd);
            auto* rg = new QHBoxLayout;
            TDBRadioGroup* doc2 = k.radio(tdoc, "AdrockRadioGroup2", "Tipo DOC/TED", "CAMPO_LIVRE",
                                          {"C (Outra Titularidade)", "D (Mesma Titularidade)"}, {"C", "D"}, 1);
            TDBRadioGroup* doc3 = k.radio(
                tdoc, "AdrockRadioGroup3", "Finalidade", "FINALIDADE_DOC",
                {QString::fromUtf8("Crédito em Conta Corrente"), QString::fromUtf8("Pagamento de Aluguel/Condomínios"),
                 QString::fromUtf8("Pagamento de Duplicatas/Títulos"), "Pagamento de Dividendos",
                 "Pagamento de Mensalidades Escolares", QString::fromUtf8("Pagamento de Salários"),
                 "Pagamento de Fornec/Honor.", QString::fromUtf8("Operações de Câmbio/Fundos/Bolsa Valores"),
                 "Repasse Arrec./Pagto Tributos", QString::fromUtf8("Transferência Internac. em Reais"),
                 QString::fromUtf8("DOC/TED para Poupança"), QString::fromUtf8("DOC/TED para Depósito Judicial"),
                 QString::fromUtf8("Pensão Alimentícia"), QString::fromUtf8("Restituição de Imposto de Renda"), "Outros"},
                {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "99"}, 3);
            // This short list and the long one are bound to the same column, so their codes must
            // agree. They do: "1" is a credit to a current account and "12" a judicial deposit in
            // both.
            TDBRadioGroup* doc4 = k.radio(tdoc, "AdrockRadioGroup4", "Finalidade", "FINALIDADE_DOC",
                                          {QString::fromUtf8("Crédito em Conta Corrente"),
                                           QString::fromUtf8("DOC para Depósito Judicial")},
                                          {"1", "12"}, 1);
            TDBRadioGroup* conta1 = k.radio(
                tdoc, "AdrockDBRadioGroup1", "Tipo Conta", "TIPO_CONTA",
                {"Conta Corrente Individual", QString::fromUtf8("Conta Poupança Individual"),
                 QString::fromUtf8("Cota Depósito judicial/Dep. consignação Individual"), "Conta Corrente Conjunta",
                 QString::fromUtf8("Conta Poupança Conjunta"), QString::fromUtf8("Conta depósito judicial/Dep. consignação conjunta")},
                {"01", "02", "03", "11", "12", "13"}, 2);
            rg->addWidget(doc2);
            rg->addWidget(doc3, 1);
            rg->addWidget(doc4);
            vdoc->addLayout(rg);
            vdoc->addWidget(conta1);
            // The DOC/TED kind shows the full purpose list for another holder, the short one for the same.
            doc2->OnClick = [doc2, doc3, doc4](QObject*) {
                // Index 1 is "D", same holder. With "C", or with nothing chosen, the full list is
                // shown.
                const bool mesma = doc2->ItemIndex() == 1;
                doc3->setVisible(!mesma);
                doc4->setVisible(mesma);
            };
            doc2->OnExit = [this, doc3, doc4](QObject*) {
                // The purpose is proposed as "1" just when it is null, so a choice already made
                // survives a second visit. "1" exists in both purpose lists, whichever is on show.
                if (editando() && MainTable->FieldByName("FINALIDADE_DOC")->IsNull())
                    MainTable->FieldByName("FINALIDADE_DOC")->setValue("1");
                // doc4 is the fallback, so its own visibility is tested again before it takes the
                // focus; on a hidden page neither list does.
                QWidget* proximo = doc3->isVisible() ? static_cast<QWidget*>(doc3) : doc4;
                if (proximo->isVisible()) proximo->setFocus();
            };
            doc3->OnExit = [this, conta1](QObject*) {
                if (!editando()) return;
                TField* t = MainTable->FieldByName("TIPO_CONTA");
                // The other pages store the account type as "1" or "2", which matches no option in
                // this list. Such a value, or null, is set to "01", the first option, and the
                // focus goes to the group; a two-digit type is kept.
                if (t->IsNull() || t->AsString() == "1" || t->AsString() == "2") {
                    t->setValue("01");
                    if (conta1->isVisible()) conta1->setFocus();
                }
            };
            TPanel* hr = k.painel(tdoc, "pnlHoraDocPagFor");
            k.campo(hr, "Label2", "Consulta Saldo", k.edit(hr, "AdrockDBDateTimeEdit4", "HORA_CONSULTA_SALDO", 130));
            Construtor::fim(hr);
            vdoc->addWidget(hr);
            vdoc->addStretch(1);
            auto* t3 = new TTabSheet(pc, QString::fromUtf8("Título de Terceiro"));
            t3->setObjectName("TabSheet_terceiro");
            QVBoxLayout* v3 = coluna(t3);
            boleto(t3, v3, "PagFor");
            TPanel* reg = k.painel(t3, "pnlCadastroBancoPagFor");
            reg->layout()->addWidget(k.busca(reg, "SpeedButton5"));
            static_cast<TSpeedButton*>(reg->findChild<TSpeedButton*>("SpeedButton5"))->setCaption("Cadastrar Bancos");
            Construtor::fim(reg);
            v3->addWidget(reg);
            auto* top = new TTabSheet(pc, "Cheque OP");
            top->setObjectName("TabSheet_ChequeOp");
            QVBoxLayout* vop = coluna(top);
            TPanel* ins = k.painel(top, "pnlInstrucaoPagFor");
            k.campo(ins, "Label34", QString::fromUtf8("Instrução"), k.edit(ins, "DBEdit34", "INSTRUCAO", 300));
            Construtor::fim(ins);
            vop->addWidget(ins);
            vop->addStretch(1);
            auto* dda = new TTabSheet(pc, "Rastreamento de Titulos (DDA)");
            dda->setObjectName("TabDDA");
            QVBoxLayout* vdda = coluna(dda);
            TPanel* rb = k.painel(dda, "pnlRastreamentoPagFor");
            TDBEdit* e115 = k.edit(rb, "DBEdit115", "CODIGO_BANCO_FORNECEDOR", 60);
            TSpeedButton* b4 = k.busca(rb, "SpeedButton4");
            k.campo(rb, "Label115", "Banco", e115, b4, k.texto(rb, "DBText115", "BANCO_CREDITO"));
            e115->OnExit = [this](QObject* x) {
                BancoFornecedorExit(x);
                if (QWidget* p = findChild<QWidget*>("Panel14")) {
                    // The name look-up has run by now. The tracking panel is shown for a favoured
                    // bank other than Bradesco: 341 shows it, while 237 or an empty bank hides it.
                    // Without a row set the value is null and the panel is hidden too.
                    const QVariant b = MainTable ? MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->Value() : QVariant();
                    p->setVisible(!vazio(b) && b.toInt() != 237);
                }
            };
            vdda->addWidget(rb);
            auto* tipos = new QHBoxLayout;
            TDBRadioGroup* contaDda = k.radio(dda, "cxDBRadioGroup10", "Tipo da Conta", "TIPO_CONTA",
                                              {"Conta Corrente", QString::fromUtf8("Conta Poupança")}, {"1", "2"}, 2);
            TDBRadioGroup* docDda = k.radio(dda, "cxDBRadioGroup18", "Tipo de Documento", "TIPO_DOCUMENTO",
                                            {"01 - DOC", "03 - TED", QString::fromUtf8("05 - Crédito em Conta")},
                                            {"01", "03", "05"}, 3);
            tipos->addWidget(contaDda);
            tipos->addWidget(docDda, 1);
            vdda->addLayout(tipos);
            // Leaving the account type proposes a DOC when the document type is shown.
            contaDda->OnExit = [this, docDda](QObject*) {
                // When the document type is hidden, neither the default nor the focus change
                // applies, so a hidden column is not filled behind the user's back.
                if (!docDda->isVisible()) return;
                if (editando() && MainTable->FieldByName("TIPO_DOCUMENTO")->IsNull())
                    MainTable->FieldByName("TIPO_DOCUMENTO")->setValue("01");
                docDda->setFocus();
            };
            TPanel* p14 = k.painel(dda, "Panel14");
            k.campo(p14, "Label116", QString::fromUtf8("Rastreamento"), k.edit(p14, "DBEdit116", "CODIGO_RASTREAMENTO", 200));
            Construtor::fim(p14);
            vdda->addWidget(p14);
            vdda->addStretch(1);
            continue;
        }
        if (n == "TabHSBC") {
            TTabSheet* t = paginaBanco(nome, "HSBC");
            QVBoxLayout* v = coluna(t);
            TPanel* f = k.painel(t, "pnlFavorecidoHSBC");
            TDBEdit* e4 = k.edit(f, "DBEdit4", "RAZAO_SOCIAL_FAVORECIDO");
            k.campo(f, "Label4", "Favorecido", e4);
            TDBEdit* e5 = k.edit(f, "DBEdit5", "CNPJ_CPF_FAVORECIDO", 160);
            k.campo(f, "Label5", "CPF/CNPJ", e5);
            e4->OnExit = pessoaFisica;
            e5->OnExit = [this](QObject*) {
                if (editando() && vazio(MainTable->FieldByName("CNPJ_CPF_FAVORECIDO")->Value()))
                    MainTable->FieldByName("FINALIDADE_DOC")->setValue("20");
            };
            v->addWidget(f);
            formaLancamento(t, v, "pnlFormaHSBC", "DBComboBox2", "Label1", pm::ListaLancamento::HSBC);
            auto* pc = new TPageControl(t);
            pc->setObjectName("PageControl3");
            v->addWidget(pc, 1);
            auto* t1 = new TTabSheet(pc, QString::fromUtf8("Crédito em Conta Corrente"));
            t1->setObjectName("TabSheet1");
            QVBoxLayout* v1 = coluna(t1);
            TPanel* bc = k.painel(t1, "pnlBancoHSBC");
            TDBEdit* e6 = k.edit(bc, "DBEdit6", "CODIGO_BANCO_FORNECEDOR", 60);
            TSpeedButton* b8 = k.busca(bc, "SpeedButton8");
            k.campo(bc, "Label6", "Banco", e6, b8, k.texto(bc, "DBText6", "BANCO_CREDITO"));
            e6->OnExit = [this](QObject* x) {
                // Zero is tested apart because vazio counts it as filled. A blank or zero bank
                // ends here without a look-up.
                if (MainTable && !vazio(MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->Value()) &&
                    MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->AsInteger() != 0)
                    BancoFornecedorExit(x);
            };
            v1->addWidget(bc);
            TPanel* ac = k.painel(t1, "pnlContaHSBC");
            k.campo(ac, "Label7", QString::fromUtf8("Agência"), k.edit(ac, "DBEdit7", "CODIGO_AGENCIA_FORNECEDOR", 70),
                    k.edit(ac, "DBEdit9", "DIGITO_AGENCIA_FORNECEDOR", 30));
            k.campo(ac, "Label8", "Conta", k.edit(ac, "DBEdit8", "CONTA_CORRENTE_FORNECEDOR", 110),
                    k.edit(ac, "DBEdit10", "DIGITO_CONTA_FORNECEDOR", 30));
            k.campo(ac, "Label3HSBC", "Valor", k.edit(ac, "DBEdit3", "VALOR", 110));
            Construtor::fim(ac);
            v1->addWidget(ac);
            TDBRadioGroup* contaHsbc = k.radio(t1, "AdrockDBRadioGroup6", "Tipo da Conta", "TIPO_CONTA",
                                               {"Conta Corrente", QString::fromUtf8("Conta Poupança")}, {"1", "2"}, 2);
            // Leaving the account type proposes the suppliers' purpose.
            contaHsbc->OnExit = [this](QObject*) {
                // Just a null purpose is filled, so a choice of "22" or "98" is not overwritten on
                // leaving the group.
                if (editando() && MainTable->FieldByName("FINALIDADE_DOC")->IsNull())
                    MainTable->FieldByName("FINALIDADE_DOC")->setValue("20");
            };
            v1->addWidget(contaHsbc);
            v1->addWidget(k.radio(t1, "AdrockDBRadioGroup12", "Finalidade", "FINALIDADE_DOC",
                                  {"20 - Pagamento de Fornecedores", "22 - Tributos", "98 - Diversos"}, {"20", "22", "98"},
                                  3));
            TPanel* inss = k.painel(t1, "pnlInssHSBC");
            inss->layout()->addWidget(k.rotulo(inss, "Label17", QString::fromUtf8("Código Pagamento")));
            // The names of the edit, button and text repeat HSBC's entry in kInss. They must stay
            // equal to it, or ligaTributos will not connect the search and the exit check.
            inss->layout()->addWidget(k.edit(inss, "DBEdit11", "CODIGO_PARAMETRO_PAG_INSS", 70));
            inss->layout()->addWidget(k.busca(inss, "SpeedButton9"));
            inss->layout()->addWidget(k.texto(inss, "DBText4", "DESCRICAO_PARAMETRO_PAG_INSS"));
            v1->addWidget(inss);
            v1->addStretch(1);
            auto* t2 = new TTabSheet(pc, QString::fromUtf8("Liquidação de Títulos"));
            t2->setObjectName("TabSheet2");
            QVBoxLayout* v2 = coluna(t2);
            TPanel* bb = k.painel(t2, "pnlBancoBoletoHSBC");
            k.campo(bb, "Label13", "Banco", k.edit(bb, "DBEdit13", "CODIGO_BANCO_FORNECEDOR", 60), k.busca(bb, "SpeedButton10"));
            bb->layout()->addWidget(k.rotulo(bb, "Label21", ""));
            bb->layout()->addWidget(k.busca(bb, "SpeedButton11"));
            bb->findChild<TSpeedButton*>("SpeedButton11")->setCaption("Cadastrar Bancos");
            Construtor::fim(bb);
            v2->addWidget(bb);
            boleto(t2, v2, "HSBC");
            continue;
        }
        // Banrisul, Safra, Sofisa and Sicoob lay their pages out from the database's launch forms.
        const int banco = n == "tabBanrisul" ? 41 : n == "tabSafra" ? 422 : n == "tabSofisa" ? 637 : 756;
        // Must not be null, since it is dereferenced below: the four banks need their entry in the
        // page controls.
        const pm::ControlesBanco* c = pm::ControlesDoBanco(banco);
        const char* legenda = banco == 41 ? "Banrisul" : banco == 422 ? "Safra" : banco == 637 ? "Sofisa" : "SICOOB";
        montaPaginaBanco(paginaBanco(nome, QLatin1String(legenda)), *c, pessoaFisica);
    }
    // The form starts with no bank tab visible. MostraTabBanco later shows the one that fits the
    // paying bank and its layout.
    for (TTabSheet* t : paginas) t->setTabVisible(false);

    // Below the pages: the amount, the launch form and the paying bank.
    auto* baixo = new TPanel(this);
    baixo->setObjectName("Panel_Banco");
    baixo->setBevelOuter(bvNone);
    auto* g = new QGridLayout(baixo);
    g->setContentsMargins(8, 4, 8, 6);
    g->setHorizontalSpacing(6);
    // These controls sit below the pages and serve all banks. They are kept as members because the
    // locks, the exit check and the focus code use them directly.
    DBEdit2 = k.edit(baixo, "DBEdit2", "CODIGO_BANCO_MODALIDADE", 60);
    SpeedButton6 = k.busca(baixo, "SpeedButton6");
    SpeedButton6->setToolTip("Pesquisa Banco");
    DBText2 = k.texto(baixo, "DBText2", "BANCO_MODALIDADE");
    SpeedButton7 = new TSpeedButton(baixo, "Cadastrar Bancos");
    SpeedButton7->setObjectName("SpeedButton7");
    g->addWidget(k.rotulo(baixo, "Label_BancoModalidade", "Banco Pagador"), 0, 0);
    auto* hb = new QHBoxLayout;
    hb->addWidget(DBEdit2);
    hb->addWidget(SpeedButton6);
    hb->addWidget(DBText2, 1);
    hb->addWidget(SpeedButton7);
    g->addLayout(hb, 0, 1);
    DBEdit1 = k.edit(baixo, "DBEdit1", "VALOR", 120);
    DBEdit1->setAlignment(Qt::AlignRight);
    g->addWidget(k.rotulo(baixo, "Label_Valor", "Valor"), 1, 0);
    auto* hv = new QHBoxLayout;
    hv->addWidget(DBEdit1);
    hv->addWidget(k.rotulo(baixo, "Label_Modalidade", QString::fromUtf8("Forma de Lançamento")));
    hv->addWidget(k.texto(baixo, "DBText_Modalidade", "MODALIDADE_PAGAMENTO", 50));
    hv->addWidget(k.texto(baixo, "DBText_DescricaoModalidade", "DESCRICAO_MODALIDADE"), 1);
    g->addLayout(hv, 1, 1);
    g->setColumnStretch(1, 1);

    if (auto* corpo = fw::layoutOf(this)) {
        corpo->addWidget(PageControl1, 1);
        corpo->addWidget(baixo);
    }
    DBEdit2->OnExit = [this](QObject* s) { DBEdit2Exit(s); };
    DBEdit2->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) SpeedButton6->Click();
    };
    SpeedButton6->OnClick = [this](QObject* s) { SpeedButton6Click(s); };
    // Changing the tab recomputes the display from the row, as a change of launch form does.
    PageControl1->OnChange = [this](QObject*) { AtualizaTelaModalidade(); };
    // Several pages have a button that opens the bank registry, and all lead to one handler. A
    // name that is not on the form is passed over.
    for (const char* nome : {"SpeedButton7", "SpeedButton5", "SpeedButton11", "SpeedButton31", "SpeedButton35",
                             "SpeedButton36", "btnCadastraBancoSafra"})
        if (auto* b = findChild<TSpeedButton*>(nome)) b->OnClick = [this](QObject* s) { cadBancoClick(s); };
    // Comes last because it works on widgets created above.
    ligaFavorecido();
}

// Nothing on this form is read again after the registry closes.
void TF_Titulo_Pagar_Detalhe_Modalidade::cadBancoClick(QObject*) {
    F_Banco = TForm::Create<TF_Banco>(this);
    // Frees the registry form on leaving the method, also when ShowModal throws. The global
    // pointer is set to null before Free, so code that runs during destruction does not find a
    // form that is going away.
    struct Libera {
        ~Libera() {
            TF_Banco* f = F_Banco;
            F_Banco = nullptr;
            if (f) f->Free();
        }
    } libera;
    F_Banco->ShowModal();
}

// The gate for writes to the row: true in edit or insert state. A missing row set gives false, so
// callers that test this first need no null test of their own.
bool TF_Titulo_Pagar_Detalhe_Modalidade::editando() const {
    return MainTable && (MainTable->State() == dsEdit || MainTable->State() == dsInsert);
}

// Uses FindField, so a column that the title's query lacks gives an invalid QVariant instead of an
// error, and so does a missing title. Callers see both as an empty value: toInt gives 0 and toDate
// an invalid date.
QVariant TF_Titulo_Pagar_Detalhe_Modalidade::titulo(const char* coluna) const {
    if (!Titulo) return {};
    TField* f = Titulo->FindField(QLatin1String(coluna));
    return f ? f->Value() : QVariant();
}

// Takes the first visible tab. MostraTabBanco leaves at most one visible, and with none the result
// is null, which callers have to handle.
TTabSheet* TF_Titulo_Pagar_Detalhe_Modalidade::PaginaVisivel() const {
    for (int i = 0; i < PageControl1->PageCount(); ++i)
        if (PageControl1->Pages(i)->TabVisible()) return PageControl1->Pages(i);
    return nullptr;
}

// Writes a set of values to the row, leaving out unknown columns and values that are already
// there. Skipping equal values avoids touching fields without need, and outside edit or insert
// nothing is written.
void TF_Titulo_Pagar_Detalhe_Modalidade::valores(const QVariantMap& v) {
    if (!editando()) return;
    for (auto it = v.begin(); it != v.end(); ++it)
        if (TField* f = MainTable->FindField(it.key()); f && f->Value() != it.value()) f->setValue(it.value());
}

// Puts a rule's display state on the form. Widgets come first, then the row values, and last the
// routines that read the row again, so these see the new values. It can call itself through
// AjustaLeiauteContasTributos. Names that are not found are ignored, which lets one rule serve
// pages that lack some of the controls.
void TF_Titulo_Pagar_Detalhe_Modalidade::aplica(const pm::Exibicao& x) {
    auto controle = [this](const QString& nome) { return findChild<QWidget*>(nome); };
    if (!x.subPagina.isEmpty()) {
        auto* pc = findChild<TPageControl*>(x.controle);
        auto* t = findChild<TTabSheet*>(x.subPagina);
        // Both the page control and the tab must exist, otherwise the sub-pages are left as they
        // were and none is hidden.
        if (pc && t) {
            for (const QString& o : x.ocultas)
                if (auto* ot = findChild<TTabSheet*>(o)) ot->setTabVisible(false);
            // Shown after the others are hidden, so the chosen tab ends up visible even if its
            // name is also in ocultas.
            t->setTabVisible(true);
            pc->setActivePage(t);
            if (!x.legenda.isEmpty()) t->setCaption(x.legenda);
        }
    }
    // A tab is activated just when it is visible; the request does not make a hidden bank page
    // appear.
    if (!x.paginaAtiva.isEmpty())
        if (auto* t = findChild<TTabSheet*>(x.paginaAtiva); t && t->TabVisible()) PageControl1->setActivePage(t);
    for (auto it = x.visivel.begin(); it != x.visivel.end(); ++it) {
        // Tabs are tried first because a page is shown or hidden through its tab, while other
        // widgets use their own visibility.
        if (auto* t = findChild<TTabSheet*>(it.key())) t->setTabVisible(it.value());
        else if (QWidget* w = controle(it.key())) w->setVisible(it.value());
    }
    for (auto it = x.habilitado.begin(); it != x.habilitado.end(); ++it)
        if (QWidget* w = controle(it.key())) w->setEnabled(it.value());
    for (auto it = x.somenteLeitura.begin(); it != x.somenteLeitura.end(); ++it)
        if (QWidget* w = controle(it.key())) {
            // The colour goes with the state, so a locked field looks locked. Reversing the lock
            // through the same call restores the window colour.
            ui::setReadOnly(w, it.value());
            ui::setColor(w, it.value() ? clMenu : clWindow);
        }
    for (auto it = x.textos.begin(); it != x.textos.end(); ++it)
        if (auto* l = findChild<TLabel*>(it.key())) l->setCaption(it.value());
    for (auto it = x.opcoes.begin(); it != x.opcoes.end(); ++it) {
        auto* r = findChild<TDBRadioGroup*>(it.key());
        if (!r) continue;
        for (auto o = it.value().begin(); o != it.value().end(); ++o) {
            // Options are named by their stored value, not by position: for the values "20", "22",
            // "98" the key "98" is button 2. A value the group does not have gives -1 and is
            // skipped.
            const int i = int(r->Values().indexOf(o.key()));
            if (i >= 0 && r->button(i)) r->button(i)->setEnabled(o.value());
        }
    }
    for (auto it = x.escolha.begin(); it != x.escolha.end(); ++it) {
        auto* r = findChild<TDBRadioGroup*>(it.key());
        if (!r || !editando()) continue;
        // The choice is written to the column the group is bound to, not to the buttons, so row
        // and display cannot differ. This is why it needs the row in edit or insert.
        if (TField* f = MainTable->FindField(r->DataField())) f->setValue(it.value());
    }
    for (auto it = x.tamanhos.begin(); it != x.tamanhos.end(); ++it)
        if (auto* e = findChild<QLineEdit*>(it.key())) e->setMaxLength(it.value());
    for (const QString& n : x.editsVazios)
        if (auto* e = findChild<TEdit*>(n)) e->setText({});
    for (const QString& n : x.legendasVazias)
        if (auto* l = findChild<TLabel*>(n)) l->setCaption({});
    if (x.fechaGrade) Q_Grid->Close();
    // Must come before the lines below: the remembered launch form, the bank's name and the slip
    // grid are all read from the row after these values are in it.
    valores(x.valores);
    if (x.pixFornecedor && editando()) pixFornecedor();
    // Remembers the launch form as it stands after the write. The next page routine receives it as
    // the previous one and can tell whether the form changed.
    if (x.lembraModalidade) V_ModalidadePagamento = MainTable->FieldByName("MODALIDADE_PAGAMENTO")->AsString();
    // A null sender selects the general look-up, which refreshes the bank's name without messages
    // or focus changes.
    if (x.saiBancoFornecedor || x.saiBancoTitulo) BancoFornecedorExit(nullptr);
    // Follows the look-up above, because the label copies BANCO_CREDITO, which that call has just
    // refreshed.
    if (x.saiBancoTitulo)
        if (const pm::ControlesBanco* c = pm::ControlesDoBanco(MainTable->FieldByName("CODIGO_BANCO_MODALIDADE")->AsInteger()))
            if (auto* l = findChild<TLabel*>(QLatin1String(c->lblBancoTitulo)))
                l->setCaption(MainTable->FieldByName("BANCO_CREDITO")->AsString());
    if (!x.rotinaContas.isEmpty()) AjustaLeiauteContasTributos(x.rotinaContas);
    if (x.reconstroiBoleto) MontaGridCamposBoleto();
}

// Takes a snapshot of the row for the rule functions, so they need no access to the query. A null
// or closed query gives the default state. The layout is passed in because the form keeps its own
// copy, which changes with the paying bank before the row is saved.
pm::EstadoLinha estadoDe(TQuery* q, const QString& leiaute, const TDataSet* titulo) {
    pm::EstadoLinha e;
    if (!q || !q->Active()) return e;
    e.banco = q->FieldByName("CODIGO_BANCO_MODALIDADE")->AsInteger();
    e.leiaute = leiaute;
    e.modalidade = q->FieldByName("MODALIDADE_PAGAMENTO")->AsString();
    e.inserindo = q->State() == dsInsert;
    e.pagamentoFgts = q->FieldByName("PAGAMENTO_FGTS")->AsInteger();
    e.bancoFornecedor = q->FieldByName("CODIGO_BANCO_FORNECEDOR")->Value();
    e.textoLancamento = q->FieldByName("DESCRICAO_MODALIDADE")->AsString();
    // A title without the column, or with a code of zero, leaves temFavorecido at its default.
    if (titulo)
        if (TField* f = titulo->FindField("CODIGO_FAVORECIDO")) e.temFavorecido = f->AsInteger() > 0;
    return e;
}

// Shows the page of the paying bank and hides the rest. The bank alone is not enough, since
// Bradesco has two pages, so leiaute_pagfor must be set before the call; FormShow and DBEdit2Exit
// do this.
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraTabBanco() {
    const bool aberto = MainTable && MainTable->Active();
    const QString pagina =
        aberto ? pm::PaginaDoBanco(MainTable->FieldByName("CODIGO_BANCO_MODALIDADE")->AsInteger(), leiaute_pagfor)
               : QString();
    TTabSheet* visivel = nullptr;
    for (int i = 0; i < PageControl1->PageCount(); ++i) {
        TTabSheet* t = PageControl1->Pages(i);
        // With no open row the page name is empty and matches no tab, so the result is a form
        // without a bank page.
        const bool mostra = t->objectName() == pagina;
        t->setTabVisible(mostra);
        if (mostra) visivel = t;
    }
    if (visivel) PageControl1->setActivePage(visivel);
    // Forgets the launch form of the previous page. Kept, it would reach the new bank's routines
    // as their own previous form.
    V_ModalidadePagamento.clear();
    // The four lists are needed just on pages laid out from the database, and they must be open
    // before the refresh below uses those pages.
    if (aberto && pm::ControlesDoBanco(MainTable->FieldByName("CODIGO_BANCO_MODALIDADE")->AsInteger()))
        AbreListasBancoModalidade();
    AtualizaTelaModalidade();
}

// The central refresh. It applies the general rules, then for Banrisul, Safra, Sofisa and Sicoob
// their page routines, and last proposes the favoured party's data. It is called after changes of
// bank, launch form, tab or FGTS box, so it has to tolerate being run repeatedly on the same row.
void TF_Titulo_Pagar_Detalhe_Modalidade::AtualizaTelaModalidade() {
    if (!MainTable || !MainTable->Active()) return;
    const pm::EstadoLinha e = estadoDe(MainTable, leiaute_pagfor, Titulo);
    aplica(pm::AtualizaTelaModalidade(e));
    auto linhaAtual = [this] {
        QVariantMap l;
        // Keys are upper case, so the rules can look columns up without caring how the query
        // spells them.
        for (int i = 0; i < MainTable->FieldCount(); ++i)
            l[MainTable->Fields(i)->FieldName().toUpper()] = MainTable->Fields(i)->Value();
        return l;
    };
    // Banrisul, Safra, Sofisa and Sicoob: the page routine, then the new-row routine.
    if (const pm::ControlesBanco* c = pm::ControlesDoBanco(e.banco)) {
        // A function and not a stored value, because it is called twice: the first aplica may
        // change the row or the remembered launch form, and the second routine must see the
        // result.
        auto estado = [&] {
            pm::EstadoPagina p;
            p.banco = e.banco;
            p.modalidade = MainTable->FieldByName("MODALIDADE_PAGAMENTO")->AsString();
            p.inserindo = MainTable->State() == dsInsert;
            p.editando = editando();
            p.linha = linhaAtual();
            auto* tt = findChild<TDBEdit*>(QLatin1String(c->bancoTitulo));
            p.textoBancoTitulo = tt && !tt->Text().trimmed().isEmpty();
            // Banks without a layout group have a null name here, which must not be turned into a
            // string. The typeable line then counts as not chosen.
            auto* lg = c->leiauteContas ? findChild<TRadioGroup*>(QLatin1String(c->leiauteContas)) : nullptr;
            p.linhaDigitavel = lg && lg->ItemIndex() == 1;
            p.anterior = V_ModalidadePagamento;
            return p;
        };
        aplica(pm::AtualizaTelaBanco(estado()));
        aplica(pm::IniciaModalidadeBanco(estado()));
    }
    // What follows proposes values for the row, so a row that is just being viewed ends here.
    if (!editando()) return;
    QVariantMap linha = linhaAtual();
    // Kept to find out afterwards which columns the rule changed, as DefaultsFavorecido edits the
    // map in place.
    const QVariantMap antes = linha;
    pm::DadosTitulo t;
    t.razaoFornecedor = titulo("RAZAO_SOCIAL_FORNECEDOR");
    t.tipoPessoaFornecedor = titulo("TIPO_PESSOA_FORNECEDOR");
    t.cgcFornecedor = titulo("CGC_FORNECEDOR");
    t.cgcFavorecido = titulo("CGC_FAVORECIDO");
    t.razaoFavorecido = titulo("RAZAO_FAVORECIDO");
    t.bancoFavorecido = titulo("CODIGO_BANCO_FAVORECIDO_CCE");
    t.agenciaFavorecido = titulo("AGENCIA_FAVORECIDO_CCE");
    t.digitoAgenciaFavorecido = titulo("DIGITO_AGENCIA_CCE");
    t.contaFavorecido = titulo("CONTA_FAVORECIDO_CCE");
    t.digitoContaFavorecido = titulo("DIGITO_CONTA_FAVORECIDO_CCE");
    auto marcado = [this](const QString& nome) {
        // Tells the rule whether a control is switched on. isHidden is used for ordinary widgets
        // because isVisible would also be false when a parent is not on screen, for example while
        // the form is still being shown.
        if (auto* t = findChild<TTabSheet*>(nome)) return t->TabVisible();
        QWidget* w = findChild<QWidget*>(nome);
        return w && !w->isHidden();
    };
    if (marcado("pnlFavorecidoItau")) {
        Q_EmpresaLocal->Close();
        Q_EmpresaLocal->ParamByName("CODIGO_EMPRESA")->setValue(titulo("CODIGO_EMPRESA_LOCAL"));
        Q_EmpresaLocal->Open();
        // Tells the rule whether the company fields below were filled. Without a company row they
        // stay null.
        t.temEmpresa = !Q_EmpresaLocal->IsEmpty();
        if (t.temEmpresa) {
            t.razaoEmpresa = Q_EmpresaLocal->FieldByName("RAZAO_SOCIAL")->Value();
            t.tipoPessoaEmpresa = Q_EmpresaLocal->FieldByName("TIPO_PESSOA")->Value();
            t.cgcEmpresa = Q_EmpresaLocal->FieldByName("CGC")->Value();
        }
    }
    pm::DefaultsFavorecido(e, marcado, t, linha);
    QVariantMap mudou;
    // Just the differences go back, so a column the rule did not touch is not rewritten with the
    // copy taken earlier.
    for (auto it = linha.begin(); it != linha.end(); ++it)
        if (antes.value(it.key()) != it.value()) mudou[it.key()] = it.value();
    valores(mudou);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AjustaModalidadeBB() {
    if (!MainTable || !MainTable->Active()) return;
    auto* combo = findChild<TDBComboBox*>("dbFormaLancamento");
    // Without the list the index is -1, the usual value for nothing selected, and the rule decides
    // what that means.
    aplica(pm::AjustaModalidadeBB(estadoDe(MainTable, leiaute_pagfor, Titulo), combo ? combo->ItemIndex() : -1));
}


void TF_Titulo_Pagar_Detalhe_Modalidade::FocaCampo(const QString& coluna) {
    // "VALOR" leads to the amount; another column name leads to the launch-form list of the
    // Pag-For page. The tests below keep the focus from going to a widget that cannot take it, so
    // the call may then do nothing.
    QWidget* w = coluna == "VALOR" ? static_cast<QWidget*>(DBEdit1) : findChild<QWidget*>("DBComboBox1");
    if (w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus) w->setFocus();
}

// Locks or releases the form for a closed incoming invoice. The state is kept in notaBloqueada_,
// and a call that does not change it returns at once, so a repeated release does not enable
// controls that the rules have disabled meanwhile.
void TF_Titulo_Pagar_Detalhe_Modalidade::bloqueiaNota(bool bloqueia) {
    if (bloqueia == notaBloqueada_) return;
    HabilitaControles(PageControl1, !bloqueia);
    for (QWidget* w : QList<QWidget*>{DBEdit2, SpeedButton6, SpeedButton7, B_Novo, B_Grava, B_AtualizaCadForn, B_Leitor})
        w->setEnabled(!bloqueia);
    // Two locks share this button. The loop above has just set it by the invoice alone, so it is
    // set again here and is enabled when neither lock holds.
    B_AtualizaCadForn->setEnabled(!bloqueia && !favorecidoBloqueado_);
    HabilitaEdicaoControle(DBEdit2, !bloqueia);
    notaBloqueada_ = bloqueia;
    // Releasing enables the page's controls wholesale, so the widgets in adiante_ have to be
    // disabled again afterwards.
    if (!bloqueia)
        for (QWidget* w : adiante_) w->setEnabled(false);
}

// Locks the favoured party when the title names one. Edits are found by the column they are bound
// to and not by name, so the pages of all banks are covered, including those that are hidden now.
void TF_Titulo_Pagar_Detalhe_Modalidade::bloqueiaFavorecido(bool bloqueia) {
    if (bloqueia == favorecidoBloqueado_) return;
    // The supplier's record is updated only from a title paid to the supplier itself.
    B_AtualizaCadForn->setEnabled(!bloqueia && !notaBloqueada_);
    for (const QString& b : kBuscasFavorecido)
        if (QWidget* w = findChild<QWidget*>(b)) w->setEnabled(!bloqueia);
    for (TDBEdit* e : findChildren<TDBEdit*>()) {
        // Columns outside the favoured party's list keep their state; without this line the amount
        // and the dates would be locked too.
        if (!kColunasFavorecido.contains(e->DataField().toUpper())) continue;
        // Read-only and not disabled, and with the colour changed along with it. The look-up
        // buttons have to be disabled separately, because they write to the row and not through
        // the edit.
        e->setReadOnly(bloqueia);
        e->setColor(bloqueia ? clBtnFace : clWindow);
    }
    for (TDBRadioGroup* r : findChildren<TDBRadioGroup*>())
        if (r->DataField().toUpper() == "TIPO_PESSOA_FAVORECIDO") r->setReadOnly(bloqueia);
    favorecidoBloqueado_ = bloqueia;
}

// Fills empty account columns of a new row from the supplier's record, one query per column. The
// pair holds the row's column and the supplier's column. The caller must have the row in insert or
// edit state.
void TF_Titulo_Pagar_Detalhe_Modalidade::defaultsFornecedor() {
    const QVariant fornecedor = titulo("CODIGO_FORNECEDOR");
    const std::pair<const char*, const char*> campos[] = {{"CODIGO_BANCO_FORNECEDOR", "codigo_banco"},
                                                          {"CONTA_CORRENTE_FORNECEDOR", "conta_corrente_fornecedor"},
                                                          {"DIGITO_CONTA_FORNECEDOR", "digito_conta_corrente"},
                                                          {"CODIGO_AGENCIA_FORNECEDOR", "codigo_agencia"},
                                                          {"DIGITO_AGENCIA_FORNECEDOR", "digito_agencia"}};
    for (const auto& [coluna, origem] : campos) {
        TField* f = MainTable->FieldByName(coluna);
        // A value already in the row wins over the supplier's, so data that came with the title is
        // kept.
        if (!vazio(f->Value())) continue;
        try {
            const QVariant v = BuscaCampo("KARVO_MAT.FORNECEDOR", origem, "CODIGO_FORNECEDOR", {}, fornecedor);
            // A null in the supplier's record is not written, and a failed query costs just its
            // own column.
            if (!v.isNull()) f->setValue(v);
        } catch (const std::exception&) {
            // The next field is tried.
        }
    }
}

// Launch form "45" pays by key and "47" by QR code, so each drops the account and the other one's
// data. Starting from a row with a key and a QR code, "45" keeps the key and "47" keeps the code.
void TF_Titulo_Pagar_Detalhe_Modalidade::limpaContaPix() {
    const QString m = MainTable->FieldByName("MODALIDADE_PAGAMENTO")->AsString();
    // "47" is cleared just on an existing row; while a row is being inserted its data is kept.
    // "45" is cleared in both states.
    if (!(m == "45" || (m == "47" && MainTable->State() == dsEdit))) return;
    QStringList campos{"CODIGO_BANCO_FORNECEDOR",   "BANCO_CREDITO",           "CODIGO_AGENCIA_FORNECEDOR",
                       "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"};
    if (m == "45") campos << "PIX_QRCODE";
    else campos << "TIPO_CHAVE" << "CHAVE_PIX";
    for (const QString& c : campos) MainTable->FieldByName(c)->Clear();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::FormShow(QObject* Sender) {
    // 1. The row set of the title editor.
    FirstTabField = DBEdit2;
    // The title editor's row set replaces the form's own when it was given. Everything below reads
    // MainTable, so this has to come first.
    if (Linhas) MainTable = Linhas;
    // One assignment connects the bound controls of all pages, since they were built on this
    // source.
    DS_Modalidade->setDataSet(MainTable);
    B_Novo->setEnabled(utiliza_devolucao == 0);
    Novo1->setEnabled(utiliza_devolucao == 0);
    // Each showing locks from its own title only.
    bloqueiaNota(false);
    bloqueiaFavorecido(false);
    // Puts the amount back to an editable state, in case an earlier showing left it read-only.
    DBEdit1->setReadOnly(false);
    DBEdit1->setColor(clWindow);
    // 2. The paying bank's layout.
    if (MainTable->State() == dsEdit) leiaute_pagfor = MainTable->FieldByName("LEIAUTE_PAGFOR")->AsString();
    // 3. The bank page.
    if (auto* p = findChild<QWidget*>("pnlPagadorItau")) p->setVisible(false);
    // Runs before the inherited FormShow, so the right page is in place by then, and after the
    // layout was read, since the layout decides between the two Bradesco pages.
    MostraTabBanco();
    TF_DetailGrid2::FormShow(Sender);
    Q_Grid->Close();
    // 4. The favoured bank's name.
    const QString m = MainTable->FieldByName("MODALIDADE_PAGAMENTO")->AsString();
    // PIX rows have no account to name. The edit mirrors CODIGO_BANCO_FORNECEDOR whatever page is
    // shown, so its text tells whether the row has a bank; its name is not in the exit routine's
    // lists, so the look-up gives no message.
    if (m != "45" && m != "47" && !findChild<TDBEdit*>("DBEdit19")->Text().trimmed().isEmpty())
        BancoFornecedorExit(findChild<TDBEdit*>("DBEdit19"));
    // 5. The bar-code inputs start empty, read as bar codes.
    for (const pm::ControlesBoleto& c : pm::TodosControlesBoleto()) {
        // Pages laid out from the database keep what they have here.
        if (auto* e = findChild<TEdit*>(QLatin1String(c.entrada)); e && !pm::ControlesDoBanco(c.banco)) e->setText({});
        // Index 0 means bar code. Sicoob (756) is reset as well, although it is one of the
        // database-driven pages.
        if (auto* r = findChild<TRadioGroup*>(QLatin1String(c.leiaute)); r && (!pm::ControlesDoBanco(c.banco) || c.banco == 756))
            r->setItemIndex(0);
    }
    // The three banks have an entry in kContas, so the pointer needs no test.
    for (int banco : {33, 237, 756})
        if (auto* r = findChild<TRadioGroup*>(QLatin1String(pm::ControlesContasDoBanco(banco)->leiaute)))
            r->setItemIndex(0);
    // 6. The Bradesco Pag-For and HSBC pages.
    aplica(pm::PreparaPaginaNaExibicao(estadoDe(MainTable, leiaute_pagfor, Titulo)));
    // 7. The launch form's display.
    if (auto* t = findChild<TTabSheet*>("TabPix")) t->setTabVisible(false);
    // The two calls are repeated although MostraTabBanco has refreshed once, because the steps
    // since then have reset inputs and hidden the PIX tab.
    AjustaModalidadeBB();
    AtualizaTelaModalidade();
    // 8. A new row takes the supplier's account where it has none.
    if (MainTable->State() == dsInsert) defaultsFornecedor();
    // 9. PIX rows are paid by key or code, not to an account.
    if (editando()) limpaContaPix();
    // 10. The reader.
    AbreLeitorCodigoBarras();
    // 11-12. Locks of this title.
    bloqueiaNota(v_nota_entrada_fechado);
    // The locks come last because the refreshes above enable, disable and open controls themselves
    // and would undo them. A title without a favoured party gives 0, which leaves the fields open.
    bloqueiaFavorecido(titulo("CODIGO_FAVORECIDO").toInt() > 0);
    // The supplier's bank the row opens with.
    NovoCodBanco = MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->Value();
    mostraNomesBancoBoleto();
}

// Opens the serial bar-code reader set up for this workstation. A failure shows a message but does
// not stop the form, which can be used by typing the codes.
void TF_Titulo_Pagar_Detalhe_Modalidade::AbreLeitorCodigoBarras() {
    try {
        // A port still open from an earlier showing is closed first, as it has to be reopened with
        // the settings read below.
        if (ComPortLeitor->Conectada()) ComPortLeitor->Fecha();
        Q_ParametroPerifericos->Close();
        Q_ParametroPerifericos->ParamByName("CODIGO_EMPRESA")->setValue(EmpresaAtual());
        // The station name is made upper case, so the parameter row must hold it in upper case to
        // be found.
        Q_ParametroPerifericos->ParamByName("ESTACAO")->setValue(NomeEstacao().toUpper());
        Q_ParametroPerifericos->Open();
        // No row means this station has no reader, which is not an error: the lamps are brought up
        // to date and no message is shown.
        if (Q_ParametroPerifericos->IsEmpty()) {
            AtualizaLampadas();
            return;
        }
        // Starts from the port's present settings, so a speed, data length or flow control that is
        // not accepted below keeps its current value.
        serial::Configuracao c = ComPortLeitor->Atual();
        c.porta = Q_ParametroPerifericos->FieldByName("PORTA_LEITOR")->AsString();
        const int baud = Q_ParametroPerifericos->FieldByName("BITS_SEGUNDOS_LEITOR")->AsInteger();
        // Just these speeds are taken over. A parameter of 115200, or an empty one, which reads as
        // 0, leaves the speed as it was.
        if (baud == 2400 || baud == 4800 || baud == 9600 || baud == 14400 || baud == 19200 || baud == 38400)
            c.velocidade = baud;
        const int dados = Q_ParametroPerifericos->FieldByName("BITS_DADOS_LEITOR")->AsInteger();
        if (dados >= 5 && dados <= 8) c.bitsDados = dados;
        const double parada = Q_ParametroPerifericos->FieldByName("BITS_PARADA_LEITOR")->AsFloat();
        // 1 and 1.5 have exact binary forms, so comparing with == works. Other values, including
        // an empty parameter, give 2 stop bits.
        c.bitsParada = parada == 1 ? 1 : parada == 1.5 ? 1.5 : 2;
        const QString paridade = Q_ParametroPerifericos->FieldByName("PARIDADE_LEITOR")->AsString();
        // The parameters hold the Portuguese texts as shown to the user, so the comparison is by
        // exact text, accent included. Text that matches none of the four, or is empty, gives
        // space parity.
        c.paridade = paridade == "Nenhum"                       ? serial::Paridade::Nenhuma
                     : paridade == "Par"                        ? serial::Paridade::Par
                     : paridade == QString::fromUtf8("Ímpar")   ? serial::Paridade::Impar
                     : paridade == "Marca"                      ? serial::Paridade::Marca
                                                                : serial::Paridade::Espaco;
        const QString fluxo = Q_ParametroPerifericos->FieldByName("CONTROLE_FLUXO_LEITOR")->AsString();
        if (fluxo == "Nenhum") c.fluxo = serial::Fluxo::Nenhum;
        else if (fluxo == "Hardware") c.fluxo = serial::Fluxo::Hardware;
        else if (fluxo == "Software") c.fluxo = serial::Fluxo::Software;
        c.fim = "\r\n";
        const bool aberta = ComPortLeitor->Abre(c);
        AtualizaLampadas();
        // Turns a refused opening into an exception, so that it ends in the same message as a
        // failing query.
        if (!aberta) throw std::runtime_error(ComPortLeitor->Erro().toStdString());
    } catch (const std::exception&) {
        // Repeated here because an exception raised before the update above would leave the lamps
        // showing the old state.
        AtualizaLampadas();
        MessageDlg(QString::fromUtf8("Problemas ao abrir conexão com o leitor de CodBar!\rVerifique as suas "
                                     "configurações no cadastro de parâmetros ou no botão \"Leitor\" desta Tela!"),
                   mtError, mbOK);
    }
}

// Finds the name of the favoured bank, in three ways chosen by the edit that was left. Banrisul,
// Safra and Sofisa insist on a known bank, the pattern pages mostly just show the name, and the
// rest, including a null sender, use a quiet look-up. Renaming one of these edits moves it to the
// third way.
void TF_Titulo_Pagar_Detalhe_Modalidade::BancoFornecedorExit(QObject* Sender) {
    if (!MainTable || !MainTable->Active()) return;
    const QString campo = Sender ? Sender->objectName() : QString();
    auto* edit = qobject_cast<TDBEdit*>(Sender);
    const QVariant banco = MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->Value();
    // Banrisul, Safra and Sofisa: an unknown bank keeps the focus.
    if (campo == "edtBanrisulBancoFornecedor" || campo == "edtSafraBancoFornecedor" || campo == "edtSofisaBancoFornecedor") {
        // An empty edit may be left without a message, and the bank's name stays as it is.
        if (!edit || edit->Text().trimmed().isEmpty()) return;
        const QVariant nome = pm::NomeBancoFavorecido(sessao(), banco);
        if (nome.isNull()) {
            MessageDlg(QString::fromUtf8("Banco do Fornecedor não Localizado! Por favor, verifique!"), mtError, mbOK);
            if (editando()) MainTable->FieldByName("BANCO_CREDITO")->Clear();
            if (edit->isVisible()) edit->setFocus();
            // The abort ends the whole event, so whatever would have followed leaving the field
            // does not run, and the focus set above stays on the edit.
            Abort();
        }
        if (editando()) MainTable->FieldByName("BANCO_CREDITO")->setValue(nome);
        return;
    }
    static const QStringList credito{"dbeCodBancoForn",     "dbeCodBancoFornReal",      "dbeCodBancoFornUnb",
                                     "dbeCodBancoFornCtb",  "dbeCodBancoFornItau",      "dbeCodBancoFornSantander",
                                     "dbeCodBancoFornBradesco"};
    if (credito.contains(campo)) {
        if (vazio(banco)) {
            // Emptying the bank also empties its name, except on the Banco do Brasil page.
            if (campo != "dbeCodBancoForn" && editando()) MainTable->FieldByName("BANCO_CREDITO")->Clear();
            return;
        }
        const QVariant nome = pm::NomeBancoFavorecido(sessao(), banco);
        if (editando()) {
            // For an unknown bank the name is null and is written as such, which removes the name
            // of the bank typed before.
            MainTable->FieldByName("BANCO_CREDITO")->setValue(nome);
            // On the Banco do Brasil page, a favoured account at bank 1 is at the paying bank
            // itself, and the clearing code is removed.
            if (campo == "dbeCodBancoForn" && banco.toInt() == 1) MainTable->FieldByName("CODIGO_COMPENSACAO")->Clear();
        }
        // Of the pattern pages just Bradesco reports an unknown bank. It asks for the focus but
        // does not abort, unlike the strict pages above.
        if (campo == "dbeCodBancoFornBradesco" && nome.isNull()) {
            MessageDlg(QString::fromUtf8("Banco não encontrado. Verifique!"), mtError, mbOK);
            if (edit && edit->isVisible()) edit->setFocus();
        }
        return;
    }
    try {
        if (vazio(banco)) return;
        const QVariant nome = BuscaCampo("KARVO_FIN.BANCO", "NOME", "CODIGO_BANCO", {}, banco);
        if (editando()) valores({{"BANCO_CREDITO", nome}});
    } catch (const std::exception&) {
        // The name is only shown.
    }
}

// Writing the field from the search does not raise the edit's exit event, so the name is refreshed
// by calling the routine directly. A cancelled search leaves both as they were.
void TF_Titulo_Pagar_Detalhe_Modalidade::BuscaBancoFornecedor(TDBEdit* e) {
    if (EscolheBancoFornecedor(e)) BancoFornecedorExit(e);
}

// Returns true when a bank was chosen and written, so the caller knows whether there is anything
// to refresh. It does not touch the bank's name.
bool TF_Titulo_Pagar_Detalhe_Modalidade::EscolheBancoFornecedor(TDBEdit* e) {
    if (e->isVisible()) e->setFocus();
    F_PesquisaGlobal->Query->SQL().setText(
        QString::fromUtf8("SELECT NOME \"Nome\", CODIGO_BANCO \"Código\" FROM KARVO_FIN.BANCO "
                          "WHERE UPPER(NOME) LIKE UPPER(:WordSearch) ORDER BY NOME"));
    // The name comes first in the list for the user, but the value wanted is the code in column 2.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant v = F_PesquisaGlobal->Open();
    if (v.isNull() || !editando()) return false;
    MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->setValue(v);
    return true;
}

// Accepts the paying bank: it settles the favoured bank, reads the paying bank's name and layout,
// and then shows the page. An unknown bank aborts before the page is shown. The layout has to be
// set before MostraTabBanco, which uses it to choose the page.
void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit2Exit(QObject*) {
    if (!MainTable || !MainTable->Active()) return;
    TField* banco = MainTable->FieldByName("CODIGO_BANCO_MODALIDADE");
    // Both blank and zero mean that no bank was given; the checks are skipped and just the page
    // display is refreshed.
    if (!vazio(banco->Value()) && banco->AsInteger() != 0) {
        hostdb::Session& s = sessao();
        if (editando()) {
            // 2. The favoured bank: the row's, the supplier's, the supplier entity's first active account.
            const QVariant favorecido =
                pm::BancoFornecedorDoTitulo(s, MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value(),
                                            MainTable->FieldByName("ID_TITULO_PAGAR_MODALIDADE")->Value());
            if (!favorecido.isNull()) {
                TField* f = MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR");
                const bool livre = !favorecidoBloqueado_;
                // In edit state the bank found replaces the row's; while inserting it fills just
                // an empty one. A locked favoured party is left alone in both cases.
                if (livre && (MainTable->State() == dsEdit || vazio(f->Value()))) f->setValue(favorecido);
                // Reads the field again after the possible write, so the name belongs to the bank
                // the row now has, whether it was replaced or kept.
                MainTable->FieldByName("BANCO_CREDITO")
                    ->setValue(s.scalar("SELECT NOME FROM KARVO_FIN.BANCO WHERE CODIGO_BANCO = :B",
                                        {{"B", f->Value()}}));
            }
        }
        // 3-4. The paying bank among those enabled for electronic payment.
        auto b = s.prepare("SELECT NOME, LEIAUTE_PAGFOR FROM KARVO_FIN.BANCO "
                           " WHERE CODIGO_BANCO = :B AND REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL");
        b->bind("B", banco->Value());
        b->execute();
        QVariant nome, leiaute;
        // If the bank does not exist or is not enabled for electronic payment, both values stay
        // null and the layout test below refuses it.
        if (b->next()) {
            nome = b->value(0);
            leiaute = b->value(1);
        }
        // Releases the statement before the row is written and before a message box can keep it
        // open while waiting for the user.
        b.reset();
        if (editando()) MainTable->FieldByName("BANCO_MODALIDADE")->setValue(nome);
        leiaute_pagfor = leiaute.toString();
        // A bank that exists but has no layout is refused with the same message, since no page
        // could be chosen for it.
        if (leiaute_pagfor.trimmed().isEmpty()) {
            MessageDlg(QString::fromUtf8("Banco não Localizado! Por favor, verifique!"), mtError, mbOK);
            // Hides the page of the previous bank, which would otherwise stay open under a bank
            // code it does not belong to.
            for (int i = 0; i < PageControl1->PageCount(); ++i) PageControl1->Pages(i)->setTabVisible(false);
            if (DBEdit2->isVisible()) DBEdit2->setFocus();
            // Stops before MostraTabBanco, so the pages just hidden stay hidden until a valid bank
            // is entered.
            Abort();
        }
    }
    MostraTabBanco();
}

// The list is limited by the same electronic-payment condition that DBEdit2Exit tests, so a bank
// chosen here can fail there just for lack of a layout.
void TF_Titulo_Pagar_Detalhe_Modalidade::SpeedButton6Click(QObject*) {
    if (DBEdit2->isVisible()) DBEdit2->setFocus();
    F_PesquisaGlobal->Query->SQL().setText(
        QString::fromUtf8("SELECT NOME \"Nome\", CODIGO_BANCO \"Código\" FROM KARVO_FIN.BANCO "
                          "WHERE REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL AND UPPER(NOME) LIKE UPPER(:WordSearch) "
                          "ORDER BY NOME"));
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant v = F_PesquisaGlobal->Open();
    if (v.isNull() || !editando()) return;
    MainTable->FieldByName("CODIGO_BANCO_MODALIDADE")->setValue(v);
    // Setting the field does not run the edit's exit check, so it is called here to load the
    // layout and show the page.
    DBEdit2Exit(DBEdit2);
}

// Two ways to save: the inherited one, and a direct one when utiliza_devolucao is 1, which posts,
// applies and closes by itself. The PIX key is tested before both when the launch form is "45".
void TF_Titulo_Pagar_Detalhe_Modalidade::B_GravaClick(QObject* Sender) {
    // The key of a PIX transfer is tested as the Bradesco CNAB 240 page shows it,
    // also when it was typed and never left.
    auto* chave = findChild<TDBMemo*>("DBM_chave_pix");
    if (MainTable && MainTable->Active() && MainTable->FieldByName("MODALIDADE_PAGAMENTO")->AsString() == "45" &&
        !TestaChavePix(chave))
        Abort();
    if (utiliza_devolucao != 1) {
        TF_DetailGrid2::B_GravaClick(Sender);
        return;
    }
    ExecutaOnExit();
    if (!TestaChavePix(chave)) Abort();
    try {
        // With cached updates these are three steps: Post puts the row in the cache, ApplyUpdates
        // sends it to the database and CommitUpdates clears the cache. Swapping them would leave
        // the row unsent or the cache uncleared.
        MainTable->Post();
        MainTable->ApplyUpdates();
        MainTable->CommitUpdates();
    } catch (...) {
        // Browse state with pending updates means that Post passed and a later step failed, so the
        // cached change is dropped. If Post itself failed, the row is still being edited and this
        // is skipped.
        if (MainTable->State() == dsBrowse && MainTable->UpdatesPending()) {
            MainTable->CancelUpdates();
        }
        // Returns to edit state so the form stays usable, and the rethrow lets the error be shown.
        // Close is then not reached.
        if (!editando()) MainTable->Edit();
        throw;
    }
    Close();
}

// Checks the PIX rules for Banrisul (41) before the inherited save; other banks go straight to it.
// A refusal aborts, so nothing is written.
void TF_Titulo_Pagar_Detalhe_Modalidade::Grava() {
    if (MainTable && MainTable->FieldByName("CODIGO_BANCO_MODALIDADE")->AsInteger() == 41) {
        const QString m = MainTable->FieldByName("MODALIDADE_PAGAMENTO")->AsString();
        const QString legenda = QString::fromUtf8(".:: Opção Não Disponível ::.");
        // Does not return to its caller, because Abort leaves the method. The checks below count
        // on this and need no else branches.
        auto recusa = [&](const char* texto) {
            Application.MessageBox(QString::fromUtf8(texto), legenda, MB_ICONINFORMATION | MB_OK);
            Abort();
        };
        // Clearing code "009" is accepted just with launch form "45"; with another form, say "01",
        // the save is refused.
        if (MainTable->FieldByName("CODIGO_COMPENSACAO")->AsString() == "009" && m != "45")
            recusa("Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\"");
        if (m == "45") {
            const QString tipo = MainTable->FieldByName("TIPO_CHAVE")->AsString();
            // The type is tested before the key, because whether a key is required depends on the
            // type.
            if (tipo.isEmpty())
                recusa("Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo \"Tipo PIX\" "
                       "prenchido! Por favor verifique");
            // Type "05" needs no key; on the Bradesco and Itaú pages that value is labelled "Dados
            // Bancários". A key made of blanks counts as missing.
            if (tipo != "05" && MainTable->FieldByName("CHAVE_PIX")->AsString().trimmed().isEmpty())
                recusa("Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo \"CHAVE "
                       "PIX\" prenchido! Por favor verifique");
        }
    }
    TF_DetailGrid2::Grava();
}

// Reloads the four lists for the row's bank. A query takes a new parameter value when it is
// opened, hence the close, set and open for each.
void TF_Titulo_Pagar_Detalhe_Modalidade::AbreListasBancoModalidade() {
    const QVariant banco = MainTable->FieldByName("CODIGO_BANCO_MODALIDADE")->Value();
    for (TQuery* q : {Q_ModalidadePagFor, Q_FinalidadeDocPagto, Q_CompTipoServicoPagto, Q_FinalidadeTedPagto}) {
        q->Close();
        q->ParamByName("codigo_banco")->setValue(banco);
        q->Open();
    }
}

// Carries out the choice of a launch form. EscolheLancamento decides from a snapshot of the row,
// and the result is worked off in order: Santander's bank, notices with a caption, the display and
// values, notices without a caption, and last the refreshes that read the changed row.
void TF_Titulo_Pagar_Detalhe_Modalidade::EscolheFormaLancamento(pm::ListaLancamento lista, int item) {
    if (!MainTable || !MainTable->Active()) return;
    pm::EstadoLancamento e;
    e.inserindo = MainTable->State() == dsInsert;
    e.editando = editando();
    e.pagamentoFgts = MainTable->FieldByName("PAGAMENTO_FGTS")->AsInteger();
    e.bancoFornecedor = MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->Value();
    // Tells the rule whether the title has a Pag-For note; blanks do not count as one.
    e.observacaoPagFor = !vazio(titulo("OBSERVACAO_PAGFOR"));
    const pm::Lancamento r = pm::EscolheLancamento(lista, item, e);
    // The bank is tested as well, so the refresh does not touch a row whose paying bank is not
    // Santander.
    if (r.refrescaBancoSantander && MainTable->FieldByName("CODIGO_BANCO_MODALIDADE")->AsInteger() == 33)
        refrescaBancoSantander();
    for (const pm::AvisoLancamento& a : r.avisos) {
        // Notices with a caption are shown before the changes are applied, the others after them,
        // so the list is walked twice with opposite tests.
        if (a.legenda.isEmpty()) continue;
        Application.MessageBox(a.texto, a.legenda, MB_ICONINFORMATION | MB_OK);
    }
    aplica(r.x);
    for (const pm::AvisoLancamento& a : r.avisos)
        if (a.legenda.isEmpty()) MessageDlg(a.texto, mtWarning, mbOK);
    // Comes after aplica, because both refreshes read the launch form from the row. The Banco do
    // Brasil adjustment goes first, so the general refresh sees what it wrote.
    if (r.ajustaBB) AjustaModalidadeBB();
    if (r.atualizaTela) AtualizaTelaModalidade();
}

// Serves the launch-form lists that look their items up in a query. The shown text is stored as
// the description, which estadoDe later reads as textoLancamento, so it must be written before the
// refresh.
void TF_Titulo_Pagar_Detalhe_Modalidade::FormaLancamentoBancoChange(QObject* Sender) {
    auto* c = qobject_cast<TDBLookupComboBox*>(Sender);
    if (c && editando()) MainTable->FieldByName("DESCRICAO_MODALIDADE")->setValue(c->Text());
    AtualizaTelaModalidade();
}

// Replaces the favoured bank with the one found for the title, even if the row already has one,
// and sets the name to match. If no bank is found the row stays as it is, so code and name still
// agree.
void TF_Titulo_Pagar_Detalhe_Modalidade::refrescaBancoSantander() {
    if (!editando()) return;
    const QVariant banco = pm::BancoFornecedorDoTitulo(sessao(), MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value(),
                                                       MainTable->FieldByName("ID_TITULO_PAGAR_MODALIDADE")->Value());
    if (banco.isNull()) return;
    MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->setValue(banco);
    MainTable->FieldByName("BANCO_CREDITO")->setValue(BuscaCampo("KARVO_FIN.BANCO", "NOME", "CODIGO_BANCO", {}, banco));
}

// Fills the PIX key and its type from the supplier's record where the row has none. Both columns
// have the same name in the row and in the supplier's table, so one name serves for both. aplica
// tests the edit state before calling; an error in the query is passed on to the caller.
void TF_Titulo_Pagar_Detalhe_Modalidade::pixFornecedor() {
    const QVariant fornecedor = titulo("CODIGO_FORNECEDOR");
    for (const char* c : {"CHAVE_PIX", "TIPO_CHAVE"}) {
        TField* f = MainTable->FieldByName(c);
        // Key and type are tested separately, so one that is already filled is kept while the
        // other is fetched.
        if (!vazio(f->Value())) continue;
        const QVariant v = BuscaCampo("KARVO_MAT.FORNECEDOR", c, "CODIGO_FORNECEDOR", {}, fornecedor);
        if (!vazio(v)) f->setValue(v);
    }
}

