/*
 * Builds and drives the list screen of freight bills: filtering, deleting, printing or previewing,
 * cancelling, releasing and passing a bill on to a manifest. TCF_Fretes_CTRC creates the widgets,
 * queries and printers; TF_Fretes_CTRC gives them SQL and handlers. Refreshes go through
 * FiltrarTipo, which reopens Q_Fretes, whose events bind the filters and then set the buttons for
 * the current row. Actions pass bill ids to shipments functions and show a RecusaFreteCTRC through
 * mostraRecusa. The members titulos and decisao carry state between steps: titulos is reset first,
 * then pedeTitulos runs, then the notes or the release use both.
 */
#include "shipments/freight/screens/fretes_ctrc.h"

#include "shipments/freight/screens/fretes_ctrc_detalhe.h"
#include "shipments/freight/screens/fretes_ctrc_titulo.h"
#include "shipments/manifests/screens/manifesto_carga.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/print_routines.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <report/page.h>
#include <textprint/rdprint.h>
#include <textprint/rdprint_setup.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/services.h>

#include <QHBoxLayout>

// Points to the screen built last. The constructor sets it, the destructor clears it, and
// B_PrintClick passes its address to a configured print routine.
TF_Fretes_CTRC* F_Fretes_CTRC = nullptr;

namespace {

using namespace shipments;

// Dereferences the handle on each call instead of keeping a reference, so Database1 must already
// have a session when a caller gets here.
hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }

// Field name, title and width of each grid column. NOME_REMETENTE, NOME_DESTINATARIO, PAGO_PAGAR
// and SEQUENCIAL_ROMANEIO are missing from kColunasGravadas, so they are display values that
// saving a bill does not write.
const fw::GridColumn kColunas[] = {{"NUMERO_CTRC", {"Número"}, 70},        {"DATA_EMISSAO", {"Emissão"}, 80},
                                   {"NOME_REMETENTE", {"Remetente"}, 230}, {"NOME_DESTINATARIO", {"Destinatário"}, 230},
                                   {"PESO_FRETE", {"Peso Frete"}, 90},     {"VALOR_TOTAL", {"Valor Total"}, 95},
                                   {"PAGO_PAGAR", {"Tipo"}, 70},           {"SEQUENCIAL_ROMANEIO", {"Romaneio"}, 75}};

// The columns the list's insert writes; the update writes them too, but for
// the key and LIBERADO, plus who changed the bill.
const char* const kColunasGravadas[] = {"ID_FRETE_CTRC",
                                        "NUMERO_CTRC",
                                        "SERIE",
                                        "CODIGO_EMPRESA",
                                        "DATA_EMISSAO",
                                        "DATA_RETORNO",
                                        "DATA_PREVISAO_ENTREGA",
                                        "QUEMPAGA",
                                        "TIPO_PRECO",
                                        "TIPO_VIAGEM",
                                        "TIPO_SERVICO",
                                        "TIPO_FRETE",
                                        "TIPO_CONHECIMENTO",
                                        "SITUACAO_CTE",
                                        "LIBERADO",
                                        "ID_ENTIDADE_REMETENTE",
                                        "PROPRIEDADE_RURAL_REMETENTE",
                                        "ID_PROPRIEDADE_REMETENTE",
                                        "ID_ENTIDADE_DESTINATARIO",
                                        "PROPRIEDADE_RURAL_DESTINATARIO",
                                        "ID_PROPRIEDADE_DESTINATARIO",
                                        "ENDERECO_DESTINATARIO",
                                        "CIDADE_DESTINATARIO",
                                        "UF_DESTINATARIO",
                                        "ID_ENTIDADE_CONSIGNATARIO",
                                        "ENDERECO_CONSIGNATARIO",
                                        "CIDADE_CONSIGNATARIO",
                                        "UF_CONSIGNATARIO",
                                        "CODIGO_VEICULO",
                                        "MARCA_VEICULO",
                                        "PLACA",
                                        "UF_PLACA",
                                        "PLACA_CARRETA",
                                        "ID_CIDADE_PLACA",
                                        "TRANSPORTADORA",
                                        "CODIGO_MOTORISTA",
                                        "ID_VIAGEM_TRANSPORTADORA",
                                        "PESO_FRETE",
                                        "ID_PRECO_FRETE",
                                        "VALOR_SUBTOTAL",
                                        "VALOR_SEC_CAT",
                                        "VALOR_DESPESAS",
                                        "VALOR_PEDAGIO",
                                        "VALOR_OUTROS",
                                        "BASE_CALCULO",
                                        "ALIQUOTA",
                                        "VALOR_ICMS",
                                        "VALOR_TOTAL",
                                        "SITUACAO_TRIBUTACAO_ICMS",
                                        "ALIQUOTA_REDUCAO",
                                        "CODIGO_NATUREZA_OPERACAO",
                                        "CODIGO_FRETE",
                                        "EMPRESA_ORIGEM_FRETE",
                                        "ID_NATUREZA_CARGA",
                                        "QTDE_VOLUMES",
                                        "ESPECIE",
                                        "PESO_FATURA",
                                        "M3_LITROS",
                                        "TOTAL_FATURA",
                                        "UNIDADE_MEDIDA",
                                        "SEQUENCIAL_NOTA_SAIDA",
                                        "NOTA_SAIDA_TRANSPORTADA",
                                        "NOTA_PROPRIA",
                                        "SERIE_NF_TRANSPORTADA",
                                        "EMISSAO_NF_TRANSPORTADA",
                                        "TOTAL_NF_TRANSPORTADA",
                                        "MODELO_NF_TRANSPORTADA",
                                        "NUMERO_RNTRC",
                                        "SEGURADORA",
                                        "NUMERO_APOLICE",
                                        "AVERBACAO",
                                        "RESPONSAVEL_SEGURO",
                                        "ID_CIDADE_COLETA",
                                        "ID_CIDADE_ENTREGA",
                                        "OBSERVACAO"};

// Gives the SQL expression that stores one column, shared by the insert and the update so both
// treat a value alike. VALOR_TOTAL becomes NVL(:VALOR_TOTAL, 0), DATA_EMISSAO becomes
// TRUNC(:DATA_EMISSAO) and PLACA is plainly :PLACA.
QString valorGravado(const QString& c) {
    // Columns whose null is stored as 0. Other amounts, such as PESO_FRETE and TOTAL_FATURA, are
    // not listed and keep their null.
    static const QStringList zerados{"VALOR_SUBTOTAL", "VALOR_SEC_CAT", "VALOR_DESPESAS", "VALOR_PEDAGIO",
                                     "VALOR_OUTROS",   "BASE_CALCULO",  "ALIQUOTA",       "VALOR_ICMS",
                                     "VALOR_TOTAL",    "CODIGO_FRETE"};
    if (zerados.contains(c)) return QStringLiteral("NVL(:%1, 0)").arg(c);
    // TRUNC drops the time of day from the date and the fraction from the operation code. Issue
    // dates are therefore stored at midnight, the same form in which Q_FretesBeforeOpen sends the
    // period's limits.
    if (c == u"DATA_EMISSAO" || c == u"CODIGO_NATUREZA_OPERACAO") return QStringLiteral("TRUNC(:%1)").arg(c);
    return QLatin1Char(':') + c;
}

// Picks the dialog icon for a refusal; a kind other than Informacao or Aviso counts as an error.
TMsgDlgType tipoDlg(RecusaFreteCTRC::Tipo t) {
    switch (t) {
    case RecusaFreteCTRC::Informacao:
        return mtInformation;
    case RecusaFreteCTRC::Aviso:
        return mtWarning;
    default:
        return mtError;
    }
}

const QString kSemSelecao = QStringLiteral("ATENÇÃO: É necessário selecionar o(s) frete(s) !");

}  // namespace

// Creates the controls and data components without SQL or handlers, which the derived constructor
// adds. Everything is owned by the form, and the data sources come before the lookup and the grid
// because those receive them as arguments.
TCF_Fretes_CTRC::TCF_Fretes_CTRC(QWidget* owner) : fw::ListScreen<TF_EntryGrid2>(owner) {
    setObjectName("F_Fretes_CTRC");
    setCaption(QString::fromUtf8("Conhecimento de Transportes Rodoviário de Cargas"));
    auto consulta = [this](const char* nome) {
        auto* q = new TQuery(this);
        q->setObjectName(nome);
        q->setDatabaseName("Data_Base");
        return q;
    };
    Q_Fretes = consulta("Q_Fretes");
    Q_Empresa = consulta("Q_Empresa");
    DS_Fretes = new TDataSource(this);
    DS_Fretes->setObjectName("DS_Fretes");
    DS_Fretes->setDataSet(Q_Fretes);
    DS_Empresa = new TDataSource(this);
    DS_Empresa->setObjectName("DS_Empresa");
    DS_Empresa->setDataSet(Q_Empresa);
    upd_Fretes = new TUpdateSQL(this);
    upd_Fretes->setObjectName("upd_Fretes");

    QHBoxLayout* linha = filterLine("Panel_Filtro");
    DBLookupComboBox1 = fw::FilterPanel::lookup(linha, "Label_Empresa", "Empresa", "DBLookupComboBox1", DS_Empresa,
                                                "CODIGO_EMPRESA", "RAZAO_SOCIAL", 320);
    AdrockDateTimeEdit1 = new TDateEdit(this);
    AdrockDateTimeEdit1->setObjectName("AdrockDateTimeEdit1");
    fw::FilterPanel::field(linha, "Label_Periodo", "Periodo", AdrockDateTimeEdit1, 110);
    AdrockDateTimeEdit2 = new TDateEdit(this);
    AdrockDateTimeEdit2->setObjectName("AdrockDateTimeEdit2");
    fw::FilterPanel::field(linha, "Label_A", "a", AdrockDateTimeEdit2, 110);
    QHBoxLayout* situacao = filterLine("Panel_Situacao");
    // Inserting at count() - 1 places the widget before the line's last item, so whatever
    // filterLine put at the end stays there. The check boxes use the same position and so line up
    // after this label in the order they are created.
    situacao->insertWidget(situacao->count() - 1, fw::label(this, "Label_Situacao", "Situação"));
    // Takes the member pointer by reference, so the call both creates the box and assigns the
    // member that Q_FretesBeforeOpen reads later.
    auto caixa = [&](TCheckBox*& c, const char* nome, const char* texto, bool marcada) {
        c = new TCheckBox(this, QString::fromUtf8(texto));
        c->setObjectName(nome);
        c->setChecked(marcada);
        situacao->insertWidget(situacao->count() - 1, c);
    };
    // With this box alone checked, the first query asks for pending bills and leaves out printed
    // and cancelled ones.
    caixa(cbPendentes, "cbPendentes", "Pendentes", true);
    caixa(cbImpressos, "cbImpressos", "Impressos", false);
    caixa(cbCancelados, "cbCancelados", "Cancelados", false);

    B_Print->setCaption("&Imprime");
    B_Print->setToolTip("Imprime o Frete");
    B_Visualiza = fw::speedButton(ToolBar1, "B_Visualiza", "&Visualiza", QStyle::SP_FileDialogContentsView);
    B_Cancela = fw::speedButton(ToolBar1, "B_Cancela", "&Cancelar", QStyle::SP_DialogCancelButton);
    B_Libera = fw::speedButton(ToolBar1, "B_Libera", "&Liberar", QStyle::SP_ArrowBack);
    SpeedButton1 = fw::speedButton(ToolBar1, "SpeedButton1", "&Manifesto", QStyle::SP_FileIcon);
    SpeedButton2 = fw::speedButton(ToolBar1, "SpeedButton2", "&Imprime Manifesto", QStyle::SP_FileLinkIcon);
    b_liberar_emissao = fw::speedButton(ToolBar1, "b_liberar_emissao", QString::fromUtf8("Libera&r p/ Emissão"),
                                        QStyle::SP_ArrowForward);

    makeGrid(kColunas, DS_Fretes);
    // Multiple selection is what selecionados and the print loop work on; the base options are
    // kept and this flag is added.
    DBGrid1->setOptions(DBGrid1->Options() | dgMultiSelect);

    RDprint1 = new TRDprint(this);
    RDprint1->setObjectName("RDprint1");
    // Page size of the freight bill, 48 lines by 100 columns. B_PrintClick copies these settings
    // to the preview, so a change here reaches both outputs.
    RDprint1->TamanhoQteLinhas = 48;
    RDprint1->TamanhoQteColunas = 100;
    RDprint1->TamanhoQteLPP = textprint::Espacamento::Seis;
    RDprint1->FonteTamanhoPadrao = textprint::Pitch::S10cpp;
    RDprint1->Titulo = QString::fromUtf8("Emissão dos Fretes");
    // A second printer object, since the manifest needs another page, 51 lines by 170 columns in a
    // narrower pitch. SpeedButton2Click uses it.
    RDprint = new TRDprint(this);
    RDprint->setObjectName("RDprint");
    RDprint->TamanhoQteLinhas = 51;
    RDprint->TamanhoQteColunas = 170;
    RDprint->FonteTamanhoPadrao = textprint::Pitch::S20cpp;
    RDprint->Titulo = QString::fromUtf8("Manifesto de Carga");
    resize(1100, 560);
}

TF_Fretes_CTRC::TF_Fretes_CTRC(QWidget* owner) : TCF_Fretes_CTRC(owner) {
    F_Fretes_CTRC = this;
    MainTable = Q_Fretes;
    Q_Fretes->SQL().setText(SqlFretes());
    Q_Empresa->SQL().setText(
        "SELECT /*PRG #5128*/ CODIGO_EMPRESA, '(' || TO_CHAR(CODIGO_EMPRESA, 'FM09') || ') ' || RAZAO_SOCIAL RAZAO_SOCIAL,\n"
        "       CIDADE, UF, RAMO_ATIVIDADE\n"
        "  FROM KARVO_FIS.EMPRESA WHERE KARVO.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1 ORDER BY 2");
    {
        // Builds the insert and update from the one column list, so adding a column there reaches
        // both statements. The names and values are appended in the same pass, which keeps the nth
        // value matched to the nth column.
        QStringList colunas, valores, atribuicoes;
        for (const char* c : kColunasGravadas) {
            const QString n = QString::fromLatin1(c);
            colunas << n;
            valores << valorGravado(n);
            // Produces pairs such as "VALOR_TOTAL = NVL(:VALOR_TOTAL, 0)". Leaving LIBERADO out
            // means that saving an edited bill cannot alter its release flag.
            if (n != u"ID_FRETE_CTRC" && n != u"LIBERADO") atribuicoes << n + QStringLiteral(" = ") + valorGravado(n);
        }
        atribuicoes << QStringLiteral("ALTERADO = :ALTERADO")
                    << QStringLiteral("USUARIO_ALTERACAO = :USUARIO_ALTERACAO");
        upd_Fretes->InsertSQL().setText(
            QStringLiteral("INSERT /*PRG #14960*/ INTO KARVO_PEC.FRETE_CTRC (%1)\nVALUES (%2)")
                .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))));
        upd_Fretes->ModifySQL().setText(
            QStringLiteral(
                "UPDATE /*PRG #14960*/ KARVO_PEC.FRETE_CTRC SET %1\nWHERE ID_FRETE_CTRC = :OLD_ID_FRETE_CTRC")
                .arg(atribuicoes.join(QStringLiteral(", "))));
        upd_Fretes->DeleteSQL().setText(
            "DELETE /*PRG #14960*/ FROM KARVO_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :OLD_ID_FRETE_CTRC");
    }
    // Changes stay in memory until ApplyUpdates sends them through upd_Fretes, so a delete or post
    // alone does not reach the table. ExcluirFretes depends on this to apply and commit as one
    // step.
    Q_Fretes->setCachedUpdates(true);
    Q_Fretes->setUpdateObject(upd_Fretes);
    // Turns a failed statement into an exception that leaves ApplyUpdates, so the caller's
    // rollback runs. Just the message survives; the original exception type is lost.
    Q_Fretes->OnUpdateError = [](TDataSet*, const std::exception& e, TUpdateKind, TUpdateAction&) {
        throw std::runtime_error(e.what());
    };
    Formats.add(",0.00", {"VALOR_TOTAL", "PESO_FRETE", "TOTAL_NF_TRANSPORTADA"});
    Q_Fretes->BeforeOpen = [this](TDataSet* d) { Q_FretesBeforeOpen(d); };
    // The display format is applied after each opening, because it works on the fields of the open
    // data set.
    Q_Fretes->AfterOpen = [this](TDataSet* d) { Formats.apply(d); };
    Q_Fretes->AfterScroll = [this](TDataSet* d) { Q_FretesAfterScroll(d); };
    Q_Fretes->AfterInsert = [this](TDataSet* d) { Q_FretesAfterInsert(d); };
    Q_Fretes->BeforePost = [this](TDataSet* d) { Q_FretesBeforePost(d); };

    editor(Detalhe, fw::RowEditor::PerUse);
    B_Exclui->OnClick = [this](QObject*) { ExcluirFretes(); };
    // Preview and print share one handler, which tells them apart by comparing the sender with
    // B_Print.
    B_Visualiza->OnClick = [this](QObject* s) { B_PrintClick(s); };
    B_Cancela->OnClick = [this](QObject* s) { B_CancelaClick(s); };
    B_Libera->OnClick = [this](QObject* s) { B_LiberaClick(s); };
    b_liberar_emissao->OnClick = [this](QObject* s) { b_liberar_emissaoClick(s); };
    SpeedButton1->OnClick = [this](QObject* s) { SpeedButton1Click(s); };
    SpeedButton2->OnClick = [this](QObject* s) { SpeedButton2Click(s); };

    // Closing the drop-down reloads the list for the chosen company. Its freight parameters are
    // read when the combo loses focus, and the buttons are then recomputed without a new query.
    DBLookupComboBox1->OnCloseUp = [this](QObject*) { FiltrarTipo(); };
    DBLookupComboBox1->OnExit = [this](QObject*) { AbreParametros(); };
    // Leaving the end date reloads the list. A new start date has no handler of its own here and
    // takes effect at the next reload.
    AdrockDateTimeEdit2->OnExit = [this](QObject*) { FiltrarTipo(); };
    for (TCheckBox* c : {cbPendentes, cbImpressos, cbCancelados}) c->OnClick = [this](QObject*) { FiltrarTipo(); };

    DBGrid1->OnDrawColumnCell = [this](QObject*, int row, TColumn*, TGridDrawState state, TCellStyle& style) {
        if (state & (gdSelected | gdFocused)) {
            style.Foreground = Qt::white;
            return;
        }
        // The status comes from the row being painted, not from Q_Fretes, whose cursor stays on
        // the current row while the grid draws the others.
        const QString s = DBGrid1->RowValue(row, QStringLiteral("SITUACAO")).toString();
        style.Foreground = s == u"P" ? QColor(Qt::blue) : s == u"I" ? QColor(Qt::black) : QColor(Qt::red);
    };
}

TF_Fretes_CTRC::~TF_Fretes_CTRC() {
    // The check matters when a second screen was created meanwhile: the global then points to that
    // one and must survive this destructor.
    if (F_Fretes_CTRC == this) F_Fretes_CTRC = nullptr;
}

void TF_Fretes_CTRC::FormCreate(QObject* Sender) { TCF_Fretes_CTRC::FormCreate(Sender); }

// Company for the filter, the parameters and the numbering: the one picked in the combo or, while
// none is picked, the current company.
QVariant TF_Fretes_CTRC::empresa() const {
    const QVariant k = DBLookupComboBox1->KeyValue();
    return k.isNull() ? QVariant(EmpresaAtual()) : k;
}

// The order counts: companies are opened before one is selected, and the parameters are read
// before the list loads, since the button rules in Q_FretesAfterScroll depend on them.
void TF_Fretes_CTRC::FormShow(QObject* Sender) {
    TCF_Fretes_CTRC::FormShow(Sender);
    Q_Empresa->Close();
    Q_Empresa->Open();
    // With editar_frete other than 0 the filters are left as they stand, so values set before
    // showing the form survive. Otherwise the period starts as today by the server's clock, not
    // the workstation's.
    if (editar_frete == 0) {
        DBLookupComboBox1->setKeyValue(EmpresaAtual());
        const QDate hoje = DataHoraServidor().date();
        AdrockDateTimeEdit1->setDate(hoje);
        AdrockDateTimeEdit2->setDate(hoje);
    }
    AbreParametros();
    FiltrarTipo();
}

// Must run again when the company changes, as Parametros belongs to one company. During FormShow
// the list may still be closed, in which case the button update is left to FiltrarTipo.
void TF_Fretes_CTRC::AbreParametros() {
    Parametros = LeParametrosFrete(sessao(), empresa());
    b_liberar_emissao->setVisible(Parametros.UTILIZA_CTE == 1);
    if (Q_Fretes->Active()) Q_FretesAfterScroll(Q_Fretes);
}

// Reopening makes Q_FretesBeforeOpen bind the current filters. The explicit call at the end sets
// the buttons even when the result is empty and no scroll takes place.
void TF_Fretes_CTRC::FiltrarTipo() {
    Q_Fretes->Close();
    Q_Fretes->Open();
    Q_FretesAfterScroll(Q_Fretes);
}

// Binds the filters at each opening, so no caller has to pass them. Both dates go as midnight: a
// period from the 1st to the 5th sends the start of the 5th as DATA_FINAL.
void TF_Fretes_CTRC::Q_FretesBeforeOpen(TDataSet*) {
    Q_Fretes->ParamByName("PENDENTES")->setValue(ParametroSituacao(cbPendentes->Checked(), "P"));
    Q_Fretes->ParamByName("IMPRESSOS")->setValue(ParametroSituacao(cbImpressos->Checked(), "I"));
    Q_Fretes->ParamByName("CANCELADOS")->setValue(ParametroSituacao(cbCancelados->Checked(), "C"));
    Q_Fretes->ParamByName("EMPRESA")->setValue(empresa());
    Q_Fretes->ParamByName("DATA_INICIAL")->setValue(QDateTime(AdrockDateTimeEdit1->Date(), QTime(0, 0)));
    Q_Fretes->ParamByName("DATA_FINAL")->setValue(QDateTime(AdrockDateTimeEdit2->Date(), QTime(0, 0)));
}

// Sets the buttons from the current row and the company's parameters. It also accepts a closed or
// empty list, because FiltrarTipo and AbreParametros call it directly.
void TF_Fretes_CTRC::Q_FretesAfterScroll(TDataSet* d) {
    const bool vazio = !d->Active() || d->IsEmpty();
    // An empty list gives an empty status, which equals neither P nor I, so the comparisons below
    // switch the buttons off without touching a field.
    const QString situacao = vazio ? QString() : d->FieldByName("SITUACAO")->AsString();
    B_Exclui->setEnabled(situacao == u"P");
    Exclui1->setEnabled(situacao == u"P");
    const bool liberado = !vazio && d->FieldByName("LIBERADO")->AsInteger() == 1;
    // The same button works both ways, and its caption follows LIBERADO just as
    // b_liberar_emissaoClick chooses its branch.
    b_liberar_emissao->setCaption(liberado ? QString::fromUtf8("Libera&r p/ Alteração")
                                           : QString::fromUtf8("Libera&r p/ Emissão"));
    auto porSituacao = [&] {
        B_Print->setEnabled(situacao == u"P");
        B_Libera->setEnabled(!vazio && situacao != u"P");
        B_Cancela->setEnabled(situacao == u"I");
    };
    // Three cases. Without CT-e the status rule applies and preview is on. With CT-e and an
    // environment other than 1 the status rule applies and preview keeps its state. With
    // environment 1, preview, cancelling and returning to pending are off whatever the status.
    if (Parametros.UTILIZA_CTE != 1) {
        porSituacao();
        B_Visualiza->setEnabled(true);
    } else {
        b_liberar_emissao->setEnabled(true);
        if (Parametros.IDENTIFICACAO_AMBIENTE_CTE != 1) {
            porSituacao();
        } else {
            B_Visualiza->setEnabled(false);
            B_Cancela->setEnabled(false);
            B_Libera->setEnabled(false);
        }
    }
    SpeedButton1->setEnabled(!vazio);
    SpeedButton2->setEnabled(!vazio);
}

// Returns the ids in selection order, or an empty list when nothing is selected. It moves the
// cursor of Q_Fretes and leaves it on the last selected row, so a caller that needs the current
// row has to read it first.
QList<QVariant> TF_Fretes_CTRC::selecionados() {
    QList<QVariant> ids;
    for (int i = 0; i < DBGrid1->SelectedRows.Count(); ++i) {
        Q_Fretes->GotoBookmark(DBGrid1->SelectedRows[i]);
        ids << Q_Fretes->FieldByName("ID_FRETE_CTRC")->Value();
    }
    return ids;
}

// Copies the fields of the row under the cursor into a map keyed by field name, so the page can be
// drawn from values that no longer depend on the cursor.
QVariantMap TF_Fretes_CTRC::linhaAtual() const {
    QVariantMap l;
    for (int i = 0; i < Q_Fretes->FieldCount(); ++i)
        l.insert(Q_Fretes->Fields(i)->FieldName(), Q_Fretes->Fields(i)->Value());
    return l;
}

// Warnings get a message box with its own title; the other kinds use the standard dialog with the
// icon from tipoDlg.
void TF_Fretes_CTRC::mostraRecusa(const RecusaFreteCTRC& r) {
    if (r.tipo == RecusaFreteCTRC::Aviso)
        Application.MessageBox(r.mensagem, QStringLiteral("Atenção"), MB_ICONWARNING);
    else
        MessageDlg(r.mensagem, tipoDlg(r.tipo), mbOK);
}

// Deletes the selected bills or, with no selection, the current one. The ids are gathered before
// the first delete, since deleting and locating move the cursor.
void TF_Fretes_CTRC::ExcluirFretes() {
    if (MessageDlg("Deseja excluir registro?", mtConfirmation, mbYesNo) != mrYes) return;
    TDatabase* db = DataModule_Library->Database1;
    const QList<QVariant> ids = selecionados().isEmpty() && !Q_Fretes->IsEmpty()
                                    ? QList<QVariant>{Q_Fretes->FieldByName("ID_FRETE_CTRC")->Value()}
                                    : selecionados();
    for (const QVariant& id : ids) {
        // A bill no longer found in the list is skipped and the rest still go on.
        if (!Q_Fretes->Locate("ID_FRETE_CTRC", id, {})) continue;
        // Only pending bills go.
        if (Q_Fretes->FieldByName("SITUACAO")->AsString() != u"P") continue;
        // Each bill gets its own commit. If the second of three fails, the first stays deleted,
        // the second is rolled back and the third is not tried.
        if (!db->InTransaction()) db->StartTransaction();
        try {
            Q_Fretes->Delete();
            Q_Fretes->ApplyUpdates();
            db->Commit();
        } catch (...) {
            if (db->InTransaction()) db->Rollback();
            // The rollback covers the database alone; this puts the row back in the cached list.
            // The exception then goes on to the caller, so the lines after the loop do not run.
            Q_Fretes->CancelUpdates();
            throw;
        }
    }
    Q_Fretes->CommitUpdates();
    FiltrarTipo();
}

// Decides whether the current bill needs title data and asks for it if so. It stores the decision
// for GeraNotaFrete or LiberaParaEmissao and returns false when the user gives up or data is
// missing, in which case the caller must stop.
bool TF_Fretes_CTRC::pedeTitulos() {
    const QVariant atual = Q_Fretes->FieldByName("ID_FRETE_CTRC")->Value();
    decisao = DecideTitulos(sessao(), atual);
    if (!decisao.precisaDialogo()) return true;
    auto* f = TForm::Create<TF_Fretes_CTRC_Titulo>(this);
    // Frees the dialog on every way out of the function, whether by return or by exception.
    struct Libera {
        TF_Fretes_CTRC_Titulo* f;
        ~Libera() { f->Free(); }
    } libera{f};
    if (f->ShowModal() != mrOk) {
        MessageDlg(QString::fromUtf8("Processo Cancelado!\nO frete não será impresso."), mtInformation, mbOK);
        return false;
    }
    // An empty text means the data is complete; otherwise it is the message to show.
    const QString falta = VerificaDadosTitulos(decisao, titulos);
    if (!falta.isEmpty()) {
        MessageDlg(falta, mtError, mbOK);
        return false;
    }
    return true;
}

// Hands the selected bills to the shipments function of the same name and turns a refusal into a
// message and false. Other exceptions pass through. The qualified call is needed, because the
// plain name would find this method instead.
bool TF_Fretes_CTRC::GeraNotaFrete(int argumento) {
    try {
        shipments::GeraNotaFrete(sessao(), selecionados(), titulos, argumento, decisao);
        return true;
    } catch (const RecusaFreteCTRC& r) {
        mostraRecusa(r);
        return false;
    }
}

// Draws the bill under the cursor, so the caller positions Q_Fretes first. The city comes from the
// current company row and is empty when there is none.
void TF_Fretes_CTRC::ImprimeFrete(textprint::TextPages& p) {
    ImprimeFreteCTRC(
        p, sessao(), linhaAtual(),
        Q_Empresa->Active() && !Q_Empresa->IsEmpty() ? Q_Empresa->FieldByName("CIDADE")->AsString() : QString());
}

// Prints or previews the selected bills. Title data and notes are handled for printing alone; a
// preview skips both and goes straight to the output.
void TF_Fretes_CTRC::B_PrintClick(QObject* Sender) {
    // Clears what an earlier print or release left in titulos, so old title data is not applied to
    // these bills.
    titulos = DadosTitulosIniciais();
    Imprimir = Sender == B_Print;
    if (DBGrid1->SelectedRows.Count() == 0) {
        MessageDlg(kSemSelecao, mtInformation, mbOK);
        return;
    }
    if (Imprimir) {
        if (!pedeTitulos()) return;
        // The notes are generated before any page is drawn, and a later printing failure does not
        // undo them here.
        if (!GeraNotaFrete(0)) {
            FiltrarTipo();
            return;
        }
    }
    // A routine named in the configuration replaces the built-in layout, for preview as well as
    // for printing. Blanks are trimmed first, so a setting of spaces counts as not set.
    const QString rotina = RetornaConfiguracao("IMPRIME_CTRC").toString().trimmed();
    if (!rotina.isEmpty()) {
        try {
            ExecutaRotinaImpressao(rotina, &F_Fretes_CTRC);
        } catch (const ErroCarregandoDll&) {
            MessageDlg(QString::fromUtf8("Não foi possível executar a impressão do(s) Conhecimento(s) de Transportes "
                                         "Rodoviário de Cargas!"),
                       mtError, mbOK);
        }
        FiltrarTipo();
        return;
    }
    // One bill a page, in selection order.
    textprint::TextPages previa;
    // One reference covers both outputs, so the drawing loop is the same for printer and preview.
    // The local object lives until the end of the handler, which outlasts the preview window.
    textprint::TextPages& p = Imprimir ? static_cast<textprint::TextPages&>(*RDprint1) : previa;
    p.TamanhoQteLinhas = RDprint1->TamanhoQteLinhas;
    p.TamanhoQteColunas = RDprint1->TamanhoQteColunas;
    p.TamanhoQteLPP = RDprint1->TamanhoQteLPP;
    p.FonteTamanhoPadrao = RDprint1->FonteTamanhoPadrao;
    try {
        p.Abrir();
        for (int i = 0; i < DBGrid1->SelectedRows.Count(); ++i) {
            Q_Fretes->GotoBookmark(DBGrid1->SelectedRows[i]);
            // Starts a page between bills and not before the first: three bills give two calls,
            // with no blank leading page.
            if (i > 0) p.Novapagina();
            ImprimeFrete(p);
        }
        if (Imprimir) {
            RDprint1->Setup();
            RDprint1->Fechar();
        } else {
            // The preview shows the pages and cannot print them.
            TF_RDprintPreview f(this);
            f.B_Imprime->setEnabled(false);
            f.mostra(textprint::layoutGrafico(p, RDprint1->Titulo));
        }
    } catch (...) {
        // Drops a half-written print job so it does not stay open on RDprint1, which outlives this
        // call. The preview's pages are local and need no such step.
        if (Imprimir && RDprint1->Aberto()) RDprint1->Descartar();
        FiltrarTipo();
        throw;
    }
    FiltrarTipo();
}

// Cancels the selected bills after confirmation. A refusal is shown and returns before the reload.
void TF_Fretes_CTRC::B_CancelaClick(QObject*) {
    if (MessageDlg("Deseja Realmente Cancelar o CTRC ???", mtConfirmation, mbYesNo) != mrYes) return;
    try {
        CancelaFretes(sessao(), selecionados());
    } catch (const RecusaFreteCTRC& r) {
        mostraRecusa(r);
        return;
    }
    FiltrarTipo();
}

void TF_Fretes_CTRC::B_LiberaClick(QObject*) {
    if (DBGrid1->SelectedRows.Count() == 0) {
        MessageDlg(kSemSelecao, mtInformation, mbOK);
        return;
    }
    if (MessageDlg(QString::fromUtf8("Deseja Voltar o Frete para a Situação Pendente ???"), mtConfirmation, mbYesNo) !=
        mrYes)
        return;
    // Its destructor reloads the list on success, refusal or any other exception. It is declared
    // after the confirmation, so answering no causes no query.
    struct Atualiza {
        TF_Fretes_CTRC* f;
        ~Atualiza() { f->FiltrarTipo(); }
    } atualiza{this};
    try {
        VoltaFretesPendente(sessao(), selecionados());
    } catch (const RecusaFreteCTRC& r) {
        mostraRecusa(r);
    }
}

// Works in two directions by the current row's LIBERADO. A bill not yet released is released
// alone, after the check for carried notes and the title data; with a released one, all selected
// bills are opened for changes and a selection is required.
void TF_Fretes_CTRC::b_liberar_emissaoClick(QObject*) {
    if (Q_Fretes->IsEmpty()) return;
    // Declared before the questions, so the list is reloaded even when the user cancels the title
    // dialog or the confirmation.
    struct Atualiza {
        TF_Fretes_CTRC* f;
        ~Atualiza() { f->FiltrarTipo(); }
    } atualiza{this};
    const QVariant atual = Q_Fretes->FieldByName("ID_FRETE_CTRC")->Value();
    if (Q_Fretes->FieldByName("LIBERADO")->AsInteger() != 1) {
        try {
            // Throwing here sends this refusal through the same handler as those raised by
            // LiberaParaEmissao.
            if (!TemNotasTransportadas(sessao(), atual))
                throw RecusaFreteCTRC(
                    QString::fromUtf8("Não é possível liberar o CTRC para emissão, pois não há notas "
                                      "transportadas cadastradas!"));
            titulos = DadosTitulosIniciais();
            if (!pedeTitulos()) return;
            // Titles for, and release of, the current bill alone.
            LiberaParaEmissao(sessao(), atual, titulos, decisao);
        } catch (const RecusaFreteCTRC& r) {
            mostraRecusa(r);
        }
        return;
    }
    if (DBGrid1->SelectedRows.Count() == 0) {
        MessageDlg(kSemSelecao, mtInformation, mbOK);
        return;
    }
    if (MessageDlg(QString::fromUtf8("Deseja Liberar o Frete para alteração ???"), mtConfirmation, mbYesNo) != mrYes)
        return;
    try {
        LiberaParaAlteracao(sessao(), selecionados());
    } catch (const RecusaFreteCTRC& r) {
        mostraRecusa(r);
    }
}

// Starting values of a new bill. LIBERADO needs its 0 from here, because valorGravado turns no
// null into 0 for that column; the amounts are covered in both places.
void TF_Fretes_CTRC::Q_FretesAfterInsert(TDataSet* d) {
    auto poe = [d](const char* c, const QVariant& v) { d->FieldByName(c)->setValue(v); };
    poe("NOTA_PROPRIA", 1);
    poe("PROPRIEDADE_RURAL_REMETENTE", 0);
    poe("PROPRIEDADE_RURAL_DESTINATARIO", 0);
    poe("TIPO_VIAGEM", QStringLiteral("I"));
    poe("TIPO_CONHECIMENTO", QStringLiteral("N"));
    poe("SITUACAO_CTE", QStringLiteral("D"));
    poe("TIPO_SERVICO", 0);
    poe("TIPO_FRETE", QStringLiteral("P"));
    for (const char* c : {"VALOR_SUBTOTAL", "VALOR_SEC_CAT", "VALOR_DESPESAS", "VALOR_PEDAGIO", "VALOR_OUTROS",
                          "VALOR_TOTAL", "BASE_CALCULO", "ALIQUOTA", "VALOR_ICMS", "CODIGO_FRETE", "LIBERADO"})
        poe(c, 0);
    // Zero means no number has been proposed yet, which keeps Q_FretesBeforePost from replacing
    // the number of this bill.
    numero_proposto = 0;
}

// Validates through the detail form when there is one, before any number is taken.
void TF_Fretes_CTRC::Q_FretesBeforePost(TDataSet* d) {
    if (Detalhe) Detalhe->ValidaFrete();
    // Fetches a fresh number just for a new bill whose proposed number was left unchanged. With
    // 120 proposed, 120 is replaced by the number returned now, while a typed 500 is kept. With no
    // transaction open the shown number is stored as it is.
    if (d->State() == dsInsert && numero_proposto > 0 &&
        d->FieldByName("NUMERO_CTRC")->AsFloat() == double(numero_proposto) &&
        DataModule_Library->Database1->InTransaction()) {
        // The number shown may have gone to another session meanwhile.
        d->FieldByName("NUMERO_CTRC")->setValue(ProximoNumeroCTRC(sessao(), empresa(), true));
    }
}

// Opens a new manifest for the bill under the cursor; the selection is checked but the other
// selected bills are not passed on.
void TF_Fretes_CTRC::SpeedButton1Click(QObject*) {
    if (DBGrid1->SelectedRows.Count() == 0) {
        MessageDlg(QString::fromUtf8("É necessário selecionar o(s) fretes !"), mtInformation, mbOK);
        DBGrid1->setFocus();
        return;
    }
    auto* m = TForm::Create<TF_ManifestoCarga>(this);
    // The manifest form lives for this handler alone and is freed on return or exception, so
    // nothing may keep a pointer to it.
    struct Libera {
        TF_ManifestoCarga* f;
        ~Libera() { f->Free(); }
    } libera{m};
    m->Q_Empresa->Open();
    m->DBLookupComboBox1->setKeyValue(empresa());
    m->Atualizar();
    // The bill's data must be in place before the click on B_Novo, which starts the new manifest
    // at once.
    m->frete = 1;
    m->id_frete_ctrc = Q_Fretes->FieldByName("ID_FRETE_CTRC")->Value();
    m->numero_ctrc = Q_Fretes->FieldByName("NUMERO_CTRC")->Value();
    m->B_Novo->Click();
}

void TF_Fretes_CTRC::SpeedButton2Click(QObject*) {
    if (DBGrid1->SelectedRows.Count() == 0) {
        MessageDlg(QString::fromUtf8("É necessário selecionar o frete !"), mtInformation, mbOK);
        DBGrid1->setFocus();
        return;
    }
    // Read once, so that the manifests printed and those marked as printed belong to the same
    // bill. As with the new manifest, it is the current row that counts, not the whole selection.
    const QVariant frete = Q_Fretes->FieldByName("ID_FRETE_CTRC")->Value();
    const QString cidade = Q_Empresa->Active() && !Q_Empresa->IsEmpty() ? Q_Empresa->FieldByName("CIDADE")->AsString()
                                                                        : QString();
    // The manifests are marked printed once the pages went out (or there were none).
    if (ImprimeManifestoNaImpressora(*RDprint, LinhasImpressaoManifesto(sessao(), frete, false), cidade))
        MarcaManifestosDoFreteImpressos(sessao(), frete);
}
