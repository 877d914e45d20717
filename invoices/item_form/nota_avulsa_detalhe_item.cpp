/*
 * Builds and drives the form that edits one item of a manual note. The constructor makes each
 * control by name and binds it to an item column in ligacoes_; the rules, the values and the state
 * of each field sit in the engine object item_. Leaving an edit takes its text into the item, runs
 * the engine's rule for that field and calls reflete(), which copies values, colours, captions and
 * page visibility back to the screen. While reflete() runs, refletindo_ makes the handlers ignore
 * the changes it causes itself. Abre() must load an item before FormShow() takes the snapshot
 * mostrado_, against which closing looks for unsaved changes. Export links and assets are separate
 * queries, reopened by the item's key.
 */
#include "invoices/item_form/nota_avulsa_detalhe_item.h"

#include "framework/forms/grid_columns.h"
#include "framework/search/pesquisa_global.h"
#include "framework/search/pesquisa_global5.h"
#include "invoices/export_links/nota_avulsa_detalhe_item_exportacao.h"
#include "invoices/item/item_exportacao.h"

#include <data/data.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QSizePolicy>
#include <QVBoxLayout>

#include <cmath>

// The destructor resets this pointer when it still refers to the form being destroyed, so it does
// not dangle afterwards.
TF_Nota_Avulsa_Detalhe_Item* F_Nota_Avulsa_Detalhe_Item = nullptr;

namespace {

using invoices::CorCampo;

// BordaInativa leaves the switch and shares the final return with any value outside the
// enumeration, so an unexpected state shows as inactive.
QColor cor(CorCampo c) {
    switch (c) {
    case CorCampo::Janela: return clWindow;
    case CorCampo::Menu: return clMenu;
    case CorCampo::BordaInativa: break;
    }
    return QColor(244, 247, 252);  // the inactive border
}

// Amounts and rates with their decimals; codes and keys as they are.
QString texto(const QVariant& v, const QString& coluna) {
    // Null shows as an empty edit, and valor() reads an empty edit back as null, so an empty field
    // left untouched stays null in the item.
    if (v.isNull()) return {};
    // Integers in columns with these prefixes are identifiers and must not get grouping or
    // decimals: 1234 in CODIGO_MATERIAL shows as "1234", while 1234 in a plain numeric column
    // shows as "1.234,00". A new key column with another prefix needs an entry here.
    static const QStringList chaves = {"CODIGO_", "SEQUENCIAL_", "ID_", "SITUACAO_", "MODALIDADE_", "FORMATO_"};
    bool codigo = false;
    for (const QString& c : chaves) codigo = codigo || coluna.startsWith(c);
    const int t = v.typeId();
    const bool numero = t == QMetaType::Double || t == QMetaType::Float ||
                        (!codigo && (t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::UInt ||
                                     t == QMetaType::ULongLong));
    // A code held as a double also skips the formatting and goes through toString(). valor()
    // returns doubles for numeric columns, so a typed code 1234 comes back as 1234.0 and still
    // shows as "1234".
    if (numero && !codigo) {
        const double d = v.toDouble();
        // Traced with 1234.5: the four-decimal text is "1.234,5000", and zeros are cut while more
        // than two digits follow the comma, which ends at "1.234,50". 0.1234 keeps all four
        // decimals and 7 shows as "7,00".
        const QLocale br(QLocale::Portuguese, QLocale::Brazil);
        // Up to four decimals, none of them trailing zeros beyond two.
        QString s = br.toString(d, 'f', 4);
        while (s.endsWith('0') && s.indexOf(',') >= 0 && s.size() - s.indexOf(',') > 3) s.chop(1);
        return s;
    }
    return v.toString();
}

// What was typed, as the column holds it: a number only for a numeric column
// (a text column keeps "01" and "92011" as typed); a column the table does
// not know goes by the value it held.
QVariant valor(const QString& s, const QVariant& antigo, hostdb::ColumnType tipo) {
    const QString t = s.trimmed();
    // Clearing an edit stores null, not zero or an empty string.
    if (t.isEmpty()) return QVariant();
    if (tipo == hostdb::ColumnType::Text) return t;
    bool ok = false;
    // Reads the format texto() writes, so "1.234,50" gives 1234.5. The result is a double for
    // integer columns too.
    const double d = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(t, &ok);
    const bool numerica = tipo == hostdb::ColumnType::Integer || tipo == hostdb::ColumnType::Float;
    // Text that is no number is returned trimmed even for a numeric column, which leaves it to the
    // engine's checks. For a column of unknown type a former string value keeps the input as text;
    // a former null or number lets it become a number.
    if (ok && (numerica || antigo.typeId() != QMetaType::QString)) return d;
    return t;
}


// Each page made here gets a QFormLayout, which formulario() and campo() count on. The object name
// is the key under which the engine's map shows or hides the page, and handlers compare it too, so
// renaming a page means changing those places as well.
TTabSheet* pagina(TPageControl* pc, const char* nome, const QString& legenda) {
    auto* p = new TTabSheet(pc, legenda);
    p->setObjectName(QString::fromLatin1(nome));
    new QFormLayout(p);
    return p;
}

TPageControl* subPaginas(QWidget* pai, const char* nome) {
    auto* pc = new TPageControl(pai);
    pc->setObjectName(QString::fromLatin1(nome));
    return pc;
}

// The cast is unchecked: the widget must already have a QFormLayout. Pages laid out as a vertical
// box, such as tsImpostos, must not be passed; their fields go into an inner widget that has a
// form layout.
QFormLayout* formulario(QWidget* p) { return static_cast<QFormLayout*>(p->layout()); }

// The ICMS and ICMS ST modality: 1 from the guideline price, 3 not.
const QStringList kModalidades = {QStringLiteral("Pauta"), QStringLiteral("Valor da Operação")};

}  // namespace

// item_ is created in the initializer list because the body already needs it: botao() asks the
// engine for each button's look-up while the form is being built. The controls are made without
// data, which reflete() writes later.
TF_Nota_Avulsa_Detalhe_Item::TF_Nota_Avulsa_Detalhe_Item(QWidget* owner, hostdb::Session& session)
    : TForm(owner), item_(std::make_unique<invoices::ItemNotaAvulsa>(session)), sessao_(session) {
    setName(QStringLiteral("F_Nota_Avulsa_Detalhe_Item"));
    setCaption(QStringLiteral("Detalhes Serviços"));
    resize(860, 640);
    auto* raiz = new QVBoxLayout(this);

    // Identity and values.
    auto* topo = new QWidget(this);
    auto* grade = new QFormLayout(topo);
    auto* tipo = new TRadioGroup(topo);
    tipo->setObjectName(QStringLiteral("rgTipo"));
    tipo->setItems({QStringLiteral("Produto"), QStringLiteral("Serviço")});
    tipo->setColumns(2);
    // The guard keeps the index that reflete() sets from being taken for the user's choice, which
    // would run the engine's type change again.
    tipo->OnClick = [this, tipo](QObject*) {
        if (refletindo_) return;
        item_->TipoClick(tipo->ItemIndex() == 1 ? QStringLiteral("S") : QStringLiteral("P"));
        reflete();
    };
    grade->addRow(QStringLiteral("Tipo"), tipo);
    auto* rotulo = new TLabel(topo, QStringLiteral("Produto"));
    rotulo->setObjectName(QStringLiteral("lblCodigo"));
    auto* linhaCodigo = new QWidget(topo);
    auto* hc = new QHBoxLayout(linhaCodigo);
    hc->setContentsMargins(0, 0, 0, 0);
    // The binding names CODIGO_PRODUTO, but sai() and reflete() turn it into CODIGO_MATERIAL while
    // TIPO is "S". One edit therefore serves both types, and a change to the binding must be made
    // in both methods.
    hc->addWidget(edit(linhaCodigo, "DBEdit9", "CODIGO_PRODUTO"));
    linhaCodigo->findChild<QWidget*>(QStringLiteral("DBEdit9"))->setMaximumWidth(120);
    hc->addWidget(botao(linhaCodigo, "btnProduto"));
    hc->addWidget(edit(linhaCodigo, "DBEditDescricao", "DESCRICAO"), 3);
    grade->addRow(rotulo, linhaCodigo);
    campo(topo, QStringLiteral("Unidade"), "CODIGO_UNIDADE_MEDIDA", "CODIGO_UNIDADE_MEDIDA", false, nullptr,
          "UNIDADE_MEDIDA");
    auto* linhaNcm = new QWidget(topo);
    auto* hn = new QHBoxLayout(linhaNcm);
    hn->setContentsMargins(0, 0, 0, 0);
    hn->addWidget(edit(linhaNcm, "DBEditNCM", "CODIGO_NCM", true));
    hn->addWidget(new TLabel(linhaNcm, QStringLiteral("Almoxarifado")));
    hn->addWidget(edit(linhaNcm, "edtAlmoxarifado", "CODIGO_ALMOXARIFADO"));
    for (const char* n : {"DBEditNCM", "edtAlmoxarifado"})
        linhaNcm->findChild<QWidget*>(QString::fromLatin1(n))->setMaximumWidth(120);
    hn->addWidget(botao(linhaNcm, "btnAlmoxarifadoEstoque"));
    hn->addWidget(edit(linhaNcm, "DBEditDescricaoAlmoxarifado", "DESCRICAO_ALMOXARIFADO", true), 2);
    grade->addRow(QStringLiteral("NCM"), linhaNcm);
    auto* valores = new QWidget(topo);
    auto* linhaValores = new QHBoxLayout(valores);
    linhaValores->setContentsMargins(0, 0, 0, 0);
    for (auto [nome, coluna, legenda] :
         {std::tuple{"DBEdit2", "QUANTIDADE", "Quantidade"}, std::tuple{"DBEdit7", "PESO", "Peso"},
          std::tuple{"DBEdit3", "VALOR_UNITARIO", "Valor Unitário"}, std::tuple{"VALOR_TOTAL", "VALOR_TOTAL", "Valor Total"}}) {
        linhaValores->addWidget(new TLabel(valores, QString::fromUtf8(legenda)));
        linhaValores->addWidget(edit(valores, nome, coluna));
    }
    grade->addRow(valores);
    auto* descontos = new QWidget(topo);
    auto* linhaDescontos = new QHBoxLayout(descontos);
    linhaDescontos->setContentsMargins(0, 0, 0, 0);
    for (auto [nome, legenda] : {std::pair{"DESCONTO_PERCENTUAL", "Desconto %"}, std::pair{"DESCONTO_VALOR", "Desconto R$"},
                                 std::pair{"DESPESAS_ACESSORIAS", "Despesas Acessórias"},
                                 std::pair{"VALOR_UNITARIO_PAUTA", "Preço Pauta"}}) {
        linhaDescontos->addWidget(new TLabel(descontos, QString::fromUtf8(legenda)));
        // Held as a QByteArray so that == compares the characters; on the plain char pointers it
        // would compare addresses.
        const QByteArray n(nome);
        linhaDescontos->addWidget(edit(descontos, nome, nome, n == "DESPESAS_ACESSORIAS" || n == "VALOR_UNITARIO_PAUTA"));
    }
    grade->addRow(descontos);
    raiz->addWidget(topo);

    // Three pages on this control share the caption "Impostos": ordinary, complement and
    // electronic service note. The engine's map decides which of them have a tab, and
    // paginaImpostos names the one brought to the front.
    paginas_ = subPaginas(this, "PageControl1");

    // The ordinary tax page: its CFOP above the sub-pages.
    auto* impostos = new TTabSheet(paginas_, QStringLiteral("Impostos"));
    impostos->setObjectName(QStringLiteral("tsImpostos"));
    auto* vImpostos = new QVBoxLayout(impostos);
    auto* cfop = new QWidget(impostos);
    // campo() adds its row to the widget's form layout, so the layout must exist before the call.
    // The page itself has a vertical box and could not take the row.
    new QFormLayout(cfop);
    campo(cfop, QStringLiteral("CFOP"), "DBEdit15", "CODIGO_NATUREZA_OPERACAO", false, "btnCFOP",
          "DESCRICAO_NATUREZA_OPERACAO");
    vImpostos->addWidget(cfop);
    subImpostos_ = subPaginas(impostos, "pcImpostos");
    vImpostos->addWidget(subImpostos_, 1);

    QWidget* icms = pagina(subImpostos_, "Tab_ICMS", QStringLiteral("ICMS"));
    campo(icms, QStringLiteral("Situação Tributária"), "DBEdit25", "CODIGO_SITUACAO_TRIBUTARIA", false, "btnSituacaoICMS",
          "DESCRICAO_SITUACAO_TRIBUTARIA");
    {
        // Captions that a monophasic situation changes.
        auto rotulo = [icms](const char* nome, const char* legenda) {
            // These names are looked up by reflete(), which replaces the text with the caption
            // held in the engine's map. The text given here therefore lasts until the first
            // refresh, and a renamed label would stop following the tax situation.
            auto* l = new TLabel(icms, QString::fromUtf8(legenda));
            l->setObjectName(QString::fromLatin1(nome));
            return l;
        };
        auto* linha = new QWidget(icms);
        auto* h = new QHBoxLayout(linha);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(edit(linha, "DBEdit6", "ICMS"));
        h->addWidget(rotulo("lblPercentualICMS", "%"));
        formulario(icms)->addRow(rotulo("lblAliquotaICMS", "Alíquota"), linha);
        campo(icms, QStringLiteral("Redução Base %"), "DBEdit10", "REDUCAO_BASE_ICMS");
        campo(icms, QStringLiteral("ICMS Diferido %"), "DBEdit4icmsdiferido", "ICMS_DIFERIDO");
        formulario(icms)->addRow(QString(),
                                 caixa(icms, "chkLiberadaBaseICMS", "Liberar Base de Cálculo", "BASE_ICMS_MANUAL"));
        formulario(icms)->addRow(rotulo("lblBaseICMS", "Base Cálculo"), edit(icms, "DBEdit51", "BASE_CALCULO_ICMS"));
        // Read-only on this page, while DBEdit20 on the complement page edits the same column.
        formulario(icms)->addRow(rotulo("lblValorICMS", "Valor Imposto"), edit(icms, "DBEdit50", "VALOR_ICMS_NFE", true));
    }
    {
        auto* rot = new TLabel(icms, QStringLiteral("Alíquota Desoneração %"));
        rot->setObjectName(QStringLiteral("lblAliquotaDesoneracao"));
        formulario(icms)->addRow(rot, edit(icms, "DBEditaliqdeson", "ALIQUOTA_DESONERACAO"));
        auto* rotV = new TLabel(icms, QStringLiteral("Valor Desoneração"));
        rotV->setObjectName(QStringLiteral("lblValorDesoneracao"));
        formulario(icms)->addRow(rotV, edit(icms, "DBEditvldeson", "VALOR_DESONERACAO"));
    }
    {
        // The monophasic fuel ICMS, shown for such a product only.
        auto* painel = new TPanel(icms);
        painel->setObjectName(QStringLiteral("Pn_TributacaoMonofasica"));
        auto* f = new QFormLayout(painel);
        for (auto [nome, coluna, legenda] :
             {std::tuple{"BEdt_qBCMonoReten", "QBCMONORETEN", "Qtde. Base Retenção"},
              std::tuple{"BEdt_adRemICMSReten", "ADREMICMSRETEN", "Ad Rem Retenção"},
              std::tuple{"Edt_vICMSMonoReten", "VICMSMONORETEN", "Valor ICMS Retenção"},
              std::tuple{"Edt_qBCMonoRet", "QBCMONORET", "Qtde. Base Retido"},
              std::tuple{"Edt_adRemICMSRet", "ADREMICMSRET", "Ad Rem Retido"},
              std::tuple{"Edt_vICMSMonoRet", "VICMSMONORET", "Valor ICMS Retido"}})
            f->addRow(QString::fromUtf8(legenda), edit(painel, nome, coluna));
        formulario(icms)->addRow(painel);
    }

    QWidget* st = pagina(subImpostos_, "tbICMSST", QStringLiteral("ICMS ST"));
    formulario(st)->addRow(QStringLiteral("Base"), modalidade(st, "cxBaseICMS", "MODALIDADE_ICMS_ST"));
    campo(st, QStringLiteral("Base de Cálculo"), "edtBaseC", "BASE_CALCULO_ICMS_ST");
    campo(st, QStringLiteral("Alíquota %"), "edtAliquotaP", "ALIQUOTA_ICMS_ST");
    campo(st, QStringLiteral("Redução %"), "edtAliquotaR", "REDUCAO_BASE_ICMS_ST");
    campo(st, QStringLiteral("Valor"), "edtValor", "VALOR_ICMS_ST");
    {
        auto* formato = new TComboBox(st);
        formato->setObjectName(QStringLiteral("cxFormato"));
        formato->OnChange = [this, formato](QObject*) {
            if (refletindo_) return;
            // formatosIcmsSt holds pairs of stored value and shown text, in the order in which
            // reflete() fills the box, so the index finds the value. An index outside the list,
            // such as -1 for no choice, stores null.
            const int i = formato->ItemIndex();
            const auto& lista = item_->formatosIcmsSt;
            item_->item.set(QStringLiteral("FORMATO_ICMS_ST_RETIDO"), i >= 0 && i < lista.size() ? lista[i].first : QVariant());
        };
        // Registered by hand because the box is not made by edit(), caixa() or modalidade(), which
        // add their own binding. Without the entry reflete() would neither fill the list nor
        // select the stored format.
        ligacoes_.append({formato, QStringLiteral("FORMATO_ICMS_ST_RETIDO")});
        formulario(st)->addRow(QStringLiteral("ICMS ST Retido"), formato);
    }
    campo(st, QStringLiteral("Base Retido"), "edtBaseCS", "BASE_CALCULO_ICMS_ST_RETIDO");
    campo(st, QStringLiteral("Alíquota Retido %"), "edtAliquotaS", "ALIQUOTA_ICMS_ST_RETIDO");
    campo(st, QStringLiteral("Redução Retido %"), "edtAliquotaRS", "ALIQUOTA_RED_ICMS_ST_RETIDO");
    campo(st, QStringLiteral("Valor Retido"), "edtValorS", "VALOR_ICMS_ST_RETIDO");

    QWidget* ipi = pagina(subImpostos_, "tbIPI", QStringLiteral("IPI"));
    campo(ipi, QStringLiteral("Situação Tributária"), "DBEdit18", "SITUACAO_TRIBUTARIA_IPI", false, "SpeedButton4",
          "DESCRICAO_SITUACAO_IPI");
    campo(ipi, QStringLiteral("Alíquota %"), "DBEdit1", "IPI");
    campo(ipi, QStringLiteral("Base de Cálculo"), "DBEditBaseIPI", "BASE_CALCULO_IPI", true);
    campo(ipi, QStringLiteral("Valor IPI"), "DBEdit13", "IPI_VALOR");

    QWidget* pis = pagina(subImpostos_, "tbPISCOFINS", QStringLiteral("PIS/COFINS"));
    // The ordinary page has one situation edit beside the rates of both taxes, bound to the PIS
    // column, and sai() gives it the exit rule DBEdit43Exit(). The complement page has one
    // situation edit per tax, each with its own exit rule.
    campo(pis, QStringLiteral("Situação Tributária"), "DBEdit43", "SITUACAO_TRIBUTARIA_PIS", false, "SpeedButton7",
          "DESCRICAO_SITUACAO_PIS");
    campo(pis, QStringLiteral("Alíquota PIS %"), "DBEdit44", "ALIQUOTA_PERCENTUAL_PIS");
    formulario(pis)->addRow(QString(), caixa(pis, "chkLiberadaBasePIS", "Liberar Base PIS", "BASE_PIS_MANUAL"));
    campo(pis, QStringLiteral("Base PIS"), "DBEdt_BaseCalculoPIS", "BASE_CALCULO_PIS");
    campo(pis, QStringLiteral("Valor PIS"), "DBEdt_ValorPIS", "VALOR_PIS_NFE");
    campo(pis, QStringLiteral("Alíquota COFINS %"), "DBEdit45", "ALIQUOTA_PERCENTUAL_COFINS");
    formulario(pis)->addRow(QString(), caixa(pis, "chkLiberadaBaseCofins", "Liberar Base COFINS", "BASE_COFINS_MANUAL"));
    campo(pis, QStringLiteral("Base COFINS"), "DBEdt_BaseCalculoCOFINS", "BASE_CALCULO_COFINS");
    campo(pis, QStringLiteral("Valor COFINS"), "DBEdt_ValorCOFINS", "VALOR_COFINS_NFE");

    QWidget* outros = pagina(subImpostos_, "tbOutros", QStringLiteral("Outros Impostos"));
    campo(outros, QStringLiteral("INSS %"), "DBEditINSS", "INSS");
    campo(outros, QStringLiteral("IRRF %"), "DBEditIRRF", "IRRF");

    // The DIFAL fields, alike on both tax pages.
    auto difal = [this](QWidget* p, const char* sufixo, const char* calcular) {
        // The suffix keeps object names distinct between the two tax pages, as focus and state are
        // found by name: "Db_AliqUFTermino" becomes "Db_AliqUFTermino1" and "Db_AliqUFTermino2".
        // Both edits bind to the same column, so each shows what was entered in the other. The
        // temporary byte array lives until the campo() call ends, and edit() copies the name
        // before that.
        auto nome = [sufixo](const char* base) { return QByteArray(base) + sufixo; };
        campo(p, QStringLiteral("Base Calc. UF Término"), nome("Db_BaseCalcUFTermino").constData(),
              "BASE_CALCULO_ICMS_UF_DESTINO");
        campo(p, QStringLiteral("Alíquota UF Término %"), nome("Db_AliqUFTermino").constData(), "ALIQ_ICMS_INTERNA_UF_DESTINO");
        campo(p, QStringLiteral("Alíquota Redução UF Término %"), nome("Db_AliqRedUFTermino").constData(),
              "ALIQ_INT_REDUCAO_DEST_DIFAL");
        campo(p, QStringLiteral("Percentual Partilha %"), nome("Db_PercPartilha").constData(), "PERCENTUAL_ICMS_INTER_PART");
        campo(p, QStringLiteral("Valor ICMS Início"), nome("Db_ValorICMSInicio").constData(), "VALOR_ICMS_INTER_UF_REM");
        campo(p, QStringLiteral("Valor ICMS Término"), nome("Db_ValorICMSTermino").constData(), "VALOR_ICMS_INTER_UF_DESTINO");
        campo(p, QStringLiteral("Percentual Combate Pobreza %"), nome("Db_PercPobreza").constData(),
              "PERCENTUAL_COMBATE_POBREZA");
        campo(p, QStringLiteral("Valor Combate Pobreza"), nome("Db_ValorPobreza").constData(), "VALOR_COMBATE_POBREZA");
        auto* b = new TButton(p);
        b->setObjectName(QString::fromLatin1(calcular));
        b->setText(QStringLiteral("Calcular"));
        b->OnClick = [this](QObject*) { btnCalculoDifalClick(); };
        formulario(p)->addRow(QString(), b);
    };
    difal(pagina(subImpostos_, "TabDIFAL", QStringLiteral("DIFAL")), "1", "btnCalculoDifal1");

    // Export links: the datasets, their grids and their editors' buttons.
    auto* exportacao = pagina(paginas_, "TabSheetExport", QStringLiteral("Exportação"));
    campo(exportacao, QStringLiteral("Drawback"), "DBEditDrawback", "NUMERO_DRAWNBACK");
    // Makes a query with its update statements and data source, all owned by the form; ds is a
    // reference so that the member pointer gets set. Both link queries share the insert and open
    // hooks, because a new link is filled alike on either side. The checks before a post differ
    // and are attached separately below.
    auto conjunto = [this](const char* nome, const char* sql, TDataSource*& ds) {
        auto* q = new TQuery(this);
        q->setObjectName(QString::fromLatin1(nome));
        q->setDatabaseName(QStringLiteral("Data_Base"));
        q->SQL().setText(QString::fromUtf8(sql));
        q->setCachedUpdates(true);
        auto* u = new TUpdateSQL(this);
        u->InsertSQL().setText(QString::fromLatin1(invoices::exportacao::kInsertLink));
        u->ModifySQL().setText(QString::fromLatin1(invoices::exportacao::kModifyLink));
        u->DeleteSQL().setText(QString::fromLatin1(invoices::exportacao::kDeleteLink));
        q->setUpdateObject(u);
        ds = new TDataSource(this);
        ds->setDataSet(q);
        q->AfterInsert = [this](TDataSet* d) { Q_ItemExportacaoAfterInsert(d); };
        q->AfterOpen = [this](TDataSet* d) { Q_ItemExportacaoAfterOpen(d); };
        return q;
    };
    Q_ItemExportacao = conjunto("Q_ItemExportacao", invoices::exportacao::kSqlItemExportacao, DS_ItemExportacao);
    Q_ItemExportacaoSaida =
        conjunto("Q_ItemExportacaoSaida", invoices::exportacao::kSqlItemExportacaoSaida, DS_ItemExportacaoSaida);
    Q_ItemExportacao->BeforePost = [this](TDataSet* d) { Q_ItemExportacaoBeforePost(d); };
    Q_ItemExportacaoSaida->BeforePost = [this](TDataSet* d) { Q_ItemExportacaoSaidaBeforePost(d); };
    {
        auto* pg = subPaginas(exportacao, "pgExportacao");
        pgExportacao_ = pg;
        // The grids are read-only: links are added, changed and deleted through the buttons and
        // the editors they open, so each change passes the editor and the query's hooks.
        auto grade = [this](QWidget* pai, const char* nome, TDataSource* ds, std::span<const fw::GridColumn> colunas) {
            auto* g = new TDBGrid(pai);
            g->setObjectName(QString::fromLatin1(nome));
            g->setDataSource(ds);
            g->setReadOnly(true);
            g->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            fw::addColumns(g, colunas);
            return g;
        };
        auto botoesLink = [this](QWidget* pai, std::initializer_list<std::pair<const char*, const char*>> botoes) {
            auto* linha = new QWidget(pai);
            linha->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            auto* h = new QHBoxLayout(linha);
            h->setContentsMargins(0, 0, 0, 0);
            for (const auto& [nome, dica] : botoes) {
                const QByteArray n(nome);
                // The caption comes from the start of the name: btnInclui gives "+", btnAltera
                // gives "..." and the remaining names, which begin with btnExclui, give "-".
                auto* b = new TSpeedButton(linha, n.endsWith("Inclui") || n.startsWith("btnInclui")   ? QStringLiteral("+")
                                                  : n.startsWith("btnAltera")                           ? QStringLiteral("...")
                                                                                                        : QStringLiteral("-"));
                b->setObjectName(QString::fromLatin1(nome));
                b->setToolButtonStyle(Qt::ToolButtonTextOnly);
                ui::setHint(b, QString::fromUtf8(dica));
                // BotaoExportacao() reads both the action and the side from this name: the prefix
                // tells add, change or delete, and "Remessa" anywhere in it selects the shipment
                // query. Renaming a button can therefore change what it does.
                const QString botao = b->objectName();
                b->OnClick = [this, botao](QObject*) { ui::guarded(this, [&] { BotaoExportacao(botao); }); };
                h->addWidget(b);
            }
            h->addStretch(1);
            return linha;
        };
        TTabSheet* entrada = pagina(pg, "tbNotaEntrada", QStringLiteral("Nota Entrada Referênciada(Exportação Indireta)"));
        const fw::GridColumn colunasEntrada[] = {{"NUMERO_RE", {"Número R.E."}, 120},
                                                 {"NOTA_ENTRADA", {"Nota Entrada"}, 90},
                                                 {"SERIE", {"Série"}, 50},
                                                 {"DATA_ENTRADA", {"Data Entrada"}, 90},
                                                 {"FORNECEDOR", {"Fornecedor"}, 220},
                                                 {"QUANTIDADE", {"Quantidade"}, 90},
                                                 {"QUANTIDADE_EXPORTADA", {"Qtde Exportada"}, 100}};
        formulario(entrada)->addRow(botoesLink(entrada, {{"btnIncluiNotaReferenciada", "Inclui Nota Referenciada"},
                                                         {"btnAlteraNotaExportacao", "Altera Nota Relacionada de exportação"},
                                                         {"btnExcluiNotaExportacao", "Exclui Nota Relacionada de Exportação"}}));
        cxGridExportacaoDBTableView1 = grade(entrada, "cxGridExportacaoDBTableView1", DS_ItemExportacao, colunasEntrada);
        formulario(entrada)->addRow(cxGridExportacaoDBTableView1);
        TTabSheet* remessa = pagina(pg, "tbNotaSaidaRef", QStringLiteral("Nota Saída Referênciada (Remessa Formação Lote)"));
        const fw::GridColumn colunasRemessa[] = {{"NUMERO_RE", {"Número R.E."}, 120},
                                                 {"NOTA_SAIDA", {"Nota Saída"}, 90},
                                                 {"SERIE", {"Série"}, 50},
                                                 {"DATA_EMISSAO", {"Data Emissão"}, 90},
                                                 {"CLIENTE", {"Cliente"}, 220},
                                                 {"QUANTIDADE_LOTE", {"Qtde Lote"}, 90},
                                                 {"QUANTIDADE_EXPORTADA", {"Qtde Exportada"}, 100}};
        formulario(remessa)->addRow(botoesLink(remessa, {{"btnIncluiRemessaLote", "Inclui Nota Referenciada de Remessa"},
                                                         {"btnAlteraRemessaLote", "Altera Nota Relacionada de Remessa"},
                                                         {"btnExcluirRemessaLote", "Exclui Nota Relacionada de Remessa"}}));
        grdNotaSaida = grade(remessa, "grdNotaSaida", DS_ItemExportacaoSaida, colunasRemessa);
        grdNotaSaida->OnDblClick = [this](QObject*) {
            ui::guarded(this, [&] { BotaoExportacao(QStringLiteral("btnAlteraRemessaLote")); });
        };
        formulario(remessa)->addRow(grdNotaSaida);
        pg->OnChange = [this](QObject*) {
            if (!refletindo_) ui::guarded(this, [&] { pgExportacaoChange(); });
        };
        formulario(exportacao)->addRow(pg);
    }
    // The editors come after the queries because each one is given the query it works on.
    exportacaoEntrada = new TF_Nota_Avulsa_Detalhe_item_exportacao(this, session, Q_ItemExportacao);
    exportacaoRemessa = new TF_NotaAvulsaDetalheItemExportacaoRemessa(this, session, Q_ItemExportacaoSaida);

    // Assets.
    auto* patrimonio = new TTabSheet(paginas_, QStringLiteral("Patrimônio"));
    patrimonio->setObjectName(QStringLiteral("tsPatrimonio"));
    subPatrimonio_ = subPaginas(patrimonio, "pcPatrimonio");
    (new QVBoxLayout(patrimonio))->addWidget(subPatrimonio_);
    {
        QWidget* bens = pagina(subPatrimonio_, "tbBens", QStringLiteral("Bens"));
        auto* linha = new QWidget(bens);
        linha->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        auto* h = new QHBoxLayout(linha);
        h->setContentsMargins(0, 0, 0, 0);
        for (auto [nome, legenda] : {std::pair{"B_AdicionaAdiantamento", "&Adicionar"},
                                     std::pair{"B_ExcluiAdiantamento", "&Excluir"}}) {
            auto* b = new TButton(linha);
            b->setObjectName(QString::fromLatin1(nome));
            b->setText(QString::fromUtf8(legenda));
            const QByteArray n(nome);
            b->OnClick = [this, n](QObject*) {
                ui::guarded(this, [&] { n == "B_AdicionaAdiantamento" ? B_AdicionaAdiantamentoClick() : B_ExcluiAdiantamentoClick(); });
            };
            h->addWidget(b);
        }
        h->addStretch();
        formulario(bens)->addRow(linha);
        Q_Bens = new TQuery(this);
        Q_Bens->setObjectName(QStringLiteral("Q_Bens"));
        Q_Bens->setDatabaseName(QStringLiteral("Data_Base"));
        // The parameter's name misleads: it is compared with SEQUENCIAL_ITEM_NOTA_SERVICO, so it
        // must receive the item's key and not the key of an asset link. reabre() does that.
        Q_Bens->SQL().setText(QStringLiteral(
            "SELECT I.ID_ITEM_NOTA_SERVICO_BEM, I.SEQUENCIAL_ITEM_NOTA_SERVICO, I.ID_BEM, B.CODIGO_BEM, B.DESCRICAO"
            "  FROM KARVO_MAT.ITEM_NOTA_SERVICO_BEM I, KARVO_FIS.BEM B"
            " WHERE B.ID_BEM = I.ID_BEM AND I.SEQUENCIAL_ITEM_NOTA_SERVICO = :ID_ITEM_NOTA_SERVICO_BEM"
            " ORDER BY I.ID_ITEM_NOTA_SERVICO_BEM"));
        DS_Bens = new TDataSource(this);
        DS_Bens->setDataSet(Q_Bens);
        grdAdiantamentoDBTableView1 = new TDBGrid(bens);
        grdAdiantamentoDBTableView1->setObjectName(QStringLiteral("grdAdiantamentoDBTableView1"));
        grdAdiantamentoDBTableView1->setDataSource(DS_Bens);
        grdAdiantamentoDBTableView1->setReadOnly(true);
        const fw::GridColumn colunasBens[] = {{"CODIGO_BEM", {"Código"}, 100}, {"DESCRICAO", {"Descrição"}, 360}};
        fw::addColumns(grdAdiantamentoDBTableView1, colunasBens);
        formulario(bens)->addRow(grdAdiantamentoDBTableView1);
    }
    QWidget* baixa = pagina(subPatrimonio_, "tsBaixa", QStringLiteral("Baixa"));
    campo(baixa, QStringLiteral("Tipo de Baixa"), "DBEditTipoBaixa", "ID_TIPO_BAIXA_BEM", false, "btnTipoBaixa",
          "DESC_TIPO_BAIXA");
    campo(baixa, QStringLiteral("Observação"), "DBEditObservacaoBaixa", "OBSERVACAO_BAIXA_BEM");
    QWidget* local = pagina(subPatrimonio_, "tsLocalizacao", QStringLiteral("Localização"));
    campo(local, QStringLiteral("Objeto de Custo"), "DBEditObjetoCusto", "CODIGO_OBJETO_CUSTO_BEM", false,
          "btnObjetoCusto", "DESC_OBJETO_CUSTO");
    campo(local, QStringLiteral("Local"), "DBEditLocal", "ID_LOCAL_BEM", false, "btnLocal", "DESC_LOCAL");
    campo(local, QStringLiteral("Responsável"), "DBEditResponsavel", "RESPONSAVEL_BEM", false, "btnResponsavel");
    campo(local, QStringLiteral("Observação"), "DBEditObservacaoLocal", "OBSERVACAO_LOCAL_BEM");

    // The complement note's tax page (also the IVA page of a Paraguayan company).
    auto* complemento = new TTabSheet(paginas_, QStringLiteral("Impostos"));
    complemento->setObjectName(QStringLiteral("TabSheetComplemento"));
    auto* vCompl = new QVBoxLayout(complemento);
    // As a named TPanel this row can be hidden by reflete() through the engine's map. The CFOP row
    // of the ordinary page sits in a plain unnamed widget and has no such switch.
    auto* painelCfop = new TPanel(complemento);
    painelCfop->setObjectName(QStringLiteral("PanelCFOP"));
    new QFormLayout(painelCfop);
    campo(painelCfop, QStringLiteral("CFOP"), "DBEdit46", "CODIGO_NATUREZA_OPERACAO", false, "B_CFOPComplemento",
          "DESCRICAO_NATUREZA_OPERACAO");
    vCompl->addWidget(painelCfop);
    subComplemento_ = subPaginas(complemento, "pcImpostosComplemento");
    vCompl->addWidget(subComplemento_, 1);

    QWidget* cIcms = pagina(subComplemento_, "tsICMS", QStringLiteral("ICMS"));
    campo(cIcms, QStringLiteral("Situação Tributária"), "DBEdit47", "CODIGO_SITUACAO_TRIBUTARIA", false, "btnSituacaoICMS2",
          "DESCRICAO_SITUACAO_TRIBUTARIA");
    formulario(cIcms)->addRow(QStringLiteral("Base"), modalidade(cIcms, "cxDBRadioGroup2", "MODALIDADE_ICMS"));
    campo(cIcms, QStringLiteral("Alíquota %"), "DBEdit21", "ICMS");
    campo(cIcms, QStringLiteral("Redução Base %"), "DBEdit30", "REDUCAO_BASE_ICMS");
    formulario(cIcms)->addRow(QString(),
                              caixa(cIcms, "chkLiberadaBaseICMS2", "Liberar Base de Cálculo", "BASE_ICMS_MANUAL"));
    campo(cIcms, QStringLiteral("Base de Cálculo"), "DBEdit19", "BASE_CALCULO_ICMS");
    campo(cIcms, QStringLiteral("Valor ICMS"), "DBEdit20", "VALOR_ICMS_NFE");
    {
        auto* rot = new TLabel(cIcms, QStringLiteral("Alíquota Desoneração %"));
        rot->setObjectName(QStringLiteral("lblAliquotaDesoneracao2"));
        formulario(cIcms)->addRow(rot, edit(cIcms, "edtAliquotaDesoneracao", "ALIQUOTA_DESONERACAO"));
        auto* rotV = new TLabel(cIcms, QStringLiteral("Valor Desoneração"));
        rotV->setObjectName(QStringLiteral("lblValorDesoneracao2"));
        formulario(cIcms)->addRow(rotV, edit(cIcms, "edtValorDesoneracao", "VALOR_DESONERACAO"));
    }
    QWidget* cSt = pagina(subComplemento_, "tsICMS_ST", QStringLiteral("ICMS ST"));
    formulario(cSt)->addRow(QStringLiteral("Base"), modalidade(cSt, "cxDBRadioGroup1", "MODALIDADE_ICMS_ST"));
    campo(cSt, QStringLiteral("Base de Cálculo"), "DBEdit22", "BASE_CALCULO_ICMS_ST");
    campo(cSt, QStringLiteral("Alíquota %"), "DBEdit41", "ALIQUOTA_ICMS_ST");
    campo(cSt, QStringLiteral("Redução %"), "DBEdit42", "REDUCAO_BASE_ICMS_ST");
    campo(cSt, QStringLiteral("Valor"), "DBEdit23", "VALOR_ICMS_ST");
    QWidget* cIpi = pagina(subComplemento_, "tsIPI", QStringLiteral("IPI"));
    campo(cIpi, QStringLiteral("Situação Tributária"), "DBEdit48", "SITUACAO_TRIBUTARIA_IPI", false, "SpeedButton9",
          "DESCRICAO_SITUACAO_IPI");
    campo(cIpi, QStringLiteral("Alíquota %"), "DBEdit38", "IPI");
    campo(cIpi, QStringLiteral("Base de Cálculo"), "DBEdit37", "BASE_CALCULO_IPI");
    campo(cIpi, QStringLiteral("Valor IPI"), "DBEdit39", "IPI_VALOR");
    QWidget* cPis = pagina(subComplemento_, "tsPIS", QStringLiteral("PIS"));
    campo(cPis, QStringLiteral("Situação Tributária"), "DBEdit29", "SITUACAO_TRIBUTARIA_PIS", false, "b_situacao_pis",
          "DESCRICAO_SITUACAO_PIS");
    formulario(cPis)->addRow(QString(), caixa(cPis, "chkLiberadaBasePIS2", "Liberar Base PIS", "BASE_PIS_MANUAL"));
    campo(cPis, QStringLiteral("Base de Cálculo"), "DBEdit31", "BASE_CALCULO_PIS");
    campo(cPis, QStringLiteral("Alíquota %"), "DBEdit32", "ALIQUOTA_PERCENTUAL_PIS");
    campo(cPis, QStringLiteral("Valor PIS"), "DBEdit33", "VALOR_PIS_NFE");
    QWidget* cCofins = pagina(subComplemento_, "tsCOFINS", QStringLiteral("COFINS"));
    campo(cCofins, QStringLiteral("Situação Tributária"), "DBEdit40", "SITUACAO_TRIBUTARIA_COFINS", false,
          "b_situacao_cofins", "DESCRICAO_SITUACAO_COFINS");
    formulario(cCofins)->addRow(QString(),
                                caixa(cCofins, "chkLiberadaBaseCofins2", "Liberar Base COFINS", "BASE_COFINS_MANUAL"));
    campo(cCofins, QStringLiteral("Base de Cálculo"), "DBEdit34", "BASE_CALCULO_COFINS");
    campo(cCofins, QStringLiteral("Alíquota %"), "DBEdit35", "ALIQUOTA_PERCENTUAL_COFINS");
    campo(cCofins, QStringLiteral("Valor COFINS"), "DBEdit36", "VALOR_COFINS_NFE");
    QWidget* cOutros = pagina(subComplemento_, "tsOutros", QStringLiteral("OUTROS"));
    campo(cOutros, QStringLiteral("INSS %"), "DBEditINSS2", "INSS");
    campo(cOutros, QStringLiteral("IRRF %"), "DBEditIRRF2", "IRRF");
    // The IVA page has few columns of its own: the rubro, rate, base and tax value are kept in the
    // ICMS columns. Editing them here changes what the ICMS pages show, and a change to those
    // columns' rules affects both.
    QWidget* iva = pagina(subComplemento_, "tsIVA", QStringLiteral("IVA"));
    campo(iva, QStringLiteral("Rubro"), "edtRubro", "CODIGO_SITUACAO_TRIBUTARIA", false, "btnRubro",
          "DESCRICAO_SITUACAO_TRIBUTARIA");
    campo(iva, QStringLiteral("Inciso"), "edtInciso", "IVA_INCISO");
    campo(iva, QStringLiteral("Alíquota %"), "edtAliquota", "ICMS");
    campo(iva, QStringLiteral("Base de Cálculo"), "edtBaseCalculo", "BASE_CALCULO_ICMS");
    campo(iva, QStringLiteral("Valor do Imposto"), "edtValorImposto", "VALOR_ICMS_NFE");
    difal(pagina(subComplemento_, "TabSheetDifal", QStringLiteral("DIFAL")), "2", "btnCalculoDifal2");

    // The ISS of an electronic service note.
    QWidget* nfse = pagina(paginas_, "TabSheetNFSE", QStringLiteral("Impostos"));
    // The rate is the one field the user can type here. Base and value are read-only, so sai()
    // leaves them alone and they show what the item holds.
    campo(nfse, QStringLiteral("Alíquota ISS %"), "DBEditBaseISS", "ISS");
    campo(nfse, QStringLiteral("Base de Cálculo ISS"), "DBEditBaseCalculoISS", "BASE_CALCULO_ISS", true);
    campo(nfse, QStringLiteral("Valor ISS"), "DBEditValorISS", "VALOR_ISS", true);
    raiz->addWidget(paginas_, 1);

    subImpostos_->OnChange = [this](QObject*) {
        if (refletindo_ || !subImpostos_->ActivePage()) return;
        ui::guarded(this, [&] {
            item_->pcImpostosChange(subImpostos_->ActivePage()->objectName());
            reflete();
            // Focus moves after reflete(), because foca() gives focus only to a control that is
            // visible and enabled, and the refresh is what sets those states.
            if (subImpostos_->ActivePage()->objectName() == "TabDIFAL") foca(QStringLiteral("Db_BaseCalcUFTermino1"));
        });
    };
    subComplemento_->OnChange = [this](QObject*) {
        if (refletindo_ || !subComplemento_->ActivePage()) return;
        ui::guarded(this, [&] {
            // Cleared first so that a field name left by an earlier action does not move the
            // focus; a name found afterwards was set by this page change.
            item_->foco.clear();
            item_->pcImpostosComplementoChange(subComplemento_->ActivePage()->objectName());
            reflete();
            if (!item_->foco.isEmpty()) foca(item_->foco);
        });
    };
    subComplemento_->OnExit = [this](QObject*) {
        if (refletindo_) return;
        ui::guarded(this, [&] {
            // Leaving the whole page control is reported to the engine as the exit of a field with
            // that name, on top of the exits of the single edits.
            item_->SaiCampo(QStringLiteral("pcImpostosComplemento"));
            reflete();
        });
    };

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    for (auto [nome, legenda] :
         {std::pair{"B_Novo", "&Novo"}, std::pair{"B_Grava", "&Grava"}, std::pair{"B_Fechar", "&Fechar"}}) {
        auto* b = new TButton(this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(QString::fromUtf8(legenda));
        botoes->addWidget(b);
        const QByteArray n(nome);
        b->OnClick = [this, n](QObject*) {
            if (n == "B_Novo") B_NovoClick();
            else if (n == "B_Grava") B_GravaClick();
            else Close();
        };
    }
    raiz->addLayout(botoes);

    item_->Mensagem = [](invoices::RecusaNota::Tipo tipo, const QString& texto, const QString& titulo) {
        using Tipo = invoices::RecusaNota::Tipo;
        // A message with a title is shown with the warning icon whatever its type. The type
        // chooses the icon only when there is no title.
        if (!titulo.isEmpty()) {
            Application.MessageBox(texto, titulo, MB_ICONWARNING | MB_OK);
            return;
        }
        MessageDlg(texto, tipo == Tipo::Informacao ? mtInformation : tipo == Tipo::Aviso ? mtWarning : mtError, mbOK);
    };
}

TF_Nota_Avulsa_Detalhe_Item::~TF_Nota_Avulsa_Detalhe_Item() {
    // Tested first because the global may already refer to another instance, which must stay
    // reachable.
    if (F_Nota_Avulsa_Detalhe_Item == this) F_Nota_Avulsa_Detalhe_Item = nullptr;
    // The editors were given this form's queries. They are freed here, in the destructor's body,
    // while the queries still exist; Qt deletes the form's child objects later, in the base class.
    if (exportacaoEntrada) exportacaoEntrada->Free();
    if (exportacaoRemessa) exportacaoRemessa->Free();
}

// ---------------------------------------------------------------- export links and assets

void TF_Nota_Avulsa_Detalhe_Item::reabre(TQuery* q) {
    // Closed before the parameter changes and then opened, so that the rows belong to the current
    // item. The export queries and the asset query name their parameter differently, but both get
    // the item's key. With a null key the asset list opens empty, since an SQL comparison with
    // null matches no row.
    q->Close();
    const QVariant chave = item_->item.v(QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO"));
    if (TParam* p = q->Params().FindParam(QStringLiteral("sequencial_item_nota_servico")))
        p->setValue(chave);
    else if (TParam* b = q->Params().FindParam(QStringLiteral("ID_ITEM_NOTA_SERVICO_BEM")))
        b->setValue(chave);
    q->Open();
}

void TF_Nota_Avulsa_Detalhe_Item::reabreVinculos() {
    // Opens just the link queries whose pages the engine's map shows, and the assets whatever the
    // map says. A query on a hidden page can thus stay closed or keep an earlier item's key, which
    // BotaoExportacao() checks for before using it.
    const auto& c = item_->campos;
    if (c.value("TabSheetExport").visivel && c.value("pgExportacao").visivel) {
        if (c.value("tbNotaEntrada").visivel) reabre(Q_ItemExportacao);
        if (c.value("tbNotaSaidaRef").visivel) reabre(Q_ItemExportacaoSaida);
    }
    reabre(Q_Bens);
}

void TF_Nota_Avulsa_Detalhe_Item::pgExportacaoChange() {
    TTabSheet* ativa = pgExportacao_->ActivePage();
    // With no active page, the shipment query is the one reopened.
    reabre(ativa && ativa->objectName() == "tbNotaEntrada" ? Q_ItemExportacao : Q_ItemExportacaoSaida);
}

void TF_Nota_Avulsa_Detalhe_Item::BotaoExportacao(const QString& botao) {
    // The item is stored first, so that links refer to it; it stays in edit.
    if (item_->ctx.editando) {
        // Taking the focus away makes the edit being typed in run its exit, so its text reaches
        // the item before the save.
        setActiveControl(nullptr);
        try {
            item_->Grava(false);
        } catch (const invoices::RecusaNota& r) {
            // recusa() ends by raising an exception, so after a refusal none of the steps below
            // run and no link is made to an item that was not stored.
            recusa(r);
        }
        // Set again after the save because Pesquisa() does nothing unless the item is in edit.
        item_->ctx.editando = true;
        // The stored values become the new baseline; otherwise alterado() would report them as
        // unsaved when the form closes.
        mostrado_ = item_->item.valores;
        reflete();
    }
    const bool remessa = botao.contains(QStringLiteral("Remessa"));
    TQuery* q = remessa ? Q_ItemExportacaoSaida : Q_ItemExportacao;
    // The two editors have different types, so both are cast to their common base for the
    // conditional to have one type.
    TF_NotaAvulsaExportacaoBase* editor = remessa ? static_cast<TF_NotaAvulsaExportacaoBase*>(exportacaoRemessa.data())
                                                  : static_cast<TF_NotaAvulsaExportacaoBase*>(exportacaoEntrada.data());
    // Reopened only when closed or when it holds another item's links. An open query for the right
    // item is left as it is, because reopening could lose the row selected in the grid, and that
    // row is what change and delete work on.
    if (!q->Active() || !invoices::MesmoValor(q->ParamByName("sequencial_item_nota_servico")->Value(),
                                              item_->item.v(QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO"))))
        reabre(q);
    editor->codigoProduto = item_->item.texto(QStringLiteral("CODIGO_PRODUTO"));
    editor->sequencialItem = item_->item.v(QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO"));
    if (remessa) F_NotaAvulsaDetalheItemExportacaoRemessa = exportacaoRemessa;
    else F_Nota_Avulsa_Detalhe_item_exportacao = exportacaoEntrada;
    // Reopens the query when the method is left in any way, also by an exception from the editor,
    // so the grid shows what is stored. Errors are swallowed because an exception leaving a
    // destructor would end the program.
    struct Reabre {
        TF_Nota_Avulsa_Detalhe_Item* f;
        TQuery* q;
        ~Reabre() {
            try {
                f->reabre(q);
            } catch (...) {
            }
        }
    } reabreDepois{this, q};
    // Adding works on an empty list. Changing and deleting need a current row and are skipped
    // without a message when there is none.
    if (botao.startsWith(QStringLiteral("btnInclui"))) editor->NovoRegistro(q);
    else if (botao.startsWith(QStringLiteral("btnAltera"))) {
        if (!q->IsEmpty()) editor->AlteraRegistro(q);
    } else if (!q->IsEmpty()) {
        editor->ExcluiRegistro(q, true, mrNone);
    }
}

// Fills the columns that tie a new link to its item: a key from the sequence, the item's key and
// the material of the item's product. The item's key must exist by then, which is why
// BotaoExportacao() stores the item before it opens an editor. A sequence number taken for a row
// that is later cancelled is not given out again.
void TF_Nota_Avulsa_Detalhe_Item::Q_ItemExportacaoAfterInsert(TDataSet* DataSet) {
    hostdb::Session& s = static_cast<TQuery*>(DataSet)->session();
    DataSet->FieldByName("ID_ITEM_NOTA_EXPORTACAO")
        ->setValue(s.scalar(QStringLiteral("SELECT KARVO_MAT.SQ_ITEM_NOTA_EXPORTACAO.NEXTVAL FROM DUAL")));
    DataSet->FieldByName("SEQUENCIAL_ITEM_NOTA_SERVICO")
        ->setValue(item_->item.v(QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO")));
    DataSet->FieldByName("CODIGO_MATERIAL")
        ->setValue(invoices::exportacao::MaterialProduto(s, item_->item.texto(QStringLiteral("CODIGO_PRODUTO"))));
}

void TF_Nota_Avulsa_Detalhe_Item::Q_ItemExportacaoAfterOpen(TDataSet* DataSet) {
    // The hook serves both queries, and each has only some of these columns, hence FindField()
    // with a test for null.
    for (const char* c : {"QUANTIDADE_EXPORTADA", "QUANTIDADE", "QUANTIDADE_LOTE"})
        if (TField* f = DataSet->FindField(c)) f->setDisplayFormat(QStringLiteral("###,###0.000"));
}

// Stops the post of an entry-note link that fails the check. Abort() raises a silent exception, so
// the post does not go on and the message already shown is the only one. The refusal names the
// field at fault; a name other than DBEditRE leads to the quantity edit.
void TF_Nota_Avulsa_Detalhe_Item::Q_ItemExportacaoBeforePost(TDataSet* DataSet) {
    try {
        invoices::exportacao::ChecaLinkEntrada(DataSet->FieldByName("NUMERO_RE")->Value(),
                                               DataSet->FieldByName("QUANTIDADE_EXPORTADA")->AsFloat());
    } catch (const invoices::RecusaNota& r) {
        MessageDlg(r.mensagem, mtError, mbOK);
        QWidget* w = r.campo == "DBEditRE" ? static_cast<QWidget*>(exportacaoEntrada->DBEditRE)
                                           : static_cast<QWidget*>(exportacaoEntrada->DBEditqtd);
        if (w->isVisible() && w->isEnabled()) w->setFocus();
        Abort();
    }
}

// The shipment check also receives the lot's quantity beside the exported one, unlike the
// entry-note check. A refusal stops the post in the same way, without moving the focus.
void TF_Nota_Avulsa_Detalhe_Item::Q_ItemExportacaoSaidaBeforePost(TDataSet* DataSet) {
    try {
        invoices::exportacao::ChecaLinkRemessa(DataSet->FieldByName("NUMERO_RE")->Value(),
                                               DataSet->FieldByName("QUANTIDADE_EXPORTADA")->AsFloat(),
                                               DataSet->FieldByName("QUANTIDADE_LOTE")->AsFloat());
    } catch (const invoices::RecusaNota& r) {
        MessageDlg(r.mensagem, mtError, mbOK);
        Abort();
    }
}

void TF_Nota_Avulsa_Detalhe_Item::B_AdicionaAdiantamentoClick() {
    setActiveControl(nullptr);
    try {
        item_->AntesAdicionarBem();
    } catch (const invoices::RecusaNota& r) {
        // The snapshot is taken on this path too, before recusa() raises its exception. What
        // AntesAdicionarBem() left in the item then does not count as a change by the user when
        // the form closes.
        mostrado_ = item_->item.valores;
        recusa(r);
    }
    mostrado_ = item_->item.valores;
    const auto p = item_->Pesquisa(QStringLiteral("B_AdicionaAdiantamento"));
    const QVariant bem = invoices::Pesquisa5(this, *p);
    // A null result means that no asset was chosen, so nothing is added. The list is reopened
    // either way.
    if (!bem.isNull()) item_->Escolhe(QStringLiteral("B_AdicionaAdiantamento"), bem);
    reabre(Q_Bens);
    reflete();
}

void TF_Nota_Avulsa_Detalhe_Item::B_ExcluiAdiantamentoClick() {
    if (!Q_Bens->Active() || Q_Bens->IsEmpty()) return;
    if (MessageDlg(QStringLiteral("Deseja excluir registro?"), mtConfirmation, mbYesNo) != mrYes) return;
    // Deletes by the key of the link row, not by the asset's ID_BEM, so it is the selected link
    // that goes.
    item_->ExcluiBem(Q_Bens->FieldByName("ID_ITEM_NOTA_SERVICO_BEM")->Value());
    reabre(Q_Bens);
}

void TF_Nota_Avulsa_Detalhe_Item::btnCalculoDifalClick() {
    setActiveControl(nullptr);
    try {
        // The question is passed as a function, so the engine decides whether and when to ask it
        // and stays free of dialogs.
        item_->btnCalculoDifal1Click([] {
            return MessageDlg(QStringLiteral("Deseja recalcular o DIFAL? Os valores da aba DIFAL serão atualizados."),
                              mtConfirmation, mbYesNo) == mrYes;
        });
    } catch (const invoices::RecusaNota& r) {
        recusa(r);
    }
    reflete();
}

TSpeedButton* TF_Nota_Avulsa_Detalhe_Item::botao(QWidget* pai, const char* nome, bool ligado) {
    auto* b = new TSpeedButton(pai, QStringLiteral("..."));
    b->setObjectName(QString::fromLatin1(nome));
    b->setFixedWidth(26);
    // A button without a look-up gets no OnClick, and reflete() tests for exactly that: it keeps
    // such a button disabled even where the map says enabled.
    const QString n = b->objectName();
    // A button whose look-up the engine knows runs it; the others wait for theirs.
    if (ligado && item_->Pesquisa(n)) b->OnClick = [this, n](QObject*) { Pesquisa(n); };
    else b->setEnabled(false);
    return b;
}

// Adds one labelled row and returns its code edit. Without a button or description the edit fills
// the row; otherwise it is limited to 120 pixels and shares the line. For the CFOP this gives
// DBEdit15, btnCFOP and a read-only DBEdit15_Descricao that takes the remaining width. The page
// must have a form layout.
QWidget* TF_Nota_Avulsa_Detalhe_Item::campo(QWidget* pagina, const QString& legenda, const char* nome,
                                            const char* coluna, bool leitura, const char* nomeBotao,
                                            const char* descricao) {
    QWidget* e = edit(pagina, nome, coluna, leitura);
    if (!nomeBotao && !descricao) {
        formulario(pagina)->addRow(legenda, e);
        return e;
    }
    auto* linha = new QWidget(pagina);
    linha->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    e->setMaximumWidth(120);
    h->addWidget(e);
    if (nomeBotao) h->addWidget(botao(linha, nomeBotao));
    if (descricao) h->addWidget(edit(linha, (QByteArray(nome) + "_Descricao").constData(), descricao, true), 3);
    else h->addStretch(3);
    formulario(pagina)->addRow(legenda, linha);
    return e;
}

QWidget* TF_Nota_Avulsa_Detalhe_Item::edit(QWidget* pai, const char* nome, const char* coluna, bool leitura) {
    auto* e = new TEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(leitura);
    // The names are copied into strings because the handlers outlive this call and the pointers
    // may refer to a temporary, as with the description names built in campo().
    const QString col = QString::fromLatin1(coluna), n = e->objectName();
    e->OnExit = [this, e, n, col](QObject*) { sai(n, e, col); };
    e->OnEnter = [this, n](QObject*) {
        if (!refletindo_) item_->EntraCampo(n);
    };
    // F3 acts as a click on the field's look-up button. The button is searched for when the key is
    // pressed, not here, because campo() creates it after the edit. A missing or disabled button
    // makes the key do nothing.
    const QString b = invoices::ItemNotaAvulsa::BotaoPesquisa(n);
    if (!b.isEmpty())
        e->OnKeyDown = [this, b](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key != Qt::Key_F3) return;
            auto* botao = findChild<TSpeedButton*>(b);
            if (botao && botao->isEnabled()) botao->Click();
        };
    ligacoes_.append({e, col});
    return e;
}

QWidget* TF_Nota_Avulsa_Detalhe_Item::caixa(QWidget* pai, const char* nome, const char* legenda, const char* coluna) {
    auto* c = new TCheckBox(pai, QString::fromUtf8(legenda));
    c->setObjectName(QString::fromLatin1(nome));
    const QString col = QString::fromLatin1(coluna), n = c->objectName();
    c->OnClick = [this, c, n, col](QObject*) {
        if (refletindo_) return;
        // The flag is written before the engine's method runs, so that it works with the new
        // choice.
        item_->item.set(col, c->Checked() ? 1 : 0);
        item_->chkLiberadaBaseClick(n);
        reflete();
    };
    ligacoes_.append({c, col});
    return c;
}

// Stores 1 for the first option and 3 for the second, with no engine rule or refresh after it.
// reflete() does the reverse: 1 selects the first option, any other value the second, and null
// neither.
QWidget* TF_Nota_Avulsa_Detalhe_Item::modalidade(QWidget* pai, const char* nome, const char* coluna) {
    auto* r = new TRadioGroup(pai);
    r->setObjectName(QString::fromLatin1(nome));
    r->setItems(kModalidades);
    r->setColumns(2);
    const QString col = QString::fromLatin1(coluna);
    r->OnClick = [this, r, col](QObject*) {
        if (refletindo_ || r->ItemIndex() < 0) return;
        item_->item.set(col, r->ItemIndex() == 0 ? 1 : 3);
    };
    ligacoes_.append({r, col});
    return r;
}

void TF_Nota_Avulsa_Detalhe_Item::foca(const QString& nome) {
    // An empty or unknown name leaves the focus where it is. Otherwise each page above the control
    // is activated from the inside out: for Db_BaseCalcUFTermino1 first TabDIFAL, then tsImpostos.
    auto* w = nome.isEmpty() ? nullptr : findChild<QWidget*>(nome);
    if (!w) return;
    // The pages that hold the control come to the front first.
    for (QWidget* p = w->parentWidget(); p && p != this; p = p->parentWidget())
        if (auto* pagina = qobject_cast<TTabSheet*>(p); pagina && pagina->PageControl())
            pagina->PageControl()->setActivePage(pagina);
    // isVisibleTo() asks whether the control would show once the form does. That matters because
    // FormShow() calls this method, possibly before the form counts as visible itself.
    if (w->isVisibleTo(this) && w->isEnabled()) w->setFocus();
}

// Does not return: Abort() raises a silent exception that ends the action, and callers rely on it,
// as the code after their catch blocks assumes success. The screen is refreshed before the focus
// moves, so that the refused field already has its current state. A silent refusal skips the
// message and does the rest.
void TF_Nota_Avulsa_Detalhe_Item::recusa(const invoices::RecusaNota& r) {
    using Tipo = invoices::RecusaNota::Tipo;
    if (r.tipo != Tipo::Silenciosa)
        MessageDlg(r.mensagem, r.tipo == Tipo::Informacao ? mtInformation : r.tipo == Tipo::Aviso ? mtWarning : mtError,
                   mbOK);
    reflete();
    foca(r.campo);
    Abort();
}

hostdb::ColumnType TF_Nota_Avulsa_Detalhe_Item::tipoColuna(const QString& coluna) {
    // The table is asked once, with a condition that returns no rows, just for the names and types
    // of its columns; later calls use the cached map. Columns that exist only for display give
    // Unknown, and valor() then goes by the former value.
    if (tipos_.isEmpty()) {
        auto q = sessao_.prepare(QStringLiteral("SELECT * FROM KARVO_MAT.ITEM_NOTA_SERVICO WHERE 1 = 0"));
        q->execute();
        for (int i = 0; i < q->columnCount(); ++i) tipos_.insert(q->column(i).name, q->column(i).type);
    }
    return tipos_.value(coluna.toUpper(), hostdb::ColumnType::Unknown);
}

void TF_Nota_Avulsa_Detalhe_Item::sai(const QString& nome, QWidget* controle, const QString& coluna) {
    if (refletindo_) return;
    auto* e = static_cast<TEdit*>(controle);
    // Read-only edits stop here, before the write below; otherwise their formatted text would be
    // stored over the value the engine put there.
    if (e->isReadOnly()) return;
    if (!coluna.isEmpty()) {
        // The code edit writes the column of the chosen type.
        const QString col = nome == "DBEdit9" && item_->item.texto("TIPO") == "S" ? QStringLiteral("CODIGO_MATERIAL") : coluna;
        // The value is written before the rule runs, so the rule sees what was typed. The former
        // value is passed along because it decides the type when the table does not know the
        // column.
        item_->item.set(col, valor(e->Text(), item_->item.v(col), tipoColuna(col)));
    }
    // Some fields have an exit rule of their own; the others are handled by SaiCampo() under the
    // control's name. These names are written out here, so renaming one of these edits silently
    // sends it to the general rule.
    try {
        if (nome == "DBEdit9") item_->SaiCodigo();
        else if (nome == "DBEdit18" || nome == "DBEdit48") item_->SituacaoIpiSai();
        else if (nome == "DBEdit29") item_->SituacaoPisSai();
        else if (nome == "DBEdit40") item_->SituacaoCofinsSai();
        else if (nome == "DBEdit43") item_->DBEdit43Exit();
        else if (nome == "edtRubro") item_->edtRubroExit(e->Text());
        else item_->SaiCampo(nome == coluna ? coluna : nome);
    } catch (const invoices::RecusaNota& r) {
        recusa(r);
    }
    reflete();
}

void TF_Nota_Avulsa_Detalhe_Item::Pesquisa(const QString& botao) {
    // The stock look-up has a condition to meet before it opens. A refusal raises from recusa(),
    // so the dialog does not appear.
    if (botao == "btnAlmoxarifadoEstoque") {
        try {
            item_->ChecaMaterialAlmoxarifado();
        } catch (const invoices::RecusaNota& r) {
            recusa(r);
        }
    }
    const auto p = item_->Pesquisa(botao);
    // Nothing happens for a button the engine does not know or while the item is not in edit.
    if (!p || !item_->ctx.editando) return;
    foca(p->campo);
    QVariant codigo;
    if (p->dialogo == invoices::PesquisaItem::Dialogo::Global5) {
        codigo = invoices::Pesquisa5(this, *p);
    } else {
        if (!F_PesquisaGlobal) return;
        // This dialog and its query are shared, so the query is closed before it gets the new SQL.
        // The parameters are set after the text, since they belong to the new statement, and those
        // that the SQL does not have are skipped.
        F_PesquisaGlobal->Query->Close();
        F_PesquisaGlobal->Query->SQL().setText(p->sql);
        for (auto it = p->parametros.cbegin(); it != p->parametros.cend(); ++it)
            if (TParam* par = F_PesquisaGlobal->Query->Params().FindParam(it.key())) par->setValue(it.value());
        F_PesquisaGlobal->ResultField = p->resultado;
        F_PesquisaGlobal->WordSearch = p->palavra;
        codigo = F_PesquisaGlobal->Open();
    }
    // No choice leaves the item as it was, without running Escolhe().
    if (codigo.isNull()) return;
    try {
        item_->Escolhe(botao, codigo);
    } catch (const invoices::RecusaNota& r) {
        recusa(r);
    }
    reflete();
}

// A null item key means a new item. AfterInsert runs for that case alone and after the engine's
// own opening, so the caller can fill in or replace its values. As FormShow() takes the snapshot
// later, these defaults do not count as changes by the user.
void TF_Nota_Avulsa_Detalhe_Item::Abre(const QVariant& sequencialNotaSaida, const QVariant& sequencialItem) {
    item_->Abre(sequencialNotaSaida, sequencialItem);
    if (sequencialItem.isNull() && AfterInsert) AfterInsert(item_->item);
}

void TF_Nota_Avulsa_Detalhe_Item::FormShow(QObject*) {
    // The order matters. The snapshot follows Mostra(), so that values it fills in are not taken
    // for edits; the links are reopened with the item's key; the focus comes last, once reflete()
    // has set which controls can take it.
    item_->Mostra();
    mostrado_ = item_->item.valores;
    reabreVinculos();
    reflete();
    foca(item_->foco);
}

bool TF_Nota_Avulsa_Detalhe_Item::alterado() const {
    // Two passes are needed. The first finds values that differ from the snapshot, where a column
    // new to the item is compared with null, so a new column holding null is no change. The second
    // finds columns that have left the item and held something before.
    const QVariantMap& agora = item_->item.valores;
    for (auto it = agora.cbegin(); it != agora.cend(); ++it)
        if (!invoices::MesmoValor(it.value(), mostrado_.value(it.key()))) return true;
    for (auto it = mostrado_.cbegin(); it != mostrado_.cend(); ++it)
        if (!agora.contains(it.key()) && !invoices::MesmoValor(it.value(), QVariant())) return true;
    return false;
}

void TF_Nota_Avulsa_Detalhe_Item::FormClose(QObject*, TCloseAction& Action) {
    if (ModalResult == mrOk) return;  // saved
    setActiveControl(nullptr);  // what is being typed reaches its field first
    // Linked quantities that do not add up keep the form open, however it is closed.
    try {
        item_->ValidaQuantidadeExportada();
    } catch (const invoices::RecusaNota& r) {
        MessageDlg(r.mensagem, mtError, mbOK);
        foca(QStringLiteral("TabSheetExport"));
        // caNone cancels the closing, whichever way it was asked for. The check comes before the
        // question about saving, so answering No cannot get round it.
        Action = caNone;
        return;
    }
    if (!alterado()) return;
    switch (MessageDlg(QStringLiteral("Dados alterados. Deseja gravar o registro?"), mtConfirmation, mbYesNoCancel)) {
    case mrYes: {
        // Becomes true only when Grava() returns normally. After a refusal or an error it is still
        // false, and the form stays open with the user's data.
        bool gravou = false;
        ui::guarded(this, [&] {
            item_->Grava();
            gravou = true;
        });
        if (!gravou) Action = caNone;
        break;
    }
    // No closes the form without saving. Any answer besides Yes and No, such as Cancel, keeps it
    // open.
    case mrNo: break;
    default: Action = caNone; break;
    }
}

void TF_Nota_Avulsa_Detalhe_Item::reflete() {
    // The small guard below clears the flag on every way out, also after an exception; a flag left
    // set would make the handlers ignore the user from then on. Calls must not be nested, because
    // the inner one would clear the flag while the outer one is still writing to controls.
    refletindo_ = true;
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{refletindo_};
    const auto& campos = item_->campos;
    for (const Ligacao& l : ligacoes_) {
        const QString nome = l.controle->objectName();
        QString coluna = l.coluna;
        if (nome == "DBEdit9" && item_->item.texto("TIPO") == "S") coluna = QStringLiteral("CODIGO_MATERIAL");
        const QVariant v = item_->item.v(coluna);
        if (auto* e = qobject_cast<TEdit*>(l.controle)) {
            // The edit with the focus keeps its text, so a refresh does not overwrite what the
            // user is typing.
            if (!e->hasFocus()) e->setText(texto(v, coluna));
        } else if (auto* c = qobject_cast<TCheckBox*>(l.controle)) {
            // Compared as text so that an integer 1, a double 1.0 and a string "1" all count as
            // checked; null and 0 do not.
            c->setChecked(v.toString() == "1");
        } else if (auto* r = qobject_cast<TRadioGroup*>(l.controle)) {
            r->setItemIndex(v.isNull() ? -1 : v.toInt() == 1 ? 0 : 1);
        } else if (auto* cb = qobject_cast<TComboBox*>(l.controle)) {
            // The list of formats is loaded at the first refresh that finds it empty.
            if (item_->formatosIcmsSt.isEmpty()) item_->AbreFormatosIcmsSt();
            QStringList textos;
            // A null or a value not in the list shows the first entry. The item is not changed by
            // that: the column is written when the user picks an entry.
            int atual = 0;
            for (int i = 0; i < item_->formatosIcmsSt.size(); ++i) {
                textos << item_->formatosIcmsSt[i].second;
                if (!v.isNull() && invoices::MesmoValor(item_->formatosIcmsSt[i].first, v)) atual = i;
            }
            // Items are replaced only when the texts differ, so most refreshes leave an unchanged
            // list alone.
            if (cb->Items() != textos) cb->setItems(textos);
            cb->setItemIndex(atual);
        }
        // Controls without an entry in the map keep the state they were built with. Read-only
        // edits follow the enabled state but keep their own colour.
        if (campos.contains(nome)) {
            const invoices::EstadoCampo& s = campos[nome];
            l.controle->setEnabled(s.habilitado);
            if (auto* e = qobject_cast<TEdit*>(l.controle); e && !e->isReadOnly()) e->setColor(cor(s.cor));
        }
    }
    // Buttons, labels and panels the map switches.
    for (auto it = campos.cbegin(); it != campos.cend(); ++it) {
        QWidget* w = findChild<QWidget*>(it.key());
        // Map keys without a control are skipped, and pages are left to the loop further down,
        // which switches their tabs instead of the widgets.
        if (!w || qobject_cast<TTabSheet*>(w)) continue;
        if (qobject_cast<TSpeedButton*>(w)) w->setEnabled(it->habilitado && bool(static_cast<TSpeedButton*>(w)->OnClick));
        if (qobject_cast<TLabel*>(w) || qobject_cast<TPanel*>(w) || qobject_cast<TEdit*>(w)) w->setVisible(it->visivel);
    }
    if (auto* tipo = findChild<TRadioGroup*>(QStringLiteral("rgTipo"))) {
        // The type is set here because its radio group is not among the bindings in ligacoes_: it
        // shows TIPO as an index, where anything but "S" counts as a product.
        tipo->setItemIndex(item_->item.texto("TIPO") == "S" ? 1 : 0);
        tipo->setEnabled(campos.value("rgTipo").habilitado);
    }
    for (const char* nome : {"lblCodigo", "lblAliquotaICMS", "lblPercentualICMS", "lblBaseICMS", "lblValorICMS"})
        if (auto* rotulo = findChild<TLabel*>(QString::fromLatin1(nome))) rotulo->setText(campos.value(nome).legenda);
    // Pages and sub-pages by the map.
    pgExportacao_->setVisible(campos.value("pgExportacao").visivel);
    for (TPageControl* pc : {paginas_, subImpostos_, subComplemento_, subPatrimonio_, pgExportacao_})
        for (int i = 0; i < pc->PageCount(); ++i) {
            TTabSheet* p = pc->Pages(i);
            // Pages that the map does not name keep their tab as it is.
            if (campos.contains(p->objectName())) p->setTabVisible(campos[p->objectName()].visivel);
        }
    // The IVA page shows alone, without a tab.
    subComplemento_->tabBar()->setVisible(item_->estiloComplemento != "botoes");
    // findChild() also looks inside nested page controls, and the main one contains all the
    // others. Comparing the page's owner makes sure that a page is activated on its own control.
    auto frente = [](TPageControl* pc, const QString& nome) {
        if (auto* p = pc->findChild<TTabSheet*>(nome); p && p->PageControl() == pc) pc->setActivePage(p);
    };
    // Done after the tabs have been shown or hidden. The engine's names decide the front page here
    // at every refresh, so a page change on these three controls lasts only if the engine's name
    // agrees. The ordinary tax sub-pages are not listed and keep the page the user chose.
    frente(subComplemento_, item_->paginaComplemento);
    frente(paginas_, item_->paginaImpostos);
    frente(subPatrimonio_, item_->paginaPatrimonio);
}

void TF_Nota_Avulsa_Detalhe_Item::B_GravaClick() {
    setActiveControl(nullptr);  // the pending exit reaches its field
    try {
        item_->Grava();
    } catch (const invoices::RecusaNota& r) {
        recusa(r);
    }
    mostrado_ = item_->item.valores;
    reflete();
    // Set only after a successful save, since recusa() raises before this point. FormClose() takes
    // mrOk as saved and skips both its quantity check and its question.
    ModalResult = mrOk;
}

void TF_Nota_Avulsa_Detalhe_Item::B_NovoClick() {
    setActiveControl(nullptr);
    try {
        item_->Grava();
    } catch (const invoices::RecusaNota& r) {
        recusa(r);
    }
    // The note's key is copied before Abre() loads a new item into the same engine object, so that
    // the new item belongs to the same note.
    const QVariant nota = item_->ctx.nota.value(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"));
    Abre(nota, QVariant());
    // The form is already on screen, so the show step is called by hand. Without it the snapshot,
    // the link queries, the controls and the focus would still belong to the item just saved.
    FormShow(this);
}
