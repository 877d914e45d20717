/*
 * Shows a company's cargo manifests in a grid and runs their state changes and printing. The
 * filter controls are read when the query opens, so a new choice takes effect through Atualizar,
 * which closes and reopens it and then sets the buttons from the row's SITUACAO. A new row gets
 * its key on insert and its situation, company, user and final number just before it is posted;
 * the detail form edits that same dataset. Cancelling, releasing and marking as printed go through
 * the rule functions, not through the grid's own update statements.
 */
#include "shipments/manifests/screens/manifesto_carga.h"

#include "shipments/manifests/screens/manifesto_carga_detalhe.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/routines/utilities.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <hostdb/hostdb.h>
#include <textprint/rdprint.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/services.h>

#include <QHBoxLayout>

namespace {

using namespace shipments;

hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }

const fw::GridColumn kColunas[] = {{"NUMERO_MANIFESTO", {"Manifesto"}, 80}, {"NUMERO_CTRC", {"Número Frete"}, 105},
                                   {"DATA_EMISSAO", {"Data Emissão"}, 105}, {"REMETENTE", {"Remetente"}, 250},
                                   {"DESTINATARIO", {"Destinatário"}, 250}, {"VALOR_TOTAL", {"Valor Total"}, 100}};

}  // namespace

namespace shipments {

// The pages are composed first and the set-up is asked afterwards, so a cancelled set-up has to
// drop pages that already exist. Fechar comes only after the set-up is accepted.
bool ImprimeManifestoNaImpressora(TRDprint& p, const QList<QVariantMap>& linhas, const QString& cidade) {
    if (linhas.isEmpty()) return true;
    // Read once, so the date and the month's name on the pages come from the same day even around
    // midnight.
    const QDate hoje = hostdb::clock::today();
    try {
        p.Abrir();
        ImprimeManifesto(p, linhas, cidade, hoje, MesPorExtenso(hoje.month()).toUpper());
        if (!p.Setup()) {
            p.Descartar();
            return false;
        }
        p.Fechar();
    } catch (...) {
        // The failure may come before Abrir has opened the printer, so only an open one is
        // dropped. The bare throw passes on the same exception.
        if (p.Aberto()) p.Descartar();
        throw;
    }
    return true;
}

}  // namespace shipments

TF_ManifestoCarga::TF_ManifestoCarga(QWidget* owner) : fw::ListScreen<TF_EntryGrid2>(owner) {
    setObjectName("F_ManifestoCarga");
    setCaption("Emissão de Manifesto Carga ");
    auto consulta = [this](const char* nome) {
        auto* q = new TQuery(this);
        q->setObjectName(nome);
        q->setDatabaseName("Data_Base");
        return q;
    };
    Q_ManifestoCarga = consulta("Q_ManifestoCarga");
    Q_Empresa = consulta("Q_Empresa");
    DS_ManifestoCarga = new TDataSource(this);
    DS_ManifestoCarga->setObjectName("DS_ManifestoCarga");
    DS_ManifestoCarga->setDataSet(Q_ManifestoCarga);
    DS_Empresa = new TDataSource(this);
    DS_Empresa->setObjectName("DS_Empresa");
    DS_Empresa->setDataSet(Q_Empresa);
    upd_ManifestoCarga = new TUpdateSQL(this);
    upd_ManifestoCarga->setObjectName("upd_ManifestoCarga");

    makeGrid(kColunas, DS_ManifestoCarga);
    QHBoxLayout* linha = filterLine("Panel_Filtro");
    DBLookupComboBox1 = fw::FilterPanel::lookup(linha, "Label_Empresa", "Empresa", "DBLookupComboBox1", DS_Empresa,
                                                "CODIGO_EMPRESA", "RAZAO_SOCIAL", 320);
    // Inserting at count() - 1 puts the box just before the row's last item, which stays last.
    // With 3 items the box takes index 2 and the old last item moves to 3, so the boxes stand in
    // the order of these calls.
    auto caixa = [&](TCheckBox*& c, const char* nome, const char* texto, bool marcada) {
        c = new TCheckBox(this, QString::fromUtf8(texto));
        c->setObjectName(nome);
        c->setChecked(marcada);
        linha->insertWidget(linha->count() - 1, c);
    };
    // The first opening lists generated manifests only. The boxes get their state here, before
    // their OnClick handlers are set, so this starts no refresh.
    caixa(cbGeradas, "cbGeradas", "Geradas", true);
    caixa(cbImpressos, "cbImpressos", "Impressos", false);
    caixa(cbCancelados, "cbCancelados", "Cancelados", false);

    B_Print->setCaption("&Imprime");
    B_Cancela = fw::speedButton(ToolBar1, "B_Cancela", "Cancelar", QStyle::SP_DialogCancelButton);
    B_Libera = fw::speedButton(ToolBar1, "B_Libera", "Liberar", QStyle::SP_ArrowBack);

    MainTable = Q_ManifestoCarga;
    Q_ManifestoCarga->SQL().setText(SqlManifestos());
    // The code leads the label with two digits, so company 3 reads "(03) ..." and sorts before
    // "(12) ...": the order by column 2 follows the code, not the name. Companies the user has no
    // permission for are left out.
    Q_Empresa->SQL().setText(
        "SELECT CODIGO_EMPRESA, '(' || TO_CHAR(CODIGO_EMPRESA, 'FM09') || ') ' || RAZAO_SOCIAL RAZAO_SOCIAL, CIDADE\n"
        "  FROM KARVO_FIS.EMPRESA WHERE KARVO.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1 ORDER BY 2");
    // SITUACAO, USUARIO_EMISSAO and CODIGO_EMPRESA have no field on the detail form;
    // Q_ManifestoCargaBeforePost fills them.
    upd_ManifestoCarga->InsertSQL().setText(
        "INSERT INTO KARVO_PEC.MANIFESTO_CARGA (ID_MANIFESTO_CARGA, NUMERO_MANIFESTO, DATA_EMISSAO, SITUACAO, "
        "USUARIO_EMISSAO, OBSERVACAO, ID_FRETE_CTRC, CODIGO_EMPRESA)\n"
        "VALUES (:ID_MANIFESTO_CARGA, :NUMERO_MANIFESTO, :DATA_EMISSAO, :SITUACAO, :USUARIO_EMISSAO, UPPER(:OBSERVACAO), "
        ":ID_FRETE_CTRC, :CODIGO_EMPRESA)");
    // Situation, company and issuing user are missing from the SET list on purpose of the state
    // rules: an ordinary edit leaves them as they were, whatever the dataset holds.
    upd_ManifestoCarga->ModifySQL().setText(
        "UPDATE KARVO_PEC.MANIFESTO_CARGA SET NUMERO_MANIFESTO = :NUMERO_MANIFESTO, DATA_EMISSAO = :DATA_EMISSAO, "
        "OBSERVACAO = UPPER(:OBSERVACAO), ID_FRETE_CTRC = :ID_FRETE_CTRC\n"
        "WHERE ID_MANIFESTO_CARGA = :OLD_ID_MANIFESTO_CARGA");
    upd_ManifestoCarga->DeleteSQL().setText(
        "DELETE FROM KARVO_PEC.MANIFESTO_CARGA WHERE ID_MANIFESTO_CARGA = :OLD_ID_MANIFESTO_CARGA");
    Q_ManifestoCarga->setCachedUpdates(true);
    Q_ManifestoCarga->setUpdateObject(upd_ManifestoCarga);
    // Only the message is carried over, so a handler further up sees a std::runtime_error and
    // cannot tell the original exception type.
    Q_ManifestoCarga->OnUpdateError = [](TDataSet*, const std::exception& e, TUpdateKind, TUpdateAction&) {
        throw std::runtime_error(e.what());
    };
    Formats.add(",0.00", {"VALOR_TOTAL"});
    // Runs at every opening, so the parameters follow the controls of that moment; changing a
    // control without reopening changes nothing in the grid.
    Q_ManifestoCarga->BeforeOpen = [this](TDataSet*) {
        Q_ManifestoCarga->ParamByName("GERADAS")->setValue(cbGeradas->Checked() ? "G" : "");
        Q_ManifestoCarga->ParamByName("IMPRESSOS")->setValue(cbImpressos->Checked() ? "I" : "");
        Q_ManifestoCarga->ParamByName("CANCELADOS")->setValue(cbCancelados->Checked() ? "C" : "");
        Q_ManifestoCarga->ParamByName("CODIGO_EMPRESA")->setValue(empresa());
    };
    Q_ManifestoCarga->AfterOpen = [this](TDataSet* d) { Formats.apply(d); };
    Q_ManifestoCarga->AfterScroll = [this](TDataSet* d) { Q_ManifestoCargaAfterScroll(d); };
    Q_ManifestoCarga->AfterInsert = [this](TDataSet* d) { Q_ManifestoCargaAfterInsert(d); };
    Q_ManifestoCarga->BeforePost = [this](TDataSet* d) { Q_ManifestoCargaBeforePost(d); };
    editor(Detalhe, fw::RowEditor::PerUse);
    B_Cancela->OnClick = [this](QObject* s) { B_CancelaClick(s); };
    B_Libera->OnClick = [this](QObject* s) { B_LiberaClick(s); };
    DBLookupComboBox1->OnCloseUp = [this](QObject*) { Atualizar(); };
    for (TCheckBox* c : {cbGeradas, cbImpressos, cbCancelados}) c->OnClick = [this](QObject*) { Atualizar(); };
    // Selected or focused cells leave early with white text. Otherwise 'G' is blue, 'I' is black
    // and every other value, 'C' included, is red. The situation is read by the painted row,
    // because the dataset's current record is usually another one.
    DBGrid1->OnDrawColumnCell = [this](QObject*, int row, TColumn*, TGridDrawState state, TCellStyle& style) {
        if (state & (gdSelected | gdFocused)) {
            style.Foreground = Qt::white;
            return;
        }
        const QString s = DBGrid1->RowValue(row, QStringLiteral("SITUACAO")).toString();
        style.Foreground = s == u"G" ? QColor(Qt::blue) : s == u"I" ? QColor(Qt::black) : QColor(Qt::red);
    };

    // ImprimeManifesto lays its pages out for 51 lines by 170 columns, so these sizes and that
    // layout have to change together.
    RDprint = new TRDprint(this);
    RDprint->setObjectName("RDprint");
    RDprint->TamanhoQteLinhas = 51;
    RDprint->TamanhoQteColunas = 170;
    RDprint->FonteTamanhoPadrao = textprint::Pitch::S20cpp;
    RDprint->Titulo = QString::fromUtf8("Manifesto de Carga");
    resize(1000, 520);
}

TF_ManifestoCarga::~TF_ManifestoCarga() = default;

// Falls back to the user's current company while none is chosen. The list's filter, the company of
// a new manifest and the detail's bill look-ups all use this value, which keeps them on the same
// company.
QVariant TF_ManifestoCarga::empresa() const {
    const QVariant k = DBLookupComboBox1->KeyValue();
    return k.isNull() ? QVariant(EmpresaAtual()) : k;
}

QString TF_ManifestoCarga::cidadeEmpresa() const {
    return sessao()
        .scalar("SELECT CIDADE FROM KARVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E", {{"E", empresa()}})
        .toString();
}

// The company is chosen before Atualizar because the list's query reads it while opening. Clearing
// `frete` last means that inserts made from the visible list no longer take over a bill.
void TF_ManifestoCarga::FormShow(QObject* Sender) {
    fw::ListScreen<TF_EntryGrid2>::FormShow(Sender);
    Q_Empresa->Close();
    Q_Empresa->Open();
    DBLookupComboBox1->setKeyValue(EmpresaAtual());
    Atualizar();
    frete = 0;
}

void TF_ManifestoCarga::Atualizar() {
    Q_ManifestoCarga->Close();
    Q_ManifestoCarga->Open();
    // Called directly so the buttons are set after every reopening, also when the result is empty.
    Q_ManifestoCargaAfterScroll(Q_ManifestoCarga);
}

// With 'G' the row can be changed, deleted, printed and cancelled; with 'I' it can be released or
// cancelled; with 'C' only released. Without a row all of these are off.
void TF_ManifestoCarga::Q_ManifestoCargaAfterScroll(TDataSet* d) {
    const bool vazio = !d->Active() || d->IsEmpty();
    const QString s = vazio ? QString() : d->FieldByName("SITUACAO")->AsString();
    for (TSpeedButton* b : {B_Altera, B_Exclui, B_Print}) b->setEnabled(s == u"G");
    Exclui1->setEnabled(s == u"G");
    B_Libera->setEnabled(!vazio && s != u"G");
    B_Cancela->setEnabled(!vazio && s != u"C");
}

// The key is taken at insert, not at save, so the detail form can already open the items of the
// new manifest by it.
void TF_ManifestoCarga::Q_ManifestoCargaAfterInsert(TDataSet* d) {
    d->FieldByName("ID_MANIFESTO_CARGA")->setValue(ProximaSequencia("KARVO_PEC.SQ_MANIFESTO_CARGA"));
    // Forgets the number proposed for an earlier manifest; the detail form stores the new proposal
    // when it is shown.
    numero_proposto = 0;
    if (frete == 1) {
        d->FieldByName("NUMERO_CTRC")->setValue(numero_ctrc);
        // The manifest keeps its bill even when the number is not left.
        d->FieldByName("ID_FRETE_CTRC")->setValue(id_frete_ctrc);
    }
}

// Edits of an existing manifest leave at the first line, so their number, company and user are not
// touched here.
void TF_ManifestoCarga::Q_ManifestoCargaBeforePost(TDataSet* d) {
    if (d->State() != dsInsert || d->FieldByName("ID_MANIFESTO_CARGA")->IsNull()) return;
    d->FieldByName("SITUACAO")->setValue("G");
    d->FieldByName("CODIGO_EMPRESA")->setValue(empresa());
    d->FieldByName("USUARIO_EMISSAO")->setValue(UsuarioAtual());
    // The number shown may have gone to another session meanwhile: take it
    // again inside the save's transaction.
    const qlonglong numero = d->FieldByName("NUMERO_MANIFESTO")->AsInteger();
    // If 41 was proposed and another session saved 41 meanwhile, the highest plus 1 now gives 42.
    // A number the user typed, say 50, differs from the proposal and is kept; an empty one counts
    // as 0 and is replaced. Outside a transaction nothing is renumbered.
    if (DataModule_Library->Database1->InTransaction() && (numero == 0 || numero == numero_proposto))
        d->FieldByName("NUMERO_MANIFESTO")->setValue(ProximoNumeroManifesto(sessao()));
}

void TF_ManifestoCarga::B_PrintClick(QObject*) {
    if (Q_ManifestoCarga->IsEmpty()) return;
    const QVariant id = Q_ManifestoCarga->FieldByName("ID_MANIFESTO_CARGA")->Value();
    // This local hides the member `frete`; here it is the bill's key, not the mode flag. Both
    // values are copied before the refresh closes the query.
    const QVariant frete = Q_ManifestoCarga->FieldByName("ID_FRETE_CTRC")->Value();
    // The destructor refreshes the list on every way out below, a cancelled set-up or an exception
    // included.
    struct Atualiza {
        TF_ManifestoCarga* f;
        ~Atualiza() { f->Atualizar(); }
    } atualiza{this};
    const QList<QVariantMap> linhas = frete.isNull() ? QList<QVariantMap>{}
                                                     : LinhasImpressaoManifesto(sessao(), frete, true);
    // The situation changes only after the pages went out; a cancelled set-up returns false and
    // the manifest stays as it was.
    if (ImprimeManifestoNaImpressora(*RDprint, linhas, cidadeEmpresa())) MarcaManifestoImpresso(sessao(), id);
}

void TF_ManifestoCarga::B_CancelaClick(QObject*) {
    // Declared before the checks, so the list is read again even when the user answers no.
    struct Atualiza {
        TF_ManifestoCarga* f;
        ~Atualiza() { f->Atualizar(); }
    } atualiza{this};
    if (Q_ManifestoCarga->IsEmpty()) return;
    if (MessageDlg("Deseja Realmente Cancelar o MANIFESTO ??", mtConfirmation, mbYesNo) != mrYes) return;
    CancelaManifesto(sessao(), Q_ManifestoCarga->FieldByName("ID_MANIFESTO_CARGA")->Value());
}

void TF_ManifestoCarga::B_LiberaClick(QObject*) {
    struct Atualiza {
        TF_ManifestoCarga* f;
        ~Atualiza() { f->Atualizar(); }
    } atualiza{this};
    if (Q_ManifestoCarga->IsEmpty()) return;
    if (MessageDlg(QString::fromUtf8("Deseja Voltar o MANIFESTO para a Situação Gerada ??"), mtConfirmation, mbYesNo) !=
        mrYes)
        return;
    // The button is enabled for printed and cancelled manifests alike, so this undoes either
    // state.
    VoltaManifestoGerado(sessao(), Q_ManifestoCarga->FieldByName("ID_MANIFESTO_CARGA")->Value());
}
