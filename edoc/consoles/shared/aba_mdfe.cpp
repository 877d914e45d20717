/*
 * Builds the manifest tab on a sheet the console hands over and runs its list, ticks and
 * selection. One list dataset serves two SQL texts: abrirLista loads the key text and
 * habilitaEdocViagem the shipment or trip text, so whichever ran last decides what the grid shows.
 * Ticks live in SEL as cached edits; selecionarMDFe puts the ticked ids into key 1 and opens
 * Q_MDFeSelecionado, which selecao then reads, so that order matters. A scroll of the trip list
 * goes through verificarMDFeViagem, whose probe query decides whether the list is replaced.
 */
#include "edoc/consoles/shared/aba_mdfe.h"

#include "edoc/mdfe/records/selecao_mdfe.h"
#include "framework/forms/grid_marcacao.h"
#include "framework/routines/clausula_in.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace edoc {

namespace {

TQuery* consulta(QObject* dono, const char* nome, const QString& sql) {
    auto* q = new TQuery(dono);
    q->setObjectName(QLatin1String(nome));
    q->setDatabaseName(QStringLiteral("Data_Base"));
    q->setCachedUpdates(true);  // the ticks are never written back
    q->SQL().setText(sql);
    return q;
}

// The caption is read as UTF-8 because it may carry accents ("Observações"); the object name is
// plain ASCII.
TBitBtn* botao(QWidget* pai, const char* nome, const char* texto) {
    auto* b = new TBitBtn(pai, QString::fromUtf8(texto));
    b->setObjectName(QLatin1String(nome));
    b->setMinimumWidth(110);
    return b;
}

}  // namespace

AbaMDFe::AbaMDFe(QObject* dono, TTabSheet* aba, TQuery* lista, bool comXml)
    : QObject(dono), TabSheetMDFe(aba), Q_MDFe(lista) {
    setObjectName(QStringLiteral("AbaMDFe"));
    Q_MDFe->setCachedUpdates(true);
    Q_MDFe->SQL().setText(mdfe::sqlMDFe());
    // The handler captures this object while the list belongs to the caller, so the object has to
    // exist whenever the list is opened.
    Q_MDFe->AfterOpen = [this](TDataSet* d) { Q_MDFeAfterOpen(d); };
    Q_MDFeSelecionado = consulta(dono, "Q_MDFeSelecionado", mdfe::sqlMDFeSelecionado(comXml));
    Q_VerificaFatVia_MDFe = consulta(dono, "Q_VerificaFatVia_MDFe", mdfe::sqlVerificaFatViaMDFe());
    Q_MDFeRomaneioViagem = consulta(dono, "Q_MDFeRomaneioViagem", mdfe::sqlMDFeRomaneioViagem());
    DS_MDFe = new TDataSource(dono);
    DS_MDFe->setObjectName(QStringLiteral("DS_MDFe"));
    DS_MDFe->setDataSet(Q_MDFe);
    cxGridMDFe = new TcxGrid(aba);
    cxGridMDFe->setObjectName(QStringLiteral("cxGridMDFe"));
    cxGridDBTVMDFe = fw::visaoComMarcacao(cxGridMDFe, DS_MDFe, "cxGridDBTVMDFe", mdfe::colunasMDFe());
    PanelMDFe = new TPanel(aba);
    PanelMDFe->setObjectName(QStringLiteral("PanelMDFe"));
    btnObservacaoMDFe = botao(PanelMDFe, "btnObservacaoMDFe", "Observações");
    btnInserirCondutor = botao(PanelMDFe, "btnInserirCondutor", "Inserir Condutor");
    auto* h = new QHBoxLayout(PanelMDFe);
    h->setContentsMargins(4, 2, 4, 2);
    h->addWidget(btnObservacaoMDFe);
    h->addWidget(btnInserirCondutor);
    h->addStretch(1);
    auto* v = new QVBoxLayout(aba);
    v->addWidget(cxGridMDFe, 1);
    v->addWidget(PanelMDFe);
}

// Serves both texts of the list. FindField gives null for a column the open text lacks, and its
// format is then skipped.
void AbaMDFe::Q_MDFeAfterOpen(TDataSet* d) {
    if (TField* f = d->FindField(QStringLiteral("TOTAL_VALOR_MERCADORIA_TRANSP")))
        f->setDisplayFormat(QStringLiteral("#,0.00"));
    if (TField* f = d->FindField(QStringLiteral("TOTAL_QUANTIDADE_DOC"))) f->setDisplayFormat(QStringLiteral("#,0"));
}

bool AbaMDFe::abrirLista() {
    Q_MDFe->Close();
    // habilitaEdocViagem may have left the trip text in the dataset, so the key text is put back
    // before opening.
    Q_MDFe->SQL().setText(mdfe::sqlMDFe());
    Q_MDFe->Open();
    return !Q_MDFe->IsEmpty();
}

// Returns a copy, so callers can loop over it while marca moves the cursor and edits rows. A
// closed list gives an empty result.
std::vector<std::pair<QString, QString>> AbaMDFe::linhasGrade() const {
    std::vector<std::pair<QString, QString>> r;
    if (!Q_MDFe->Active()) return r;
    // In the order the grid shows them.
    ui::DataGrid* t = cxGridMDFe->table();
    for (int row : cxGridDBTVMDFe->ViewRows())
        r.emplace_back(t->RowValue(row, QStringLiteral("NUMERO_MDFE")).toString(),
                       t->RowValue(row, QStringLiteral("SEL")).toString());
    return r;
}

// The first row of that number: two manifests of one number share its tick.
void AbaMDFe::marca(const QString& numero, int sel) {
    if (!Q_MDFe->Locate(QStringLiteral("NUMERO_MDFE"), numero)) return;
    Q_MDFe->Edit();
    Q_MDFe->FieldByName(QStringLiteral("SEL"))->setValue(sel);
    Q_MDFe->Post();
}

// Reopening drops the cached ticks and rereads the rows; then the rows the grid shows get `sel` by
// their number.
void AbaMDFe::marcarSelecaoMDFe(int sel) {
    Q_MDFe->Close();
    Q_MDFe->Open();
    Q_MDFe->First();
    for (const auto& [numero, marcado] : linhasGrade()) marca(numero, sel);
}

void AbaMDFe::inverterSelecaoMDFe() {
    // The pairs keep the ticks as they stood before the loop: rows with different numbers reading
    // 1, 0 become 0, 1.
    for (const auto& [numero, marcado] : linhasGrade()) marca(numero, marcado == u"1" ? 0 : 1);
}

// Key 1 is emptied before the list is looked at, so a closed list leaves no ids of an earlier
// selection behind.
TQuery* AbaMDFe::selecionarMDFe() {
    LimpaClausulaIn(1);
    if (Q_MDFe->Active()) {
        ui::DataGrid* t = cxGridMDFe->table();
        for (int row : cxGridDBTVMDFe->ViewRows())
            if (t->RowValue(row, QStringLiteral("SEL")).toString() == u"1")
                InsereClausulaIn(1, t->RowValue(row, QStringLiteral("ID_MDFE")).toDouble());
    }
    // Key 1 has just changed; a dataset left open would still hold the previous result.
    Q_MDFeSelecionado->Close();
    Q_MDFeSelecionado->Open();
    Q_MDFeSelecionado->First();
    return Q_MDFeSelecionado;
}

// Walks the shared dataset although the method is const, hence the rewind to the first row at the
// end. Empty while Q_MDFeSelecionado is closed.
std::vector<mdfe::MDFeSelecionado> AbaMDFe::selecao() const {
    std::vector<mdfe::MDFeSelecionado> r;
    TQuery* q = Q_MDFeSelecionado;
    if (!q->Active()) return r;
    for (q->First(); !q->Eof(); q->Next())
        r.push_back({q->FieldByName(QStringLiteral("ID_MDFE"))->AsFloat(),
                     q->FieldByName(QStringLiteral("NUMERO_MDFE"))->AsString(),
                     q->FieldByName(QStringLiteral("SITUACAO_MDFE"))->AsString(),
                     q->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString(),
                     q->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat()});
    q->First();
    return r;
}

void AbaMDFe::remarcarSelecaoMDFe(TQuery* atual, TQuery* selecao, const mdfe::LogMDFe& log) {
    try {
        if (!atual) return;
        atual->Close();
        atual->Open();
        hostdb::Session& s = atual->session();
        if (s.inTransaction()) s.rollback();
        if (!selecao || !selecao->Active()) return;
        try {
            for (selecao->First(); !selecao->Eof(); selecao->Next()) {
                // Matched by id, not by number as in marca. With 10, 11 and 12 worked and 11 gone
                // from the reopened list, 10 and 12 are ticked and 11 is skipped.
                if (!atual->Locate(QStringLiteral("ID_MDFE"), selecao->FieldByName(QStringLiteral("ID_MDFE"))->Value()))
                    continue;
                atual->Edit();
                atual->FieldByName(QStringLiteral("SEL"))->setValue(1);
                atual->Post();
            }
        } catch (const std::exception&) {
            // A row that cannot be ticked ends the loop quietly.
        }
    } catch (const std::exception& e) {
        if (log) log(QString::fromUtf8(e.what()), mdfe::CorLog::Preto);
    }
}

bool AbaMDFe::habilitaEdocViagem(int sequencial_romaneio, int id_cte_viagem) {
    // The text goes in first because the two parameters set below belong to it.
    Q_MDFe->SQL().setText(Q_MDFeRomaneioViagem->SQL().Text());
    Q_MDFe->Close();
    Q_MDFe->ParamByName(QStringLiteral("sequencial_romaneio"))->setValue(sequencial_romaneio);
    Q_MDFe->ParamByName(QStringLiteral("id_cte_viagem"))->setValue(id_cte_viagem);
    Q_MDFe->Open();
    const bool tem = !Q_MDFe->IsEmpty();
    // An empty result leaves the tab's visibility as it was; nothing here hides it.
    if (tem) TabSheetMDFe->setTabVisible(true);
    return tem;
}

bool AbaMDFe::verificarMDFeViagem(int sequencial_romaneio, int id_cte_viagem) {
    Q_VerificaFatVia_MDFe->Close();
    Q_VerificaFatVia_MDFe->ParamByName(QStringLiteral("sequencial_romaneio"))->setValue(sequencial_romaneio);
    Q_VerificaFatVia_MDFe->ParamByName(QStringLiteral("id_cte_viagem"))->setValue(id_cte_viagem);
    Q_VerificaFatVia_MDFe->Open();
    const bool tem = !Q_VerificaFatVia_MDFe->IsEmpty();
    Q_VerificaFatVia_MDFe->Close();
    // The list is replaced after the probe found rows; otherwise it keeps its text and rows.
    return tem && habilitaEdocViagem(sequencial_romaneio, id_cte_viagem);
}

void AbaMDFe::Q_ViagemAfterScroll(int id_cte_viagem, bool abaRomaneioVisivel) {
    if (abaRomaneioVisivel || id_cte_viagem == v_sequencial_viagem_selecionada) return;
    // Remembered before the lookup, so a trip without manifests is not searched again: scrolling
    // over 5, 5, 7 makes two lookups. While the shipment tab is visible nothing is remembered.
    v_sequencial_viagem_selecionada = id_cte_viagem;
    verificarMDFeViagem(0, id_cte_viagem);
}

void AbaMDFe::carregarModosMDFe(TComboBox* combo) {
    combo->clear();
    combo->addItem(QStringLiteral("Normal"));
    combo->addItem(QString::fromUtf8("Contingência"));
    combo->setCurrentIndex(0);
}

// Relies on the item order of carregarModosMDFe: index 1 gives form 2, and any other index, even
// -1 for no choice, gives form 1.
TFormaEmissao AbaMDFe::formaEmissaoMDFe(const TComboBox* combo, const QString& motivo) {
    if (combo->currentIndex() == 1) return {2, QStringLiteral("CONTINGENCIA"), motivo};
    return {1, QStringLiteral("NORMAL"), motivo};
}

}  // namespace edoc
