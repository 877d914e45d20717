/*
 * Lets the user pick documents for a manual note to reference and hands the choice to
 * InsereDocumentosReferenciados. The radio buttons drive two modes: Entrada and Saída search by
 * the filters and tick rows in the grid, Terceiro takes a typed access key. The caller sets the
 * note and client fields first; FormShow then fills the filters from the client, blocalizaClick
 * binds them and opens Q_Documentos, and bConfirmarClick collects the ticked rows. The ticks live
 * in the dataset's memory, so a new search drops them.
 */
#include "invoices/references/dialogs/nota_avulsa_detalhe_documentos_referenciados.h"

#include "invoices/references/documentos_referenciados.h"
#include "invoices/rules/nota_avulsa_regras.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/grid_columns.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/dialogos_globais.h"
#include "framework/search/pesquisa_global2.h"
#include "framework/search/pesquisa_global5.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

TF_Nota_Avulsa_Detalhe_Documentos_Referenciados* F_Nota_Avulsa_Detalhe_Documentos_Referenciados = nullptr;

namespace {

hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }

TSpeedButton* botaoBusca(QWidget* pai, const char* nome) {
    auto* b = new TSpeedButton(pai, "...");
    b->setObjectName(QLatin1String(nome));
    b->setFixedWidth(22);
    return b;
}

// A code typed in a filter as a number, as the search binds it.
QVariant comoNumero(const QString& texto, const char* campo) {
    bool ok = false;
    const double n = texto.trimmed().toDouble(&ok);
    if (!ok)
        throw std::runtime_error(
            QString::fromUtf8("'%1' não é um valor numérico válido (%2)").arg(texto, QLatin1String(campo)).toStdString());
    return n;
}

}  // namespace

TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::TF_Nota_Avulsa_Detalhe_Documentos_Referenciados(QWidget* owner)
    : TF_Consult_Form(owner) {
    F_Nota_Avulsa_Detalhe_Documentos_Referenciados = this;
    setObjectName("F_Nota_Avulsa_Detalhe_Documentos_Referenciados");
    setCaption(QString::fromUtf8("Detalhes da Nota Fiscal de Saída Manual - Documentos Referenciados"));
    for (QWidget* w : std::initializer_list<QWidget*>{B_Sair, b_detalhe, b_imprime, B_Localiza}) w->setVisible(false);
    blocaliza = fw::speedButton(ToolBar1, "blocaliza", "&Localizar", QStyle::SP_FileDialogContentsView);
    bConfirmar = fw::speedButton(ToolBar1, "bConfirmar", "&Confirmar", QStyle::SP_DialogApplyButton);
    bCancelar = fw::speedButton(ToolBar1, "bCancelar", "C&ancelar", QStyle::SP_DialogCancelButton);

    auto* corpo = fw::layoutOf(this);
    auto* tipos = new QHBoxLayout;
    tipos->setContentsMargins(8, 4, 8, 0);
    // The three radio buttons share one parent, which makes Qt treat them as exclusive. The search
    // and the confirmation rely on this, as they read the kind straight from the checked button.
    RBNotaEntrada = new QRadioButton(QStringLiteral("Entrada"), this);
    RBNotaEntrada->setObjectName("RBNotaEntrada");
    RBNotaSaida = new QRadioButton(QString::fromUtf8("Saída"), this);
    RBNotaSaida->setObjectName("RBNotaSaida");
    RBNotaSaida->setChecked(true);
    rdbTerceiro = new QRadioButton(QStringLiteral("Terceiro"), this);
    rdbTerceiro->setObjectName("rdbTerceiro");
    for (QRadioButton* r : {RBNotaEntrada, RBNotaSaida, rdbTerceiro}) {
        tipos->addWidget(r);
        // The clicked signal comes from the user's click and not from setChecked, so preselecting
        // Saída above starts no search. With toggled, one change of kind would also call TipoClick
        // for the button being switched off.
        connect(r, &QRadioButton::clicked, this, [this, r] { ui::guarded(this, [this, r] { TipoClick(r); }); });
    }
    tipos->addStretch(1);
    corpo->addLayout(tipos);

    PnlFiltros = new TPanel(this);
    PnlFiltros->setObjectName("PnlFiltros");
    PnlFiltros->setBevelOuter(bvNone);
    {
        auto* g = new QGridLayout(PnlFiltros);
        g->addWidget(fw::label(PnlFiltros, "Label_Categoria", "Categoria"), 0, 0);
        EdtCategora = new TEdit(PnlFiltros);
        EdtCategora->setObjectName("EdtCategora");
        // Zero means no category filter: the search's SQL accepts every category when the bound
        // value is 0.
        EdtCategora->setText(QStringLiteral("0"));
        EdtCategora->setFixedWidth(70);
        g->addWidget(EdtCategora, 0, 1);
        BCategoria = botaoBusca(PnlFiltros, "BCategoria");
        g->addWidget(BCategoria, 0, 2);
        LblCategoria = fw::label(PnlFiltros, "LblCategoria", "< Todas >");
        g->addWidget(LblCategoria, 0, 3);
        g->addWidget(fw::label(PnlFiltros, "Label_Entidade", "Entidade"), 1, 0);
        EdtEntidade = new TEdit(PnlFiltros);
        EdtEntidade->setObjectName("EdtEntidade");
        EdtEntidade->setFixedWidth(70);
        g->addWidget(EdtEntidade, 1, 1);
        BEntidade = botaoBusca(PnlFiltros, "BEntidade");
        g->addWidget(BEntidade, 1, 2);
        LblEntidade = fw::label(PnlFiltros, "LblEntidade", "");
        g->addWidget(LblEntidade, 1, 3);
        g->addWidget(fw::label(PnlFiltros, "Label_Emissao", "Emissão"), 2, 0);
        auto* periodo = new QHBoxLayout;
        EdtDataEmissaoInicial = new TDateEdit(PnlFiltros);
        EdtDataEmissaoInicial->setObjectName("EdtDataEmissaoInicial");
        EdtDataEmissaoFinal = new TDateEdit(PnlFiltros);
        EdtDataEmissaoFinal->setObjectName("EdtDataEmissaoFinal");
        periodo->addWidget(EdtDataEmissaoInicial);
        periodo->addWidget(fw::label(PnlFiltros, "Label_A", "a"));
        periodo->addWidget(EdtDataEmissaoFinal);
        periodo->addStretch(1);
        g->addLayout(periodo, 2, 1, 1, 3);
        g->setColumnStretch(3, 1);
    }
    corpo->addWidget(PnlFiltros);

    pnlChave = new TPanel(this);
    pnlChave->setObjectName("pnlChave");
    pnlChave->setBevelOuter(bvNone);
    {
        auto* h = new QHBoxLayout(pnlChave);
        h->addWidget(fw::label(pnlChave, "Label_Chave", "Chave Acesso"));
        edtChaveAcesso = new TEdit(pnlChave);
        edtChaveAcesso->setObjectName("edtChaveAcesso");
        // The limit lies above the 44 characters the insert demands, so a key pasted with a few
        // characters too many reaches the refusal there instead of being silently cut to fit.
        edtChaveAcesso->setMaxLength(60);
        h->addWidget(edtChaveAcesso, 1);
    }
    corpo->addWidget(pnlChave);

    Q_Documentos = new TQuery(this);
    Q_Documentos->setObjectName("Q_Documentos");
    Q_Documentos->setDatabaseName("Data_Base");
    Q_Documentos->SQL().setText(invoices::SqlDocumentosDisponiveis());
    // Ticked in memory only: nothing is written back.
    Q_Documentos->setCachedUpdates(true);
    // The format is set after opening, when the field can be looked up, and again on each new
    // search. The test lets a result without that column through.
    Q_Documentos->AfterOpen = [](TDataSet* d) {
        if (TField* f = d->FindField("VALOR_TOTAL")) f->setDisplayFormat("##,###,##0.00");
    };
    DS_Documentos = new TDataSource(this);
    DS_Documentos->setObjectName("DS_Documentos");
    DS_Documentos->setDataSet(Q_Documentos);
    cxGrid2 = new TDBGrid(this);
    cxGrid2->setObjectName("cxGrid2");
    cxGrid2->setDataSource(DS_Documentos);
    const fw::GridColumn colunas[] = {{"SELECIONAR", {""}, 30},
                                      {"ESPECIE", {"Espécie"}, 60},
                                      {"SERIE", {"Série"}, 50},
                                      {"NUMERO_DOCUMENTO", {"Documento"}, 90},
                                      {"CATEGORIA", {"Categoria"}, 80},
                                      {"DATA_EMISSAO", {"Emissão"}, 90},
                                      {"CHAVE_ACESSO", {"Chave de Acesso"}, 330}};
    fw::addColumns(cxGrid2, colunas);
    // The tick column is the one editable column. Its texts "1" and "0" have to agree with the
    // literal 0 that the SELECT gives SELECIONAR and with the comparison to 1 in bConfirmarClick.
    for (int i = 0; i < cxGrid2->Columns.Count(); ++i) {
        TColumn* c = cxGrid2->Columns[i];
        const bool marca = c->FieldName() == QLatin1String("SELECIONAR");
        c->setReadOnly(!marca);
        if (marca) {
            c->setCheckBox(true);
            c->ValueChecked = QStringLiteral("1");
            c->ValueUnchecked = QStringLiteral("0");
        }
    }
    corpo->addWidget(cxGrid2, 1);

    blocaliza->OnClick = [this](QObject* s) { blocalizaClick(s); };
    bConfirmar->OnClick = [this](QObject* s) { bConfirmarClick(s); };
    bCancelar->OnClick = [this](QObject*) { Close(); };
    BCategoria->OnClick = [this](QObject* s) { BCategoriaClick(s); };
    BEntidade->OnClick = [this](QObject* s) { BEntidadeClick(s); };
    EdtCategora->OnExit = [this](QObject* s) { EdtCategoraExit(s); };
    EdtEntidade->OnExit = [this](QObject* s) { EdtEntidadeExit(s); };
    resize(820, 480);
}

TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::~TF_Nota_Avulsa_Detalhe_Documentos_Referenciados() {
    if (F_Nota_Avulsa_Detalhe_Documentos_Referenciados == this) F_Nota_Avulsa_Detalhe_Documentos_Referenciados = nullptr;
}

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::FormShow(QObject* Sender) {
    TF_Consult_Form::FormShow(Sender);
    // The period ends on the server's date, not the workstation's, and starts 30 days earlier: on
    // 31 March it runs from 1 March to 31 March, both days included by the search.
    const QDate hoje = DataHoraServidor().date();
    EdtDataEmissaoInicial->setDate(hoje.addDays(-30));
    EdtDataEmissaoFinal->setDate(hoje);
    // The entity of the note's client.
    const QVariant entidade =
        sessao().scalar(QStringLiteral("SELECT E.CODIGO_ENTIDADE FROM KARVO_FIN.CLIENTE C, KARVO_VEN.ENTIDADE E "
                                       "WHERE C.CODIGO_CLIENTE = :C AND E.ID_ENTIDADE = C.ID_ENTIDADE"),
                        {{QStringLiteral("C"), codigoCliente}});
    // When the client leads to no entity, its own code goes into the filter as a starting value
    // that the user can change.
    EdtEntidade->setText(entidade.isNull() ? codigoCliente.toString() : entidade.toString());
    // Setting the text from code does not move the focus, so the exit handler is called by hand to
    // fill the name beside the field.
    EdtEntidadeExit(EdtEntidade);
    ModoChave(false);
}

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::ModoChave(bool chave) {
    pnlChave->setVisible(chave);
    pnlChave->setEnabled(chave);
    // The element type is spelled out because the list mixes two pointer types. Panel and grid are
    // hidden and disabled together, the opposite of the key panel, so just one mode can be reached
    // at a time.
    for (QWidget* w : std::initializer_list<QWidget*>{PnlFiltros, cxGrid2}) {
        w->setVisible(!chave);
        w->setEnabled(!chave);
    }
}

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::TipoClick(QObject* Sender) {
    // Key mode needs no list, so it returns before the search.
    if (Sender == rdbTerceiro) {
        ModoChave(true);
        return;
    }
    ModoChave(false);
    // Entry and outgoing categories come from different tables, so a code typed for one kind would
    // mean something else in the other. The filter goes back to 0 before the new kind is searched.
    EdtCategora->setText(QStringLiteral("0"));
    EdtCategoraExit(EdtCategora);
    blocalizaClick(blocaliza);
}

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::blocalizaClick(QObject*) {
    // The query is closed before its parameters change, and Open then fetches with the new values.
    // Fresh rows arrive with SELECIONAR 0, so ticks made in the previous list are gone.
    Q_Documentos->Close();
    Q_Documentos->ParamByName("codigo_entidade")->setValue(comoNumero(EdtEntidade->Text(), "Entidade"));
    Q_Documentos->ParamByName("categoria")->setValue(comoNumero(EdtCategora->Text(), "Categoria"));
    // The numbers are compared with TIPO_DOCUMENTO: 0 for Entrada, 1 for Saída and 2 when Terceiro
    // is checked.
    Q_Documentos->ParamByName("tipo_documento")->setValue(RBNotaEntrada->isChecked() ? 0 : RBNotaSaida->isChecked() ? 1 : 2);
    Q_Documentos->ParamByName("data_inicial")->setValue(EdtDataEmissaoInicial->Date());
    Q_Documentos->ParamByName("data_final")->setValue(EdtDataEmissaoFinal->Date());
    Q_Documentos->ParamByName("sequencial_nota_saida")->setValue(vSeqeuncialNotaSaida);
    Q_Documentos->Open();
}

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::bConfirmarClick(QObject*) {
    const bool chave = rdbTerceiro->isChecked();
    // Key mode searches again so that rows ticked before the switch to Terceiro are replaced by
    // unticked ones and do not go in along with the key.
    if (chave) blocalizaClick(blocaliza);
    QList<QVariant> ids;
    if (Q_Documentos->Active()) {
        // A tick just made may still sit in the edit buffer of its row. It is posted before the
        // walk so that the loop reads it.
        if (Q_Documentos->State() == dsEdit) Q_Documentos->Post();
        for (Q_Documentos->First(); !Q_Documentos->Eof(); Q_Documentos->Next())
            if (Q_Documentos->FieldByName("SELECIONAR")->AsInteger() == 1)
                ids << Q_Documentos->FieldByName("ID_NOTA_FISCAL")->Value();
    }
    // A refusal shows its own message as a warning; another error gets a fixed heading and appears
    // as an error. Both return before Close, so the dialog stays open and the user can correct the
    // choice and confirm again.
    try {
        invoices::InsereDocumentosReferenciados(sessao(), vSeqeuncialNotaSaida, ids, chave, edtChaveAcesso->Text());
    } catch (const invoices::RecusaNota& r) {
        MessageDlg(r.mensagem, mtWarning, mbOK);
        return;
    } catch (const std::exception& e) {
        MessageDlg(QStringLiteral("Problemas ao Inserir Documentos Referenciados\r") + QString::fromUtf8(e.what()), mtError,
                   mbOK);
        return;
    }
    Close();
}

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::EdtCategoraExit(QObject*) {
    const QString codigo = EdtCategora->Text().trimmed();
    // An empty field is turned into "0" here, which also matters to the search, since comoNumero
    // rejects empty text.
    if (codigo.isEmpty() || codigo == u"0") {
        LblCategoria->setText(QStringLiteral("<Todas>"));
        EdtCategora->setText(QStringLiteral("0"));
        return;
    }
    // The table follows the chosen kind and has to match the one BCategoriaClick lists, otherwise
    // a picked code would be described from the wrong table.
    const QVariant d = RBNotaEntrada->isChecked()
                           ? BuscaCampo("KARVO_MAT.CATEGORIA_NOTA_ENTRADA", "DESCRICAO", "SEQUENCIAL_CATEGORIA_ENTRADA", "",
                                        codigo)
                           : BuscaCampo("KARVO_VEN.CATEGORIA_PEDIDO", "DESCRICAO", "SEQUENCIAL_CATEGORIA_PEDIDO", "", codigo);
    LblCategoria->setText(d.toString());
}

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::EdtEntidadeExit(QObject*) {
    // An empty code clears the name without a lookup; the search itself still demands a number in
    // this field.
    const QString codigo = EdtEntidade->Text().trimmed();
    LblEntidade->setText(codigo.isEmpty() ? QString()
                                          : BuscaCampo("KARVO_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", "", codigo).toString());
}

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::BCategoriaClick(QObject*) {
    const QString sql = RBNotaEntrada->isChecked()
                            ? QString::fromUtf8("SELECT /*PRG#4488*/ SEQUENCIAL_CATEGORIA_ENTRADA \"Código\", DESCRICAO "
                                                "\"Descrição\" FROM KARVO_MAT.CATEGORIA_NOTA_ENTRADA ORDER BY 1")
                            : QString::fromUtf8("SELECT /*PRG#4488*/ SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", DESCRICAO "
                                                "\"Descrição\" FROM KARVO_VEN.CATEGORIA_PEDIDO ORDER BY 1");
    const QVariant v = F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch);
    // A null result means nothing was picked: the typed code and its description stay as they
    // were. After a pick the exit handler refreshes the description.
    if (v.isNull()) return;
    EdtCategora->setText(v.toString());
    EdtCategoraExit(EdtCategora);
}

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::BEntidadeClick(QObject*) {
    // The list holds entities that are a supplier or a client. One that is both appears once,
    // because the outer query tests membership with IN rather than joining the two tables.
    const QVariant v = F_PesquisaGlobal2->Open(
        QString::fromUtf8("SELECT /*PRG#4488*/ E.CODIGO_ENTIDADE \"Código\", E.NOME \"Razão Social\" "
                          "FROM KARVO_VEN.ENTIDADE E WHERE E.ID_ENTIDADE IN (SELECT F.ID_ENTIDADE FROM KARVO_MAT.FORNECEDOR F "
                          "UNION SELECT C.ID_ENTIDADE FROM KARVO_FIN.CLIENTE C) ORDER BY E.NOME"),
        1, 2, 3, pgWordSearch);
    if (v.isNull()) return;
    EdtEntidade->setText(v.toString());
    EdtEntidadeExit(EdtEntidade);
}
